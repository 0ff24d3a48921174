#pragma once
// The ad SDK stand-in's own user interface on the desktop: its full-screen house ads (an
// interstitial, a rewarded ad with its countdown) and its banner, drawn over the game as a
// real SDK draws its views over an app. The widgets live in a scene of their own that is never
// active, so no game scene, state line or scene walk ever sees them; the pointer reaches the
// SDK through the engine (AdSdk::OnPointerRelease), not through these widgets.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fwd.h"

namespace rt {

// What a house ad shows: the promoted game's name and its video.
struct HouseAd {
    std::string title;
    std::shared_ptr<const VideoClip> clip;
};

class AdPanelView {
public:
    using SpriteLookup = std::function<std::shared_ptr<const Sprite>(std::string_view)>;

    // `interstitial` and `rewarded` are the house ads of the two formats; `sprites` finds the
    // pictures of the panels ("panel", "button_round", "studio_logo"), and may be empty.
    AdPanelView(Engine& engine, HouseAd interstitial, HouseAd rewarded, SpriteLookup sprites);
    ~AdPanelView();
    AdPanelView(const AdPanelView&) = delete;
    AdPanelView& operator=(const AdPanelView&) = delete;

    // Brings the panels up to date with the ad SDK (what shows, the countdowns, the video
    // frame) and returns the canvases to draw over the game, none while no ad is up. Called
    // once per drawn frame, after the engine's frame.
    std::vector<const Canvas*> Update();

private:
    struct Widgets;
    void ShowVideo(const HouseAd& ad, double seconds);

    Engine& engine_;
    HouseAd interstitial_, rewarded_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Widgets> w_;
    std::shared_ptr<Texture> videoTexture_;
    const Picture* shownFrame_ = nullptr;
};

}  // namespace rt
