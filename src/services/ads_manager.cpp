/*
 * Runs adverts through a cycle of load, show and reload. Awake reads the settings and starts the
 * SDK, whose ready callback binds the SDK's events to the handlers here. A failed load schedules
 * another after a growing delay, a successful one clears the failure count, and an advert that
 * closes or cannot be shown is replaced at once. Interstitials also stop game time until
 * EndInterstitial, while for rewarded adverts the remembered kind selects which payment event
 * fires.
 */
#include "services/ads_manager.h"

#include <climits>
#include <cmath>
#include <limits>

#include "core/prefs.h"
#include "platform/engine.h"
#include "services/facebook_manager.h"
#include "services/time_interstitial_shower.h"
#include "services/wickline.h"

rt::InstanceSlot<AdsManager> AdsManager::instance{"AdsManager"};

namespace {

// 2^127 is the largest power of two a float holds; beyond it the delay saturates.
constexpr int kLargestExactExponent = std::numeric_limits<float>::max_exponent - 1;

// Stops at the largest int, because overflowing a signed counter is undefined behaviour.
void CountUp(int& counter) {
    if (counter < INT_MAX) ++counter;
}

}  // namespace

// Attempt 3 gives 8 seconds, and a negative attempt counts as 0 and gives 1. From 128 on, ldexp
// would return infinity, so the largest finite float is returned instead.
float AdsManager::BackOffSeconds(int attempt) {
    if (attempt > kLargestExactExponent) return std::numeric_limits<float>::max();
    return std::ldexp(1.0f, attempt < 0 ? 0 : attempt);
}

void AdsManager::Awake() {
    rt::Engine& engine = GetEngine();
    const rt::Settings& settings = engine.GetSettings();
    interstitialAdUnitId = settings.Get("ads.interstitial_unit");
    rewardedAdUnitId = settings.Get("ads.rewarded_unit");
    bannerAdUnitId = settings.Get("ads.banner_unit");
    // Only the exact text "off" disables them; any other value leaves them on.
    interstitialsAndBanner_ = settings.Get("ads.interstitials_and_banner") != "off";
    rt::AdSdk& sdk = engine.Ads();
    sdk.SetSdkKey(settings.Get("ads.sdk_key"));
    // The id has to be known before Initialize starts the SDK; without a client this step is
    // skipped.
    if (Kestrel::Wickline* client = Kestrel::Wickline::instance.Get())
        sdk.SetUserId(client->CustomUserID());
    // The callback may come after this manager is destroyed, so it holds a checked reference
    // instead of a bare `this`.
    sdk.Initialize([self = rt::Ref<AdsManager>(this)] {
        if (self) self->OnSdkInitialized();
    });
    instance.Take(*this);
}

void AdsManager::OnSdkInitialized() {
    rt::AdSdk& sdk = GetEngine().Ads();
    sdk.SetHasUserConsent(true);
    rt::AdSdk::Events& e = sdk.GetEvents();
    // The handlers are bound to this manager: a reloaded scene's SDK callbacks must not reach
    // a destroyed one.
    rt::Ref<AdsManager> self = this;
    e.interstitialLoaded = [self](const std::string& u) {
        if (self) self->OnInterstitialLoadedEvent(u);
    };
    e.interstitialLoadFailed = [self](const std::string& u, int c) {
        if (self) self->OnInterstitialFailedEvent(u, c);
    };
    e.interstitialDisplayFailed = [self](const std::string& u, int c) {
        if (self) self->InterstitialFailedToDisplayEvent(u, c);
    };
    e.interstitialHidden = [self](const std::string& u) {
        if (self) self->OnInterstitialDismissedEvent(u);
    };
    e.rewardedLoaded = [self](const std::string& u) {
        if (self) self->OnRewardedAdLoadedEvent(u);
    };
    e.rewardedLoadFailed = [self](const std::string& u, int c) {
        if (self) self->OnRewardedAdFailedEvent(u, c);
    };
    e.rewardedDisplayFailed = [self](const std::string& u, int c) {
        if (self) self->OnRewardedAdFailedToDisplayEvent(u, c);
    };
    e.rewardedDisplayed = [self](const std::string& u) {
        if (self) self->OnRewardedAdDisplayedEvent(u);
    };
    e.rewardedClicked = [self](const std::string& u) {
        if (self) self->OnRewardedAdClickedEvent(u);
    };
    e.rewardedHidden = [self](const std::string& u) {
        if (self) self->OnRewardedAdDismissedEvent(u);
    };
    e.rewardedReceivedReward = [self](const std::string& u, const std::string&, int) {
        if (self) self->OnRewardedAdReceivedRewardEvent(u);
    };
}

// Shown day 5 gives stage 4. The reader is tested first because calling an empty std::function
// throws.
int AdsManager::Stage() const {
    if (!shownDayNumber) return 0;
    // A damaged store's day number is reported as it is; only the smallest cannot go lower.
    const int shown = shownDayNumber();
    return shown > INT_MIN ? shown - 1 : shown;
}

// --- interstitial -------------------------------------------------------------------------------

void AdsManager::LoadInterstitial() {
    if (interstitialsAndBanner_) GetEngine().Ads().LoadInterstitial(interstitialAdUnitId);
}

