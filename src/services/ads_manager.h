#pragma once
// Wraps the ad mediation SDK for the game: starts it, keeps one interstitial and one rewarded
// advert loaded (reloading after exponential back-off when a load fails), pauses the game
// while an interstitial is up, grants the rewarded advert's reward, shows the banner and
// counts the adverts watched for analytics.
//
// The setting ads.interstitials_and_banner "off" switches interstitials and the banner off:
// their calls then do nothing. Rewarded adverts stay, since the player asks for them.
//
// It never calls the game above it: it tells what happened through its events, which the
// game's managers connect to when they start (the event hub for the receipt bonus, the
// interface for the truck gift). Each event is invoked at once, on the main thread, at its
// place among the manager's own steps.

#include <functional>
#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/event.h"
#include "platform/scene/instance_slot.h"

class AdsManager : public rt::Behaviour {
public:
    // Global instance slot, taken at wake if empty.
    static rt::InstanceSlot<AdsManager> instance;

    // Ad unit ids, from the settings when the manager wakes.
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string bannerAdUnitId;
    // Shown while an interstitial is up (scene; may be absent).
    rt::GameObject* pannelLoading = nullptr;
    // What the rewarded advert being shown pays for: 1 the receipt bonus, 2 the truck gift.
    int rVTypeNum = 0;
    // Load failures since the last successful load of the interstitial / the rewarded advert.
    int retryAttempt_IS = 0;
    int retryAttempt_RV = 0;
    // Reads the shown day number (`fBDayNum`) for the analytics events, which report it less 1
    // as the stage; handed down by the stage manager when it starts. Unset, they report 0.
    std::function<int()> shownDayNumber;

    // --- what happened, for the managers above ------------------------------------------------
    // The rewarded advert is on screen for the receipt bonus (type 1) or the truck gift (type
    // 2); invoked right after it was shown.
    rt::Event receiptAdShown;
    rt::Event truckGiftAdShown;
    // The rewarded advert failed to load or to show, or was closed: no advert is on screen.
    rt::Event rewardedAdFailed;
    rt::Event rewardedAdClosed;
    // The rewarded advert paid its reward: the receipt bonus or the truck gift. Invoked first
    // among the reward's steps, before its analytics event and count.
    rt::Event receiptRewardPaid;
    rt::Event truckGiftPaid;

    // Seconds before the reload that follows `attempt` load failures in a row: 2^attempt,
    // without an upper bound but saturating at the largest delay a timer can hold.
    static float BackOffSeconds(int attempt);

    // First loads: the interface calls the interstitial's when it starts, the day start the
    // rewarded advert's on the first day start and the banner's on the second.
    void LoadInterstitialAtFirst() { LoadInterstitial(); }
    void LoadRewardedAdAtFirst() { LoadRewardedAd(); }
    void LoadBannerAtFirst() { InitializeBannerAds(); }
    // Ask the SDK to load an advert of that unit.
    void LoadInterstitial();
    void LoadRewardedAd();
    // Creates the banner of the banner unit at the bottom centre of the screen.
    void InitializeBannerAds();
    // Shows / hides the banner.
    void ShowBanner();
    void DestroyBanner();
    // Shows the loaded interstitial, if any, and pauses the game (speed 0) until it closes.
    void ShowInterstitial();
    // Shows the loaded rewarded advert, if any, for reward kind `typeNum`.
    void ShowRewardedVideo(int typeNum);

    // SDK events of the interstitial.
    void OnInterstitialLoadedEvent(const std::string& adUnitId);
    void OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    void OnInterstitialDismissedEvent(const std::string& adUnitId);
    // SDK events of the rewarded advert.
    void OnRewardedAdLoadedEvent(const std::string& adUnitId);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId);
    void OnRewardedAdClickedEvent(const std::string& adUnitId);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId);

protected:
    void Awake() override;

private:
    void OnSdkInitialized();
    // Hides the loading panel and gives the game back the speed it had before the
    // interstitial.
    void EndInterstitial();
    // The shown day number less 1, the stage of the advert events.
    int Stage() const;

    bool interstitialsAndBanner_ = true;
    bool pausedForInterstitial_ = false;
    float speedBeforeInterstitial_ = 1;
};
