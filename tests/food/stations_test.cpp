// The stations with stacks of prepared pieces, through the real input path on the simulated
// clock: what each makes from what and when, its two sides and their busy flags, a stack that
// runs empty, and the day reset that puts every stack back in its start order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/touch_manager.h"
#include "controls/ux_manager.h"
#include "core/event_manager.h"
#include "food/candy_machien_controller.h"
#include "food/churros_reset.h"
#include "food/food_object.h"
#include "food/food_real_object.h"
#include "food/fried_controller.h"
#include "food/juice_controller.h"
#include "food/sushi_controller.h"
#include "food/sushi_tween.h"
#include "food/waffle_controller.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "support/play_field.h"

namespace {

using FoodInfo::State;
using testsupport::At;
using testsupport::GameFixture;
using testsupport::Until;

constexpr const char* kJuiceBar = "Interface/InGame/JuiceBtn/Machines";
// Trash clicks this after picking a piece up, so a test can take a finished product away and see
// its station come free.
constexpr const char* kTrashButton = "Interface/InGame/TrashBtn";
// A tap this far to one side of a bar's middle chooses that side.
constexpr float kSide = 100;
// One frame at sixty a second. The timing checks allow three of them, 3 / 60 = 0.05 s either way,
// because a wait can only end on a whole frame.
constexpr double kFrame = 1 / 60.0;
// Ends in a slash so that a food's name can be appended directly, as in
// "PlayField/Shelves/BoxSet3/Foods/" + "Kiwi11".
constexpr const char* kBeachFoods = "PlayField/Shelves/BoxSet3/Foods/";

// A null object counts as not shown, so EXPECT_FALSE(Shown(x)) also passes when x is missing. An
// object that is active itself but sits under an inactive parent is not shown either; the reset
// tests use ActiveSelf where that difference matters.
bool Shown(const rt::GameObject* object) {
    return object && object->ActiveInHierarchy();
}

// Reads the first material only. The object must have a MeshRenderer with at least one material,
// since neither is checked here.
rt::Color ColorOf(const rt::GameObject* object, const char* property = "_Color") {
    return object->GetComponent<rt::MeshRenderer>()->materials.front()->GetColor(property);
}

// Takes channels as 0 to 255 and compares them as 0 to 1, so 119 becomes about 0.467. The
// tolerance of 0.001 is smaller than one colour step (1 / 255, about 0.004), so a channel that is
// off by one fails. Alpha is not compared.
void ExpectColor(const rt::Color& got, int r, int g, int b) {
    EXPECT_NEAR(got.r, r / 255.0f, 1e-3f);
    EXPECT_NEAR(got.g, g / 255.0f, 1e-3f);
    EXPECT_NEAR(got.b, b / 255.0f, 1e-3f);
}

// Starts a game on a chosen day and drives it by taps, so that the tests go through the same input
// path as a player. Each test builds its own, which keeps flags, stacks and the clock from
// carrying over.
class StationGame {
public:
    StationGame(const char* name, int dayNum) : game(name) {
        // The day number has to be in place before StartDay runs, because it decides which shelves
        // and stations the test finds.
        game.LaunchWith({{"DayNum", dayNum}});
        testsupport::StartDay(game);
    }
    // Picks the food at `path` up and taps the bar at `bar` on side `side` (-1 left, 1 right).
    FoodInfo::AllFoodInfo& Send(const std::string& path, const char* bar, float side) {
        // Returns the ingredient that was sent, not the product made from it. Send does not check
        // that the station took it: callers read the state, which in these tests is Move right
        // after an accepted tap and Real after a refused one.
        FoodInfo::AllFoodInfo& food = testsupport::Food(game, path);
        testsupport::Tap(game, food.Object());
        // The side is scaled by kSide: -1 taps 100 to the left of the bar's middle, 1 taps 100 to
        // the right and 0 taps the middle itself.
        testsupport::ClickAt(game, At(game, bar), {side * kSide, 0});
        return food;
    }
    void Trash(FoodInfo::AllFoodInfo& food) {
        // The piece must be ready to be picked up. One that is still being made would leave the
        // hand empty, and the click on the trash button would then throw nothing away.
        testsupport::Tap(game, food.Object());
        testsupport::Click(game, At(game, kTrashButton));
    }
    // Game time, not wall time. Tests note it right after Send and subtract, so the measured span
    // starts at the tap on the station.
    double Now() { return game.Engine().GetTime().GameTime(); }
    GameFixture game;
};

// --- juice machines ------------------------------------------------------------------------------

JuiceController& Juice() {
    // Dereferenced without a check, so a StationGame must exist first. The other station accessors
    // below work the same way.
    return *JuiceController::instance;
}

// One fruit and what it should do. The side and the machine must agree: -1 goes with machine 0 and
// 1 with machine 1. Colours are given as 0 to 255 for ExpectColor.
struct JuiceCase {
    // Becomes the last part of the test's name, so it must be unique within its suite and hold
    // only letters and digits.
    const char* name;
    std::string fruit;
    float side;
    int machine;
    // The number expected in the cup's lastStateNum.
    int dish;
    int color[3];
    int emission[3];
};

class JuiceTest : public ::testing::TestWithParam<JuiceCase> {};

TEST_P(JuiceTest, TheFruitFillsTheFrontCupInItsColourWhichIsAJuiceOnlyWhenFull) {
    const JuiceCase& c = GetParam();
    StationGame play("juice", 9);
    JuiceController& juice = Juice();
    rt::GameObject& machine = *juice.juiceMachien[static_cast<size_t>(c.machine)];
    // Fetched before the fruit is sent and kept, because FrontCup gives a different cup once this
    // one has been thrown away.
    rt::GameObject& cup = *juice.FrontCup(c.machine);
    auto& cupFood = *cup.GetComponent<FoodObject>();
    FoodInfo::AllFoodInfo& fruit = play.Send(kBeachFoods + c.fruit, kJuiceBar, c.side);
    const double sent = play.Now();
    EXPECT_EQ(fruit.state, State::Move);
    EXPECT_TRUE(c.machine == 0 ? juice.isLeftJuice : juice.isRightJuice);
    EXPECT_FALSE(c.machine == 0 ? juice.isRightJuice : juice.isLeftJuice);
    // The dish number is set at the tap, while the cup is still in state Move. The number alone
    // therefore does not mean that the juice is ready; the state does.
    EXPECT_EQ(cupFood.lastStateNum, c.dish);
    // The tank, the stream and the cup each have their own material, so each is checked for both
    // the base and the emission colour.
    for (rt::GameObject* liquid : {machine.GetChild(JuiceController::kTankChild),
                                   machine.GetChild(JuiceController::kStreamChild),
                                   cup.GetChild(JuiceController::kCupJuiceChild)}) {
        SCOPED_TRACE(liquid->Path());
        ExpectColor(ColorOf(liquid), c.color[0], c.color[1], c.color[2]);
        ExpectColor(ColorOf(liquid, "_EmissionColor"), c.emission[0], c.emission[1], c.emission[2]);
    }

    // Filling: a tap on the cup picks nothing up.
    play.game.Seconds(3);
    // Three seconds in is well short of the 4.9 s that filling takes, so the cup must still refuse
    // to be picked up.
    EXPECT_EQ(cupFood.state, State::Move);
    testsupport::Tap(play.game, cup);
    EXPECT_EQ(UXManager::instance->objTemp, nullptr);
    EXPECT_FALSE(Shown(fruit.Object().GetChild(0))) << "the fruit is used up";

    // Three seconds have passed already, so a further limit of 3 leaves room for the 4.9 s mark
    // without hanging if the juice never comes.
    Until(
        play.game, [&] { return cupFood.state == State::Juice; }, 3);
    EXPECT_NEAR(play.Now() - sent, 4.9, 3 * kFrame);
    // The liquid grows by its height scale: zero is an empty cup, as the reset test checks, and
    // one is a full cup.
    EXPECT_NEAR(cup.GetChild(JuiceController::kCupJuiceChild)->LocalScale().y, 1, 1e-4f);

    // Thrown away: out of the rack, the next cup shows and the machine is free.
    rt::GameObject* rack = machine.GetChild(JuiceController::kRackChild);
    // Read while the full cup is still child 0. Once that cup leaves the rack, this one moves up
    // to index 0, which is how the next front cup is chosen.
    rt::GameObject* next = rack->GetChild(1);
    play.Trash(cupFood);
    EXPECT_NE(cup.Parent(), rack);
    EXPECT_EQ(rack->GetChild(0), next);
    EXPECT_TRUE(Shown(next));
    // The busy flag lasts until the cup is taken away, not just until it is full.
    EXPECT_FALSE(c.machine == 0 ? juice.isLeftJuice : juice.isRightJuice);
}

INSTANTIATE_TEST_SUITE_P(
    Fruits, JuiceTest,
    ::testing::Values(
        JuiceCase{"KiwiOnTheLeft", "Kiwi11", -1, 0, 15, {119, 145, 76}, {28, 60, 17}},
        JuiceCase{"MangoOnTheRight", "Manggo11", 1, 1, 13, {255, 238, 7}, {128, 119, 42}},
        JuiceCase{"StrawberryOnTheRight", "Strawberry11", 1, 1, 17, {200, 23, 17}, {200, 23, 17}}),
    [](const auto& info) { return info.param.name; });

// Juice machines do not hand a fruit over to the other side, unlike the candy heads, where a left
// tap on a busy left head goes right.
TEST(JuiceMachineTest, ABusyMachineRefusesEvenWithTheOtherFreeAndAnyOtherKindIsWhite) {
    StationGame play("juice-busy", 9);
    JuiceController& juice = Juice();
    play.Send(std::string(kBeachFoods) + "Kiwi11", kJuiceBar, -1);
    // Same side again while the first kiwi is still being pressed. The right machine is free, so a
    // fallback to it would show in isRightJuice below.
    FoodInfo::AllFoodInfo& second = play.Send(std::string(kBeachFoods) + "Kiwi10", kJuiceBar, -1);
    EXPECT_EQ(second.state, State::Real);
    EXPECT_EQ(UXManager::instance->objTemp, nullptr);
    EXPECT_FALSE(juice.isRightJuice);

    // A kind that makes no juice colours the machine white and gives no dish number.
    rt::GameObject& cup = *juice.FrontCup(1);
    // Renaming a real kiwi gives an ingredient the machine has no colour for, without needing such
    // a food on this day's shelf.
    auto& strange = testsupport::Food(play.game, std::string(kBeachFoods) + "Kiwi9");
    strange.myName = FoodInfo::FoodName::Tomato;
    // Called directly, because this step is about the colour and dish number rather than about
    // whether a tap is accepted. Machine 1 is used since machine 0 is busy.
    juice.MakeJuice(1, strange);
    EXPECT_EQ(cup.GetComponent<FoodObject>()->lastStateNum, 0);
    ExpectColor(ColorOf(cup.GetChild(JuiceController::kCupJuiceChild)), 255, 255, 255);
}

// Takes the first `count` cups of machine `m` out of its rack, as if they had been served.
void UseCups(JuiceController& juice, int m, int count) {
    rt::GameObject* rack =
        juice.juiceMachien[static_cast<size_t>(m)]->GetChild(JuiceController::kRackChild);
    // Child 0 is fetched again each time round because removing a cup shifts the others down. The
    // count must stay below the number of cups in the rack, or there is no front cup left to show
    // at the end.
    for (int i = 0; i < count; ++i) {
        rt::GameObject* cup = rack->GetChild(0);
        cup->SetParent(rack->Parent());
        // A cup moved out would otherwise stay visible beside the rack.
        cup->SetActive(false);
    }
    // Only the front cup of a rack is shown, so the new front one has to be switched on by hand
    // here.
    rack->GetChild(0)->SetActive(true);
}

TEST(JuiceMachineTest, TheLastCupShowsNoNextAndAnEmptyRackRefusesTheFruit) {
    StationGame play("juice-empty", 9);
    JuiceController& juice = Juice();
    // Leaves exactly one cup, so throwing it away below is the step that empties the rack.
    UseCups(juice, 0, JuiceController::kCups - 1);
    auto& last = *juice.FrontCup(0)->GetComponent<FoodObject>();
    play.Send(std::string(kBeachFoods) + "Strawberry11", kJuiceBar, -1);
    Until(
        play.game, [&] { return last.state == State::Juice; }, 6);
    play.Trash(last);
    EXPECT_EQ(juice.CupsLeft(0), 0);
    // The machine is free even with no cups left. The refusal that follows can therefore only come
    // from the empty rack, not from the busy flag.
    EXPECT_FALSE(juice.isLeftJuice);

    FoodInfo::AllFoodInfo& more =
        play.Send(std::string(kBeachFoods) + "Strawberry10", kJuiceBar, -1);
    EXPECT_EQ(more.state, State::Real);
    EXPECT_FALSE(juice.isLeftJuice);
    // A refusal has to come before any timer is started, or the player would watch a countdown for
    // a juice that never arrives.
    EXPECT_FALSE(Shown(&At(play.game, "Interface/InGame/Timers/Timer10")));
}

TEST(JuiceMachineTest, TheDayResetPutsEveryCupBackInOrderEmptyWithTheFrontOneShown) {
    StationGame play("juice-reset", 9);
    JuiceController& juice = Juice();
    // Both fruits go to the left machine, which puts its first two cups out of the rack. The reset
    // then has to restore their order as well as their number.
    for (const char* fruit : {"Kiwi11", "Manggo11"}) {
        // The front cup is fetched before the fruit is sent, so each round waits for and throws
        // away its own cup.
        auto& cup = *juice.FrontCup(0)->GetComponent<FoodObject>();
        play.Send(std::string(kBeachFoods) + fruit, kJuiceBar, -1);
        Until(
            play.game, [&] { return cup.state == State::Juice; }, 6);
        play.Trash(cup);
    }
    // Still spinning down in the press when the day ends.
    FoodInfo::AllFoodInfo& pressed = play.Send(std::string(kBeachFoods) + "Kiwi10", kJuiceBar, 1);
    // Three of the 4.9 s, so the right machine is reset in the middle of its work.
    play.game.Seconds(3);

    EventManager::instance->OnClearEvent(false);
    play.game.Frames(1);
    EXPECT_FALSE(juice.isLeftJuice);
    EXPECT_FALSE(juice.isRightJuice);
    // The front cups and the shelves are checked as the next day shows them. ASSERT stops the test
    // here if the day does not start, since nothing below would mean anything.
    ASSERT_TRUE(scene::StartStoredDay(play.game.Engine()));
    // Together with the 3 s before the reset this goes past the 4.9 s a juice takes. A step left
    // over from the old day would have fired by now and spoiled the checks.
    play.game.Seconds(6);
    EXPECT_TRUE(Shown(pressed.Object().GetChild(0))) << "the kiwi is whole on its shelf again";
    for (int m = 0; m < JuiceController::kMachines; ++m) {
        SCOPED_TRACE(m);
        // These lists hold the cups in their start order whatever happens to the rack, so
        // comparing against them proves the order and not just the count.
        const auto& cups = m == 0 ? juice.leftJuiceChild : juice.rightJuiceChild;
        rt::GameObject* rack =
            juice.juiceMachien[static_cast<size_t>(m)]->GetChild(JuiceController::kRackChild);
        // An ASSERT, because the loop below reads children by index up to kCups.
        ASSERT_EQ(rack->ChildCount(), JuiceController::kCups);
        for (int i = 0; i < JuiceController::kCups; ++i) {
            rt::GameObject* cup = rack->GetChild(i);
            EXPECT_EQ(cup, cups[static_cast<size_t>(i)]) << i;
            EXPECT_EQ(Shown(cup), i == 0) << i;
            EXPECT_EQ(cup->GetChild(JuiceController::kCupJuiceChild)->LocalScale(),
                      rt::Vector3::Zero());
        }
        const auto& front = *cups.front()->GetComponent<FoodObject>();
        // An empty cup waits in state Move, so it cannot be picked up before it has been filled.
        EXPECT_EQ(front.state, State::Move);
        EXPECT_EQ(front.lastStateNum, 0);
    }
}

// --- waffle irons ----------------------------------------------------------------------------

constexpr const char* kWaffleBar = "Interface/InGame/WaffleBtn/Irons";
constexpr const char* kChurrosBar = "Interface/InGame/ChurrosBtn/Press";

WaffleController& Irons() {
    return *WaffleController::instance;
}

// Picks the shelf by day: below 12 the bowls stand in BoxSet3, from 12 on in BoxSet4. Bowl(9, 1)
// gives "PlayField/Shelves/BoxSet3/Foods/Dough1".
std::string Bowl(int day, int n) {
    return std::string(day < 12 ? "PlayField/Shelves/BoxSet3/Foods/Dough"
                                : "PlayField/Shelves/BoxSet4/Foods/Dough") +
           std::to_string(n);
}

// Side and iron must agree, -1 with 0 and 1 with 1. The cases cover both irons on day 9 and on day
// 12, because the bowls come from different shelves on those days.
struct WaffleCase {
    const char* name;
    int day;
    float side;
    int iron;
};

class WaffleTest : public ::testing::TestWithParam<WaffleCase> {};

// The 2.6 s in the name count from the bowl's arrival over the iron. Measured from the tap it is
// 3.1 s, as the flight there takes another 0.5 s.
TEST_P(WaffleTest,
       TheBowlPoursAndTheNextWaffleLiesOnTheIronAfterTwoPointSixSecondsUnderTheClosedLid) {
    const WaffleCase& c = GetParam();
    StationGame play("waffle", c.day);
    WaffleController& irons = Irons();
    // The children are found by index: the lids come first, one per iron, and the stacks and the
    // batter each start at their own constant plus the iron's number.
    rt::GameObject& lid = *irons.Object().GetChild(c.iron);
    // Looked up before the bowl is sent, while the waffle to be baked is still the first in its
    // stack.
    rt::GameObject* first =
        irons.Object().GetChild(WaffleController::kStackChild + c.iron)->GetChild(0);
    FoodInfo::AllFoodInfo& bowl = play.Send(Bowl(c.day, 1), kWaffleBar, c.side);
    const double sent = play.Now();
    EXPECT_TRUE(c.iron == 0 ? irons.isLeftWaffle : irons.isRightWaffle);
    EXPECT_FALSE(c.iron == 0 ? irons.isRightWaffle : irons.isLeftWaffle);
    EXPECT_EQ(bowl.state, State::Move);

    // The waffle is hidden until it is baked, so its first visible frame marks the end of baking.
    Until(
        play.game, [&] { return Shown(first); }, 4);
    // 0.5 s to the iron, 2 s of batter, 0.6 s of the lid closing.
    EXPECT_NEAR(play.Now() - sent, 3.1, 3 * kFrame);
    auto& waffle = *first->GetComponent<FoodObject>();
    EXPECT_EQ(waffle.state, State::Waffle);
    EXPECT_EQ(waffle.lastStateNum, 18);
    EXPECT_NEAR(first->Position().x,
                irons.Object().GetChild(WaffleController::kBatterChild + c.iron)->Position().x,
                1e-3f);
    // The batter has to go in the same step, or it would show through the finished waffle.
    EXPECT_FALSE(Shown(irons.Object().GetChild(WaffleController::kBatterChild + c.iron)));
    EXPECT_NE(lid.LocalRotation(), irons.startRot) << "still closed";
    // Half a second after the waffle appears, 3.6 s after the tap, the bowl can be used again
    // although the iron is still occupied.
    play.game.Seconds(0.5);
    EXPECT_EQ(bowl.state, State::Real) << "back on its shelf";
    // The scale is checked too because a bowl that came back at another size would still have the
    // right state.
    EXPECT_EQ(bowl.Object().LocalScale(), (rt::Vector3{0.9f, 0.9f, 0.9f}));
    play.game.Seconds(2.5);
    // The effects are indexed in steps of two per iron: 0 for the left and 2 for the right.
    EXPECT_TRUE(Shown(irons.makeEffect[static_cast<size_t>(2 * c.iron)]));
    // Compared by angle with half a degree to spare, since a lid that has been turned open need
    // not match its start rotation bit for bit.
    EXPECT_LT(rt::Quaternion::Angle(lid.LocalRotation(), irons.startRot), 0.5f) << "open again";
    EXPECT_TRUE(c.iron == 0 ? irons.isLeftWaffle : irons.isRightWaffle) << "while it lies there";

    // Taken away: out of the stack, the iron it was baked on is free wherever it lies.
    const float elsewhere = irons.Object().Position().x + (c.iron == 0 ? 0.5f : -0.5f);
    // Moves the waffle to the other half of the machine, +0.5 from the middle for the left iron
    // and -0.5 for the right. Freeing an iron by the waffle's position would then clear the wrong
    // flag.
    first->SetPosition({elsewhere, first->Position().y, first->Position().z});
    // Serving goes through MoveToPlate, which both clears the iron's flag and takes the waffle out
    // of its stack.
    waffle.MoveToPlate({0, 5, 7.91f});
    EXPECT_FALSE(c.iron == 0 ? irons.isLeftWaffle : irons.isRightWaffle);
    EXPECT_NE(first->Parent(), irons.Object().GetChild(WaffleController::kStackChild + c.iron));
}

INSTANTIATE_TEST_SUITE_P(Irons, WaffleTest,
                         ::testing::Values(WaffleCase{"BeachLeft", 9, -1, 0},
                                           WaffleCase{"BeachRight", 9, 1, 1},
                                           WaffleCase{"LandLeft", 12, -1, 0},
                                           WaffleCase{"LandRight", 12, 1, 1}),
                         [](const auto& info) { return info.param.name; });

// The right iron is filled first, so that the left one is free when a second right tap is refused.
TEST(WaffleIronsTest,
     ABusyLeftPassesTheBowlRightAndWithBothBusyOrARightTapOnABusyRightItIsRefused) {
    StationGame play("waffle-sides", 12);
    WaffleController& irons = Irons();
    play.Send(Bowl(12, 0), kWaffleBar, 1);
    ASSERT_TRUE(irons.isRightWaffle);
    FoodInfo::AllFoodInfo& second = play.Send(Bowl(12, 1), kWaffleBar, 1);
    EXPECT_EQ(second.state, State::Real) << "a right tap never goes left";
    EXPECT_FALSE(irons.isLeftWaffle);
    // Longer than the 3.1 s of baking. The finished waffle stays where it is, so the right iron is
    // still busy.
    play.game.Seconds(3.5);
    play.Send(Bowl(12, 1), kWaffleBar, -1);
    EXPECT_TRUE(irons.isLeftWaffle);
    play.game.Seconds(3.5);
    // Bowl 0 is long back on its shelf and can be sent again. Both irons hold a waffle nobody has
    // taken, which leaves no place for the batter.
    FoodInfo::AllFoodInfo& third = play.Send(Bowl(12, 0), kWaffleBar, -1);
    EXPECT_EQ(third.state, State::Real);
    EXPECT_EQ(UXManager::instance->objTemp, nullptr);
}

TEST(WaffleIronsTest, TwoInARowOnTheLeftAreTheStacksFirstAndSecondAndAnEmptyStackRefuses) {
    StationGame play("waffle-stack", 9);
    WaffleController& irons = Irons();
    // Each round uses another bowl but the same iron, so the iron must be free again after each
    // throw. Waffle i of the list is expected in round i.
    for (int i = 0; i < 2; ++i) {
        play.Send(Bowl(9, i), kWaffleBar, -1);
        play.game.Seconds(3.5);
        rt::GameObject* waffle = irons.WaffleOn(0);
        // An ASSERT, because the waffle is dereferenced below.
        ASSERT_NE(waffle, nullptr);
        EXPECT_EQ(waffle, irons.leftWaffleChild[static_cast<size_t>(i)]);
        play.Trash(*waffle->GetComponent<FoodObject>());
        EXPECT_FALSE(irons.isLeftWaffle);
    }
    EXPECT_EQ(irons.WafflesLeft(0), WaffleController::kWaffles - 2);
    // The left iron was just freed, so emptying its stack leaves that as the only reason to refuse
    // the bowl.
    rt::GameObject* stack = irons.Object().GetChild(WaffleController::kStackChild);
    while (stack->ChildCount() > 0)
        stack->GetChild(0)->SetParent(&irons.Object());
    FoodInfo::AllFoodInfo& bowl = play.Send(Bowl(9, 0), kWaffleBar, -1);
    EXPECT_EQ(bowl.state, State::Real);
    EXPECT_FALSE(irons.isLeftWaffle);
}

TEST(WaffleIronsTest, TheDayResetHidesEveryWaffleBackInItsStackInOrderEvenOneStillBaking) {
    StationGame play("waffle-reset", 12);
    WaffleController& irons = Irons();
    play.Send(Bowl(12, 0), kWaffleBar, -1);
    play.game.Seconds(3.5);
    play.Trash(*irons.WaffleOn(0)->GetComponent<FoodObject>());
    play.Send(Bowl(12, 1), kWaffleBar, 1);
    // The right iron is caught with batter on it: the bowl arrives at 0.5 s and the batter takes
    // until 2.5 s.
    play.game.Seconds(1.5);

    EventManager::instance->OnClearEvent(false);
    // Far beyond the 1.6 s the interrupted waffle still needed, so a baking step that survived the
    // reset would have shown it.
    play.game.Seconds(6);
    EXPECT_FALSE(irons.isLeftWaffle);
    EXPECT_FALSE(irons.isRightWaffle);
    for (int iron = 0; iron < WaffleController::kIrons; ++iron) {
        SCOPED_TRACE(iron);
        rt::GameObject* stack = irons.Object().GetChild(WaffleController::kStackChild + iron);
        const auto& waffles = iron == 0 ? irons.leftWaffleChild : irons.rightWaffleChild;
        ASSERT_EQ(stack->ChildCount(), WaffleController::kWaffles);
        for (int i = 0; i < WaffleController::kWaffles; ++i) {
            rt::GameObject* waffle = stack->GetChild(i);
            EXPECT_EQ(waffle, waffles[static_cast<size_t>(i)]) << i;
            // ActiveSelf rather than Shown: each waffle must be switched off itself, not just
            // hidden by an inactive parent, or it would appear as soon as the parent does.
            EXPECT_FALSE(waffle->ActiveSelf()) << i;
            EXPECT_EQ(waffle->LocalPosition(), rt::Vector3::Zero()) << i;
        }
        EXPECT_FALSE(irons.Object().GetChild(WaffleController::kBatterChild + iron)->ActiveSelf());
    }
}

// --- churros -------------------------------------------------------------------------------------

TEST(ChurrosTest, ThePressedChurroFriesInBasketZeroAndIsServedTurnedAlongX) {
    StationGame play("churros", 12);
    FriedController& fryer = *FriedController::instance;
    // The cast to a reference throws if the bowl is not a FoodObject, so the test stops here
    // instead of going on with a wrong piece.
    auto& bowl = dynamic_cast<FoodObject&>(testsupport::Food(play.game, Bowl(12, 0)));
    rt::GameObject* holder = bowl.Object().GetChild(FoodObject::kChurrosChild);
    // Kept from before the tap, as the holder's child 0 becomes the next churro once this one has
    // left.
    rt::GameObject* churro = holder->GetChild(0);
    play.Send(Bowl(12, 0), kChurrosBar, 0);
    const double sent = play.Now();
    // The basket is reserved at the tap, before the churro gets there. Otherwise a second piece
    // could be sent to it during the pressing.
    EXPECT_TRUE(fryer.isFried[0]) << "taken at once";
    EXPECT_EQ(holder->GetChild(0), churro) << "still in the bowl";
    auto& food = *churro->GetComponent<FoodObject>();
    Until(
        play.game, [&] { return food.state == State::Fried; }, 6);
    // 0.3 s over the fryer, 1 s pressed out, 3.5 s in the oil.
    EXPECT_NEAR(play.Now() - sent, 4.8, 3 * kFrame);
    EXPECT_EQ(food.lastStateNum, 22);
    EXPECT_TRUE(Shown(churro->GetChild(FoodObject::kFriedLookChild)));
    EXPECT_NEAR(churro->Position().x, fryer.Basket(0)->Position().x, 0.6f) << "in the basket";
    // Exactly one churro has left the holder, and the bowl itself is ready for use again while
    // that churro still lies in the oil.
    EXPECT_EQ(holder->ChildCount(), ChurrosReset::kChurros - 1);
    EXPECT_EQ(bowl.state, State::Real);

    food.MoveToPlate({0, 5, 7.91f});
    // A quarter turn about the vertical axis, which lays the churro along x on the plate.
    EXPECT_LT(rt::Quaternion::Angle(churro->Rotation(), rt::Quaternion::Euler(0, 90, 0)), 0.5f);
    play.game.Seconds(1);
    // The target given was x = 0 but the churro comes to rest near -1, so a churro is served with
    // a shift of its own.
    EXPECT_NEAR(churro->Position().x, -1, 0.3f);
}

TEST(ChurrosTest, ABusyBasketOrABowlWithoutChurrosIsRefusedBeforeAnyTimerShows) {
    StationGame play("churros-busy", 12);
    FriedController& fryer = *FriedController::instance;
    // Fills basket 0 through the fryer's own button, since the churros press uses the same basket.
    play.Send("PlayField/Shelves/BoxSet4/Foods/Doughnut11", "Interface/InGame/FriedBtn0/Baskets",
              0);
    // Without this the refusal below could pass for another reason than the busy basket.
    ASSERT_TRUE(fryer.isFried[0]);
    // The doughnut's own timer (at the same place) has run out by now.
    play.game.Seconds(4);
    FoodInfo::AllFoodInfo& bowl = play.Send(Bowl(12, 0), kChurrosBar, 0);
    EXPECT_EQ(bowl.state, State::Real);
    EXPECT_EQ(UXManager::instance->objTemp, nullptr);
    // Gives a timer that starts with a delay time to appear before it is looked for.
    play.game.Seconds(2);
    EXPECT_FALSE(Shown(&At(play.game, "Interface/InGame/Timers/Timer5")));

    rt::GameObject* holder = bowl.Object().GetChild(FoodObject::kChurrosChild);
    while (holder->ChildCount() > 0)
        holder->GetChild(0)->SetParent(bowl.Object().Parent());
    // Frees the basket that the doughnut still held. What is left to refuse the bowl is its empty
    // holder.
    fryer.ClearDay_Fried();
    FoodInfo::AllFoodInfo& empty = play.Send(Bowl(12, 0), kChurrosBar, 0);
    EXPECT_EQ(empty.state, State::Real);
    // A refused bowl must not leave the basket reserved, because no churro would ever come to free
    // it.
    EXPECT_FALSE(fryer.isFried[0]);
}

TEST(ChurrosTest, TheDayResetPutsEveryChurroBackHiddenInItsHolderInOrderAtItsOrigin) {
    StationGame play("churros-reset", 12);
    auto& bowl = dynamic_cast<FoodObject&>(testsupport::Food(play.game, Bowl(12, 0)));
    rt::GameObject* holder = bowl.Object().GetChild(FoodObject::kChurrosChild);
    auto& reset = *holder->GetComponent<ChurrosReset>();
    rt::GameObject* first = holder->GetChild(0);
    play.Send(Bowl(12, 0), kChurrosBar, 0);
    // Past the 4.8 s a churro takes, so the first one is fried and can be thrown away.
    play.game.Seconds(5);
    play.Trash(*first->GetComponent<FoodObject>());
    play.game.Seconds(1);
    play.Send(Bowl(12, 0), kChurrosBar, 0);
    // The second churro is reset while it is being pressed out, between 0.3 s and 1.3 s after the
    // tap. The reset so has to bring back one churro from the trash and one in mid-work.
    play.game.Seconds(1);

    EventManager::instance->OnClearEvent(false);
    play.game.Seconds(3);
    ASSERT_EQ(holder->ChildCount(), ChurrosReset::kChurros);
    for (int i = 0; i < ChurrosReset::kChurros; ++i) {
        rt::GameObject* churro = holder->GetChild(i);
        // The component keeps the start order in myChild, which gives something to compare with
        // after the holder's children have moved about.
        EXPECT_EQ(churro, reset.myChild[static_cast<size_t>(i)]) << i;
        EXPECT_FALSE(churro->ActiveSelf()) << i;
        EXPECT_EQ(churro->LocalPosition(), rt::Vector3::Zero()) << i;
    }
    // The fried look must be off as well, or the churro would come out of the press already fried
    // on the next day.
    EXPECT_FALSE(first->GetChild(FoodObject::kFriedLookChild)->ActiveSelf());
    EXPECT_EQ(first->GetComponent<FoodObject>()->state, State::Move);
}

// --- sushi ---------------------------------------------------------------------------------------

constexpr const char* kSushiBar = "Interface/InGame/SushiBtn/Boards";
constexpr const char* kSakuraFoods = "PlayField/Shelves/BoxSet2/Foods/";

SushiController& Sushi() {
    return *SushiController::instance;
}

// The food component sits on a nested body, not on the named object, so Topping("Egg11") gives
// "PlayField/Shelves/BoxSet2/Foods/Egg11/Rig/Body".
std::string Topping(const char* name) {
    return std::string(kSakuraFoods) + name + "/Rig/Body";
}

// One topping with the board it should go to: side -1 with board 0, side 1 with board 1. The dish
// is the topping's lastStateNum once it is a sushi.
struct SushiCase {
    const char* name;
    const char* topping;
    float side;
    int board;
    int dish;
};

class SushiTest : public ::testing::TestWithParam<SushiCase> {};

TEST_P(SushiTest, ToppingRiceAndWasabiFlyToTheBoardAndBecomeOneSushiAfterTwoAndAHalfSeconds) {
    const SushiCase& c = GetParam();
    StationGame play("sushi", 5);
    SushiController& sushi = Sushi();
    // Rice, wasabi and the ball count are all read before the tap, because the ball leaves its
    // stack the moment the topping is accepted. Both boards share one rice stack but have a wasabi
    // stack each.
    rt::GameObject* rice = sushi.sushiRice->GetChild(0);
    rt::GameObject* wasabi = (c.board == 0 ? sushi.wasabiLeft : sushi.wasabiRight)->GetChild(0);
    const int balls = sushi.sushiRice->ChildCount();
    auto& topping = dynamic_cast<FoodRealObject&>(play.Send(Topping(c.topping), kSushiBar, c.side));
    const double sent = play.Now();
    EXPECT_TRUE(c.board == 0 ? sushi.isLeftSushi : sushi.isRightSushi);
    EXPECT_FALSE(c.board == 0 ? sushi.isRightSushi : sushi.isLeftSushi);
    EXPECT_EQ(sushi.sushiRice->ChildCount(), balls - 1) << "the ball left its stack";
    EXPECT_EQ(topping.state, State::Move);

    Until(
        play.game, [&] { return topping.state == State::Sushi; }, 4);
    EXPECT_NEAR(play.Now() - sent, 2.5, 3 * kFrame);
    EXPECT_EQ(topping.lastStateNum, c.dish);
    // The state turns to Sushi a little before the piece may be touched. isPlate holds it back
    // until then, and 0.3 s later it must be cleared.
    EXPECT_TRUE(topping.isPlate) << "not yet to be picked up";
    play.game.Seconds(0.3);
    EXPECT_FALSE(topping.isPlate);
    // One piece: the wasabi rides on its rice ball, the ball on the topping, bodiless.
    EXPECT_EQ(wasabi->Parent(), rice);
    EXPECT_EQ(rice->Parent(), &topping.Object());
    // The ball gives up its own rigidbody while it is part of the sushi, so that it moves with the
    // topping instead of by itself.
    EXPECT_EQ(rice->GetComponent<rt::Rigidbody>(), nullptr);
    EXPECT_TRUE(Shown(rice->GetChild(0))) << "wrapped in its laver";
    rt::GameObject& board = *UXManager::instance->sushiBoardSet->GetChild(c.board);
    EXPECT_NEAR(topping.Object().Position().x, board.Position().x, 0.9f) << "on its board";

    // Taking the sushi away is what frees the board; finishing it does not.
    topping.MoveToPlate({0, 5, 7.91f});
    EXPECT_FALSE(c.board == 0 ? sushi.isLeftSushi : sushi.isRightSushi);
}

INSTANTIATE_TEST_SUITE_P(Toppings, SushiTest,
                         ::testing::Values(SushiCase{"SalmonLeft", "Salmon11", -1, 0, 7},
                                           SushiCase{"EggRight", "Egg11", 1, 1, 9}),
                         [](const auto& info) { return info.param.name; });

TEST(SushiStationTest, ABusyBoardRefusesEvenWithTheOtherFreeAndUsedUpStacksRefuse) {
    StationGame play("sushi-busy", 5);
    SushiController& sushi = Sushi();
    play.Send(Topping("Egg11"), kSushiBar, 1);
    // Like the juice machines, a busy board does not pass the topping on to the free one.
    FoodInfo::AllFoodInfo& second = play.Send(Topping("Egg10"), kSushiBar, 1);
    EXPECT_EQ(second.state, State::Real);
    EXPECT_FALSE(sushi.isLeftSushi);

    // The left board's wasabi all in use: the left board takes nothing.
    while (sushi.wasabiLeft->ChildCount() > 0)
        sushi.wasabiLeft->GetChild(0)->SetParent(sushi.wasabiLeft->Parent());
    // The left board is free and rice is left, so the missing wasabi is the only reason to refuse.
    FoodInfo::AllFoodInfo& third = play.Send(Topping("Salmon11"), kSushiBar, -1);
    EXPECT_EQ(third.state, State::Real);
    EXPECT_FALSE(sushi.isLeftSushi);
}

TEST(SushiStationTest, AUsedBallGoesHomeWithItsBodyAndJoinsTheNextSushiItIsUsedFor) {
    StationGame play("sushi-again", 5);
    SushiController& sushi = Sushi();
    rt::GameObject* first = sushi.sushiRice->GetChild(0);
    rt::GameObject* dab = sushi.wasabiLeft->GetChild(0);
    auto& salmon = dynamic_cast<FoodRealObject&>(play.Send(Topping("Salmon11"), kSushiBar, -1));
    // The sushi is done at 2.5 s and may be touched within the next 0.3 s, so at 3 s Trash can
    // really pick it up.
    play.game.Seconds(3);
    play.Trash(salmon);
    // Time for the ball and the dab to come loose from the thrown sushi and return to their
    // stacks.
    play.game.Seconds(2.5);
    // Home at the ends of their stacks, the ball with a kinematic body again.
    EXPECT_EQ(first->Parent(), sushi.sushiRice);
    // Returning to the end, not to the front, makes the stack take turns: a used ball comes up
    // again only after the ones before it.
    EXPECT_EQ(first->GetSiblingIndex(), sushi.sushiRice->ChildCount() - 1);
    EXPECT_EQ(dab->Parent(), sushi.wasabiLeft);
    // An ASSERT, as the next line reads the body.
    ASSERT_NE(first->GetComponent<rt::Rigidbody>(), nullptr);
    EXPECT_TRUE(first->GetComponent<rt::Rigidbody>()->isKinematic);
    EXPECT_FALSE(first->GetChild(0)->ActiveSelf());

    // The second sushi takes the second ball; once all fresh ones are in use, the first again.
    EXPECT_NE(sushi.sushiRice->GetChild(0), first);
    // Ends because the first ball is known to be in the stack, at its end. The ones before it are
    // moved out until it is at the front.
    while (sushi.sushiRice->GetChild(0) != first)
        sushi.sushiRice->GetChild(0)->SetParent(sushi.sushiRice->Parent());
    auto& egg = dynamic_cast<FoodRealObject&>(play.Send(Topping("Egg11"), kSushiBar, -1));
    play.game.Seconds(3);
    EXPECT_EQ(egg.state, State::Sushi);
    EXPECT_EQ(first->Parent(), &egg.Object());
    // A reused ball has to fall onto the topping just like a fresh one. If it stayed in the air,
    // its height would be more than half a unit off.
    EXPECT_NEAR(first->Position().y, egg.Object().Position().y, 0.5f) << "dropped onto the board";
}

TEST(SushiStationTest, TheDayResetPutsEveryPieceBackInItsStackAtItsStartPoseWithABody) {
    StationGame play("sushi-reset", 5);
    SushiController& sushi = Sushi();
    struct Pose {
        rt::GameObject* piece;
        rt::GameObject* stack;
        rt::Vector3 position;
    };
    // Recorded before any food is sent, so these are the poses of the start of the day. The parent
    // is kept too, because the local position means nothing under another one.
    std::vector<Pose> poses;
    for (rt::GameObject* stack : {sushi.sushiRice, sushi.wasabiLeft, sushi.wasabiRight})
        for (rt::GameObject* piece : stack->Children())
            poses.push_back({piece, stack, piece->LocalPosition()});
    play.Send(Topping("Salmon11"), kSushiBar, -1);
    play.game.Seconds(3);
    play.Send(Topping("Egg11"), kSushiBar, 1);
    // The reset meets both cases at once: a finished sushi left on the left board and one on the
    // right with 1.5 s still to go.
    play.game.Seconds(1);

    EventManager::instance->OnClearEvent(false);
    play.game.Seconds(1);
    EXPECT_FALSE(sushi.isLeftSushi);
    EXPECT_FALSE(sushi.isRightSushi);
    // The rice count starts again from zero along with the stacks.
    EXPECT_EQ(sushi.riceCnt, 0);
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.piece->Path());
        EXPECT_EQ(pose.piece->Parent(), pose.stack);
        EXPECT_EQ(pose.piece->LocalPosition(), pose.position);
        // Pieces joined into a sushi have lost their body, so the reset must give it back, and
        // kinematic, or they would drop out of the stack.
        const auto* body = pose.piece->GetComponent<rt::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic);
    }
}

