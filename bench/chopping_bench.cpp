// The chopping boards in the headless game on day index 3 (two boards). Goals: a knife run
// costs at most 2 ms of CPU in each frame in which it cuts (the cut itself, and the physics
// step of the next frame that builds the new pieces' shapes), and a frame with 199 cut pieces
// resting on the boards costs at most 1 ms of physics.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "chopping/slice_obj_move.h"
#include "chopping/slice_pooling_manager.h"
#include "chopping/slicer_plane.h"
#include "controls/ux_manager.h"
#include "core/event_manager.h"
#include "food/food_object.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_slicer.h"
#include "quiet_engine.h"
#include "scene/game_scenes.h"

namespace {

using Clock = std::chrono::steady_clock;

class Kitchen {
public:
    Kitchen() : engine(bench::QuietConfig()) {
        scene::RegisterGameScenes(engine, {});
        engine.Scenes().LoadScene(scene::kGameScene);
        engine.Scenes().ProcessPending();
        engine.RunFrame(rt::Engine::kHeadlessFrame);
        NewDay();
    }
    // The play field of day index 3 as the start of a day lays it out.
    void NewDay() {
        EventManager::instance->OnClearEvent(false);
        scene::ShowDay(engine, 3);
        engine.Advance(2);
    }
    FoodObject& Ingredient(const std::string& name) {
        rt::GameObject* item = engine.ActiveScene().Find("PlayField/Shelves/BoxSet1/Foods/" + name);
        return *item->GetComponent<FoodObject>();
    }
    // Sends `food` to board `k` as the board's button does.
    void Send(FoodObject& food, int k) {
        UXManager& ux = *UXManager::instance;
        ux.OnSelectPanel(food);
        ux.ClickMoveBtn(UXManager::kChoppingBtn + k);
    }
    void Frame() { engine.RunFrame(rt::Engine::kHeadlessFrame); }

    rt::Engine engine;
};

// Every frame of a run on board 0 in which the knife cuts, and the frame after it: the time is
// their mean per run; worst_frame_ms the slowest of them all.
void BM_KnifeRunFramesThatCut(benchmark::State& state) {
    Kitchen kitchen;
    double worst = 0, total = 0;
    int timed = 0;
    for (auto _ : state) {
        kitchen.NewDay();
        kitchen.Send(kitchen.Ingredient("Paprika11"), 0);
        rt::GameObject& knife = *UXManager::instance->choppingKnife[0];
        double run = 0;
        int frames = 0;
        bool cutLastFrame = false;
        while (knife.ActiveSelf()) {
            const int turn = SlicePoolingManager::poolingCnt;
            const Clock::time_point start = Clock::now();
            kitchen.Frame();
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            const bool cut = SlicePoolingManager::poolingCnt != turn;
            if (cut || cutLastFrame) {
                worst = std::max(worst, ms);
                run += ms;
                ++frames;
            }
            cutLastFrame = cut;
        }
        total += run;
        timed += frames;
        state.SetIterationTime(frames ? run / frames / 1000 : 0);
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["mean_frame_ms"] = timed ? total / timed : 0;
    state.counters["frames_timed_per_run"] =
        static_cast<double>(timed) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_KnifeRunFramesThatCut)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();

// 199 pieces of cut paprika (the pool's pieces in use) lying on the two boards, settled.
void BM_PhysicsStepWith199PiecesOnTheBoards(benchmark::State& state) {
    Kitchen kitchen;
    SlicePoolingManager& pool = *SlicePoolingManager::instance;
    rt::GameObject& model = *kitchen.Ingredient("Paprika0").myChild;
    const std::shared_ptr<rt::Mesh> mesh = model.GetComponent<rt::MeshFilter>()->mesh;
    // The pieces a run leaves: a pepper cut across at three places.
    std::vector<std::shared_ptr<rt::Mesh>> pieces;
    std::shared_ptr<rt::Mesh> rest = mesh;
    for (float x : {-0.175f, 0.0f, 0.175f}) {
        auto cut = rt::SliceMesh(*rest, rt::Matrix4x4::Identity(), {x, 0, 0}, {-1, 0, 0});
        pieces.push_back(cut->upper);
        rest = cut->lower;
    }
    pieces.push_back(rest);
    auto* plane = UXManager::instance->choppingKnife[0]->GetComponent<SlicerPlane>();
    for (int i = 0; i < SlicePoolingManager::kInUse; ++i) {
        // Alternately on each board, in layers of 9 x 5 a quarter unit apart.
        const int j = i / 2;
        const rt::Vector3 board =
            UXManager::instance->sliceObj[static_cast<size_t>(i % 2)]->Object().Position();
        rt::GameObject& piece = *pool.poolingObj[static_cast<size_t>(i)];
        piece.SetPosition(board + rt::Vector3{-1.0f + 0.25f * static_cast<float>(j % 9),
                                              0.2f + 0.25f * static_cast<float>(j / 45),
                                              -0.5f + 0.25f * static_cast<float>((j / 9) % 5)});
        piece.SetLocalScale(model.LossyScale());
        piece.SetActive(true);
        piece.GetComponent<rt::MeshFilter>()->mesh = pieces[static_cast<size_t>(i) % pieces.size()];
        piece.GetComponent<rt::MeshRenderer>()->materials =
            model.GetComponent<rt::MeshRenderer>()->materials;
        plane->BilesenEkle(piece, false);
    }
    // They fall, tumble and come to rest: until none has moved for a second, at most a minute.
    rt::PhysicsWorld& physics = kitchen.engine.Physics();
    auto poses = [&] {
        std::vector<rt::Vector3> at;
        for (int i = 0; i < SlicePoolingManager::kInUse; ++i)
            at.push_back(pool.poolingObj[static_cast<size_t>(i)]->Position());
        return at;
    };
    double settled = 0;
    for (std::vector<rt::Vector3> last = poses(); settled < 60; settled += 1) {
        kitchen.engine.Advance(1);
        std::vector<rt::Vector3> now = poses();
        if (now == last) break;
        last = std::move(now);
    }
    for (auto _ : state)
        physics.Step();
    int onBoards = 0;
    for (const SliceObjMove* board : UXManager::instance->sliceObj)
        onBoards += board->CutPieces();
    state.counters["pieces_on_boards"] = onBoards;
    state.counters["settled_after_s"] = settled;
}
BENCHMARK(BM_PhysicsStepWith199PiecesOnTheBoards)->Unit(benchmark::kMicrosecond);

}  // namespace
