// The food item model: which stations take each kind, the dish numbers the stations give, and
// how a cut piece takes over its ingredient's kind.

#include <gtest/gtest.h>

#include "food/all_food_info.h"

namespace {

using FoodInfo::AllFoodInfo;
using FoodInfo::FoodName;
using FoodInfo::State;

// Only myName is set on each food, so the seven answers have to follow from the kind alone. The
// cast value 99 stands for a kind outside the listed ones, which every station must refuse.
TEST(FoodInfoTest, EachKindGoesToTheStationsThatTakeIt) {
    // grill, fryer, board, sushi, juice, churros, candy
    struct Row {
        FoodName name;
        // The rows fill these by position, so a new station needs its column at the same place in
        // every row. Braces accept only the constants 0 and 1 for a bool; any other number fails
        // to compile.
        bool grill, fried, slice, sushi, juice, churros, candy;
    };
    // Shrimp reads 1, 1 and then zeros: grill and fryer take it, the other five refuse it. Churros
    // is refused by the fryer here although it has a fried dish number, 22, in the next test, so
    // neither table can be derived from the other.
    const Row rows[] = {
        {FoodName::Meat, 1, 0, 0, 0, 0, 0, 0},
        {FoodName::Shrimp, 1, 1, 0, 0, 0, 0, 0},
        {FoodName::Paprika, 1, 0, 1, 0, 0, 0, 0},
        {FoodName::Tomato, 1, 0, 1, 0, 0, 0, 0},
        {FoodName::Salmon, 0, 1, 0, 1, 0, 0, 0},
        {FoodName::Egg, 0, 0, 0, 1, 0, 0, 0},
        {FoodName::Onion, 1, 1, 0, 0, 0, 0, 0},
        {FoodName::Manggo, 0, 0, 1, 0, 1, 0, 0},
        {FoodName::Kiwi, 0, 0, 1, 0, 1, 0, 0},
        {FoodName::Strawberry, 0, 0, 1, 0, 1, 0, 0},
        {FoodName::Waffle, 0, 0, 0, 0, 0, 0, 0},
        {FoodName::Juice, 0, 0, 0, 0, 0, 0, 0},
        {FoodName::Dough, 0, 1, 0, 0, 0, 1, 0},
        {FoodName::Candy, 0, 0, 0, 0, 0, 0, 0},
        {FoodName::PinkSugar, 0, 0, 0, 0, 0, 0, 1},
        {FoodName::BlueSugar, 0, 0, 0, 0, 0, 0, 1},
        {FoodName::Doughnut, 0, 1, 0, 0, 0, 0, 0},
        {FoodName::Churros, 0, 0, 0, 0, 0, 0, 0},
        {static_cast<FoodName>(99), 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        // A new food for each row keeps anything from the previous kind from carrying over.
        AllFoodInfo food;
        food.myName = r.name;
        SCOPED_TRACE(FoodInfo::ToString(r.name));
        EXPECT_EQ(food.IsPossibleGrill(), r.grill);
        EXPECT_EQ(food.IsPossibleFried(), r.fried);
        EXPECT_EQ(food.IsPossibleSlice(), r.slice);
        EXPECT_EQ(food.IsPossibleSushi(), r.sushi);
        EXPECT_EQ(food.IsPossibleJuice(), r.juice);
        EXPECT_EQ(food.IsPossibleChurros(), r.churros);
        EXPECT_EQ(food.IsPossibleCandy(), r.candy);
    }
}

// -1 means the station makes no dish of that kind. No dish number appears twice, so a number alone
// tells both kind and station: 1 is grilled shrimp, 2 fried shrimp.
TEST(FoodInfoTest, StationsGiveTheDishNumbersOfTheOrderItems) {
    struct Row {
        FoodName name;
        int grill, fried, slice, sushi, juice;
    };
    const Row rows[] = {
        {FoodName::Meat, 0, -1, -1, -1, -1},      {FoodName::Shrimp, 1, 2, -1, -1, -1},
        {FoodName::Paprika, 3, -1, 4, -1, -1},    {FoodName::Tomato, 5, -1, 6, -1, -1},
        {FoodName::Salmon, -1, 8, -1, 7, -1},     {FoodName::Egg, -1, -1, -1, 9, -1},
        {FoodName::Onion, 10, 11, -1, -1, -1},    {FoodName::Manggo, -1, -1, 12, -1, 13},
        {FoodName::Kiwi, -1, -1, 14, -1, 15},     {FoodName::Strawberry, -1, -1, 16, -1, 17},
        {FoodName::Doughnut, -1, 21, -1, -1, -1}, {FoodName::Churros, -1, 22, -1, -1, -1},
        {FoodName::Waffle, -1, -1, -1, -1, -1},   {static_cast<FoodName>(-3), -1, -1, -1, -1, -1},
    };
    for (const Row& r : rows) {
        // The last row passes -3, so the lookup must also cope with values below the enumeration
        // and answer -1 throughout.
        const FoodInfo::DishNumbers d = FoodInfo::DishNumbersOf(r.name);
        SCOPED_TRACE(FoodInfo::ToString(r.name));
        EXPECT_EQ(d.grill, r.grill);
        EXPECT_EQ(d.fried, r.fried);
        EXPECT_EQ(d.slice, r.slice);
        EXPECT_EQ(d.sushi, r.sushi);
        EXPECT_EQ(d.juice, r.juice);
    }
}

TEST(FoodInfoTest, ACutPieceTakesTheKindAndTheSliceDishNumberWhereTheKindHasOne) {
    AllFoodInfo piece;
    // Starts at a number other than paprika's slice dish, 4, so the assertion below proves that
    // SetFoodInfo wrote it.
    piece.lastStateNum = 5;
    AllFoodInfo paprika;
    paprika.myName = FoodName::Paprika;
    piece.SetFoodInfo(paprika);
    EXPECT_EQ(piece.myName, FoodName::Paprika);
    EXPECT_EQ(piece.state, State::Slice);
    EXPECT_EQ(piece.lastStateNum, 4);
    AllFoodInfo onion;
    onion.myName = FoodName::Onion;
    // The same piece is used again on purpose: it still holds 4, so storing onion's missing slice
    // dish as -1 would show.
    piece.SetFoodInfo(onion);
    EXPECT_EQ(piece.myName, FoodName::Onion);
    EXPECT_EQ(piece.lastStateNum, 4);  // an onion has no slice dish: the number stays
}

TEST(FoodInfoTest, NamesAreSpelledAsTheEnumerationsAndUnknownValuesSaySo) {
    EXPECT_STREQ(FoodInfo::ToString(FoodName::Manggo), "Manggo");
    EXPECT_STREQ(FoodInfo::ToString(FoodName::Churros), "Churros");
    EXPECT_STREQ(FoodInfo::ToString(State::Real), "Real");
    EXPECT_STREQ(FoodInfo::ToString(State::Candy), "Candy");
    // The two casts try both ends, 18 for the names and -1 for the states.
    EXPECT_STREQ(FoodInfo::ToString(static_cast<FoodName>(18)), "Unknown");
    EXPECT_STREQ(FoodInfo::ToString(static_cast<State>(-1)), "Unknown");
}

}  // namespace
