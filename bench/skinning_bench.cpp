// Bending a soft piece's look: a slab of 336 vertices on 3 bones, as the draw list does once
// per frame for each piece on screen. Goal: at most 20 us per bent piece and next to nothing
// for a piece whose bones did not move (one core, Release).

#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/render/mesh_generators.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "quiet_engine.h"

namespace {

class Piece {
public:
    Piece() : engine_(bench::QuietConfig()) {
        rt::Scene& s = engine_.ActiveScene();
        rt::GameObject& look = s.CreateObject("Look");
        renderer = &look.AddComponent<rt::SkinnedMeshRenderer>();
        renderer->sharedMesh = rt::MakeSkinnedSlab({1.5f, 0.15f, 0.6f}, 40, 3);
        for (int i = 0; i < 3; ++i) {
            rt::GameObject& bone = s.CreateObject("Bone" + std::to_string(i), &look);
            bone.SetLocalPosition({-0.5f + 0.5f * i, 0, 0});
            renderer->bones.push_back(&bone);
        }
        renderer->SetBindPosesFromBones();
    }
    rt::GameObject& Bone(int i) { return *renderer->bones[static_cast<size_t>(i)]; }

    rt::SkinnedMeshRenderer* renderer;

private:
    rt::Engine engine_;
};

void BM_BendASlabWhoseEndsMove(benchmark::State& state) {
    Piece piece;
    float angle = 0;
    for (auto _ : state) {
        angle = angle > 30 ? 0 : angle + 1;
        piece.Bone(0).SetLocalEulerAngles({0, 0, angle});
        piece.Bone(2).SetLocalEulerAngles({0, 0, -angle});
        benchmark::DoNotOptimize(piece.renderer->DeformedMesh());
    }
    state.counters["vertices"] = static_cast<double>(piece.renderer->sharedMesh->vertices.size());
}
BENCHMARK(BM_BendASlabWhoseEndsMove)->Unit(benchmark::kMicrosecond);

void BM_AskAgainWithoutAnyBoneMoving(benchmark::State& state) {
    Piece piece;
    piece.Bone(0).SetLocalEulerAngles({0, 0, 20});
    for (auto _ : state)
        benchmark::DoNotOptimize(piece.renderer->DeformedMesh());
}
BENCHMARK(BM_AskAgainWithoutAnyBoneMoving)->Unit(benchmark::kMicrosecond);

}  // namespace
