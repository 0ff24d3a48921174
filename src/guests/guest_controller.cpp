/*
 * Brings guests to the plates and gives each an order from the day's script. OnEnable fills two
 * queues, free plates and dishes still to order, and ArrivalDelay calls AwakeGuest once per shown
 * plate. AwakeGuest takes a figure, a plate and the next dishes, then StartOrder dresses the order
 * bubble and shows it after a delay. forCnt counts the orders drawn and picks the size of the next
 * one; the day reset empties the queues and sets it back to 0.
 */
#include "guests/guest_controller.h"

#include "core/event_manager.h"
#include "core/stage_manager.h"
#include "guests/guest_plate.h"
#include "guests/guest_tween.h"
#include "guests/order_image.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_widgets.h"

rt::InstanceSlot<GuestController> GuestController::instance{"GuestController"};

// clang-format off
const std::array<std::array<int, GuestController::kGuestsPerDay>, GuestController::kDayCount>
    GuestController::dayCnt = {{
    {1, 1, 2, 2, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1},  // 0
    {2, 2, 1, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1},  // 1
    {2, 2, 2, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1},  // 2
    {1, 1, 2, 1, 2, 1, 2, 2, 2, 2, 2, 1, 1, 1, 1},  // 3
    {2, 2, 1, 1, 2, 2, 1, 1, 1, 1, 2, 1, 1, 1, 1},  // 4
    {2, 1, 2, 2, 1, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1},  // 5
    {2, 1, 2, 2, 1, 2, 2, 1, 2, 2, 2, 2, 1, 1, 1},  // 6
    {2, 2, 1, 2, 1, 2, 1, 2, 1, 2, 2, 1, 1, 1, 1},  // 7
    {2, 2, 2, 2, 1, 2, 2, 2, 1, 2, 1, 1, 1, 1, 1},  // 8
    {2, 1, 2, 1, 2, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1},  // 9
    {2, 2, 1, 2, 2, 2, 2, 3, 2, 1, 1, 1, 1, 1, 1},  // 10
    {2, 1, 2, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 1, 1},  // 11
    {2, 1, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1},  // 12
    {2, 1, 2, 2, 1, 3, 2, 2, 2, 2, 1, 1, 1, 1, 1},  // 13
    {2, 1, 2, 2, 1, 2, 3, 2, 3, 2, 1, 1, 1, 1, 1},  // 14
    {2, 1, 2, 2, 1, 2, 1, 2, 2, 1, 2, 1, 1, 1, 1},  // 15
    {2, 1, 2, 2, 1, 3, 2, 3, 2, 2, 1, 1, 1, 1, 1},  // 16
    {2, 1, 3, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1},  // 17
    {3, 1, 2, 2, 2, 2, 3, 2, 1, 1, 1, 1, 1, 1, 1},  // 18
    {2, 1, 3, 2, 1, 3, 2, 2, 2, 2, 1, 1, 1, 1, 1},  // 19
    {2, 3, 1, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1},  // 20
    {2, 3, 1, 3, 2, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1},  // 21
    {2, 3, 1, 2, 3, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1},  // 22
    {3, 1, 2, 3, 2, 2, 2, 3, 2, 2, 2, 1, 1, 1, 1},  // 23
    {3, 1, 2, 2, 3, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1},  // 24
    {2, 2, 3, 2, 3, 2, 3, 2, 2, 3, 2, 1, 1, 1, 1},  // 25
    {2, 1, 3, 2, 2, 3, 1, 2, 1, 1, 1, 1, 1, 1, 1},  // 26
    {2, 2, 2, 2, 3, 2, 2, 3, 2, 1, 1, 1, 1, 1, 1},  // 27
    {2, 3, 2, 2, 2, 2, 3, 2, 2, 1, 1, 1, 1, 1, 1},  // 28
    {1, 3, 1, 3, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1},  // 29
    {2, 3, 1, 2, 3, 2, 2, 3, 2, 1, 1, 1, 1, 1, 1},  // 30
    {2, 3, 1, 3, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1},  // 31
}};

