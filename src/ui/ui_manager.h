#pragma once
// The money and the day's receipt. The balance lives in `money`, shown by the money label and
// kept under "Money". At the end of a day the receipt shows the sales, the bonus (half the
// sales on a full clear) and the total; leaving it pays the total (three times the total after
// the rewarded advert), dressed as a coin burst whose big coin pays when it starts to pulse.
//
// Between days three panels open over the start view: the trucks (six trucks: choose one to
// drive, buy one with money, or watch a rewarded advert for a gift of 200), the map (the 32
// days of the road, the areas opening as the days pass) and the settings (sound, vibration,
// the publisher's pages). During a day the settings panel is the pause menu: opening it stands
// the game still (speed 0, no food picked up) and closing it gives back exactly the speed and
// the play flag it found. On the days that bring a new station a card introduces it and holds
// the game until it is tapped away.
//
// Trucks are stored as "TruckState<n>" (below 1 for owned; truck 0 is always owned) and the
// truck driven as "LastTruckNum"; a stored truck outside 0..5, or one not owned, drives truck
// 0. A truck that is not owned can be looked at but is not driven. Buying takes the price at
// once and stores the truck, its choice and the money in one flush; with too little money it
// does nothing.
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
#include <string>

#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"
#include "platform/tween/tween.h"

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

    // --- scene: trucks, map, settings --------------------------------------------------------
    static constexpr int kTruckCount = 6;
    static constexpr int kDayMarkers = 32;
    static constexpr int kAreaLocks = 7;
    static constexpr int kNewObjects = 5;
    // The settings panel: child 0 its body; body child 0 the sound switch, child 1 the
    // vibration switch, each with its knob as child 0.
    rt::GameObject* settingPanel = nullptr;
    // The settings panel's heading: "SETTINGS", or "PAUSED" while it pauses a day.
    rt::Text* settingHeading = nullptr;
    // The truck panel: child 0 its body; body child 0 holds the six truck cards (card i: child
    // 0 its selection frame, child 2 its lock mark), body child 1 the six previews (preview i:
    // child 0 its lock mark).
    rt::GameObject* truckPanel = nullptr;
    // The map panel: its child 0's child 0's child 0 is the map. The map's child 0 holds the
    // area locks 3..6; its child 1 the map truck (child 0), the area locks 0..2 (children 1..3)
    // and the row of 32 day markers (child 4).
    rt::GameObject* mapPanel = nullptr;
    // The new-station card: child 0 the card, holding one picture per new station (child n)
    // and carrying the button that closes it.
    rt::GameObject* newObjectPanel = nullptr;
    // The buy button; its child 0 is the text with the price.
    rt::GameObject* buyTruckBtn = nullptr;
    // Shown when the truck panel closes on a newly chosen truck.
    rt::GameObject* truckEffect = nullptr;
    // The six trucks of the start view and of the drive-off (child i is truck i); one of each
    // is shown.
    rt::GameObject* truckSet = nullptr;
    rt::GameObject* moveTruckSet = nullptr;
    // Day-number labels of the menus.
    std::array<rt::Text*, 2> dayText{};

    // --- state ---------------------------------------------------------------------------------
    // The balance.
    int money = 0;
    // The pay-out pending on the open receipt.
    int addMoney = 0;
    // The running panel slide.
    rt::Tween twTemp;
    // The map's position when the game started.
    rt::Vector3 mapResetPos;
    // Where each day marker lies, in the map's own space.
    std::array<rt::Vector3, kDayMarkers> progressPos{};
    // Truck i is owned, and its price.
    std::array<bool, kTruckCount> truckState{};
    static constexpr std::array<int, kTruckCount> kTruckPrices = {0, 300, 500, 800, 900, 1000};
    std::array<int, kTruckCount> truckPrice = kTruckPrices;
    // The truck card chosen, and the one chosen when the truck panel opened.
    int selectTruckNum = 0;
    int beforeSelectTruckNum = 0;
    // The picture of the new-station card on show.
    int newObjNum = 0;
    // The truck marker on the map.
    rt::RectTransform* mapTruck = nullptr;
    // The map's area locks.
    std::array<rt::GameObject*, kAreaLocks> lockTheme{};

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
    // The day-clear reset: receipt hidden and zeroed, canvas back to overlay; the menus'
    // day labels, the map's locks and its truck follow the new day.
    void ClearDay_UI();

    // --- trucks -------------------------------------------------------------------------------
    // A truck card was tapped: it is looked at, and driven from now on when it is owned (else
    // the buy button shows its price). A number outside 0..5 does nothing.
    void SelectTruck(int truckNum);
    // The buy button: buys the chosen truck when the money is enough and drives it.
    void BuyTruck();
    // Shows truck `truckNum` in the start view and in the drive-off, hiding the others.
    void OnOffTruck(int truckNum);
    // Draws the cards' and previews' locks from the ownership, then chooses the truck driven.
    void TruckLockControl();
    // The rewarded-advert button of the truck panel: shows the advert for the gift, when one
    // is ready.
    void TruckRVBtn();
    // The truck driven now.
    int DrivenTruck() const { return drivenTruck_; }

    // --- panels -------------------------------------------------------------------------------
    // Opens panel 0 (settings), 1 (trucks) or 2 (map), its body sliding in; any other number
    // does nothing.
    void OnUIPanel(int typeNum);
    // Closes panel `obj`; the settings panel that paused a day resumes it as it was.
    void ExitUIPanel(rt::GameObject* obj);
    // The pause button of a day: stands the game still and opens the settings panel.
    void StopGame();
    // True while the settings panel holds a day paused.
    bool IsPaused() const { return paused_; }
    // While the settings panel holds a day paused: the game speed to resume at when it closes
    // (a tutorial step that ends or begins meanwhile changes it). Does nothing otherwise.
    void SetSpeedAfterPause(float speed);

    // --- map ----------------------------------------------------------------------------------
    // The map truck stands on the marker of the current day index.
    void MoveMapTruck();
    // Hides the lock of every area opened by the shown day number (areas open from days 5, 9,
    // 13, 17, 21, 25 and 29).
    void OffLockTheme();
    // Puts the map back where it started.
    void MapPanelReset();

    // --- settings -----------------------------------------------------------------------------
    // The sound switch: toggles sound and redraws the switch.
    void OnOffAudio();
    // Draws the sound switch from the sound setting.
    void AudioSet();
    // The vibration switch: toggles vibration and redraws the switch.
    void OnOffVibrate();
    // Draws the vibration switch; also called by the vibration setting when it starts.
    void VibrateSet(bool isTrue);
    // Opens the publisher's page "fb", "you" or "ins" (from the settings url.fb, url.you,
    // url.ins; only web links open); any other key does nothing.
    void OpenKestrelURL(const std::string& url);

    // --- new-station card ---------------------------------------------------------------------
    // Shows the card of new station `objNum` (0..4), which then holds the game until tapped;
    // called by the views on the days that bring one. Another number does nothing.
    void OnNewObject(int objNum);
    // The card's button: the game goes on as it was and the card shrinks away.
    void OffNewObject();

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
    // Reads and shows the money (a stored balance below 0 is read as 0, said once as a store
    // diagnostic), subscribes the day-clear reset, connects the truck gift and loads the first
    // interstitial.
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void StartTrucks();
    void StartMap();
    void ShowDayLabels();
    void DrawSwitch(int index, bool on);
    rt::GameObject* Body(rt::GameObject* panel) const;
    rt::GameObject* Map() const;
    bool Owned(int truckNum) const;
    void BuyButtonShows(int truckNum);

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
    // The pause menu holds the game, with the speed and play flag it found.
    bool paused_ = false;
    float speedBeforeMenu_ = 1;
    bool playBeforeMenu_ = false;
    // The new-station card holds the game, with the speed it found.
    bool cardHolds_ = false;
    float speedBeforeCard_ = 1;
    int drivenTruck_ = 0;
};
