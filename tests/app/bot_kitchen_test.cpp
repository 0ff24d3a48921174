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
        });
        engine.Scenes().LoadScene(0);
        engine.Scenes().ProcessPending();
    }
    rt::GameObject* Food(int i) { return engine.ActiveScene().Find("Food" + std::to_string(i)); }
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

}  // namespace
