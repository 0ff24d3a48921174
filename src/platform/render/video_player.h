#pragma once
// Video: clips of ready-made frames and the player that shows them.
//
// A VideoClip is a run of equally sized pictures shown at a fixed rate. A VideoPlayer plays
// one clip into its target texture (which raw images or materials show): while playing it
// puts the frame due into the texture whenever the frame changes, by real time (a paused
// game does not stop a video), looping at the end when asked to. Stopping rewinds to the first
// frame and leaves the last picture shown. The player copies a clip's frames once, when it
// starts playing it, and then swaps each frame into the texture instead of copying it: while
// it plays, the texture's picture is its own.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/scene/behaviour.h"

namespace rt {

struct VideoClip {
    // For tools and tests.
    std::string name;
    // Frames in order, all of the same size.
    std::vector<Picture> frames;
    // Frames per second (a rate of 0 or less shows the first frame only).
    float frameRate = 12;

    // Seconds the clip lasts.
    float Length() const {
        return frameRate > 0 ? static_cast<float>(frames.size()) / frameRate : 0;
    }
};

class VideoPlayer : public Behaviour {
public:
    // The clip to play; changing it takes effect at the next Play.
    std::shared_ptr<const VideoClip> clip;
    // Where the frames are drawn; made (empty) when the player is attached.
    std::shared_ptr<Texture> targetTexture = std::make_shared<Texture>();
    // Start again from the first frame at the end; otherwise the last frame stays.
    bool isLooping = true;

    // Starts (or resumes) playing `clip` and shows its current frame at once.
    void Play();
    // Stops and rewinds to the first frame.
    void Stop();
    // Stops where it is.
    void Pause() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    // Seconds played of the current clip.
    double Time() const { return time_; }
    // Index of the frame shown, -1 before the first.
    int Frame() const { return shownFrame_; }

protected:
    void Update() override;

private:
    void ShowFrame(int index);
    // Copies the playing clip's frames into frames_ (each in its own slot).
    void CopyFrames();

    std::shared_ptr<const VideoClip> playingClip_;
    // The playing clip's pictures: slotOf_[frame] is the slot of frames_ that holds the frame,
    // or -1 while it lies in texture_ (one frame at most).
    std::vector<Picture> frames_;
    std::vector<int> slotOf_;
    int inTexture_ = -1;                // the frame in texture_, or -1
    const Texture* texture_ = nullptr;  // the target the frames were swapped into
    bool playing_ = false;
    double time_ = 0;
    int shownFrame_ = -1;
};

}  // namespace rt
