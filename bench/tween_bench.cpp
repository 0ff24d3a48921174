// Frame cost of the tween phase and of resuming timed sequences, 10,000 of each: both must stay
// under 1 ms per frame on one core.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine.h"
#include "platform/render/renderers.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_targets.h"
#include "quiet_engine.h"

namespace {

constexpr int kCount = 10000;

// Loads a scene of `objects` root objects, each with a sprite.
void LoadObjects(rt::Engine& engine, int objects) {
    engine.Scenes().Register(0, "bench", [objects](rt::Scene& s) {
        for (int i = 0; i < objects; ++i)
            s.CreateObject("Item" + std::to_string(i)).AddComponent<rt::SpriteRenderer>();
    });
    engine.Scenes().LoadScene(0);
    engine.Scenes().ProcessPending();
}

// The kinds of tween the game runs most: moves, spins, pulses and colour changes, all endless
// so that none ends while measured.
void StartTween(rt::GameObject& o, int kind) {
    switch (kind % 4) {
        case 0:
            rt::tween::Move(o, {1, 2, 3}, 0.5f).SetLoops(-1, rt::LoopType::PingPong);
            break;
        case 1:
            rt::tween::LocalRotate(o, {0, 179, 0}, 0.2f)
                .SetEase(rt::Ease::Linear)
                .SetLoops(-1, rt::LoopType::Incremental);
            break;
        case 2:
            rt::tween::Scale(o, 1.2f, 0.3f).SetLoops(-1, rt::LoopType::PingPong);
            break;
        default:
            rt::tween::SpriteColor(*o.GetComponent<rt::SpriteRenderer>(), {1, 0.5f, 0.5f, 1}, 0.4f)
                .SetLoops(-1, rt::LoopType::Restart);
    }
}

void BM_AdvanceRunningTweens(benchmark::State& state) {
    rt::Engine engine(bench::QuietConfig());
    LoadObjects(engine, kCount);
    int kind = 0;
    for (rt::GameObject* o : engine.ActiveScene().Roots())
        StartTween(*o, kind++);
    engine.RunFrame(rt::Engine::kHeadlessFrame);  // every tween has started
    for (auto _ : state)
        engine.Tweens().Advance();
    state.counters["tweens"] = static_cast<double>(engine.Tweens().Count());
}
BENCHMARK(BM_AdvanceRunningTweens)->Unit(benchmark::kMicrosecond);

class FrameWaiter : public rt::Behaviour {
public:
    rt::Task WaitFrames() {
        while (true)
            co_await rt::WaitForFrame{};
    }
};

void BM_ResumeWaitingSequences(benchmark::State& state) {
    rt::Engine engine(bench::QuietConfig());
    LoadObjects(engine, 1);
    auto& waiter = engine.ActiveScene().Roots()[0]->AddComponent<FrameWaiter>();
    for (int i = 0; i < kCount; ++i)
        waiter.StartCoroutine(waiter.WaitFrames());
    engine.RunFrame(rt::Engine::kHeadlessFrame);
    // A whole frame: every sequence resumes once and waits again.
    for (auto _ : state)
        engine.RunFrame(rt::Engine::kHeadlessFrame);
    state.counters["sequences"] = static_cast<double>(engine.Coroutines().Count());
}
BENCHMARK(BM_ResumeWaitingSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
