// The UIManager's trucks, map, settings and pause, and the new-station card (the money and the
// receipt are in ui_manager.cpp).

#include <algorithm>

#include "audio/audio_manager.h"
#include "controls/touch_manager.h"
#include "core/prefs.h"
#include "core/stage_manager.h"
#include "food/all_food_info.h"
#include "platform/engine.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"
#include "services/ads_manager.h"
#include "ui/money_effect.h"
#include "ui/ui_manager.h"

namespace {

// OnUIPanel compares its typeNum with these values; a number outside them opens nothing.
enum Panel { kSettings = 0, kTrucks = 1, kMap = 2 };

// The bodies slide in with a bounce from where closing puts them.
constexpr float kSlideSeconds = 0.75f;
// The local y at which each body comes to rest. A closed body waits at y 300, so the settings body
// slides down 212 units, the truck body 300 and the map body 205.
constexpr float kSettingsY = 88, kTrucksY = 0, kMapY = 95;
constexpr rt::Vector3 kBodyClosed{0, 300, 0};

// Truck cards and previews, by child index.
constexpr int kCardsChild = 0, kPreviewsChild = 1;
// The lock has a different place in the two lists: it is the third child of a card but the first
// child of a preview. Reordering the children in the scene means changing these numbers too.
constexpr int kFrameChild = 0, kCardLockChild = 2, kPreviewLockChild = 0;
constexpr int kTruckGiftAd = 2;

// The map: its truck's row and the area locks under it.
constexpr int kRoadChild = 1, kFarLocksChild = 0, kMarkersChild = 4;
// The first three area locks are children 1 to 3 of the road, between the map's truck (child 0)
// and the markers (child 4). The later ones are under the map's own child 0.
constexpr int kNearLocks = 3;
constexpr int kDaysPerArea = 4;

// The switches: colour and knob place, on and off.
constexpr rt::Color kSwitchOn = rt::Color::FromBytes(85, 189, 245, 255);
constexpr rt::Color kSwitchOff = rt::Color::FromBytes(176, 176, 176, 255);
constexpr rt::Vector3 kKnobOn{80, 0, 0}, kKnobOff{-80, 0, 0};
constexpr int kSoundSwitch = 0, kVibrationSwitch = 1;

constexpr float kCardSeconds = 0.5f;

// The publisher's pages, by the key their buttons pass.
constexpr const char* kPageKeys[] = {"fb", "you", "ins"};

void Show(rt::GameObject* o, bool active) {
    if (o) o->SetActive(active);
}

// A null parent or a negative index gives null, so lookups can be nested and the result handed to
// Show without a check at each level.
rt::GameObject* ChildOf(rt::GameObject* parent, int index) {
    return parent && index >= 0 ? parent->GetChild(index) : nullptr;
}

void PlayUISound(int soundNum) {
    if (AudioManager* audio = AudioManager::instance.Get()) audio->OnUISound(soundNum);
}

// Shows an effect again from its start, even when it is still shown from the last time.
void Restart(rt::GameObject* effect) {
    Show(effect, false);
    Show(effect, true);
}

}  // namespace

// The panel object itself is only switched on and off. Its first child is what slides, so every
// change of position goes to the body.
rt::GameObject* UIManager::Body(rt::GameObject* panel) const {
    return ChildOf(panel, 0);
}

rt::GameObject* UIManager::Map() const {
    return ChildOf(ChildOf(ChildOf(mapPanel, 0), 0), 0);
}

// The range is tested before the table is read, so a raw number from the store can be passed in;
// one outside the table counts as not owned.
bool UIManager::Owned(int truckNum) const {
    return truckNum >= 0 && truckNum < kTruckCount && truckState[static_cast<size_t>(truckNum)];
}

void UIManager::ShowDayLabels() {
    // The shown day number, which goes on counting where the day index repeats the days
    // 16..31.
    const StageManager* stage = StageManager::instance.Get();
    for (rt::Text* label : dayText)
        if (label && stage) label->text = std::to_string(stage->fBDayNum);
}

