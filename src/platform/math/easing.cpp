/*
 * Turns a tween's progress into eased progress with closed formulas and no stored state.
 * EvaluateEase settles both ends first, then picks a formula by curve, leaving the piecewise and
 * elastic ones to the helpers above it.
 */
#include "platform/math/easing.h"

#include <cmath>

#include "platform/math/math.h"

namespace rt {
namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticAmplitude = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas of equal steepness. As k = d * d, neighbouring arcs meet at 1: the second is
// centred on 1.5 / d, and 0.5 / d away it reaches 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float OutElastic(float t) {
    // With an amplitude of at least 1 the phase shift makes the curve start at exactly 0.
    constexpr float a = kElasticAmplitude;
    constexpr float p = kElasticPeriod;
    // asin needs 1 / a to be at most 1. At t = 0 the sine is then -1 / a, and a * (-1 / a) + 1 =
    // 0.
    const float s = p / (2 * Mathf::PI) * std::asin(1 / a);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * Mathf::PI) / p) + 1;
}

// Doubled time splits the curve in two; both halves give 0.5 at the middle, so they join without a
// jump.
float InOutBack(float t) {
    constexpr float s = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

}  // namespace

// A NaN progress fails the first test too and gives 0.
float EvaluateEase(Ease ease, float t) {
    // The ends are exact for every curve, so a finished tween lands on its end value.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    // Runs from -1 to 0, so the Out curves are In shapes turned about the end point.
    const float u = t - 1;
    constexpr float s = kBackOvershoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * Mathf::PI / 2);
        case Ease::OutSine:
            return std::sin(t * Mathf::PI / 2);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return u * u * u + 1;
        case Ease::OutQuart:
            return 1 - u * u * u * u;
        case Ease::OutQuint:
            return u * u * u * u * u + 1;
        case Ease::InBack:
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack:
            return u * u * ((s + 1) * u + s) + 1;
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
    }
    return t;
}

}  // namespace rt
