// Building the draw list for a scene of 1,000 drawn objects (goal: at most 1 ms per frame on
// one core in Release).

#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/frame/draw_list.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_generators.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderers.h"
#include "quiet_engine.h"

namespace {

void BuildScene(rt::Scene& s) {
    s.CreateObject("Camera").AddComponent<rt::Camera>();
    s.CreateObject("Sun").AddComponent<rt::Light>();
    // One box mesh is shared by all the items, so the objects differ only in place and material.
    auto box = rt::MakeBox({1, 1, 1});
    std::vector<std::shared_ptr<rt::Material>> materials;
    // Five of the twenty materials, m = 0, 4, 8, 12 and 16, are half transparent; the other
    // fifteen are lit and opaque.
    for (int m = 0; m < 20; ++m)
        materials.push_back(std::make_shared<rt::Material>(
            rt::Color(m / 20.0f, 0.5f, 0.5f, m % 4 == 0 ? 0.5f : 1),
            m % 4 == 0 ? rt::ShaderKind::Transparent : rt::ShaderKind::Lit));
    for (int group = 0; group < 50; ++group) {
        rt::GameObject& parent = s.CreateObject("Group" + std::to_string(group));
        parent.SetLocalPosition(
            {static_cast<float>(group % 10), 0, static_cast<float>(group / 10)});
        for (int i = 0; i < 20; ++i) {
            rt::GameObject& o = s.CreateObject("Item" + std::to_string(i), &parent);
            o.SetLocalPosition({0, static_cast<float>(i) * 0.5f, 0});
            o.AddComponent<rt::MeshFilter>().mesh = box;
            // The twenty items of a group take each material once, starting one further on in each
            // group. Fifty groups thus give 250 transparent and 750 opaque items.
            o.AddComponent<rt::MeshRenderer>().materials = {materials[(group + i) % 20]};
        }
    }
}

void BM_BuildDrawListOf1000Objects(benchmark::State& state) {
    rt::Engine engine(bench::QuietConfig());
    engine.Scenes().Register(0, "bench", BuildScene);
    engine.Scenes().LoadScene(0);
    engine.Scenes().ProcessPending();
    // The builder is made once, outside the loop, so that the loop times Build alone, on a scene
    // that does not change.
    rt::DrawListBuilder builder(engine);
    for (auto _ : state) {
        const rt::DrawList& list = builder.Build();
        benchmark::DoNotOptimize(list.passes.data());
    }
    // Read after the loop from the list that the last Build left. front() needs at least one pass,
    // hence the camera in the scene.
    const rt::CameraPass& pass = builder.List().passes.front();
    state.counters["items"] = static_cast<double>(pass.opaque.size() + pass.transparent.size());
}
BENCHMARK(BM_BuildDrawListOf1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