// --- trucks ------------------------------------------------------------------------------------

void UIManager::StartTrucks() {
    rt::Store& store = GetEngine().GetStore();
    // The stored number runs the opposite way to the flag: below 1 means owned, which is why
    // BuyTruck writes 0. Truck 0 is owned whatever the store holds, so there is always one to fall
    // back on.
    for (int i = 0; i < kTruckCount; ++i)
        truckState[static_cast<size_t>(i)] =
            i == 0 || store.GetInt(*Prefs::TruckStateKey(i), Prefs::kTruckStateDefault) < 1;
    // A damaged store may name a truck outside the table, or one never bought.
    const int last = Prefs::Get(store, Prefs::LastTruckNum);
    // A stored -1, for example, fails Owned and becomes 0. The table has to be filled first,
    // because both this test and TruckLockControl read it.
    selectTruckNum = beforeSelectTruckNum = Owned(last) ? last : 0;
    TruckLockControl();
}

void UIManager::TruckLockControl() {
    rt::GameObject* body = Body(truckPanel);
    // Locks are only taken off here, never put on: a truck that is not owned keeps its lock as it
    // stands in the scene.
    for (int i = 0; i < kTruckCount; ++i) {
        if (!Owned(i)) continue;
        Show(ChildOf(ChildOf(ChildOf(body, kCardsChild), i), kCardLockChild), false);
        Show(ChildOf(ChildOf(ChildOf(body, kPreviewsChild), i), kPreviewLockChild), false);
    }
    SelectTruck(selectTruckNum);
    OnOffTruck(selectTruckNum);
    Show(ChildOf(ChildOf(body, kPreviewsChild), selectTruckNum), true);
}

// Selecting is not the same as driving. A truck that is not owned can be selected, which shows its
// frame, preview and price, but the store and drivenTruck_ change only for an owned one. The
// selected number is also the truck that BuyTruck buys.
void UIManager::SelectTruck(int truckNum) {
    if (truckNum < 0 || truckNum >= kTruckCount) return;
    rt::GameObject* body = Body(truckPanel);
    rt::GameObject* cards = ChildOf(body, kCardsChild);
    rt::GameObject* previews = ChildOf(body, kPreviewsChild);
    // The old choice is hidden before the new one is shown, so choosing the same truck again
    // leaves its frame and preview visible. selectTruckNum must still hold the old number here,
    // hence its assignment at the very end.
    Show(ChildOf(ChildOf(cards, selectTruckNum), kFrameChild), false);
    Show(ChildOf(previews, selectTruckNum), false);
    Show(ChildOf(ChildOf(cards, truckNum), kFrameChild), true);
    Show(ChildOf(previews, truckNum), true);
    if (Owned(truckNum)) {
        Show(buyTruckBtn, false);
        rt::Store& store = GetEngine().GetStore();
        Prefs::Set(store, Prefs::LastTruckNum, truckNum);
        store.Flush();
        OnOffTruck(truckNum);
    } else {
        BuyButtonShows(truckNum);
    }
    selectTruckNum = truckNum;
}

// truckPrice is read without a range check, so the caller must pass a number inside the table, as
// SelectTruck does. The button appears even when the money is too little; BuyTruck makes that
// test.
void UIManager::BuyButtonShows(int truckNum) {
    if (!buyTruckBtn) return;
    if (rt::GameObject* label = buyTruckBtn->GetChild(0))
        if (auto* text = label->GetComponent<rt::Text>())
            text->text = std::to_string(truckPrice[static_cast<size_t>(truckNum)]);
    buyTruckBtn->SetActive(true);
}

