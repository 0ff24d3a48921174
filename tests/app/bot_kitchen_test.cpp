#include <gtest/gtest.h>

#include <string>

#include "app/bot/kitchen.h"
#include "platform/engine.h"

namespace {

using namespace app::bot;

// A scene with a few plain objects standing in for the foods the bot sees.
class KitchenTest : public ::testing::Test {
protected:
    KitchenTest() : engine(rt::EngineConfig{}) {
        engine.Scenes().Register(0, "foods", [](rt::Scene& scene) {
            for (int i = 0; i < 6; ++i)
                scene.CreateObject("Food" + std::to_string(i));
            for (int i = 0; i < 2; ++i)
                scene.CreateObject("Board" + std::to_string(i));
        });
        engine.Scenes().LoadScene(0);
        engine.Scenes().ProcessPending();
    }
    rt::GameObject* Food(int i) { return engine.ActiveScene().Find("Food" + std::to_string(i)); }
    rt::GameObject* Board(int i) { return engine.ActiveScene().Find("Board" + std::to_string(i)); }
    // A grill of three free slots, and a plate 0 whose guest waits for `dishes`.
    Sight Counter(std::vector<int> dishes) {
        Sight sight;
        sight.view = View::InGame;
        sight.grill.resize(3);
        sight.orders.push_back({0, std::move(dishes)});
        return sight;
    }
    FoodSight OnGrill(int food, std::string kind, int slot) {
        return {Food(food), std::move(kind), Where::Grill, slot, 2};
    }
    FoodSight InCrate(int food, std::string kind, float height) {
        return {Food(food), std::move(kind), Where::Crate, -1, height};
    }

    rt::Engine engine;
    Kitchen kitchen;
    Memory memory;
};

TEST_F(KitchenTest, RawFoodGoesOnAFreeSlotOnlyForADishSomeoneWaitsFor) {
    Sight sight = Counter({1});
    sight.foods = {InCrate(0, "Meat", 0.5f), InCrate(1, "Shrimp", 0.4f), InCrate(2, "Shrimp", 0.7f),
                   OnGrill(3, "Meat", 0)};
    sight.grill[0].cooking = true;
    std::optional<Action> action = kitchen.Next(sight, memory, 10);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->pick, Food(2));  // the top of the shrimp heap
    EXPECT_EQ(action->to, Destination::Grill);
    EXPECT_EQ(action->slot, 1);  // slot 0 is taken
    EXPECT_EQ(action->dish, 1);
    // Once it is on its way, the one shrimp wanted is underway: nothing more to do.
    memory.notes[Food(2)] = {1, false, 10};
    sight.foods[2].where = Where::Elsewhere;
    EXPECT_FALSE(kitchen.Next(sight, memory, 10.1));
}

TEST_F(KitchenTest, CookedFoodIsServedBurntFoodThrownAwayAndTheUnwantedMakesRoom) {
    struct Case {
        const char* name;
        std::vector<int> wanted;
        bool cooked, cooking, wasCooked;
        Destination to;
        int plate;
    };
    const Case cases[] = {
        {"a cooked meat someone waits for goes to the plate",
         {0},
         true,
         false,
         false,
         Destination::Plate,
         0},
        {"a meat that was cooked and shows no timer has burnt",
         {},
         false,
         false,
         true,
         Destination::Trash,
         -1},
        {"a full grill of unwanted meat makes room for a wanted shrimp",
         {1},
         true,
         false,
         false,
         Destination::Trash,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memory = {};
        Sight sight = Counter(c.wanted);
        for (int s = 0; s < 3; ++s) {
            sight.foods.push_back(OnGrill(s, "Meat", s));
            sight.grill[static_cast<size_t>(s)] = {{}, c.cooking, c.cooked};
            memory.notes[Food(s)] = {0, c.wasCooked, 0};
        }
        sight.foods.push_back(InCrate(5, "Shrimp", 0.5f));
        std::optional<Action> action = kitchen.Next(sight, memory, 30);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->to, c.to);
        EXPECT_EQ(action->plate, c.plate);
        EXPECT_NE(action->pick, Food(5));
    }
}

TEST_F(KitchenTest, NothingIsDoneWithoutAGrillOrWhileAFoodFliesToIt) {
    Sight sight = Counter({0});
    sight.foods = {InCrate(0, "Meat", 0.5f)};
    memory.notes[Food(4)] = {0, false, 9.5};  // sent half a second ago, still in the air
    sight.foods.push_back({Food(4), "Meat", Where::Elsewhere, -1, 4});
    sight.orders[0].open = {0, 0};
    EXPECT_FALSE(kitchen.Next(sight, memory, 10));
    EXPECT_TRUE(kitchen.Next(sight, memory, 11.6));  // landed: the second meat can go
    sight.grill.clear();
    EXPECT_FALSE(kitchen.Next(sight, memory, 20));
}

