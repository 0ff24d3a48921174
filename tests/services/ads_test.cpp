#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/stage_manager.h"
#include "platform/engine.h"
#include "platform/sdk/analytics.h"
#include "services/ads_manager.h"
#include "services/time_interstitial_shower.h"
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

// The whole game with a rewarded advert (and, as the interface loads it when it starts, an
// interstitial) loaded and ready to be shown.
class AdsGame : public testsupport::GameFixture {
public:
    AdsGame(const std::string& name, const std::vector<std::pair<std::string, int>>& keys = {})
        : GameFixture(name) {
        LaunchWith(keys);
        Ads().LoadRewardedAdAtFirst();
        Seconds(1.2);  // the stand-in loads in one second of real time
    }
    AdsManager& Ads() { return *AdsManager::instance; }
    rt::AdSdk& Sdk() { return Engine().Ads(); }
    EventManager& Hub() { return *EventManager::instance; }
    TimeInterstitialShower& Pacer() { return *TimeInterstitialShower::instance; }
    // The player taps the ad's close button; the game hears of it in the next frame.
    void CloseAd() {
        ASSERT_TRUE(Sdk().Close());
        Frames(1);
    }
    // A shown object that notes `step` when it is hidden.
    rt::GameObject& Probe(const std::string& name, Steps& steps, std::string step) {
        rt::GameObject& object = Scene().CreateObject(name);
        object.AddComponent<HideProbe>().onHidden = [&steps, step] { steps.push_back(step); };
        return object;
    }
    // The analytics events of that name sent so far.
    std::vector<rt::AnalyticsSdk::LoggedEvent> Sent(const std::string& name) {
        std::vector<rt::AnalyticsSdk::LoggedEvent> out;
        for (const auto& e : Engine().Analytics().Events())
            if (e.name == name) out.push_back(e);
        return out;
    }
    // The counts a reward step changes: the events sent and the stored running number.
    std::string Counts() {
        return "Ads_RV sent " + std::to_string(Sent("Ads_RV").size()) + ", Total_RV " +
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
    game.Seconds(10.2);  // the countdown of the rewarded advert
    game.CloseAd();
    game.Seconds(2);
    EXPECT_EQ(steps, (Steps{"receipt choices hidden", "reward paid; Ads_RV sent 0, Total_RV 1",
                            "advert closed; Ads_RV sent 1, Total_RV 2", "day cleared, day 7"}));
    EXPECT_FALSE(game.Hub().rVClick);
    ASSERT_EQ(game.Sent("Ads_RV").size(), 1u);
    // The stage is the shown day number of the day paid for, less 1.
    EXPECT_EQ(game.Sent("Ads_RV")[0].parameters,
              (rt::AnalyticsSdk::Parameters{{"retention", 0}, {"stage", 6}, {"RV_totalCount", 1}}));
    EXPECT_TRUE(game.log.empty()) << game.log.front();
}

TEST(AdsTest, ASecondTripleRequestWaitsForTheAdvertToCloseOrFail) {
    AdsGame game("ads-guard");
    int shown = 0;
    game.Ads().receiptAdShown.AddListener([&] { ++shown; });
    game.Hub().OnRVClearEvent();
    game.Hub().OnRVClearEvent();  // the advert is still on screen
    EXPECT_EQ(shown, 1);
    game.Sdk().failNextLoads = 1;  // the reload after the close fails
    game.Seconds(3.1);
    game.CloseAd();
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
    AdsGame game("ads-truck");
    rt::GameObject& button = game.Scene().CreateObject("TruckRVBtn");
    UIManager::instance->truckRVBtn = &button;
    int gifts = 0;
    game.Ads().truckGiftPaid.AddListener([&] { ++gifts; });
    game.Ads().ShowRewardedVideo(2);
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_FALSE(game.Hub().rVClick);
    game.Seconds(10.2);
    EXPECT_EQ(gifts, 1);
    EXPECT_EQ(game.Sent("Ads_RV").size(), 1u);
    EXPECT_EQ(game.Store().GetInt("DayNum"), 0);  // no receipt was paid, no day cleared
}

TEST(AdsTest, EachRewardedAdvertPaysOnceAndOnlyWhenWatchedToTheEnd) {
    struct Case {
        int typeNum;
        double watchSeconds;  // before the player closes it
        int paid;
    };
    const Case cases[] = {{1, 3.5, 0}, {2, 3.5, 0}, {1, 10.2, 1}, {2, 10.2, 1}, {2, 40, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.typeNum) + ", watched " +
                     std::to_string(c.watchSeconds) + " s");
        AdsGame game("ads-once");
        int paid = 0;
        game.Ads().receiptRewardPaid.AddListener([&] { ++paid; });
        game.Ads().truckGiftPaid.AddListener([&] { ++paid; });
        game.Ads().ShowRewardedVideo(c.typeNum);
        game.Seconds(c.watchSeconds);
        game.Ads().ShowRewardedVideo(c.typeNum);  // a second tap while it is up does nothing
        game.CloseAd();
        game.Seconds(15);  // the next advert loads; nobody shows it
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(game.Sent("Ads_RV").size(), static_cast<size_t>(c.paid));
        EXPECT_EQ(game.Store().GetInt("Total_RV", 1), 1 + c.paid);
        EXPECT_TRUE(game.Sdk().IsRewardedReady(game.Ads().rewardedAdUnitId));
    }
}

