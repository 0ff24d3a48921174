#include <gtest/gtest.h>

#include <functional>

#include "controls/ux_manager.h"
#include "core/event_manager.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"
#include "scene/game_scenes.h"
#include "support/game_fixture.h"
#include "support/play_field.h"
#include "tutorial/guide_line_tween.h"
#include "tutorial/tutorial_hand.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_tween.h"
#include "ui/ui_manager.h"

namespace {

using testsupport::GameFixture;

TutorialManager& Tutorial() {
    return *TutorialManager::instance;
}

rt::GameObject& Spotlight() {
    return *Tutorial().tutorialSet->GetChild(0);
}

rt::GameObject& Panel(int step) {
    return *Tutorial().tutorialSet->GetChild(step);
}

// The step whose panel is up, 0 for none; a second panel up at the same time fails.
int PanelShown() {
    int shown = 0;
    for (int n = 1; n <= TutorialManager::kStepCount; ++n)
        if (Panel(n).ActiveSelf()) {
            EXPECT_EQ(shown, 0) << "panels " << shown << " and " << n << " are both up";
            shown = n;
        }
    return shown;
}

float Speed(GameFixture& game) {
    return game.Engine().GetTime().TimeScale();
}

double RealTime(GameFixture& game) {
    return game.Engine().GetTime().RealTime();
}

// Runs frames until `done` holds, at most `limit` seconds of real time (the tutorial holds the
// game time still); returns the real time that passed.
double RealUntil(GameFixture& game, double limit, const std::function<bool()>& done) {
    const double start = RealTime(game);
    while (!done()) {
        if (RealTime(game) - start > limit) {
            ADD_FAILURE() << "still waiting after " << limit << " s";
            break;
        }
        game.Frames(1);
    }
    return RealTime(game) - start;
}

// The money tutorial over the start view of day index 0: waits for it and dismisses it as a
// player does, once its button reacts.
void DismissMoneyTutorial(GameFixture& game) {
    rt::GameObject& overlay = *Tutorial().tutorialUI[0];
    RealUntil(game, 3, [&] { return overlay.ActiveSelf(); });
    rt::Button& ok = *overlay.GetComponentInChildren<rt::Button>();
    RealUntil(game, 2, [&] { return ok.interactable; });
    testsupport::Click(game, ok.Object());
    ASSERT_FALSE(overlay.ActiveSelf());
}

// Plays the four steps from a day start on day index 0 as a player does, tapping the control
// each panel shows once the spotlight has settled, and checks each step's screen.
void PlayTheSteps(GameFixture& game) {
    TutorialManager& t = Tutorial();
    for (int step = 1; step <= TutorialManager::kStepCount; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        RealUntil(game, 8, [&] { return Panel(step).ActiveSelf(); });
        EXPECT_EQ(PanelShown(), step);
        EXPECT_EQ(Speed(game), 0);
        EXPECT_TRUE(Spotlight().ActiveSelf());
        const rt::Vector3 spot = t.tutorialBGPos[static_cast<size_t>(step - 1)];
        EXPECT_EQ(Spotlight().LocalPosition(), spot);
        EXPECT_TRUE(t.hands[static_cast<size_t>(step - 1)]->ActiveInHierarchy());
        // Steps 2 and 4 are taps on the interface: the first guard keeps the play field out.
        EXPECT_EQ(t.StageGuard1->ActiveSelf(), step == 2 || step == 4);
        // The third step moves the second guard over the shelf's crates.
        EXPECT_EQ(t.StageGuard2->LocalPosition().x == 0, step >= 3);
        game.Seconds(0.4);  // the spotlight shrinks onto its spot
        testsupport::Click(game, *Panel(step).Find("Control"));
        EXPECT_FALSE(Panel(step).ActiveSelf());
        // Steps 1 and 3 hand straight on to the next; the others let the game run.
        EXPECT_EQ(Speed(game), step == 1 || step == 3 ? 0 : 1);
    }
    EXPECT_FALSE(Spotlight().ActiveSelf());
    EXPECT_FALSE(t.StageGuard1->ActiveSelf());
    EXPECT_FALSE(t.StageGuard2->ActiveSelf());
}

TEST(TutorialTest, AFreshStoreRunsTheFourStepsInOrderAndAReplayOfTheFirstDayRunsThemAgain) {
    GameFixture game("steps", true);
    DismissMoneyTutorial(game);
    ASSERT_TRUE(scene::StartStoredDay(game.Engine()));
    PlayTheSteps(game);
    // The steps' taps were real moves: the meat reached the guest.
    const auto served = [] { return UXManager::guest == 1; };
    testsupport::Until(game, served, 5);

    // A day without a served guest is played again: its clear puts the hands away and brings
    // both guards back, the second aside.
    EventManager::instance->OnClearEvent(false);
    TutorialManager& t = Tutorial();
    for (rt::GameObject* hand : t.hands)
        EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_TRUE(t.StageGuard1->ActiveSelf());
    EXPECT_TRUE(t.StageGuard2->ActiveSelf());
    EXPECT_EQ(t.StageGuard2->LocalPosition(), TutorialManager::kGuard2Aside);

    DismissMoneyTutorial(game);
    ASSERT_TRUE(scene::StartStoredDay(game.Engine()));
    PlayTheSteps(game);
}

TEST(TutorialTest, TheFirstStepWaitsForGameTimeAndItsPanelForRealTimeWhileTheGameStands) {
    GameFixture game("first-step", true);
    DismissMoneyTutorial(game);
    const rt::Time& time = game.Engine().GetTime();
    ASSERT_TRUE(scene::StartStoredDay(game.Engine()));
    const double started = time.GameTime();
    RealUntil(game, 8, [] { return Spotlight().ActiveSelf(); });
    EXPECT_NEAR(time.GameTime() - started, 5.8, 0.05);
    EXPECT_FALSE(Tutorial().StageGuard1->ActiveSelf());
    EXPECT_EQ(PanelShown(), 0);
    const double paused = time.GameTime();
    EXPECT_NEAR(RealUntil(game, 1, [] { return Panel(1).ActiveSelf(); }), 0.1, 0.05);
    EXPECT_EQ(time.GameTime(), paused);

    // The third step follows the second after 4 s of game time.
    testsupport::Click(game, *Panel(1).Find("Control"));
    RealUntil(game, 1, [] { return Panel(2).ActiveSelf(); });
    testsupport::Click(game, *Panel(2).Find("Control"));
    const double closed = time.GameTime();
    RealUntil(game, 8, [] { return Spotlight().ActiveSelf(); });
    EXPECT_NEAR(time.GameTime() - closed, 4, 0.05);
}

TEST(TutorialTest, OnlyTheFourStepsOpenAndClosingAnyPanelLetsTheGameRun) {
    GameFixture game("select", true);
    DismissMoneyTutorial(game);
    for (int none : {0, -1, 5}) {
        Tutorial().OnSelectTutorial(none);
        game.Seconds(5);
        EXPECT_FALSE(Spotlight().ActiveSelf()) << none;
        EXPECT_EQ(PanelShown(), 0) << none;
        EXPECT_EQ(Speed(game), 1) << none;
    }
    for (int step = 1; step <= TutorialManager::kStepCount; ++step) {
        Tutorial().OnSelectTutorial(step);
        RealUntil(game, 8, [&] { return Panel(step).ActiveSelf(); });
        EXPECT_EQ(Speed(game), 0) << step;
        Tutorial().CloseBtn(&Panel(step));
        EXPECT_FALSE(Spotlight().ActiveSelf()) << step;
        EXPECT_FALSE(Panel(step).ActiveSelf()) << step;
        EXPECT_EQ(Speed(game), 1) << step;
    }
}

TEST(TutorialTest, AStepThatBeginsOrEndsUnderThePauseMenuWaitsForTheMenuToClose) {
    GameFixture game("paused-step", true);
    DismissMoneyTutorial(game);
    UIManager& ui = *UIManager::instance;
    ASSERT_TRUE(scene::StartStoredDay(game.Engine()));
    // Paused while a step holds the game, the step's control tapped, then the menu closed: the
    // game stays paused under the menu and runs once it is closed.
    RealUntil(game, 8, [] { return Panel(1).ActiveSelf(); });
    ui.StopGame();
    game.Seconds(0.4);
    testsupport::Click(game, *Panel(1).Find("Control"));
    RealUntil(game, 1, [] { return Panel(2).ActiveSelf(); });
    testsupport::Click(game, *Panel(2).Find("Control"));
    EXPECT_FALSE(Panel(2).ActiveSelf());
    EXPECT_EQ(Speed(game), 0);
    ui.ExitUIPanel(ui.settingPanel);
    EXPECT_EQ(Speed(game), 1);
    // Paused while the game runs, and a step begins under the menu: closing the menu leaves the
    // step holding the game.
    ui.StopGame();
    Tutorial().OnSelectTutorial(4);
    ui.ExitUIPanel(ui.settingPanel);
    EXPECT_EQ(Speed(game), 0);
    Tutorial().CloseBtn(&Panel(4));
    EXPECT_EQ(Speed(game), 1);
}

TEST(TutorialTest, TheMoneyTutorialReactsAfterRealTimeAndItsPointersFlyIntoTheMoneyBar) {
    GameFixture game("money", true);
    TutorialManager& t = Tutorial();
    rt::GameObject& overlay = *t.tutorialUI[0];
    RealUntil(game, 3, [&] { return overlay.ActiveSelf(); });
    EXPECT_EQ(Speed(game), 0);
    for (rt::GameObject* piece : t.tutorialUI)
        EXPECT_TRUE(piece->ActiveSelf());
    EXPECT_TRUE(t.moneyBG->ActiveSelf());

    // A tap before 1.5 s of real time does nothing, although the game stands.
    rt::Button& ok = *overlay.GetComponentInChildren<rt::Button>();
    game.Seconds(1.3);
    testsupport::Click(game, ok.Object());
    EXPECT_TRUE(overlay.ActiveSelf());
    game.Seconds(0.3);
    testsupport::Click(game, ok.Object());
    EXPECT_FALSE(overlay.ActiveSelf());
    EXPECT_FALSE(t.moneyBG->ActiveSelf());
    EXPECT_EQ(Speed(game), 1);

    game.Seconds(0.6);
    for (int i = 0; i < TutorialManager::kPointerCount; ++i) {
        const rt::GameObject& pointer = *t.tutorialUI[static_cast<size_t>(i) + 1];
        EXPECT_FALSE(pointer.ActiveSelf()) << i;
        EXPECT_LT(rt::Vector3::Distance(pointer.Position(),
                                        t.targetUIPos[static_cast<size_t>(i)]->Object().Position()),
                  0.01f)
            << i;
        EXPECT_NEAR(pointer.LocalScale().x, 0.7f, 1e-3f) << i;
    }

    // Every intro of day index 0 shows it again, its pointers back where they rest.
    const rt::Vector3 flown = t.tutorialUI[1]->LocalPosition();
    ASSERT_TRUE(scene::StartStoredDay(game.Engine()));
    EventManager::instance->OnClearEvent(false);
    RealUntil(game, 3, [&] { return overlay.ActiveSelf(); });
    EXPECT_TRUE(t.tutorialUI[1]->ActiveSelf());
    EXPECT_NE(t.tutorialUI[1]->LocalPosition(), flown);
    EXPECT_FALSE(ok.interactable);

    // Other days have none.
    game.LaunchWith({{"DayNum", 1}});
    game.Seconds(3);
    EXPECT_FALSE(Tutorial().tutorialUI[0]->ActiveSelf());
    EXPECT_EQ(Speed(game), 1);
}

TEST(TutorialTest, ThePiecesAnimateInRealTimeAndHidingPutsThemBack) {
    GameFixture game("pieces", true);
    DismissMoneyTutorial(game);
    game.Engine().GetTime().SetTimeScale(0);

    // The spotlight shrinks from nine times its size on every showing.
    rt::GameObject& spotlight = Spotlight();
    spotlight.SetActive(true);
    game.Seconds(0.15);
    EXPECT_NEAR(spotlight.LocalScale().x, 5, 0.3f);
    game.Seconds(0.2);
    EXPECT_FLOAT_EQ(spotlight.LocalScale().x, 1);
    spotlight.SetActive(false);
    EXPECT_FLOAT_EQ(spotlight.LocalScale().x, TutorialTween::kHiddenSpotlightScale);

    // A hand walks its path in 1.5 s and starts it again from the first point.
    Panel(1).SetActive(true);
    TutorialHand& hand = *Tutorial().hands[0]->GetComponent<TutorialHand>();
    ASSERT_EQ(hand.pathPos.size(), static_cast<size_t>(TutorialHand::kPathPoints));
    EXPECT_EQ(hand.Object().LocalPosition(), hand.pathPos.front());
    game.Seconds(0.75);
    EXPECT_NE(hand.Object().LocalPosition(), hand.pathPos.front());
    game.Seconds(0.75 + 1.0 / 60);
    EXPECT_LT(rt::Vector3::Distance(hand.Object().LocalPosition(), hand.pathPos.front()), 30);
    Panel(1).SetActive(false);
    EXPECT_EQ(hand.Object().LocalPosition(), hand.pathPos.front());

    // A guide mark bobs up to y 5 and back, keeping x and z, and returns when hidden; its bob
    // runs in game time.
    game.Engine().GetTime().SetTimeScale(1);
    rt::GameObject& mark = game.Scene().CreateObject("Mark");
    mark.SetActive(false);
    mark.SetPosition({2, 1, 3});
    mark.AddComponent<GuideLineTween>();
    mark.SetActive(true);
    game.Seconds(0.5);
    EXPECT_NEAR(mark.Position().y, GuideLineTween::kTopY, 0.1f);
    EXPECT_FLOAT_EQ(mark.Position().x, 2);
    EXPECT_FLOAT_EQ(mark.Position().z, 3);
    game.Seconds(0.5);
    EXPECT_NEAR(mark.Position().y, 1, 0.1f);
    game.Seconds(0.2);
    mark.SetActive(false);
    EXPECT_EQ(mark.Position(), (rt::Vector3{2, 1, 3}));
}

TEST(TutorialTest, TheSettingOffLeavesTheFirstDayWithoutItsTutorial) {
    GameFixture game("off");
    ASSERT_TRUE(scene::StartStoredDay(game.Engine()));
    game.Seconds(8);
    EXPECT_EQ(Speed(game), 1);
    EXPECT_FALSE(Spotlight().ActiveSelf());
    EXPECT_FALSE(Tutorial().tutorialUI[0]->ActiveSelf());
    // No guard comes back at the day's end to catch the taps of a replay.
    EventManager::instance->OnClearEvent(false);
    game.Seconds(3);
    EXPECT_EQ(Speed(game), 1);
    EXPECT_FALSE(Tutorial().tutorialUI[0]->ActiveSelf());
    EXPECT_FALSE(
        game.Scene().Find("PlayField/Shelves/BoxSet0/TutorialGuards/Guard1")->ActiveSelf());
}

}  // namespace