void UIManager::BuyTruck() {
    const int n = selectTruckNum;
    // An owned truck is not bought twice.
    if (n < 0 || n >= kTruckCount || Owned(n)) return;
    const int price = truckPrice[static_cast<size_t>(n)];
    // A price equal to the money is accepted and leaves 0. With less money nothing changes and no
    // sound plays.
    if (money < price) return;
    PlayUISound(AudioManager::kTruckBought);
    if (MoneyEffect* coins = moneyEffect[2]) {
        Restart(&coins->Object());
        coins->BuyTruck();
    }
    truckState[static_cast<size_t>(n)] = true;
    rt::GameObject* body = Body(truckPanel);
    Show(ChildOf(ChildOf(ChildOf(body, kCardsChild), n), kCardLockChild), false);
    Show(ChildOf(ChildOf(ChildOf(body, kPreviewsChild), n), kPreviewLockChild), false);
    money -= price;
    rt::Store& store = GetEngine().GetStore();
    // 0 is the mark of ownership that StartTrucks looks for. Ownership, last truck and money are
    // all set before the flush, so one flush covers the whole purchase.
    store.SetInt(*Prefs::TruckStateKey(n), 0);
    Prefs::Set(store, Prefs::LastTruckNum, n);
    Prefs::Set(store, Prefs::Money, money);
    store.Flush();
    Show(buyTruckBtn, false);
    // beforeSelectTruckNum is left alone, so ExitUIPanel still sees that the truck has changed
    // since the panel was opened and plays its effect.
    OnOffTruck(n);
    ShowMoney();
}

// Both sets list the trucks in the same order as the truck table. All are hidden before one is
// shown, so two trucks never stay visible in a set; a number out of range leaves the current truck
// in place.
void UIManager::OnOffTruck(int truckNum) {
    if (truckNum < 0 || truckNum >= kTruckCount) return;
    for (rt::GameObject* set : {moveTruckSet, truckSet}) {
        for (int i = 0; i < kTruckCount; ++i)
            Show(ChildOf(set, i), false);
        Show(ChildOf(set, truckNum), true);
    }
    drivenTruck_ = truckNum;
}

void UIManager::TruckRVBtn() {
    if (AdsManager* ads = AdsManager::instance.Require(*this, "the truck gift's advert"))
        ads->ShowRewardedVideo(kTruckGiftAd);
}

// --- panels ------------------------------------------------------------------------------------

void UIManager::OnUIPanel(int typeNum) {
    rt::GameObject* panel = nullptr;
    float y = 0;
    switch (typeNum) {
        case kSettings:
            panel = settingPanel;
            y = kSettingsY;
            if (settingHeading) settingHeading->text = "SETTINGS";
            break;
        case kTrucks:
            beforeSelectTruckNum = selectTruckNum;
            panel = truckPanel;
            y = kTrucksY;
            break;
        case kMap:
            MapPanelReset();
            panel = mapPanel;
            y = kMapY;
            break;
        default:
            return;
    }
    if (!panel) return;
    // All panels share this one tween. Without the kill, a slide still running would go on moving
    // its body against the new one.
    twTemp.Kill();
    if (rt::GameObject* body = Body(panel))
        twTemp = rt::tween::LocalMoveY(*body, y, kSlideSeconds).SetEase(rt::Ease::OutBounce);
    panel->SetActive(true);
    if (typeNum == kTrucks) Show(truckRVBtn, true);
}

void UIManager::ExitUIPanel(rt::GameObject* obj) {
    if (!obj) return;
    twTemp.Kill();
    obj->SetActive(false);
    // The body jumps to its closed place so that the next OnUIPanel has a slide to play. The tween
    // is killed above, or it would pull the body back.
    if (rt::GameObject* body = Body(obj)) body->SetLocalPosition(kBodyClosed);
    // Settings opened through OnUIPanel leave paused_ false, so closing them touches neither the
    // speed nor isPlay.
    if (obj == settingPanel && paused_) {
        // Back to what the pause found: a day that was not yet in play stays out of play.
        paused_ = false;
        GetEngine().GetTime().SetTimeScale(speedBeforeMenu_);
        FoodInfo::AllFoodInfo::isPlay = playBeforeMenu_;
    }
    // The effect needs a changed and owned truck: merely looking at a locked one does not play it.
    if (obj == truckPanel && selectTruckNum != beforeSelectTruckNum && Owned(selectTruckNum))
        Restart(truckEffect);
}

