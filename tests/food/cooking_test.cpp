// Food on the grill, played through the real input path on day index 0: cooking, burning,
// throwing away, the day reset, and the faults the grill must not have.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "controls/touch_manager.h"
#include "core/event_manager.h"
#include "core/stage_manager.h"
#include "food/food_object.h"
#include "food/food_real_object.h"
#include "food/grill_position_check.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "support/play_field.h"

namespace {

using FoodInfo::State;
using testsupport::At;
using testsupport::Click;
using testsupport::GameFixture;
using testsupport::Tap;
using testsupport::Until;

constexpr const char* kFoods = "PlayField/Shelves/BoxSet0/Foods/";
constexpr const char* kGrillButton = "Interface/InGame/GrillPanel/ThreeSlots";
constexpr const char* kTrashButton = "Interface/InGame/TrashBtn";

std::string ShrimpPath(int i) {
    return kFoods + std::string("Shrimp") + std::to_string(i);
}
std::string MeatPath(int i) {
    return kFoods + std::string("Meat") + std::to_string(i) + "/Rig/Body";
}

class CookingTest : public ::testing::Test {
protected:
    // Day 0 lasts 20 s, and a day without guests ends when its clock stops; a food left to burn
    // outlasts that, so the clock runs a minute here.
    explicit CookingTest(const char* name = "cooking") : game(name) {
        UXManager::instance->secCnt = 60;
        testsupport::StartDay(game);
    }

    FoodObject& Shrimp(int i) {
        return dynamic_cast<FoodObject&>(testsupport::Food(game, ShrimpPath(i)));
    }
    FoodRealObject& Meat(int i) {
        return dynamic_cast<FoodRealObject&>(testsupport::Food(game, MeatPath(i)));
    }
    UXManager& Ux() { return *UXManager::instance; }
    GrillPositionCheck& Grill() { return *GrillPositionCheck::instance; }
    rt::GameObject* CookElement(int slot) { return Ux().timer->GetChild(slot); }
    rt::GameObject* BurnElement(int slot) { return Ux().fireTimer->GetChild(slot); }
    static float FillOf(rt::GameObject* element) {
        return element->GetChild(1)->GetComponent<rt::Image>()->FillAmount();
    }
    bool Taken(int slot) {
        return Grill().Slots()[static_cast<size_t>(slot)] == rt::Vector3::Zero();
    }

    // Selects `food` with a tap and sends it to the grill with the grill button; waits until it
    // has landed on its slot and its cooking timer runs.
    template <class F>
    void SendToGrill(F& food) {
        Tap(game, food.Object());
        ASSERT_EQ(Ux().objTemp, &food.Object());
        Click(game, At(game, kGrillButton));
        Until(
            game, [&] { return !food.isFirst; }, 3);
        ASSERT_EQ(food.state, State::Real);
        ASSERT_TRUE(food.HoldsGrillSlot());
    }
    // Taps a finished food and throws it away with the trash button.
    void Trash(FoodInfo::AllFoodInfo& food) {
        Tap(game, food.Object());
        ASSERT_EQ(Ux().objTemp, &food.Object());
        Click(game, At(game, kTrashButton));
    }

