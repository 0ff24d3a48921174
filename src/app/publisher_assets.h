#pragma once
// The assets of the publisher's pieces, made at start-up: the cross-promotion video list
// (resource "VideoList") and the house ads of the ad SDK stand-in.

#include <memory>

#include "platform/desktop/ad_panel_view.h"
#include "platform/fwd.h"

namespace Kestrel {
struct CPVideoList;
}
namespace art {
class SpriteAtlas;
}

namespace app {

// The promoted games with their clips and the store links of the settings cp.N.ios and
// cp.N.android.
std::shared_ptr<const Kestrel::CPVideoList> MakeVideoList(const rt::Settings& settings);
// Adds the video list to the engine's resources, where the cross-promotion button loads it.
void AddPublisherResources(rt::Engine& engine);
// The house ads of the ad SDK stand-in, drawn from the video list's clips: a promoted game
// each for interstitials and for rewarded ads.
rt::HouseAd InterstitialHouseAd(const Kestrel::CPVideoList& list);
rt::HouseAd RewardedHouseAd(const Kestrel::CPVideoList& list);
// The ad SDK's own panels over the game, with the house ads of the engine's video list (none
// when it has none) and the pictures of `atlas`, which must outlive them.
std::unique_ptr<rt::AdPanelView> MakeAdPanels(rt::Engine& engine, const art::SpriteAtlas& atlas);

}  // namespace app
