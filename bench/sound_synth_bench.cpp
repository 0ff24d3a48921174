// Start-up cost of synthesizing every sound effect of the game.

#include <benchmark/benchmark.h>

#include "app/sound/sound_synth.h"

static void BM_SynthesizeGameClips(benchmark::State& state) {
    for (auto _ : state) {
        sound::ClipSet clips = sound::SynthesizeGameClips();
        benchmark::DoNotOptimize(clips.data());
    }
}
BENCHMARK(BM_SynthesizeGameClips)->Unit(benchmark::kMillisecond);
