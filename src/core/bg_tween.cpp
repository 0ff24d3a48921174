/*
 * Runs a scale tween from enable to disable, always measured from the scale saved at wake.
 */
#include "core/bg_tween.h"

#include "platform/tween/tween_targets.h"

namespace {
constexpr float kSway = 1.05f;
}  // namespace

void BGTween::Awake() {
    startScale = Object().LocalScale();
}

void BGTween::OnEnable() {
    if (myType != MyType::Leaf) return;
    // Loops of -1 never end by themselves, so OnDisable has to kill this tween.
    twTemp = rt::tween::Scale(Object(), startScale * kSway, 1)
                 .SetEase(rt::Ease::OutQuad)
                 .SetLoops(-1, rt::LoopType::PingPong);
}

void BGTween::OnDisable() {
    twTemp.Kill();
}
