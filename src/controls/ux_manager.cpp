// The UXManager's lifecycle, day clock, guest counter and timers (the selection and the move
// dispatcher are in ux_manager_dispatch.cpp).

#include "controls/ux_manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "chopping/slice_obj_move.h"
#include "core/event_manager.h"
#include "core/prefs.h"
#include "core/stage_manager.h"
#include "core/timer.h"
#include "food/all_food_info.h"
#include "food/food_real_object.h"
#include "food/fried_controller.h"
#include "food/grill_position_check.h"
#include "guests/guest_controller.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/ui_widgets.h"

rt::InstanceSlot<UXManager> UXManager::instance{"UXManager"};
int UXManager::guest = 0;

namespace {

// Seconds of each day index.
constexpr std::array<int, StageManager::kDayCount> kDaySeconds = {
    20, 20, 20, 40, 20, 25, 30, 40, 20, 30, 30, 40, 20, 30, 30, 40,
    30, 30, 30, 40, 30, 30, 30, 40, 30, 30, 30, 40, 30, 30, 30, 40};

constexpr float kPlayDelay = 1.5f;
// The cooking timer ticks in real time; the burn timer in game time.
constexpr float kCookTick = 0.025f;
constexpr float kBurnTick = 0.1f;
// An empty fill needs about 1 / 0.005 = 200 ticks of 0.1 s, so food burns after roughly 20 s of
// game time.
constexpr float kBurnStep = 0.005f;
constexpr int kFillChild = 1;

// A station timer: the real-time wait before it shows, its fill per physics step and the
// element (and anchor) it uses.
struct StationTimer {
    float wait;
    float step;
    int element;
};
// Subtracted from a timer number to get its table row. Number and element agree up to 13 and then
// part: number 14 is row 11 with element 5, and number 15 is row 12 with element 14.
constexpr int kFirstStationTimer = 3;
// By timer number 3..16: boards 0 and 1, the one-basket fryer, sushi left and right, fryer
// baskets left and right, juice machines 0 and 1, waffle irons left and right, churros
// (shown at the one-basket fryer's element), cotton candy left and right.
constexpr std::array<StationTimer, 14> kStationTimers = {{
    {1.4f, 0.009f, 3},
    {1.4f, 0.009f, 4},
    {0, 0.0055f, 5},
    {1.2f, 0.014f, 6},
    {1.2f, 0.014f, 7},
    {0, 0.0055f, 8},
    {0, 0.0055f, 9},
    {0, 0.0042f, 10},
    {0, 0.0042f, 11},
    {2.5f, 0.0065f, 12},
    {2.5f, 0.0065f, 13},
    {1.8f, 0.0055f, 5},
    {1.8f, 0.008f, 14},
    {1.8f, 0.008f, 15},
}};

// Anchor offsets and fixed anchors of the timers, from the stations they belong to.
constexpr rt::Vector3 kGrillAnchorOffset{0.5f, -1, 0};
constexpr rt::Vector3 kSushiAnchorOffset{0.5f, -0.3f, 0};
constexpr rt::Vector3 kBoardAnchorOffset{0.8f, 0.8f, 0};
constexpr rt::Vector3 kFryerAnchorOffset{0, -1.6f, 0};
constexpr rt::Vector3 kBasketAnchorSide{1, 0, 0};
constexpr rt::Vector3 kJuiceAnchors[] = {{1.38f, 2.07f, 4.5f}, {3.35f, 2.07f, 4.5f}};
constexpr float kWaffleAnchorY = 3.5f, kWaffleAnchorZ = 3.6f;
constexpr float kCandyAnchorY = 0.4f, kCandyAnchorZ = 2.6f;

// The pop-up of a served guest and the pulse of the label.
constexpr float kPopRise = 100;
constexpr float kLabelPulse = 1.3f;

}  // namespace

void UXManager::Awake() {
    instance.Take(*this);
    // The class-wide values outlive a scene: a new scene starts without play, with nothing
    // picked up and no guest served.
    FoodInfo::AllFoodInfo::isPlay = false;
    FoodRealObject::realSelected = false;
    guest = 0;
}

void UXManager::OnEnable() {
    ShowCount();
}

void UXManager::Start() {
    if (EventManager* events = EventManager::instance.Require(*this, "its day-clear reset"))
        events->ClearDay.AddListener(*this, [this] { ClearDay_UX(); });
    StageManager* stage =
        StageManager::instance.Require(*this, "reading the day for the start button");
    int dayNum = stage ? stage->dayNum : 0;
    if (dayText && stage) dayText->text = std::to_string(stage->fBDayNum);
    BreakTimeBtn(IsBreakPending(dayNum, Prefs::Get(GetEngine().GetStore(), Prefs::MiniGameCnt)));
    SetTargetGuest();
    SetDaySeconds();
    ShowCount();
}

