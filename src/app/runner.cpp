#include "app/runner.h"

#include <atomic>
#include <cstdio>

#include "platform/engine.h"
#include "scene/game_scenes.h"

namespace app {

namespace {
std::atomic<bool> quitRequested{false};
}

void RequestQuit() { quitRequested = true; }

int RunHeadless(const Options& options) {
    rt::EngineConfig config;
    config.dataDir = options.dataDir;
    config.seed = options.seed;
    rt::Engine engine(config);
    scene::RegisterGameScenes(engine);
    engine.Scenes().LoadScene(scene::kGameScene);
    engine.Scenes().ProcessPending();

    auto frames = static_cast<long long>(options.seconds / rt::Engine::kHeadlessFrame + 0.5);
    long long run = 0;
    for (; run < frames && !engine.QuitRequested() && !quitRequested; ++run)
        engine.RunFrame(rt::Engine::kHeadlessFrame);
    bool flushed = engine.GetStore().Flush();
    std::printf("headless run: %.2f s simulated in %lld frames\n",
                run * rt::Engine::kHeadlessFrame, run);
    return flushed ? 0 : 1;
}

}  // namespace app