// --- cotton candy --------------------------------------------------------------------------------

constexpr const char* kCandyBar = "Interface/InGame/CandyBtn/Heads";
constexpr const char* kLandFoods = "PlayField/Shelves/BoxSet4/Foods/";

CandyMachienController& Candy() {
    return *CandyMachienController::instance;
}

// Side 0, the bar's middle, counts as the left head. For the second case first is 30: head 1 and
// blue give (2 * 1 + 1) * 10.
struct CandyCase {
    const char* name;
    const char* sugar;
    float side;
    int head;
    int first;  // the index in candyChild of the candy that grows
    int dish;
};

class CandyTest : public ::testing::TestWithParam<CandyCase> {};

TEST_P(CandyTest, TheSugarPoursAndTheCandyOfItsColourGrowsSpinsAndIsACandyTwoSecondsLater) {
    const CandyCase& c = GetParam();
    StationGame play("candy", 12);
    CandyMachienController& machine = Candy();
    // The list holds the candies in start order, so this pointer stays good after the candy has
    // left its holder.
    rt::GameObject* candy = machine.candyChild[static_cast<size_t>(c.first)];
    FoodInfo::AllFoodInfo& sugar = play.Send(std::string(kLandFoods) + c.sugar, kCandyBar, c.side);
    const double sent = play.Now();
    EXPECT_TRUE(c.head == 0 ? machine.isLeftCandy : machine.isRightCandy);
    EXPECT_FALSE(c.head == 0 ? machine.isRightCandy : machine.isLeftCandy);
    EXPECT_EQ(sugar.state, State::Move);
    Until(
        play.game, [&] { return Shown(candy); }, 3);
    // Poured and back on the shelf 2.15 s after the tap.
    EXPECT_NEAR(play.Now() - sent, 2.15, 3 * kFrame);
    // The sugar is back for use as soon as the candy appears, two seconds before that candy is
    // ready.
    EXPECT_EQ(sugar.state, State::Real);
    EXPECT_TRUE(Shown(machine.candyEffect[static_cast<size_t>(c.head)]));
    auto& food = *candy->GetComponent<FoodObject>();
    EXPECT_EQ(food.state, State::Move) << "growing";
    // Growing takes from 2.15 s to 4.15 s after the tap. In that time the candy is visible but
    // still in state Move.
    Until(
        play.game, [&] { return food.state == State::Candy; }, 3);
    EXPECT_NEAR(play.Now() - sent, 4.15, 3 * kFrame);
    EXPECT_EQ(food.lastStateNum, c.dish);
    EXPECT_NEAR(candy->GetChild(0)->GetChild(0)->LocalScale().y, 1.2f, 1e-3f) << "fluffed up";
    // It grows on its head, so only x is compared with the head's own position.
    EXPECT_NEAR(candy->Position().x, machine.Object().GetChild(c.head)->Position().x, 1e-3f);
    // The next of its colour on this head is now its holder's first.
    EXPECT_EQ(machine.Holder(c.head, sugar.myName)->GetChild(0),
              machine.candyChild[static_cast<size_t>(c.first + 1)]);

    food.MoveToPlate({0, 5, 7.91f});
    EXPECT_FALSE(c.head == 0 ? machine.isLeftCandy : machine.isRightCandy);
}