// A speed change that comes during the pause goes into the saved value and takes effect when the
// panel closes. Outside a pause the call does nothing, so the caller must set the running speed
// itself.
void UIManager::SetSpeedAfterPause(float speed) {
    if (paused_) speedBeforeMenu_ = speed;
}

void UIManager::StopGame() {
    // A second call would save the paused state over the real one. At speed 2, the first call
    // saves 2 and sets 0; a repeat would save 0, and closing the panel would leave the game
    // standing.
    if (paused_ || !settingPanel) return;
    rt::Time& time = GetEngine().GetTime();
    paused_ = true;
    speedBeforeMenu_ = time.TimeScale();
    playBeforeMenu_ = FoodInfo::AllFoodInfo::isPlay;
    time.SetTimeScale(0);
    twTemp.Kill();
    // The body is placed directly, because a slide in game time would not move at speed 0.
    if (rt::GameObject* body = Body(settingPanel)) body->SetLocalPosition({0, kSettingsY, 0});
    if (settingHeading) settingHeading->text = "PAUSED";
    settingPanel->SetActive(true);
    FoodInfo::AllFoodInfo::isPlay = false;
}

// --- map ---------------------------------------------------------------------------------------

void UIManager::StartMap() {
    rt::GameObject* map = Map();
    if (!map) return;
    mapResetPos = map->LocalPosition();
    rt::GameObject* road = map->GetChild(kRoadChild);
    rt::GameObject* markers = ChildOf(road, kMarkersChild);
    // The marker places are kept in the map's own space, so they still fit after the map has been
    // moved; MoveMapTruck turns them back into world positions.
    for (int i = 0; i < kDayMarkers; ++i)
        if (rt::GameObject* marker = ChildOf(markers, i))
            progressPos[static_cast<size_t>(i)] = map->InverseTransformPoint(marker->Position());
    // Lock 2 is road child 3, lock 3 is far child 0 and lock 4 is far child 1.
    for (int k = 0; k < kAreaLocks; ++k)
        lockTheme[static_cast<size_t>(k)] =
            k < kNearLocks ? ChildOf(road, k + 1) : ChildOf(map->GetChild(kFarLocksChild), k - 3);
    rt::GameObject* truck = ChildOf(road, 0);
    mapTruck = truck ? truck->GetComponent<rt::RectTransform>() : nullptr;
    // These two read the marker places, the truck and the locks gathered above, so they come last.
    MoveMapTruck();
    OffLockTheme();
}

void UIManager::MoveMapTruck() {
    rt::GameObject* map = Map();
    const StageManager* stage = StageManager::instance.Get();
    if (!map || !mapTruck || !stage) return;
    // A day index past the last marker keeps the truck on the last one, and a negative one puts it
    // on the first.
    const int marker = std::clamp(stage->dayNum, 0, kDayMarkers - 1);
    mapTruck->Object().SetPosition(map->TransformPoint(progressPos[static_cast<size_t>(marker)]));
}

void UIManager::OffLockTheme() {
    const StageManager* stage = StageManager::instance.Get();
    if (!stage) return;
    // With four days to an area, lock 0 goes from day 5 and lock 1 from day 9. It compares the
    // shown day number, not the index that MoveMapTruck uses.
    for (int k = 0; k < kAreaLocks; ++k)
        if (stage->fBDayNum > kDaysPerArea * (k + 1))
            Show(lockTheme[static_cast<size_t>(k)], false);
}

void UIManager::MapPanelReset() {
    if (rt::GameObject* map = Map()) map->SetLocalPosition(mapResetPos);
}