// Both values must match: day 18 with slot 8 is pending, day 18 with slot 5 is not, and a day
// absent from the list never is, whatever the counter says.
bool UXManager::IsBreakPending(int dayNum, int miniGameCnt) {
    // (day index after a break was offered, mini-game slot due then). The days 16..31 repeat
    // while the 16-slot counter runs on, so each of the days 18, 22, 26 and 30 meets four slots
    // of the cycle, the last one after the counter has wrapped.
    static constexpr std::pair<int, int> pending[] = {
        {2, 0},   {6, 1},  {10, 2}, {14, 3},  {18, 4},  {18, 8}, {18, 12},
        {18, 0},  {22, 5}, {22, 9}, {22, 13}, {22, 1},  {26, 6}, {26, 10},
        {26, 14}, {26, 2}, {30, 7}, {30, 11}, {30, 15}, {30, 3}};
    return std::find(std::begin(pending), std::end(pending), std::pair{dayNum, miniGameCnt}) !=
           std::end(pending);
}

void UXManager::BreakTimeBtn(bool isTrue) {
    if (breakTimeBtn) breakTimeBtn->SetActive(isTrue);
    if (startBtn) startBtn->SetActive(!isTrue);
}

void UXManager::ReLoadScene() {
    rt::Engine& engine = GetEngine();
    engine.GetStore().DeleteAll();
    engine.Scenes().LoadScene(0);
    guest = 0;
}

// --- day clock and counter ---------------------------------------------------------------------

void UXManager::ShowCount() {
    if (timeText) timeText->text = std::to_string(secCnt);
}

// The old clock is stopped first, or two coroutines would both take seconds off secCnt. The count
// itself is not reset, so a restart goes on from the seconds that are left.
void UXManager::StartStageTimer() {
    StopCoroutine(clock_);
    clock_ = StartCoroutine(StartStageTime());
}

bool UXManager::ClockRunning() const {
    return clock_.IsRunning() && !isStop;
}

rt::Task UXManager::StartStageTime() {
    ShowCount();
    co_await rt::WaitForSeconds{kPlayDelay};
    FoodInfo::AllFoodInfo::isPlay = true;
    for (;;) {
        // The first second goes as soon as the delay is over: with 20 s and minCnt 0 the label
        // turns to 19 at 1.5 s and to 0 at about 20.5 s, when the clock stops.
        --secCnt;
        if (secCnt >= 0) ShowCount();
        // At or below 0 (not only at 0): a clock started at 0 must stop too, not count on.
        if (minCnt == 0 && secCnt <= 0) {
            // Set before the guests are told, so that a ClockRunning call made during
            // DayClockStopped already gives false although this coroutine has not returned yet.
            isStop = true;
            if (GuestController* guests = GuestController::instance.Get())
                guests->DayClockStopped();
            co_return;
        }
        co_await rt::WaitForSeconds{1.0f};
    }
}

// Without a stage, or with a day index outside the table, secCnt keeps its old value.
void UXManager::SetDaySeconds() {
    StageManager* stage = StageManager::instance.Get();
    if (!stage || stage->dayNum < 0 || stage->dayNum >= StageManager::kDayCount) return;
    secCnt = kDaySeconds[static_cast<size_t>(stage->dayNum)];
}

void UXManager::SetTargetGuest() {
    if (StageManager* stage = StageManager::instance.Require(*this, "the day's target"))
        targetGuest = stage->GetTargetGuest();
    if (guestTxet) guestTxet->text = std::to_string(guest) + " / " + std::to_string(targetGuest);
}

void UXManager::GuestUpdate() {
    if (guestTxet) guestTxet->text = std::to_string(guest) + " / " + std::to_string(targetGuest);
    // A guest served while the last pop-up still moves restarts both animations. The old tweens
    // must die first, or they would go on moving the objects that the lines below put back at
    // rest.
    for (rt::Tween& t : textTemp)
        t.Kill();
    if (!addGuestTxet || !guestTxet) return;
    rt::GameObject& pop = *addGuestTxet;
    pop.SetActive(false);
    pop.SetLocalPosition({pop.LocalPosition().x, 0, 0});
    rt::GameObject& label = guestTxet->Object();
    // A pulse killed halfway leaves the label enlarged, and the two ping-pong loops would then
    // return to that size and not to 1.
    label.SetLocalScale(rt::Vector3::One());
    pop.SetActive(true);
    textTemp[0] = rt::tween::Scale(label, kLabelPulse, 0.1f)
                      .SetEase(rt::Ease::Linear)
                      .SetLoops(2, rt::LoopType::PingPong);
    textTemp[1] =
        rt::tween::LocalMoveY(pop, kPopRise, 1.0f).SetEase(rt::Ease::Linear).OnComplete([&pop] {
            pop.SetActive(false);
        });
}

