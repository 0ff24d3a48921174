#include "app/sound/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace sound {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Cutoffs stay between a low rumble and just under Nyquist, where the filters remain stable.
constexpr float kMinCutoff = 10.0f;
constexpr float kMaxCutoff = 0.45f * kSampleRate;

float ClampCutoff(float cutoff) {
    return std::isfinite(cutoff) ? std::clamp(cutoff, kMinCutoff, kMaxCutoff) : kMaxCutoff;
}

constexpr double kSamplePeriod = 1.0 / kSampleRate;

float TimeAt(std::size_t i) {
    return static_cast<float>(static_cast<double>(i) * kSamplePeriod);
}

// sin(2π·turn) for a turn in [0, 1): folded into a quarter wave and evaluated by its Taylor
// series to x⁹ (error below 4e-6). The library sine costs several times more and start-up
// synthesis calls this millions of times.
float SineOfTurn(double turn) {
    double x = turn - 0.5;  // sin(2π·turn) = −sin(2π·x) for x in [−0.5, 0.5)
    if (x > 0.25) x = 0.5 - x;
    if (x < -0.25) x = -0.5 - x;
    const double a = kTwoPi * x;
    const double a2 = a * a;
    const double series =
        a * (1.0 + a2 * (-1.0 / 6 + a2 * (1.0 / 120 + a2 * (-1.0 / 5040 + a2 / 362880))));
    return static_cast<float>(-series);
}

}  // namespace

std::size_t SampleCount(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return 0;
    return static_cast<std::size_t>(std::llround(static_cast<double>(seconds) * kSampleRate));
}

// ---- Noise ----

Noise::Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

float Noise::Next() {
    return Uniform(-1.0f, 1.0f);
}

float Noise::Uniform(float lo, float hi) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fill a float's mantissa exactly, so the value is the same everywhere.
    const float unit = static_cast<float>(state_ >> 8) / 16777216.0f;
    return lo + (hi - lo) * unit;
}

// ---- Oscillators ----

namespace {

// The wave at a turn already in [0, 1), the form an oscillator keeps its phase in.
float WaveOfTurn(Wave wave, double f) {
    switch (wave) {
        case Wave::Sine:
            return SineOfTurn(f);
        case Wave::Triangle: {
            // Shifted so that it starts at zero and rises, like the sine.
            const double shifted = f < 0.25 ? f + 0.75 : f - 0.25;
            return static_cast<float>(4.0 * std::fabs(shifted - 0.5) - 1.0);
        }
        case Wave::SoftSquare: {
            // s / sqrt(s² + e) is ±1 except near the zero crossings, where it turns smoothly;
            // e sets how soft the edges are.
            constexpr float kSoftness = 0.04f;
            const float s = SineOfTurn(f);
            return s * std::sqrt((1.0f + kSoftness) / (s * s + kSoftness));
        }
    }
    return 0.0f;
}

}  // namespace

float WaveAt(Wave wave, double phase) {
    return WaveOfTurn(wave, phase - std::floor(phase));
}

float Pitch::At(float t) const {
    const float progress = glide > 0.0f ? std::clamp(t / glide, 0.0f, 1.0f) : 1.0f;
    // An exponential glide needs two positive ends; anything else falls back to a straight one.
    float base = to;
    if (progress < 1.0f) {
        base = (from > 0.0f && to > 0.0f) ? from * std::pow(to / from, progress)
                                          : from + (to - from) * progress;
    }
    if (vibratoDepth == 0.0f) return base;
    return base * (1.0f + vibratoDepth * WaveAt(Wave::Sine, static_cast<double>(vibratoHz) * t));
}

Oscillator::Oscillator(Wave wave, double startPhase)
    : wave_(wave), phase_(startPhase - std::floor(startPhase)) {}

float Oscillator::Next(float frequency) {
    const float value = WaveOfTurn(wave_, phase_);
    phase_ += static_cast<double>(frequency) * kSamplePeriod;
    // Wrapping only once the phase leaves [0, 1) keeps the common step to one comparison; the
    // floor also copes with negative or very high frequencies.
    if (phase_ >= 1.0 || phase_ < 0.0) phase_ -= std::floor(phase_);
    return value;
}

