// The serving plates: scoring what is served against the order, the takings, what lands on the
// plate, the guest leaving served or not, and the end-of-day check with its outcome.

#include <gtest/gtest.h>

#include <vector>

#include "core/stage_manager.h"
#include "food/all_food_info.h"
#include "food/food_real_object.h"
#include "guests/guests_fixture.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/scene/animator.h"
#include "ui/ui_manager.h"

namespace {

using testsupport::At;
using testsupport::Click;
using testsupport::GuestsFixture;
using testsupport::Tap;
using testsupport::Until;

constexpr const char* kMeat = "PlayField/Shelves/BoxSet0/Foods/Meat11/Rig/Body";

std::vector<bool> Open(const GuestPlate& plate) {
    std::vector<bool> open;
    for (int item : plate.orderNum)
        open.push_back(item >= 0);
    return open;
}

TEST(ServingTest, AGrilledMeatServedThroughThePlateButtonPaysTicksAndSendsTheGuestAwayHappy) {
    GuestsFixture f("serve-meat");
    f.StartDay();
    f.game.Seconds(1.6);
    auto& meat = dynamic_cast<FoodRealObject&>(testsupport::Food(f.game, kMeat));
    Tap(f.game, meat.Object());
    Click(f.game, At(f.game, "Interface/InGame/GrillPanel/ThreeSlots"));
    Until(
        f.game, [&] { return meat.state == FoodInfo::State::Grill; }, 16);
    ASSERT_TRUE(f.Accepting(0));
    rt::GameObject& guest = *f.GuestAt(0);
    ASSERT_EQ(f.Plate(0).orderNum, std::vector<int>{0});
    rt::Image& item = *f.Plate(0).images.at(0);

    Tap(f.game, meat.Object());
    const int pulses = f.game.Engine().GetHaptics().MediumCount();  // after the press's own
    Click(f.game, At(f.game, "Interface/InGame/PlatePanel/PlateBtn0"));
    EXPECT_EQ(GuestPlate::dayMoney, 3);
    EXPECT_EQ(Open(f.Plate(0)), std::vector<bool>{false});
    EXPECT_FALSE(f.Accepting(0));
    EXPECT_EQ(item.sprite, f.Plate(0).saleCheckImage);
    f.game.Seconds(0.8);  // the tick has popped in and settled
    EXPECT_EQ(item.color, rt::Color::White());
    EXPECT_NEAR(item.Object().LocalScale().x, 1, 0.05f);
    // The meat came to rest on the plate and was collected as the whole piece.
    ASSERT_EQ(f.Plate(0).platingObj.size(), 1u);
    EXPECT_EQ(f.Plate(0).platingObj.front(), meat.PieceObject());

    f.game.Seconds(0.3);  // a second after the serve: the guest's reaction
    EXPECT_TRUE(guest.GetComponent<rt::Animator>()->GetBool(GuestTween::kIsClear));
    EXPECT_TRUE(guest.GetChild(GuestTween::kHappyBurst)->ActiveSelf());
    EXPECT_EQ(f.TweenOf(guest).ShownMark(), GuestTween::kHappyMark);
    EXPECT_TRUE(guest.GetChild(GuestTween::kSmileFace)->ActiveSelf());
    EXPECT_EQ(f.game.Engine().GetHaptics().MediumCount(), pulses + 1);
    EXPECT_EQ(f.game.Engine().Audio().PlayCount("happy"), 1);
    EXPECT_EQ(f.Plate(0).orderImage, nullptr);

    f.game.Seconds(1);  // two seconds: the plate is cleared and the guest counted
    EXPECT_EQ(UXManager::guest, 1);
    EXPECT_EQ(UXManager::instance->guestTxet->text, "1 / 1");
    EXPECT_FALSE(meat.PieceObject()->ActiveSelf());
    // Hidden whole: its bones stay shown below it, so the day reset brings it back whole.
    for (int bone = 0; bone < FoodRealObject::kRigBones; ++bone)
        EXPECT_TRUE(meat.Object().GetChild(bone)->ActiveSelf()) << bone;
    EXPECT_TRUE(f.Plate(0).platingObj.empty());
    // The clock still runs: the next guest comes to the plate with the next order.
    ASSERT_NE(f.GuestAt(0), nullptr);
    EXPECT_NE(f.GuestAt(0), &guest);
    EXPECT_EQ(f.Plate(0).orderNum, std::vector<int>{1});
    f.game.Seconds(1.1);
    EXPECT_FALSE(guest.ActiveSelf());
    EXPECT_FALSE(guest.GetChild(GuestTween::kHappyBurst)->ActiveSelf());
    EXPECT_EQ(GuestPlate::dayOutcome, -1);  // the day goes on
}

TEST(ServingTest, EachRightItemTicksTheFirstOpenMatchWhileAWrongOneCostsSatisfactionOnly) {
    GuestsFixture f("two-sushi", 6);  // the first guest orders two salmon sushi
    f.StartDay();
    f.UntilSeated(0);
    GuestPlate& plate = f.Plate(0);
    ASSERT_EQ(plate.orderNum, (std::vector<int>{7, 7}));
    GuestTween& guest = f.TweenOf(*f.GuestAt(0));
    rt::Haptics& haptics = f.game.Engine().GetHaptics();

    plate.OnClearCntCheck(7);
    EXPECT_EQ(Open(plate), (std::vector<bool>{false, true}));
    EXPECT_EQ(GuestPlate::dayMoney, 3);
    EXPECT_TRUE(guest.isIncrease);
    EXPECT_TRUE(f.Accepting(0));

    const int heavy = haptics.HeavyCount();
    for (int wrong : {9, -1, 99}) {
        plate.OnClearCntCheck(wrong);
        EXPECT_EQ(GuestPlate::dayMoney, 3) << wrong;
        EXPECT_TRUE(guest.isReduce) << wrong;
        EXPECT_TRUE(f.Accepting(0)) << wrong;
    }
    EXPECT_EQ(haptics.HeavyCount(), heavy + 3);
    EXPECT_EQ(Open(plate), (std::vector<bool>{false, true}));

    plate.OnClearCntCheck(7);
    EXPECT_EQ(Open(plate), (std::vector<bool>{false, false}));
    EXPECT_EQ(GuestPlate::dayMoney, 6);
    EXPECT_FALSE(f.Accepting(0));
    f.game.Seconds(2.1);
    EXPECT_EQ(UXManager::guest, 1);
}

TEST(ServingTest, AGuestWhoGivesUpLeavesThePricesPaidAndIsNotCountedAsServed) {
    GuestsFixture f("give-up", 18);  // the first guest orders fried shrimp, meat and shrimp
    f.StartDay();
    f.UntilSeated(0);
    GuestPlate& plate = f.Plate(0);
    ASSERT_EQ(plate.orderNum, (std::vector<int>{2, 0, 1}));
    plate.OnClearCntCheck(2);
    plate.OnClearCntCheck(0);
    EXPECT_EQ(GuestPlate::dayMoney, 5);
    Until(
        f.game, [&] { return plate.orderImage && plate.orderImage->ActiveSelf(); }, 0.1);
    f.game.Seconds(0.15);  // the bar has taken the right items; now it runs out
    f.Bar(0).SetFillAmount(0.005f);
    f.game.Seconds(0.3);
    EXPECT_FALSE(f.Accepting(0));
    f.game.Seconds(2);
    EXPECT_EQ(UXManager::guest, 0);
    EXPECT_EQ(GuestPlate::dayMoney, 5);
    EXPECT_EQ(plate.clearCnt, 0);
    EXPECT_EQ(UXManager::instance->guestTxet->text, "0 / 3");
}

TEST(ServingTest, ThePlateCollectsWhatLandsOnItButNotTheLayersItIgnores) {
    GuestsFixture f("collect");
    f.StartDay();
    GuestPlate& plate = f.Plate(0);
    rt::Scene& scene = f.game.Scene();
    std::vector<rt::GameObject*> dropped;
    for (int layer : {0, 11, 15, 19}) {
        rt::GameObject& o = scene.CreateObject("Dropped" + std::to_string(layer));
        o.SetLayer(layer);
        o.SetPosition(plate.Object().Position() + rt::Vector3{0, 0.3f, 0});
        o.AddComponent<rt::Rigidbody>().isKinematic = true;
        o.AddComponent<rt::BoxCollider>().size = {0.2f, 0.2f, 0.2f};
        dropped.push_back(&o);
    }
    f.game.Seconds(0.1);
    EXPECT_EQ(plate.platingObj, (std::deque<rt::GameObject*>{dropped[0], dropped[3]}));
}

// --- the end of the day -----------------------------------------------------------------------

// A day index 3 (target 2) started with its guests, its clock run out and nobody left, with the
// takings given.
struct EndOfDay {
    explicit EndOfDay(const char* name) : f(name, 3) {
        f.StartDay();
        UXManager::instance->isStop = true;
        GuestPlate::dayMoney = 7;
    }
    GuestsFixture f;
};

TEST(EndOfDayTest, TheOutcomeComesFromTheServedGuestsAgainstTheTarget) {
    struct Case {
        int served, outcome, paid;  // what the receipt pays: half again, the takings, nothing
    };
    for (const Case c : {Case{0, 2, 0}, Case{1, 1, 7}, Case{2, 0, 10}, Case{3, 0, 10}}) {
        SCOPED_TRACE(c.served);
        EndOfDay day("outcome");
        UXManager::guest = c.served;
        day.f.game.Engine().Audio().ClearPlayLog();
        GuestPlate::EndDay();
        EXPECT_EQ(GuestPlate::dayOutcome, c.outcome);
        // The day's cheer, once a guest was served.
        EXPECT_EQ(day.f.game.Engine().Audio().PlayCount("clear"), c.served > 0 ? 1 : 0);
        EXPECT_EQ(GuestPlate::lastDayTakings, 7);
        EXPECT_EQ(UIManager::instance->ReceiptOutcome(), c.outcome);
        EXPECT_EQ(UIManager::instance->addMoney, c.paid);
        EXPECT_EQ(GuestPlate::dayMoney, 0);
        EXPECT_FALSE(FoodInfo::AllFoodInfo::isPlay);
    }
}

TEST(EndOfDayTest, TheCheckWaitsForTheClockTheOpenPlatesAndTheLastGuestAndRunsOncePerDay) {
    EndOfDay day("end-guards");
    UXManager& ux = *UXManager::instance;
    GuestController& guests = day.f.Controller();
    FoodInfo::AllFoodInfo::isPlay = true;
    ux.isStop = false;
    GuestPlate::EndDay();
    ux.isStop = true;
    ux.isSetting[0] = true;
    GuestPlate::EndDay();
    ux.isSetting[0] = false;
    guests.guests->GetChild(2)->SetActive(true);
    GuestPlate::EndDay();
    EXPECT_EQ(GuestPlate::dayOutcome, -1);
    EXPECT_TRUE(FoodInfo::AllFoodInfo::isPlay);
    guests.guests->GetChild(2)->SetActive(false);
    GuestPlate::EndDay();
    EXPECT_EQ(GuestPlate::dayOutcome, 2);
    EXPECT_EQ(ux.isSetting, (std::array<bool, 3>{}));
    // A second check the same day (a second guest walking off in the same frame) hands over
    // nothing more: the receipt keeps the day's takings.
    GuestPlate::dayMoney = 0;
    UXManager::guest = 2;
    GuestPlate::EndDay();
    EXPECT_EQ(UIManager::instance->ReceiptOutcome(), 2);
    EXPECT_EQ(GuestPlate::dayOutcome, 2);
    EXPECT_EQ(GuestPlate::lastDayTakings, 7);
}

TEST(EndOfDayTest, GuestsServedAfterTheClockStillPayAndTheDayEndsWhenTheLastHasWalkedOff) {
    GuestsFixture f("after-clock", 5);  // two plates, target 2: fried salmon and egg sushi, then
                                        // a salmon sushi
    f.StartDay();
    f.UntilSeated(1, 6);
    UXManager::instance->isStop = true;
    f.Plate(1).OnClearCntCheck(7);
    f.Plate(0).OnClearCntCheck(8);
    f.Controller().OutActionGuest(0);  // gives up with one of two served, in the same frame
    int shownAtTheEnd = -1;
    Until(
        f.game,
        [&] {
            if (GuestPlate::dayOutcome < 0) return false;
            shownAtTheEnd = f.ShownGuests();
            return true;
        },
        3.5);
    EXPECT_EQ(shownAtTheEnd, 0);
    EXPECT_EQ(GuestPlate::dayOutcome, 1);  // one served of two
    EXPECT_EQ(UIManager::instance->addMoney, 6);
    EXPECT_EQ(GuestPlate::lastDayTakings, 6);
}

TEST(EndOfDayTest, ADayWhoseScriptRanOutBeforeItsClockEndsWhenTheClockStops) {
    {
        GuestsFixture f("script-out");
        f.StartDay();
        f.UntilSeated(0);
        // The script is used up: the guest leaving now is the day's last.
        f.Controller().stageObjNums.clear();
        f.Controller().OutActionGuest(0);
        f.game.Seconds(3.2);
        EXPECT_EQ(f.ShownGuests(), 0);
        EXPECT_TRUE(UXManager::instance->ClockRunning());
        EXPECT_EQ(GuestPlate::dayOutcome, -1);
        Until(
            f.game, [&] { return UXManager::instance->isStop; }, 17);
        EXPECT_EQ(GuestPlate::dayOutcome, 2);
        EXPECT_FALSE(FoodInfo::AllFoodInfo::isPlay);
    }
    // A day where no guest ever came ends the same way.
    GuestsFixture empty("nobody");
    empty.StartDay();
    empty.Controller().stageObjNums.clear();
    Until(
        empty.game, [&] { return UXManager::instance->isStop; }, 21);
    EXPECT_EQ(GuestPlate::dayOutcome, 2);
    EXPECT_EQ(UIManager::instance->addMoney, 0);
}

}  // namespace
