// The menus over the start view and the day: buying and choosing trucks, the pause, the map,
// the settings' switches and pages, and the new-station card.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "controls/touch_manager.h"
#include "controls/ux_manager.h"
#include "core/prefs.h"
#include "core/stage_manager.h"
#include "food/food_object.h"
#include "guests/guest_tween.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/io/store.h"
#include "platform/ui/ui_widgets.h"
#include "services/ads_manager.h"
#include "support/game_fixture.h"
#include "support/play_field.h"
#include "ui/ui_manager.h"

namespace {

using FoodInfo::State;
using testsupport::At;
using testsupport::Click;
using testsupport::GameFixture;
using testsupport::Until;

// A prefix, not a full path: the truck's number is appended, so truck 3 has Card3 and its lock is
// at Card3/Lock.
constexpr const char* kTruckCards = "Interface/TruckPanel/Body/Cards/Card";
constexpr const char* kBuyButton = "Interface/TruckPanel/Body/BuyBtn";
constexpr const char* kShrimp = "PlayField/Shelves/BoxSet0/Foods/Shrimp11";

UIManager& Ui() {
    return *UIManager::instance;
}

// The one shown child of a truck set, or -1 when it is not exactly one.
int ShownTruck(const rt::GameObject* set) {
    int shown = -1;
    for (int i = 0; i < UIManager::kTruckCount; ++i) {
        if (!set->GetChild(i)->ActiveSelf()) continue;
        if (shown >= 0) return -1;
        shown = i;
    }
    return shown;
}

// Checks that truck `n` is the one driven: stored, in the start view, in the drive-off, and
// its door is the one that opens when a day starts.
void ExpectDriven(GameFixture& game, int n) {
    EXPECT_EQ(Ui().DrivenTruck(), n);
    EXPECT_EQ(game.Store().GetInt("LastTruckNum", 0), n);
    EXPECT_EQ(ShownTruck(Ui().truckSet), n);
    EXPECT_EQ(ShownTruck(Ui().moveTruckSet), n);
    ASSERT_NE(GuestTween::instance.Get(), nullptr);
    EXPECT_EQ(GuestTween::instance->Object().Path(),
              "StartView/Truck/Truck" + std::to_string(n) + "/DoorHinge/Door");
}

TEST(TruckPanelTest, BuyingAndChoosingFollowTheMoneyThePriceAndWhatIsOwned) {
    struct Case {
        const char* what;
        int money, truck;
        bool ownedBefore;
        int moneyAfter;
        bool owned;
        int driven;
    };
    // Truck 1 costs 300, so 300 leaves 0 while 299 is one short and leaves both the money and
    // truck 0 as they were. Truck 5 takes 1000 of the 1500. Buying also chooses the truck, so
    // driven is its number at once.
    const Case cases[] = {
        {"just enough for truck 1", 300, 1, false, 0, true, 1},
        {"one short of truck 1", 299, 1, false, 299, false, 0},
        {"the dearest truck", 1500, 5, false, 500, true, 5},
        {"an owned truck is chosen, not bought again", 900, 4, true, 900, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFixture game("buy-truck");
        // The store keeps 0 for an owned truck and 1 for a locked one, the reverse of the flags in
        // truckState.
        game.LaunchWith(
            {{"Money", c.money}, {"TruckState" + std::to_string(c.truck), c.ownedBefore ? 0 : 1}});
        game.Engine().Audio().ClearPlayLog();
        Ui().OnUIPanel(1);
        game.Seconds(1);
        Click(game, At(game, kTruckCards + std::to_string(c.truck)));
        // The buy button shows the price of a truck not owned, and only then.
        rt::GameObject& buy = At(game, kBuyButton);
        ASSERT_EQ(buy.ActiveSelf(), !c.ownedBefore);
        if (!c.ownedBefore) {
            EXPECT_EQ(buy.GetChild(0)->GetComponent<rt::Text>()->text,
                      std::to_string(UIManager::kTruckPrices[static_cast<size_t>(c.truck)]));
            Click(game, buy);
        }
        EXPECT_EQ(Ui().money, c.moneyAfter);
        EXPECT_EQ(Ui().truckState[static_cast<size_t>(c.truck)], c.owned);
        // The sound belongs to a purchase. The case one short ends without the truck and the last
        // case had it before, so both expect 0.
        EXPECT_EQ(game.Engine().Audio().PlayCount("truck"), c.owned && !c.ownedBefore ? 1 : 0);
        // The truck panel is still open, so a choice must be stored and drawn as it is made, not
        // when the panel closes.
        ExpectDriven(game, c.driven);
        // What was bought and chosen is on the disk and drives after a relaunch.
        game.Launch();
        EXPECT_EQ(Ui().money, c.moneyAfter);
        EXPECT_EQ(Ui().truckState[static_cast<size_t>(c.truck)], c.owned);
        ExpectDriven(game, c.driven);
    }
}

TEST(TruckPanelTest, ALockedTruckIsOnlyLookedAtAndTheEffectShowsForANewlyChosenOwnedTruck) {
    GameFixture game("truck-choice");
    game.LaunchWith({{"TruckState2", 0}});
    rt::GameObject& effect = *Ui().truckEffect;
    Ui().OnUIPanel(1);
    Ui().SelectTruck(3);  // not owned
    EXPECT_EQ(Ui().selectTruckNum, 3);
    EXPECT_TRUE(At(game, "Interface/TruckPanel/Body/Previews/Preview3").ActiveSelf());
    // The refused purchase leaves truck 3 selected but not owned. Closing the panel must then
    // neither drive it nor show the effect.
    Ui().BuyTruck();  // no money
    Ui().ExitUIPanel(Ui().truckPanel);
    EXPECT_FALSE(effect.ActiveSelf());
    ExpectDriven(game, 0);

    Ui().OnUIPanel(1);
    Ui().SelectTruck(2);
    Ui().ExitUIPanel(Ui().truckPanel);
    EXPECT_TRUE(effect.ActiveSelf());
    ExpectDriven(game, 2);
    // The card of an owned truck shows no lock; a locked one does.
    EXPECT_FALSE(At(game, std::string(kTruckCards) + "2/Lock").ActiveSelf());
    EXPECT_TRUE(At(game, std::string(kTruckCards) + "3/Lock").ActiveSelf());
}

TEST(TruckPanelTest, AStoredTruckOutsideTheTableOrNotOwnedDrivesTheFirstTruck) {
    // The table runs from 0 to 5: -1 and 6 lie just outside it, 1000 far outside, and 3 is inside
    // but not owned.
    for (int stored : {-1, 6, 1000, 3}) {
        SCOPED_TRACE(stored);
        GameFixture game("bad-truck");
        game.LaunchWith({{"LastTruckNum", stored}});
        ExpectDriven(game, 0);
        EXPECT_EQ(Ui().truckState, (std::array<bool, 6>{true, false, false, false, false, false}));
    }
    // A truck number outside the table has no key: it never reads or writes another truck's.
    EXPECT_EQ(Prefs::TruckStateKey(5), "TruckState5");
    for (int bad : {-1, 6})
        EXPECT_EQ(Prefs::TruckStateKey(bad), std::nullopt) << bad;
}

TEST(TruckPanelTest, TheGiftAdvertPaysTwoHundredWithItsCoins) {
    GameFixture game("truck-gift");
    AdsManager::instance->LoadRewardedAdAtFirst();
    game.Seconds(1.2);  // the stand-in loads in one second of real time
    Ui().OnUIPanel(1);
    ASSERT_TRUE(Ui().truckRVBtn->ActiveSelf());
    game.Engine().Audio().ClearPlayLog();
    Click(game, *Ui().truckRVBtn);
    EXPECT_FALSE(Ui().truckRVBtn->ActiveSelf());
    game.Seconds(10.2);  // watched to the end
    ASSERT_TRUE(game.Engine().Ads().Close());
    // The money need not arrive with the closing of the advert, so up to 5 s are allowed for it.
    Until(
        game, [&] { return Ui().money == 200; }, 5);
    EXPECT_EQ(game.Engine().Audio().PlayCount("coins"), 1);
    EXPECT_EQ(game.Engine().Audio().PlayCount("cash"), 1);
}

class PauseTest : public ::testing::Test {
protected:
    // The member game is built before this body runs, so UXManager::instance exists by then. The
    // clock gets 60 s, ample for the few seconds of play in these tests.
    PauseTest() : game("pause") { UXManager::instance->secCnt = 60; }
    UXManager& Ux() { return *UXManager::instance; }
    rt::Time& Time() { return game.Engine().GetTime(); }
    GameFixture game;
};

TEST_F(PauseTest, ThePauseStopsTheClockAndTheCookingAndResumesThemExactly) {
    testsupport::StartDay(game);
    auto& shrimp = dynamic_cast<FoodObject&>(testsupport::Food(game, kShrimp));
    testsupport::Tap(game, shrimp.Object());
    Click(game, At(game, "Interface/InGame/GrillPanel/ThreeSlots"));
    Until(
        game, [&] { return !shrimp.isFirst; }, 3);
    game.Seconds(0.5);
    // cookNum picks this shrimp's own timer among the children of timer; the second child of that
    // holds the image that fills while it cooks.
    rt::Image& fill = *Ux().timer->GetChild(shrimp.cookNum)->GetChild(1)->GetComponent<rt::Image>();
    Click(game, At(game, "Interface/InGame/PauseBtn"));
    EXPECT_TRUE(Ui().IsPaused());
    EXPECT_TRUE(Ui().settingPanel->ActiveSelf());
    const int left = Ux().secCnt;
    const float cooked = fill.FillAmount();
    const double gameTime = Time().GameTime();
    // A fill still at 0 would let the frozen check below pass without any cooking to stop.
    ASSERT_GT(cooked, 0);
    // Seconds keeps running frames while the game time stands, so an unpaused clock would lose
    // about ten seconds here.
    game.Seconds(10);
    EXPECT_EQ(Time().TimeScale(), 0);
    EXPECT_EQ(Ux().secCnt, left);
    EXPECT_EQ(fill.FillAmount(), cooked);
    EXPECT_EQ(Time().GameTime(), gameTime);
    EXPECT_EQ(shrimp.state, State::Real);
    // No food answers under the pause.
    EXPECT_FALSE(FoodInfo::AllFoodInfo::isPlay);
    Click(game, At(game, "Interface/SettingsPanel/Body/OkBtn"));
    EXPECT_FALSE(Ui().IsPaused());
    EXPECT_FALSE(Ui().settingPanel->ActiveSelf());
    EXPECT_EQ(Time().TimeScale(), 1);
    EXPECT_TRUE(FoodInfo::AllFoodInfo::isPlay);
    game.Seconds(1.05);
    EXPECT_EQ(Ux().secCnt, left - 1);
    EXPECT_GT(fill.FillAmount(), cooked);
}

TEST_F(PauseTest, ClosingThePauseGivesBackTheSpeedAndPlayItFound) {
    // Before play begins: the day's first 1.5 s keep food out of reach.
    ASSERT_TRUE(scene::StartStoredDay(game.Engine()));
    game.Seconds(0.5);
    ASSERT_FALSE(FoodInfo::AllFoodInfo::isPlay);
    // Paused at 0.5 s of the day, with isPlay still false. Closing has to restore that value, not
    // simply set true, or food could be touched too early.
    Ui().StopGame();
    Ui().ExitUIPanel(Ui().settingPanel);
    EXPECT_FALSE(FoodInfo::AllFoodInfo::isPlay);
    EXPECT_EQ(Time().TimeScale(), 1);
    // A game another screen holds at speed 0 stays held.
    game.Seconds(1.2);
    ASSERT_TRUE(FoodInfo::AllFoodInfo::isPlay);
    Time().SetTimeScale(0);
    Ui().StopGame();
    // Were the found state saved again here, it would be the paused one, with isPlay false, and
    // the last check of this part would fail.
    Ui().StopGame();  // a second press while paused changes nothing
    Ui().ExitUIPanel(Ui().settingPanel);
    EXPECT_EQ(Time().TimeScale(), 0);
    EXPECT_TRUE(FoodInfo::AllFoodInfo::isPlay);
    // The settings opened from the start view pause nothing.
    Time().SetTimeScale(1);
    // This is the same settingPanel the pause uses. Closing it must not bring back the speed found
    // by the last pause, which was 0.
    Ui().OnUIPanel(0);
    Ui().ExitUIPanel(Ui().settingPanel);
    EXPECT_EQ(Time().TimeScale(), 1);
    EXPECT_TRUE(FoodInfo::AllFoodInfo::isPlay);
}

TEST(MapTest, TheLocksOpenEveryFourDaysAndTheTruckStandsOnTheDaysMarker) {
    struct Case {
        int dayNum, fBDayNum;
        int locksOpen;
    };
    // The number of open locks follows dayNum / 4 in whole numbers: 3 gives 0, 4 gives 1, 16 gives
    // 4 and 28 gives 7, as does 31. The last case sets fBDayNum to 60, well apart from dayNum, to
    // show that the truck stands by dayNum, on Day31, while the text reads 60.
    for (const Case& c :
         {Case{3, 4, 0}, Case{4, 5, 1}, Case{16, 17, 4}, Case{28, 29, 7}, Case{31, 60, 7}}) {
        SCOPED_TRACE(c.fBDayNum);
        GameFixture game("map");
        game.LaunchWith({{"DayNum", c.dayNum}, {"FBDayNum", c.fBDayNum}});
        for (int k = 0; k < UIManager::kAreaLocks; ++k)
            EXPECT_EQ(Ui().lockTheme[static_cast<size_t>(k)]->ActiveSelf(), k >= c.locksOpen) << k;
        rt::GameObject& marker =
            At(game, "Interface/MapPanel/Body/Frame/Map/Road/Days/Day" + std::to_string(c.dayNum));
        EXPECT_LT(rt::Vector3::Distance(Ui().mapTruck->Object().Position(), marker.Position()),
                  1e-3f);
        EXPECT_EQ(Ui().dayText[0]->text, std::to_string(c.fBDayNum));
    }
}

TEST(SettingsTest, TheSwitchesToggleStoreAndDrawTheSettings) {
    GameFixture game("settings");
    Ui().OnUIPanel(0);
    game.Seconds(1);
    rt::GameObject& sound = At(game, "Interface/SettingsPanel/Body/SoundSwitch");
    rt::GameObject& vibration = At(game, "Interface/SettingsPanel/Body/VibrationSwitch");
    // Blue means on, with the knob at x 80; any other colour counts as off, with the knob at -80.
    // Each call thus checks that colour and knob agree before it reports the state.
    auto drawnOn = [](rt::GameObject& toggle) {
        const bool blue =
            toggle.GetComponent<rt::Image>()->color == rt::Color::FromBytes(85, 189, 245, 255);
        EXPECT_EQ(toggle.GetChild(0)->LocalPosition().x, blue ? 80 : -80);
        return blue;
    };
    EXPECT_TRUE(drawnOn(sound));
    EXPECT_TRUE(drawnOn(vibration));
    Click(game, sound);
    Click(game, vibration);
    EXPECT_FALSE(AudioManager::instance->isOn);
    EXPECT_FALSE(TouchManager::instance->isVibrate);
    EXPECT_FALSE(drawnOn(sound));
    EXPECT_FALSE(drawnOn(vibration));
    // The store holds 1 for off, the reverse of the flags. The default of 0 makes a key that was
    // not written fail the check.
    EXPECT_EQ(game.Store().GetInt("AudioState", 0), 1);
    EXPECT_EQ(game.Store().GetInt("VibrateState", 0), 1);
    // Read back at the next start, and drawn so.
    game.Launch();
    EXPECT_FALSE(AudioManager::instance->isOn);
    EXPECT_FALSE(TouchManager::instance->isVibrate);
    // The settings panel has not been opened since the relaunch, so the switches must be drawn
    // right at the start.
    EXPECT_FALSE(drawnOn(At(game, "Interface/SettingsPanel/Body/SoundSwitch")));
    EXPECT_FALSE(drawnOn(At(game, "Interface/SettingsPanel/Body/VibrationSwitch")));
    Ui().OnOffVibrate();
    EXPECT_EQ(game.Store().GetInt("VibrateState", 1), 0);
}

TEST(SettingsTest, ThePagesOpenOnlyTheirWebLinks) {
    GameFixture game("pages");
    // Replaces one page's address with a link that is not a web address; it must be refused, not
    // opened.
    game.SetSetting("url.ins", "file:///etc/passwd");
    for (const char* key : {"fb", "you", "ins", "other", ""})
        Ui().OpenKestrelURL(key);
    // Only fb and you get through, in the order asked. The file link makes up the one refusal, so
    // a key without a page, such as other, must not be counted as refused.
    EXPECT_EQ(game.Engine().GetLinks().Requests(),
              (std::vector<std::string>{game.Engine().GetSettings().Get("url.fb"),
                                        game.Engine().GetSettings().Get("url.you")}));
    EXPECT_EQ(game.Engine().GetLinks().RefusedCount(), 1);
}

TEST(NewStationCardTest, TheCardComesOnItsDaysHoldsTheGameAndATapGoesOn) {
    struct Case {
        // card is the index of the child shown on the card, or -1 on a day without one.
        int dayNum, card;
    };
    for (const Case& c :
         {Case{1, 0}, Case{2, 1}, Case{4, 2}, Case{8, 3}, Case{12, 4}, Case{3, -1}, Case{0, -1}}) {
        SCOPED_TRACE(c.dayNum);
        GameFixture game("new-station");
        game.LaunchWith({{"DayNum", c.dayNum}});
        ASSERT_TRUE(scene::StartStoredDay(game.Engine()));
        rt::GameObject& panel = *Ui().newObjectPanel;
        game.Seconds(0.4);
        EXPECT_FALSE(panel.ActiveSelf());
        game.Seconds(0.7);
        ASSERT_EQ(panel.ActiveSelf(), c.card >= 0);
        if (c.card < 0) continue;
        rt::GameObject& card = *panel.GetChild(0);
        for (int n = 0; n < UIManager::kNewObjects; ++n)
            EXPECT_EQ(card.GetChild(n)->ActiveSelf(), n == c.card);
        EXPECT_EQ(game.Engine().GetTime().TimeScale(), 0);
        EXPECT_EQ(game.Engine().Audio().PlayCount("panel"), 1);
        Click(game, card);
        // The game runs again from the tap on, while the panel may take up to 0.6 s to go.
        EXPECT_EQ(game.Engine().GetTime().TimeScale(), 1);
        game.Seconds(0.6);
        EXPECT_FALSE(panel.ActiveSelf());
        EXPECT_EQ(game.Engine().Audio().PlayCount("panel"), 2);
    }
}

TEST(NewStationCardTest, ACardThatPopsUpUnderThePauseCanBeTappedAwayAndThePauseClosed) {
    GameFixture game("card-paused");
    game.LaunchWith({{"DayNum", 1}});
    ASSERT_TRUE(scene::StartStoredDay(game.Engine()));
    rt::GameObject& panel = *Ui().newObjectPanel;
    rt::GameObject& card = *panel.GetChild(0);
    Until(
        game, [&] { return panel.ActiveSelf(); }, 2);
    // The pause comes while the card pops up: the card covers the pause menu, so it must still
    // grow, take its tap and go while the game stands.
    Ui().StopGame();
    // Counted in frames: at 60 a second, 40 of them are about 0.67 s.
    game.Frames(40);
    ASSERT_TRUE(card.GetComponent<rt::Button>()->interactable);
    Click(game, card);
    game.Frames(40);
    EXPECT_FALSE(panel.ActiveSelf());
    // The tap ends only the card's own hold; the pause keeps the speed at 0.
    EXPECT_EQ(game.Engine().GetTime().TimeScale(), 0);
    Ui().ExitUIPanel(Ui().settingPanel);
    // The pause found the speed at 0 because of the card. With the card gone, closing the menu
    // must lead to 1 and not back to that 0.
    EXPECT_EQ(game.Engine().GetTime().TimeScale(), 1);
}

}  // namespace
