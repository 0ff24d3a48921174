#include "guests/guest_plate.h"

#include <algorithm>
#include <array>

#include "audio/audio_manager.h"
#include "controls/touch_manager.h"
#include "controls/ux_manager.h"
#include "core/stage_manager.h"
#include "food/all_food_info.h"
#include "guests/guest_controller.h"
#include "guests/guest_tween.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/ui_tweens.h"
#include "platform/ui/ui_widgets.h"
#include "tutorial/tutorial_manager.h"
#include "ui/ui_manager.h"

int GuestPlate::dayMoney = 0;
int GuestPlate::dayOutcome = -1;
int GuestPlate::lastDayTakings = 0;

namespace {

// The price of each dish number.
constexpr std::array<int, GuestPlate::kDishCount> kPrices = {3, 3, 2, 1, 2, 2, 2, 3, 3, 3, 2, 2,
                                                             2, 3, 2, 3, 2, 3, 3, 3, 4, 2, 3};

// Colliders the plate never collects: a sushi piece dropping onto its board, and what the
// plate is told to ignore.
constexpr int kSushiDropLayer = 11;
constexpr int kIgnoredLayer = 15;
// The plate's own looks that carry colliders.
constexpr int kFirstLook = 1, kLastIgnoredLook = 3;

constexpr float kLeaveWait = 1;
constexpr float kTurnSeconds = 0.5f;
constexpr float kWalkOffSeconds = 1;
// Where a guest that walked off waits until it is called again.
constexpr float kParkZ = 34;

// The heading a guest turns to when it leaves a plate and how far it walks along x.
struct Leave {
    float heading;
    float walk;
};
constexpr std::array<Leave, UXManager::kPlateCount> kLeaves = {{{-89, -10}, {89, 10}, {-89, -12}}};

// A served item's tick pops in large and settles.
constexpr float kTickStartScale = 2;
constexpr float kTickSettleSeconds = 0.75f;
constexpr float kTickFadeSeconds = 0.3f;

bool ValidPlate(int plate) {
    return plate >= 0 && plate < UXManager::kPlateCount;
}

}  // namespace

int GuestPlate::Price(int dish) {
    return dish >= 0 && dish < kDishCount ? kPrices[static_cast<size_t>(dish)] : 0;
}

void GuestPlate::NewDay() {
    dayMoney = 0;
    dayOutcome = -1;
}

void GuestPlate::DayMoneyCheck(int foodNum) {
    dayMoney += Price(foodNum);
}

// --- what lands on the plate -------------------------------------------------------------------

void GuestPlate::OnTriggerEnter(rt::Collider& other) {
    rt::GameObject* object = &other.Object();
    // Any collider of a food item stands for the whole item: a soft piece's bones as well as
    // its main body, so that the piece is hidden whole and comes back whole the next day.
    if (auto* food = object->GetComponentInParent<FoodInfo::AllFoodInfo>()) {
        object = food->PieceObject();
    } else {
        const int look = object->Parent() == &Object() ? object->GetSiblingIndex() : -1;
        if (look >= kFirstLook && look <= kLastIgnoredLook) return;
        if (object->Layer() == kSushiDropLayer || object->Layer() == kIgnoredLayer) return;
    }
    if (object && std::find(platingObj.begin(), platingObj.end(), object) == platingObj.end())
        platingObj.push_back(object);
}

// --- serving -----------------------------------------------------------------------------------

void GuestPlate::OnClearCntCheck(int lastNum) {
    // A plate without an order has nothing to check (and no guest to send away).
    if (orderNum.empty()) return;
    GuestTween* guest = guestTr ? guestTr->GetComponent<GuestTween>() : nullptr;
    auto item = lastNum < 0 ? orderNum.end() : std::find(orderNum.begin(), orderNum.end(), lastNum);
    if (item != orderNum.end()) {
        DayMoneyCheck(lastNum);
        if (guest) guest->IncreaseFillAmount();
        *item = -1;
        const size_t i = static_cast<size_t>(item - orderNum.begin());
        if (i < images.size() && images[i]) TickItem(*images[i]);
        isOrder = true;
        ++clearCnt;
    } else {
        TouchManager* touch = TouchManager::instance.Get();
        if (touch && touch->isVibrate) GetEngine().GetHaptics().HeavyImpact();
        if (guest) guest->ReduceFillAmount();
    }
    isOrder = false;
    if (clearCnt == static_cast<int>(orderNum.size())) StartClearPlate(true);
}

