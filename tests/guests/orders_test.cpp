// The guest queue: the scripted orders of the days, the arrivals at 1.5, 4.5 and 7.5 s, the
// replacement of a leaving guest while the clock runs, and the draw of a hidden figure.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/stage_manager.h"
#include "guests/guests_fixture.h"
#include "platform/render/camera.h"

namespace {

using testsupport::GuestsFixture;
using Orders = std::vector<std::vector<int>>;

TEST(OrderScriptTest, EachGuestTakesTheNextDishesOfItsDaysScriptByItsOrderSize) {
    struct Case {
        int day;
        Orders orders;  // guests 0, 1, ... of the day
    };
    const Case cases[] = {
        {0, {{0}, {1}, {0, 1}, {1, 1}, {0, 1}}},
        // The first seven guests take 13 dishes; the eighth orders three.
        {10, {{15, 18}, {16, 13}, {18}, {17, 12}, {13, 13}, {18, 12}, {14, 18}, {17, 14, 18}}},
        // Eight guests take 19 dishes: the ninth, whose size is 2, gets the one dish left.
        {25,
         {{13, 14},
          {17, 18},
          {16, 12, 15},
          {18, 14},
          {17, 16, 15},
          {14, 13},
          {15, 15, 14},
          {15, 16},
          {16}}},
        {31, {{18, 18}, {22, 19, 20}, {19}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        GuestsFixture f("orders-" + std::to_string(c.day), c.day);
        f.StartDay();
        GuestController& guests = f.Controller();
        ASSERT_EQ(guests.stageObjNums.size(), 20u);
        for (const std::vector<int>& order : c.orders) {
            EXPECT_EQ(guests.QueueOrderNumber(), order);
            EXPECT_EQ(guests.orderCnt, static_cast<int>(order.size()));
        }
    }
}

TEST(OrderScriptTest, NoGuestComesAfterTheDaysFifteenthOrWithoutAScript) {
    {
        // Day index 0: fifteen order sizes for a script of 20 dishes leave one dish over.
        GuestsFixture f("fifteen");
        f.StartDay();
        GuestController& guests = f.Controller();
        for (int k = 0; k < GuestController::kGuestsPerDay; ++k)
            EXPECT_FALSE(guests.QueueOrderNumber().empty()) << k;
        EXPECT_EQ(guests.stageObjNums.size(), 1u);
        EXPECT_TRUE(guests.QueueOrderNumber().empty());
        EXPECT_EQ(guests.forCnt, GuestController::kGuestsPerDay);
        guests.AwakeGuest(-1);
        EXPECT_EQ(f.ShownGuests(), 0);
        EXPECT_TRUE(f.Plate(0).orderNum.empty());
        EXPECT_EQ(guests.plateNum.size(), 1u);  // the plate stays free
    }
    // A day index outside the table lays out nothing and calls nobody. (A stored one is read
    // back into the cycle when the game starts, so it is set in the running game here. One game
    // at a time: the managers' instance slots are shared.)
    GuestsFixture unknown("no-script");
    StageManager::instance->dayNum = 40;
    unknown.StartDay();
    EXPECT_TRUE(unknown.Controller().stageObjNums.empty());
    unknown.game.Seconds(9);
    EXPECT_EQ(unknown.ShownGuests(), 0);
    EXPECT_TRUE(unknown.Controller().QueueOrderNumber().empty());
}

TEST(GuestArrivalTest, OneGuestPerPlateAt1_5And4_5And7_5SecondsWithItsBubbleOnArrival) {
    GuestsFixture f("arrivals", 16);  // three plates
    f.StartDay();
    const double arrivals[] = {1.5, 4.5, 7.5};
    rt::Engine& engine = f.game.Engine();
    const double start = engine.GetTime().GameTime();
    for (int plate = 0; plate < 3; ++plate) {
        SCOPED_TRACE(plate);
        testsupport::Until(
            f.game, [&] { return f.GuestAt(plate) != nullptr; }, 9);
        EXPECT_NEAR(engine.GetTime().GameTime() - start, arrivals[plate], 0.07);
        rt::GameObject& figure = *f.GuestAt(plate);
        EXPECT_TRUE(figure.ActiveSelf());
        EXPECT_FALSE(f.Accepting(plate));
        rt::GameObject& bubble = *f.Plate(plate).orderImage;
        EXPECT_FALSE(bubble.ActiveSelf());
        // The bubble of the order's size, for this plate.
        EXPECT_EQ(bubble.Parent()->GetSiblingIndex(),
                  static_cast<int>(f.Plate(plate).orderNum.size()) - 1);
        EXPECT_EQ(bubble.GetSiblingIndex(), plate);
        f.UntilSeated(plate, 1.6);
        EXPECT_NEAR(engine.GetTime().GameTime() - start, arrivals[plate] + 1.5, 0.07);
        testsupport::Until(
            f.game, [&] { return bubble.ActiveSelf(); }, 0.1);
        // It stands at the plate's guest spot, smiling, the bubble above the plate.
        const rt::Vector3 spot = f.Plate(plate).Object().GetChild(0)->Position();
        EXPECT_LT(rt::Vector3::Distance(figure.Position(), spot), 0.01f);
        EXPECT_TRUE(figure.GetChild(GuestTween::kSmileFace)->ActiveSelf());
        EXPECT_FALSE(figure.GetChild(GuestTween::kPlainFace)->ActiveSelf());
        const rt::Vector2 over = testsupport::OnScreen(
            f.game, f.Plate(plate).Object().Position() + rt::Vector3{0, 4.3f, 0});
        EXPECT_LT((rt::Vector2{bubble.Position().x, bubble.Position().y} - over).Magnitude(), 0.5f);
    }
    // Three distinct figures.
    std::set<rt::GameObject*> figures{f.GuestAt(0), f.GuestAt(1), f.GuestAt(2)};
    EXPECT_EQ(figures.size(), 3u);
}

TEST(GuestArrivalTest, ALeavingGuestIsReplacedByAnotherFigureOnlyWhileTheClockRuns) {
    GuestsFixture f("replacement");
    f.StartDay();
    f.UntilSeated(0);
    rt::GameObject* first = f.GuestAt(0);
    f.Controller().OutActionGuest(0);
    EXPECT_FALSE(f.Accepting(0));
    testsupport::Until(
        f.game, [&] { return f.GuestAt(0) != first && f.GuestAt(0); }, 2.5);
    rt::GameObject* second = f.GuestAt(0);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(f.Plate(0).orderNum, std::vector<int>{1});
    // The first one walks off along x and is parked out of view, hidden.
    testsupport::Until(
        f.game, [&] { return !first->ActiveSelf(); }, 1.5);
    EXPECT_FLOAT_EQ(first->Position().z, 34);
    EXPECT_FLOAT_EQ(first->Position().x, 0);

    // Once the clock has run out a leaving guest is not replaced.
    f.UntilSeated(0);
    UXManager::instance->isStop = true;
    f.Controller().OutActionGuest(0);
    f.game.Seconds(2.2);
    EXPECT_EQ(f.GuestAt(0), nullptr);
    EXPECT_EQ(f.Controller().plateNum.size(), 1u);
    f.game.Seconds(1.2);
    EXPECT_EQ(f.ShownGuests(), 0);
}

TEST(GuestDrawTest, TheDrawTakesOnlyHiddenFiguresOtherThanTheLeavingOneAndEndsWhenNoneIsFree) {
    GuestsFixture f("draw");
    f.StartDay();
    GuestController& guests = f.Controller();
    rt::GameObject& pool = *guests.guests;
    ASSERT_GE(pool.ChildCount(), 6);
    // Every figure out but the one leaving now: no guest this time, the plate stays free.
    const int leaving = 3;
    for (int i = 0; i < pool.ChildCount(); ++i)
        pool.GetChild(i)->SetActive(i != leaving);
    guests.AwakeGuest(leaving);
    EXPECT_TRUE(f.Plate(0).orderNum.empty());
    EXPECT_EQ(guests.plateNum.size(), 1u);
    EXPECT_EQ(guests.forCnt, 0);
    // At the next call that figure is free to come.
    guests.AwakeGuest(-1);
    EXPECT_EQ(f.GuestAt(0), pool.GetChild(leaving));

    // With two figures hidden, one of them leaving, only the other one is ever drawn.
    std::set<int> drawn;
    for (int round = 0; round < 20; ++round) {
        guests.ClearDay_GuestController();
        guests.plateNum = {0};
        guests.stageObjNums = {0};
        for (int i = 0; i < pool.ChildCount(); ++i)
            pool.GetChild(i)->SetActive(i != 1 && i != 6);
        guests.AwakeGuest(6);
        drawn.insert(guests.awakeNum);
    }
    EXPECT_EQ(drawn, std::set<int>{1});
}

}  // namespace
