/*
 * Builds two in-memory video clips by painting a still background once and compositing moving
 * pictures onto a copy of it for each frame. SushiStandClip and TruckParadeClip prepare their
 * pictures first, then hand MakeClip a function of time that places them through BlendOver.
 * Positions depend only on the frame's time, never on the previous frame, which is what lets
 * MakeClip draw frames in any order on several threads.
 */
#include "app/art/promo_clips.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

#include "app/art/picture_kit.h"
#include "app/art/pictures.h"
#include "platform/math/easing.h"

namespace art {

namespace {

using namespace kit;

// 12 frames a second for 3 seconds gives 36 frames, numbered 0 to 35.
constexpr int kFrames = static_cast<int>(kClipFrameRate) * kClipSeconds;
constexpr float kW = kClipWidth;
constexpr float kH = kClipHeight;

// A clip whose frame i is the background with `draw(frame, seconds)` on top. The frames are
// drawn on every core (`draw` only reads what it captured): they are most of the start-up.
std::shared_ptr<const rt::VideoClip> MakeClip(
    const char* name, const rt::Picture& background,
    const std::function<void(rt::Picture&, float)>& draw) {
    auto clip = std::make_shared<rt::VideoClip>();
    clip->name = name;
    clip->frameRate = kClipFrameRate;
    // Sized before any thread starts, so the vector never reallocates while workers write to their
    // own elements.
    clip->frames.resize(kFrames);
    // Shared frame counter: each next++ hands out an index once, so no two threads draw the same
    // frame and faster threads simply take more.
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < kFrames; i = next++) {
            rt::Picture& frame = clip->frames[static_cast<size_t>(i)];
            frame = background;
            draw(frame, static_cast<float>(i) / kClipFrameRate);
        }
    };
    // hardware_concurrency may return 0, hence the minimum of 1; more threads than frames would
    // have nothing to do.
    unsigned threads = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()),
                                          static_cast<unsigned>(kFrames));
    {
        // The jthreads join when this block closes, so every frame is finished before the clip is
        // returned and the captured references stay valid throughout.
        std::vector<std::jthread> pool;
        // Starts at 1 because the calling thread does a share itself through work() below.
        for (unsigned t = 1; t < threads; ++t)
            pool.emplace_back(work);
        work();
    }
    return clip;
}

rt::Picture CounterBackground() {
    return Picture(kClipWidth, kClipHeight, kW, [](Canvas& c) {
        c.Fill(Path::RoundedRect({0, 0, kW, kH}, 0),
               Paint::Linear({0, 0}, Rgb(0xFFE9C7), {0, kH * 0.6f}, Rgb(0xF7C98B)));
        // A red curtain along the top, cut into flaps.
        for (int i = 0; i < 6; ++i)
            c.Fill(Path::RoundedRect({i * kW / 6 + 3, -8, kW / 6 - 6, 44}, 8),
                   Paint::Solid(Rgb(i % 2 == 0 ? 0xD7392E : 0xC22E25)));
        // Reaches past the left, right and bottom edges so that its rounded corners fall outside
        // the picture.
        Path counter = Path::RoundedRect({-10, kH * 0.68f, kW + 20, kH * 0.4f}, 6);
        c.Fill(counter, Paint::Linear({0, kH * 0.68f}, Rgb(0xB97A45), {0, kH}, Rgb(0x8A5530)));
        c.Fill(Path::RoundedRect({-10, kH * 0.68f, kW + 20, 6}, 3), Paint::Solid(Rgb(0xD9A06A)));
    });
}

rt::Picture RoadBackground() {
    return Picture(kClipWidth, kClipHeight, kW, [](Canvas& c) {
        c.Fill(Path::RoundedRect({0, 0, kW, kH}, 0),
               Paint::Linear({0, 0}, Rgb(0x6EC6F2), {0, kH * 0.6f}, Rgb(0xCDEFFF)));
        // The hills go in before the road, which then covers their lower parts.
        c.Fill(Path::Ellipse({70, kH * 0.66f}, {140, 50}), Paint::Solid(Rgb(0x7CC36A)));
        c.Fill(Path::Ellipse({300, kH * 0.68f}, {170, 56}), Paint::Solid(Rgb(0x68B35A)));
        c.Fill(Path::Circle({kW - 60, 40}, 22), Paint::Solid(Rgb(0xFFE27A)));
        c.Fill(Path::RoundedRect({-10, kH * 0.7f, kW + 20, kH * 0.35f}, 0),
               Paint::Solid(Rgb(0x5B6068)));
        // Dashes repeat every 52 units, 30 long with 22 between; the eighth starts at 370 and runs
        // off the right edge at 384.
        for (int i = 0; i < 8; ++i)
            c.Fill(Path::RoundedRect({i * 52.0f + 6, kH * 0.84f, 30, 5}, 2),
                   Paint::Solid(Rgb(0xF2F2F2)));
    });
}

}  // namespace

