// The headless game frame after frame on the simulated clock, as long runs and tests drive
// it: the start view, a play field laid out, and the first day as its START lays it out once
// the food has settled (guests coming and going, nobody cooking). The rate counter is game
// seconds per wall second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/art/sprite_atlas.h"
#include "platform/engine.h"
#include "quiet_engine.h"
#include "scene/game_scenes.h"

namespace {

class HeadlessGame {
public:
    // The start view, or with `day` at or above 0 that day's play field.
    explicit HeadlessGame(int day) : engine(bench::QuietConfig()) {
        scene::RegisterGameScenes(engine,
                                  [this](std::string_view name) { return atlas.Find(name); });
        engine.Scenes().LoadScene(scene::kGameScene);
        engine.Scenes().ProcessPending();
        engine.RunFrame(rt::Engine::kHeadlessFrame);
        if (day >= 0) scene::ShowDay(engine, day);
        engine.Advance(2);  // past the opening tweens
    }

    const art::SpriteAtlas atlas;  // outlives the engine, which may rebuild the scene
    rt::Engine engine;
};

void RunFrames(benchmark::State& state, int day) {
    HeadlessGame game(day);
    for (auto _ : state)
        game.engine.RunFrame(rt::Engine::kHeadlessFrame);
    state.counters["game_s_per_s"] =
        benchmark::Counter(rt::Engine::kHeadlessFrame * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void BM_HeadlessFrameOnTheStartView(benchmark::State& state) {
    RunFrames(state, -1);
}
BENCHMARK(BM_HeadlessFrameOnTheStartView)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrameOnAPlayField(benchmark::State& state) {
    RunFrames(state, 15);
}
BENCHMARK(BM_HeadlessFrameOnAPlayField)->Unit(benchmark::kMicrosecond);

// The stored day (day index 0 on a fresh store) started as the START button does, from 8 s
// after the tap, when every piece of food lies asleep in its crate, for 20 s of the day.
void BM_HeadlessFrameOnAStartedDay(benchmark::State& state) {
    constexpr int kFrames = 1200;
    double wallSeconds = 0;
    for (auto _ : state) {
        HeadlessGame game(-1);
        scene::StartStoredDay(game.engine);
        game.engine.Advance(8);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i)
            game.engine.RunFrame(rt::Engine::kHeadlessFrame);
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(wall.count());
        wallSeconds += wall.count();
    }
    const double frames = kFrames * static_cast<double>(state.iterations());
    state.counters["frame_us"] = wallSeconds * 1e6 / frames;
    state.counters["game_s_per_s"] = frames * rt::Engine::kHeadlessFrame / wallSeconds;
}
BENCHMARK(BM_HeadlessFrameOnAStartedDay)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
