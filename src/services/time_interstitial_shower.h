#pragma once
// The interval gate in front of every interstitial: one is shown only when more than
// `interval` seconds of real time have passed since the last one closed or the last rewarded
// advert paid (or, before either, since the gate started).

#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"

class TimeInterstitialShower : public rt::Behaviour {
public:
    // Global instance slot, taken at wake if empty.
    static rt::InstanceSlot<TimeInterstitialShower> instance;
    // Used when the setting ads.interstitial_interval is not a number of 0 or more.
    static constexpr float kDefaultInterval = 60;

    // Least real seconds between interstitials (setting ads.interstitial_interval).
    float interval = kDefaultInterval;
    // Real time (seconds since the app started) of the last close or reward.
    double lastShown = 0;

    // Shows the interstitial (through the ads manager) if more than `interval` seconds have
    // passed since `lastShown`, and logs the time that passed. Called when a day or a
    // mini-game starts.
    void CheckTimeAndShowInterstitial();
    // `lastShown` = now; the ads manager calls it when an interstitial closes or a reward is
    // granted.
    void ResetTime();

protected:
    // Takes the slot and reads the interval.
    void Awake() override;
    // Starts counting from now.
    void Start() override { ResetTime(); }
};