void BlendOver(rt::Picture& target, const rt::Picture& picture, int x, int y) {
    if (!target.HasValidSize() || !picture.HasValidSize()) return;
    for (int py = 0; py < picture.height; ++py) {
        for (int px = 0; px < picture.width; ++px) {
            // Checked per pixel, so x and y may be negative or past the far edge, as they are
            // while dishes and trucks enter and leave.
            if (!target.Contains(x + px, y + py)) continue;
            rt::Color32 top = picture.Get(px, py);
            if (top.a == 0) continue;
            rt::Color32 below = target.Get(x + px, y + py);
            float a = top.a / 255.0f;
            auto mix = [a](uint8_t over, uint8_t under) {
                return static_cast<uint8_t>(std::lround(over * a + under * (1 - a)));
            };
            // An opaque target stays opaque: with a = 0.5 over alpha 255 this gives 0.5 + 1 * 0.5
            // = 1.
            float alpha = a + below.a / 255.0f * (1 - a);
            target.Set(x + px, y + py,
                       rt::Color32(mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b),
                                   static_cast<uint8_t>(std::lround(alpha * 255))));
        }
    }
}

std::shared_ptr<const rt::VideoClip> SushiStandClip() {
    constexpr int kSize = 132;
    // Salmon sushi, egg sushi, mango juice: one a second.
    const std::array<rt::Picture, 3> dishes = {DishPicture(7, kSize), DishPicture(9, kSize),
                                               DishPicture(13, kSize)};
    // Top edge of a landed dish: 216 * 0.74 - 132 is about 27.8, putting its bottom slightly below
    // the counter's top edge.
    const float rest = kH * 0.74f - kSize;
    return MakeClip("Sushi Stand", CounterBackground(), [&](rt::Picture& frame, float t) {
        auto index = static_cast<size_t>(t) % dishes.size();
        float local = t - std::floor(t);
        // The previous dish slides off to the left while the next one drops and bounces.
        if (local < 0.35f) {
            float out = rt::EvaluateEase(rt::Ease::InQuad, local / 0.35f);
            // Adding the size before subtracting 1 keeps the unsigned index from wrapping; at
            // index 0 it picks dish 2, the one on show when the clip ends, so the loop joins up.
            const rt::Picture& previous = dishes[(index + dishes.size() - 1) % dishes.size()];
            BlendOver(frame, previous, static_cast<int>((kW - kSize) / 2 - out * kW),
                      static_cast<int>(rest));
        }
        // The drop takes 0.6 of each second; beyond that the input exceeds 1, so the dish stays
        // put only if EvaluateEase holds its end value.
        float drop = rt::EvaluateEase(rt::Ease::OutBounce, local / 0.6f);
        // drop 0 puts the dish just above the frame at -132, and drop 1 puts it at rest.
        BlendOver(frame, dishes[index], static_cast<int>((kW - kSize) / 2),
                  static_cast<int>(-kSize + drop * (rest + kSize)));
    });
}

std::shared_ptr<const rt::VideoClip> TruckParadeClip() {
    constexpr int kSize = 150;
    const std::array<rt::Picture, 3> trucks = {TruckPicture(1, kSize), TruckPicture(3, kSize),
                                               TruckPicture(5, kSize)};
    const float road = kH * 0.86f - kSize;
    return MakeClip("Truck Parade", RoadBackground(), [&](rt::Picture& frame, float t) {
        // Each truck crosses the whole width in the clip's length, one a second apart, so the
        // loop joins without a jump.
        for (size_t i = 0; i < trucks.size(); ++i) {
            // Runs from 0 up to 1 and wraps; at t = 1 truck 1 has 1/3 + 1/3 = 2/3.
            float phase = std::fmod(t / kClipSeconds + static_cast<float>(i) / trucks.size(), 1.0f);
            // x goes from 429 at phase 0 to -195 at phase 1. Both are outside the 384-wide frame
            // for a 150-wide truck, so the wrap is never seen.
            float x = kW - phase * (kW + kSize * 1.6f) + kSize * 0.3f;
            float bob = std::sin((t + i) * 18.0f) * 1.5f;
            BlendOver(frame, trucks[i], static_cast<int>(x), static_cast<int>(road + bob));
        }
    });
}

}  // namespace art
