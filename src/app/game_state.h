#pragma once
// The game's part of the scenario driver's `state` line.

#include "platform/fwd.h"

namespace app {

class ScriptDriver;

// Adds the day's identity (dayNum, fBDayNum, themeNum, miniNum, firstCheck), the play-field
// objects shown now ("shown", paths), the analytics events logged so far ("events"), the ads
// ("ads": interstitialLoaded, rewardedLoaded, showing: null, "interstitial" or "rewarded",
// bannerShown) and the daily access report ("access": lastDate, the stored date of the last
// report or null, posting, retries).
void AddGameStateFields(ScriptDriver& driver, rt::Engine& engine);

}  // namespace app
