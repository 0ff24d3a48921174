// The satisfaction bar: one tick's arithmetic, the drain of a waiting guest's bar through its
// zones and faces until the guest gives up, and food reported between two ticks.

#include <gtest/gtest.h>

#include "guests/guests_fixture.h"
#include "platform/scene/animator.h"

namespace {

using testsupport::GuestsFixture;
using testsupport::Until;
using Zone = int;
constexpr Zone kGreen = 0, kOrange = 1, kRed = 2;

TEST(SatisfactionTickTest, RightAndWrongFoodMoveTheFillByAThirdAndTheZoneFollowsOneStepATick) {
    struct Case {
        float fill;
        Zone zone;
        bool wrong, right;
        float fillAfter;
        Zone zoneAfter;
        int upFeel;
        bool downFeel;
    };
    const Case cases[] = {
        {0.45f, kOrange, false, true, 0.746f, kGreen, 2, false},
        // Full after the addition, then drained from 1.
        {0.95f, kGreen, false, true, 0.996f, kGreen, 2, false},
        {0.6f, kGreen, true, false, 0.296f, kOrange, 0, true},
        // Dropping past both thresholds in one tick only reaches orange; red comes next tick.
        {0.502f, kGreen, true, false, 0.198f, kOrange, 0, true},
        {0.198f, kOrange, false, false, 0.194f, kRed, 0, true},
        // A wrong item at 0.25 empties the bar; the fill stops at 0.
        {0.25f, kOrange, true, false, 0, kRed, 0, true},
        {0.002f, kRed, false, false, 0, kRed, 0, false},
        // The drain alone crosses into orange exactly at 0.5.
        {0.504f, kGreen, false, false, 0.5f, kOrange, 0, true},
        {0.1f, kRed, false, true, 0.396f, kOrange, 1, false},
        // Wrong and right in one tick cancel out; 0.5 is not above 0.5, so no green.
        {0.5f, kOrange, true, true, 0.496f, kOrange, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fill << " zone " << c.zone << " wrong " << c.wrong
                                        << " right " << c.right);
        GuestTween::Satisfaction s{c.fill, c.zone};
        const GuestTween::SatisfactionTick tick = GuestTween::Tick(s, c.wrong, c.right);
        EXPECT_NEAR(s.fill, c.fillAfter, 1e-5f);
        EXPECT_EQ(s.zone, c.zoneAfter);
        EXPECT_EQ(tick.upFeel, c.upFeel);
        EXPECT_EQ(tick.downFeel, c.downFeel);
        EXPECT_EQ(tick.pulse, c.downFeel);
        EXPECT_EQ(tick.flash, c.wrong);
    }
    EXPECT_EQ(GuestTween::ZoneColor(kGreen).ToColor32(), rt::Color32(0, 202, 7, 255));
    EXPECT_EQ(GuestTween::ZoneColor(kOrange).ToColor32(), rt::Color32(255, 141, 0, 255));
    EXPECT_EQ(GuestTween::ZoneColor(kRed).ToColor32(), rt::Color32(231, 34, 16, 255));
}

class BarTest : public ::testing::Test {
protected:
    BarTest() : f("bar") {
        f.StartDay();
        f.UntilSeated(0);
        Until(
            f.game, [&] { return f.Plate(0).orderImage->ActiveSelf(); }, 0.1);
        guest = f.GuestAt(0);
    }
    double Now() { return f.game.Engine().GetTime().GameTime(); }
    GuestTween& Guest() { return f.TweenOf(*guest); }
    bool Shows(int child) { return guest->GetChild(child)->ActiveSelf(); }

