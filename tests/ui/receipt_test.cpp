#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/stage_manager.h"
#include "platform/io/store.h"
#include "platform/ui/ui_widgets.h"
#include "support/game_fixture.h"
#include "support/play_field.h"
#include "ui/ui_manager.h"

namespace {

using testsupport::At;
using testsupport::Click;
using testsupport::GameFixture;

constexpr const char* kCollect = "Interface/Receipt/NoThanksBtn";
constexpr const char* kTriple = "Interface/Receipt/RVBtn";
constexpr const char* kReplay = "Interface/Receipt/Replay/ReplayBtn";

UIManager& Ui() {
    return *UIManager::instance;
}

EventManager& Hub() {
    return *EventManager::instance;
}

// What the receipt shows, as a player reads it.
std::string Lines(GameFixture& game) {
    std::string out;
    for (const char* line : {"Sales", "Bonus", "Total"}) {
        const std::string path = std::string("Interface/Receipt/Body/") + line + "/Amount";
        out += (out.empty() ? "" : " ") + At(game, path).GetComponent<rt::Text>()->text;
    }
    return out;
}

// The progress as it is on the disk now (what a relaunch after a kill would read).
std::pair<int, int> OnDisk(GameFixture& game) {
    std::unique_ptr<rt::Store> disk = rt::Store::Open(game.DataDir(), {});
    return {disk->GetInt("DayNum", 0), disk->GetInt("Money", 0)};
}

// Plays into a day and opens the receipt as the end-of-day check does, then waits until its
// collect control has popped up (2.1 s).
void OpenReceipt(GameFixture& game, int takings, int outcome) {
    testsupport::StartDay(game);
    Ui().UpdateMoney(takings, outcome);
    game.Seconds(2.2);
}

TEST(ReceiptTest, AStoredBalanceBelowZeroIsReadAsZeroAndSaidOnce) {
    struct Case {
        int stored, read;
    };
    for (Case c : {Case{-50, 0}, Case{INT_MIN, 0}, Case{0, 0}, Case{7, 7}}) {
        SCOPED_TRACE(c.stored);
        GameFixture game("stored-money");
        game.LaunchWith({{"Money", c.stored}});
        EXPECT_EQ(Ui().money, c.read);
        std::vector<std::string> expected;
        if (c.stored < 0)
            expected.push_back("store: \"Money\" holds " + std::to_string(c.stored) +
                               ", below 0; reading it as 0");
        EXPECT_EQ(game.log, expected);
        // A pay-out starts from what was read, and is stored.
        Ui().FinalUpdateMoney(5);
        EXPECT_EQ(game.Store().GetInt("Money"), c.read + 5);
    }
}

TEST(ReceiptTest, TheLinesAndThePayOutFollowTheOutcomeAndTheTakings) {
    struct Case {
        int outcome, takings;
        const char* lines;
        int afterCollect, afterTriple;
    };
    const Case cases[] = {
        {0, 45, "45 22 67", 67, 201},  // target reached: half as much again
        {0, 1, "1 0 1", 1, 3},         // half of 1 drops to 0
        {1, 10, "10 0 10", 10, 30},    // some guests served: the takings
        {2, 12, "0 0 0", 0, 0},        // nobody served: nothing, whatever was sold
    };
    for (const Case& c : cases) {
        for (bool triple : {false, true}) {
            if (triple && c.outcome == 2) continue;  // no advert is offered then
            SCOPED_TRACE("outcome " + std::to_string(c.outcome) + " takings " +
                         std::to_string(c.takings) + (triple ? " tripled" : ""));
            GameFixture game("receipt-table");
            game.LaunchWith({{"Money", 100}});
            OpenReceipt(game, c.takings, c.outcome);
            EXPECT_EQ(Lines(game), c.lines);
            EXPECT_EQ(At(game, kCollect).ActiveSelf(), c.outcome != 2);
            EXPECT_EQ(At(game, kTriple).ActiveSelf(), c.outcome != 2);
            EXPECT_EQ(At(game, "Interface/Receipt/Replay").ActiveSelf(), c.outcome == 2);
            EXPECT_EQ(Ui().effect->ActiveSelf(), c.outcome != 2);
            if (c.outcome == 2)
                Click(game, At(game, kReplay));
            else if (triple)
                Hub().RewardedClear();  // the advert's reward
            else
                Click(game, At(game, kCollect));
            game.Seconds(1.6);
            const int paid = triple ? c.afterTriple : c.afterCollect;
            EXPECT_EQ(Ui().money, 100 + paid);
            EXPECT_EQ(At(game, "Interface/MoneyBar/Amount").GetComponent<rt::Text>()->text,
                      std::to_string(100 + paid));
            EXPECT_EQ(OnDisk(game).second, 100 + paid);
            // The replay keeps the day; a claim moves it on.
            EXPECT_EQ(StageManager::instance->dayNum, c.outcome == 2 ? 0 : 1);
            // The day clear closes the receipt and zeroes it.
            EXPECT_FALSE(At(game, "Interface/Receipt").ActiveSelf());
            EXPECT_EQ(Ui().ReceiptOutcome(), -1);
            EXPECT_EQ(Lines(game), "0 0 0");
            EXPECT_EQ(Ui().addMoney, 0);
        }
    }
}

TEST(ReceiptTest, TheMoneyIsPaidAtTheCoinPulseAndReachesTheDiskOnlyWithTheNewDay) {
    GameFixture game("receipt-flush");
    OpenReceipt(game, 45, 0);
    Click(game, At(game, kCollect));
    // The big coin starts to pulse with the first coin: 0.95 to 1.15 s after the burst.
    game.Seconds(0.9);
    EXPECT_EQ(Ui().money, 0);
    game.Seconds(0.3);
    EXPECT_EQ(Ui().money, 67);
    // A flush now (the player leaves the app) must not put the money on the disk without the
    // day it was earned for.
    game.Engine().SetApplicationPaused(true);
    EXPECT_EQ(OnDisk(game), std::make_pair(0, 0));
    game.Engine().SetApplicationPaused(false);
    game.Seconds(0.4);
    EXPECT_EQ(OnDisk(game), std::make_pair(1, 67));
    // And a relaunch shows it.
    game.Launch();
    EXPECT_EQ(Ui().money, 67);
    EXPECT_EQ(At(game, "Interface/MoneyBar/Amount").GetComponent<rt::Text>()->text, "67");
    EXPECT_EQ(StageManager::instance->dayNum, 1);
}

TEST(ReceiptTest, SecondTapsAndLateRewardsAdvanceTheDayOnceAndPayOnce) {
    struct Case {
        const char* name;
        double lateAfter;  // seconds after the claim when the second request comes
        bool reward;       // the second request is an advert's reward, not a claim
    };
    for (Case c : {Case{"second claim within the delay", 0.5, false},
                   Case{"reward after the claim", 0.5, true},
                   Case{"reward after the day moved on", 2.0, true}}) {
        SCOPED_TRACE(c.name);
        GameFixture game("receipt-twice");
        OpenReceipt(game, 10, 1);
        int clears = 0;
        Hub().ClearDay.AddListener([&] { ++clears; });
        Click(game, At(game, kCollect));
        EXPECT_FALSE(At(game, kCollect).ActiveSelf());
        EXPECT_FALSE(At(game, kTriple).ActiveSelf());
        game.Seconds(c.lateAfter);
        if (c.reward)
            Hub().RewardedClear();
        else
            Hub().OnClearEvent(true);
        game.Seconds(3);
        EXPECT_EQ(clears, 1);
        EXPECT_EQ(StageManager::instance->dayNum, 1);
        EXPECT_EQ(game.Store().GetInt("FBDayNum"), 2);
        EXPECT_EQ(Ui().money, 10);
        EXPECT_FALSE(Hub().isClick);
    }
}

TEST(ReceiptTest, ARewardWhileTheReceiptIsOpenPaysThreeTimesAndBlocksTheClaim) {
    GameFixture game("receipt-reward");
    OpenReceipt(game, 10, 1);
    int clears = 0;
    Hub().ClearDay.AddListener([&] { ++clears; });
    Hub().RewardedClear();
    EXPECT_TRUE(Hub().isClick);
    Hub().OnClearEvent(true);  // the claim cannot come in between any more
    game.Seconds(1.2);
    EXPECT_EQ(Lines(game), "10 0 30");
    game.Seconds(0.5);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(Ui().money, 30);
    EXPECT_EQ(OnDisk(game), std::make_pair(1, 30));
    // No receipt is open now: a reward arriving late pays nothing and keeps the day.
    Hub().RewardedClear();
    game.Seconds(2);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(Ui().money, 30);
}

TEST(ReceiptTest, TheFixedPayOutsStoreAtOnceAndASecondPayOutAddsNothing) {
    GameFixture game("receipt-fixed");
    Ui().FinalUpdateMoney(50);
    EXPECT_EQ(OnDisk(game).second, 50);
    Ui().TruckRVMoney();
    EXPECT_EQ(OnDisk(game).second, 250);
    Ui().FinalUpdateMoney(false);  // no receipt: nothing pending
    EXPECT_EQ(Ui().money, 250);
}

}  // namespace
