// The busiest frames of the game, whole: the engine's frame (logic, physics, tweens, sequences)
// and the draw list a window would draw from, on the two busiest days with every station at
// work, reached by tapping as a player does (the bot's eyes find where to tap).
//
// Beach, day index 26: three guests waiting, board 1 loaded with the pieces of its cut and
// picked up (the plate marks and the trash mark lit), board 0's knife cutting, both juice
// machines pressing and both waffle irons baking, the stations' timers shown.
// Land, day index 15: three guests waiting, a doughnut frying, both cotton-candy heads
// spinning, both waffle irons baking, one waffle picked up (the plate marks lit), the timers
// shown.
//
// A busy kitchen does not stay busy: a knife's strokes last 1.92 s, a candy is done 4.15 s
// after its sugar. So each measured window is a fresh game played up to that moment, checked
// (a benchmark of an idle scene would prove nothing), then kWindowFrames frames timed one by
// one; windows repeat until kFrames frames are timed. The time of a frame is the thread's CPU
// time. Counters: median_us, p99_us and worst_us of the frames; the same of each frame's least
// time over the windows (quiet_...), which a loaded machine disturbs far less; what the check
// counted at the start of the last window, and its busy stations at its end. The beach day is
// measured a second time with 199 more cut pieces resting on the boards. Goal: p99 at most 1 ms.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/art/sprite_atlas.h"
#include "app/bot/sight.h"
#include "app/game_state.h"
#include "app/script_driver.h"
#include "chopping/slice_obj_move.h"
#include "chopping/slice_pooling_manager.h"
#include "chopping/slicer_plane.h"
#include "controls/touch_manager.h"
#include "controls/ux_manager.h"
#include "food/candy_machien_controller.h"
#include "food/fried_controller.h"
#include "food/juice_controller.h"
#include "food/waffle_controller.h"
#include "platform/engine.h"
#include "platform/frame/draw_list.h"
#include "platform/io/store.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "quiet_engine.h"
#include "scene/game_scenes.h"

namespace {

using app::bot::Sight;

constexpr int kFrames = 3000;
// Shorter than the strokes of a knife run, so that the knife cuts through every window.
constexpr int kWindowFrames = 110;
constexpr double kLongestWait = 20;
// Lead of the waffle irons' taps on the knife's.
constexpr double kIronTimerLead = 0.6;
// Play is allowed this long after the day clock starts.
constexpr double kPlayDelay = 1.6;
constexpr int kBeachDay = 26, kBeachTheme = 2;
constexpr int kLandDay = 15, kLandTheme = 3;

double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// A game on a stored day, started with the start button, played by taps through the input path.
class Kitchen {
public:
    Kitchen(const art::SpriteAtlas& atlas, int dayNum, int themeNum)
        : engine(bench::QuietConfig()),
          eyes_(engine),
          drawList_(engine),
          driver_(engine, log_, log_) {
        // The pool's turn belongs to the process, not to the engine: each window starts where
        // a fresh launch does, so that every window plays the same game.
        SlicePoolingManager::poolingCnt = 0;
        rt::Store& store = engine.GetStore();
        store.SetInt("DayNum", dayNum);
        store.SetInt("FBDayNum", dayNum + 1);
        store.SetInt("ThemeNum", themeNum);
        store.SetInt("FirstCheck", 1);
        scene::RegisterGameScenes(engine,
                                  [&atlas](std::string_view name) { return atlas.Find(name); });
        engine.Scenes().LoadScene(scene::kGameScene);
        engine.Scenes().ProcessPending();
        app::AddGameCommands(driver_, engine);
        started_ = driver_.RunLine("start-day", 1) < 0;
        Wait(kPlayDelay);
    }

