/*
 * Shows one randomly picked promotion at a time and opens its store link on a tap. Awake gathers
 * the player, list, images and platform, and shuffleVideo then runs whenever the button is enabled
 * or the app returns. The pick is kept in _mediaIndex, which the tap reads too, so the link
 * follows the latest pick.
 */
#include "services/cross_promotion.h"

#include "platform/engine.h"
#include "platform/render/video_player.h"
#include "platform/ui/ui_widgets.h"

namespace Kestrel {

namespace {
// Picks per shuffle; the last one only gives up.
constexpr int kPicks = 10;
}  // namespace

std::string CPVideoList::getUrl(int index, bool isAndroid) const {
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    const VideoAndUrl& entry = list[static_cast<size_t>(index)];
    return isAndroid ? entry.androidUrl : entry.iosUrl;
}

void CPButton::Awake() {
    rt::Engine& engine = GetEngine();
    if (!_vp) _vp = Object().GetComponent<rt::VideoPlayer>();
    if (!_videoList)
        _videoList = engine.GetResources().Load<CPVideoList>(CPVideoList::kResourceName);
    if (auto* button = Object().GetComponentInChildren<rt::Button>(true))
        button->onClick.AddListener(*this, [this] { linkToStore(); });
    _rawImages = Object().GetComponentsInChildren<rt::RawImage>(true);
    _isAndroid = engine.GetDevice().Info().platform == rt::PlatformKind::Android;
}

void CPButton::OnApplicationPause(bool paused) {
    // An inactive button is skipped; it gets its new video when it is next enabled.
    if (!paused && IsActiveAndEnabled()) shuffleVideo();
}

void CPButton::SetVideoShown(bool shown) {
    for (rt::RawImage* image : _rawImages)
        image->SetEnabled(shown);
}

bool CPButton::isEmptyUrl() const {
    return !_videoList || _videoList->getUrl(_mediaIndex, _isAndroid).empty();
}

void CPButton::shuffleVideo() {
    if (!_videoList || _videoList->list.empty()) {
        // Nothing to promote: a random pick from an empty list has no entry to show.
        Object().SetActive(false);
        return;
    }
    // An earlier shuffle may have given up and hidden the images, so they are turned on again
    // before picking.
    SetVideoShown(true);
    auto count = static_cast<int>(_videoList->list.size());
    for (int pick = 1; pick <= kPicks; ++pick) {
        _mediaIndex = GetEngine().GetRandom().Range(0, count);
        // Picks are independent and can repeat, so giving up is possible even when some entries
        // have links: if half of them do, nine misses in a row happen about once in 512 shuffles.
        if (pick == kPicks) break;
        if (isEmptyUrl()) continue;
        if (_vp) {
            _vp->clip = _videoList->list[static_cast<size_t>(_mediaIndex)].videoClip;
            _vp->Stop();
            _vp->Play();
        }
        return;
    }
    SetVideoShown(false);
}

void CPButton::linkToStore() {
    if (isEmptyUrl()) return;
    GetEngine().GetLinks().OpenExternalLink(_videoList->getUrl(_mediaIndex, _isAndroid));
}

}  // namespace Kestrel