Buffer Tone(Wave wave, const Pitch& pitch, float seconds) {
    Buffer out(SampleCount(seconds));
    Oscillator osc(wave);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = osc.Next(pitch.At(TimeAt(i)));
    return out;
}

Buffer WhiteNoise(Noise& noise, float seconds) {
    Buffer out(SampleCount(seconds));
    for (float& s : out)
        s = noise.Next();
    return out;
}

// ---- Envelopes ----

float Adsr::At(float hold, float t) const {
    auto held = [this](float u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0f - (1.0f - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < 0.0f) return 0.0f;
    if (t < hold) return held(t);
    if (release <= 0.0f) return 0.0f;
    return held(hold) * std::max(0.0f, 1.0f - (t - hold) / release);
}

void Strike(Buffer& buffer, float attack, float tau) {
    const std::size_t n = buffer.size();
    const std::size_t rise = std::min(SampleCount(attack), n);
    for (std::size_t i = 0; i < rise; ++i)
        buffer[i] *= static_cast<float>(i) / rise;
    // A running product instead of an exponential per sample; once the level is inaudible the
    // rest is silenced, which also keeps the product out of slow denormal numbers.
    const float step = tau > 0.0f ? std::exp(-1.0f / (tau * kSampleRate)) : 0.0f;
    float level = 1.0f;
    for (std::size_t i = rise; i < n; ++i) {
        buffer[i] *= level;
        level = level > 1e-7f ? level * step : 0.0f;
    }
}

// ---- Filters ----

OnePole::OnePole(Kind kind, float cutoff)
    : kind_(kind),
      coefficient_(static_cast<float>(std::exp(-kTwoPi * ClampCutoff(cutoff) / kSampleRate))) {}

float OnePole::Process(float x) {
    low_ = x + coefficient_ * (low_ - x);
    return kind_ == Kind::LowPass ? low_ : x - low_;
}

Biquad::Biquad(Kind kind, float cutoff, float q) : kind_(kind) {
    Tune(cutoff, q);
}

void Biquad::Tune(float cutoff, float q) {
    const double w = kTwoPi * ClampCutoff(cutoff) / kSampleRate;
    const double cosW = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * std::clamp(q, 0.1f, 50.0f));
    const double a0 = 1.0 + alpha;
    double n0 = 0, n1 = 0, n2 = 0;
    switch (kind_) {
        case Kind::LowPass:
            n0 = n2 = (1.0 - cosW) / 2.0;
            n1 = 1.0 - cosW;
            break;
        case Kind::HighPass:
            n0 = n2 = (1.0 + cosW) / 2.0;
            n1 = -(1.0 + cosW);
            break;
        case Kind::BandPass:
            n0 = alpha;
            n2 = -alpha;
            break;
    }
    b0_ = static_cast<float>(n0 / a0);
    b1_ = static_cast<float>(n1 / a0);
    b2_ = static_cast<float>(n2 / a0);
    a1_ = static_cast<float>(-2.0 * cosW / a0);
    a2_ = static_cast<float>((1.0 - alpha) / a0);
}

float Biquad::Process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

// ---- Mixing ----

void MixAt(Buffer& target, const Buffer& source, float at, float gain) {
    const std::size_t offset = SampleCount(at);
    if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i)
        target[offset + i] += source[i] * gain;
}

void FadeEdges(Buffer& buffer, float fadeIn, float fadeOut) {
    const std::size_t n = buffer.size();
    auto ramp = [](std::size_t i, std::size_t len) {
        return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / len));
    };
    const std::size_t in = std::min(SampleCount(fadeIn), n);
    for (std::size_t i = 0; i < in; ++i)
        buffer[i] *= ramp(i, in);
    const std::size_t out = std::min(SampleCount(fadeOut), n);
    for (std::size_t j = 0; j < out; ++j)
        buffer[n - 1 - j] *= ramp(j, out);
}

