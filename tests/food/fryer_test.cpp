// The fryers through the real input path, on the simulated clock: a food sent to a basket dips
// 1.3 s later and comes up fried at 3.5 s with its dish number and fried look, never burns, and
// frees its basket half a second after it left; the two-basket fryer's tap side chooses the
// basket; the day reset returns every basket and every fried food.

#include <gtest/gtest.h>

#include <string>

#include "controls/ux_manager.h"
#include "core/event_manager.h"
#include "food/food_object.h"
#include "food/food_real_object.h"
#include "food/fried_controller.h"
#include "platform/render/mesh_renderer.h"
#include "support/play_field.h"

namespace {

using FoodInfo::State;
using testsupport::At;
using testsupport::GameFixture;
using testsupport::Until;

constexpr const char* kFryerBars[] = {"Interface/InGame/FriedBtn0/Baskets",
                                      "Interface/InGame/FriedBtn1/Baskets"};
constexpr const char* kTrashButton = "Interface/InGame/TrashBtn";
// A tap this far to one side of the bar's middle chooses that side's basket.
constexpr float kSide = 100;
constexpr double kFrame = 1 / 60.0;

FriedController& Fryer() {
    return *FriedController::instance;
}

bool Shown(const rt::GameObject* object) {
    return object && object->ActiveInHierarchy();
}

// The food's fried look is what shows, and its raw look is gone where the fryer hides it.
bool LooksFried(FoodInfo::AllFoodInfo& food) {
    rt::GameObject& self = food.Object();
    switch (food.myName) {
        case FoodInfo::FoodName::Salmon:
            return Shown(self.GetChild(FoodRealObject::kFriedLookChild)) &&
                   !Shown(food.PieceObject()->GetChild(FoodRealObject::kMeshChild));
        case FoodInfo::FoodName::Onion:
            return Shown(self.GetChild(FoodObject::kFriedLookChild)) &&
                   !self.GetChild(0)->GetComponent<rt::MeshRenderer>()->Enabled();
        default:
            return Shown(self.GetChild(FoodObject::kFriedLookChild));
    }
}

class FryerGame {
public:
    FryerGame(const char* name, int dayNum) : game(name) {
        game.LaunchWith({{"DayNum", dayNum}});
        testsupport::StartDay(game);
    }
    // Picks the food at `path` up and taps the fryer's bar on side `side` (-1, 0, 1).
    FoodInfo::AllFoodInfo& Send(const std::string& path, float side) {
        FoodInfo::AllFoodInfo& food = testsupport::Food(game, path);
        testsupport::Tap(game, food.Object());
        const bool two = Fryer().myType == FriedController::FriedType::Two;
        testsupport::ClickAt(game, At(game, kFryerBars[two ? 1 : 0]), {side * kSide, 0});
        return food;
    }
    GameFixture game;
};

struct FryCase {
    const char* name;
    int day;
    std::string food;
    float side;
    int basket;
    int dish;
};

class FryTest : public ::testing::TestWithParam<FryCase> {};

TEST_P(FryTest, TheFoodDipsAfterOnePointThreeSecondsComesUpFriedAtThreeAndAHalfAndNeverBurns) {
    const FryCase& c = GetParam();
    FryerGame play("fry", c.day);
    GameFixture& game = play.game;
    const rt::Time& time = game.Engine().GetTime();
    FriedController& fryer = Fryer();
    ASSERT_TRUE(Shown(&fryer.Object()));
    rt::GameObject& basket = *fryer.Basket(c.basket);
    const float rest = basket.LocalPosition().y;
    FoodInfo::AllFoodInfo& food = play.Send(c.food, c.side);
    // Sent in the frame just run.
    const double sent = time.GameTime();
    EXPECT_EQ(food.state, State::Move);
    EXPECT_TRUE(fryer.isFried[static_cast<size_t>(c.basket)]);
    EXPECT_EQ(fryer.friedObj[static_cast<size_t>(c.basket)].Get(), &food.Object());
    EXPECT_FALSE(Shown(fryer.friedEffect[static_cast<size_t>(c.basket)]));

    Until(
        game, [&] { return basket.LocalPosition().y < rest - 0.01f; }, 3);
    EXPECT_NEAR(time.GameTime() - sent, 1.3, 3 * kFrame);
    EXPECT_TRUE(Shown(fryer.friedEffect[static_cast<size_t>(c.basket)]));
    // It went into this basket: it lies over it.
    EXPECT_NEAR(food.Object().Position().x, basket.Find("Wire")->Position().x, 0.5f);

    Until(
        game, [&] { return food.state == State::Fried; }, 3);
    EXPECT_NEAR(time.GameTime() - sent, 3.5, 3 * kFrame);
    EXPECT_EQ(food.lastStateNum, c.dish);
    EXPECT_TRUE(LooksFried(food));

    // Up, shaken out, the effect gone, the food lifted in the basket.
    game.Seconds(0.9);
    EXPECT_NEAR(basket.LocalPosition().y, 1.3f, 0.01f);
    EXPECT_FALSE(Shown(fryer.friedEffect[static_cast<size_t>(c.basket)]));
    EXPECT_GT(food.Object().Position().y, basket.Position().y - 0.5f);

    // It stays fried in the basket (ten seconds more, within the shortest day).
    game.Seconds(10);
    EXPECT_EQ(food.state, State::Fried);
    EXPECT_TRUE(fryer.isFried[static_cast<size_t>(c.basket)]);

    // Thrown away: the basket goes down and is free once it is down, half a second later.
    testsupport::Tap(game, food.Object());
    testsupport::Click(game, At(game, kTrashButton));
    const double left = time.GameTime();
    Until(
        game, [&] { return !fryer.isFried[static_cast<size_t>(c.basket)]; }, 2);
    EXPECT_NEAR(time.GameTime() - left, 0.5, 3 * kFrame);
    EXPECT_NEAR(basket.LocalPosition().y, rest, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Fryers, FryTest,
    ::testing::Values(FryCase{"ShrimpInTheParksOneBasket", 3,
                              "PlayField/Shelves/BoxSet1/Foods/Shrimp11", 0, 0, 2},
                      FryCase{"DoughnutInTheLandsOneBasket", 12,
                              "PlayField/Shelves/BoxSet4/Foods/Doughnut11", 0, 0, 21},
                      FryCase{"OnionOnTheRightOfTwoBaskets", 5,
                              "PlayField/Shelves/BoxSet2/Foods/Onion11", 1, 1, 11},
                      FryCase{"SalmonOnTheLeftOfTwoBaskets", 5,
                              "PlayField/Shelves/BoxSet2/Foods/Salmon11/Rig/Body", -1, 0, 8}),
    [](const ::testing::TestParamInfo<FryCase>& info) { return std::string(info.param.name); });

TEST(FryerTest, ABusyBasketPassesTheFoodToTheOtherAndWithBothBusyNoneIsOfferedOrTaken) {
    FryerGame play("fry-sides", 5);
    GameFixture& game = play.game;
    FriedController& fryer = Fryer();
    FoodInfo::AllFoodInfo& onion = play.Send("PlayField/Shelves/BoxSet2/Foods/Onion11", 1);
    EXPECT_EQ(fryer.friedObj[1].Get(), &onion.Object());
    // A right tap while the right basket is busy: the left one.
    FoodInfo::AllFoodInfo& shrimp = play.Send("PlayField/Shelves/BoxSet2/Foods/Shrimp11", 1);
    EXPECT_EQ(fryer.friedObj[0].Get(), &shrimp.Object());
    EXPECT_EQ(shrimp.state, State::Move);

    FoodInfo::AllFoodInfo& third =
        testsupport::Food(game, "PlayField/Shelves/BoxSet2/Foods/Shrimp10");
    testsupport::Tap(game, third.Object());
    ASSERT_EQ(UXManager::instance->objTemp, &third.Object());
    EXPECT_FALSE(Shown(&At(game, kFryerBars[1])));
    // Sent all the same, it is refused before anything starts: it drops back, not busy.
    UXManager::instance->ClickMoveBtn(UXManager::kFriedBtn);
    EXPECT_EQ(UXManager::instance->objTemp, nullptr);
    EXPECT_EQ(third.state, State::Real);
    EXPECT_FALSE(dynamic_cast<FoodObject&>(third).isSelected);
    EXPECT_EQ(fryer.friedObj[0].Get(), &shrimp.Object());
    EXPECT_EQ(fryer.friedObj[1].Get(), &onion.Object());
}

TEST(FryerTest, TheDayResetFreesAndLowersEveryBasketAndTheFriedFoodsLookRawAgain) {
    FryerGame play("fry-reset", 5);
    GameFixture& game = play.game;
    FriedController& fryer = Fryer();
    const float rest[] = {fryer.Basket(0)->LocalPosition().y, fryer.Basket(1)->LocalPosition().y};
    const std::string onionPath = "PlayField/Shelves/BoxSet2/Foods/Onion11";
    auto& onion = dynamic_cast<FoodObject&>(testsupport::Food(game, onionPath));
    const rt::Vector3 onionScale = onion.Object().LocalScale();
    const rt::Vector3 ringsScale = onion.Object().GetChild(1)->LocalScale();
    play.Send(onionPath, 1);
    auto& salmon = dynamic_cast<FoodRealObject&>(
        play.Send("PlayField/Shelves/BoxSet2/Foods/Salmon11/Rig/Body", -1));
    Until(
        game, [&] { return salmon.state == State::Fried; }, 4);
    ASSERT_EQ(onion.state, State::Fried);

    EventManager::instance->OnClearEvent(false);
    game.Frames(1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(fryer.isFried[static_cast<size_t>(i)]);
        EXPECT_EQ(fryer.friedObj[static_cast<size_t>(i)].Get(), nullptr);
        EXPECT_FALSE(fryer.friedEffect[static_cast<size_t>(i)]->ActiveSelf());
        EXPECT_EQ(fryer.Basket(i)->LocalPosition(), (rt::Vector3{0, rest[i], 0}));
        EXPECT_EQ(fryer.Basket(i)->LocalRotation(), fryer.startRot[static_cast<size_t>(i)]);
    }
    // (The play field is put away until the next day starts: the looks' own flags count.)
    EXPECT_FALSE(onion.Object().GetChild(FoodObject::kFriedLookChild)->ActiveSelf());
    EXPECT_TRUE(onion.Object().GetChild(0)->GetComponent<rt::MeshRenderer>()->Enabled());
    EXPECT_EQ(onion.Object().LocalScale(), onionScale);
    EXPECT_EQ(onion.Object().GetChild(1)->LocalScale(), ringsScale);
    EXPECT_FALSE(salmon.Object().GetChild(FoodRealObject::kFriedLookChild)->ActiveSelf());
    EXPECT_TRUE(salmon.PieceObject()->GetChild(FoodRealObject::kMeshChild)->ActiveSelf());

    // A food still frying when the day ends is never fried, and the baskets stay down.
    ASSERT_TRUE(scene::StartStoredDay(game.Engine()));
    game.Seconds(1.6);
    FoodInfo::AllFoodInfo& shrimp = play.Send("PlayField/Shelves/BoxSet2/Foods/Shrimp11", 1);
    game.Seconds(2);
    EventManager::instance->OnClearEvent(false);
    game.Seconds(5);
    EXPECT_EQ(shrimp.state, State::Real);
    EXPECT_EQ(fryer.Basket(1)->LocalPosition().y, rest[1]);
}

TEST(FryerTest, ADoughnutFriedDayAfterDayKeepsTheSizeOfItsFriedLook) {
    FryerGame play("fry-doughnut", 12);
    GameFixture& game = play.game;
    const std::string path = "PlayField/Shelves/BoxSet4/Foods/Doughnut11";
    auto& doughnut = dynamic_cast<FoodObject&>(testsupport::Food(game, path));
    const rt::Vector3 looks[] = {doughnut.Object().GetChild(0)->LocalScale(),
                                 doughnut.Object().GetChild(1)->LocalScale()};
    for (int day = 0; day < 2; ++day) {
        play.Send(path, 0);
        Until(
            game, [&] { return doughnut.state == State::Fried; }, 4);
        EventManager::instance->OnClearEvent(false);
        game.Frames(1);
        testsupport::StartDay(game);  // the land's first day: its new station's card again
    }
    for (int child = 0; child < 2; ++child)
        EXPECT_EQ(doughnut.Object().GetChild(child)->LocalScale(), looks[child]) << child;
}

}  // namespace
