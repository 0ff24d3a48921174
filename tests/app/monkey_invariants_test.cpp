// The monkey's rules of the game: each one is broken on purpose in a real game scene and must be
// reported, with the place it names; a place reserved for a food on its way is allowed its time.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/monkey/invariants.h"
#include "controls/ux_manager.h"
#include "core/stage_manager.h"
#include "food/all_food_info.h"
#include "food/candy_machien_controller.h"
#include "food/fried_controller.h"
#include "food/grill_position_check.h"
#include "food/juice_controller.h"
#include "food/sushi_controller.h"
#include "food/waffle_controller.h"
#include "minigames/mini_game_manager.h"
#include "support/game_fixture.h"
#include "support/play_field.h"
#include "ui/ui_manager.h"

namespace {

using app::monkey::Breach;
using app::monkey::Invariants;
using FoodInfo::AllFoodInfo;
using FoodInfo::State;
using testsupport::GameFixture;

// The day index `day` started, its guests away, and its play allowed.
void PlayDay(GameFixture& game, int day) {
    // The day index is handed to the launch, so it is in place before StartDay runs. A test may
    // call this twice on one fixture, and then fetches the controllers it needs from their
    // instances afterwards.
    game.LaunchWith({{"DayNum", day}});
    testsupport::StartDay(game);
}

// Shown raw foods of the play field (at least two for a test that needs them).
std::vector<AllFoodInfo*> RawFoods(GameFixture& game) {
    std::vector<AllFoodInfo*> foods;
    // A cookNum of -1 means the food holds no grill slot, so a test can give it one and mend the
    // damage by writing -1 back.
    for (AllFoodInfo* food : game.Scene().FindObjectsOfType<AllFoodInfo>())
        if (food->state == State::Real && food->cookNum == -1) foods.push_back(food);
    // A short list is recorded as a failure but still returned, since gtest's ASSERT macros need a
    // function that returns void.
    EXPECT_GE(foods.size(), 2u);
    return foods;
}

// Turns a missing breach into plain text, so a case that reports nothing fails its substring
// search with a readable message instead of reading an empty optional.
std::string Reported(const std::optional<Breach>& breach) {
    return breach ? breach->Line() : "nothing";
}

// A rule broken by `damage` (and mended by `mend`), and what the report must say.
struct Case {
    const char* what;
    // Both usually capture the game's objects by reference, so those must outlive the list of
    // cases. The mend has to undo all of the damage, because the next case starts from what it
    // leaves.
    std::function<void()> damage, mend;
    // Searched for inside the breach's line, so a part of the message is enough.
    std::string expected;
};

// Each case: the game is clean, broken it is reported, mended it is clean again.
void ExpectEachReported(GameFixture& game, const std::vector<Case>& cases) {
    Invariants rules;
    // A game already in breach would make every case below meaningless, so this stops the helper
    // at once. The message runs Check again, but only when the assertion fails.
    ASSERT_FALSE(rules.Check(game.Engine())) << Reported(rules.Check(game.Engine()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        // Kept in a variable so that the match and the failure message speak of the same check.
        const std::optional<Breach> breach = rules.Check(game.Engine());
        EXPECT_NE(Reported(breach).find(c.expected), std::string::npos) << Reported(breach);
        c.mend();
        // Checked under the case's own trace, so a mend that leaves something behind is blamed on
        // this case and not on the next one.
        EXPECT_FALSE(rules.Check(game.Engine())) << Reported(rules.Check(game.Engine()));
    }
}

// Sets `field` to `value` for the damage and back to what it held for the mend.
template <typename T>
std::pair<std::function<void()>, std::function<void()>> Set(T& field, T value) {
    // The old value is read when the case is built, before any damage runs. The field itself is
    // held by reference and must outlive both functions. T is deduced from both arguments, so a
    // literal must have exactly the field's type.
    auto kept = std::make_shared<T>(field);
    return {[&field, value] { field = value; }, [&field, kept] { field = *kept; }};
}

template <typename T>
Case Counter(const char* what, T& field, T value, std::string expected) {
    auto [damage, mend] = Set(field, value);
    return {what, damage, mend, std::move(expected)};
}

// Each value is written straight into its field and checked with no frame in between, so the game
// has no chance to act on it first.
TEST(MonkeyInvariantsTest, CountersOutOfRangeAndNegativeMoneyAreReported) {
    GameFixture game("rule-counters");
    StageManager& stage = *StageManager::instance;
    ExpectEachReported(
        game, {
                  Counter("money below 0", UIManager::instance->money, -1, "money is negative"),
                  Counter("served below 0", UXManager::guest, -1, "served guests"),
                  Counter("served above a day's guests", UXManager::guest, 16, "served guests"),
                  Counter("day index 32", stage.dayNum, 32, "day index"),
                  Counter("day index -1", stage.dayNum, -1, "day index"),
                  Counter("theme 4", stage.themeNum, 4, "theme"),
                  Counter("mini-game slot 16", MiniGameManager::instance->miniGameCnt, 16,
                          "mini-game slot"),
              });
}

TEST(MonkeyInvariantsTest, AFinishedFoodOutsideTheDishTableOrARawOneWithADishIsReported) {
    GameFixture game("rule-dishes");
    PlayDay(game, 16);
    AllFoodInfo& food = *RawFoods(game).front();
    auto dish = [&](State state, int number) {
        // State and dish number are set together because the rule judges the pair: -1 is right for
        // a raw food and wrong for a grilled one, while 4 on a raw food is a breach.
        return [&food, state, number] {
            food.state = state;
            food.lastStateNum = number;
        };
    };
    // Serves as the mend of every row. It writes fixed values instead of saved ones, which fits
    // because RawFoods picked a food in the Real state.
    const auto raw = dish(State::Real, -1);
    ExpectEachReported(game, {
                                 {"fried, dish 23", dish(State::Fried, 23), raw, "dish 23"},
                                 {"grilled, no dish", dish(State::Grill, -1), raw, "dish -1"},
                                 {"a cut piece, no dish", dish(State::Slice, -1), raw, "dish -1"},
                                 {"a candy, dish -5", dish(State::Candy, -5), raw, "dish -5"},
                                 {"raw, dish 4", dish(State::Real, 4), raw, "dish 4"},
                             });
    // A burnt food keeps its dish, and one on its way carries whatever it had.
    Invariants rules;
    // The first call builds the setter and the second pair of parentheses runs it. No mend is
    // needed here, as the test ends with this food.
    dish(State::Burn, 0)();
    EXPECT_FALSE(rules.Check(game.Engine()));
    dish(State::Move, 99)();
    EXPECT_FALSE(rules.Check(game.Engine()));
}

TEST(MonkeyInvariantsTest, GrillSlotsHoldOneFoodEachAndOnlyTakenOnes) {
    GameFixture game("rule-grill");
    PlayDay(game, 16);  // the three-slot grill and the fryer
    GrillPositionCheck& grill = *GrillPositionCheck::instance;
    FriedController& fryer = *FriedController::instance;
    const std::vector<AllFoodInfo*> foods = RawFoods(game);
    AllFoodInfo& first = *foods[0];
    AllFoodInfo& second = *foods[1];
    auto free = [&grill] { grill.StartGrillPosSet(); };
    // A grill place has two sides that must agree: the food's cookNum and the slot's taken mark.
    // Despite its name, SetGrillPosZero marks the slot as taken, as the first case below shows by
    // calling it alone.
    auto holds = [&grill](AllFoodInfo& food, int slot) {
        food.cookNum = slot;
        grill.SetGrillPosZero(slot);
    };
    ExpectEachReported(
        game, {
                  {"a slot taken by no food", [&] { grill.SetGrillPosZero(1); }, free,
                   "a reserved place has no food (grill slot 1)"},
                  {"a food holding a free slot", [&] { first.cookNum = 0; },
                   [&] { first.cookNum = -1; }, "a food holds a free grill slot"},
                  {"a slot the grill lacks", [&] { first.cookNum = 3; },
                   [&] { first.cookNum = -1; }, "a grill slot the grill does not have"},
                  {"two foods on one slot",
                   [&] {
                       // Slot 2 is already marked as taken through the first food, so the second
                       // needs just the number. The shared slot is then the only thing wrong.
                       holds(first, 2);
                       second.cookNum = 2;
                   },
                   [&] {
                       // Both sides are undone: a cookNum left behind would be a food on a free
                       // slot, and a mark left behind a taken slot without food.
                       first.cookNum = second.cookNum = -1;
                       free();
                   },
                   "two foods lie on one grill slot (grill slot 2)"},
                  {"a food on a slot and in a basket",
                   [&] {
                       holds(first, 0);
                       fryer.friedObj[0] = rt::Ref<rt::GameObject>(&first.Object());
                       // The basket is marked as taken so that the breach is the food's two
                       // places. Without this mark it would also lie on a free place, which is the
                       // last case.
                       fryer.isFried[0] = true;
                   },
                   [&] {
                       first.cookNum = -1;
                       free();
                       fryer.friedObj[0] = {};
                       fryer.isFried[0] = false;
                   },
                   "a food lies on two places"},
                  {"a food in a free basket",
                   [&] { fryer.friedObj[0] = rt::Ref<rt::GameObject>(&first.Object()); },
                   [&] { fryer.friedObj[0] = {}; }, "a food lies on a free place (fryer basket 0)"},
              });
}

// A place reserved with no food: allowed `window` seconds, reported after.
struct Window {
    // Must match the report's wording in the parentheses: "fryer basket 0" is looked for as "a
    // reserved place has no food (fryer basket 0)".
    const char* place;
    std::function<void()> reserve, unreserve;
    // In seconds of game time, not counting Invariants::kLeeway. With 0, the leeway is all the
    // place is allowed.
    double window;
};

void ExpectEachWindowKept(GameFixture& game, const std::vector<Window>& windows) {
    for (const Window& w : windows) {
        SCOPED_TRACE(w.place);
        // Each window gets fresh rules, and the same object makes all its checks, so the one right
        // after reserve() is its first sight of the reservation.
        Invariants rules;
        w.reserve();
        EXPECT_FALSE(rules.Check(game.Engine()));
        // Stops just short of the limit: a window of 2 seconds is checked at 1.95 and must still
        // pass.
        game.Seconds(w.window - 0.05);
        EXPECT_FALSE(rules.Check(game.Engine())) << Reported(rules.Check(game.Engine()));
        // Goes just past the limit and its leeway. For a window of 2 seconds the total is 1.95 +
        // 0.05 + kLeeway + 0.05, or 2.05 seconds plus the leeway, and now the place must be
        // reported.
        game.Seconds(0.05 + Invariants::kLeeway + 0.05);
        const std::string reported = Reported(rules.Check(game.Engine()));
        EXPECT_NE(reported.find(std::string("a reserved place has no food (") + w.place + ")"),
                  std::string::npos)
            << reported;
        w.unreserve();
        EXPECT_FALSE(rules.Check(game.Engine())) << Reported(rules.Check(game.Engine()));
    }
}

TEST(MonkeyInvariantsTest, ALandDaysBasketIronAndCandyHeadMayWaitForTheirFoodsOnly) {
    GameFixture game("rule-land");
    PlayDay(game, 12);  // the one-basket fryer, the waffle irons and the cotton-candy machine
    FriedController& fryer = *FriedController::instance;
    WaffleController& waffle = *WaffleController::instance;
    CandyMachienController& candy = *CandyMachienController::instance;
    ExpectEachWindowKept(game,
                         {
                             {"fryer basket 0", [&] { fryer.isFried[0] = true; },
                              [&] { fryer.isFried[0] = false; }, Invariants::kChurroPress},
                             {"waffle iron 1", [&] { waffle.isRightWaffle = true; },
                              [&] { waffle.isRightWaffle = false; }, Invariants::kWaffleBaking},
                             {"candy head 0", [&] { candy.isLeftCandy = true; },
                              [&] { candy.isLeftCandy = false; }, Invariants::kCandyPouring},
                         });
    // A waffle baked on an iron that is marked free.
    ExpectEachReported(
        game, {{"a waffle on a free iron",
                [&] {
                    // A real waffle is baked, which takes game time, so this damage runs frames
                    // itself. Iron 1 is the right one, the same that isRightWaffle marks.
                    waffle.MakeWaffle(1);
                    game.Seconds(2.8);
                    // Returns from this lambda alone. The flag then stays as it was, and the
                    // helper goes on to its own check.
                    ASSERT_NE(waffle.WaffleOn(1), nullptr);
                    waffle.isRightWaffle = false;
                },
                [&] { waffle.ClearDay_Waffle(); }, "a food lies on a free place (waffle iron 1)"}});
}

TEST(MonkeyInvariantsTest, ASakuraDaysBasketsAndSushiBoardsAndABeachDaysJuiceMachines) {
    GameFixture game("rule-sakura");
    PlayDay(game, 5);  // the two-basket fryer and the sushi boards
    FriedController& fryer = *FriedController::instance;
    SushiController& sushi = *SushiController::instance;
    ExpectEachWindowKept(game, {
                                   {"fryer basket 1", [&] { fryer.isFried[1] = true; },
                                    [&] { fryer.isFried[1] = false; }, Invariants::kBasketLowering},
                                   {"sushi board 0", [&] { sushi.isLeftSushi = true; },
                                    [&] { sushi.isLeftSushi = false; }, 0},
                               });
    // One topping laid on both boards.
    rt::GameObject& topping = RawFoods(game).front()->Object();
    ExpectEachReported(game, {{"a topping on both boards",
                               [&] {
                                   // Both boards are marked as taken, so neither topping lies on a
                                   // free place and the report can only be about the one object
                                   // found twice.
                                   sushi.isLeftSushi = sushi.isRightSushi = true;
                                   sushi.toppings = {rt::Ref<rt::GameObject>(&topping),
                                                     rt::Ref<rt::GameObject>(&topping)};
                               },
                               [&] {
                                   sushi.isLeftSushi = sushi.isRightSushi = false;
                                   sushi.toppings = {};
                               },
                               "a food lies on two places"}});

    // Launches another day on the same fixture. The fryer, the sushi boards and the topping from
    // the day before are not used past this point.
    PlayDay(game, 9);  // the juice machines
    JuiceController& juice = *JuiceController::instance;
    // Machine 1 is the right one, paired with isRightJuice below.
    rt::GameObject& cup = *juice.FrontCup(1);
    // A machine pressing for a cup that is gone.
    ExpectEachWindowKept(game, {{"juice machine 1",
                                 [&] {
                                     juice.isRightJuice = true;
                                     // The cup has to be hidden as well as the machine marked,
                                     // since a cup standing there would count as what the place
                                     // holds. It is switched off, not destroyed, so the mend can
                                     // show the same object again.
                                     cup.SetActive(false);
                                 },
                                 [&] {
                                     juice.isRightJuice = false;
                                     cup.SetActive(true);
                                 },
                                 0}});
}

}  // namespace
