#pragma once
// Wraps the ad mediation SDK for the game: starts it, keeps a rewarded advert loaded (with
// exponential back-off on failure) and grants its reward. (Interstitials, their pacing and
// the banner join this class as they are built.)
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

    // Ad unit ids, from the settings.
    std::string rewardedAdUnitId;
    // What the rewarded advert being shown pays for: 1 the receipt bonus, 2 the truck gift.
    int rVTypeNum = 0;
    // Load failures since the last successful load of the rewarded advert.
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

    // First load of the rewarded advert; called on the first day start.
    void LoadRewardedAdAtFirst() { LoadRewardedAd(); }
    void LoadRewardedAd();
    // Shows the loaded rewarded advert, if any, for reward kind `typeNum`.
    void ShowRewardedVideo(int typeNum);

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
};
