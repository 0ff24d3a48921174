#pragma once
// The engine: owner of the scene, the clocks and every runtime subsystem, and the frame loop.
//
// One frame, in this order:
//  0. The frame's pointer events are taken in; SDK callbacks that are due are delivered (the
//     ad SDK's, the device's answers, finished web posts). While the ad SDK's full-screen
//     panel is up it takes the frame's pointer events: none reaches the game.
//  1. Pending starts, then the fixed steps due (as many 0.02 s steps as game time has
//     accumulated; none while the game speed is 0). Each step runs the behaviours' fixed
//     updates, the physics step, trigger and collision callbacks, then the sequences waiting
//     for the fixed step.
//  2. Pointer events on colliders (press, drag, release).
//  3. Frame updates, interface events (button clicks), then tweens advance.
//  4. Timed sequences resume (frame waits and elapsed timed waits).
//  5. Late updates; objects destroyed during the frame go; sound advances by the frame's real
//     time; a requested scene load happens.
// Rendering, when there is a window, follows the frame.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/fwd.h"
#include "platform/input/input.h"
#include "platform/io/store.h"
#include "platform/scene/clock.h"
#include "platform/scene/coroutine.h"
#include "platform/scene/random.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "platform/scene/settings.h"
#include "platform/scene/time.h"
#include "platform/sdk/ads.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/device.h"
#include "platform/sdk/haptics.h"
#include "platform/sdk/links.h"
#include "platform/sdk/web_client.h"
#include "platform/ui/ui_events.h"

namespace rt {

struct RenderRegistry;
class PointerDispatcher;

struct EngineConfig {
    // Folder of the persistent store; empty keeps the store in memory.
    std::filesystem::path dataDir;
    uint64_t seed = 1;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Receives every log line; null writes them to standard error.
    std::function<void(std::string_view)> logSink;
    // The wall clock; null uses the machine's clock.
    std::shared_ptr<Clock> clock;
    // Reads the environment variables that override the settings; null reads the process's.
    Settings::Lookup settingsLookup;
    // What the device says about itself (the desktop fills it in; tests give their own).
    DeviceInfo device;
};

// Pixel size of the screen (or window) the game is drawn on.
struct Screen {
    int width = 1080;
    int height = 1920;
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Random& GetRandom() { return random_; }
    SceneManager& Scenes() { return *scenes_; }
    Scene& ActiveScene() { return scenes_->Active(); }
    CoroutineScheduler& Coroutines() { return *coroutines_; }
    // The tweens of this engine (advanced in every frame's tween phase).
    TweenEngine& Tweens() { return *tweens_; }
    // The persistent store (in memory when the data dir is empty or unusable). The engine
    // does not flush it when destroyed: the application flushes at quit.
    Store& GetStore() { return *store_; }
    // The wall clock (calendar days for retention and the access report).
    const Clock& GetClock() const { return *clock_; }
    // The analytics SDK (our stand-in writes events.jsonl into the data dir).
    AnalyticsSdk& Analytics() { return *analytics_; }
    // The ad mediation SDK (our stand-in); its events arrive during frames, by real time.
    // Its load failure rate comes from the setting ads.load_failure_rate.
    AdSdk& Ads() { return *ads_; }
    // Region, platform, package and device identifiers, the advertising identifier.
    Device& GetDevice() { return *device_; }
    // Posts web forms in the background; completions arrive during frames. Offline (every
    // post fails) until the application installs a real client.
    WebClient& Web() { return *web_; }
    void SetWebClient(std::unique_ptr<WebClient> client);
    // Data assets by name, added by the application at start-up.
    Resources& GetResources() { return resources_; }
    Input& GetInput() { return input_; }
    // Interface widgets: canvases, hit tests and button clicks.
    UiEventSystem& Ui() { return ui_; }
    // Sound: mixes every playing AudioSource into the audio device (silent until the
    // application installs the SDL one); advanced once per frame after the late updates.
    AudioSystem& Audio() { return *audio_; }
    // Haptic pulses (counted; felt once the application installs a device).
    Haptics& GetHaptics() { return *haptics_; }
    // External links (recorded; opened once the application installs an opener).
    Links& GetLinks() { return *links_; }
    // Defaults and environment overrides, read once when the engine is created.
    Settings& GetSettings() { return *settings_; }
    // Rigid bodies, colliders, the layer matrix and the physics queries.
    PhysicsWorld& Physics() { return *physics_; }

    Screen& GetScreen() { return screen_; }
    const Screen& GetScreen() const { return screen_; }
    void SetScreenSize(int width, int height);

    // Frames per second the window loop aims for (headless runs use fixed 1/60 s frames).
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }

    // Runs one frame of `realDelta` seconds of real time.
    void RunFrame(double realDelta);
    // Runs whole frames of 1/60 s until `seconds` of real time have passed (headless clock).
    void Advance(double seconds);

    // Writes one plain line to the log.
    void Log(std::string_view line);

    // The application went to the background (true) or came back (false): each behaviour of
    // the active scene that has woken gets OnApplicationPause once, in attach order. A repeat
    // of the current state does nothing. Called by the back end (the desktop window, the
    // scenario driver's pause and resume), between frames.
    void SetApplicationPaused(bool paused);
    // True while the application is in the background.
    bool ApplicationPaused() const { return applicationPaused_; }

    // Asks the application to end after this frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Cameras register themselves here; sorted by depth when drawn or hit-tested.
    std::vector<Camera*>& Cameras() { return cameras_; }
    // Renderers, particle systems and lights register themselves here; the draw list walks it.
    RenderRegistry& Renderables() { return *renderables_; }

    static constexpr double kHeadlessFrame = 1.0 / 60.0;

private:
    void ConfigureAds();
    // Gives the frame's pointer events to the ad panel that covers the game.
    void CoverInputWithAd();

    EngineConfig config_;
    Time time_;
    Random random_;
    Screen screen_;
    Input input_;
    UiEventSystem ui_{*this};  // outlives the scenes: canvases and buttons leave it when destroyed
    int targetFrameRate_ = 60;
    bool quitRequested_ = false;
    bool applicationPaused_ = false;
    std::vector<Camera*> cameras_;
    std::unique_ptr<RenderRegistry> renderables_;
    std::unique_ptr<Store> store_;
    std::shared_ptr<Clock> clock_;
    std::unique_ptr<AnalyticsSdk> analytics_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<AdSdk> ads_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<WebClient> web_;
    Resources resources_;
    // Before the scenes: sources still stop their sounds when the scenes are destroyed.
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Haptics> haptics_;
    std::unique_ptr<Links> links_;
    std::unique_ptr<CoroutineScheduler> coroutines_;
    // Declared before the scenes: their bodies and colliders unregister as they are destroyed.
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<PointerDispatcher> pointer_;
    std::unique_ptr<TweenEngine> tweens_;  // declared before the scenes, so it outlives them
    std::unique_ptr<SceneManager> scenes_;
};

}  // namespace rt
