/*
 * Plays a short burst each time the object is shown: a random wait, then fade, rise and growth
 * side by side. OnDisable both stops the burst and sets the place, zero scale and clear colour
 * from which the next one starts.
 */
#include "guests/emoji_effect.h"

#include "platform/engine.h"
#include "platform/render/renderers.h"
#include "platform/tween/tween_targets.h"

namespace {

constexpr float kMaxWait = 0.5f;
constexpr float kFadeInSeconds = 0.6f;
constexpr int kMinRise = 300, kMaxRise = 360;
constexpr float kRiseSeconds = 1;
constexpr float kGrownScale = 1.4f;
constexpr float kFadeOutAt = 0.7f;
constexpr float kFadeOutSeconds = 0.3f;
constexpr rt::Color kUnseen{1, 1, 1, 0};

}  // namespace

void EmojiEffect::Awake() {
    rect = &Object();
    myImage = Object().GetComponentInChildren<rt::SpriteRenderer>(true);
    startPos = Object().LocalPosition();
}

void EmojiEffect::OnEnable() {
    StartCoroutine(EmojiDelay());
}

rt::Task EmojiEffect::EmojiDelay() {
    co_await rt::WaitForSeconds{GetEngine().GetRandom().Range(0.0f, kMaxWait)};
    if (myImage) {
        rt::Sequence fade = rt::tween::NewSequence(*this);
        fade.Append(rt::tween::SpriteColor(*myImage, rt::Color::White(), kFadeInSeconds)
                        .SetEase(rt::Ease::Linear))
            .AppendInterval(kFadeOutAt - kFadeInSeconds)
            .Append(rt::tween::SpriteColor(*myImage, kUnseen, kFadeOutSeconds)
                        .SetEase(rt::Ease::Linear));
        twTemp[0] = fade;
    }
    const int rise = GetEngine().GetRandom().Range(kMinRise, kMaxRise);
    // The target is counted from the recorded startPos, so repeated bursts do not climb higher and
    // higher.
    twTemp[1] = rt::tween::LocalMoveY(*rect, startPos.y + static_cast<float>(rise), kRiseSeconds);
    twTemp[2] = rt::tween::Scale(*rect, kGrownScale, kRiseSeconds);
}

void EmojiEffect::OnDisable() {
    // The tweens are killed before the reset, or they could write over the values set below.
    for (rt::Tween& t : twTemp)
        t.Kill();
    rect->SetLocalPosition(startPos);
    rect->SetLocalScale(rt::Vector3::Zero());
    if (myImage) myImage->color = kUnseen;
}
