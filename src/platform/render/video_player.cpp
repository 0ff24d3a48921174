/*
 * Plays a clip by turning elapsed time into a frame index and swapping that frame's picture into
 * the target texture. Play takes a private copy of the frames when the clip changed, Update
 * advances the clock, and both show pictures through ShowFrame, which ignores an index already
 * shown.
 */
#include "platform/render/video_player.h"

#include <cmath>
#include <utility>

#include "platform/engine.h"

namespace rt {

void VideoPlayer::Play() {
    // The same clip goes on from time_, which is how Play resumes after Pause.
    if (clip != playingClip_) {
        playingClip_ = clip;
        time_ = 0;
        shownFrame_ = -1;
        CopyFrames();
    }
    playing_ = playingClip_ && !playingClip_->frames.empty();
    if (playing_) ShowFrame(static_cast<int>(std::floor(time_ * playingClip_->frameRate)));
}

void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0;
    // Forgetting the shown frame lets the next Play show frame 0 even if it was the last one
    // shown.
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
        // Keeps the overshoot: 10 frames at 5 per second last 2 seconds, so time 2.3 becomes 0.3
        // and shows frame 1. The modulo below catches rounding up to count.
        time_ = std::fmod(time_, static_cast<double>(c.Length()));
        index = static_cast<int64_t>(std::floor(time_ * c.frameRate)) % count;
    }
    ShowFrame(static_cast<int>(index));
}

void VideoPlayer::CopyFrames() {
    frames_.clear();
    slotOf_.clear();
    inTexture_ = -1;
    texture_ = nullptr;
    if (!playingClip_) return;
    frames_ = playingClip_->frames;
    for (int i = 0; i < static_cast<int>(frames_.size()); ++i)
        slotOf_.push_back(i);
}

void VideoPlayer::ShowFrame(int index) {
    const VideoClip& c = *playingClip_;
    if (index < 0 || index >= static_cast<int>(c.frames.size()) || index == shownFrame_) return;
    shownFrame_ = index;
    if (!targetTexture) return;
    // A new target (or the old one's frame lost with it) starts again from the clip.
    if (targetTexture.get() != texture_ && inTexture_ >= 0) CopyFrames();
    texture_ = targetTexture.get();
    const auto frame = static_cast<size_t>(index);
    // A slot of -1 means the frame already lies in the texture, so no swap is needed.
    if (slotOf_[frame] >= 0) {
        // The texture's picture takes the frame's slot: the frame it held lives on there.
        const auto slot = static_cast<size_t>(slotOf_[frame]);
        std::swap(targetTexture->image, frames_[slot]);
        // If frame 0 is in the texture and frame 1 comes from slot 1, frame 0 now lives in slot 1.
        // On the first swap the slot receives the target's earlier picture, which no frame refers
        // to.
        if (inTexture_ >= 0) slotOf_[static_cast<size_t>(inTexture_)] = static_cast<int>(slot);
        slotOf_[frame] = -1;
        inTexture_ = index;
    }
    ++targetTexture->version;
}

}  // namespace rt