// --- timers ------------------------------------------------------------------------------------

rt::GameObject* UXManager::Element(rt::GameObject* row, int index) {
    return row && index >= 0 ? row->GetChild(index) : nullptr;
}

// A null result covers a missing element, fill child or image alike, so callers test this one
// value before they use the element.
rt::Image* UXManager::Fill(rt::GameObject* element) {
    rt::GameObject* fill = element ? element->GetChild(kFillChild) : nullptr;
    return fill ? fill->GetComponent<rt::Image>() : nullptr;
}

// The world point goes through subCam and only screen x and y are kept, with z flattened to 0.
// Without a camera the widget stays where it is.
void UXManager::PlaceOver(rt::GameObject& widget, const rt::Vector3& world) const {
    if (!subCam) return;
    rt::Vector3 screen = subCam->WorldToScreenPoint(world);
    widget.SetPosition({screen.x, screen.y, 0});
}

// Numbers outside 3..16 are dropped here, because OtherTimer indexes the table without a check of
// its own.
void UXManager::OtherStartTimer(int timerNum) {
    const int index = timerNum - kFirstStationTimer;
    if (index < 0 || index >= static_cast<int>(kStationTimers.size())) return;
    StartCoroutine(OtherTimer(timerNum));
}

// Shows the element and ends; the filling is left to the element's Timer, which gets its step
// first. The wait is in real time, so a game pause does not hold it back. The reference t survives
// the wait because the table has static storage.
rt::Task UXManager::OtherTimer(int timerNum) {
    const StationTimer& t = kStationTimers[static_cast<size_t>(timerNum - kFirstStationTimer)];
    if (t.wait > 0) co_await rt::WaitForSecondsRealtime{t.wait};
    rt::GameObject* element = Element(timer, t.element);
    rt::Image* fill = Fill(element);
    if (!fill) co_return;
    if (Timer* filler = fill->Object().GetComponent<Timer>()) filler->timerValue = t.step;
    PlaceOver(*element, timerPos[static_cast<size_t>(t.element)]);
    element->SetActive(true);
}

// cookTime is the share of the fill added per tick, not a duration: 0.005 would take about 200
// ticks of 0.025 s, some 5 s. A food without a grill slot, or one whose element has no fill image,
// starts no timer. cookNum picks both the element and its anchor.
void UXManager::TimerPosSet(FoodInfo::AllFoodInfo& target, float cookTime) {
    rt::GameObject* element = target.HoldsGrillSlot() ? Element(timer, target.cookNum) : nullptr;
    if (!Fill(element)) return;
    PlaceOver(*element, timerPos[static_cast<size_t>(target.cookNum)]);
    element->SetActive(true);
    target.SetTimerTemp(element);
    target.timerCo = StartCoroutine(StartTimer({rt::Ref(target), element, cookTime}));
}

// The food is held by a Ref and looked up anew at each tick, so a food destroyed while it cooks
// ends the loop. The full check comes before the step, so the food is finished one tick after the
// fill reaches 1.
rt::Task UXManager::StartTimer(GrillOBJ grill) {
    rt::Image* fill = Fill(grill.rect);
    for (;;) {
        FoodInfo::AllFoodInfo* food = grill.foodObject.Get();
        if (!fill || !food) co_return;
        if (fill->FillAmount() >= 1) {
            food->GrilledObject();
            // Emptied for the next food: TimerPosSet shows the element without resetting its fill,
            // and a full one would finish that food at once.
            fill->SetFillAmount(0);
            grill.rect->SetActive(false);
            co_return;
        }
        // Real-time ticks, but nothing is added while the game stands still.
        if (GetEngine().GetTime().TimeScale() != 0)
            fill->SetFillAmount(fill->FillAmount() + grill.cookTime);
        co_await rt::WaitForSecondsRealtime{kCookTick};
    }
}

rt::Coroutine UXManager::FireTimeSet(FoodInfo::AllFoodInfo& target) {
    rt::GameObject* element =
        target.HoldsGrillSlot() ? Element(fireTimer, target.cookNum) : nullptr;
    if (!Fill(element)) return {};
    PlaceOver(*element, timerPos[static_cast<size_t>(target.cookNum)]);
    element->SetActive(true);
    target.SetTimerTemp(element);
    return StartCoroutine(FireTimer(rt::Ref(target), element));
}