void Limit(Buffer& buffer, float ceiling) {
    if (!(ceiling > 0.0f)) {
        std::fill(buffer.begin(), buffer.end(), 0.0f);
        return;
    }
    // The gain each sample needs on its own, then smoothed both ways: backwards so that it
    // starts to dip just before a peak, forwards so that it recovers slowly after one. Each
    // pass only lowers the gain, so no sample ends above the ceiling.
    constexpr float kAttackSeconds = 0.002f;
    constexpr float kReleaseSeconds = 0.05f;
    const float attack = std::exp(-1.0f / (kAttackSeconds * kSampleRate));
    const float release = std::exp(-1.0f / (kReleaseSeconds * kSampleRate));
    // Kept as the gain reduction (1 − gain), which makes each step one multiply and one max.
    std::vector<float> reduction(buffer.size());
    float r = 0.0f;
    for (std::size_t i = buffer.size(); i-- > 0;) {
        const float level = std::fabs(buffer[i]);
        const float needed = level > ceiling ? 1.0f - ceiling / level : 0.0f;
        r = std::max(needed, r * attack);
        reduction[i] = r;
    }
    r = 0.0f;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        r = std::max(reduction[i], r * release);
        buffer[i] *= 1.0f - r;
    }
}

// ---- Clip recipes ----

namespace {

using Kind = Biquad::Kind;

// Every clip peaks a little under full scale, leaving headroom for the mixer.
constexpr float kCeiling = 0.89f;
// Each event fades out over its last few milliseconds, so a cut-off tail never clicks.
constexpr float kEventFade = 0.004f;
// Swept filters are retuned this often (samples); the sweeps are far slower than that.
constexpr std::size_t kRetuneEvery = 32;

Pitch Steady(float frequency) {
    return {frequency, frequency, 0.0f};
}
Pitch Glide(float from, float to, float seconds) {
    return {from, to, seconds};
}

// Multiplies the buffer by base + depth × level[i], for the samples both cover.
void Modulate(Buffer& buffer, const Buffer& level, float base, float depth) {
    const std::size_t n = std::min(buffer.size(), level.size());
    for (std::size_t i = 0; i < n; ++i)
        buffer[i] *= base + depth * level[i];
}

// Shapes the whole buffer as one held note, released so that it ends with the buffer.
void Envelope(Buffer& buffer, const Adsr& env, float gain) {
    const float hold = static_cast<float>(buffer.size()) / kSampleRate - env.release;
    Shape(buffer, [&](float t) { return gain * env.At(hold, t); });
}

// A percussive tone: the pitch under a short rise and an exponential fall.
Buffer Blip(Wave wave, const Pitch& pitch, float seconds, float attack, float tau) {
    Buffer out = Tone(wave, pitch, seconds);
    Strike(out, attack, tau);
    FadeEdges(out, 0.0f, kEventFade);
    return out;
}

// A burst of filtered noise under a percussive envelope: knocks, crackles, clicks.
Buffer Burst(Noise& noise, Biquad filter, float seconds, float attack, float tau) {
    Buffer out = WhiteNoise(noise, seconds);
    ApplyFilter(out, filter);
    Strike(out, attack, tau);
    FadeEdges(out, 0.0f, kEventFade);
    return out;
}

// A metallic ping (coin, bell): inharmonic partials, the higher ones dying sooner; partials
// above the filters' range are left out, as they would only alias.
Buffer Ping(float frequency, float seconds, float tau) {
    constexpr float kRatios[] = {1.0f, 2.76f, 5.40f};
    constexpr float kLevels[] = {1.0f, 0.45f, 0.2f};
    constexpr float kAttack = 0.001f;
    Buffer out(SampleCount(seconds));
    for (std::size_t k = 0; k < std::size(kRatios); ++k) {
        const float f = frequency * kRatios[k];
        if (f > kMaxCutoff) break;
        const float partialTau = tau / static_cast<float>(k + 1);
        // Past seven time constants a partial is 60 dB down; rendering it further is wasted.
        const float audible = std::min(seconds, kAttack + 7.0f * partialTau);
        MixAt(out, Blip(Wave::Sine, Steady(f), audible, kAttack, partialTau), 0.0f, kLevels[k]);
    }
    return out;
}

// A soft bell-like note: a triangle with a sine an octave up, struck and left to ring.
Buffer Chime(float frequency, float seconds, float tau) {
    Buffer out = Tone(Wave::Triangle, Steady(frequency), seconds);
    MixAt(out, Tone(Wave::Sine, Steady(2.0f * frequency), seconds), 0.0f, 0.3f);
    Strike(out, 0.004f, tau);
    FadeEdges(out, 0.0f, kEventFade);
    return out;
}

// A short sung note (sine with a touch of triangle) held for `seconds`.
Buffer Note(const Pitch& pitch, float seconds) {
    Buffer out = Tone(Wave::Sine, pitch, seconds);
    MixAt(out, Tone(Wave::Triangle, pitch, seconds), 0.0f, 0.3f);
    Envelope(out, {0.006f, 0.06f, 0.6f, 0.08f}, 1.0f);
    return out;
}

// Noise through a filter whose cutoff or centre follows centreAt(t) seconds.
template <class CentreFn>
Buffer SweptNoise(Noise& noise, Kind kind, float seconds, float q, CentreFn centreAt) {
    Buffer out = WhiteNoise(noise, seconds);
    Biquad filter(kind, centreAt(0.0f), q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i % kRetuneEvery == 0) filter.Tune(centreAt(TimeAt(i)), q);
        out[i] = filter.Process(out[i]);
    }
    return out;
}

