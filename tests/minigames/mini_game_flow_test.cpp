/*
 * Checks the flow around the mini-games: which slot a break opens, how progress fills, and when
 * the reward is paid and the counters move on. Most wins are reported by calling OnClearBtn
 * directly, so no mini-game has to be played through. The claim that follows pays, closes the slot
 * and stores the next one. State is checked in the scene, in the stored preferences and in the
 * analytics events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/ux_manager.h"
#include "core/prefs.h"
#include "core/stage_manager.h"
#include "minigames/mini_game_fixture.h"
#include "minigames/mini_game_manager.h"
#include "platform/sdk/analytics.h"
#include "platform/ui/ui_layout.h"
#include "ui/ui_manager.h"

namespace {

using namespace testsupport;

// The "stage" parameter of every analytics event named `name`, in order.
std::vector<int> Stages(GameFixture& game, const std::string& name) {
    // An event of that name without a "stage" parameter adds nothing, so a missing one shows up as
    // a shorter list.
    std::vector<int> stages;
    for (const rt::AnalyticsSdk::LoggedEvent& e : game.Engine().Analytics().Events())
        if (e.name == name)
            for (const auto& [key, value] : e.parameters)
                if (key == "stage") stages.push_back(value);
    return stages;
}

// The day indexes after which a break is offered, in the order a fresh store meets them when
// it plays day indexes 0..31, then 16..31 twice, then 16..18.
std::vector<int> BreakDays() {
    std::vector<int> days;
    auto pass = [&days](int from, int to) {
        // Days 1, 5, 9 and so on to 29 give 8 breaks in the first pass. The two full repeats give
        // 4 each (17, 21, 25, 29), and the last short pass gives day 17, so 17 in all.
        for (int d = from; d <= to; ++d)
            if (d % 4 == 1) days.push_back(d);
    };
    pass(0, 31);
    pass(16, 31);
    pass(16, 31);
    pass(16, 18);
    return days;
}

TEST(MiniGameFlowTest, TheSixteenSlotsComeInTurnAtTheBreaksAndTheCounterWrapsToSlotZero) {
    GameFixture game("mini-cycle");
    const std::vector<int> days = BreakDays();
    // One break more than there are slots, so the last one shows the wrap.
    ASSERT_EQ(days.size(), 17u);
    for (size_t k = 0; k < days.size(); ++k) {
        // Break 15 plays slot 15, and break 16 is back at slot 0.
        const int slot = static_cast<int>(k % MiniGameManager::kSlotCount);
        SCOPED_TRACE("break after day index " + std::to_string(days[k]) + ", slot " +
                     std::to_string(slot));
        const int nextDay = days[k] + 1;
        // After leaving the app the start view offers this same break again.
        EXPECT_TRUE(
            UXManager::IsBreakPending(nextDay, Prefs::Get(game.Store(), Prefs::MiniGameCnt)));
        // The same slot on the following day must not match, so a break is tied to its own day and
        // is not offered late.
        EXPECT_FALSE(UXManager::IsBreakPending(nextDay + 1, slot));
        OpenBreak(game);
        EXPECT_EQ(Flow().miniGameCnt, slot);
        EXPECT_TRUE(At(game, SlotPath(slot)).ActiveInHierarchy());
        EXPECT_TRUE(At(game, OverlayPath(slot)).ActiveInHierarchy());
        EXPECT_FLOAT_EQ(Progress(), 0);
        // Reports the win straight away. The claim needs this first, because it taps the clear
        // button that the win brings up.
        Flow().OnClearBtn();
        Claim(game);
        EXPECT_FALSE(At(game, SlotPath(slot)).ActiveInHierarchy());
        EXPECT_EQ(Prefs::Get(game.Store(), Prefs::MiniGameCnt), (slot + 1) % 16);
        // The played count starts at 1 in a fresh store, so it reads 2 after the first break,
        // where k is 0.
        EXPECT_EQ(Prefs::Get(game.Store(), Prefs::MiniNum), static_cast<int>(k) + 2);
        EXPECT_EQ(UIManager::instance.Get()->money, 50 * static_cast<int>(k + 1));
        EXPECT_TRUE(At(game, "Interface/StartView/StartBtn").ActiveInHierarchy());
        EXPECT_FALSE(At(game, "Interface/StartView/BreakTimeBtn").ActiveInHierarchy());
    }
    // Each break's try and clear events carry the played count before it moves on.
    std::vector<int> played;
    for (int n = 1; n <= 17; ++n)
        played.push_back(n);
    EXPECT_EQ(Stages(game, "mini_try"), played);
    EXPECT_EQ(Stages(game, "mini_clear"), played);
    // The counters were flushed with each close: a relaunch keeps them.
    game.Launch();
    // Seventeen breaks are one full cycle and slot 0 once more, so slot 1 is next and the played
    // count is 1 + 17.
    EXPECT_EQ(Prefs::Get(game.Store(), Prefs::MiniGameCnt), 1);
    EXPECT_EQ(StageManager::instance.Get()->miniNum, 18);
}

TEST(MiniGameFlowTest, AStoredSlotOutsideTheCycleIsPlayedAsSlotZeroWithADiagnostic) {
    // One value below the range, the first one past its end, and one far outside.
    for (int stored : {-3, 16, 999}) {
        SCOPED_TRACE(stored);
        GameFixture game("mini-stored");
        game.LaunchWith({{"MiniGameCnt", stored}});
        // OpenBreak is used and not OpenSlot, which would overwrite the stored value under test.
        OpenBreak(game);
        EXPECT_EQ(Flow().miniGameCnt, 0);
        EXPECT_TRUE(At(game, SlotPath(0)).ActiveInHierarchy());
        const bool told = std::any_of(game.log.begin(), game.log.end(), [](const std::string& l) {
            return l.find("\"MiniGameCnt\" holds") != std::string::npos;
        });
        EXPECT_TRUE(told);
        Flow().OnClearBtn();
        Claim(game);
        // The next slot follows from the slot played, 0, and not from the bad stored value, so one
        // break repairs the store.
        EXPECT_EQ(Prefs::Get(game.Store(), Prefs::MiniGameCnt), 1);
    }
}

TEST(MiniGameFlowTest, TheFillStaysWithinZeroAndOneAndTheIconPulsesHigherWhenFull) {
    GameFixture game("mini-fill");
    OpenSlot(game, 1);
    MiniGameManager& flow = Flow();
    // A step down from an empty fill must stop at 0.
    flow.DragMiniGameProgress(false);
    EXPECT_FLOAT_EQ(Progress(), 0);
    // A step up and a step down cancel out, apart from float rounding.
    flow.StackMiniGameProgress(true);
    flow.StackMiniGameProgress(false);
    EXPECT_NEAR(Progress(), 0, 1e-6f);
    rt::GameObject& icon = At(game, OverlayPath(1) + "/Progress/Icon");
    // The bar is not full after this step, so the icon peaks at 1.3 after 0.1 s. With a full bar
    // it peaks at 1.5, and 0.2 s later it is back at 1.
    flow.CandyMiniGameProgress();
    game.Seconds(0.1);
    EXPECT_NEAR(icon.LocalScale().x, 1.3f, 0.05f);
    for (int i = 0; i < 30; ++i)
        flow.SliceMiniGameProgress();
    EXPECT_FLOAT_EQ(Progress(), 1);
    game.Seconds(0.1);
    EXPECT_NEAR(icon.LocalScale().x, 1.5f, 0.05f);
    game.Seconds(0.2);
    EXPECT_NEAR(icon.LocalScale().x, 1, 1e-4f);
}

TEST(MiniGameFlowTest, TheRewardIsPaidOnceAndOnlyAfterTheClearButton) {
    GameFixture game("mini-reward");
    OpenSlot(game, 1);
    UIManager& ui = *UIManager::instance.Get();
    EXPECT_FALSE(ClearShown(game));
    Flow().OnClearBtn();
    EXPECT_TRUE(ClearShown(game));
    EXPECT_TRUE(At(game, SlotPath(1) + "/CameraRig/ClearEffect").ActiveInHierarchy());
    // Longer than the 2.5 s a claim takes to pay, so a reward that started by itself would show up
    // here.
    game.Seconds(3);
    EXPECT_EQ(ui.money, 0);  // nothing is paid before the player claims it
    // Clicks without the wait that Claim adds, so the second win report below arrives while the
    // coins are still flying.
    Click(game, At(game, "Interface/MiniGames/ClearBtn"));
    EXPECT_FALSE(ClearShown(game));
    // A game reporting its win again meanwhile brings back no second reward.
    Flow().OnClearBtn();
    EXPECT_FALSE(ClearShown(game));
    game.Seconds(2.5);
    EXPECT_EQ(ui.money, MiniGameManager::kReward);
    EXPECT_EQ(Prefs::Get(game.Store(), Prefs::Money), MiniGameManager::kReward);
    EXPECT_TRUE(At(game, "Interface/StartView").ActiveInHierarchy());
    EXPECT_FALSE(At(game, "Interface/MiniGames/Coins").ActiveInHierarchy());
}

}  // namespace
