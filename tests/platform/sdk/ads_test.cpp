#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine_fixture.h"
#include "platform/sdk/ads.h"

namespace rt {
namespace {

using Lines = std::vector<std::string>;

// Records the stand-in's events in order.
struct AdLog {
    // The handlers capture this, so the log has to stay at its address while the SDK can still
    // tick; a copy would leave them writing to the old object. No handler is set for an
    // interstitial being displayed, so that step is absent from the expected lists.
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
        e.interstitialLoadFailed = [this](const std::string& u, int) { Note("load-failed " + u); };
    }
    void Note(std::string s) { lines.push_back(std::move(s)); }
    Lines lines;
};

void Pass(AdSdk& sdk, double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 1.1 seconds are 66 ticks.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
        sdk.Tick(1.0 / 60);
}

// A stand-in with a key, started, with an ad of `unit` loaded.
struct Loaded {
    explicit Loaded(bool rewarded) {
        sdk.SetSdkKey("key");
        sdk.Initialize(nullptr);
        if (rewarded)
            sdk.LoadRewarded("u");
        else
            sdk.LoadInterstitial("u");
        // Long enough for the load to finish, so each test begins with "loaded u" already in the
        // log.
        Pass(sdk, 1.1);
    }
    // The SDK must be declared before the log, whose initializer uses it. Both exist before the
    // constructor body runs, so the handlers are in place when the load starts.
    AdSdk sdk{nullptr};
    AdLog log{sdk};
};

TEST(AdSdkTest, ARewardedAdPaysOnlyWhenItsCountdownEndsAndClosesWhenThePlayerSaysSo) {
    Loaded ad(true);
    EXPECT_TRUE(ad.sdk.IsRewardedReady("u"));
    EXPECT_FALSE(ad.sdk.IsRewardedReady("other"));
    ad.sdk.ShowRewarded("u");
    EXPECT_EQ(ad.sdk.Showing(), AdFormat::Rewarded);
    Pass(ad.sdk, 9.9);
    // The countdown is 10 seconds, of which 9.9 have passed.
    EXPECT_NEAR(ad.sdk.SecondsToReward(), 0.1, 0.02);
    EXPECT_EQ(ad.log.lines, (Lines{"loaded u", "displayed u"}));
    Pass(ad.sdk, 0.2);
    EXPECT_TRUE(ad.sdk.RewardGranted());
    Pass(ad.sdk, 30);  // the panel waits for the player
    EXPECT_EQ(ad.sdk.Showing(), AdFormat::Rewarded);
    EXPECT_TRUE(ad.sdk.Close());
    EXPECT_FALSE(ad.sdk.IsShowingAd());
    EXPECT_FALSE(ad.sdk.IsRewardedReady("u"));  // used up; the game reloads after the close
    // The hidden event needs a tick after Close before it shows in the log.
    Pass(ad.sdk, 0.1);
    EXPECT_EQ(ad.log.lines, (Lines{"loaded u", "displayed u", "reward u", "hidden u"}));
}

TEST(AdSdkTest, ClosingARewardedAdBeforeTheEndGrantsNothing) {
    Loaded ad(true);
    ad.sdk.ShowRewarded("u");
    Pass(ad.sdk, 1);
    EXPECT_FALSE(ad.sdk.Close());  // no close button yet
    // 3.1 seconds in total: closing is allowed by now, but the reward is still far off.
    Pass(ad.sdk, 2.1);
    EXPECT_TRUE(ad.sdk.Close());
    Pass(ad.sdk, 20);
    EXPECT_EQ(ad.log.lines, (Lines{"loaded u", "displayed u", "hidden u"}));
}

TEST(AdSdkTest, AnInterstitialClosesOnlyThroughItsCloseButtonOnceItShows) {
    Loaded ad(false);
    const int w = 540, h = 960;
    AdLayout layout = ad.sdk.Layout(w, h);
    ad.sdk.ShowInterstitial("u");
    // Pressed too early, the button must do nothing; the ad is still up further down.
    ad.sdk.OnPointerRelease(layout.closeButton.CenterX(), layout.closeButton.CenterY(), w, h);
    Pass(ad.sdk, 2.9);
    EXPECT_FALSE(ad.sdk.CanClose());
    Pass(ad.sdk, 0.2);
    ASSERT_TRUE(ad.sdk.CanClose());
    ad.sdk.OnPointerRelease(w / 2.0f, h / 2.0f, w, h);  // the middle of the panel
    EXPECT_TRUE(ad.sdk.IsShowingAd());
    ad.sdk.OnPointerRelease(layout.closeButton.CenterX(), layout.closeButton.CenterY(), w, h);
    EXPECT_FALSE(ad.sdk.IsShowingAd());
    Pass(ad.sdk, 0.1);
    EXPECT_EQ(ad.log.lines, (Lines{"loaded u", "closed u"}));
}

TEST(AdSdkTest, ThePanelsLieOnTheScreenTheBannerAtTheBottomCentre) {
    AdSdk sdk(nullptr);
    for (auto [w, h] : {std::pair{540, 960}, {1080, 2400}, {1920, 1080}}) {
        AdLayout l = sdk.Layout(w, h);
        EXPECT_EQ(l.panel.width, w);
        EXPECT_EQ(l.panel.height, h);
        // Here y grows upwards: the close button lies in the upper right quarter, and the banner
        // rests on y = 0.
        EXPECT_GT(l.closeButton.x, w / 2.0f);
        EXPECT_LE(l.closeButton.x + l.closeButton.width, w);
        EXPECT_LE(l.closeButton.y + l.closeButton.height, h);
        EXPECT_GT(l.closeButton.y, h / 2.0f);
        EXPECT_EQ(l.banner.y, 0);
        EXPECT_NEAR(l.banner.CenterX(), w / 2.0f, 0.5f);
        // Measured against the shorter side, so a 1920 by 1080 screen allows less than 180.
        EXPECT_LT(l.banner.height, std::min(w, h) / 6.0f);  // a strip, whatever the turn
        EXPECT_LE(l.banner.width, w);
    }
    sdk.CreateBanner("b", BannerPosition::BottomCenter);
    // No banner was created under this name, so nothing appears.
    sdk.ShowBanner("other");
    EXPECT_FALSE(sdk.IsBannerShown());
    sdk.ShowBanner("b");
    EXPECT_TRUE(sdk.IsBannerShown());
    sdk.HideBanner("b");
    EXPECT_FALSE(sdk.IsBannerShown());
}

TEST(AdSdkTest, ShowingWithoutALoadedAdFailsToDisplayAndFailedLoadsReport) {
    AdSdk sdk(nullptr);
    AdLog log(sdk);
    // Nothing is loaded yet, which gives the first line of the log. The single failure set next is
    // used up by the first load, so the second one succeeds.
    sdk.ShowRewarded("rv");
    sdk.failNextLoads = 1;
    sdk.LoadRewarded("rv");
    Pass(sdk, 1.1);
    sdk.LoadRewarded("rv");
    Pass(sdk, 1.1);
    EXPECT_EQ(log.lines, (Lines{"display-failed rv", "load-failed rv", "loaded rv"}));
    // A load that fails counts as started too.
    EXPECT_EQ(sdk.LoadsStarted(), 2);
}

TEST(AdSdkTest, TheFailureRateFailsThatShareOfLoadsTheSameWayForTheSameSeed) {
    // Each run builds its own SDK from the seed and writes one character per load, so two runs can
    // be compared as strings.
    auto failures = [](double rate, uint64_t seed) {
        AdSdk sdk(nullptr, seed);
        sdk.loadFailureRate = rate;
        std::string pattern;
        sdk.GetEvents().interstitialLoaded = [&](const std::string&) { pattern += '+'; };
        sdk.GetEvents().interstitialLoadFailed = [&](const std::string&, int) { pattern += '-'; };
        for (int i = 0; i < 200; ++i) {
            sdk.LoadInterstitial("is");
            Pass(sdk, 1.0);
            sdk.ShowInterstitial("is");  // uses up a loaded ad, so the next load starts afresh
            // Without a waiting time Close works at once, and the loop need not sit through each
            // ad.
            sdk.closeAfterSeconds = 0;
            sdk.Close();
        }
        return pattern;
    };
    EXPECT_EQ(failures(0, 1), std::string(200, '+'));
    EXPECT_EQ(failures(1, 1), std::string(200, '-'));
    std::string half = failures(0.5, 7);
    auto failed = std::count(half.begin(), half.end(), '-');
    // About 100 of the 200 loads should fail. The limits lie more than four standard deviations
    // (about 7 each) away, and the fixed seed keeps the count the same from run to run.
    EXPECT_GT(failed, 70);
    EXPECT_LT(failed, 130);
    EXPECT_EQ(failures(0.5, 7), half);
    EXPECT_NE(failures(0.5, 8), half);
}

TEST(AdSdkTest, WithoutAnSdkKeyTheSdkSaysSoOnceAndNeverStarts) {
    Lines lines;
    AdSdk sdk([&](std::string_view l) { lines.emplace_back(l); });
    bool initialized = false;
    sdk.Initialize([&] { initialized = true; });
    Pass(sdk, 1);
    EXPECT_FALSE(initialized);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ads.sdk_key"), std::string::npos);
    sdk.SetSdkKey("key");
    // The refused first attempt must not block a second one once the key is set.
    sdk.Initialize([&] { initialized = true; });
    EXPECT_FALSE(initialized);  // callbacks come during a later tick, never inside the call
    Pass(sdk, 0.1);
    EXPECT_TRUE(initialized);
}

// The engine hands the pointer to the panel while one is up: the game sees no event.
TEST(AdSdkTest, WhileAPanelIsUpThePointerReachesOnlyTheAd) {
    testing::EngineFixture fixture;
    Engine& engine = fixture.engine;
    engine.SetScreenSize(540, 960);
    AdSdk& sdk = engine.Ads();
    sdk.LoadInterstitial("u");
    // 70 frames are a little over a second, enough for the load to finish.
    fixture.Frames(70);
    sdk.ShowInterstitial("u");
    Input& input = engine.GetInput();
    input.QueuePress({100, 100});
    fixture.Frames(1);
    EXPECT_TRUE(input.FrameEvents().empty());
    EXPECT_FALSE(input.GetMouseButtonDown());
    // 200 frames are about 3.3 seconds, past the point where the close button starts to work.
    fixture.Frames(200);
    AdRect close = sdk.Layout(540, 960).closeButton;
    // Press and release fall in the same frame. The release closes the ad, yet the game must not
    // see either event, even in the frame that takes the panel down.
    input.QueuePress({close.CenterX(), close.CenterY()});
    input.QueueRelease({close.CenterX(), close.CenterY()});
    fixture.Frames(1);
    EXPECT_TRUE(input.FrameEvents().empty());
    EXPECT_FALSE(sdk.IsShowingAd());
    input.QueuePress({100, 100});
    fixture.Frames(1);
    EXPECT_TRUE(input.GetMouseButtonDown());  // the game has the pointer back
}

}  // namespace
}  // namespace rt