// A slowly wandering level in 0..1: a new random value rateHz times a second, smoothed.
Buffer Wobble(Noise& noise, float seconds, float rateHz) {
    Buffer out(SampleCount(seconds));
    const std::size_t step = std::max<std::size_t>(1, SampleCount(1.0f / rateHz));
    OnePole smooth(OnePole::Kind::LowPass, rateHz);
    float target = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i % step == 0) target = noise.Uniform(0.0f, 1.0f);
        out[i] = smooth.Process(target);
    }
    return out;
}

// Adds `count` copies of make() at random times in 0..latest with random gains in lo..hi.
// The random draws are sequenced one by one, so the result never depends on the compiler's
// order of evaluating arguments.
template <class MakeFn>
void Scatter(Buffer& out, Noise& noise, int count, float latest, float lo, float hi, MakeFn make) {
    for (int i = 0; i < count; ++i) {
        const float at = noise.Uniform(0.0f, latest);
        const float gain = noise.Uniform(lo, hi);
        MixAt(out, make(), at, gain);
    }
}

// Fat on a hot grill: a bright hiss full of tiny crackles.
Buffer Sizzle() {
    constexpr float kLength = 1.0f;
    Noise noise(101);
    Buffer out = WhiteNoise(noise, kLength);
    ApplyFilter(out, Biquad(Kind::HighPass, 2800.0f, 0.7f));
    ApplyFilter(out, Biquad(Kind::LowPass, 7000.0f, 0.7f));
    Modulate(out, Wobble(noise, kLength, 9.0f), 0.3f, 0.35f);
    Scatter(out, noise, 90, kLength - 0.02f, 0.3f, 0.9f, [&] {
        return Burst(noise, Biquad(Kind::BandPass, 4000.0f, 0.8f), 0.015f, 0.0003f, 0.0025f);
    });
    Envelope(out, {0.02f, 0.25f, 0.75f, 0.4f}, 1.0f);
    return out;
}

// One knife stroke on the board: the board's wooden knock over a short low body, and the
// blade's tick.
Buffer Thock(Noise& noise, float pitch) {
    Buffer out(SampleCount(0.22f));
    MixAt(out, Blip(Wave::Sine, Glide(pitch, 0.5f * pitch, 0.06f), 0.22f, 0.001f, 0.022f), 0.0f,
          0.5f);
    MixAt(out, Burst(noise, Biquad(Kind::BandPass, 1100.0f, 1.4f), 0.06f, 0.0005f, 0.009f), 0.0f,
          1.0f);
    MixAt(out, Burst(noise, Biquad(Kind::BandPass, 3200.0f, 2.5f), 0.02f, 0.0003f, 0.002f), 0.0f,
          0.25f);
    return out;
}

