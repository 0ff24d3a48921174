// A whole day played by the bot, headless on the simulated clock, from its tap on START to the
// start view again (receipt and pay-out included). The time is the wall time of that day only;
// the counter is game seconds per wall second, and the goal is at least 1000 (a 40 s day
// in under 40 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>

#include "app/art/sprite_atlas.h"
#include "app/bot/bot.h"
#include "controls/ux_manager.h"
#include "platform/engine.h"
#include "quiet_engine.h"
#include "scene/game_scenes.h"

namespace {

void BM_BotPlaysADay(benchmark::State& state) {
    const art::SpriteAtlas atlas;
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        rt::Engine engine(bench::QuietConfig());
        scene::RegisterGameScenes(engine,
                                  [&atlas](std::string_view name) { return atlas.Find(name); });
        engine.Scenes().LoadScene(scene::kGameScene);
        engine.Scenes().ProcessPending();
        engine.Advance(2.5);  // the title's loading bar
        std::ostringstream lines;
        app::bot::Bot bot(engine, lines, 1);
        const double start = engine.GetTime().GameTime();
        const auto wallStart = std::chrono::steady_clock::now();
        while (!bot.Done()) {
            bot.BeforeFrame();
            engine.RunFrame(rt::Engine::kHeadlessFrame);
        }
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
        state.SetIterationTime(wall.count());
        wallSeconds += wall.count();
        gameSeconds += engine.GetTime().GameTime() - start;
        if (!bot.StopReason().empty()) state.SkipWithError(bot.StopReason().c_str());
    }
    state.counters["game_s_per_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
BENCHMARK(BM_BotPlaysADay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