void AdsManager::ShowInterstitial() {
    rt::AdSdk& sdk = GetEngine().Ads();
    // Leaves before the panel or the game speed is touched, so a call with no advert ready doesn't
    // interrupt play.
    if (!interstitialsAndBanner_ || !sdk.IsInterstitialReady(interstitialAdUnitId)) return;
    if (pannelLoading) pannelLoading->SetActive(true);
    sdk.ShowInterstitial(interstitialAdUnitId);
    rt::Time& time = GetEngine().GetTime();
    // The speed is saved only on the first show of a pause. A second show before the end would
    // otherwise save the 0 set below, and EndInterstitial would then leave the game stopped.
    if (!pausedForInterstitial_) speedBeforeInterstitial_ = time.TimeScale();
    pausedForInterstitial_ = true;
    time.SetTimeScale(0);
}

void AdsManager::EndInterstitial() {
    if (pannelLoading) pannelLoading->SetActive(false);
    // The game gets back the speed it had: an interstitial over a paused game leaves it
    // paused.
    if (pausedForInterstitial_) GetEngine().GetTime().SetTimeScale(speedBeforeInterstitial_);
    // Cleared so that a further call without a new interstitial cannot put an old speed back over
    // the current one.
    pausedForInterstitial_ = false;
}

void AdsManager::OnInterstitialLoadedEvent(const std::string&) {
    retryAttempt_IS = 0;
}

void AdsManager::OnInterstitialFailedEvent(const std::string&, int) {
    CountUp(retryAttempt_IS);
    // The count is raised first, so the first failure waits 2 seconds, the second 4 and the third
    // 8.
    Invoke([this] { LoadInterstitial(); }, BackOffSeconds(retryAttempt_IS));
}

// The game resumes, but nothing is counted and the pacer keeps its interval, since no advert was
// watched.
void AdsManager::InterstitialFailedToDisplayEvent(const std::string&, int) {
    EndInterstitial();
    LoadInterstitial();
}

void AdsManager::OnInterstitialDismissedEvent(const std::string&) {
    EndInterstitial();
    if (TimeInterstitialShower* pacer =
            TimeInterstitialShower::instance.Require(*this, "restarting the interval"))
        pacer->ResetTime();
    rt::Store& store = GetEngine().GetStore();
    int n = Prefs::Get(store, Prefs::Total_IS);
    // The event carries the total before this advert: with 4 stored it reports 4, and the store
    // then receives 5.
    if (FacebookManager* fb = FacebookManager::instance.Require(*this, "the interstitial event"))
        fb->Ads_IS(Stage(), n);
    CountUp(n);  // a damaged store's largest count stays
    Prefs::Set(store, Prefs::Total_IS, n);
    store.Flush();
    LoadInterstitial();
}

// --- banner -------------------------------------------------------------------------------------

void AdsManager::InitializeBannerAds() {
    if (interstitialsAndBanner_)
        GetEngine().Ads().CreateBanner(bannerAdUnitId, rt::BannerPosition::BottomCenter);
}

void AdsManager::ShowBanner() {
    if (interstitialsAndBanner_) GetEngine().Ads().ShowBanner(bannerAdUnitId);
}

// Despite the name, the SDK is only asked to hide the banner. The switch isn't consulted here,
// unlike in the other banner calls.
void AdsManager::DestroyBanner() {
    GetEngine().Ads().HideBanner(bannerAdUnitId);
}

// --- rewarded -----------------------------------------------------------------------------------

void AdsManager::LoadRewardedAd() {
    GetEngine().Ads().LoadRewarded(rewardedAdUnitId);
}

void AdsManager::ShowRewardedVideo(int typeNum) {
    rt::AdSdk& sdk = GetEngine().Ads();
    if (!sdk.IsRewardedReady(rewardedAdUnitId)) return;
    sdk.ShowRewarded(rewardedAdUnitId);
    // Kept after the call because the reward arrives later and is matched against it. Kinds other
    // than 1 and 2 still show and count, but invoke none of the shown or paid events.
    rVTypeNum = typeNum;
    if (typeNum == 2) truckGiftAdShown.Invoke();
    if (typeNum == 1) receiptAdShown.Invoke();
}

void AdsManager::OnRewardedAdLoadedEvent(const std::string&) {
    retryAttempt_RV = 0;
}

void AdsManager::OnRewardedAdFailedEvent(const std::string&, int) {
    CountUp(retryAttempt_RV);
    // Invoked for each failed load, even a preload nobody is waiting for, so listeners must accept
    // it with no advert requested.
    rewardedAdFailed.Invoke();
    Invoke([this] { LoadRewardedAd(); }, BackOffSeconds(retryAttempt_RV));
}

// Reloads without delay and leaves the failure count alone, as that count concerns loading only.
void AdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&, int) {
    rewardedAdFailed.Invoke();
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdDisplayedEvent(const std::string&) {}

void AdsManager::OnRewardedAdClickedEvent(const std::string&) {}

void AdsManager::OnRewardedAdDismissedEvent(const std::string&) {
    // Says only that the advert closed; whether a reward was paid is told by the paid events.
    rewardedAdClosed.Invoke();
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&) {
    if (rVTypeNum == 2) truckGiftPaid.Invoke();
    if (rVTypeNum == 1) receiptRewardPaid.Invoke();
    rt::Store& store = GetEngine().GetStore();
    int n = Prefs::Get(store, Prefs::Total_RV);
    if (FacebookManager* fb = FacebookManager::instance.Require(*this, "the rewarded-ad event"))
        fb->Ads_RV(Stage(), n);
    CountUp(n);
    Prefs::Set(store, Prefs::Total_RV, n);
    store.Flush();
    // A paid reward restarts the interval just as a closed interstitial does; a rewarded advert
    // closed without its reward leaves it running.
    if (TimeInterstitialShower* pacer =
            TimeInterstitialShower::instance.Require(*this, "restarting the interval"))
        pacer->ResetTime();
}