Buffer Chop() {
    Noise noise(202);
    Buffer out(SampleCount(1.2f));
    for (int k = 0; k < 4; ++k) {
        const float pitch = 230.0f * noise.Uniform(0.94f, 1.06f);
        const float gain = noise.Uniform(1.0f, 1.2f);
        MixAt(out, Thock(noise, pitch), 0.02f + 0.3f * k, gain);
    }
    return out;
}

// Food in hot oil: a soft roar under a stream of bubbles, which ring up in pitch as they burst.
Buffer Fryer() {
    constexpr float kLength = 1.5f;
    Noise noise(303);
    Buffer out = WhiteNoise(noise, kLength);
    ApplyFilter(out, Biquad(Kind::BandPass, 1800.0f, 0.6f));
    Modulate(out, Wobble(noise, kLength, 6.0f), 0.06f, 0.06f);
    Scatter(out, noise, 55, kLength - 0.07f, 0.2f, 0.45f, [&] {
        const float f = noise.Uniform(350.0f, 1100.0f);
        const float seconds = noise.Uniform(0.025f, 0.05f);
        return Blip(Wave::Sine, Glide(f, 1.8f * f, seconds), seconds, 0.001f, 0.4f * seconds);
    });
    Scatter(out, noise, 25, kLength - 0.02f, 0.1f, 0.3f, [&] {
        return Burst(noise, Biquad(Kind::HighPass, 1500.0f, 0.7f), 0.01f, 0.0002f, 0.0015f);
    });
    Envelope(out, {0.06f, 0.2f, 0.85f, 0.35f}, 1.0f);
    return out;
}

// A soft plop: a falling sine with a muffled thud under it.
Buffer Plop(Noise& noise, float from, float to, float tau, float seconds) {
    Buffer out = Blip(Wave::Sine, Glide(from, to, 0.5f * seconds), seconds, 0.002f, tau);
    MixAt(out, Burst(noise, Biquad(Kind::LowPass, 900.0f, 0.7f), 0.05f, 0.001f, 0.01f), 0.0f,
          0.25f);
    return out;
}

Buffer Sushi() {
    Noise noise(404);
    Buffer out(SampleCount(0.26f));
    MixAt(out, Plop(noise, 340.0f, 140.0f, 0.045f, 0.26f), 0.0f, 0.8f);
    return out;
}

// Higher and shorter than "sushi", with a small bounce, so the two slots sound apart.
Buffer Sushi2() {
    Noise noise(405);
    Buffer out(SampleCount(0.2f));
    MixAt(out, Plop(noise, 470.0f, 210.0f, 0.03f, 0.2f), 0.0f, 0.75f);
    MixAt(out, Plop(noise, 560.0f, 260.0f, 0.02f, 0.12f), 0.065f, 0.35f);
    return out;
}

// Juice pouring: a narrow band of noise whose pitch rises as the cup fills, gurgling.
Buffer Pour() {
    constexpr float kLength = 1.5f;
    Noise noise(505);
    const Pitch fill = Glide(480.0f, 1350.0f, kLength);
    Buffer out =
        SweptNoise(noise, Kind::BandPass, kLength, 5.0f, [&](float t) { return fill.At(t); });
    MixAt(out,
          SweptNoise(noise, Kind::BandPass, kLength, 7.0f,
                     [&](float t) { return 2.1f * fill.At(t); }),
          0.0f, 0.35f);
    Modulate(out, Wobble(noise, kLength, 22.0f), 0.5f, 0.8f);
    Scatter(out, noise, 12, kLength - 0.1f, 0.06f, 0.12f, [&] {
        const float f = noise.Uniform(900.0f, 1700.0f);
        return Blip(Wave::Sine, Glide(f, 1.5f * f, 0.03f), 0.05f, 0.001f, 0.015f);
    });
    Envelope(out, {0.06f, 0.1f, 0.85f, 0.3f}, 2.5f);
    return out;
}

