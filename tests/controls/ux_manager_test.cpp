// The play-field controls: the day clock, the start or break-time choice, the selection and the
// destination buttons, the drop points above the plates and the timers over the stations.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "controls/ux_manager.h"
#include "core/event_manager.h"
#include "core/stage_manager.h"
#include "core/timer.h"
#include "food/food_object.h"
#include "food/food_real_object.h"
#include "food/grill_position_check.h"
#include "platform/physics/physics.h"
#include "support/play_field.h"

namespace {

using FoodInfo::State;
using testsupport::At;
using testsupport::Click;
using testsupport::GameFixture;
using testsupport::Tap;
using testsupport::Until;

constexpr const char* kShrimp = "PlayField/Shelves/BoxSet0/Foods/Shrimp11";
constexpr const char* kOtherShrimp = "PlayField/Shelves/BoxSet0/Foods/Shrimp10";
// A meat is looked up at the Body below its Rig, whereas a shrimp is found at its own root. The
// shorter path would not lead to the same object.
constexpr const char* kMeat = "PlayField/Shelves/BoxSet0/Foods/Meat11/Rig/Body";
constexpr const char* kOtherMeat = "PlayField/Shelves/BoxSet0/Foods/Meat10/Rig/Body";
constexpr const char* kGrillPanel = "Interface/InGame/GrillPanel";
constexpr const char* kPlatePanel = "Interface/InGame/PlatePanel";
constexpr const char* kTrash = "Interface/InGame/TrashBtn";
constexpr const char* kCatcher = "Interface/InGame/Catcher";

// The instance is read again at each call, so tests that launch several times do not hold on to a
// manager from an earlier launch.
UXManager& Ux() {
    return *UXManager::instance;
}

// A button inside a hidden panel counts as not shown, even if its own flag is on.
bool Shown(GameFixture& game, const char* path) {
    return At(game, path).ActiveInHierarchy();
}

// The label is followed through one 25-second day: 24 at 1.55 s, 1 at 24.55 s and 0 at 25.55 s,
// where isStop turns on and the clock stops running.
TEST(DayClockTest, PlayStartsOneAndAHalfSecondsIntoTheDayAndTheClockStopsAtZero) {
    GameFixture game("day-clock");
    game.LaunchWith({{"DayNum", 5}});
    EXPECT_EQ(Ux().secCnt, 25);
    ASSERT_TRUE(scene::StartStoredDay(game.Engine()));
    rt::Text& label = *At(game, "Interface/InGame/Clock/Seconds").GetComponent<rt::Text>();
    EXPECT_EQ(label.text, "25");
    game.Seconds(1.4);
    EXPECT_FALSE(FoodInfo::AllFoodInfo::isPlay);
    // Play has not begun at 1.4 s, so this tap must select nothing.
    Tap(game, At(game, "PlayField/Shelves/BoxSet1/Foods/Shrimp11"));
    EXPECT_EQ(Ux().objTemp, nullptr);
    game.Seconds(0.15);
    EXPECT_TRUE(FoodInfo::AllFoodInfo::isPlay);
    EXPECT_EQ(label.text, "24");
    EXPECT_TRUE(Ux().ClockRunning());
    game.Seconds(23);
    EXPECT_FALSE(Ux().isStop);
    EXPECT_EQ(label.text, "1");
    game.Seconds(1);
    EXPECT_TRUE(Ux().isStop);
    EXPECT_FALSE(Ux().ClockRunning());
    EXPECT_EQ(label.text, "0");
    // Three more seconds after the end show that the count stays at zero and does not run
    // negative.
    game.Seconds(3);
    EXPECT_EQ(Ux().secCnt, 0);

    // A day index outside the table keeps the day length it had.
    StageManager::instance->dayNum = 40;
    Ux().SetDaySeconds();
    EXPECT_EQ(Ux().secCnt, 0);
    // The launch ends with 30 and not with the 0 left above, so the spent count does not carry
    // over into a new launch.
    game.LaunchWith({{"DayNum", 99}});
    EXPECT_EQ(Ux().secCnt, 30);
}

TEST(BreakTimeTest, TheBreakWaitingAtLaunchFollowsTheMiniGameCycleOverFourLaps) {
    // Days run 0..31, then 16..31 again; a break is offered after the day indexes 1, 5, ...
    // 29, and each break played moves the 16-slot mini-game counter on by one.
    int day = 0, slot = 0, breaks = 0;
    // The first run through the days offers 8 breaks (after 1, 5, ... 29) and each later run
    // through 16..31 offers 4 (after 17, 21, 25 and 29). The 64 breaks are therefore 8 + 14 * 4,
    // and the counter wraps four times.
    while (breaks < 4 * 16) {
        const int cleared = day;
        day = cleared == 31 ? 16 : cleared + 1;
        if (cleared % 4 != 1 || cleared > 29) {
            EXPECT_FALSE(UXManager::IsBreakPending(day, slot)) << day << ", " << slot;
            continue;
        }
        EXPECT_TRUE(UXManager::IsBreakPending(day, slot)) << day << ", " << slot;
        slot = (slot + 1) % 16;
        // With the counter moved on, the same day must stop offering its break, or a player could
        // take it again at the next launch.
        EXPECT_FALSE(UXManager::IsBreakPending(day, slot)) << "played: " << day << ", " << slot;
        ++breaks;
    }
    // The pairs met only after the counter wrapped, at a launch.
    GameFixture game("break-time");
    // These follow from the loop above: the first run uses slots 0 to 7, the next two use 8 to 15,
    // and the fourth starts over with slot 0 after day index 17, which makes day 18 with slot 0.
    for (auto [d, s] : {std::pair{18, 0}, {22, 1}, {26, 2}, {30, 3}}) {
        game.LaunchWith({{"DayNum", d}, {"MiniGameCnt", s}});
        EXPECT_TRUE(Ux().breakTimeBtn->ActiveSelf()) << d;
        EXPECT_FALSE(Ux().startBtn->ActiveSelf()) << d;
    }
    // The same day with the counter already at 1 means its break has been played, so the start
    // button is back.
    game.LaunchWith({{"DayNum", 18}, {"MiniGameCnt", 1}});
    EXPECT_TRUE(Ux().startBtn->ActiveSelf());
}

// Each test that uses this fixture gets a fresh game with its day already started. The lookups
// return references, and the cast throws if the path holds another kind of food.
class SelectionTest : public ::testing::Test {
protected:
    SelectionTest() : game("selection") { testsupport::StartDay(game); }
    FoodObject& Shrimp(const char* path = kShrimp) {
        return dynamic_cast<FoodObject&>(testsupport::Food(game, path));
    }
    FoodRealObject& Meat(const char* path = kMeat) {
        return dynamic_cast<FoodRealObject&>(testsupport::Food(game, path));
    }
    // A shrimp grilled on the grill, not selected.
    FoodObject& GrilledShrimp() {
        // The click on the grill button ends the selection, so the shrimp comes back cooked and
        // free to be tapped. It still holds its grill slot.
        FoodObject& shrimp = Shrimp();
        Tap(game, shrimp.Object());
        Click(game, At(game, "Interface/InGame/GrillPanel/ThreeSlots"));
        Until(
            game, [&] { return shrimp.state == State::Grill; }, 6);
        return shrimp;
    }
    GameFixture game;
};

TEST_F(SelectionTest, ARawFoodShowsTheGrillButtonAndACancelDropsItBackToBePickedAgain) {
    FoodObject& shrimp = Shrimp();
    // Kept from before the pick, because the drop back is judged against this place in the crate.
    const rt::Vector3 start = shrimp.Object().Position();
    Tap(game, shrimp.Object());
    EXPECT_TRUE(shrimp.isSelected);
    // A raw food is lifted to a height of 4.5; a grilled one goes to 5, as a later test checks.
    EXPECT_NEAR(shrimp.Object().Position().y, 4.5f, 0.05f);
    EXPECT_TRUE(Shown(game, kGrillPanel));
    EXPECT_TRUE(Shown(game, "Interface/InGame/GrillPanel/ThreeSlots"));
    EXPECT_FALSE(Shown(game, "Interface/InGame/GrillPanel/TwoSlots"));
    EXPECT_FALSE(Shown(game, kPlatePanel));
    EXPECT_FALSE(Shown(game, kTrash));
    EXPECT_TRUE(Shown(game, kCatcher));
    // The catcher shows at once, but it is given a frame before it must be interactable. The tap
    // below depends on that.
    game.Frames(1);
    EXPECT_TRUE(At(game, kCatcher).GetComponent<rt::Button>()->interactable);
    // A tap beside every button: the catcher cancels, the shrimp drops back into its crate.
    testsupport::TapScreen(game, {540, 1700});
    EXPECT_EQ(Ux().objTemp, nullptr);
    EXPECT_FALSE(shrimp.isSelected);
    EXPECT_FALSE(Shown(game, kGrillPanel));
    EXPECT_FALSE(Shown(game, kCatcher));
    game.Seconds(1.5);
    EXPECT_LT(rt::Vector3::Distance(shrimp.Object().Position(), start), 0.2f);
    // The scale is compared exactly, so the cancel has to restore the starting scale and not just
    // come near it.
    EXPECT_EQ(shrimp.Object().LocalScale(), shrimp.startScale);
    Tap(game, shrimp.Object());
    EXPECT_EQ(Ux().objTemp, &shrimp.Object());
    // Another food: the first one is let go first.
    Tap(game, Shrimp(kOtherShrimp).Object());
    // The grill panel must survive the change of food: letting go of the first shrimp may not
    // leave it hidden for the second.
    EXPECT_EQ(Ux().objTemp, &Shrimp(kOtherShrimp).Object());
    EXPECT_FALSE(shrimp.isSelected);
    EXPECT_TRUE(Shown(game, kGrillPanel));
}

TEST_F(SelectionTest, WhileOneMeatIsHeldNoOtherMeatAnswersButOtherFoodDoes) {
    Tap(game, Meat().Object());
    ASSERT_TRUE(Meat().isSelected);
    Tap(game, Meat(kOtherMeat).Object());
    EXPECT_FALSE(Meat(kOtherMeat).isSelected);
    EXPECT_EQ(Ux().objTemp, &Meat().Object());
    Tap(game, Shrimp().Object());
    EXPECT_EQ(Ux().objTemp, &Shrimp().Object());
    EXPECT_FALSE(Meat().isSelected);
    // The flag is shared by all the meats, so letting one go has to clear it along with that
    // meat's own isSelected.
    EXPECT_FALSE(FoodRealObject::realSelected);
}

TEST_F(SelectionTest, AFinishedFoodShowsOnlyThePlatesAndTheTrashAndAFullGrillNoGrillButton) {
    FoodObject& shrimp = GrilledShrimp();
    Tap(game, shrimp.Object());
    EXPECT_TRUE(shrimp.isSelected);
    EXPECT_NEAR(shrimp.Object().Position().y, 5, 0.05f);
    EXPECT_TRUE(Shown(game, kPlatePanel));
    EXPECT_TRUE(Shown(game, "Interface/InGame/PlatePanel/PlateBtn0"));
    EXPECT_FALSE(Shown(game, "Interface/InGame/PlatePanel/PlateBtn1"));  // one plate today
    EXPECT_TRUE(Shown(game, kTrash));
    EXPECT_FALSE(Shown(game, kGrillPanel));
    // Lets the grilled shrimp go before the grill is filled, so the next tap starts from no
    // selection.
    Ux().SelectBG();
    for (int slot = 0; slot < 3; ++slot)
        GrillPositionCheck::instance->SetGrillPosZero(slot);
    Tap(game, Shrimp(kOtherShrimp).Object());
    // The selection itself still works with a full grill; the missing button is the one
    // difference.
    EXPECT_EQ(Ux().objTemp, &Shrimp(kOtherShrimp).Object());
    EXPECT_FALSE(Shown(game, kGrillPanel));
}

// The first day leaves a grill instance behind that is not null, and the second day hides it.
// Asking whether an instance exists is therefore not enough to offer the grill button; the grill
// must also be showing.
TEST(GrillButtonTest, ADayWithoutAGrillOffersNoGrillEvenToAGrillableFood) {
    GameFixture game("no-grill");
    // A park day shows the grill (it becomes the grill in use), then a beach day hides it.
    ASSERT_TRUE(scene::ShowDay(game.Engine(), 0));
    game.Frames(1);
    ASSERT_NE(GrillPositionCheck::instance.Get(), nullptr);
    ASSERT_TRUE(scene::ShowDay(game.Engine(), 8));
    // The park's shelf in place of the beach's, whose crates stand in the same places.
    StageManager::instance->boxSets[3]->SetActive(false);
    StageManager::instance->BoxSetting(1);
    // ShowDay lays the day out without starting it, so the clock is started by hand and run past
    // the one and a half seconds before play.
    Ux().StartStageTimer();
    game.Seconds(1.6);
    auto& tomato = testsupport::Food(game, "PlayField/Shelves/BoxSet1/Foods/Tomato11");
    const rt::Vector3 start = tomato.Object().Position();
    Tap(game, tomato.Object());
    ASSERT_EQ(Ux().objTemp, &tomato.Object());
    EXPECT_FALSE(Shown(game, kGrillPanel));
    // Even sent there, it stays: a hidden grill takes nothing.
    Ux().ClickMoveBtn(UXManager::kGrillBtn);
    // cookNum is the index of the slot a food cooks in, so -1 shows that the grill took nothing.
    EXPECT_EQ(tomato.cookNum, -1);
    EXPECT_EQ(tomato.state, State::Real);
    game.Seconds(1.5);
    EXPECT_LT(rt::Vector3::Distance(tomato.Object().Position(), start), 0.3f);
}

// Follows two grilled shrimps to the same plate: first refused because no guest waits there, then
// served one after the other within three seconds, so that the second has to start its fall
// higher.
TEST_F(SelectionTest, APlateWithoutAWaitingGuestRefusesAndServedFoodDropsHigherWithinThreeSeconds) {
    FoodObject& first = Shrimp();
    FoodObject& second = Shrimp(kOtherShrimp);
    for (FoodObject* shrimp : {&first, &second}) {
        Tap(game, shrimp->Object());
        Click(game, At(game, "Interface/InGame/GrillPanel/ThreeSlots"));
    }
    // The second shrimp went on the grill last, so its turn to Grill is the one to wait for.
    Until(
        game, [&] { return second.state == State::Grill; }, 6);
    Tap(game, first.Object());
    Click(game, At(game, "Interface/InGame/PlatePanel/PlateBtn0"));
    EXPECT_EQ(Ux().objTemp, nullptr);
    EXPECT_FALSE(first.isSelected);
    EXPECT_FALSE(first.isPlate);
    EXPECT_EQ(first.state, State::Grill);
    // A refusal costs nothing: the shrimp stays grilled and keeps its slot, so it can be picked
    // and served again below.
    EXPECT_TRUE(first.HoldsGrillSlot());

    const rt::Vector3 plate = StageManager::instance->plates[0]->Position();
    // This flag stands for a guest waiting at plate 0 and is what turns the refusal into a
    // serving.
    Ux().isSetting[0] = true;
    game.Seconds(1);
    // Read before the serving, because the shrimp gives up its slot then and the checks below
    // still need the index.
    const int slot = first.cookNum;
    const rt::Image& burn = *Ux().fireTimer->GetChild(slot)->GetChild(1)->GetComponent<rt::Image>();
    EXPECT_GT(burn.FillAmount(), 0);
    Tap(game, first.Object());
    Click(game, At(game, "Interface/InGame/PlatePanel/PlateBtn0"));
    EXPECT_TRUE(first.isPlate);
    EXPECT_FALSE(first.HoldsGrillSlot());
    // A taken slot reads as the zero vector, which is also how SetGrillPosZero blocks one. Any
    // other position means the slot is free again.
    EXPECT_NE(GrillPositionCheck::instance->SlotPosition(slot), rt::Vector3::Zero());
    EXPECT_EQ(burn.FillAmount(), 0);
    // The drop point climbs 0.75 per dish: plate height + 0.75 after the first and + 1.5 after the
    // second. Three seconds after the last dish it returns to a height of 5.
    EXPECT_EQ(Ux().platesPos[0], plate + rt::Vector3(0, 0.75f, 0));
    game.Seconds(0.55);
    EXPECT_LT(rt::Vector3::Distance(first.Object().Position(), plate + rt::Vector3(0, 0.75f, 0)),
              0.15f);
    // A second dish within the three seconds drops from higher up; then the height resets.
    Tap(game, second.Object());
    Click(game, At(game, "Interface/InGame/PlatePanel/PlateBtn0"));
    EXPECT_EQ(Ux().platesPos[0], plate + rt::Vector3(0, 1.5f, 0));
    game.Seconds(3.1);
    EXPECT_EQ(Ux().platesPos[0], rt::Vector3(plate.x, 5, plate.z));
    // A served dish is no longer picked up.
    Tap(game, first.Object());
    EXPECT_EQ(Ux().objTemp, nullptr);
}

TEST_F(SelectionTest, AButtonNumberWithoutADestinationLetsTheFoodDropBack) {
    FoodObject& shrimp = Shrimp();
    // These numbers lie below, between and above those that lead somewhere. Each must end the
    // selection cleanly instead of leaving the food hanging.
    for (int btnNum : {-1, 4, 11, 42}) {
        Tap(game, shrimp.Object());
        ASSERT_TRUE(shrimp.isSelected) << btnNum;
        Ux().ClickMoveBtn(btnNum);
        EXPECT_FALSE(shrimp.isSelected) << btnNum;
        EXPECT_EQ(Ux().objTemp, nullptr) << btnNum;
        // A food left kinematic would ignore gravity and stay in the air.
        EXPECT_FALSE(shrimp.rb->isKinematic) << btnNum;
        // Time for the shrimp to land, since the next round taps the same one.
        game.Seconds(1.5);
    }
}

TEST_F(SelectionTest, StationTimersShowOverTheirAnchorsAfterTheirWaitAndFillPerPhysicsStep) {
    rt::GameObject& element = *Ux().timer->GetChild(14);
    Timer& filler = *element.GetChild(1)->GetComponent<Timer>();
    const rt::Vector3 anchor = Ux().timerPos[14];
    // A station timer waits in a coroutine before it shows, so an unchanged count proves that the
    // numbers outside the range started nothing.
    const size_t before = game.Engine().Coroutines().Count();
    for (int outside : {2, 17, -5})
        Ux().OtherStartTimer(outside);
    EXPECT_EQ(game.Engine().Coroutines().Count(), before);
    // The candy machine's left head: element 14 after 1.8 s of real time, even while paused.
    Ux().OtherStartTimer(15);
    // Stopping game time separates the two clocks involved: the wait still runs out at 1.8 s,
    // while the fill, driven by physics steps, stands still.
    game.Engine().GetTime().SetTimeScale(0);
    game.Seconds(1.75);
    EXPECT_FALSE(element.ActiveSelf());
    game.Seconds(0.1);
    ASSERT_TRUE(element.ActiveSelf());
    // The share added per physics step: 125 steps * 0.008 = 1, a full image.
    EXPECT_FLOAT_EQ(filler.timerValue, 0.008f);
    // The anchor is a point in the world and the element sits on the screen, so the anchor is
    // projected before the two are compared.
    const rt::Vector2 spot = testsupport::OnScreen(game, anchor);
    EXPECT_LT((rt::Vector2{element.Position().x, element.Position().y} - spot).Magnitude(), 0.5f);
    game.Seconds(1);
    EXPECT_EQ(filler.myImage->FillAmount(), 0);  // no physics steps at game speed 0
    game.Engine().GetTime().SetTimeScale(1);
    // 125 physics steps fill it; then it empties and hides.
    const int64_t steps = game.Engine().GetTime().FixedStepCount();
    Until(
        game, [&] { return !element.ActiveSelf(); }, 3);
    EXPECT_NEAR(game.Engine().GetTime().FixedStepCount() - steps, 125, 1);
    EXPECT_EQ(filler.myImage->FillAmount(), 0);
}

TEST_F(SelectionTest, AServedGuestRestartsThePopUpAndThePulseOfTheCounter) {
    rt::GameObject& pop = At(game, "Interface/InGame/Guests/AddGuest");
    rt::Text& label = *At(game, "Interface/InGame/Guests/Count").GetComponent<rt::Text>();
    EXPECT_EQ(label.text, "0 / 1");
    // GuestUpdate shows the count but does not raise it, so the test sets the number itself. The
    // second call below leaves the label's number as it was.
    UXManager::guest = 1;
    Ux().GuestUpdate();
    EXPECT_EQ(label.text, "1 / 1");
    EXPECT_TRUE(pop.ActiveSelf());
    game.Seconds(0.5);
    EXPECT_GT(pop.LocalPosition().y, 30);
    // Called again half a second in, while the pop-up is on its way up. The height and the label's
    // scale must start over at once, or repeated servings would add up.
    Ux().GuestUpdate();
    EXPECT_EQ(pop.LocalPosition().y, 0);
    EXPECT_EQ(label.Object().LocalScale(), rt::Vector3::One());
    // Counted from the second call, so the restarted pop-up has run its full course and hidden
    // itself.
    game.Seconds(1.1);
    EXPECT_FALSE(pop.ActiveSelf());
    EXPECT_EQ(label.Object().LocalScale(), rt::Vector3::One());
}

// Leaves as much as possible running before the clear: a shrimp cooking, a station timer waiting,
// a meat held and a guest counted.
TEST_F(SelectionTest, TheDayClearStopsEveryTimerAndResetsTheClockAndTheCounter) {
    FoodObject& shrimp = Shrimp();
    Tap(game, shrimp.Object());
    Click(game, At(game, "Interface/InGame/GrillPanel/ThreeSlots"));
    Until(
        game, [&] { return !shrimp.isFirst; }, 2);
    Ux().OtherStartTimer(10);
    Tap(game, Meat().Object());
    UXManager::guest = 1;
    // The checks that follow run with no frame in between, so the whole reset has to happen inside
    // this call.
    EventManager::instance->OnClearEvent(false);
    EXPECT_FALSE(Ux().ClockRunning());
    EXPECT_FALSE(Ux().isStop);
    // The counter is static and outlives a single day, so without this reset the next day would
    // start with guests already served.
    EXPECT_EQ(UXManager::guest, 0);
    EXPECT_EQ(Ux().secCnt, 20);
    EXPECT_EQ(Ux().objTemp, nullptr);
    EXPECT_FALSE(Meat().isSelected);
    // Both rows are walked in full, so a timer added to either is covered too. Child 1 of an
    // element is the image that fills.
    for (rt::GameObject* row : {Ux().timer, Ux().fireTimer})
        for (rt::GameObject* element : row->Children()) {
            EXPECT_FALSE(element->ActiveSelf()) << element->Path();
            EXPECT_EQ(element->GetChild(1)->GetComponent<rt::Image>()->FillAmount(), 0);
        }
    game.Seconds(5);
    EXPECT_EQ(shrimp.state, State::Real);  // its cooking timer was stopped with the day
}

}  // namespace