    bool Started() const { return started_; }
    Sight Look() { return eyes_.Look(); }
    // One whole frame: the engine's, then the draw list.
    void Frame() {
        engine.RunFrame(rt::Engine::kHeadlessFrame);
        drawList_.Build();
    }
    void Wait(double seconds) {
        for (double t = 0; t < seconds; t += rt::Engine::kHeadlessFrame)
            Frame();
    }
    // Runs frames until `done` holds, at most kLongestWait seconds; false when it never did.
    bool WaitFor(const std::function<bool(const Sight&)>& done) {
        for (double t = 0; t < kLongestWait; t += rt::Engine::kHeadlessFrame) {
            if (done(Look())) return true;
            Frame();
        }
        return false;
    }
    // A press, and a release a frame later, as the bot taps; then the frames it waits.
    void Tap(rt::Vector2 at) {
        engine.GetInput().QueuePress(at);
        Frame();
        engine.GetInput().QueueRelease(at);
        Frame();
        Wait(2 * rt::Engine::kHeadlessFrame);
    }
    bool TapObject(const rt::GameObject* object) {
        rt::Vector2 at;
        if (!object || !app::bot::ScreenPointOf(engine, *object, at)) return false;
        Tap(at);
        return true;
    }
    // Picks up a food of `kind` lying in its crate (waiting until one lies there), then taps
    // where `to` says on what is seen then; false when either was not there.
    bool Send(const std::string& kind, const std::function<bool(const Sight&, rt::Vector2&)>& to) {
        const rt::GameObject* food = nullptr;
        WaitFor([&](const Sight& sight) {
            for (const app::bot::FoodSight& seen : sight.foods)
                if (seen.kind == kind && seen.where == app::bot::Where::Crate) food = seen.object;
            return food != nullptr;
        });
        if (!TapObject(food)) return false;
        rt::Vector2 at;
        if (!to(Look(), at)) return false;
        Tap(at);
        return true;
    }
    // `to` for a side of a station's bar.
    static auto Side(app::bot::StationSight Sight::*station, size_t side) {
        return [station, side](const Sight& sight, rt::Vector2& at) {
            const app::bot::StationSight& seen = sight.*station;
            if (!seen.button || side >= seen.sides.size()) return false;
            at = seen.sides[side].mark;
            return true;
        };
    }
    // `to` for a shown button.
    static auto Button(const std::function<rt::GameObject*(const Sight&)>& button,
                       rt::Engine& engine) {
        return [button, &engine](const Sight& sight, rt::Vector2& at) {
            const rt::GameObject* shown = button(sight);
            return shown && app::bot::ScreenPointOf(engine, *shown, at);
        };
    }