// --- settings ----------------------------------------------------------------------------------

void UIManager::DrawSwitch(int index, bool on) {
    // The index is both the switch's number and its place among the children of the settings body.
    rt::GameObject* toggle = ChildOf(Body(settingPanel), index);
    if (!toggle) return;
    if (auto* image = toggle->GetComponent<rt::Image>()) image->color = on ? kSwitchOn : kSwitchOff;
    if (rt::GameObject* knob = toggle->GetChild(0)) knob->SetLocalPosition(on ? kKnobOn : kKnobOff);
}

void UIManager::OnOffAudio() {
    if (AudioManager* audio = AudioManager::instance.Require(*this, "the sound switch"))
        audio->SetAudioState();
    // The switch is redrawn from the manager's isOn after the change, so it keeps no state of its
    // own that could differ.
    AudioSet();
}

void UIManager::AudioSet() {
    if (const AudioManager* audio = AudioManager::instance.Get())
        DrawSwitch(kSoundSwitch, audio->isOn);
}

void UIManager::OnOffVibrate() {
    TouchManager* touch = TouchManager::instance.Require(*this, "the vibration switch");
    if (!touch) return;
    touch->SetVibrateState();
    VibrateSet(touch->isVibrate);
}

void UIManager::VibrateSet(bool isTrue) {
    DrawSwitch(kVibrationSwitch, isTrue);
}

void UIManager::OpenKestrelURL(const std::string& url) {
    // The comparison is by content, and a key outside the list is dropped before the settings are
    // read. The key "fb" looks up "url.fb".
    if (std::find(std::begin(kPageKeys), std::end(kPageKeys), url) == std::end(kPageKeys)) return;
    rt::Engine& engine = GetEngine();
    engine.GetLinks().OpenExternalLink(engine.GetSettings().Get("url." + url));
}

// --- new-station card --------------------------------------------------------------------------

void UIManager::OnNewObject(int objNum) {
    rt::GameObject* card = ChildOf(newObjectPanel, 0);
    if (!card || objNum < 0 || objNum >= kNewObjects) return;
    PlayUISound(AudioManager::kNewStation);
    // Kept so that OffNewObject can hide the same child once the card has shrunk.
    newObjNum = objNum;
    Show(card->GetChild(objNum), true);
    newObjectPanel->SetActive(true);
    // The card covers every menu: it grows and goes on real time, so that a pause that comes
    // while it pops up cannot leave it standing over the pause menu for good.
    rt::tween::Scale(*card, 1, kCardSeconds)
        .SetEase(rt::Ease::OutBack)
        .SetRealTime()
        .OnComplete([this, card] {
            // The button works only from full size on, so OffNewObject turns away taps made while
            // the card is growing.
            if (auto* button = card->GetComponent<rt::Button>()) button->interactable = true;
            rt::Time& time = GetEngine().GetTime();
            cardHolds_ = true;
            // The speed has to be read before the next line sets it to 0.
            speedBeforeCard_ = time.TimeScale();
            time.SetTimeScale(0);
        });
}

void UIManager::OffNewObject() {
    rt::GameObject* card = ChildOf(newObjectPanel, 0);
    auto* button = card ? card->GetComponent<rt::Button>() : nullptr;
    if (!button || !button->interactable) return;
    PlayUISound(AudioManager::kNewStation);
    if (cardHolds_) {
        cardHolds_ = false;
        GetEngine().GetTime().SetTimeScale(speedBeforeCard_);
    }
    // Cleared before the shrinking starts, so a second tap during that half second returns early.
    button->interactable = false;
    rt::tween::Scale(*card, 0, kCardSeconds)
        .SetEase(rt::Ease::InBack)
        .SetRealTime()
        .OnComplete([this, card] {
            // The picture stays until the card has shrunk to 0, which is also the scale the next
            // OnNewObject grows it from.
            Show(card->GetChild(newObjNum), false);
            Show(newObjectPanel, false);
        });
}