void GuestPlate::TickItem(rt::Image& picture) {
    rt::GameObject& object = picture.Object();
    picture.color = {1, 1, 1, 0};
    object.SetLocalScale({kTickStartScale, kTickStartScale, kTickStartScale});
    rt::tween::Scale(object, 1, kTickSettleSeconds).SetEase(rt::Ease::OutElastic);
    rt::tween::GraphicColor(picture, rt::Color::White(), kTickFadeSeconds);
    picture.sprite = saleCheckImage;
}

// --- a guest leaves ----------------------------------------------------------------------------

void GuestPlate::StartClearPlate(bool isClear) {
    StopCoroutine(clearPlate_);
    clearPlate_ = StartCoroutine(ClearPlate(isClear));
}

rt::Task GuestPlate::ClearPlate(bool _isClear) {
    UXManager* ux = UXManager::instance.Require(*this, "closing the plate");
    if (ux && ValidPlate(plateNum)) ux->isSetting[static_cast<size_t>(plateNum)] = false;
    co_await rt::WaitForSeconds{kLeaveWait};

    rt::GameObject* leaving = guestTr;
    GuestTween* guest = leaving ? leaving->GetComponent<GuestTween>() : nullptr;
    if (guest) guest->ClearGuestAction(_isClear);
    if (_isClear)
        if (AudioManager* audio = AudioManager::instance.Get())
            audio->OnPersonSound(AudioManager::kServed);
    if (_isClear && leaving)
        if (rt::GameObject* burst = leaving->GetChild(GuestTween::kHappyBurst))
            burst->SetActive(true);
    if (orderImage) orderImage->SetActive(false);
    orderImage = nullptr;
    co_await rt::WaitForSeconds{kLeaveWait};

    for (rt::GameObject* o : platingObj)
        o->SetActive(false);
    platingObj.clear();
    ResetPlate(_isClear);
    GuestController* guests = GuestController::instance.Require(*this, "freeing the plate");
    if (guests) guests->plateNum.push_back(plateNum);
    const Leave& leave = kLeaves[static_cast<size_t>(ValidPlate(plateNum) ? plateNum : 0)];
    ux = UXManager::instance.Get();
    if (ux && !ux->isStop && guests && guest) guests->AwakeGuest(guest->myNum);
    if (!leaving) co_return;
    rt::tween::Rotate(*leaving, {0, leave.heading, 0}, kTurnSeconds);
    rt::tween::MoveX(*leaving, leaving->Position().x + leave.walk, kWalkOffSeconds)
        .OnComplete([leaving] {
            leaving->SetActive(false);
            leaving->SetPosition({0, leaving->Position().y, kParkZ});
            EndDay();
        });
}

void GuestPlate::ResetPlate(bool _isClear) {
    orderNum.clear();
    givenOrder_.clear();
    if (_isClear) {
        ++UXManager::guest;
        if (UXManager* ux = UXManager::instance.Require(*this, "counting the served guest"))
            ux->GuestUpdate();
    }
    clearCnt = 0;
}

void GuestPlate::EndDay() {
    UXManager* ux = UXManager::instance.Get();
    GuestController* guests = GuestController::instance.Get();
    // Once per day: a second guest walking off in the same frame finds the day ended.
    if (dayOutcome >= 0 || !ux || !guests) return;
    if (!ux->isStop || !ux->SettingCheckPlates() || !guests->LastGuestCheck()) return;
    FoodInfo::AllFoodInfo::isPlay = false;
    const int served = UXManager::guest;
    const StageManager* stage = StageManager::instance.Get();
    const int target = stage ? stage->GetTargetGuest() : ux->targetGuest;
    dayOutcome = served >= target ? kFullClear : (served > 0 ? kPartialClear : kNoGuestServed);
    lastDayTakings = dayMoney;
    if (dayOutcome != kNoGuestServed)
        if (AudioManager* audio = AudioManager::instance.Get())
            audio->OnUISound(AudioManager::kDayClear);
    if (UIManager* ui = UIManager::instance.Get()) ui->UpdateMoney(dayMoney, dayOutcome);
    dayMoney = 0;
    if (TutorialManager* tutorial = TutorialManager::instance.Get()) tutorial->OffHands();
}

// --- assignment --------------------------------------------------------------------------------

void GuestPlate::OnPlayCheck(const std::vector<int>& order, rt::GameObject* guest, int plate) {
    orderNum = order;
    givenOrder_ = order;
    guestTr = guest;
    plateNum = plate;
}

void GuestPlate::OnPlayCheck(rt::GameObject* bubble) {
    orderImage = bubble;
}

void GuestPlate::SaleCheck(std::vector<rt::Image*> pictures) {
    images = std::move(pictures);
}