rt::Task UXManager::FireTimer(rt::Ref<FoodInfo::AllFoodInfo> target, rt::GameObject* element) {
    rt::Image* fill = Fill(element);
    for (;;) {
        FoodInfo::AllFoodInfo* food = target.Get();
        if (!fill || !food) co_return;
        if (fill->FillAmount() >= 1) {
            fill->SetFillAmount(0);
            element->SetActive(false);
            food->BurnObj();
            co_return;
        }
        fill->SetFillAmount(fill->FillAmount() + kBurnStep);
        co_await rt::WaitForSeconds{kBurnTick};
    }
}

// Only the fill goes back to 0: the element stays shown and a running FireTimer is not stopped, so
// it counts the whole burn time again.
void UXManager::ClearBurnFill(const FoodInfo::AllFoodInfo& food) {
    if (food.state != FoodInfo::State::Grill || !food.HoldsGrillSlot()) return;
    if (rt::Image* fill = Fill(Element(fireTimer, food.cookNum))) fill->SetFillAmount(0);
}

// --- anchors, drop points and the day clear ----------------------------------------------------

void UXManager::StartPosSet() {
    if (plateSelectPanel)
        for (int i = 0; i < kPlateCount; ++i)
            if (rt::GameObject* btn = plateSelectPanel->GetChild(i)) btn->SetActive(false);
    StageManager* stage = StageManager::instance.Require(*this, "recording the drop points");
    if (!stage) return;
    for (size_t i = 0; i < stage->plates.size(); ++i) {
        rt::GameObject* plate = stage->plates[i];
        // Active plates are expected to come first: the first missing or hidden one ends the loop,
        // and the entries from there on keep their old positions.
        if (!plate || !plate->ActiveSelf()) break;
        platesPos[i] = plate->Position();
    }
    if (GrillPositionCheck* grill = GrillPositionCheck::instance.Get()) {
        const int slots = static_cast<int>(grill->Slots().size());
        for (int i = 0; i < slots && i < kGrillSlots; ++i)
            if (rt::GameObject* slot = grill->Object().GetChild(i))
                timerPos[static_cast<size_t>(i)] = slot->Position() + kGrillAnchorOffset;
    }
    for (size_t k = 0; k < sliceObj.size(); ++k)
        if (sliceObj[k]) timerPos[3 + k] = sliceObj[k]->Object().Position() + kBoardAnchorOffset;
    if (const FriedController* fryer = FriedController::instance.Get()) {
        const rt::Vector3 under = fryer->Object().Position() + kFryerAnchorOffset;
        // The churros timer shares anchor 5, which only a one-basket fryer moves.
        if (fryer->myType == FriedController::FriedType::One) timerPos[5] = under;
        // With the fryer's anchor at x 2 the left basket gets 1 and the right one 3. Both are
        // written whatever the fryer's type, since no other row of kStationTimers uses elements 8
        // and 9.
        timerPos[8] = under - kBasketAnchorSide;
        timerPos[9] = under + kBasketAnchorSide;
    }
    // Each paired station has two neighbouring anchors, so side 0 or 1 is added to the first: the
    // right waffle iron gets 12 + 1 = 13, its element in kStationTimers. A station object that is
    // missing leaves its anchor as it was.
    for (int side = 0; side < 2; ++side) {
        const size_t s = static_cast<size_t>(side);
        if (rt::GameObject* board = sushiBoardSet ? sushiBoardSet->GetChild(side) : nullptr)
            timerPos[6 + s] = board->Position() + kSushiAnchorOffset;
        timerPos[10 + s] = kJuiceAnchors[s];
        if (rt::GameObject* iron = stage->waffle ? stage->waffle->GetChild(2 + side) : nullptr)
            timerPos[12 + s] = {iron->Position().x, kWaffleAnchorY, kWaffleAnchorZ};
        if (rt::GameObject* head = stage->candy ? stage->candy->GetChild(side) : nullptr)
            timerPos[14 + s] = {head->Position().x, kCandyAnchorY, kCandyAnchorZ};
    }
}

void UXManager::ClearDay_UX() {
    // The clock and the station, cooking and burn timers all run on this object, so this ends them
    // together. Left running, the clock would take seconds off the next day's count, and a station
    // timer still in its wait would show its element after the clean-up below.
    StopAllCoroutines();
    if (objTemp)
        SelectBG();
    else
        DeSelected();
    if (StageManager* stage = StageManager::instance.Get(); stage && dayText)
        dayText->text = std::to_string(stage->fBDayNum);
    // StartStageTime sets this flag but does not clear it, so without this line ClockRunning would
    // stay false through the next day.
    isStop = false;
    guest = 0;
    SetDaySeconds();
    ShowCount();
    for (rt::GameObject* row : {timer, fireTimer}) {
        if (!row) continue;
        for (rt::GameObject* element : row->Children()) {
            if (rt::Image* fill = Fill(element)) fill->SetFillAmount(0);
            element->SetActive(false);
        }
    }
}