// The iron closing: a heavy clunk, the latch's clink, then steam hissing out.
Buffer Waffle() {
    constexpr float kLength = 0.9f;
    Noise noise(606);
    Buffer out(SampleCount(kLength));
    MixAt(out, Blip(Wave::Sine, Glide(160.0f, 70.0f, 0.12f), 0.25f, 0.001f, 0.05f), 0.0f, 0.65f);
    MixAt(out, Burst(noise, Biquad(Kind::LowPass, 1400.0f, 0.8f), 0.06f, 0.0005f, 0.012f), 0.0f,
          0.5f);
    MixAt(out, Ping(700.0f, 0.2f, 0.03f), 0.0f, 0.15f);
    Buffer hiss = WhiteNoise(noise, kLength - 0.05f);
    ApplyFilter(hiss, Biquad(Kind::HighPass, 3200.0f, 0.7f));
    ApplyFilter(hiss, OnePole(OnePole::Kind::LowPass, 10000.0f));
    Strike(hiss, 0.12f, 0.22f);
    MixAt(out, hiss, 0.05f, 0.45f);
    return out;
}

// The cotton-candy machine spinning up: a motor hum, the bowl's airy whirr, a sweet overtone.
Buffer Candy() {
    constexpr float kLength = 1.2f;
    Noise noise(808);
    const Pitch spin{85.0f, 150.0f, 0.45f, 5.0f, 0.01f};
    Buffer out = Tone(Wave::SoftSquare, spin, kLength);
    ApplyFilter(out, Biquad(Kind::LowPass, 900.0f, 0.9f));
    Shape(out, [](float t) { return 0.25f + 0.1f * WaveAt(Wave::Sine, 13.0 * t); });
    Buffer air = WhiteNoise(noise, kLength);
    ApplyFilter(air, Biquad(Kind::BandPass, 2400.0f, 1.3f));
    Shape(air, [](float t) { return 0.6f + 0.4f * WaveAt(Wave::Sine, 26.0 * t); });
    MixAt(out, air, 0.0f, 0.6f);
    MixAt(out, Tone(Wave::Sine, Glide(340.0f, 600.0f, 0.45f), kLength), 0.0f, 0.12f);
    Envelope(out, {0.15f, 0.2f, 0.85f, 0.3f}, 1.0f);
    return out;
}

// A kitchen bell: the striker's tick, then a bright metallic ring that dies away slowly.
Buffer Ding() {
    Noise noise(808);
    Buffer out(SampleCount(1.3f));
    MixAt(out, Burst(noise, Biquad(Kind::BandPass, 6000.0f, 2.0f), 0.01f, 0.0002f, 0.0015f), 0.0f,
          0.3f);
    MixAt(out, Ping(1760.0f, 1.3f, 0.32f), 0.002f, 0.5f);
    MixAt(out, Chime(880.0f, 1.1f, 0.25f), 0.002f, 0.2f);
    return out;
}

// Food flying by: a band of noise that swoops up and back down.
Buffer Move() {
    constexpr float kLength = 0.3f;
    Noise noise(909);
    auto swoop = [](float t) {
        return std::sin(static_cast<float>(std::numbers::pi) * std::clamp(t / kLength, 0.0f, 1.0f));
    };
    Buffer out = SweptNoise(noise, Kind::BandPass, kLength, 1.4f,
                            [&](float t) { return 600.0f * std::pow(4.5f, swoop(t)); });
    Shape(out, [&](float t) { return swoop(t) * swoop(t); });
    return out;
}

Buffer Touch() {
    Noise noise(1010);
    Buffer out(SampleCount(0.12f));
    MixAt(out, Blip(Wave::Sine, Glide(650.0f, 320.0f, 0.05f), 0.12f, 0.001f, 0.02f), 0.0f, 0.7f);
    MixAt(out, Burst(noise, Biquad(Kind::LowPass, 1200.0f, 0.7f), 0.03f, 0.0005f, 0.005f), 0.0f,
          0.15f);
    return out;
}

Buffer Tap() {
    Noise noise(1111);
    Buffer out(SampleCount(0.09f));
    MixAt(out, Blip(Wave::Triangle, Glide(1600.0f, 1250.0f, 0.03f), 0.09f, 0.0005f, 0.014f), 0.0f,
          0.7f);
    MixAt(out, Burst(noise, Biquad(Kind::BandPass, 4000.0f, 1.5f), 0.01f, 0.0002f, 0.001f), 0.0f,
          0.15f);
    return out;
}