    GameFixture game;
};

TEST_F(CookingTest, AShrimpCooksOnItsSlotUnderItsTimerThenBurnsAndATapClearsItAway) {
    FoodObject& shrimp = Shrimp(11);
    const rt::Color raw = shrimp.myMat->GetColor();
    SendToGrill(shrimp);
    const int slot = shrimp.cookNum;
    EXPECT_TRUE(Taken(slot));
    EXPECT_TRUE(CookElement(slot)->ActiveSelf());
    // A cooking food is not picked up.
    Tap(game, shrimp.Object());
    EXPECT_EQ(Ux().objTemp, nullptr);
    EXPECT_FALSE(shrimp.isSelected);
    // 100 real-time ticks of 0.025 s, each resuming in the second 1/60 s frame after the last.
    const double cooking = Until(
        game, [&] { return shrimp.state == State::Grill; }, 5);
    EXPECT_NEAR(cooking, 101 * 2 / 60.0, 0.1);
    EXPECT_EQ(shrimp.lastStateNum, 1);
    EXPECT_FALSE(CookElement(slot)->ActiveSelf());
    EXPECT_EQ(FillOf(CookElement(slot)), 0);
    EXPECT_TRUE(BurnElement(slot)->ActiveSelf());
    EXPECT_NE(shrimp.myMat->GetColor(), raw);  // turned towards its cooked colour
    // 0.005 every 0.1 s of game time from an empty fill.
    const double burning = Until(
        game, [&] { return shrimp.state == State::Burn; }, 25);
    EXPECT_NEAR(burning, 20.1, 0.15);
    EXPECT_EQ(shrimp.lastStateNum, 1);
    EXPECT_FALSE(BurnElement(slot)->ActiveSelf());
    EXPECT_EQ(FillOf(BurnElement(slot)), 0);
    EXPECT_EQ(shrimp.myMat->GetColor(), rt::Color::Black());
    EXPECT_TRUE(Taken(slot));  // a burnt food keeps its slot until it is tapped away
    Tap(game, shrimp.Object());
    EXPECT_FALSE(shrimp.Object().ActiveSelf());
    EXPECT_FALSE(Taken(slot));
    EXPECT_EQ(Ux().objTemp, nullptr);
}

TEST_F(CookingTest, MeatCooksFourTimesLongerTakesItsCookedLookAndBurnsBlack) {
    FoodRealObject& meat = Meat(11);
    // The class default: the first day's meat grills faster, within the tutorial's wait.
    meat.cookTime = 0.0025f;
    SendToGrill(meat);
    const double cooking = Until(
        game, [&] { return meat.state == State::Grill; }, 16);
    EXPECT_NEAR(cooking, 401 * 2 / 60.0, 0.1);
    EXPECT_EQ(meat.lastStateNum, 0);
    ASSERT_NE(meat.myMeshRend, nullptr);
    EXPECT_EQ(meat.myMeshRend->materials.front(), meat.grillMeat);
    Until(
        game, [&] { return meat.state == State::Burn; }, 21);
    EXPECT_EQ(meat.myMeshRend->materials.front(), meat.myMat);
    EXPECT_EQ(meat.myMat->GetColor(), rt::Color::Black());
    EXPECT_EQ(meat.myMat->GetColor("_EmissionColor"), rt::Color::Black());
    const int slot = meat.cookNum;
    Tap(game, meat.Object());
    EXPECT_FALSE(meat.PieceObject()->ActiveSelf());  // the whole piece goes
    EXPECT_FALSE(Taken(slot));
}

TEST_F(CookingTest, AMeatPieceFlopsWhenItLandsStaysWholeAndItsLookLiesOnItsRig) {
    FoodRealObject& meat = Meat(11);
    rt::GameObject& body = meat.Object();
    rt::GameObject* ends[] = {body.GetChild(0), body.GetChild(1)};
    // How far an end bone is bent from its rest pose on the main body.
    std::array<rt::Quaternion, 2> rest{};
    for (int i = 0; i < 2; ++i)
        rest[i] = body.Rotation().Inverse() * ends[i]->Rotation();
    auto widestBend = [&](int frames) {
        float widest = 0;
        for (int frame = 0; frame < frames; ++frame) {
            game.Frames(1);
            for (int i = 0; i < 2; ++i)
                widest = std::max(widest, rt::Quaternion::Angle(rest[i], body.Rotation().Inverse() *
                                                                             ends[i]->Rotation()));
        }
        return widest;
    };
    // Picked up and let go: it drops back onto the heap and its ends swing.
    Tap(game, body);
    UXManager::instance->SelectBG();
    EXPECT_GT(widestBend(90), 6.0f);
    Tap(game, body);
    Click(game, At(game, kGrillButton));
    widestBend(90);
    const rt::Vector3 slot =
        GrillPositionCheck::instance->Object().GetChild(meat.cookNum)->Position();
    EXPECT_LT((rt::Vector2{body.Position().x, body.Position().z} - rt::Vector2{slot.x, slot.z})
                  .Magnitude(),
              0.15f);
    // Whole: each end still hangs at the edge of the middle, nearly flat on the grate.
    for (int i = 0; i < 2; ++i) {
        EXPECT_LT(rt::Vector3::Distance(ends[i]->Position(), body.Position()), 0.05f) << i;
        EXPECT_LT(rt::Quaternion::Angle(rest[i], body.Rotation().Inverse() * ends[i]->Rotation()),
                  10.0f);
    }
    // The skinned look is drawn where the rig lies, not on the shelf it came from.
    std::shared_ptr<const rt::Mesh> drawn = meat.myMeshRend->DeformedMesh();
    ASSERT_NE(drawn, nullptr);
    const rt::Vector3 centre = meat.myMeshRend->Object().TransformPoint(drawn->GetBounds().center);
    EXPECT_LT(rt::Vector3::Distance(centre, body.Position()), 0.1f);
}

TEST_F(CookingTest, WhileTheGameStandsStillTheGrillNeitherCooksNorBurns) {
    FoodObject& shrimp = Shrimp(11);
    SendToGrill(shrimp);
    game.Seconds(1);
    const float fill = FillOf(CookElement(shrimp.cookNum));
    EXPECT_GT(fill, 0);
    game.Engine().GetTime().SetTimeScale(0);
    game.Seconds(5);  // real time passes, the cooking timer keeps ticking
    EXPECT_EQ(FillOf(CookElement(shrimp.cookNum)), fill);
    EXPECT_EQ(shrimp.state, State::Real);
    game.Engine().GetTime().SetTimeScale(1);
    Until(
        game, [&] { return shrimp.state == State::Grill; }, 4);
}

TEST_F(CookingTest, AGrilledFoodThrownAwayFreesItsSlotAtOnceAndIsHiddenTwoSecondsLater) {
    FoodObject& shrimp = Shrimp(11);
    FoodRealObject& meat = Meat(11);
    SendToGrill(shrimp);
    SendToGrill(meat);
    Until(
        game, [&] { return shrimp.state == State::Grill; }, 5);
    game.Seconds(1);
    const int slot = shrimp.cookNum;
    EXPECT_GT(FillOf(BurnElement(slot)), 0);
    Trash(shrimp);
    EXPECT_FALSE(Taken(slot));
    EXPECT_EQ(FillOf(BurnElement(slot)), 0);  // the next food on the slot starts afresh
    EXPECT_EQ(shrimp.state, State::Move);
    EXPECT_EQ(Ux().objTemp, nullptr);
    EXPECT_FALSE(At(game, kTrashButton).ActiveSelf());
    // Flies over the can and drops into it.
    game.Seconds(0.6);
    const rt::Vector3 p = shrimp.Object().Position(), trash = UXManager::kTrashPos;
    EXPECT_LT((rt::Vector2{p.x, p.z} - rt::Vector2{trash.x, trash.z}).Magnitude(), 0.1f);
    EXPECT_LT(p.y, trash.y);
    game.Seconds(1.25);
    EXPECT_TRUE(shrimp.Object().ActiveSelf());
    game.Seconds(0.2);
    EXPECT_FALSE(shrimp.Object().ActiveSelf());

    Until(
        game, [&] { return meat.state == State::Grill; }, 16);
    const int meatSlot = meat.cookNum;
    Trash(meat);
    EXPECT_FALSE(Taken(meatSlot));
    // On its way into the can the piece is busy: it cannot be picked up and served.
    game.Seconds(0.2);
    // Its collider is off in flight; a press that reached it anyway picks nothing up.
    rt::BehaviourDispatch::PointerDown(meat);
    rt::BehaviourDispatch::PointerUp(meat);
    EXPECT_EQ(Ux().objTemp, nullptr);
    game.Seconds(2);
    EXPECT_FALSE(meat.PieceObject()->ActiveSelf());
}

TEST_F(CookingTest, AFoodLyingOnTheGrillRunsOneBurnTimerPerStay) {
    FoodObject& shrimp = Shrimp(11);
    SendToGrill(shrimp);
    Until(
        game, [&] { return shrimp.state == State::Grill; }, 5);
    rt::Collision grill;
    grill.tag = "Grill";
    // Bounces on the grill while it lies there: no second timer.
    for (int i = 0; i < 3; ++i)
        rt::BehaviourDispatch::CollisionEnter(shrimp, grill);
    const float before = FillOf(BurnElement(shrimp.cookNum));
    game.Seconds(1);
    EXPECT_NEAR(FillOf(BurnElement(shrimp.cookNum)) - before, 0.05f, 0.0101f);
    // Picked up (the timer stops) and dropped back: the fill goes on, once.
    Tap(game, shrimp.Object());
    ASSERT_TRUE(shrimp.isSelected);
    const float held = FillOf(BurnElement(shrimp.cookNum));
    game.Seconds(1);
    EXPECT_EQ(FillOf(BurnElement(shrimp.cookNum)), held);
    UXManager::instance->SelectBG();
    Until(
        game, [&] { return shrimp.isOnGrill; }, 2);
    rt::BehaviourDispatch::CollisionEnter(shrimp, grill);
    const float back = FillOf(BurnElement(shrimp.cookNum));
    game.Seconds(1);
    EXPECT_NEAR(FillOf(BurnElement(shrimp.cookNum)) - back, 0.05f, 0.0101f);
    // Thrown away: nothing left running burns it afterwards.
    Trash(shrimp);
    game.Seconds(25);
    EXPECT_EQ(shrimp.state, State::Move);
    EXPECT_FALSE(shrimp.isBurn);
}

TEST_F(CookingTest, FoodThatTouchesTheGrillWithoutASlotNeitherCooksNorBurns) {
    rt::Collision grill;
    grill.tag = "Grill";
    FoodObject& raw = Shrimp(10);
    FoodRealObject& meat = Meat(10);
    const size_t sequences = game.Engine().Coroutines().Count();
    rt::BehaviourDispatch::CollisionEnter(raw, grill);
    rt::BehaviourDispatch::CollisionEnter(meat, grill);
    raw.state = State::Move;  // dropped on its way somewhere
    rt::BehaviourDispatch::CollisionEnter(raw, grill);
    EXPECT_EQ(raw.state, State::Move);
    EXPECT_TRUE(raw.isFirst);
    EXPECT_TRUE(meat.isFirst);
    EXPECT_EQ(game.Engine().Coroutines().Count(), sequences);
    for (int i = 0; i < UXManager::kGrillSlots; ++i) {
        EXPECT_FALSE(CookElement(i)->ActiveSelf());
        EXPECT_FALSE(BurnElement(i)->ActiveSelf());
    }
    // The timers refuse a food without a slot, and a slot number outside the grill.
    for (int cookNum : {-1, 3, 16}) {
        raw.cookNum = cookNum;
        Ux().TimerPosSet(raw, 0.5f);
        EXPECT_FALSE(Ux().FireTimeSet(raw).IsRunning());
    }
    raw.cookNum = -1;
    EXPECT_EQ(game.Engine().Coroutines().Count(), sequences);
}

TEST_F(CookingTest, AFullGrillTurnsTheFoodBackToItsCrate) {
    for (int slot = 0; slot < 3; ++slot)
        Grill().SetGrillPosZero(slot);
    FoodObject& shrimp = Shrimp(11);
    FoodRealObject& meat = Meat(11);
    for (FoodInfo::AllFoodInfo* food :
         std::initializer_list<FoodInfo::AllFoodInfo*>{&shrimp, &meat}) {
        const rt::Vector3 start = food->Object().Position();
        Tap(game, food->Object());
        EXPECT_FALSE(At(game, "Interface/InGame/GrillPanel").ActiveSelf());
        food->MoveToGrill();  // as a stale grill button would
        EXPECT_EQ(food->cookNum, -1);
        game.Seconds(1.5);
        // Back in the crate, not fallen through it.
        EXPECT_LT(rt::Vector3::Distance(food->Object().Position(), start), 0.3f);
        EXPECT_EQ(food->Object().Layer(), 0);
    }
}

TEST(CookingTwoSlotTest, MeatOnTheTwoSlotGrillFliesToASlotOfThatGrill) {
    GameFixture game("two-slot-meat");
    // A sakura day has the two-slot grill; the park's meat is brought along.
    ASSERT_TRUE(scene::ShowDay(game.Engine(), 4));
    StageManager::instance->BoxSetting(0);
    UXManager::instance->StartStageTimer();
    game.Seconds(1.6);
    GrillPositionCheck& grill = *GrillPositionCheck::instance;
    ASSERT_NE(grill.fireCnt, 0);
    FoodRealObject& meat = dynamic_cast<FoodRealObject&>(testsupport::Food(game, MeatPath(11)));
    Tap(game, meat.Object());
    Click(game, At(game, "Interface/InGame/GrillPanel/TwoSlots"));
    ASSERT_TRUE(meat.HoldsGrillSlot());
    const rt::Vector3 slot = grill.Object().GetChild(meat.cookNum)->Position();
    EXPECT_EQ(meat.grillPosTemp, slot);
    game.Seconds(0.35);
    EXPECT_LT(rt::Vector3::Distance(meat.Object().Position(), slot), 0.2f);
}

TEST_F(CookingTest, TheDayClearReturnsEveryFoodToItsShelfPlaceAndState) {
    std::vector<FoodInfo::AllFoodInfo*> foods =
        game.Scene().FindObjectsOfType<FoodInfo::AllFoodInfo>();
    ASSERT_EQ(foods.size(), 24u);
    struct Start {
        rt::Vector3 position;
        rt::Color color;
    };
    std::vector<Start> starts;
    auto materialOf = [](FoodInfo::AllFoodInfo* food) {
        if (auto* f = dynamic_cast<FoodObject*>(food)) return f->myMat;
        return dynamic_cast<FoodRealObject*>(food)->myMat;
    };
    for (FoodInfo::AllFoodInfo* food : foods)
        starts.push_back({food->Object().Position(), materialOf(food)->GetColor()});
    // One burnt and one grilled meat, a shrimp thrown away, one cooking, one in the hand.
    FoodRealObject& burnt = Meat(11);
    SendToGrill(burnt);
    Until(
        game, [&] { return burnt.state == State::Grill; }, 16);
    FoodObject& thrown = Shrimp(11);
    SendToGrill(thrown);
    Until(
        game, [&] { return thrown.state == State::Grill; }, 5);
    Trash(thrown);
    Until(
        game, [&] { return burnt.state == State::Burn; }, 21);
    Tap(game, burnt.Object());
    FoodRealObject& grilled = Meat(10);
    SendToGrill(grilled);
    Until(
        game, [&] { return grilled.state == State::Grill; }, 16);
    FoodObject& cooking = Shrimp(10);
    SendToGrill(cooking);
    FoodObject& held = Shrimp(9);
    Tap(game, held.Object());
    ASSERT_TRUE(held.isSelected);

    EventManager::instance->OnClearEvent(false);
    EXPECT_EQ(Ux().objTemp, nullptr);
    game.Frames(1);
    for (size_t i = 0; i < foods.size(); ++i) {
        FoodInfo::AllFoodInfo* food = foods[i];
        SCOPED_TRACE(food->Object().Path());
        EXPECT_TRUE(food->Object().ActiveInHierarchy() || food->PieceObject()->ActiveSelf());
        EXPECT_TRUE(food->PieceObject()->ActiveSelf());
        EXPECT_LT(rt::Vector3::Distance(food->Object().Position(), starts[i].position), 0.05f);
        EXPECT_EQ(food->state, State::Real);
        EXPECT_EQ(food->lastStateNum, -1);
        EXPECT_EQ(food->cookNum, -1);
        EXPECT_EQ(materialOf(food)->GetColor(), starts[i].color);
        EXPECT_EQ(food->Object().Layer(), 0);
    }
    EXPECT_EQ(grilled.myMeshRend->materials.front(), grilled.myMat);
    EXPECT_FALSE(FoodRealObject::realSelected);
    for (int i = 0; i < UXManager::kGrillSlots; ++i) {
        EXPECT_FALSE(CookElement(i)->ActiveSelf());
        EXPECT_FALSE(BurnElement(i)->ActiveSelf());
    }
    // The next day: the first grill contact cooks again.
    ASSERT_TRUE(scene::StartStoredDay(game.Engine()));
    game.Seconds(1.6);
    SendToGrill(Meat(11));
    SendToGrill(Shrimp(11));
}

TEST_F(CookingTest, APressPulsesOnlyWhileVibrationIsOnAndNothingAnswersBeforePlay) {
    rt::Haptics& haptics = game.Engine().GetHaptics();
    haptics.ResetCounts();
    Tap(game, Shrimp(11).Object());
    EXPECT_EQ(haptics.MediumCount(), 1);
    UXManager::instance->SelectBG();
    TouchManager::instance->SetVibrateState();
    EXPECT_EQ(game.Store().GetInt("VibrateState"), 1);
    Tap(game, Meat(11).Object());
    EXPECT_EQ(haptics.MediumCount(), 1);
    EXPECT_TRUE(Meat(11).isSelected);
    UXManager::instance->SelectBG();
    TouchManager::instance->SetVibrateState();
    EXPECT_EQ(game.Store().GetInt("VibrateState"), 0);

    FoodInfo::AllFoodInfo::isPlay = false;
    Tap(game, Shrimp(11).Object());
    Tap(game, Meat(11).Object());
    EXPECT_EQ(haptics.MediumCount(), 1);
    EXPECT_EQ(Ux().objTemp, nullptr);
    EXPECT_FALSE(Shrimp(11).isSelected);
    EXPECT_FALSE(Meat(11).isSelected);
}

}  // namespace
