#include <benchmark/benchmark.h>

#include "platform/render/mesh_generators.h"
#include "platform/render/mesh_slicer.h"

namespace {

// One knife stroke through the middle of a sphere of 528 triangles, tilted as the knife is.
void BM_SliceSphereThroughItsMiddle(benchmark::State& state) {
    std::shared_ptr<rt::Mesh> sphere = rt::MakeSphere(0.5f, 24, 12);
    const rt::Matrix4x4 pose =
        rt::Matrix4x4::TRS({1, 0.5f, 0}, rt::Quaternion::Euler(0, 30, 0), {1, 1.1f, 0.9f});
    const rt::Vector3 knife = rt::Quaternion::Euler(0, -23, 90) * rt::Vector3::Up();
    state.counters["triangles"] = sphere->TriangleCount();
    for (auto _ : state) {
        auto cut = rt::SliceMesh(*sphere, pose, {1.02f, 0.5f, 0.01f}, knife);
        benchmark::DoNotOptimize(cut);
    }
}
BENCHMARK(BM_SliceSphereThroughItsMiddle)->Unit(benchmark::kMicrosecond);

// A whole chopping run: eight strokes 0.175 apart, each cutting the piece left by the last.
void BM_ChoppingRunOfEightStrokes(benchmark::State& state) {
    std::shared_ptr<rt::Mesh> ingredient = rt::MakeCapsule(0.35f, 2, 24);
    const rt::Matrix4x4 pose =
        rt::Matrix4x4::TRS({0.1f, 0.2f, 0}, rt::Quaternion::Euler(0, 0, 90), rt::Vector3::One());
    const float angles[8] = {-22, -27, -20, -29, -24, -21, -26, -23};
    for (auto _ : state) {
        std::shared_ptr<rt::Mesh> piece = ingredient;
        for (int stroke = 0; stroke < 8; ++stroke) {
            const rt::Vector3 up = rt::Quaternion::Euler(0, angles[stroke], 90) * rt::Vector3::Up();
            auto cut = rt::SliceMesh(*piece, pose, {-0.5f + 0.175f * stroke, 0.2f, 0}, up);
            if (cut) piece = cut->lower;
        }
        benchmark::DoNotOptimize(piece);
    }
}
BENCHMARK(BM_ChoppingRunOfEightStrokes)->Unit(benchmark::kMicrosecond);

}  // namespace