// (interval, what happens when: interstitial checks, or a rewarded advert paying at that time,
// in real seconds since the pacer started; which checks showed an interstitial). Each
// interstitial shown is closed 3.1 s later.
TEST(AdsTest, InterstitialsComeOnlyWhenMoreThanTheIntervalPassedSinceTheLastCloseOrReward) {
    struct Step {
        double at;
        bool reward = false;
    };
    struct Case {
        float interval;
        std::vector<Step> steps;
        std::string shown;  // '+' shown, '-' not, one per check
    };
    const Case cases[] = {
        {60, {{30}, {59.9}}, "--"},
        {60, {{60.1}}, "+"},
        {60, {{61}, {62}}, "+-"},               // two checks a second apart show one
        {60, {{61}, {100}, {125}}, "+-+"},      // 60 s after the close at 64.1
        {60, {{50, true}, {70}, {111}}, "-+"},  // a reward restarts the interval
        {0, {{1}, {5}, {9}}, "+++"},
        {20, {{25}, {30}, {50}}, "+-+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("interval " + std::to_string(c.interval) + ", shown " + c.shown);
        AdsGame game("ads-pacing");
        TimeInterstitialShower& pacer = game.Pacer();
        pacer.interval = c.interval;
        const double start = pacer.lastShown;
        auto until = [&](double at) {
            game.Seconds(start + at - game.Engine().GetTime().RealTime());
        };
        std::string shown;
        for (const Step& step : c.steps) {
            if (step.reward) {
                until(step.at - 10.2);
                game.Ads().ShowRewardedVideo(2);
                until(step.at);
                game.CloseAd();
                continue;
            }
            until(step.at);
            pacer.CheckTimeAndShowInterstitial();
            bool shows = game.Sdk().Showing() == rt::AdFormat::Interstitial;
            shown += shows ? '+' : '-';
            if (shows) {
                game.Seconds(3.1);
                game.CloseAd();
                game.Seconds(1.1);  // the next one loads
            }
        }
        EXPECT_EQ(shown, c.shown);
        size_t logged = 0;
        for (const std::string& line : game.log)
            if (line.rfind("====Interval  ", 0) == 0) ++logged;
        EXPECT_EQ(logged, static_cast<size_t>(std::count(shown.begin(), shown.end(), '+')));
    }
}

TEST(AdsTest, AnInterstitialPausesTheGameUntilClosedThenGivesBackTheSpeedItHad) {
    for (float speed : {1.0f, 0.0f, 0.5f}) {
        AdsGame game("ads-pause", {{"FBDayNum", 9}, {"DayNum", 8}});
        rt::Time& time = game.Engine().GetTime();
        time.SetTimeScale(speed);
        rt::GameObject& panel = *game.Scene().Find("Interface/AdLoading");
        EXPECT_EQ(game.Ads().pannelLoading, &panel);
        game.Ads().ShowInterstitial();
        EXPECT_EQ(time.TimeScale(), 0);
        EXPECT_TRUE(panel.ActiveSelf());
        game.Seconds(3.1);
        game.CloseAd();
        EXPECT_EQ(time.TimeScale(), speed);
        EXPECT_FALSE(panel.ActiveSelf());
        ASSERT_EQ(game.Sent("Ads_IS").size(), 1u);
        EXPECT_EQ(
            game.Sent("Ads_IS")[0].parameters,
            (rt::AnalyticsSdk::Parameters{{"retention", 0}, {"stage", 8}, {"IS_totalCount", 1}}));
    }
}

TEST(AdsTest, TheAdvertCountsRunOnAcrossStartsOfTheGame) {
    AdsGame game("ads-counts");
    for (int start = 1; start <= 2; ++start) {
        game.Seconds(1.2);
        game.Ads().ShowInterstitial();
        game.Ads().ShowRewardedVideo(2);  // refused while the interstitial is up
        game.Seconds(3.1);
        game.CloseAd();
        game.Ads().ShowRewardedVideo(2);
        game.Seconds(10.2);
        game.CloseAd();
        EXPECT_EQ(game.Sent("Ads_IS").back().parameters.back().second, start);
        EXPECT_EQ(game.Sent("Ads_RV").back().parameters.back().second, start);
        game.Launch();
        game.Ads().LoadRewardedAdAtFirst();
    }
    EXPECT_EQ(game.Store().GetInt("Total_IS", 1), 3);
    EXPECT_EQ(game.Store().GetInt("Total_RV", 1), 3);
}

TEST(AdsTest, AFailedDisplayGivesTheSpeedBackAndKeepsAnAdvertLoaded) {
    AdsGame game("ads-display-failed");
    game.Ads().ShowRewardedVideo(2);
    game.Ads().ShowInterstitial();  // ready, but the rewarded advert covers the screen
    game.Frames(2);
    EXPECT_EQ(game.Engine().GetTime().TimeScale(), 1);
    EXPECT_FALSE(game.Ads().pannelLoading->ActiveSelf());
    game.Seconds(3.1);
    game.CloseAd();
    game.Ads().ShowInterstitial();
    EXPECT_EQ(game.Sdk().Showing(), rt::AdFormat::Interstitial);
}

// The real seconds from each load failure to the next load request.
std::vector<double> ReloadDelays(AdsGame& game, const std::function<int()>& attempts, int failures,
                                 double seconds) {
    std::vector<double> delays;
    int loads = game.Sdk().LoadsStarted(), failed = attempts();
    double failedAt = 0;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        game.Frames(1);
        double now = game.Engine().GetTime().RealTime();
        if (attempts() != failed) {
            failed = attempts();
            failedAt = now;
        }
        if (game.Sdk().LoadsStarted() != loads) {
            loads = game.Sdk().LoadsStarted();
            delays.push_back(now - failedAt);
        }
        if (static_cast<int>(delays.size()) == failures) break;
    }
    return delays;
}