TEST_F(KitchenTest, RawFoodForAFriedDishGoesIntoABasketThatIsDownAndEmptyAndComesOutFried) {
    // No grill on this counter: a fryer of two baskets.
    auto fryer = [&](std::vector<int> wanted, bool leftDown, bool rightDown) {
        Sight sight = Counter(std::move(wanted));
        sight.grill.clear();
        sight.fryer = {{{100, 0}, leftDown}, {{200, 0}, rightDown}};
        sight.foods = {InCrate(0, "Onion", 0.5f), InCrate(1, "Salmon", 0.4f)};
        return sight;
    };
    Sight sight = fryer({11}, true, true);
    std::optional<Action> action = kitchen.Next(sight, memory, 10);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->pick, Food(0));
    EXPECT_EQ(action->to, Destination::Fryer);
    EXPECT_EQ(action->dish, 11);
    // While it flies there, and while it fries in the one basket down, nothing more goes in.
    memory.notes[Food(0)] = {11, false, 10, Destination::Fryer};
    sight = fryer({11, 8}, true, true);
    sight.foods[0].where = Where::Elsewhere;
    EXPECT_FALSE(kitchen.Next(sight, memory, 10.5));
    sight.foods[0] = {Food(0), "Onion", Where::Fryer, action->slot, 2.2f};
    sight.fryer[static_cast<size_t>(action->slot)].down = true;
    sight.fryer[static_cast<size_t>(1 - action->slot)].down = false;  // coming up, or going down
    EXPECT_FALSE(kitchen.Next(sight, memory, 13));
    // Fried: to the plate that waits for it.
    sight.foods[0].fried = true;
    action = kitchen.Next(sight, memory, 14);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->pick, Food(0));
    EXPECT_EQ(action->to, Destination::Plate);
    EXPECT_EQ(action->plate, 0);
}

TEST_F(KitchenTest, BoardsTakeTheIngredientWhenFreeAndTheirPileGoesWhereItsDishIsWanted) {
    auto counter = [&](std::vector<int> wanted) {
        Sight sight = Counter(std::move(wanted));
        sight.grill.clear();
        sight.boards = {{Board(0), false, 0}, {Board(1), false, 0}};
        sight.foods = {InCrate(0, "Paprika", 0.5f), InCrate(1, "Tomato", 0.5f)};
        return sight;
    };
    struct Case {
        const char* name;
        std::vector<int> wanted;
        size_t boards;  // on the counter
        bool cutting;   // board 0's knife is out
        int pieces;     // on board 0
        BoardNote note0;
        Destination to;
        int board;
    };
    const Case cases[] = {
        {"a wanted slice: the ingredient to the first free board",
         {6},
         2,
         false,
         0,
         {},
         Destination::Board,
         0},
        {"a board whose knife is out is not free",
         {6},
         2,
         true,
         0,
         {4, 9, -1000},
         Destination::Board,
         1},
        {"a board just sent to is not free while the food flies",
         {6},
         2,
         false,
         0,
         {4, 9.5, -1000},
         Destination::Board,
         1},
        {"a finished pile goes to the plate that waits for its dish",
         {4},
         2,
         false,
         4,
         {4, 5, -1000},
         Destination::Plate,
         0},
        {"a pile the bot did not make is thrown away", {}, 2, false, 3, {}, Destination::Trash, 0},
        {"an unwanted pile makes room when no other board is free",
         {6},
         1,
         false,
         4,
         {4, 5, -1000},
         Destination::Trash,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memory = {};
        Sight sight = counter(c.wanted);
        sight.boards.resize(c.boards);
        sight.boards[0].cutting = c.cutting;
        sight.boards[0].pieces = c.pieces;
        memory.boards[0] = c.note0;
        std::optional<Action> action = kitchen.Next(sight, memory, 10);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->to, c.to);
        EXPECT_EQ(action->board, c.board);
        if (c.to == Destination::Board) {
            EXPECT_EQ(action->pick, Food(1));  // the tomato
            EXPECT_EQ(action->dish, 6);
        } else {
            EXPECT_EQ(action->pick, Board(0));  // the pile is picked up by its board
        }
    }
    // A board a pile was just taken from stays busy while the pieces fly off it.
    memory = {};
    memory.boards[0] = {-1, -1000, 9.5};
    Sight sight = counter({6});
    sight.boards.resize(1);
    sight.boards[0].pieces = 3;
    EXPECT_FALSE(kitchen.Next(sight, memory, 10));
}

