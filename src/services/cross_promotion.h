#pragma once
// The publisher's cross-promotion button: plays a short video of one of the publisher's other
// games, picked at random from the "VideoList" resource, and opens that game's store page
// when tapped. Without a list (or with an empty one) the button hides itself.

#include <memory>
#include <string>
#include <vector>

#include "platform/fwd.h"
#include "platform/scene/behaviour.h"

namespace Kestrel {

// One promoted game.
struct VideoAndUrl {
    // The game's name.
    std::string name;
    // Its store links for iOS and for Android.
    std::string iosUrl;
    std::string androidUrl;
    // Its short video.
    std::shared_ptr<const rt::VideoClip> videoClip;
};

// The promoted games, loaded from the app's resources under kResourceName.
struct CPVideoList {
    static constexpr const char* kResourceName = "VideoList";

    // The promoted games.
    std::vector<VideoAndUrl> list;

    // The store link of entry `index` for Android or for iOS; empty for an index outside the
    // list.
    std::string getUrl(int index, bool isAndroid) const;
};

class CPButton : public rt::Behaviour {
public:
    // The player the videos play through (found on the same object when it wakes if unset).
    rt::VideoPlayer* _vp = nullptr;
    // The promoted games (loaded from the resources when it wakes if unset).
    std::shared_ptr<const CPVideoList> _videoList;
    // Where the video is drawn: every raw image among the button's children.
    std::vector<rt::RawImage*> _rawImages;
    // The entry shown now.
    int _mediaIndex = 0;
    // Running on Android: the Android store links are used, else the iOS ones.
    bool _isAndroid = false;

    // Picks a random entry with a store link for this platform and plays its video; after
    // nine picks without one the video is hidden. With no entry at all the button hides.
    void shuffleVideo();
    // Whether the current entry has no store link for this platform.
    bool isEmptyUrl() const;
    // The tap: opens the current entry's store link (only http and https links open).
    void linkToStore();

protected:
    // Finds the player, the list, the raw images and the first button below, whose click
    // opens the store link.
    void Awake() override;
    // Each time the button is shown: a new video.
    void OnEnable() override { shuffleVideo(); }
    // Each time the app comes back: a new video.
    void OnApplicationPause(bool paused) override;

private:
    void SetVideoShown(bool shown);
};

}  // namespace Kestrel
