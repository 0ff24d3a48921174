#pragma once
// Easing curves: how a tween's progress in time (0..1) maps to its progress in value.
// Each curve is a stateless function of the progress, 0 at the start and 1 at the end; the
// Back and Elastic curves overshoot in between.

namespace rt {

// The curves of the standard Penner equations. A tween uses OutQuad unless told otherwise.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    OutQuart,
    OutQuint,
    InBack,      // overshoot 1.70158
    OutBack,     // overshoot 1.70158
    InOutBack,   // overshoot 1.70158 * 1.525
    OutElastic,  // amplitude 1.70158, period 0.3 of the duration
    OutBounce,
    InBounce,
};

// Value of `ease` at progress `t`; t is clamped to 0..1, so the ends are exactly 0 and 1.
// Called by tweens on every advance, and by anything else that wants a curve.
float EvaluateEase(Ease ease, float t);

}  // namespace rt