INSTANTIATE_TEST_SUITE_P(Sugars, CandyTest,
                         ::testing::Values(CandyCase{"PinkOverTheMiddleIsLeft", "PinkSugar1", 0, 0,
                                                     0, 19},
                                           CandyCase{"BlueOnTheRight", "BlueSugar1", 1, 1, 30, 20}),
                         [](const auto& info) { return info.param.name; });

TEST(CandyMachineTest, ABusyLeftPassesRightAUsedUpColourRefusesAndATrashedCandyFreesItsHead) {
    StationGame play("candy-sides", 12);
    CandyMachienController& machine = Candy();
    play.Send(std::string(kLandFoods) + "PinkSugar1", kCandyBar, -1);
    // Sent while the first sugar is still on its way. The left head must already count as busy at
    // the tap for this one to go right.
    play.Send(std::string(kLandFoods) + "PinkSugar0", kCandyBar, -1);
    EXPECT_TRUE(machine.isLeftCandy);
    EXPECT_TRUE(machine.isRightCandy) << "a left tap on a busy left head goes right";
    FoodInfo::AllFoodInfo& third = play.Send(std::string(kLandFoods) + "BlueSugar0", kCandyBar, -1);
    EXPECT_EQ(third.state, State::Real) << "both heads busy";
    EXPECT_EQ(UXManager::instance->objTemp, nullptr);
    // Past the 4.15 s a candy needs, so both candies are finished.
    play.game.Seconds(4.5);
    rt::GameObject* right = machine.candyChild[20];
    // Trash can only pick up a finished candy, so the test stops here if it is not one. Index 20
    // is the first pink candy of the right head, (2 * 1 + 0) * 10.
    ASSERT_EQ(right->GetComponent<FoodObject>()->state, State::Candy);
    play.Trash(*right->GetComponent<FoodObject>());
    EXPECT_FALSE(machine.isRightCandy);
    // Only the head whose candy was thrown away is freed; the left one still holds its own.
    EXPECT_TRUE(machine.isLeftCandy);
    play.game.Seconds(0.6);
    EXPECT_NEAR(right->Position().x, 4.065f, 0.01f) << "into the trash, whatever the target";

    // No blue candy left on the right head: a blue sugar is refused there.
    rt::GameObject* blue = machine.Holder(1, FoodInfo::FoodName::BlueSugar);
    while (blue->ChildCount() > 0)
        blue->GetChild(0)->SetParent(&machine.Object());
    // The right head was freed above, so only the lack of blue candies can refuse this sugar.
    FoodInfo::AllFoodInfo& sugar = play.Send(std::string(kLandFoods) + "BlueSugar1", kCandyBar, 1);
    EXPECT_EQ(sugar.state, State::Real);
    EXPECT_FALSE(machine.isRightCandy);
}

