/*
 * Keeps the player's balance and takes the day's receipt from opening to pay-out. UpdateMoney
 * fills the lines and leaves the total in addMoney; MoneyAction or RVMoneyAction then marks the
 * pay-out as due and starts the coins. FinalUpdateMoney(bool) adds the total and clears both
 * addMoney and payOutDue_; it is reached from the coins' pulse or, if the day advances first, from
 * SettleReceipt. ClearDay_UI then returns the receipt to its hidden state for the next day.
 */
#include "ui/ui_manager.h"

#include <climits>
#include <string>

#include "core/event_manager.h"
#include "core/prefs.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"
#include "services/ads_manager.h"
#include "ui/money_effect.h"

rt::InstanceSlot<UIManager> UIManager::instance{"UIManager"};

namespace {

// Receipt children: the two choices, and the replay control of a day without guests.
constexpr int kChoiceChildren[] = {2, 3};
constexpr int kReplayChild = 4;
// One delay per receipt line, so sales, bonus and total appear in turn; the last has fully popped
// up after 1.0 + 0.4 = 1.4 s.
constexpr float kLineDelays[] = {0.5f, 0.75f, 1.0f};
constexpr float kLinePop = 0.4f;
constexpr float kScreenPlane = 10;
constexpr int kTruckGift = 200;

void SetChild(rt::GameObject* parent, int index, bool active) {
    if (rt::GameObject* child = parent ? parent->GetChild(index) : nullptr)
        child->SetActive(active);
}

// The balance with `amount` added: a damaged store's balance near the largest integer stays at
// it instead of overflowing.
int Plus(int money, int amount) {
    // The sum is taken in 64 bits, because an int would overflow before it could be compared:
    // 2147483600 + 100 gives 2147483700, which is cut to 2147483647.
    const long long sum = static_cast<long long>(money) + amount;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

void Show(rt::GameObject* o, bool active) {
    if (o) o->SetActive(active);
}

}  // namespace

void UIManager::Awake() {
    GetEngine().GetTime().SetTimeScale(0);
    instance.Take(*this);
}

void UIManager::Start() {
    AdsManager* ads = AdsManager::instance.Require(*this, "the truck gift's advert");
    if (ads) ads->LoadInterstitialAtFirst();
    const rt::Store& store = GetEngine().GetStore();
    money = Prefs::Get(store, Prefs::Money);
    // A balance below zero cannot be earned or spent: only a damaged store holds one.
    if (money < 0) {
        store.Warn("\"Money\" holds " + std::to_string(money) + ", below 0; reading it as 0");
        money = 0;
    }
    ShowMoney();
    ShowDayLabels();
    StartMap();
    StartTrucks();
    AudioSet();
    if (EventManager* events = EventManager::instance.Require(*this, "its day-clear reset"))
        events->ClearDay.AddListener(*this, [this] { ClearDay_UI(); });
    // The advert subscriptions come last because Start ends here without an ads manager; the
    // money, trucks, map and day-clear reset above must be set up either way.
    if (!ads) return;
    ads->truckGiftAdShown.AddListener(*this, [this] { Show(truckRVBtn, false); });
    ads->truckGiftPaid.AddListener(*this, [this] {
        if (MoneyEffect* coins = moneyEffect[3]) {
            // Hidden first, so that a second gift's coins start from the middle again.
            coins->Object().SetActive(false);
            coins->Object().SetActive(true);
            coins->TruckRV();
        }
    });
}

void UIManager::OnApplicationPause(bool paused) {
    rt::Time& time = GetEngine().GetTime();
    if (paused) {
        // A second pause notice with no resume in between must not record the 0 set below as the
        // speed to return to.
        if (!pausedInBackground_) speedBeforePause_ = time.TimeScale();
        pausedInBackground_ = true;
        time.SetTimeScale(0);
        GetEngine().GetStore().Flush();
    } else if (pausedInBackground_) {
        pausedInBackground_ = false;
        time.SetTimeScale(speedBeforePause_);
    }
}

// --- the balance -------------------------------------------------------------------------------

void UIManager::ShowMoney() {
    if (moneyText) moneyText->text = std::to_string(money);
}

void UIManager::PulseMoney() {
    if (!moneyText) return;
    // Two ping-pong loops are one stretch up and one back, 0.2 s in all; an odd count would leave
    // the label stretched.
    rt::tween::ScaleY(moneyText->Object(), 1.5f, 0.1f)
        .SetEase(rt::Ease::Linear)
        .SetLoops(2, rt::LoopType::PingPong);
}

void UIManager::StoreMoney() {
    rt::Store& store = GetEngine().GetStore();
    Prefs::Set(store, Prefs::Money, money);
    store.Flush();
}

// The argument's type picks the overload: FinalUpdateMoney(true) pays the receipt tripled, while
// FinalUpdateMoney(1) would pay and store a single unit. With a balance of 1000 and addMoney at
// 150, the tripled path shows 450 as the total and leaves 1450.
void UIManager::FinalUpdateMoney(bool isRV) {
    PulseMoney();
    if (isRV) {
        addMoney *= 3;
        if (inGameMoneyText[2]) inGameMoneyText[2]->text = std::to_string(addMoney);
        lines_[2] = addMoney;
    }
    money = Plus(money, addMoney);
    ShowMoney();
    // Zeroing the amount and the due flag together marks the receipt as paid: SettleReceipt then
    // adds nothing more and ReceiptPaysOut returns false.
    addMoney = 0;
    payOutDue_ = false;
}

void UIManager::FinalUpdateMoney(int _addMoney) {
    addMoney = _addMoney;
    PulseMoney();
    money = Plus(money, addMoney);
    ShowMoney();
    StoreMoney();
    addMoney = 0;
}

void UIManager::TruckRVMoney() {
    Show(truckRVBtn, false);
    money = Plus(money, kTruckGift);
    ShowMoney();
    StoreMoney();
}

void UIManager::SettleReceipt(rt::Store& store) {
    // The path comes from the flag set at the claim, so a tripled receipt is still tripled when
    // the day advances before the pulse. The flush is left to the caller, which writes the day
    // keys too.
    if (payOutDue_) FinalUpdateMoney(payOutTripled_);
    Prefs::Set(store, Prefs::Money, money);
}

// --- the receipt -------------------------------------------------------------------------------

void UIManager::SetScreenCamera(rt::Camera* cam) {
    if (!canvas) return;
    canvas->renderMode = rt::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = kScreenPlane;
}

void UIManager::UpdateMoney(int _addMoney, int clearCnt) {
    // Set to the plain sales first, which is already the right total for clear level 1; the other
    // two cases replace it below.
    addMoney = _addMoney;
    SetScreenCamera(subCam);
    OnOffReceipt(true, clearCnt);
    const int d = _addMoney;
    if (clearCnt == 0) {
        Show(effect, true);
        // The half is an integer division and rounds down: sales of 101 give a bonus of 50 and a
        // total of 151.
        ShowLines(d, d / 2, d + d / 2);
        addMoney = d + d / 2;
    } else if (clearCnt == 1) {
        Show(effect, true);
        ShowLines(d, 0, d);
    } else {
        // Nothing is paid for a day without a served guest, whatever was sold.
        ShowLines(0, 0, 0);
        addMoney = 0;
    }
}

void UIManager::ShowLines(int sales, int bonus, int total) {
    lines_ = {sales, bonus, total};
    for (int i = 0; i < kReceiptLines; ++i)
        StartCoroutine(_addMoneyDelay(lines_[static_cast<size_t>(i)],
                                      inGameMoneyText[static_cast<size_t>(i)], kLineDelays[i]));
}

rt::Task UIManager::_addMoneyDelay(int _addMoney, rt::Text* _moneyText, float delay) {
    if (!_moneyText) co_return;
    // The number can be written before the wait because ClearDay_UI leaves the line at height 0;
    // it becomes visible with the tween below.
    _moneyText->text = std::to_string(_addMoney);
    co_await rt::WaitForSeconds{delay};
    rt::tween::ScaleY(_moneyText->Object(), 1, kLinePop).SetEase(rt::Ease::OutBack);
}

void UIManager::OnOffReceipt(bool isTrue, int clearCnt) {
    // A hidden receipt has outcome -1 whatever clearCnt says, which also makes ReceiptPaysOut
    // false.
    outcome_ = isTrue ? clearCnt : -1;
    Show(receiptPanel, isTrue);
    if (!isTrue) return;
    const bool served = clearCnt == 0 || clearCnt == 1;
    for (int child : kChoiceChildren)
        SetChild(receiptPanel, child, served);
    SetChild(receiptPanel, kReplayChild, !served);
    // The money label (on its bar) is part of the receipt too: the coins fly to it.
    if (rt::GameObject* bar = moneyText ? moneyText->Object().Parent() : nullptr)
        bar->SetActive(true);
}

void UIManager::HideReceiptChoices() {
    Show(rVBtn, false);
    Show(noThanksBtn, false);
}

void UIManager::MoneyAction() {
    // Set before the coins start and regardless of whether the effect exists, so that
    // SettleReceipt can pay the claim when no pulse does.
    payOutDue_ = true;
    payOutTripled_ = false;
    if (MoneyEffect* coins = moneyEffect[0]) {
        coins->Object().SetActive(true);
        coins->NoRVClear();
    }
    HideReceiptChoices();
}

void UIManager::RVMoneyAction() {
    payOutDue_ = true;
    // Remembered for SettleReceipt; the coins' own callback passes true itself.
    payOutTripled_ = true;
    for (MoneyEffect* coins : {moneyEffect[0], moneyEffect[1]})
        if (coins) coins->Object().SetActive(true);
    for (MoneyEffect* coins : {moneyEffect[0], moneyEffect[1]})
        if (coins) coins->RVClear();
    HideReceiptChoices();
}

bool UIManager::ReceiptPaysOut() const {
    // A claim is covered in both its stages: payOutDue_ is true until the pay-out, and afterwards,
    // when it is false again, addMoney is 0. A served day with no sales has nothing to pay and
    // also gives false.
    return (outcome_ == 0 || outcome_ == 1) && !payOutDue_ && addMoney > 0;
}

int UIManager::ReceiptOutcome() const {
    return outcome_;
}

int UIManager::ReceiptLine(int line) const {
    // A line number outside 0..2 reads as 0 instead of reaching outside the array.
    return line >= 0 && line < kReceiptLines ? lines_[static_cast<size_t>(line)] : 0;
}

void UIManager::ClearDay_UI() {
    Show(receiptPanel, false);
    for (int child : {kChoiceChildren[0], kChoiceChildren[1], kReplayChild})
        SetChild(receiptPanel, child, false);
    for (rt::Text* line : inGameMoneyText) {
        if (!line) continue;
        line->text = std::to_string(0);
        // Flattened to height 0, so that the next receipt's lines stay unseen until _addMoneyDelay
        // raises each in turn.
        line->Object().SetLocalScale({1, 0, 1});
    }
    outcome_ = -1;
    lines_ = {};
    if (canvas) canvas->renderMode = rt::RenderMode::ScreenSpaceOverlay;
    Show(effect, false);
    // Hiding the effect runs its OnDisable, which puts the coins back in the middle for the next
    // receipt.
    if (moneyEffect[0]) moneyEffect[0]->Object().SetActive(false);
    ShowDayLabels();
    OffLockTheme();
    MoveMapTruck();
}