// A counter with only a two-sided station (juice machines or waffle irons) and plate 0.
Sight SideCounter(std::vector<int> wanted, StationSight Sight::*station) {
    Sight sight;
    sight.view = View::InGame;
    sight.orders.push_back({0, std::move(wanted)});
    (sight.*station).sides = {{{100, 0}}, {{200, 0}}};
    return sight;
}

TEST_F(KitchenTest, ASideStationTakesTheIngredientOnAFreeSideAndItsReadyDishGoesToThePlate) {
    Sight sight = SideCounter({15}, &Sight::juice);
    sight.foods = {InCrate(0, "Kiwi", 0.5f), InCrate(1, "Manggo", 0.5f)};
    sight.juice.sides[0].working = true;
    std::optional<Action> action = kitchen.Next(sight, memory, 10);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->pick, Food(0));
    EXPECT_EQ(action->to, Destination::Juice);
    EXPECT_EQ(action->slot, 1) << "machine 0 is pressing";
    EXPECT_EQ(action->dish, 15);
    // Sent: the kiwi juice is underway, nothing more to do while it fills.
    memory.sides[Destination::Juice][1] = {15, 10};
    sight.juice.sides[1].working = true;
    EXPECT_FALSE(kitchen.Next(sight, memory, 11));
    // Full: the cup goes to the plate, and the machine is marked free with it.
    sight.juice.sides[1] = {{200, 0}, false, Food(2)};
    action = kitchen.Next(sight, memory, 15);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->pick, Food(2));
    EXPECT_EQ(action->to, Destination::Plate);
    EXPECT_EQ(action->plate, 0);
    EXPECT_EQ(action->station, Destination::Juice);
    EXPECT_EQ(action->side, 1);
}

TEST_F(KitchenTest, AReadyDishNobodyWantsIsThrownAwayOnlyWhenItsSideIsNeeded) {
    Sight sight = SideCounter({}, &Sight::waffle);
    sight.foods = {InCrate(0, "Dough", 0.5f)};
    sight.waffle.sides[0].ready = Food(1);
    sight.waffle.sides[1].ready = Food(2);
    memory.sides[Destination::Waffle] = {SideNote{18, 1}, SideNote{18, 2}};
    EXPECT_FALSE(kitchen.Next(sight, memory, 10)) << "no waffle wanted, none needed";
    // A guest at plate 1 waits for waffles: the first goes to it.
    sight.orders = {{1, {18, 18, 18}}};
    std::optional<Action> action = kitchen.Next(sight, memory, 10);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->to, Destination::Plate);
    EXPECT_EQ(action->plate, 1);
    // No plate wants them, yet a third is wanted: the iron is needed, the waffle makes room.
    sight.orders = {{-1, {18, 18, 18}}};
    action = kitchen.Next(sight, memory, 10);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->to, Destination::Trash);
    EXPECT_EQ(action->station, Destination::Waffle);
}

TEST_F(KitchenTest, TheChurrosPressWaitsForAnEmptyBasketZeroAndCountsItsChurroOnce) {
    Sight sight;
    sight.view = View::InGame;
    sight.orders.push_back({0, {22}});
    sight.fryer = {{{100, 0}, true}};
    sight.churros.sides = {{{100, 0}}};
    sight.foods = {InCrate(0, "Dough", 0.5f), {Food(1), "Doughnut", Where::Fryer, 0, 2}};
    EXPECT_FALSE(kitchen.Next(sight, memory, 10)) << "the basket holds a doughnut";
    sight.foods.pop_back();
    std::optional<Action> action = kitchen.Next(sight, memory, 10);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->pick, Food(0));
    EXPECT_EQ(action->to, Destination::Churros);
    memory.sides[Destination::Churros][0] = {22, 10};
    EXPECT_FALSE(kitchen.Next(sight, memory, 10.5)) << "pressing";
    // In the basket, fried: the fryer's skill serves it.
    sight.foods = {InCrate(0, "Dough", 0.5f), {Food(1), "Churros", Where::Fryer, 0, 2, true}};
    sight.fryer[0].down = false;
    action = kitchen.Next(sight, memory, 13);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->pick, Food(1));
    EXPECT_EQ(action->to, Destination::Plate);
}

}  // namespace
