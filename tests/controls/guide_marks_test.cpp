// The guide marks over the places a selected food may go, and when they go out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chopping/slice_obj_move.h"
#include "controls/touch_manager.h"
#include "controls/ux_manager.h"
#include "core/event_manager.h"
#include "core/stage_manager.h"
#include "food/food_object.h"
#include "food/fried_controller.h"
#include "food/grill_position_check.h"
#include "support/play_field.h"

namespace {

using FoodInfo::State;
using testsupport::At;
using testsupport::Click;
using testsupport::GameFixture;
using testsupport::Tap;
using testsupport::Until;

constexpr const char* kShrimp = "PlayField/Shelves/BoxSet0/Foods/Shrimp11";

// The pointer is dereferenced unchecked, so call this while a GameFixture is alive, as the tests
// below do.
TouchManager& Touch() {
    return *TouchManager::instance;
}

// Templated on the length so that guide arrays of different sizes share one loop. The names go out
// through a parameter because gtest's ASSERT macros need a function returning void. A null mark
// ends this call alone, and ShownMarks carries on with the next array.
template <size_t N>
void AddShown(std::vector<std::string>& out, const char* name,
              const std::array<rt::GameObject*, N>& marks) {
    for (size_t i = 0; i < N; ++i) {
        ASSERT_NE(marks[i], nullptr) << name << i;
        // A mark whose own flag is on but whose parent is hidden does not count, since the player
        // would not see it.
        if (marks[i]->ActiveInHierarchy()) out.push_back(name + std::to_string(i));
    }
}

// The marks a player sees, by array and index ("grill0", "plate2", "trash").
std::vector<std::string> ShownMarks() {
    // The tests compare whole vectors, so the order of these calls is part of the expectation: a
    // case that lists "fried0" before "grill0" fails even with the right marks lit.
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
    // These two are single marks, so they get a name without an index. A null one is skipped here,
    // while a null in the arrays above is a failure.
    for (const auto& [name, mark] :
         {std::pair{"churros", t.chuFriedGuide}, {"trash", t.trashGuide}})
        if (mark && mark->ActiveInHierarchy()) out.push_back(name);
    return out;
}

// Lays out day index `day` and lets play begin.
void PlayDay(GameFixture& game, int day) {
    // A failed assertion leaves this helper but not the test that called it. The 1.6 seconds carry
    // the game past the start of play, which comes one and a half seconds into the day; before
    // that a tap on a food selects nothing.
    ASSERT_TRUE(scene::ShowDay(game.Engine(), day));
    UXManager::instance->StartStageTimer();
    game.Seconds(1.6);
}

// What is taken before the food is selected.
struct Busy {
    // Slots are taken from 0 upwards: 2 fills slots 0 and 1, so "grill2" is the one mark left.
    int grillSlots = 0;
    bool board0 = false;
    // Sets isFried[0]. On the two-basket day that puts out "fried1" and leaves "fried2"; "fried0"
    // belongs to the one-basket fryer.
    bool leftBasket = false;
};

TEST(GuideMarksTest, TheMarksLightTheFreePlacesTheDispatcherOffersTheSelectedFood) {
    // One row is one complete game: the day and the busy places set the scene, the food and its
    // state are what gets selected, and marks is the exact list expected, in the order ShownMarks
    // builds it.
    struct Case {
        const char* what;
        int day;
        const char* food;  // under PlayField/Shelves
        State state;
        Busy busy;
        std::array<bool, 3> waiting;
        std::vector<std::string> marks;
    };
    // Day 0: the three-slot grill. Day 3: both boards, the three-slot grill, the one-basket
    // fryer. Day 4: the two-slot grill, the two-basket fryer. Day 16: three plates.
    const Case cases[] = {
        {"raw shrimp, free grill",
         0,
         "BoxSet0/Foods/Shrimp11",
         State::Real,
         {},
         {},
         {"grill0", "grill1", "grill2"}},
        {"raw shrimp, two slots taken",
         0,
         "BoxSet0/Foods/Shrimp11",
         State::Real,
         {2},
         {},
         {"grill2"}},
        {"raw shrimp, full grill", 0, "BoxSet0/Foods/Shrimp11", State::Real, {3}, {}, {}},
        {"raw tomato: boards and grill",
         3,
         "BoxSet1/Foods/Tomato11",
         State::Real,
         {},
         {},
         {"board0", "board1", "grill0", "grill1", "grill2"}},
        {"raw tomato, board 0 busy",
         3,
         "BoxSet1/Foods/Tomato11",
         State::Real,
         {0, true},
         {},
         {"board1", "grill0", "grill1", "grill2"}},
        {"raw shrimp: grill and fryer, no board",
         3,
         "BoxSet1/Foods/Shrimp11",
         State::Real,
         {},
         {},
         {"grill0", "grill1", "grill2", "fried0"}},
        {"raw onion: two-slot grill, both baskets",
         4,
         "BoxSet2/Foods/Onion11",
         State::Real,
         {},
         {},
         {"small0", "small1", "fried1", "fried2"}},
        {"raw salmon, left basket busy: no grill, both sushi boards",
         4,
         "BoxSet2/Foods/Salmon11/Rig/Body",
         State::Real,
         {0, false, true},
         {},
         {"fried2", "sushi0", "sushi1"}},
        {"grilled shrimp, guests at plates 0 and 2",
         16,
         "BoxSet1/Foods/Shrimp11",
         State::Grill,
         {},
         {true, false, true},
         {"plate0", "plate2", "trash"}},
        {"grilled shrimp, nobody waiting",
         0,
         "BoxSet0/Foods/Shrimp11",
         State::Grill,
         {},
         {},
         {"trash"}},
        {"burnt shrimp", 0, "BoxSet0/Foods/Shrimp11", State::Burn, {}, {true, true, true}, {}},
    };
    // Every row builds its own fixture, so a slot, board or basket taken in one row cannot leak
    // into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFixture game("guide-marks");
        PlayDay(game, c.day);
        ASSERT_TRUE(ShownMarks().empty());
        for (int i = 0; i < c.busy.grillSlots; ++i)
            GrillPositionCheck::instance->SetGrillPosZero(i);
        // Everything that is taken has to be set before OnSelectPanel, because the marks are read
        // straight after that call with no frame in between.
        UXManager& ux = *UXManager::instance;
        if (c.busy.board0) ux.sliceObj[0]->isSlice = true;
        if (c.busy.leftBasket) FriedController::instance->isFried[0] = true;
        ux.isSetting = c.waiting;
        FoodInfo::AllFoodInfo& food =
            testsupport::Food(game, std::string("PlayField/Shelves/") + c.food);
        // Writing the state directly skips the cooking, so a grilled or burnt food here has not
        // been through a grill slot.
        food.state = c.state;
        ux.OnSelectPanel(food);
        EXPECT_EQ(ShownMarks(), c.marks);
        ux.SelectBG();
        EXPECT_TRUE(ShownMarks().empty());
    }
}