    rt::Engine engine;

private:
    app::bot::Eyes eyes_;
    rt::DrawListBuilder drawList_;
    std::ostringstream log_;
    app::ScriptDriver driver_;
    bool started_ = false;
};

// What is busy now, by the game's own flags and shown objects.
struct Busy {
    int guests = 0, stations = 0, knivesCutting = 0, pieces = 0, timers = 0, marks = 0;
};

Busy Count() {
    Busy busy;
    const UXManager& ux = *UXManager::instance;
    for (bool seated : ux.isSetting)
        busy.guests += seated;
    for (size_t k = 0; k < UXManager::kBoards; ++k) {
        const SliceObjMove* board = ux.sliceObj[k];
        if (!board || !board->Object().ActiveInHierarchy()) continue;
        busy.stations += board->isSlice;
        busy.pieces += board->CutPieces();
        busy.knivesCutting += ux.choppingKnife[k] && ux.choppingKnife[k]->ActiveSelf();
    }
    if (const JuiceController* juice = JuiceController::instance.Get();
        juice && juice->juiceMachien[0] && juice->juiceMachien[0]->ActiveInHierarchy())
        busy.stations += juice->isLeftJuice + juice->isRightJuice;
    if (const WaffleController* irons = WaffleController::instance.Get();
        irons && irons->Object().ActiveInHierarchy())
        busy.stations += irons->isLeftWaffle + irons->isRightWaffle;
    if (const CandyMachienController* candy = CandyMachienController::instance.Get();
        candy && candy->Object().ActiveInHierarchy())
        busy.stations += candy->isLeftCandy + candy->isRightCandy;
    if (const FriedController* fryer = FriedController::instance.Get();
        fryer && fryer->Object().ActiveInHierarchy())
        for (bool basket : fryer->isFried)
            busy.stations += basket;
    if (ux.timer)
        for (const rt::GameObject* timer : ux.timer->Children())
            busy.timers += timer->ActiveSelf();
    for (const rt::GameObject* mark : TouchManager::instance->AllMarks())
        busy.marks += mark && mark->ActiveInHierarchy();
    return busy;
}

std::string Describe(const Busy& b) {
    std::ostringstream s;
    s << b.guests << " guests, " << b.stations << " busy stations, " << b.knivesCutting
      << " knives cutting, " << b.pieces << " pieces on the boards, " << b.timers << " timers, "
      << b.marks << " marks";
    return s.str();
}

// Plays a fresh game up to the busy moment; returns what went wrong, or nothing.
using SetUp = std::function<std::string(Kitchen&)>;

struct Plan {
    int dayNum = 0, themeNum = 0;
    SetUp setUp;
    // The least the check must count at the start of each window.
    Busy wanted;
    int windowFrames = 0;
};

auto BoardButton(rt::Engine& e, size_t n) {
    return Kitchen::Button([n](const Sight& s) { return s.boardButtons[n]; }, e);
}

// Board 1 cuts a strawberry and holds its pile; the first step of the beach day.
std::string LoadBoard1(Kitchen& k) {
    if (!k.Send("Strawberry", BoardButton(k.engine, 1))) return "no strawberry went to board 1";
    if (!k.WaitFor([](const Sight& s) { return !s.boards[1].cutting && s.boards[1].pieces > 0; }))
        return "board 1 was never loaded";
    return "";
}

// Once three guests wait, both waffle irons take dough: how both busy days begin.
std::string StartIrons(Kitchen& k) {
    if (!k.WaitFor([](const Sight& s) { return s.orders.size() == 3; }))
        return "three guests never waited";
    for (size_t n = 0; n < 2; ++n)
        if (!k.Send("Dough", Kitchen::Side(&Sight::waffle, n)))
            return "a waffle iron took no dough";
    return "";
}

// With board 1 loaded and three guests waiting: the irons and machines start, board 0's knife
// goes out and the pile of board 1 is picked up, until the knife's first stroke.
std::string BusyBeach(Kitchen& k) {
    if (std::string problem = StartIrons(k); !problem.empty()) return problem;
    for (size_t m = 0; m < 2; ++m)
        if (!k.Send("Manggo", Kitchen::Side(&Sight::juice, m)))
            return "a juice machine took no mango";
    // The irons' timers show 2.5 s after their taps, a knife cuts 2 s after its tap.
    k.Wait(kIronTimerLead);
    // A stroke hands out the pool's next pieces. The count of pieces on the board would not
    // tell: pieces laid there creep in and out of it.
    const int turn = SlicePoolingManager::poolingCnt;
    if (!k.Send("Kiwi", BoardButton(k.engine, 0))) return "no kiwi went to board 0";
    if (!k.TapObject(k.Look().boards[1].object)) return "the pile on board 1 was not there";
    if (!k.WaitFor([turn](const Sight&) { return SlicePoolingManager::poolingCnt != turn; }))
        return "the knife of board 0 never cut";
    return "";
}

std::string BeachSetUp(Kitchen& k) {
    std::string problem = LoadBoard1(k);
    return problem.empty() ? BusyBeach(k) : problem;
}

// No tap piles more than one cut on a board (a loaded board takes no ingredient, and a pile
// leaves whole), so the pieces of many cuts are laid there: kInUse of the pool's spare pieces
// (those no knife hands out), shaped, drawn and set up like the pieces of board 1's pile, in
// one layer of kAcross x 8 on each board in turn, on the layer of cut-off pieces (which no
// knife cuts again). They fall and settle until none moves more than kResting in a second, at
// most kLongestSettle; lying against each other they never fall asleep within the day.
std::string LayPieces(Kitchen& k) {
    constexpr int kAcross = 13;
    constexpr float kSpacing = 0.22f, kLayHeight = 0.2f;
    // Pieces lying against each other creep a little for long after they landed: at rest is
    // no piece moving more than kResting in a second. The day is short, so it must come soon.
    constexpr float kResting = 0.1f;
    constexpr double kLongestSettle = 8;
    const UXManager& ux = *UXManager::instance;
    std::vector<rt::GameObject*> cut;
    for (const rt::Ref<rt::Collider>& piece : ux.sliceObj[1]->sliceObj)
        if (rt::Collider* c = piece.Get()) cut.push_back(&c->Object());
    if (cut.empty()) return "board 1 holds no pile to copy";
    SlicePoolingManager& pool = *SlicePoolingManager::instance;
    auto* knife = ux.choppingKnife[0]->GetComponent<SlicerPlane>();
    std::vector<rt::GameObject*> laid;
    for (int i = 0; i < SlicePoolingManager::kInUse; ++i) {
        const int j = i / 2;
        const rt::Vector3 board = ux.sliceObj[static_cast<size_t>(i % 2)]->Object().Position();
        rt::GameObject& piece =
            *pool.poolingObj[static_cast<size_t>(SlicePoolingManager::kInUse + i)];
        const rt::GameObject& like = *cut[static_cast<size_t>(i) % cut.size()];
        piece.SetPosition(board + rt::Vector3{kSpacing * (static_cast<float>(j % kAcross) - 6),
                                              kLayHeight,
                                              kSpacing * (static_cast<float>(j / kAcross) - 3.5f)});
        piece.SetLocalScale(like.LocalScale());
        piece.SetActive(true);
        piece.GetComponent<rt::MeshFilter>()->mesh = like.GetComponent<rt::MeshFilter>()->mesh;
        piece.GetComponent<rt::MeshRenderer>()->materials =
            like.GetComponent<rt::MeshRenderer>()->materials;
        knife->BilesenEkle(piece, false);
        piece.SetLayer(SlicerPlane::kSliceLayer);
        laid.push_back(&piece);
    }
    auto poses = [&laid] {
        std::vector<rt::Vector3> at;
        for (const rt::GameObject* piece : laid)
            at.push_back(piece->Position());
        return at;
    };
    const double laidAt = k.engine.GetTime().GameTime();
    for (std::vector<rt::Vector3> last = poses(), now;; last = std::move(now)) {
        k.Wait(1);
        now = poses();
        float farthest = 0;
        for (size_t i = 0; i < now.size(); ++i)
            farthest = std::max(farthest, (now[i] - last[i]).Magnitude());
        if (farthest < kResting) break;
        if (k.engine.GetTime().GameTime() - laidAt > kLongestSettle)
            return "the laid pieces never came to rest";
    }
    return "";
}

std::string BeachSetUpWith199Pieces(Kitchen& k) {
    std::string problem = LoadBoard1(k);
    if (problem.empty()) problem = LayPieces(k);
    return problem.empty() ? BusyBeach(k) : problem;
}

// The irons, the candy heads and the fryer start, and the first waffle is picked up.
std::string LandSetUp(Kitchen& k) {
    if (std::string problem = StartIrons(k); !problem.empty()) return problem;
    if (!k.Send("PinkSugar", Kitchen::Side(&Sight::candy, 0))) return "candy head 0 took no sugar";
    if (!k.Send("BlueSugar", Kitchen::Side(&Sight::candy, 1))) return "candy head 1 took no sugar";
    if (!k.Send("Doughnut", [](const Sight& s, rt::Vector2& at) {
            if (!s.fryerButton || s.fryer.empty()) return false;
            at = s.fryer[0].mark;
            return true;
        }))
        return "the fryer took no doughnut";
    rt::GameObject* waffle = nullptr;
    if (!k.WaitFor([&waffle](const Sight& s) { return (waffle = s.waffle.sides[0].ready); }))
        return "no waffle was baked";
    if (!k.TapObject(waffle)) return "the waffle could not be picked up";
    return "";
}

bool Enough(const Busy& seen, const Busy& wanted) {
    return seen.guests >= wanted.guests && seen.stations >= wanted.stations &&
           seen.knivesCutting >= wanted.knivesCutting && seen.pieces >= wanted.pieces &&
           seen.timers >= wanted.timers && seen.marks >= wanted.marks;
}

// The frame at `share` of the way up `frames` once sorted.
double Percentile(std::vector<double> frames, double share) {
    std::sort(frames.begin(), frames.end());
    return frames[std::min(frames.size() - 1, static_cast<size_t>(share * frames.size()))];
}

void RunBusiest(benchmark::State& state, const Plan& plan) {
    const art::SpriteAtlas atlas;
    // By window, frame by frame.
    std::vector<std::vector<double>> windows;
    Busy start, end;
    for (auto _ : state) {
        windows.clear();
        for (size_t timed = 0; timed < kFrames; timed += static_cast<size_t>(plan.windowFrames)) {
            Kitchen kitchen(atlas, plan.dayNum, plan.themeNum);
            std::string problem = kitchen.Started() ? plan.setUp(kitchen) : "the day did not start";
            start = Count();
            if (problem.empty() && !Enough(start, plan.wanted))
                problem = "not busy: " + Describe(start);
            if (!problem.empty()) {
                state.SkipWithError(problem.c_str());
                return;
            }
            std::vector<double>& frames = windows.emplace_back();
            for (int i = 0; i < plan.windowFrames; ++i) {
                const double t0 = ThreadMicros();
                kitchen.Frame();
                frames.push_back(ThreadMicros() - t0);
            }
            end = Count();
        }
    }
    std::vector<double> all, quiet(windows.front());
    for (const std::vector<double>& frames : windows) {
        all.insert(all.end(), frames.begin(), frames.end());
        for (size_t i = 0; i < frames.size(); ++i)
            quiet[i] = std::min(quiet[i], frames[i]);
    }
    state.counters["median_us"] = Percentile(all, 0.5);
    state.counters["p99_us"] = Percentile(all, 0.99);
    state.counters["worst_us"] = Percentile(all, 1);
    // Every window plays the same game, so each frame of a window does the same work in every
    // window: its least time is its time undisturbed by the machine's other work.
    state.counters["quiet_median_us"] = Percentile(quiet, 0.5);
    state.counters["quiet_p99_us"] = Percentile(quiet, 0.99);
    state.counters["quiet_worst_us"] = Percentile(quiet, 1);
    state.counters["windows"] = static_cast<double>(windows.size());
    state.counters["guests"] = start.guests;
    state.counters["busy"] = start.stations;
    state.counters["busy_at_end"] = end.stations;
    state.counters["cutting"] = start.knivesCutting;
    state.counters["pieces"] = start.pieces;
    state.counters["timers"] = start.timers;
    state.counters["marks"] = start.marks;
}

void BM_BusiestBeachFrame(benchmark::State& state) {
    Plan plan{kBeachDay, kBeachTheme, BeachSetUp, {}, kWindowFrames};
    plan.wanted = {3, 6, 1, 1, 5, 4};
    RunBusiest(state, plan);
}
BENCHMARK(BM_BusiestBeachFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same with kInUse more pieces resting on the boards.
void BM_BusiestBeachFrameWith199Pieces(benchmark::State& state) {
    Plan plan{kBeachDay, kBeachTheme, BeachSetUpWith199Pieces, {}, kWindowFrames};
    plan.wanted = {3, 6, 1, SlicePoolingManager::kInUse + 1, 5, 4};
    RunBusiest(state, plan);
}
BENCHMARK(BM_BusiestBeachFrameWith199Pieces)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BusiestLandFrame(benchmark::State& state) {
    Plan plan{kLandDay, kLandTheme, LandSetUp, {}, kWindowFrames};
    plan.wanted = {3, 5, 0, 0, 5, 4};
    RunBusiest(state, plan);
}
BENCHMARK(BM_BusiestLandFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
