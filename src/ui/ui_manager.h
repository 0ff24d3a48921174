#pragma once
// The money and the day's receipt. The balance lives in `money`, shown by the money label and
// kept under "Money". At the end of a day the receipt shows the sales, the bonus (half the
// sales on a full clear) and the total; leaving it pays the total (three times the total after
// the rewarded advert), dressed as a coin burst whose big coin pays when it starts to pulse.
// (The trucks, the map and the settings of this class come with the menus.)
//
// The receipt's money reaches the disk only with the new day: the pay-out changes the balance
// and its label, and the day advance writes "Money" together with the day keys in one flush, so
// that quitting at any moment keeps either the old day with the old money or the new day with
// the new money. The other pay-outs store and flush at once.
//
// While the application is in the background the game stands still (speed 0) and the store is
// flushed; back in front, the game gets the speed it had, so that a pause menu or an advert
// that held it at 0 still holds it.

#include <array>

#include "platform/fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"

class MoneyEffect;

class UIManager : public rt::Behaviour {
public:
    static constexpr int kReceiptLines = 3;
    static constexpr int kMoneyEffects = 4;

    // Global instance slot, taken at wake if empty.
    static rt::InstanceSlot<UIManager> instance;

    // --- scene ---------------------------------------------------------------------------------
    // The end-of-day receipt: children 2 and 3 are shown after a day with a served guest (the
    // two choices), child 4 after a day without (the replay control).
    rt::GameObject* receiptPanel = nullptr;
    // The money label: `money` as a plain number.
    rt::Text* moneyText = nullptr;
    // The receipt's two choices: take the money, or watch a rewarded advert first.
    rt::GameObject* noThanksBtn = nullptr;
    rt::GameObject* rVBtn = nullptr;
    // The truck panel's rewarded-advert button, hidden while its advert is shown.
    rt::GameObject* truckRVBtn = nullptr;
    // The receipt's lines: [0] sales, [1] bonus, [2] total.
    std::array<rt::Text*, kReceiptLines> inGameMoneyText{};
    // The camera that draws the interface while the receipt is open.
    rt::Camera* subCam = nullptr;
    // The celebration shown with the receipt of a day with served guests.
    rt::GameObject* effect = nullptr;
    // Coin bursts: [0] the receipt's (type NoThanks), [1] the second burst of the rewarded
    // receipt (type Reward), [2] a truck purchase, [3] the truck gift.
    std::array<MoneyEffect*, kMoneyEffects> moneyEffect{};
    // The interface canvas: overlay, or drawn through subCam while the receipt is open.
    rt::Canvas* canvas = nullptr;

    // --- state ---------------------------------------------------------------------------------
    // The balance.
    int money = 0;
    // The pay-out pending on the open receipt.
    int addMoney = 0;

    // Opens the receipt for the day's sales and clear level (0 target reached, 1 some guests
    // served, 2 none); called by the end-of-day check.
    void UpdateMoney(int _addMoney, int clearCnt);
    // Shows the receipt with its parts for the clear level, or hides it.
    void OnOffReceipt(bool isTrue, int clearCnt);
    // Reveals one receipt line: its text at once, its pop-up after `delay` s.
    rt::Task _addMoneyDelay(int _addMoney, rt::Text* _moneyText, float delay);
    // The player took the money without the advert: the receipt's coin burst, choices hidden.
    void MoneyAction();
    // The receipt's rewarded advert paid: both coin bursts, choices hidden.
    void RVMoneyAction();
    // Pays the receipt (tripled on the rewarded path) into the balance; called by the coin
    // burst when its big coin starts to pulse. Stored by the day advance (see above).
    void FinalUpdateMoney(bool isRV);
    // Pays a fixed amount (a won mini-game), stored and flushed at once.
    void FinalUpdateMoney(int _addMoney);
    // Pays the truck panel's gift of 200, stored and flushed at once.
    void TruckRVMoney();
    // Draws the interface through `cam`, 10 units in front of it.
    void SetScreenCamera(rt::Camera* cam);
    // The day-clear reset: receipt hidden and zeroed, canvas back to overlay.
    void ClearDay_UI();

    // The day advance's part, just before it stores the new day: pays a claimed receipt whose
    // coin burst has not paid yet and writes "Money" for the flush that follows.
    void SettleReceipt(rt::Store& store);
    // True while the receipt of a day with a served guest is open and its money not claimed:
    // the only time a rewarded advert's reward may pay it.
    bool ReceiptPaysOut() const;
    // The outcome the open receipt shows, or -1 while it is hidden.
    int ReceiptOutcome() const;
    // The number receipt line `line` shows (0 sales, 1 bonus, 2 total).
    int ReceiptLine(int line) const;

protected:
    // Holds the game still (speed 0) until the title's loading bar completes.
    void Awake() override;
    // Reads and shows the money, subscribes the day-clear reset, connects the truck gift and
    // loads the first interstitial.
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void ShowMoney();
    void PulseMoney();
    void StoreMoney();
    void ShowLines(int sales, int bonus, int total);
    void HideReceiptChoices();

    int outcome_ = -1;
    std::array<int, kReceiptLines> lines_{};
    // A claim's pay-out is due (set by the claim, cleared by the pay-out) and its path.
    bool payOutDue_ = false;
    bool payOutTripled_ = false;
    // The game speed when the application went to the background.
    float speedBeforePause_ = 1;
    bool pausedInBackground_ = false;
};