// One row is a day's dishes in serving order, cut into orders by the same row of dayCnt. Day 0
// starts with sizes 1, 1, 2, 2 and dishes 0, 1, 0, 1, 1, 1, which gives the orders {0}, {1}, {0,
// 1} and {1, 1}. The zeros at a row's end are dishes too: the whole row is queued.
const std::array<std::array<int, GuestController::kScriptLength>, GuestController::kDayCount>
    GuestController::orderNums = {{
    {0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 0
    {4, 3, 6, 0, 5, 1, 6, 0, 1, 3, 5, 0, 1, 0, 0, 0, 0, 0, 0, 0},  // 1
    {2, 1, 0, 4, 3, 6, 5, 1, 1, 0, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0},  // 2
    {3, 6, 2, 0, 5, 1, 3, 4, 1, 3, 2, 0, 1, 6, 2, 4, 0, 3, 0, 0},  // 3
    {7, 8, 9, 11, 10, 7, 9, 8, 1, 9, 8, 9, 8, 9, 7, 7, 7, 7, 7, 7},  // 4
    {8, 9, 7, 2, 11, 8, 7, 9, 1, 2, 2, 7, 8, 7, 9, 9, 9, 9, 9, 9},  // 5
    {7, 7, 10, 9, 8, 2, 1, 7, 8, 10, 9, 9, 7, 8, 7, 10, 11, 2, 9, 1},  // 6
    {10, 8, 7, 11, 1, 7, 9, 8, 2, 7, 8, 9, 10, 11, 9, 7, 8, 7, 9, 7},  // 7
    {13, 14, 17, 18, 16, 12, 15, 18, 14, 17, 16, 15, 14, 13, 15, 15, 14, 15, 16, 16},  // 8
    {17, 13, 18, 14, 12, 15, 18, 16, 12, 14, 15, 18, 17, 13, 15, 15, 14, 15, 16, 16},  // 9
    {15, 18, 16, 13, 18, 17, 12, 13, 13, 18, 12, 14, 18, 17, 14, 18, 13, 17, 12, 16},  // 10
    {16, 12, 18, 14, 16, 13, 16, 17, 18, 13, 14, 16, 18, 17, 15, 16, 14, 14, 18, 12},  // 11
    {19, 20, 21, 18, 19, 22, 20, 19, 21, 18, 19, 22, 19, 20, 19, 19, 21, 22, 21, 19},  // 12
    {19, 20, 18, 21, 22, 19, 18, 20, 21, 19, 18, 19, 20, 20, 19, 19, 21, 22, 21, 19},  // 13
    {19, 18, 20, 21, 20, 18, 19, 22, 20, 18, 21, 18, 19, 22, 21, 20, 19, 22, 18, 18},  // 14
    {19, 20, 20, 19, 18, 22, 21, 19, 20, 18, 18, 20, 19, 21, 22, 22, 21, 18, 19, 20},  // 15
    {3, 2, 0, 5, 4, 3, 2, 0, 3, 2, 1, 0, 6, 5, 4, 5, 0, 1, 5, 4},  // 16
    {2, 0, 0, 3, 2, 4, 5, 2, 6, 0, 4, 0, 5, 0, 2, 3, 1, 0, 0, 0},  // 17
    {2, 0, 1, 3, 5, 4, 3, 6, 5, 4, 2, 4, 0, 1, 2, 6, 5, 0, 0, 0},  // 18
    {3, 6, 2, 0, 5, 2, 2, 4, 1, 3, 2, 0, 2, 6, 2, 4, 0, 3, 0, 0},  // 19
    {8, 8, 9, 11, 9, 7, 8, 2, 11, 10, 1, 10, 9, 8, 7, 1, 1, 2, 2, 2},  // 20
    {7, 8, 9, 11, 9, 2, 10, 7, 1, 9, 8, 9, 8, 9, 7, 7, 7, 7, 7, 7},  // 21
    {10, 8, 7, 11, 1, 7, 9, 8, 2, 7, 8, 9, 10, 11, 9, 7, 8, 7, 9, 7},  // 22
    {7, 7, 10, 9, 8, 2, 1, 7, 8, 10, 9, 9, 7, 8, 7, 10, 11, 2, 9, 1},  // 23
    {17, 17, 18, 13, 12, 15, 18, 16, 12, 14, 15, 18, 17, 13, 15, 15, 14, 15, 16, 16},  // 24
    {13, 14, 17, 18, 16, 12, 15, 18, 14, 17, 16, 15, 14, 13, 15, 15, 14, 15, 16, 16},  // 25
    {18, 16, 12, 16, 13, 15, 17, 18, 12, 14, 15, 18, 16, 17, 13, 14, 15, 18, 18, 12},  // 26
    {16, 12, 18, 14, 16, 13, 16, 17, 18, 13, 14, 16, 18, 17, 15, 15, 16, 14, 18, 12},  // 27
    {19, 18, 20, 21, 20, 18, 19, 22, 20, 18, 21, 18, 19, 22, 21, 20, 19, 22, 18, 18},  // 28
    {19, 20, 18, 21, 22, 19, 18, 20, 22, 21, 18, 19, 20, 20, 19, 19, 21, 22, 21, 19},  // 29
    {19, 20, 20, 19, 18, 22, 21, 19, 20, 18, 18, 20, 19, 21, 22, 22, 21, 18, 19, 20},  // 30
    {18, 18, 22, 19, 20, 19, 21, 22, 18, 20, 21, 20, 19, 18, 21, 20, 18, 19, 19, 20},  // 31
}};
// clang-format on

namespace {

// The first guest comes 1.5 s into the day, the next ones 3 s apart, one per shown plate.
constexpr float kFirstGuest = 1.5f;
// With three plates shown the guests are called at 1.5, 4.5 and 7.5 s.
constexpr float kNextGuest = 3;
// The bubble shows as its guest arrives.
constexpr float kBubbleDelay = 1.5f;
// The bubble floats this far above its plate.
constexpr rt::Vector3 kBubbleRise{0, 4.3f, 0};
// A bubble's children: the background with the item pictures, the frame with the bar.
constexpr int kBackgroundChild = 0;
constexpr int kBarFrameChild = 1;

}  // namespace

void GuestController::Awake() {
    instance.Take(*this);
}

void GuestController::Start() {
    if (EventManager* events = EventManager::instance.Require(*this, "its day-clear reset"))
        events->ClearDay.AddListener(*this, [this] { ClearDay_GuestController(); });
}

// Both queues are appended to, not replaced, so they must be empty when a day begins;
// ClearDay_GuestController sees to that.
void GuestController::OnEnable() {
    GuestPlate::NewDay();
    // Stops at the first plate that is not shown, so the shown plates have to be numbered from 0
    // without a gap.
    for (int i = 0; i < kPlateCount && PlateShown(i); ++i)
        plateNum.push_back(i);
    // A day outside the tables queues no dishes, and GuestsLeft then turns every call for a guest
    // away.
    if (const int day = DayIndex(); day >= 0)
        for (int dish : orderNums[static_cast<size_t>(day)])
            stageObjNums.push_back(dish);
    StartCoroutine(ArrivalDelay());
}

rt::Task GuestController::ArrivalDelay() {
    co_await rt::WaitForSeconds{kFirstGuest};
    // No figure is leaving at the day's start, and -1 matches no child index, so none is ruled
    // out.
    AwakeGuest(-1);
    for (int plate = 1; plate < kPlateCount && PlateShown(plate); ++plate) {
        co_await rt::WaitForSeconds{kNextGuest};
        AwakeGuest(-1);
    }
}

// Gives -1 with no stage manager or a day outside 0..31. Callers test for that before they use the
// result as a row of dayCnt or orderNums.
int GuestController::DayIndex() {
    const StageManager* stage = StageManager::instance.Get();
    return stage && stage->dayNum >= 0 && stage->dayNum < kDayCount ? stage->dayNum : -1;
}

bool GuestController::PlateShown(int plate) const {
    const GuestPlate* p =
        plate >= 0 && plate < kPlateCount ? guestPlates[static_cast<size_t>(plate)] : nullptr;
    // Active in the hierarchy, not just by its own flag: a plate under a hidden parent counts as
    // not shown.
    return p && p->Object().ActiveInHierarchy();
}

// Either limit can end the day first. Day 0's fifteen sizes add up to 19, so one of its 20 dishes
// is never ordered; day 1's sizes reach 20 at the 14th guest, so no 15th comes.
bool GuestController::GuestsLeft() const {
    // The order sizes end with the day's 15th guest, even where the script has dishes left.
    return !stageObjNums.empty() && forCnt >= 0 && forCnt < kGuestsPerDay && DayIndex() >= 0;
}

int GuestController::DrawFigure(int checkNum) const {
    if (!guests) return -1;
    // One draw among the free figures: never a shown one, never the one leaving now, and an
    // end even when none is free.
    std::vector<int> free;
    for (int i = 0; i < guests->ChildCount(); ++i)
        if (i != checkNum && !guests->GetChild(i)->ActiveSelf()) free.push_back(i);
    if (free.empty()) return -1;
    // The draw is a position in the list of free figures, not a figure number, and the upper bound
    // is left out: with 1, 4 and 5 free it draws 0 to 2, and 2 means figure 5.
    return free[static_cast<size_t>(
        GetEngine().GetRandom().Range(0, static_cast<int>(free.size())))];
}

// Each early return leaves the dishes and forCnt untouched, because QueueOrderNumber is called
// only once figure and plate are both settled. checkNum is the figure that must not come straight
// back, or -1 for none.
void GuestController::AwakeGuest(int checkNum) {
    if (!GuestsLeft()) return;
    const int figure = DrawFigure(checkNum);
    // No figure free: no guest this time; the plate stays free for the next call.
    if (figure < 0) return;
    awakeNum = figure;
    if (plateNum.empty()) return;
    // Plates are used in queue order, the one free longest first.
    const int p = plateNum.front();
    plateNum.pop_front();
    _plateNum = p;
    GuestPlate* plate = p >= 0 && p < kPlateCount ? guestPlates[static_cast<size_t>(p)] : nullptr;
    if (!plate) return;
    // guests is not null here: DrawFigure gives -1 without it, and that has already returned.
    rt::GameObject& guest = *guests->GetChild(figure);
    // The plate must get its order before StartOrder runs, which reads it back from the plate's
    // orderNum.
    plate->OnPlayCheck(QueueOrderNumber(), &guest, p);
    guest.SetActive(true);
    const rt::GameObject* spot = plate->Object().GetChild(0);
    if (GuestTween* walk = guest.GetComponent<GuestTween>())
        walk->OrderGuestTween(spot ? spot->Position() : plate->Object().Position(), p, figure);
    StartCoroutine(StartOrder(p));
}

// Cuts the next order off the front of the dish queue and moves on to the next size. With no valid
// day or no size left it returns an empty order and changes nothing.
std::vector<int> GuestController::QueueOrderNumber() {
    const int day = DayIndex();
    if (day < 0 || forCnt < 0 || forCnt >= kGuestsPerDay) return {};
    int n = dayCnt[static_cast<size_t>(day)][static_cast<size_t>(forCnt)];
    ++forCnt;
    orderCnt = n;
    // The last order may get fewer dishes than its size says. On day 25 the first eight guests
    // take 19 dishes; the ninth asks for 2 and gets the 1 that is left.
    if (n > static_cast<int>(stageObjNums.size()))
        n = orderCnt = static_cast<int>(stageObjNums.size());
    // The dishes are copied out before they are erased, so none is lost and the next guest starts
    // at the following one.
    std::vector<int> order(stageObjNums.begin(), stageObjNums.begin() + n);
    stageObjNums.erase(stageObjNums.begin(), stageObjNums.begin() + n);
    return order;
}

// Needs a plate number whose entry is set; AwakeGuest has checked both before starting it.
rt::Task GuestController::StartOrder(int p) {
    GuestPlate& plate = *guestPlates[static_cast<size_t>(p)];
    const std::vector<int> order = plate.orderNum;
    OrderImage* orders = OrderImage::instance.Require(*this, "showing an order");
    // Bubbles are chosen by dish count less one: an order of 1, 2 or 3 dishes asks for bubble 0, 1
    // or 2.
    rt::GameObject* bubble =
        orders ? orders->GetOrderImage(static_cast<int>(order.size()) - 1, p) : nullptr;
    if (!bubble) co_return;
    rt::GameObject* frame = bubble->GetChild(kBarFrameChild);
    rt::GameObject* bar = frame ? frame->GetChild(0) : nullptr;
    GuestTween* satisfaction = bar ? bar->GetComponent<GuestTween>() : nullptr;
    // awakeNum is shared by all guests and changes with the next one, so it has to be read before
    // the wait below.
    if (satisfaction) satisfaction->SetGuestInfo(*guests->GetChild(awakeNum));
    plate.OnPlayCheck(bubble);
    if (subCam) {
        // The bubble is placed in screen coordinates, so the point above the plate is projected
        // through subCam and its depth dropped. This happens once per order; the bubble does not
        // follow later camera moves.
        const rt::Vector3 screen =
            subCam->WorldToScreenPoint(plate.Object().Position() + kBubbleRise);
        bubble->SetPosition({screen.x, screen.y, 0});
    }
    std::vector<rt::Image*> pictures;
    const rt::GameObject* background = bubble->GetChild(kBackgroundChild);
    for (size_t i = 0; i < order.size(); ++i) {
        rt::GameObject* item = background ? background->GetChild(static_cast<int>(i)) : nullptr;
        rt::Image* picture = item ? item->GetComponent<rt::Image>() : nullptr;
        const int dish = order[i];
        // A dish number with no picture leaves the item's sprite as it was.
        if (picture && dish >= 0 && dish < kOrderPictures)
            picture->sprite = orderImageSources[static_cast<size_t>(dish)];
        // Missing pictures are added as null too, so that entry i always belongs to dish i of the
        // order.
        pictures.push_back(picture);
    }
    // The plate gets its pictures before the wait, so it has them by the time the bubble is seen.
    plate.SaleCheck(std::move(pictures));
    co_await rt::WaitForSeconds{kBubbleDelay};
    bubble->SetActive(true);
}

void GuestController::OutActionGuest(int plate) {
    // A number outside the plates or an empty entry is ignored.
    if (plate < 0 || plate >= kPlateCount) return;
    if (GuestPlate* p = guestPlates[static_cast<size_t>(plate)]) p->StartClearPlate(false);
}

// True once no figure is active by its own flag; with no figures at all there is nobody to wait
// for, so that is true as well.
bool GuestController::LastGuestCheck() const {
    if (!guests) return true;
    for (const rt::GameObject* figure : guests->Children())
        if (figure->ActiveSelf()) return false;
    return true;
}

void GuestController::DayClockStopped() {
    GuestPlate::EndDay();
}

// Leaves the queues empty for OnEnable to fill, and starts the order sizes again at the first
// column of the day's row.
void GuestController::ClearDay_GuestController() {
    stageObjNums.clear();
    plateNum.clear();
    forCnt = 0;
}