    GuestsFixture f;
    rt::GameObject* guest = nullptr;
};

TEST_F(BarTest, AWaitingGuestsBarTurnsOrangeRedAndEmptyAndTheGuestLeavesUnserved) {
    rt::Image& bar = f.Bar(0);
    EXPECT_EQ(bar.FillAmount(), 1);
    const double shown = Now();
    Until(
        f.game, [&] { return bar.color == GuestTween::ZoneColor(kOrange); }, 14);
    EXPECT_NEAR(Now() - shown, 12.5, 0.1);
    EXPECT_EQ(Guest().ShownMark(), GuestTween::kNeutralMark);
    EXPECT_TRUE(Shows(GuestTween::kPlainFace));
    EXPECT_FALSE(Shows(GuestTween::kSmileFace));
    Until(
        f.game, [&] { return bar.color == GuestTween::ZoneColor(kRed); }, 9);
    EXPECT_NEAR(Now() - shown, 20, 0.1);
    EXPECT_EQ(Guest().ShownMark(), GuestTween::kUpsetMark);
    Until(
        f.game, [&] { return bar.FillAmount() == 0; }, 6);
    EXPECT_NEAR(Now() - shown, 25, 0.1);
    EXPECT_FALSE(f.Accepting(0));

    // A second later the guest starts its leaving walk, upset, and its bubble goes.
    f.game.Seconds(1.05);
    rt::Animator& anim = *guest->GetComponent<rt::Animator>();
    EXPECT_TRUE(anim.GetBool(GuestTween::kIsClear));
    EXPECT_EQ(Guest().ShownMark(), GuestTween::kUpsetMark);
    EXPECT_FALSE(guest->GetChild(GuestTween::kHappyBurst)->ActiveSelf());
    EXPECT_EQ(f.Plate(0).orderImage, nullptr);
    f.game.Seconds(2.1);
    EXPECT_FALSE(guest->ActiveSelf());
    EXPECT_EQ(UXManager::guest, 0);
    // Hidden, the figure and its bar are ready to be used again as they were.
    EXPECT_FALSE(anim.GetBool(GuestTween::kIsClear));
    EXPECT_LT(rt::Quaternion::Angle(guest->LocalRotation(), rt::Quaternion::Euler(0, 180, 0)),
              0.01f);
    EXPECT_TRUE(Shows(GuestTween::kPlainFace));
    EXPECT_EQ(Guest().ShownMark(), GuestTween::kHappyMark);
    EXPECT_EQ(bar.FillAmount(), 1);
    EXPECT_EQ(bar.color, GuestTween::ZoneColor(kGreen));
}

TEST_F(BarTest, FoodReportedBetweenTwoTicksCountsOncePerKindAtTheNextTick) {
    rt::Image& bar = f.Bar(0);
    bar.SetFillAmount(0.3f);
    Guest().IncreaseFillAmount();
    Guest().IncreaseFillAmount();
    f.game.Frames(6);  // one tick
    EXPECT_NEAR(bar.FillAmount(), 0.596f, 1e-4f);
    EXPECT_FALSE(Guest().isIncrease);
    EXPECT_EQ(bar.color, GuestTween::ZoneColor(kGreen));

    rt::Image& background = *f.Plate(0).orderImage->GetChild(0)->GetComponent<rt::Image>();
    Guest().ReduceFillAmount();
    Guest().ReduceFillAmount();
    f.game.Frames(6);
    EXPECT_NEAR(bar.FillAmount(), 0.292f, 1e-4f);
    EXPECT_EQ(bar.color, GuestTween::ZoneColor(kOrange));
    EXPECT_EQ(Guest().ShownMark(), GuestTween::kNeutralMark);
    f.game.Frames(3);
    EXPECT_LT(background.color.g, 0.95f);  // the bubble flashes red...
    f.game.Seconds(0.4);
    EXPECT_EQ(background.color, rt::Color::White());  // ...and is white again
}

TEST_F(BarTest, ARightItemLiftsAnUpsetGuestBackToHappyInOneTick) {
    rt::Image& bar = f.Bar(0);
    Until(
        f.game, [&] { return bar.color == GuestTween::ZoneColor(kRed); }, 21);
    EXPECT_EQ(Guest().ShownMark(), GuestTween::kUpsetMark);
    bar.SetFillAmount(0.45f);
    Guest().IncreaseFillAmount();
    f.game.Frames(6);
    EXPECT_NEAR(bar.FillAmount(), 0.746f, 1e-4f);
    EXPECT_EQ(bar.color, GuestTween::ZoneColor(kGreen));
    EXPECT_EQ(Guest().ShownMark(), GuestTween::kHappyMark);
    EXPECT_TRUE(Shows(GuestTween::kSmileFace));
    EXPECT_FALSE(Shows(GuestTween::kPlainFace));
}

}  // namespace
