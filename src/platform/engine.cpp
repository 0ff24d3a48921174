/*
 * Creates the runtime subsystems in dependency order and drives them one frame at a time. In
 * RunFrame, time and input are refreshed first and SDK answers arrive next; the physics, pointer,
 * update, tween and coroutine phases then work on the active scene, and scene changes wait for the
 * end. Several subsystems read the clock or write the log through callbacks into the engine, so
 * they must not outlive it.
 */
#include "platform/engine.h"

#include <cmath>
#include <cstdio>

#include "platform/input/pointer.h"
#include "platform/physics/physics.h"
#include "platform/render/render_registry.h"
#include "platform/tween/tween.h"

namespace rt {

// The initialisers read config_ and not the parameter, which has been moved from; config_ is
// declared first, so it is ready for random_.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      renderables_(std::make_unique<RenderRegistry>()) {
    screen_.width = config_.screenWidth;
    screen_.height = config_.screenHeight;
    store_ = Store::Open(config_.dataDir, [this](std::string_view line) { Log(line); });
    clock_ = config_.clock ? config_.clock : std::make_shared<SystemClock>();
    std::filesystem::path eventsFile;
    // With an in-memory store the path stays empty, so no events file is named.
    if (!store_->InMemoryOnly()) eventsFile = config_.dataDir / "events.jsonl";
    analytics_ = std::make_unique<AnalyticsSdk>(eventsFile, [this](std::string_view l) { Log(l); });
    settings_ = std::make_unique<Settings>(config_.settingsLookup);
    ads_ = std::make_unique<AdSdk>([this](std::string_view l) { Log(l); }, config_.seed);
    ConfigureAds();
    device_ = std::make_unique<Device>(config_.device);
    web_ = std::make_unique<OfflineWebClient>();
    audio_ = std::make_unique<AudioSystem>([this](std::string_view l) { Log(l); },
                                           [this] { return time_.FrameCount(); });
    haptics_ = std::make_unique<Haptics>();
    links_ = std::make_unique<Links>([this](std::string_view l) { Log(l); });
    coroutines_ = std::make_unique<CoroutineScheduler>([this] { return time_.FrameCount(); },
                                                       [this] { return time_.GameTime(); },
                                                       [this] { return time_.RealTime(); });
    physics_ = std::make_unique<PhysicsWorld>(*this);
    pointer_ = std::make_unique<PointerDispatcher>(*this);
    tweens_ = std::make_unique<TweenEngine>(time_, [this](std::string_view line) { Log(line); });
    scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    scenes_->Shutdown();
    tweens_->KillAll();
}

void Engine::ConfigureAds() {
    // A missing value, one outside 0 to 1, or a NaN, which fails both comparisons, leaves
    // loadFailureRate as AdSdk set it.
    std::optional<double> rate = settings_->GetNumber("ads.load_failure_rate");
    if (rate && *rate >= 0 && *rate <= 1) {
        ads_->loadFailureRate = *rate;
    } else {
        Log("settings: ads.load_failure_rate must be a number from 0 to 1; no ad load fails");
    }
}

void Engine::SetWebClient(std::unique_ptr<WebClient> client) {
    // RunFrame polls web_ without a check, so null brings back the offline client.
    web_ = client ? std::move(client) : std::make_unique<OfflineWebClient>();
}

void Engine::CoverInputWithAd() {
    for (const PointerEvent& e : input_.TakeFrameEvents())
        if (e.type == PointerEventType::Release)
            ads_->OnPointerRelease(e.position.x, e.position.y, screen_.width, screen_.height);
}

void Engine::SetScreenSize(int width, int height) {
    screen_.width = width > 0 ? width : 1;
    screen_.height = height > 0 ? height : 1;
    ui_.OnScreenResized();
}

void Engine::Log(std::string_view line) {
    if (config_.logSink) {
        config_.logSink(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    // Stored before the behaviours are told, so one that asks ApplicationPaused() gets the new
    // state.
    applicationPaused_ = paused;
    scenes_->Active().SendApplicationPause(paused);
}

void Engine::RunFrame(double realDelta) {
    int fixedSteps = time_.BeginFrame(realDelta);
    input_.BeginFrame();
    ads_->Tick(time_.UnscaledDeltaTime());
    // Comes after the tick, which may change whether an ad shows, and before both dispatches, so
    // the panel gets the events first.
    if (ads_->IsShowingAd()) CoverInputWithAd();
    device_->Poll();
    web_->Poll();
    Scene& scene = scenes_->Active();
    scene.RunStarts();
    for (int i = 0; i < fixedSteps; ++i) {
        time_.BeginFixedStep();
        scene.RunFixedUpdate();
        physics_->Step();
        coroutines_->ResumeFixed();
        time_.EndFixedStep();
    }
    physics_->Interpolate();
    pointer_->Dispatch();
    scene.RunUpdate();
    ui_.Dispatch();
    tweens_->Advance();
    coroutines_->ResumeDue();
    scene.RunLateUpdate();
    scene.EndFrame();
    audio_->Update(time_.UnscaledDeltaTime());
    // Last, because `scene` above refers to the scene this call may replace.
    scenes_->ProcessPending();
}

void Engine::Advance(double seconds) {
    // Rounds to the nearest whole frame: 0.5 s gives 30 frames, 0.01 s gives 1 and 0.005 s gives
    // none.
    auto frames = static_cast<int64_t>(std::llround(seconds / kHeadlessFrame));
    for (int64_t i = 0; i < frames && !quitRequested_; ++i)
        RunFrame(kHeadlessFrame);
}

}  // namespace rt
