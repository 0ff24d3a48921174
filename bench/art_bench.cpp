// Start-up cost of the game's art: drawing every picture and packing the sprite atlas.
#include <benchmark/benchmark.h>

#include "app/art/pictures.h"
#include "app/art/sprite_atlas.h"

namespace {

// The whole atlas as the game builds it at start-up (all hardware threads).
void BM_BuildSpriteAtlas(benchmark::State& state) {
    for (auto _ : state) {
        art::SpriteAtlas atlas;
        benchmark::DoNotOptimize(atlas.Texture().get());
    }
}
BENCHMARK(BM_BuildSpriteAtlas)->Unit(benchmark::kMillisecond);

// The same on one thread: the cost on a phone that gives us a single core at start-up.
void BM_BuildSpriteAtlasOneThread(benchmark::State& state) {
    for (auto _ : state) {
        art::SpriteAtlas atlas(1);
        benchmark::DoNotOptimize(atlas.Texture().get());
    }
}
BENCHMARK(BM_BuildSpriteAtlasOneThread)->Unit(benchmark::kMillisecond);

// One dish picture at the atlas size, to compare the cost of single pictures.
void BM_DishPicture(benchmark::State& state) {
    int dish = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(art::DishPicture(dish, 128).pixels.data());
}
BENCHMARK(BM_DishPicture)->DenseRange(0, art::kDishCount - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
