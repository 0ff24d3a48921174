#pragma once
// The engine: owner of the scene, the clocks and every runtime subsystem, and the frame loop.
//
// One frame, in this order:
//  1. Pending starts, then the fixed steps due (as many 0.02 s steps as game time has
//     accumulated; none while the game speed is 0). Each step runs the behaviours' fixed
//     updates, the physics step, trigger and collision callbacks, then the sequences waiting
//     for the fixed step.
//  2. Pointer events on colliders (press, drag, release).
//  3. Pending starts, frame updates, interface events (button clicks), then tweens advance.
//  4. Timed sequences resume (frame waits and elapsed timed waits).
//  5. Late updates; objects destroyed during the frame go; a requested scene load happens.
// Rendering, when there is a window, follows the frame.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/coroutine.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"

namespace rt {

class Camera;
class PhysicsWorld;
class PointerDispatcher;

struct EngineConfig {
    // Folder of the persistent store; empty keeps the store in memory.
    std::filesystem::path dataDir;
    uint64_t seed = 1;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Receives every log line; null writes them to standard error.
    std::function<void(std::string_view)> logSink;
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
    // The persistent store (in memory when the data dir is empty or unusable). The engine
    // does not flush it when destroyed: the application flushes at quit.
    Store& GetStore() { return *store_; }
    Input& GetInput() { return input_; }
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

    // Asks the application to end after this frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Cameras register themselves here; sorted by depth when drawn or hit-tested.
    std::vector<Camera*>& Cameras() { return cameras_; }

    static constexpr double kHeadlessFrame = 1.0 / 60.0;

private:
    EngineConfig config_;
    Time time_;
    Random random_;
    Screen screen_;
    Input input_;
    int targetFrameRate_ = 60;
    bool quitRequested_ = false;
    std::vector<Camera*> cameras_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<CoroutineScheduler> coroutines_;
    // Declared before the scenes: their bodies and colliders unregister as they are destroyed.
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<PointerDispatcher> pointer_;
    std::unique_ptr<SceneManager> scenes_;
};

}  // namespace rt
