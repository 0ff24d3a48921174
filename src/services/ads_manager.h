#pragma once
// Wraps the ad mediation SDK for the game: starts it, keeps a rewarded advert loaded (with
// exponential back-off on failure) and grants its reward. (Interstitials, their pacing and
// the banner join this class as they are built.)

#include <string>

#include "platform/scene/behaviour.h"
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
