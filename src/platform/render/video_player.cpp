#include "platform/render/video_player.h"

#include <cmath>

#include "platform/engine.h"

namespace rt {

void VideoPlayer::Play() {
    if (clip != playingClip_) {
        playingClip_ = clip;
        time_ = 0;
        shownFrame_ = -1;
    }
    playing_ = playingClip_ && !playingClip_->frames.empty();
    if (playing_) ShowFrame(static_cast<int>(std::floor(time_ * playingClip_->frameRate)));
}

void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0;
    shownFrame_ = -1;
}

void VideoPlayer::Update() {
    if (!playing_ || !playingClip_) return;
    time_ += GetEngine().GetTime().UnscaledDeltaTime();
    const VideoClip& c = *playingClip_;
    auto count = static_cast<int>(c.frames.size());
    if (c.frameRate <= 0) {
        ShowFrame(0);
        return;
    }
    auto index = static_cast<int64_t>(std::floor(time_ * c.frameRate));
    if (index >= count) {
        if (!isLooping) {
            ShowFrame(count - 1);
            playing_ = false;
            return;
        }
        time_ = std::fmod(time_, static_cast<double>(c.Length()));
        index = static_cast<int64_t>(std::floor(time_ * c.frameRate)) % count;
    }
    ShowFrame(static_cast<int>(index));
}

void VideoPlayer::ShowFrame(int index) {
    const VideoClip& c = *playingClip_;
    if (index < 0 || index >= static_cast<int>(c.frames.size()) || index == shownFrame_) return;
    shownFrame_ = index;
    if (!targetTexture) return;
    targetTexture->image = c.frames[static_cast<size_t>(index)];
    ++targetTexture->version;
}

}  // namespace rt
