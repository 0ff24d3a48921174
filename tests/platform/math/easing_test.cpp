/*
 * Checks the runtime's easing curves against a second, independent set of formulas. A table pairs
 * each tested curve with its closed form in double precision, and two tests walk that table: one
 * compares interior points within a tolerance, the other demands exact values at and beyond both
 * ends. A last test pins known peaks, dips and bounces of the curves that leave or revisit their
 * end values.
 */
#include "platform/math/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace rt {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;

// The curves written out in the common closed forms (not the algebra the runtime uses), so a
// wrong coefficient or a swapped branch shows up as a mismatch.
double OutBounce(double t) {
    // Since n is d squared, the first arc reaches exactly 1 at t = 1/d. The later arcs are the
    // same parabola shifted to bottom out at 0.75, 0.9375 and 0.984375, and each climbs back to 1
    // where the next begins.
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
    if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
    return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}

double OutElastic(double t) {
    const double a = 1.70158, p = 0.3;
    // This phase shift makes the sine equal -1/a at t = 0, so the curve starts at 0. At t = 1 the
    // formula still gives about 1.0017, so the exact end value is tested separately.
    const double s = p / (2 * kPi) * std::asin(1 / a);
    return a * std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

struct Curve {
    Ease ease;
    const char* name;
    std::function<double(double)> closedForm;
};

// A curve needs a row here to get the sample and endpoint checks.
const Curve kCurves[] = {
    {Ease::Linear, "Linear", [](double t) { return t; }},
    {Ease::InSine, "InSine", [](double t) { return 1 - std::cos(t * kPi / 2); }},
    {Ease::OutSine, "OutSine", [](double t) { return std::sin(t * kPi / 2); }},
    {Ease::InQuad, "InQuad", [](double t) { return t * t; }},
    {Ease::OutQuad, "OutQuad", [](double t) { return 1 - (1 - t) * (1 - t); }},
    {Ease::InOutQuad, "InOutQuad",
     [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
    {Ease::InCubic, "InCubic", [](double t) { return t * t * t; }},
    {Ease::OutCubic, "OutCubic", [](double t) { return 1 - std::pow(1 - t, 3); }},
    {Ease::OutQuart, "OutQuart", [](double t) { return 1 - std::pow(1 - t, 4); }},
    {Ease::OutQuint, "OutQuint", [](double t) { return 1 - std::pow(1 - t, 5); }},
    {Ease::InBack, "InBack", [](double t) { return (kBack + 1) * t * t * t - kBack * t * t; }},
    {Ease::OutBack, "OutBack",
     [](double t) { return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2); }},
    {Ease::InOutBack, "InOutBack",
     [](double t) {
         const double c = kBack * 1.525;
         // Both branches give 0.5 at t = 0.5, so the halves join without a jump.
         return t < 0.5 ? (std::pow(2 * t, 2) * ((c + 1) * 2 * t - c)) / 2
                        : (std::pow(2 * t - 2, 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
     }},
    {Ease::OutElastic, "OutElastic", OutElastic},
    {Ease::OutBounce, "OutBounce", OutBounce},
    {Ease::InBounce, "InBounce", [](double t) { return 1 - OutBounce(1 - t); }},
};

TEST(EaseTest, CurvesMatchTheirClosedFormsAtSamplePoints) {
    // These reach all four arcs of OutBounce: 0.36 lies just before the first break at 1/2.75,
    // about 0.364, and 0.97 is in the last arc.
    const double samples[] = {0.05, 0.1, 0.2, 0.3, 0.36, 0.45, 0.5, 0.55, 0.7, 0.8, 0.9, 0.97};
    for (const Curve& c : kCurves)
        for (double t : samples)
            EXPECT_NEAR(EvaluateEase(c.ease, static_cast<float>(t)), c.closedForm(t), 2e-5)
                << c.name << " at " << t;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (const Curve& c : kCurves) {
        EXPECT_EQ(EvaluateEase(c.ease, 0), 0.0f) << c.name;
        EXPECT_EQ(EvaluateEase(c.ease, 1), 1.0f) << c.name;
        // Progress outside 0..1 is clamped, so a late or early sample never overshoots the ends.
        EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.0f) << c.name;
        EXPECT_EQ(EvaluateEase(c.ease, 1.5f), 1.0f) << c.name;
        // NaN fails every ordered comparison, so a clamp built only from t < 0 and t > 1 would let
        // it through.
        EXPECT_EQ(EvaluateEase(c.ease, std::nanf("")), 0.0f) << c.name;
    }
}

TEST(EaseTest, KnownLandmarksOfTheOvershootingAndBouncingCurves) {
    // OutBack peaks about 10% past the end; InBack dips about 10% below the start.
    float peak = 0, dip = 0;
    for (int i = 0; i <= 1000; ++i) {
        peak = std::max(peak, EvaluateEase(Ease::OutBack, i / 1000.0f));
        dip = std::min(dip, EvaluateEase(Ease::InBack, i / 1000.0f));
    }
    EXPECT_NEAR(peak, 1.0998, 1e-3);
    EXPECT_NEAR(dip, -0.0998, 1e-3);
    // OutBounce touches 1 at the end of each bounce.
    EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 1 / 2.75f), 1.0, 1e-5);
    // Second arc: 0.5 - 1.5/2.75 is about -0.04545, and 7.5625 times its square is 0.015625, added
    // to 0.75.
    EXPECT_NEAR(EvaluateEase(Ease::OutBounce, 0.5f), 0.765625, 1e-5);
    // OutElastic overshoots on its first swing, then settles towards 1.
    EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.15f), 1.2f);
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.95f), 1.0, 0.01);
}

}  // namespace
}  // namespace rt
