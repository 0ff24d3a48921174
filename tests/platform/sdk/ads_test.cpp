#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/ads.h"

namespace rt {
namespace {

// Records the stand-in's events in order.
struct AdLog {
    explicit AdLog(AdSdk& sdk) {
        AdSdk::Events& e = sdk.GetEvents();
        e.rewardedLoaded = [this](const std::string& u) { Note("loaded " + u); };
        e.rewardedLoadFailed = [this](const std::string& u, int) { Note("load-failed " + u); };
        e.rewardedDisplayed = [this](const std::string& u) { Note("displayed " + u); };
        e.rewardedDisplayFailed = [this](const std::string& u, int) {
            Note("display-failed " + u);
        };
        e.rewardedReceivedReward = [this](const std::string& u, const std::string&, int) {
            Note("reward " + u);
        };
        e.rewardedHidden = [this](const std::string& u) { Note("hidden " + u); };
        e.interstitialHidden = [this](const std::string& u) { Note("closed " + u); };
        e.interstitialLoaded = [this](const std::string& u) { Note("loaded " + u); };
    }
    void Note(std::string s) { lines.push_back(std::move(s)); }
    std::vector<std::string> lines;
};

void Pass(AdSdk& sdk, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
        sdk.Tick(1.0 / 60);
}

TEST(AdSdkTest, ARewardedAdLoadsShowsPaysAndClosesInOrder) {
    AdSdk sdk(nullptr);
    AdLog log(sdk);
    bool initialized = false;
    sdk.Initialize([&] { initialized = true; });
    EXPECT_FALSE(initialized);  // callbacks come during a later tick, never inside the call
    sdk.LoadRewarded("rv");
    Pass(sdk, 0.5);
    EXPECT_TRUE(initialized);
    EXPECT_FALSE(sdk.IsRewardedReady("rv"));
    Pass(sdk, 0.6);
    EXPECT_TRUE(sdk.IsRewardedReady("rv"));
    EXPECT_FALSE(sdk.IsRewardedReady("other"));
    sdk.ShowRewarded("rv");
    EXPECT_TRUE(sdk.IsShowingAd());
    Pass(sdk, 3.1);
    EXPECT_FALSE(sdk.IsShowingAd());
    EXPECT_FALSE(sdk.IsRewardedReady("rv"));  // used up; the game reloads after the close
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"loaded rv", "displayed rv", "reward rv", "hidden rv"}));
}

TEST(AdSdkTest, ShowingWithoutALoadedAdFailsToDisplayAndFailedLoadsReport) {
    AdSdk sdk(nullptr);
    AdLog log(sdk);
    sdk.ShowRewarded("rv");
    sdk.failNextLoads = 1;
    sdk.LoadRewarded("rv");
    Pass(sdk, 1.1);
    sdk.LoadRewarded("rv");
    Pass(sdk, 1.1);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"display-failed rv", "load-failed rv", "loaded rv"}));
}

TEST(AdSdkTest, InterstitialsCloseWithoutAReward) {
    AdSdk sdk(nullptr);
    AdLog log(sdk);
    sdk.LoadInterstitial("is");
    Pass(sdk, 1.1);
    sdk.ShowInterstitial("is");
    Pass(sdk, 3.1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"loaded is", "closed is"}));
}

}  // namespace
}  // namespace rt
