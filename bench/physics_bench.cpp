// One physics step with a board's worth of slices: 400 convex hulls of 52-vertex meshes
// resting on a static floor, and 50 more hulls in free fall. Goal: at most 2 ms per step on
// one core (Release).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_generators.h"

namespace {

constexpr int kResting = 400;
constexpr int kFalling = 50;

rt::EngineConfig Quiet() {
    rt::EngineConfig c;
    c.logSink = [](std::string_view) {};
    return c;
}

class Kitchen {
public:
    Kitchen() : engine(Quiet()) {
        rt::Scene& scene = engine.ActiveScene();
        rt::GameObject& floor = scene.CreateObject("Floor");
        floor.SetPosition({0, -0.5f, 0});
        floor.AddComponent<rt::BoxCollider>().size = {40, 1, 40};
        // A flattened, faceted ball: a slice-sized hull that lies still.
        std::shared_ptr<const rt::Mesh> mesh = rt::MakeSphere(0.15f, 8, 5);
        for (int i = 0; i < kResting; ++i) {
            rt::Vector3 at{-4.5f + 0.45f * (i % 20), 0.2f, -4.5f + 0.45f * (i / 20)};
            resting.push_back(&Piece("Slice" + std::to_string(i), at, mesh));
        }
        for (int i = 0; i < kFalling; ++i) {
            rt::Vector3 at{8 + 0.5f * (i % 10), Top() - 2.0f * (i / 10), 0};
            falling.push_back(&Piece("Falling" + std::to_string(i), at, mesh));
        }
        for (int i = 0; i < 400; ++i)
            engine.Physics().Step();  // settle and fall asleep
    }

    // Keeps the falling pieces in the air, far from the pile.
    void Recycle() {
        for (rt::GameObject* o : falling) {
            if (o->Position().y > 3) continue;
            rt::Vector3 p = o->Position();
            o->SetPosition({p.x, Top(), p.z});
            o->GetComponent<rt::Rigidbody>()->SetVelocity({0, 0, 0});
        }
    }

    static float Top() { return 15; }

    rt::Engine engine;
    std::vector<rt::GameObject*> resting;
    std::vector<rt::GameObject*> falling;

private:
    rt::GameObject& Piece(const std::string& name, const rt::Vector3& at,
                          const std::shared_ptr<const rt::Mesh>& mesh) {
        rt::GameObject& o = engine.ActiveScene().CreateObject(name);
        o.SetPosition(at);
        o.SetLocalScale({1.2f, 0.6f, 1.0f});
        rt::MeshCollider& c = o.AddComponent<rt::MeshCollider>();
        c.sharedMesh = mesh;
        c.convex = true;
        o.AddComponent<rt::Rigidbody>().mass = 5;
        return o;
    }
};

// The usual case: the pile has come to rest (asleep) while other pieces fly.
void BM_StepRestingPileAndFallingBodies(benchmark::State& state) {
    Kitchen kitchen;
    for (auto _ : state) {
        kitchen.Recycle();
        kitchen.engine.Physics().Step();
    }
    state.counters["bodies"] = kResting + kFalling;
}
BENCHMARK(BM_StepRestingPileAndFallingBodies)->Unit(benchmark::kMicrosecond);

// The worst case: every piece of the pile awake (as just after a cut), held in place.
void BM_StepAwakePileAndFallingBodies(benchmark::State& state) {
    Kitchen kitchen;
    std::vector<rt::Rigidbody*> bodies;
    for (rt::GameObject* o : kitchen.resting)
        bodies.push_back(o->GetComponent<rt::Rigidbody>());
    for (auto _ : state) {
        for (rt::Rigidbody* rb : bodies)
            rb->SetVelocity({0, 0, 0});  // wakes it
        kitchen.Recycle();
        kitchen.engine.Physics().Step();
    }
    state.counters["bodies"] = kResting + kFalling;
}
BENCHMARK(BM_StepAwakePileAndFallingBodies)->Unit(benchmark::kMicrosecond);

}  // namespace