TEST(CandyMachineTest, TheDayResetKillsAGrowingCandyAndHidesEveryCandyInItsHolderInOrder) {
    StationGame play("candy-reset", 12);
    CandyMachienController& machine = Candy();
    play.Send(std::string(kLandFoods) + "BlueSugar1", kCandyBar, 1);
    play.game.Seconds(4.5);
    play.Send(std::string(kLandFoods) + "PinkSugar1", kCandyBar, 1);
    play.game.Seconds(2.4);
    // Makes sure there is a tween for the reset to kill. If the list were empty already, the check
    // for an empty list after the reset would prove nothing.
    EXPECT_FALSE(machine.candyTween.empty());

    EventManager::instance->OnClearEvent(false);
    // More than the two seconds of growing, so a tween that outlived the reset would have changed
    // a scale or a rotation by now.
    play.game.Seconds(3);
    EXPECT_FALSE(machine.isLeftCandy);
    EXPECT_FALSE(machine.isRightCandy);
    EXPECT_TRUE(machine.candyTween.empty());
    for (rt::GameObject* effect : machine.candyEffect)
        EXPECT_FALSE(effect->ActiveSelf());
    for (int m = 0; m < CandyMachienController::kHeads; ++m)
        for (FoodInfo::FoodName colour :
             {FoodInfo::FoodName::PinkSugar, FoodInfo::FoodName::BlueSugar}) {
            rt::GameObject* holder = machine.Holder(m, colour);
            ASSERT_EQ(holder->ChildCount(), CandyMachienController::kPerColour);
            // The list runs head by head, pink before blue, with kPerColour candies in each block.
            // With ten to a block the starts are 0, 10, 20 and 30.
            const int first = (2 * m + (colour == FoodInfo::FoodName::BlueSugar)) *
                              CandyMachienController::kPerColour;
            for (int i = 0; i < CandyMachienController::kPerColour; ++i) {
                rt::GameObject* candy = holder->GetChild(i);
                SCOPED_TRACE(candy->Path());
                EXPECT_EQ(candy, machine.candyChild[static_cast<size_t>(first + i)]);
                EXPECT_FALSE(candy->ActiveSelf());
                EXPECT_EQ(candy->LocalPosition(), rt::Vector3::Zero());
                // Candies grow from nothing, so a scale left over from the last day would make the
                // next one start at the wrong size.
                EXPECT_EQ(candy->LocalScale(), rt::Vector3::Zero());
                // The candy spins while it grows, so its rotation has to be put back as well.
                EXPECT_EQ(candy->LocalRotation(), machine.startRot);
            }
        }
}