// A panel sliding: a swish that rises, then cuts off quickly as the panel lands.
Buffer Panel() {
    constexpr float kLength = 0.42f;
    Noise noise(1212);
    const Pitch rise = Glide(350.0f, 3500.0f, kLength);
    Buffer out =
        SweptNoise(noise, Kind::BandPass, kLength, 2.2f, [&](float t) { return rise.At(t); });
    Envelope(out, {0.28f, 0.0f, 1.0f, 0.14f}, 1.7f);
    return out;
}

// End of a good day: an arpeggio up a major chord, its top note ringing with a sparkle.
Buffer Clear() {
    constexpr float kNotes[] = {523.25f, 659.25f, 783.99f};
    constexpr float kStep = 0.09f;
    Buffer out(SampleCount(1.1f));
    for (std::size_t k = 0; k < std::size(kNotes); ++k) {
        MixAt(out, Chime(kNotes[k], 0.4f, 0.14f), kStep * k, 0.45f);
    }
    const float top = 3 * kStep;
    MixAt(out, Chime(1046.5f, 0.8f, 0.28f), top, 0.45f);
    MixAt(out, Chime(1318.5f, 0.8f, 0.25f), top, 0.22f);
    MixAt(out, Ping(3136.0f, 0.5f, 0.1f), top, 0.1f);
    return out;
}

Buffer Coins() {
    constexpr float kLength = 0.85f;
    Noise noise(1313);
    Buffer out(SampleCount(kLength));
    Scatter(out, noise, 16, 0.62f, 0.18f, 0.4f,
            [&] { return Ping(noise.Uniform(2600.0f, 4000.0f), 0.2f, 0.04f); });
    return out;
}

// Cha-ching: a bright scrape of the drawer, then a ringing chord of bells.
Buffer Cash() {
    Noise noise(1414);
    Buffer out(SampleCount(0.8f));
    MixAt(out, Burst(noise, Biquad(Kind::HighPass, 2500.0f, 0.7f), 0.07f, 0.001f, 0.018f), 0.0f,
          0.4f);
    MixAt(out, Burst(noise, Biquad(Kind::BandPass, 5000.0f, 2.0f), 0.05f, 0.0005f, 0.01f), 0.0f,
          0.25f);
    constexpr float kChing = 0.06f;
    MixAt(out, Ping(1568.0f, 0.7f, 0.2f), kChing, 0.26f);
    MixAt(out, Ping(1976.0f, 0.7f, 0.17f), kChing, 0.24f);
    MixAt(out, Ping(2349.0f, 0.65f, 0.14f), kChing, 0.19f);
    return out;
}

Buffer Click() {
    Noise noise(1515);
    Buffer out(SampleCount(0.06f));
    MixAt(out, Burst(noise, Biquad(Kind::BandPass, 3000.0f, 1.2f), 0.02f, 0.0002f, 0.0012f), 0.0f,
          1.0f);
    MixAt(out, Blip(Wave::Sine, Steady(1900.0f), 0.05f, 0.0005f, 0.005f), 0.0f, 0.4f);
    return out;
}

// A two-tone horn toot, warm and rounded.
Buffer Horn(float seconds) {
    Buffer out = Tone(Wave::SoftSquare, Steady(311.0f), seconds);
    MixAt(out, Tone(Wave::SoftSquare, Steady(392.0f), seconds), 0.0f, 1.0f);
    ApplyFilter(out, Biquad(Kind::LowPass, 1800.0f, 0.7f));
    Envelope(out, {0.012f, 0.05f, 0.8f, 0.04f}, 0.5f);
    return out;
}

// A new truck: beep-beep on the horn, then a bright chime.
Buffer Truck() {
    Buffer out(SampleCount(1.35f));
    MixAt(out, Horn(0.15f), 0.0f, 0.7f);
    MixAt(out, Horn(0.26f), 0.2f, 0.7f);
    MixAt(out, Chime(1318.5f, 0.8f, 0.22f), 0.55f, 0.4f);
    MixAt(out, Chime(1760.0f, 0.8f, 0.2f), 0.55f, 0.3f);
    return out;
}

