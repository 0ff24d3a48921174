/*
 * Plays the candy mini game in a running test game: small candies appear over time after the start
 * touch, and the big candy swallows those it is moved over, growing until the count reaches fifty.
 * A test opens the slot, makes the start touch, then sets the big candy's position directly or
 * sends pointer input. Frames must run after a move before results are read, because the overlap
 * is found by physics. Count and growth are read from a child of the big candy, pulse and ride
 * height from the big candy itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "minigames/mini_game_fixture.h"
#include "minigames/small_candy_controller.h"
#include "platform/render/camera.h"
#include "ui/ui_manager.h"

namespace {

using namespace testsupport;

constexpr int kCandySlot = 3;

rt::GameObject& BigCandy(GameFixture& game) {
    return At(game, SlotPath(kCandySlot) + "/BigCandy");
}

// The component sits on a child of BigCandy, so moving the parent carries it along, while its
// growth shows in its own scale, apart from the pulse in the parent's scale.
GrowCandy& Swallow(GameFixture& game) {
    return *At(game, SlotPath(kCandySlot) + "/BigCandy/Swallow").GetComponent<GrowCandy>();
}

const std::vector<rt::GameObject*>& SmallCandies(GameFixture& game) {
    return At(game, SlotPath(kCandySlot) + "/SmallCandies").Children();
}

// A candy that has not popped up yet and one already swallowed both read as hidden, so the
// swallowed count must be added to get the number that has appeared.
int Shown(GameFixture& game) {
    int shown = 0;
    for (const rt::GameObject* candy : SmallCandies(game))
        if (candy->ActiveSelf()) ++shown;
    return shown;
}

// The big candy moved over `candy`, as the finger would, for a few physics steps.
void Over(GameFixture& game, const rt::GameObject& candy) {
    const rt::Vector3 at = candy.Position();
    // The big candy keeps its own height and moves in x and z alone.
    BigCandy(game).SetPosition({at.x, BigCandy(game).Position().y, at.z});
    game.Frames(3);
}

TEST(CandyGameTest, FiftyCandiesPopUpAndTheFiftiethSwallowedWinsWithTheCandyGrown) {
    GameFixture game("candy-win");
    OpenSlot(game, kCandySlot);
    EXPECT_FALSE(Flow().IsStarted());
    game.Seconds(1);
    EXPECT_EQ(Shown(game), 0);  // nothing pops up before the start touch
    TouchStart(game, kCandySlot);
    EXPECT_FALSE(At(game, SlotPath(kCandySlot) + "/Arrow").ActiveSelf());
    EXPECT_FALSE(At(game, OverlayPath(kCandySlot) + "/Hint").ActiveSelf());
    game.Seconds(4);
    // Four seconds hold 10 candies at the slowest pace (4 / 0.4) and 40 at the fastest (4 / 0.1);
    // the two strict bounds let both through.
    const int early = Shown(game);
    EXPECT_GT(early, 9);  // a candy every 0.1..0.4 s
    EXPECT_LT(early, 41);
    game.Seconds(18);  // the last one comes at most 50 x 0.4 s (and a frame each) in
    GrowCandy& swallow = Swallow(game);
    // One popping up under the waiting big candy is swallowed at once.
    ASSERT_EQ(Shown(game) + swallow.candyCnt, SmallCandyController::kCandyCount);
    // Worked out from growValue because the current scale may already include a swallowed candy.
    // Two growValue at the start plus one for each of 50 candies makes 52, which is the start
    // times 26.
    const rt::Vector3 start = swallow.growValue * 2;
    for (rt::GameObject* candy : SmallCandies(game)) {
        if (!candy->ActiveSelf()) continue;
        EXPECT_GE(candy->LocalScale().x, 0.3f - 1e-4f);
        EXPECT_LE(candy->LocalScale().x, 0.5f * 1.1f);
        Over(game, *candy);
        EXPECT_FALSE(candy->ActiveSelf()) << candy->Path();
    }
    EXPECT_EQ(swallow.candyCnt, 50);
    EXPECT_NEAR(swallow.Object().LocalScale().x, start.x * 26, 1e-3f);
    EXPECT_TRUE(ClearShown(game));
    EXPECT_NEAR(Progress(), 1, 1e-4f);
    Click(game, At(game, "Interface/MiniGames/ClearBtn"));
    // Something else passing through the candy at fifty reports no second win.
    rt::GameObject& big = BigCandy(game);
    big.SetPosition(big.Position() - rt::Vector3{0, 0.6f, 0});
    game.Frames(3);
    EXPECT_FALSE(ClearShown(game));
    game.Seconds(2.5);
    // An exact match, so a reward paid twice would fail here.
    EXPECT_EQ(UIManager::instance.Get()->money, MiniGameManager::kReward);
}

TEST(CandyGameTest, ACandyStillPoppingUpIsNotSwallowedAndOnlySmallCandiesAreTaken) {
    GameFixture game("candy-pop");
    OpenSlot(game, kCandySlot);
    TouchStart(game, kCandySlot);
    rt::GameObject& first = *SmallCandies(game)[0];
    game.Seconds(0.1);
    // Steps a frame at a time so the big candy arrives just as the small one appears, and the
    // three frames in Over end before the pop-up does.
    while (!first.ActiveSelf())
        game.Frames(1);
    Over(game, first);  // the pop-up lasts 0.4 s
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_EQ(Swallow(game).candyCnt, 0);
    // Something that is not a small candy passes through the big one.
    rt::GameObject& big = BigCandy(game);
    const rt::Vector3 riding = big.Position();
    big.SetPosition(riding - rt::Vector3{0, 0.6f, 0});  // down into the table top
    game.Frames(3);
    EXPECT_EQ(Swallow(game).candyCnt, 0);
    big.SetPosition(riding);
    // Half a second outlasts the 0.4 s pop-up, so the same candy can now be taken; one of fifty
    // puts the progress at 0.02.
    game.Seconds(0.5);
    Over(game, first);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_EQ(Swallow(game).candyCnt, 1);
    EXPECT_NEAR(Progress(), 0.02f, 1e-5f);
}

TEST(CandyGameTest, TheFirstPressStopsThePulseAndTheCandyRidesAtHeightEight) {
    GameFixture game("candy-press");
    OpenSlot(game, kCandySlot);
    TouchStart(game, kCandySlot);
    rt::GameObject& big = BigCandy(game);
    game.Seconds(0.45);
    EXPECT_GT(big.LocalScale().x, 1.01f);  // waiting, it pulses
    const rt::Camera& camera =
        *At(game, SlotPath(kCandySlot) + "/CameraRig").GetComponent<rt::Camera>();
    const rt::Vector3 press = camera.WorldToScreenPoint(big.Position());
    rt::Input& input = game.Engine().GetInput();
    input.QueuePress({press.x, press.y});
    game.Frames(1);
    EXPECT_FLOAT_EQ(big.LocalScale().x, 1);
    input.QueueMove({press.x + 60, press.y + 40});
    game.Frames(3);
    EXPECT_NEAR(big.Position().y, 8, 1e-4f);
    EXPECT_FLOAT_EQ(big.LocalScale().x, 1);
    input.QueueRelease({press.x + 60, press.y + 40});
    game.Frames(2);
    // A later press leaves the scale alone.
    big.SetLocalScale({1.1f, 1.1f, 1.1f});
    // The drag moved the candy, so its screen point is worked out anew; the old one could miss it.
    const rt::Vector3 again = camera.WorldToScreenPoint(big.Position());
    input.QueuePress({again.x, again.y});
    game.Frames(1);
    EXPECT_FLOAT_EQ(big.LocalScale().x, 1.1f);
}

TEST(CandyGameTest, ACandyGamePlayedAgainStartsSmallWithNoCandySwallowed) {
    GameFixture game("candy-again");
    OpenSlot(game, kCandySlot);
    // Read before the start touch, while nothing has been swallowed, so this is the ungrown scale
    // the second round must return to.
    const rt::Vector3 scale = Swallow(game).Object().LocalScale();
    TouchStart(game, kCandySlot);
    game.Seconds(22);
    for (rt::GameObject* candy : SmallCandies(game))
        if (candy->ActiveSelf()) Over(game, *candy);
    ASSERT_TRUE(ClearShown(game));
    Claim(game);
    OpenSlot(game, kCandySlot);
    EXPECT_EQ(Swallow(game).candyCnt, 0);
    EXPECT_LT(rt::Vector3::Distance(Swallow(game).Object().LocalScale(), scale), 1e-4f);
    EXPECT_EQ(Shown(game), 0);
    EXPECT_TRUE(At(game, SlotPath(kCandySlot) + "/Arrow").ActiveSelf());
    TouchStart(game, kCandySlot);
    game.Seconds(22);
    // Playing the second round to its end checks more than the reset count: a candy that could not
    // appear again would keep the total below 50.
    for (rt::GameObject* candy : SmallCandies(game))
        if (candy->ActiveSelf()) Over(game, *candy);
    EXPECT_EQ(Swallow(game).candyCnt, 50);
    EXPECT_TRUE(ClearShown(game));
}

}  // namespace
