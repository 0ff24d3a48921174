#include "services/ads_manager.h"

#include <algorithm>
#include <cmath>

#include "core/prefs.h"
#include "platform/engine.h"
#include "services/facebook_manager.h"

rt::InstanceSlot<AdsManager> AdsManager::instance{"AdsManager"};

void AdsManager::Awake() {
    rt::Engine& engine = GetEngine();
    rewardedAdUnitId = engine.GetSettings().Get("ads.rewarded_unit");
    rt::AdSdk& sdk = engine.Ads();
    sdk.SetSdkKey(engine.GetSettings().Get("ads.sdk_key"));
    sdk.Initialize([this] { OnSdkInitialized(); });
    instance.Take(*this);
}

void AdsManager::OnSdkInitialized() {
    rt::AdSdk& sdk = GetEngine().Ads();
    sdk.SetHasUserConsent(true);
    rt::AdSdk::Events& e = sdk.GetEvents();
    // The handlers are bound to this manager: a reloaded scene's SDK callbacks must not reach
    // a destroyed one.
    rt::Ref<AdsManager> self = this;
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

void AdsManager::LoadRewardedAd() {
    GetEngine().Ads().LoadRewarded(rewardedAdUnitId);
}

void AdsManager::ShowRewardedVideo(int typeNum) {
    rt::AdSdk& sdk = GetEngine().Ads();
    if (!sdk.IsRewardedReady(rewardedAdUnitId)) return;
    sdk.ShowRewarded(rewardedAdUnitId);
    rVTypeNum = typeNum;
    if (typeNum == 2) truckGiftAdShown.Invoke();
    if (typeNum == 1) receiptAdShown.Invoke();
}

void AdsManager::OnRewardedAdLoadedEvent(const std::string&) {
    retryAttempt_RV = 0;
}

void AdsManager::OnRewardedAdFailedEvent(const std::string&, int) {
    ++retryAttempt_RV;
    rewardedAdFailed.Invoke();
    // The back-off doubles without an upper bound; the exponent is capped only so that the
    // delay stays a finite float.
    float delay = std::pow(2.0f, static_cast<float>(std::min(retryAttempt_RV, 60)));
    Invoke([this] { LoadRewardedAd(); }, delay);
}

void AdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&, int) {
    rewardedAdFailed.Invoke();
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdDisplayedEvent(const std::string&) {}

void AdsManager::OnRewardedAdClickedEvent(const std::string&) {}

void AdsManager::OnRewardedAdDismissedEvent(const std::string&) {
    rewardedAdClosed.Invoke();
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&) {
    if (rVTypeNum == 2) truckGiftPaid.Invoke();
    if (rVTypeNum == 1) receiptRewardPaid.Invoke();
    rt::Store& store = GetEngine().GetStore();
    int n = Prefs::Get(store, Prefs::Total_RV);
    int stage = shownDayNumber ? shownDayNumber() - 1 : 0;
    if (FacebookManager* fb = FacebookManager::instance.Require(*this, "the rewarded-ad event"))
        fb->Ads_RV(stage, n);
    Prefs::Set(store, Prefs::Total_RV, n + 1);
    store.Flush();
}
