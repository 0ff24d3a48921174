#include "app/runner.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <future>
#include <iostream>
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "app/art/sprite_atlas.h"
#include "app/bot/bot.h"
#include "app/game_state.h"
#include "app/monkey/invariants.h"
#include "app/monkey/monkey.h"
#include "app/publisher_assets.h"
#include "app/script_driver.h"
#include "app/script_screenshot.h"
#include "app/sound/sound_synth.h"
#include "platform/desktop/curl_web_client.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/frame_loop.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/interruptible_input.h"
#include "platform/desktop/screenshot.h"
#include "platform/desktop/sdl_devices.h"
#include "platform/desktop/window.h"
#include "platform/engine.h"
#include "platform/frame/draw_list.h"
#include "platform/io/json.h"
#include "scene/game_scenes.h"

namespace app {

namespace {

std::atomic<bool> quitRequested{false};

rt::EngineConfig MakeConfig(const Options& options) {
    rt::EngineConfig config;
    config.dataDir = options.dataDir;
    config.seed = options.seed;
    config.device = rt::DesktopDeviceInfo();
    if (options.nowTicks)
        config.clock =
            std::make_shared<rt::ShiftedClock>(*options.nowTicks - rt::SystemClock().UtcNowTicks());
    // Headless runs keep the engine's reference screen unless a size is asked for.
    if (options.sizeGiven) {
        config.screenWidth = options.width;
        config.screenHeight = options.height;
    }
    return config;
}

// The game's sound clips, synthesized once per run and kept for its whole length.
const sound::ClipSet& GameClips() {
    static const sound::ClipSet clips = sound::SynthesizeGameClips();
    return clips;
}

// Loads the loading scene (the splash, with the game scene loading behind it) with the
// interface pictures of `atlas` and the game's sounds, which must outlive the engine (a reload
// builds the scene again), after installing the publisher's services: the web client of the access
// report and the cross-promotion videos. With --show-day the game scene comes at once (a developer
// view, without splash and report), first starts, then shows that day's play field.
void LoadGame(rt::Engine& engine, const art::SpriteAtlas& atlas, const Options& options) {
    scene::RegisterGameScenes(
        engine, [&atlas](std::string_view name) { return atlas.Find(name); },
        [](std::string_view name) { return sound::FindClip(GameClips(), name); });
    engine.SetWebClient(std::make_unique<rt::CurlWebClient>());
    AddPublisherResources(engine);
    engine.Scenes().LoadScene(options.showDay ? scene::kGameScene : scene::kLoadingScene);
    engine.Scenes().ProcessPending();
    if (options.showDay) {
        engine.RunFrame(rt::Engine::kHeadlessFrame);
        scene::ShowDay(engine, *options.showDay);
    }
}

bool ShouldQuit(const rt::Engine& engine) {
    return engine.QuitRequested() || quitRequested;
}

// The window's renderer, or a line saying why there is none.
std::unique_ptr<rt::GlRenderer> MakeRenderer(rt::DrawListBuilder& builder) {
    std::string error;
    auto renderer = std::make_unique<rt::GlRenderer>(builder.Problems(), error);
    if (!renderer->Ready()) std::fprintf(stderr, "foodtruck: %s\n", error.c_str());
    return renderer;
}

// Says "first frame" once, right after the first frame, when the options ask for it.
class FirstFrameMark {
public:
    explicit FirstFrameMark(const Options& options) : due_(options.markFirstFrame) {}
    void AfterFrame() {
        if (!due_) return;
        due_ = false;
        std::fputs("first frame\n", stderr);
        std::fflush(stderr);
    }

private:
    bool due_;
};

int Flush(rt::Engine& engine) {
    return engine.GetStore().Flush() ? 0 : 1;
}

// Runs headless frames for `seconds` of simulated time, or until a quit is asked for; returns
// the number of frames run.
long long RunFrames(rt::Engine& engine, double seconds, FirstFrameMark* mark = nullptr) {
    auto frames = static_cast<long long>(std::llround(seconds / rt::Engine::kHeadlessFrame));
    long long run = 0;
    for (; run < frames && !ShouldQuit(engine); ++run) {
        engine.RunFrame(rt::Engine::kHeadlessFrame);
        if (mark) mark->AfterFrame();
    }
    return run;
}

}  // namespace

void RequestQuit() {
    quitRequested = true;
}

int RunHeadless(const Options& options) {
    const art::SpriteAtlas atlas;
    rt::Engine engine(MakeConfig(options));
    LoadGame(engine, atlas, options);
    FirstFrameMark mark(options);
    long long run = RunFrames(engine, options.seconds, &mark);
    int code = Flush(engine);
    std::printf("headless run: %.2f s simulated in %lld frames\n", run * rt::Engine::kHeadlessFrame,
                run);
    return code;
}

int RunScript(const Options& options) {
    std::string error;
    auto input = rt::InterruptibleInput::Open(
        options.script, [] { return quitRequested.load(); }, error);
    if (!input) {
        std::fprintf(stderr, "foodtruck: cannot read the script %s (%s)\n", options.script.c_str(),
                     error.c_str());
        return ScriptDriver::kBadCommand;
    }
    std::istream script(input.get());
    const art::SpriteAtlas atlas;
    rt::Engine engine(MakeConfig(options));
    LoadGame(engine, atlas, options);
    ScriptDriver driver(engine, std::cout, std::cerr);
    driver.SetStopCheck([] { return quitRequested.load(); });
    AddGameStateFields(driver, engine);
    AddGameCommands(driver, engine);
    AddScreenshotCommand(driver, engine, atlas);
    int code = driver.Run(script);
    int flushed = Flush(engine);
    return code != 0 ? code : flushed;
}

// Headless, the bot plays on the simulated clock as fast as the machine runs.
int RunBotHeadless(const Options& options) {
    const art::SpriteAtlas atlas;
    rt::Engine engine(MakeConfig(options));
    LoadGame(engine, atlas, options);
    bot::Bot player(engine, std::cout, options.days);
    FirstFrameMark mark(options);
    while (!player.Done() && !ShouldQuit(engine)) {
        player.BeforeFrame();
        engine.RunFrame(rt::Engine::kHeadlessFrame);
        mark.AfterFrame();
    }
    if (!player.StopReason().empty())
        std::fprintf(stderr, "foodtruck: the bot stopped: %s\n", player.StopReason().c_str());
    return Flush(engine);
}

int RunWindowed(const Options& options) {
    std::string reason;
    auto window = rt::Window::Open({options.width, options.height, false, "Food Truck"}, reason);
    if (!window) {
        std::printf("foodtruck: %s; running headless\n", reason.c_str());
        std::fflush(stdout);
        return options.bot ? RunBotHeadless(options) : RunHeadless(options);
    }
    // The pictures are drawn on other threads while this one makes the engine and the renderer
    // (its programs and textures), which takes as long. Only now that the window is open:
    // opening it may fork to start the desktop bus, and a child forked while another thread
    // allocates can hang before it starts the bus, and the start with it.
    std::future<std::unique_ptr<const art::SpriteAtlas>> drawing =
        std::async(std::launch::async, [] { return std::make_unique<const art::SpriteAtlas>(); });
    std::unique_ptr<const art::SpriteAtlas> pictures;  // outlives the engine, which uses them
    rt::Engine engine(MakeConfig(options));
    engine.SetScreenSize(window->DrawableWidth(), window->DrawableHeight());
    rt::SdlDevices devices(engine);
    rt::DrawListBuilder builder(engine);
    auto renderer = MakeRenderer(builder);
    pictures = drawing.get();
    const art::SpriteAtlas& atlas = *pictures;
    LoadGame(engine, atlas, options);
    renderer->Preload(atlas.Texture());
    // A software rasterizer shades every sample on the processor: four per pixel would cost
    // the frame rate. Screenshots keep them, since one frame's cost does not matter there.
    if (renderer->Software()) renderer->SetSamples(0);
    auto adPanels = MakeAdPanels(engine, atlas);
    std::optional<bot::Bot> player;
    if (options.bot) player.emplace(engine, std::cout, options.days);
    FirstFrameMark mark(options);
    bool drawn = false;  // the loop calls before each frame; after the first one it was drawn
    rt::RunFrameLoop(
        engine, *window, builder, *renderer, *adPanels,
        [&player] { return quitRequested.load() || (player && player->Done()); },
        [&] {
            if (drawn) mark.AfterFrame();
            drawn = true;
            devices.Update();
            if (player) player->BeforeFrame();
        });
    if (player && !player->StopReason().empty())
        std::fprintf(stderr, "foodtruck: the bot stopped: %s\n", player->StopReason().c_str());
    return Flush(engine);
}

int RunBot(const Options& options) {
    return options.headless ? RunBotHeadless(options) : RunWindowed(options);
}

int RunMonkey(const Options& options) {
    const art::SpriteAtlas atlas;
    rt::Engine engine(MakeConfig(options));
    LoadGame(engine, atlas, options);
    monkey::Monkey player(engine, std::cout, options.monkeyDays, options.seed);
    monkey::Invariants rules;
    std::optional<monkey::Breach> broken;
    long long frames = 0;
    while (!player.Done() && !ShouldQuit(engine) && !broken) {
        player.BeforeFrame();
        engine.RunFrame(rt::Engine::kHeadlessFrame);
        ++frames;
        broken = rules.Check(engine);
    }
    rt::JsonWriter summary;
    summary.BeginObject();
    summary.Key("days").Value(player.DaysPlayed());
    summary.Key("seed").Value(static_cast<int64_t>(options.seed));
    summary.Key("frames").Value(static_cast<int64_t>(frames));
    summary.Key("broken");
    if (broken)
        summary.Value(broken->Line());
    else
        summary.Null();
    summary.EndObject();
    std::cout << summary.Text() << std::endl;
    int flushed = Flush(engine);
    if (broken) {
        std::fprintf(stderr, "foodtruck: broken at frame %lld (game time %.2f s): %s\n", frames,
                     engine.GetTime().GameTime(), broken->Line().c_str());
        return kBrokenRule;
    }
    if (!player.StopReason().empty()) {
        std::fprintf(stderr, "foodtruck: the monkey stopped: %s\n", player.StopReason().c_str());
        return 1;
    }
    return player.DaysPlayed() < options.monkeyDays ? 1 : flushed;
}

int RunScreenshot(const Options& options) {
    std::string reason;
    auto window = rt::Window::Open({options.width, options.height, true, "Food Truck"}, reason);
    if (!window) {
        std::fprintf(stderr, "foodtruck: cannot take a screenshot: %s\n", reason.c_str());
        return 1;
    }
    const art::SpriteAtlas atlas;
    rt::Engine engine(MakeConfig(options));
    engine.SetScreenSize(window->DrawableWidth(), window->DrawableHeight());
    LoadGame(engine, atlas, options);
    rt::DrawListBuilder builder(engine);
    auto renderer = MakeRenderer(builder);
    if (!renderer->Ready()) return 1;
    renderer->Preload(atlas.Texture());
    auto adPanels = MakeAdPanels(engine, atlas);
    RunFrames(engine, options.screenshotAt);
    if (ShouldQuit(engine)) {
        // Asked to stop: end as a plain run does, without a picture of the wrong moment.
        std::fprintf(stderr, "foodtruck: stopped before the screenshot time; %s was not written\n",
                     options.screenshot.c_str());
        return Flush(engine);
    }
    renderer->Render(builder.Build(), adPanels->Update());
    std::string error;
    bool written = rt::WriteScreenshot(*renderer, options.screenshot, &error);
    if (!written)
        std::fprintf(stderr, "foodtruck: cannot write the screenshot %s (%s)\n",
                     options.screenshot.c_str(), error.c_str());
    int flushed = Flush(engine);
    return written ? flushed : 1;
}

}  // namespace app
