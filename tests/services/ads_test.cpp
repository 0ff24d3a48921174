#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/stage_manager.h"
#include "platform/engine.h"
#include "platform/sdk/analytics.h"
#include "services/ads_manager.h"
#include "support/game_fixture.h"
#include "ui/ui_manager.h"

namespace {

using Steps = std::vector<std::string>;

// Says when its object is hidden.
class HideProbe : public rt::Behaviour {
public:
    std::function<void()> onHidden;

protected:
    void OnDisable() override { onHidden(); }
};

// The whole game with a rewarded advert loaded and ready to be shown.
class AdsGame : public testsupport::GameFixture {
public:
    AdsGame(const std::string& name, const std::vector<std::pair<std::string, int>>& keys)
        : GameFixture(name) {
        LaunchWith(keys);
        Ads().LoadRewardedAdAtFirst();
        Seconds(1.2);  // the stand-in loads in one second of real time
    }
    AdsManager& Ads() { return *AdsManager::instance; }
    EventManager& Hub() { return *EventManager::instance; }
    // A shown object that notes `step` when it is hidden.
    rt::GameObject& Probe(const std::string& name, Steps& steps, std::string step) {
        rt::GameObject& object = Scene().CreateObject(name);
        object.AddComponent<HideProbe>().onHidden = [&steps, step] { steps.push_back(step); };
        return object;
    }
    // The rewarded-ad analytics events sent so far.
    std::vector<rt::AnalyticsSdk::LoggedEvent> AdsRv() {
        std::vector<rt::AnalyticsSdk::LoggedEvent> out;
        for (const auto& e : Engine().Analytics().Events())
            if (e.name == "Ads_RV") out.push_back(e);
        return out;
    }
    // The counts a reward step changes: the events sent and the stored running number.
    std::string Counts() {
        return "Ads_RV sent " + std::to_string(AdsRv().size()) + ", Total_RV " +
               std::to_string(Store().GetInt("Total_RV", 1));
    }
};

TEST(AdsTest, TheReceiptRewardPaysTheReceiptThenCountsTheAdvertThenClearsTheDay) {
    Steps steps;  // outlives the game, whose objects note into it
    AdsGame game("ads-receipt", {{"DayNum", 6}, {"FBDayNum", 7}, {"ThemeNum", 1}});
    UIManager::instance->rVBtn = &game.Probe("RVBtn", steps, "receipt choices hidden");
    // Added after the managers' own listeners, so each records what they have done by then.
    game.Ads().receiptRewardPaid.AddListener(
        [&] { steps.push_back("reward paid; " + game.Counts()); });
    game.Ads().rewardedAdClosed.AddListener(
        [&] { steps.push_back("advert closed; " + game.Counts()); });
    game.Hub().ClearDay.AddListener([&] {
        steps.push_back("day cleared, day " + std::to_string(StageManager::instance->dayNum));
    });
    UIManager::instance->UpdateMoney(10, 0);  // the receipt of a day with a served guest
    game.Hub().OnRVClearEvent();
    EXPECT_TRUE(game.Hub().rVClick);
    game.Seconds(5);
    EXPECT_EQ(steps, (Steps{"receipt choices hidden", "reward paid; Ads_RV sent 0, Total_RV 1",
                            "advert closed; Ads_RV sent 1, Total_RV 2", "day cleared, day 7"}));
    EXPECT_FALSE(game.Hub().rVClick);
    ASSERT_EQ(game.AdsRv().size(), 1u);
    // The stage is the shown day number of the day paid for, less 1.
    EXPECT_EQ(game.AdsRv()[0].parameters,
              (rt::AnalyticsSdk::Parameters{{"retention", 0}, {"stage", 6}, {"RV_totalCount", 1}}));
    EXPECT_TRUE(game.log.empty()) << game.log.front();
}

TEST(AdsTest, ASecondTripleRequestWaitsForTheAdvertToCloseOrFail) {
    AdsGame game("ads-guard", {});
    int shown = 0;
    game.Ads().receiptAdShown.AddListener([&] { ++shown; });
    game.Hub().OnRVClearEvent();
    game.Hub().OnRVClearEvent();  // the advert is still on screen
    EXPECT_EQ(shown, 1);
    game.Engine().Ads().failNextLoads = 1;  // the reload after the close fails
    game.Seconds(3.5);
    EXPECT_FALSE(game.Hub().rVClick);
    game.Hub().rVClick = true;  // as if a request were running when the reload fails
    game.Seconds(1);
    EXPECT_FALSE(game.Hub().rVClick);
    EXPECT_EQ(game.Ads().retryAttempt_RV, 1);
    game.Seconds(3.2);  // the retry after 2 s loads after 1 s more
    EXPECT_EQ(game.Ads().retryAttempt_RV, 0);
    game.Hub().OnRVClearEvent();
    EXPECT_EQ(shown, 2);
}

TEST(AdsTest, TheTruckGiftHidesItsButtonAndPaysWithoutTouchingTheReceipt) {
    AdsGame game("ads-truck", {});
    rt::GameObject& button = game.Scene().CreateObject("TruckRVBtn");
    UIManager::instance->truckRVBtn = &button;
    int gifts = 0;
    game.Ads().truckGiftPaid.AddListener([&] { ++gifts; });
    game.Ads().ShowRewardedVideo(2);
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_FALSE(game.Hub().rVClick);
    game.Seconds(5);
    EXPECT_EQ(gifts, 1);
    EXPECT_EQ(game.AdsRv().size(), 1u);
    EXPECT_EQ(game.Store().GetInt("DayNum"), 0);  // no receipt was paid, no day cleared
}

}  // namespace