TEST(GuideMarksTest, APileOfCutPiecesLightsTheWaitingPlatesAndTheTrash) {
    GameFixture game("guide-marks-pile");
    PlayDay(game, 16);
    UXManager& ux = *UXManager::instance;
    ux.isSetting = {true, true, false};
    // A pile is selected through the same call as a food. Plate 2 exists on this day but has no
    // guest waiting, so its mark stays dark.
    ux.OnSelectPanel(*ux.sliceObj[1]);
    EXPECT_EQ(ShownMarks(), (std::vector<std::string>{"plate0", "plate1", "trash"}));
    ux.SelectBG();
    EXPECT_TRUE(ShownMarks().empty());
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
    // The marks are checked right after the click, before the wait for the shrimp below, so
    // sending the food off is enough to put them out.
    Click(game, At(game, "Interface/InGame/GrillPanel/ThreeSlots"));
    EXPECT_TRUE(ShownMarks().empty());
    Until(
        game, [&] { return !shrimp.isFirst; }, 3);

    FoodInfo::AllFoodInfo& other =
        testsupport::Food(game, "PlayField/Shelves/BoxSet0/Foods/Shrimp10");
    Tap(game, other.Object());
    // The first shrimp holds one of the three slots, which leaves two marks for the second.
    ASSERT_EQ(ShownMarks().size(), 2u);
    // The second shrimp is still selected here, so it is the event itself that has to put the
    // marks out, with no move or cancel to help.
    EventManager::instance->ClearDay.Invoke();
    EXPECT_TRUE(ShownMarks().empty());
}

}  // namespace