// An animated panel: a bubble that pops upwards, with a smaller one after it.
Buffer Popup() {
    Buffer out(SampleCount(0.2f));
    MixAt(out, Blip(Wave::Sine, Glide(240.0f, 1050.0f, 0.09f), 0.16f, 0.003f, 0.05f), 0.0f, 0.7f);
    MixAt(out, Blip(Wave::Sine, Glide(420.0f, 1500.0f, 0.06f), 0.12f, 0.002f, 0.03f), 0.06f, 0.35f);
    return out;
}

// One quick stroke of the mini-game's knife, brighter and tighter than the kitchen's chop.
Buffer KnifeStroke(Noise& noise) {
    Buffer out(SampleCount(0.1f));
    MixAt(out, Blip(Wave::Sine, Glide(380.0f, 170.0f, 0.03f), 0.1f, 0.0007f, 0.016f), 0.0f, 0.4f);
    MixAt(out, Burst(noise, Biquad(Kind::BandPass, 2600.0f, 1.2f), 0.03f, 0.0003f, 0.0025f), 0.0f,
          1.0f);
    MixAt(out, Burst(noise, Biquad(Kind::BandPass, 700.0f, 1.5f), 0.06f, 0.0005f, 0.006f), 0.0f,
          0.6f);
    return out;
}

// The knife mini-game's loop: strokes on a steady beat, each dying out before the next, so
// the clip starts and ends in silence and the seam sounds like any other beat.
Buffer Knife() {
    constexpr int kStrokes = 8;
    constexpr float kBeat = 0.125f;
    Noise noise(1616);
    Buffer out(SampleCount(kStrokes * kBeat));
    for (int k = 0; k < kStrokes; ++k) {
        const float gain = (k % 2 == 0 ? 1.05f : 0.85f) * noise.Uniform(0.92f, 1.0f);
        MixAt(out, KnifeStroke(noise), kBeat * k, gain);
    }
    return out;
}

// A satisfied guest: two quick notes, the second higher, each sliding up into place.
Buffer Happy() {
    Buffer out(SampleCount(0.44f));
    MixAt(out, Note(Glide(760.0f, 880.0f, 0.035f), 0.15f), 0.0f, 0.45f);
    MixAt(out, Note({1150.0f, 1320.0f, 0.04f, 9.0f, 0.012f}, 0.3f), 0.14f, 0.42f);
    return out;
}

struct Recipe {
    const char* name;
    Buffer (*make)();
    bool loop;
};

constexpr Recipe kRecipes[] = {
    {"sizzle", Sizzle, false}, {"chop", Chop, false},     {"fryer", Fryer, false},
    {"sushi", Sushi, false},   {"sushi2", Sushi2, false}, {"pour", Pour, false},
    {"waffle", Waffle, false}, {"candy", Candy, false},   {"ding", Ding, false},
    {"move", Move, false},     {"touch", Touch, false},   {"tap", Tap, false},
    {"panel", Panel, false},   {"clear", Clear, false},   {"coins", Coins, false},
    {"cash", Cash, false},     {"click", Click, false},   {"truck", Truck, false},
    {"popup", Popup, false},   {"knife", Knife, true},    {"happy", Happy, false},
};

std::shared_ptr<const rt::AudioClip> Finish(const Recipe& recipe) {
    rt::AudioClip clip;
    clip.name = recipe.name;
    clip.sampleRate = kSampleRate;
    clip.samples = recipe.make();
    Limit(clip.samples, kCeiling);
    // A loop is built to meet itself at silence; fading its edges would dent its first beat.
    if (!recipe.loop) FadeEdges(clip.samples, 0.002f, 0.004f);
    return std::make_shared<const rt::AudioClip>(std::move(clip));
}

}  // namespace

ClipSet SynthesizeGameClips() {
    ClipSet clips;
    clips.reserve(std::size(kRecipes));
    for (const Recipe& recipe : kRecipes)
        clips.push_back(Finish(recipe));
    return clips;
}

std::shared_ptr<const rt::AudioClip> FindClip(const ClipSet& clips, std::string_view name) {
    for (const auto& clip : clips) {
        if (clip && clip->name == name) return clip;
    }
    return nullptr;
}

}  // namespace sound
