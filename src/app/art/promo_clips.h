#pragma once
// The short looping clips of the cross-promotion button and the house ads, drawn at start-up
// from the game's own pictures (we ship no video files): kClipWidth x kClipHeight frames,
// kClipFrameRate a second, kClipSeconds long.

#include <memory>

#include "platform/render/video_player.h"

namespace art {

inline constexpr int kClipWidth = 384;
inline constexpr int kClipHeight = 216;
inline constexpr float kClipFrameRate = 12;
inline constexpr int kClipSeconds = 3;

// Sushi and juice dropping one after the other onto a wooden counter.
std::shared_ptr<const rt::VideoClip> SushiStandClip();
// Three of the game's trucks driving by along a road under a blue sky.
std::shared_ptr<const rt::VideoClip> TruckParadeClip();

// Draws `picture` over `target` with its top-left corner at (x, y), blending by its alpha;
// parts outside the target are dropped.
void BlendOver(rt::Picture& target, const rt::Picture& picture, int x, int y);

}  // namespace art