TEST(AdsTest, FailedLoadsRetryAfterDoublingDelaysAndASuccessStartsAgainAtTwoSeconds) {
    AdsGame game("ads-backoff");
    rt::AdSdk& sdk = game.Sdk();
    auto near = [](const std::vector<double>& got, const std::vector<double>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 0.05) << "reload " << i + 1;
    };
    // The interstitial: the interface's first load succeeded; the next ones fail five times.
    game.Seconds(1.2);
    game.Ads().ShowInterstitial();
    game.Seconds(3.1);
    sdk.failNextLoads = 5;
    game.CloseAd();  // the close asks for the next advert at once
    auto attemptsIS = [&] { return game.Ads().retryAttempt_IS; };
    near(ReloadDelays(game, attemptsIS, 5, 80), {2, 4, 8, 16, 32});
    game.Seconds(1.1);
    EXPECT_EQ(game.Ads().retryAttempt_IS, 0);
    // The rewarded advert: one failure after the success waits 2 s again.
    game.Ads().ShowRewardedVideo(2);
    game.Seconds(10.2);
    sdk.failNextLoads = 1;
    game.CloseAd();
    auto attemptsRV = [&] { return game.Ads().retryAttempt_RV; };
    near(ReloadDelays(game, attemptsRV, 1, 5), {2});
}

TEST(AdsTest, TheBackOffDoublesWithoutOverflowAndSaturatesAtTheLongestDelay) {
    constexpr float kLongest = std::numeric_limits<float>::max();
    struct Case {
        int attempt;
        float seconds;
    };
    const Case cases[] = {
        {1, 2},          {2, 4},          {5, 32},          {30, 1073741824.0f}, {64, 0x1p64f},
        {127, 0x1p127f}, {128, kLongest}, {1000, kLongest}, {INT_MAX, kLongest}};
    for (const Case& c : cases)
        EXPECT_EQ(AdsManager::BackOffSeconds(c.attempt), c.seconds) << c.attempt;

    // A run of failures as long as a counter holds neither overflows nor reloads early.
    AdsGame game("ads-saturate");
    game.Ads().retryAttempt_IS = INT_MAX;
    int loads = game.Sdk().LoadsStarted();
    game.Ads().OnInterstitialFailedEvent(game.Ads().interstitialAdUnitId, 204);
    EXPECT_EQ(game.Ads().retryAttempt_IS, INT_MAX);
    game.Seconds(60);
    EXPECT_EQ(game.Sdk().LoadsStarted(), loads);
}

TEST(AdsTest, TheBannerShowsAtTheBottomOnceCreated) {
    AdsGame game("ads-banner");
    game.Ads().ShowBanner();
    EXPECT_FALSE(game.Sdk().IsBannerShown());  // not created yet
    game.Ads().LoadBannerAtFirst();
    game.Ads().ShowBanner();
    EXPECT_TRUE(game.Sdk().IsBannerShown());
    game.Ads().DestroyBanner();
    EXPECT_FALSE(game.Sdk().IsBannerShown());
}

TEST(AdsTest, WithInterstitialsAndBannerOffOnlyTheRewardedAdvertsTheyAskForRemain) {
    testsupport::GameFixture game("ads-off");
    game.SetSetting("ads.interstitials_and_banner", "off");
    game.Launch();  // the setting is read when the ads manager wakes
    AdsManager& ads = *AdsManager::instance;
    rt::AdSdk& sdk = game.Engine().Ads();
    ads.LoadRewardedAdAtFirst();
    ads.LoadBannerAtFirst();
    ads.ShowBanner();
    game.Seconds(1.2);
    EXPECT_FALSE(sdk.IsInterstitialReady(ads.interstitialAdUnitId));
    EXPECT_EQ(sdk.LoadsStarted(), 1);  // the rewarded advert only
    ads.ShowInterstitial();
    EXPECT_FALSE(sdk.IsShowingAd());
    EXPECT_FALSE(sdk.IsBannerShown());
    ads.ShowRewardedVideo(2);
    EXPECT_EQ(sdk.Showing(), rt::AdFormat::Rewarded);
}

}  // namespace
