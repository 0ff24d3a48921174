/*
 * Waking reads the interval from the settings, and starting begins the count. Each check compares
 * the real time since lastShown with that interval and, if enough has passed, asks the ads manager
 * for an interstitial. The check itself does not move lastShown; only ResetTime does.
 */
#include "services/time_interstitial_shower.h"

#include <charconv>
#include <string>

#include "platform/engine.h"
#include "services/ads_manager.h"

rt::InstanceSlot<TimeInterstitialShower> TimeInterstitialShower::instance{"TimeInterstitialShower"};

void TimeInterstitialShower::Awake() {
    std::optional<double> seconds =
        GetEngine().GetSettings().GetNumber("ads.interstitial_interval");
    if (seconds && *seconds >= 0) {
        interval = static_cast<float>(*seconds);
    } else {
        GetEngine().Log(
            "settings: ads.interstitial_interval must be seconds of 0 or more; using 60");
        interval = kDefaultInterval;
    }
    instance.Take(*this);
}

void TimeInterstitialShower::ResetTime() {
    lastShown = GetEngine().GetTime().RealTime();
}

void TimeInterstitialShower::CheckTimeAndShowInterstitial() {
    auto elapsed = static_cast<float>(GetEngine().GetTime().RealTime() - lastShown);
    // The comparison is strict: at an interval of 60, exactly 60 s is still too early and 60.5 s
    // passes.
    if (!(elapsed > interval)) return;
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, elapsed);
    GetEngine().Log("====Interval  " + std::string(text, ec == std::errc() ? end : text));
    if (AdsManager* ads = AdsManager::instance.Require(*this, "showing an interstitial"))
        ads->ShowInterstitial();
}
