/*
 * Plays the game's day cycle inside a simulated game and checks what each cleared day leaves in
 * the store, on the stage and on the start screen. A claimed clear goes in through the event
 * manager, takes effect after a delay, and then shows up as a new day index, a running day count
 * and a theme. A change of theme also sets the truck driving. The layout tests skip the clearing,
 * set the day on the stage manager and have it place the stations directly. The managers are
 * reached through global instances, so a test builds its fixture before touching them.
 */
#include <gtest/gtest.h>

#include <set>

#include "controls/ux_manager.h"
#include "core/event_manager.h"
#include "core/prefs.h"
#include "core/stage_manager.h"
#include "core/truck_move.h"
#include "platform/sdk/analytics.h"
#include "support/game_fixture.h"

namespace {

using testsupport::GameFixture;

// Looks the manager up again on each call, so a test that relaunches or reloads the scene gets the
// current one. A reference kept from before a relaunch must not be used after it.
StageManager& Stage() {
    return *StageManager::instance;
}

// Theme of each day index: blocks of four days, park, sakura, beach, land, twice.
int ThemeOfDay(int day) {
    // Integer division picks the block and the remainder folds the second round onto the first:
    // day 22 gives 22 / 4 = 5 and 5 % 4 = 1, sakura, the same as days 4 to 7.
    return (day / 4) % 4;
}

void ClearDay(GameFixture& game) {
    EventManager::instance->OnClearEvent(true);
    // The claim advances the day only after a delay, so the clock has to run past it before the
    // store is read.
    game.Seconds(1.6);
}

TEST(DaySpineTest, FortyDayClearsFromAFreshStoreFollowTheCycle) {
    GameFixture game("forty-days");
    int day = 0;
    for (int clear = 1; clear <= 40; ++clear) {
        int cleared = day;
        // Taken before the clear, because the clear itself may change themeNum and the drive-off
        // is judged by the theme that was left.
        int themeBefore = Stage().themeNum;
        ClearDay(game);
        // Clears 1 to 32 play days 0 to 31 once. Day 31 leads back to 16, not 0, so clear 33 plays
        // day 16 and clear 40 plays day 23, leaving 24 stored.
        day = cleared == 31 ? 16 : cleared + 1;
        EXPECT_EQ(game.Store().GetInt("DayNum"), day) << "clear " << clear;
        // This count does not wrap with the day index: after clear 32 DayNum is 16 while FBDayNum
        // is 33.
        EXPECT_EQ(game.Store().GetInt("FBDayNum"), clear + 1) << "clear " << clear;
        // The fallback of -1 matches no theme, so a missing key cannot pass for the park theme,
        // which is 0.
        EXPECT_EQ(game.Store().GetInt("ThemeNum", -1), ThemeOfDay(day)) << "clear " << clear;
        // Days 1, 5, 9 and so on up to 29 show the break button in place of the start button. The
        // rule goes by day index, so days 17 and 21 offer it again in the second round.
        bool breakDue = cleared % 4 == 1 && cleared <= 29;
        EXPECT_EQ(UXManager::instance->breakTimeBtn->ActiveSelf(), breakDue) << "day " << cleared;
        EXPECT_EQ(UXManager::instance->startBtn->ActiveSelf(), !breakDue) << "day " << cleared;
        // A theme change starts the drive-off through the scenery of the theme being left.
        if (Stage().themeNum != themeBefore) {
            EXPECT_TRUE(TruckMove::instance->Object().ActiveSelf()) << "day " << cleared;
            EXPECT_EQ(TruckMove::instance->moveThemeNum, themeBefore) << "day " << cleared;
            // Letting the truck finish also matters for the next clear, which stays within the
            // theme and expects the truck to be hidden.
            game.Seconds(5);  // the whole drive-off
            EXPECT_FALSE(TruckMove::instance->Object().ActiveSelf());
        } else {
            EXPECT_FALSE(TruckMove::instance->Object().ActiveSelf()) << "day " << cleared;
        }
    }
}

// The second claim falls 0.5 s into the delay of the first. A fresh store starts at day 0 and
// count 1, so one advance gives 1 and 2, where two would give 2 and 3.
TEST(DaySpineTest, TwoClaimsWithinTheDelayAdvanceOnceAndTheNoGuestControlReplays) {
    GameFixture game("claims");
    EventManager::instance->OnClearEvent(true);
    game.Seconds(0.5);
    EventManager::instance->OnClearEvent(true);
    game.Seconds(2);
    EXPECT_EQ(game.Store().GetInt("DayNum"), 1);
    EXPECT_EQ(game.Store().GetInt("FBDayNum"), 2);
    int resets = 0;
    // Added after the claims have run out, so that only the replay below is counted.
    EventManager::instance->ClearDay.AddListener([&] { ++resets; });
    // With false the reset event fires inside the call, without the delay, and both stored
    // counters stay as they were.
    EventManager::instance->OnClearEvent(false);
    EXPECT_EQ(resets, 1);  // at once
    EXPECT_FALSE(EventManager::instance->isClick);
    EXPECT_EQ(game.Store().GetInt("DayNum"), 1);
    EXPECT_EQ(game.Store().GetInt("FBDayNum"), 2);
}

TEST(DaySpineTest, FirstLaunchLogsTheStageZeroClearOnceAndNeverAgain) {
    GameFixture game("first-launch");
    // Counts the clear events logged so far and checks the parameters of each on the way.
    auto clears = [&] {
        int n = 0;
        for (const auto& e : game.Engine().Analytics().Events())
            if (e.name == "clear") {
                ++n;
                EXPECT_EQ(e.parameters,
                          (rt::AnalyticsSdk::Parameters{{"retention", 0}, {"stage", 0}}));
            }
        return n;
    };
    EXPECT_EQ(clears(), 1);
    EXPECT_EQ(game.Store().GetInt("FirstCheck"), 1);
    // Starts the game again on the same data, where FirstCheck is already 1. The count drops from
    // 1 to 0, so it covers the events of the current launch only.
    game.Launch();
    EXPECT_EQ(clears(), 0);
}

// Which stations a day lays out: counts and positions, one row per day index.
struct Layout {
    int plates;    // 1, 2 or 3
    int boxSet;    // the one shelf shown
    // Also decides the other variant: whichever one is not named here must be hidden.
    int grill;     // -1 none, else the variant shown
    int grillPos;  // index into grillPos when grill 0 is shown (-1: not placed)
    int boards;    // 0, 1 or 2
    int fryer;     // -1 none, else the variant
    // Stands for both juice objects, which are shown and hidden together.
    bool juice;
    // Does two jobs: 0 or more means the waffle station is shown, and the number is its index into
    // the stage's wafflePos.
    int wafflePos;  // -1 none
    bool candy;
    // Stands for both sakura objects, shown together.
    bool sakura;
};

// The row number is the day index, so rows must stay in order. Days 0 to 3 build the park up step
// by step, and days 16 to 19 repeat day 3 with a different number of plates on some days. Row 12,
// for example, reads: two plates, shelf 4, no grill, no boards, fryer 0, no juice, waffle at
// position 1, candy.
const Layout kLayouts[32] = {
    {1, 0, 0, 0, 0, -1, false, -1, false, false},  // 0
    {1, 1, 0, 1, 1, -1, false, -1, false, false},  // 1
    {1, 1, 0, 2, 1, 0, false, -1, false, false},   // 2
    {2, 1, 0, 2, 2, 0, false, -1, false, false},   // 3
    {1, 2, 1, -1, 0, 1, false, -1, false, true},   // 4
    {2, 2, 1, -1, 0, 1, false, -1, false, true},   // 5
    {2, 2, 1, -1, 0, 1, false, -1, false, true},   // 6
    {2, 2, 1, -1, 0, 1, false, -1, false, true},   // 7
    {1, 3, -1, -1, 2, -1, true, 0, false, false},  // 8
    {2, 3, -1, -1, 2, -1, true, 0, false, false},  // 9
    {2, 3, -1, -1, 2, -1, true, 0, false, false},  // 10
    {2, 3, -1, -1, 2, -1, true, 0, false, false},  // 11
    {2, 4, -1, -1, 0, 0, false, 1, true, false},   // 12
    {2, 4, -1, -1, 0, 0, false, 1, true, false},   // 13
    {2, 4, -1, -1, 0, 0, false, 1, true, false},   // 14
    {3, 4, -1, -1, 0, 0, false, 1, true, false},   // 15
    {3, 1, 0, 2, 2, 0, false, -1, false, false},   // 16
    {2, 1, 0, 2, 2, 0, false, -1, false, false},   // 17
    {2, 1, 0, 2, 2, 0, false, -1, false, false},   // 18
    {3, 1, 0, 2, 2, 0, false, -1, false, false},   // 19
    {2, 2, 1, -1, 0, 1, false, -1, false, true},   // 20
    {2, 2, 1, -1, 0, 1, false, -1, false, true},   // 21
    {2, 2, 1, -1, 0, 1, false, -1, false, true},   // 22
    {3, 2, 1, -1, 0, 1, false, -1, false, true},   // 23
    {2, 3, -1, -1, 2, -1, true, 0, false, false},  // 24
    {2, 3, -1, -1, 2, -1, true, 0, false, false},  // 25
    {3, 3, -1, -1, 2, -1, true, 0, false, false},  // 26
    {2, 3, -1, -1, 2, -1, true, 0, false, false},  // 27
    {2, 4, -1, -1, 0, 0, false, 1, true, false},   // 28
    {2, 4, -1, -1, 0, 0, false, 1, true, false},   // 29
    {2, 4, -1, -1, 0, 0, false, 1, true, false},   // 30
    {3, 4, -1, -1, 0, 0, false, 1, true, false},   // 31
};

void ExpectAt(const rt::GameObject* o, const rt::Vector3& p, const std::string& what) {
    // A fatal assertion leaves only this helper, so the position is not read through a null
    // pointer, while the calling test carries on with its next check.
    ASSERT_NE(o, nullptr) << what;
    EXPECT_LT(rt::Vector3::Distance(o->Position(), p), 1e-3f)
        << what << " at " << rt::ToString(o->Position()) << ", expected " << rt::ToString(p);
}

TEST(DaySpineTest, EveryDayIndexLaysOutItsStations) {
    GameFixture game("layouts");
    StageManager& s = Stage();
    for (int day = 0; day < 32; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        const Layout& l = kLayouts[day];
        // One stage is reused for all 32 days, so the objects of the previous day are switched off
        // first; otherwise they could still be showing and be taken for this day's.
        s.AllOffObject();
        s.dayNum = day;
        if (day >= 4) s.themeNum = 0;  // the theme sets choose their own theme
        s.SettingObjects();
        // Plates fill from index 0: a count of 2 means plates 0 and 1 are on and plate 2 is off.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(s.plates[i]->ActiveSelf(), i < l.plates) << i;
        if (l.plates == 1) ExpectAt(s.plates[0], {0, 5, 7.91f}, "plate 0");
        if (l.plates == 2) {
            ExpectAt(s.plates[0], {-1.5f, 5, 7.91f}, "plate 0");
            ExpectAt(s.plates[1], {1.5f, 5, 7.91f}, "plate 1");
        }
        // The three plates stand 3 apart around the middle, at x = -3, 0 and 3.
        if (l.plates == 3)
            for (int i = 0; i < 3; ++i)
                ExpectAt(s.plates[i], {-3.0f + 3 * i, 5, 7.91f}, "plate");
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(s.boxSets[i]->ActiveSelf(), i == l.boxSet) << i;
        // A value of -1 equals no index, so both variants must then be hidden. The shelves and
        // fryers are compared in the same way.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(s.grill[i]->ActiveSelf(), i == l.grill) << i;
        if (l.grillPos >= 0) ExpectAt(s.grill[0], s.grillPos[l.grillPos], "grill 0");
        EXPECT_EQ(s.board[0]->ActiveSelf(), l.boards >= 1);
        EXPECT_EQ(s.board[1]->ActiveSelf(), l.boards == 2);
        if (l.boards == 1) {
            EXPECT_NEAR(s.board[0]->Position().x, 0, 1e-4);
        }
        // The height of the second board is compared with the first instead of a fixed number: the
        // two must stand level.
        if (l.boards == 2) {
            EXPECT_NEAR(s.board[0]->Position().x, -3, 1e-4);
            EXPECT_NEAR(s.board[1]->Position().x, 0.1f, 1e-4);
            EXPECT_NEAR(s.board[1]->Position().y, s.board[0]->Position().y, 1e-4);
        }
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(s.fried[i]->ActiveSelf(), i == l.fryer) << i;
        EXPECT_EQ(s.juice[0]->ActiveSelf(), l.juice);
        EXPECT_EQ(s.juice[1]->ActiveSelf(), l.juice);
        EXPECT_EQ(s.waffle->ActiveSelf(), l.wafflePos >= 0);
        if (l.wafflePos >= 0) ExpectAt(s.waffle, s.wafflePos[l.wafflePos], "waffle");
        EXPECT_EQ(s.candy->ActiveSelf(), l.candy);
        EXPECT_EQ(s.sakuraObj[0]->ActiveSelf(), l.sakura);
        EXPECT_EQ(s.sakuraObj[1]->ActiveSelf(), l.sakura);
        EXPECT_TRUE(s.trashTong->ActiveSelf());
        int theme = day < 4 ? 0 : ThemeOfDay(day);
        for (int t = 0; t < 4; ++t) {
            EXPECT_EQ(s.themeBGObj[t]->ActiveSelf(), t == theme) << "theme " << t;
            EXPECT_EQ(s.startThemeBGObj[t]->ActiveSelf(), t == theme) << "theme " << t;
            // The looks of a plate start at child 1, hence t + 1. ActiveSelf reads an object's own
            // flag, so plates hidden on this day are checked too.
            for (rt::GameObject* plate : s.plates)
                EXPECT_EQ(plate->GetChild(t + 1)->ActiveSelf(), t == theme) << "look " << t;
        }
        EXPECT_EQ(s.GetTargetGuest(), s.targetGuest[day]);
    }
}

TEST(DaySpineTest, TheGrillSlotsAreRecordedWhereTheGrillStands) {
    GameFixture game("grill-slots");
    Stage().SettingObjects();  // day 0: grill 0 at (0, 1.712, 2.9)
    rt::GameObject* grill = Stage().grill[0];
    for (int i = 0; i < 3; ++i) {
        rt::GameObject* slot = grill->GetChild(i);
        ASSERT_NE(slot, nullptr);
        EXPECT_NE(slot->Position(), rt::Vector3::Zero());
    }
    // The position of a plate depends on the day's plate count, so the recorded one has to be
    // where plate 0 ends up after the layout.
    EXPECT_EQ(UXManager::instance->platesPos[0], Stage().plates[0]->Position());
}

TEST(DaySpineTest, TheWipeReturnsEveryKeyToItsDefault) {
    GameFixture game("wipe");
    // Default plus 7 differs from the default for each key, so a key the wipe misses is noticed.
    for (const Prefs::IntKey& k : Prefs::AllIntKeys())
        game.Store().SetInt(k.name, k.defaultValue + 7);
    for (const Prefs::StringKey& k : Prefs::AllStringKeys())
        game.Store().SetString(k.name, "x");
    game.Store().Flush();  // the old progress is on disk
    // A static member outlives the scene, so reloading alone would not bring it back to 0.
    UXManager::guest = 3;
    UXManager::instance->ReLoadScene();
    game.Frames(2);
    EXPECT_EQ(UXManager::guest, 0);
    for (const Prefs::IntKey& k : Prefs::AllIntKeys()) {
        if (std::string(k.name) == "FirstCheck") continue;  // the new start writes it again
        // The new start stores the truck it drives, which is the first one again.
        if (std::string(k.name) == "LastTruckNum") {
            // The fallback of -1 tells a stored 0 from a missing key.
            EXPECT_EQ(game.Store().GetInt(k.name, -1), 0);
            continue;
        }
        EXPECT_FALSE(game.Store().HasKey(k.name)) << k.name;
    }
    EXPECT_EQ(game.Store().GetInt("FirstCheck"), 1);
    EXPECT_EQ(Stage().dayNum, 0);
    EXPECT_EQ(Stage().fBDayNum, 1);
    EXPECT_EQ(Prefs::Get(game.Store(), Prefs::LastAccessDate), "new");
    EXPECT_FALSE(game.Store().HasKey("PREF_IDCU"));
    // The wipe reached the disk with the first-launch flush.
    game.Launch();
    // The key is still absent after a relaunch, and reading it through Prefs then gives its
    // default, 0.
    EXPECT_FALSE(game.Store().HasKey("DayNum"));
    EXPECT_EQ(Prefs::Get(game.Store(), Prefs::DayNum), 0);
}

TEST(DaySpineTest, OutOfRangeStoredValuesKeepTheGameRunning) {
    // A day index outside 0..31 comes back into the cycle (above: day 16, below: day 0) with
    // the theme of that day, said once in the store's voice; a theme outside 0..3 is kept and
    // shows the park looks.
    struct Case {
        int day, theme, fbDay;
        int playedDay, playedTheme, seconds;
    };
    for (Case c :
         {Case{999, 0, 5, 16, 0, 30}, Case{-3, 2, 1, 0, 0, 20}, Case{5, -1, -5, 5, -1, 25},
          Case{5, 7, 1, 5, 7, 25}, Case{32, 2, 40, 16, 0, 30}, Case{31, 3, 32, 31, 3, 40}}) {
        SCOPED_TRACE("day " + std::to_string(c.day) + " theme " + std::to_string(c.theme));
        GameFixture game("range");
        game.LaunchWith({{"DayNum", c.day}, {"ThemeNum", c.theme}, {"FBDayNum", c.fbDay}});
        // Fetched after LaunchWith, so it is the manager that read the stored values.
        StageManager& s = Stage();
        EXPECT_EQ(s.dayNum, c.playedDay);
        EXPECT_EQ(s.themeNum, c.playedTheme);
        std::vector<std::string> expectedLog;
        // Only a day that had to be changed is logged. Day 31 is the last valid index and stays
        // silent, while 32 is reported and played as 16.
        if (c.day != c.playedDay)
            expectedLog.push_back("store: \"DayNum\" holds " + std::to_string(c.day) +
                                  ", outside 0..31; playing day index " +
                                  std::to_string(c.playedDay));
        EXPECT_EQ(game.log, expectedLog);
        int shownTheme = (c.playedTheme < 0 || c.playedTheme > 3) ? 0 : c.playedTheme;
        EXPECT_TRUE(s.themeBGObj[shownTheme]->ActiveSelf());
        EXPECT_TRUE(s.startThemeBGObj[shownTheme]->ActiveSelf());
        EXPECT_EQ(UXManager::instance->secCnt, c.seconds);
        s.SettingObjects();
        // The day played has its plates and its target.
        EXPECT_EQ(s.GetTargetGuest(), s.targetGuest[static_cast<size_t>(c.playedDay)]);
        EXPECT_TRUE(s.plates[0]->ActiveSelf());
        EXPECT_TRUE(s.trashTong->ActiveSelf());
        ClearDay(game);
        game.Seconds(5);
        // The day count is not mended like the day index: a stored -5 becomes -4.
        EXPECT_EQ(game.Store().GetInt("FBDayNum"), c.fbDay + 1);
        EXPECT_EQ(game.Store().GetInt("DayNum"), c.playedDay == 31 ? 16 : c.playedDay + 1);
    }
}

TEST(DaySpineTest, ClearingDay31WrapsTo16InTheParkThemeStoredBeforeTheResetEvent) {
    GameFixture game("wrap");
    game.LaunchWith({{"DayNum", 31}, {"FBDayNum", 32}, {"ThemeNum", 3}});
    // Stays -1 if the reset event never fires, so the check below also proves that the listener
    // ran.
    int storedThemeAtReset = -1;
    EventManager::instance->ClearDay.AddListener(
        [&] { storedThemeAtReset = game.Store().GetInt("ThemeNum"); });
    ClearDay(game);
    EXPECT_EQ(game.Store().GetInt("DayNum"), 16);
    EXPECT_EQ(game.Store().GetInt("FBDayNum"), 33);
    EXPECT_EQ(storedThemeAtReset, 0);
    EXPECT_EQ(TruckMove::instance->moveThemeNum, 3);  // leaving the land theme
}

// Days 16 and 17 lie in the same park block, so there is no theme to leave and the truck stays
// hidden.
TEST(DaySpineTest, ClearingDay16LeavesTheThemeAlone) {
    GameFixture game("day16");
    game.LaunchWith({{"DayNum", 16}, {"FBDayNum", 33}, {"ThemeNum", 0}});
    game.Store().SetInt("ThemeNum", 0);
    ClearDay(game);
    EXPECT_EQ(game.Store().GetInt("DayNum"), 17);
    EXPECT_EQ(game.Store().GetInt("ThemeNum"), 0);
    EXPECT_FALSE(TruckMove::instance->Object().ActiveSelf());
}

TEST(DaySpineTest, AMissingManagerIsReportedOnceAndTheDayStillAdvances) {
    GameFixture game("missing-manager");
    game.Scene().Destroy(*game.Scene().Find("Managers/UIManager"));
    game.Frames(1);
    // Two clears with the manager gone: the day reaches 2, yet the log holds a single line, so the
    // second miss is not reported again.
    ClearDay(game);
    ClearDay(game);
    EXPECT_EQ(game.Store().GetInt("DayNum"), 2);
    EXPECT_EQ(game.log,
              (std::vector<std::string>{
                  "UIManager is missing: Managers/EventManager skipped paying the receipt"}));
}

}  // namespace
