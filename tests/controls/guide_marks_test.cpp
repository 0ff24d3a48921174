// The guide marks over the places a selected food may go, and when they go out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/touch_manager.h"
#include "controls/ux_manager.h"
#include "core/event_manager.h"
#include "core/stage_manager.h"
#include "food/food_object.h"
#include "food/grill_position_check.h"
#include "support/play_field.h"

namespace {

using FoodInfo::FoodName;
using FoodInfo::State;
using testsupport::At;
using testsupport::Click;
using testsupport::GameFixture;
using testsupport::Tap;
using testsupport::Until;

constexpr const char* kShrimp = "PlayField/Shelves/BoxSet0/Foods/Shrimp11";

TouchManager& Touch() {
    return *TouchManager::instance;
}

template <size_t N>
void AddShown(std::vector<std::string>& out, const char* name,
              const std::array<rt::GameObject*, N>& marks) {
    for (size_t i = 0; i < N; ++i) {
        ASSERT_NE(marks[i], nullptr) << name << i;
        if (marks[i]->ActiveInHierarchy()) out.push_back(name + std::to_string(i));
    }
}

// The marks a player sees, by array and index ("grill0", "plate2", "trash").
std::vector<std::string> ShownMarks() {
    const TouchManager& t = Touch();
    std::vector<std::string> out;
    AddShown(out, "plate", t.plateGuide);
    AddShown(out, "board", t.ChoppingGuide);
    AddShown(out, "grill", t.grillGuide);
    AddShown(out, "small", t.smallGrillGuide);
    AddShown(out, "fried", t.friedGuide);
    AddShown(out, "sushi", t.sushiGuide);
    AddShown(out, "juice", t.juiceGuide);
    AddShown(out, "waffle", t.waffleGuide);
    AddShown(out, "candy", t.candyGuide);
    for (const auto& [name, mark] :
         {std::pair{"churros", t.chuFriedGuide}, {"trash", t.trashGuide}})
        if (mark && mark->ActiveInHierarchy()) out.push_back(name);
    return out;
}

// Lays out day index `day` with the shelf of the grill's foods and lets play begin.
void PlayDay(GameFixture& game, int day) {
    ASSERT_TRUE(scene::ShowDay(game.Engine(), day));
    StageManager::instance->BoxSetting(day == 0 ? 0 : 1);
    UXManager::instance->StartStageTimer();
    game.Seconds(1.6);
}

TEST(GuideMarksTest, TheMarksLightTheFreePlacesTheDispatcherOffersTheSelectedFood) {
    struct Case {
        const char* what;
        int day;
        const char* food;
        FoodName name;
        State state;
        int slotsTaken;
        std::array<bool, 3> waiting;
        std::vector<std::string> marks;
    };
    const std::string tomato = "PlayField/Shelves/BoxSet1/Foods/Tomato11";
    const std::string parkShrimp = "PlayField/Shelves/BoxSet1/Foods/Shrimp11";
    const Case cases[] = {
        {"raw shrimp, free three-slot grill",
         0,
         kShrimp,
         FoodName::Shrimp,
         State::Real,
         0,
         {},
         {"grill0", "grill1", "grill2"}},
        {"raw shrimp, two slots taken",
         0,
         kShrimp,
         FoodName::Shrimp,
         State::Real,
         2,
         {},
         {"grill2"}},
        {"raw shrimp, full grill", 0, kShrimp, FoodName::Shrimp, State::Real, 3, {}, {}},
        {"raw tomato, free two-slot grill, boards not taking food",
         4,
         tomato.c_str(),
         FoodName::Tomato,
         State::Real,
         0,
         {},
         {"small0", "small1"}},
        {"raw food the grill refuses", 0, kShrimp, FoodName::Salmon, State::Real, 0, {}, {}},
        {"grilled shrimp, guests at plates 0 and 2 of three",
         16,
         parkShrimp.c_str(),
         FoodName::Shrimp,
         State::Grill,
         0,
         {true, false, true},
         {"plate0", "plate2", "trash"}},
        {"grilled shrimp, nobody waiting",
         0,
         kShrimp,
         FoodName::Shrimp,
         State::Grill,
         0,
         {},
         {"trash"}},
        {"burnt shrimp", 0, kShrimp, FoodName::Shrimp, State::Burn, 0, {true, true, true}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFixture game("guide-marks");
        PlayDay(game, c.day);
        ASSERT_TRUE(ShownMarks().empty());
        GrillPositionCheck& grill = *GrillPositionCheck::instance;
        for (int i = 0; i < c.slotsTaken; ++i)
            grill.SetGrillPosZero(i);
        UXManager& ux = *UXManager::instance;
        ux.isSetting = c.waiting;
        FoodInfo::AllFoodInfo& food = testsupport::Food(game, c.food);
        food.myName = c.name;
        food.state = c.state;
        ux.OnSelectPanel(food);
        EXPECT_EQ(ShownMarks(), c.marks);
        ux.SelectBG();
        EXPECT_TRUE(ShownMarks().empty());
    }
}

TEST(GuideMarksTest, TheMarksGoOutWhenTheFoodMovesAndAtTheDayClear) {
    GameFixture game("guide-marks-out");
    PlayDay(game, 0);
    auto& shrimp = dynamic_cast<FoodObject&>(testsupport::Food(game, kShrimp));
    Tap(game, shrimp.Object());
    ASSERT_EQ(ShownMarks(), (std::vector<std::string>{"grill0", "grill1", "grill2"}));
    // Each mark stands over its slot.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Touch().grillGuide[static_cast<size_t>(i)]->Parent(),
                  GrillPositionCheck::instance->Object().GetChild(i));
    Click(game, At(game, "Interface/InGame/GrillPanel/ThreeSlots"));
    EXPECT_TRUE(ShownMarks().empty());
    Until(
        game, [&] { return !shrimp.isFirst; }, 3);

    FoodInfo::AllFoodInfo& other =
        testsupport::Food(game, "PlayField/Shelves/BoxSet0/Foods/Shrimp10");
    Tap(game, other.Object());
    ASSERT_EQ(ShownMarks().size(), 2u);
    EventManager::instance->ClearDay.Invoke();
    EXPECT_TRUE(ShownMarks().empty());
}

}  // namespace