// --- guide marks -------------------------------------------------------------------------------

struct MarkCase {
    const char* name;
    int day;
    std::string first, second;  // the first goes to the left side; the second is then picked up
    const char* bar;
    // A pointer to a member of TouchManager, which lets one test read a different pair of marks
    // for each station. Index 0 is the left mark and 1 the right.
    std::array<rt::GameObject*, 2> TouchManager::*marks;
};

class StationMarksTest : public ::testing::TestWithParam<MarkCase> {};

// Marks follow the food in the hand: they light when a food is picked up, for the sides that can
// take it, and go out when it is put down.
TEST_P(StationMarksTest, WithTheLeftSideBusyOnlyTheRightSidesMarkLightsAndAMoveTurnsItOff) {
    const MarkCase& c = GetParam();
    StationGame play("marks", c.day);
    TouchManager& touch = *TouchManager::instance;
    // Reads as touch.*(c.marks), since the dot binds tighter than the pointer to member. It is
    // bound as a reference, so later lines see the current marks.
    const auto& marks = touch.*c.marks;
    testsupport::Tap(play.game, testsupport::Food(play.game, c.first).Object());
    EXPECT_TRUE(Shown(marks[0]));
    EXPECT_TRUE(Shown(marks[1]));
    testsupport::ClickAt(play.game, At(play.game, c.bar), {-kSide, 0});
    // The left tap both starts the station and empties the hand, so both marks go out although the
    // right side is still free.
    EXPECT_FALSE(Shown(marks[0]));
    EXPECT_FALSE(Shown(marks[1]));
    // The first food keeps the left side busy. For candy the second food is of the other colour,
    // which shows that the head counts and not the colour.
    testsupport::Tap(play.game, testsupport::Food(play.game, c.second).Object());
    EXPECT_FALSE(Shown(marks[0]));
    EXPECT_TRUE(Shown(marks[1]));
}

INSTANTIATE_TEST_SUITE_P(
    Stations, StationMarksTest,
    ::testing::Values(
        MarkCase{"Juice", 9, std::string(kBeachFoods) + "Kiwi11",
                 std::string(kBeachFoods) + "Kiwi10", kJuiceBar, &TouchManager::juiceGuide},
        MarkCase{"Waffle", 9, Bowl(9, 0), Bowl(9, 1), kWaffleBar, &TouchManager::waffleGuide},
        MarkCase{"Sushi", 5, Topping("Egg11"), Topping("Egg10"), kSushiBar,
                 &TouchManager::sushiGuide},
        MarkCase{"Candy", 12, std::string(kLandFoods) + "PinkSugar1",
                 std::string(kLandFoods) + "BlueSugar1", kCandyBar, &TouchManager::candyGuide}),
    [](const auto& info) { return info.param.name; });

}  // namespace
