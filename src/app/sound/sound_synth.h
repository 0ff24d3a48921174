#pragma once
// The game's sound effects, synthesized in code at start-up so that the game ships no sound
// files: a small toolkit (oscillators, noise, envelopes, filters, mixing, a limiter) and one
// recipe per clip. Every random choice comes from a fixed seed, so the clips are the same on
// every run and tests can measure them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace sound {

// Sample rate of every synthesized clip.
inline constexpr int kSampleRate = 44100;

// Mono samples at kSampleRate, the working form of a sound before it becomes a clip.
using Buffer = std::vector<float>;

// Number of samples that cover the given seconds (0 for negative or non-finite input).
std::size_t SampleCount(float seconds);

// Seeded pseudo-random source (xorshift32): the same seed gives the same values everywhere.
class Noise {
public:
    // Starts the sequence for the seed; seed 0 is remapped, as xorshift would stay at zero.
    explicit Noise(std::uint32_t seed);
    // Next white-noise sample, uniform in -1..1.
    float Next();
    // Uniform value in lo..hi, used to scatter events such as crackles or clinks.
    float Uniform(float lo, float hi);

private:
    std::uint32_t state_;
};

// Shapes an oscillator can play.
enum class Wave {
    Sine,
    Triangle,
    SoftSquare,  // a square with rounded edges, warm instead of buzzy
};

// Value of the wave in -1..1 at a phase in cycles (only the fraction counts).
float WaveAt(Wave wave, double phase);

// Pitch of a tone over time: an exponential glide from `from` to `to` Hz over `glide` seconds
// (even to the ear), then held; an optional vibrato wobbles it by vibratoDepth (a fraction).
struct Pitch {
    float from = 440.0f;
    float to = 440.0f;
    float glide = 0.0f;
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;
    // Frequency in Hz at t seconds into the tone.
    float At(float t) const;
};

// Phase-accumulating oscillator, so the frequency can change every sample without clicks.
class Oscillator {
public:
    // An oscillator of the wave starting at the phase (cycles).
    explicit Oscillator(Wave wave, double startPhase = 0.0);
    // Next sample at the frequency in Hz.
    float Next(float frequency);

private:
    Wave wave_;
    double phase_;
};

// Renders `seconds` of the wave following the pitch, at full level.
Buffer Tone(Wave wave, const Pitch& pitch, float seconds);

// Renders `seconds` of white noise from the generator.
Buffer WhiteNoise(Noise& noise, float seconds);

// Attack, decay, sustain level and release of a held note, in seconds and 0..1.
struct Adsr {
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.2f;
    // Level at t seconds of a note released at `hold` seconds; 0 before the start and after
    // the release.
    float At(float hold, float t) const;
};

// Applies a percussive envelope: a linear rise from silence over `attack` seconds, then a fall
// by 1/e every `tau` seconds. Used for every struck sound (knocks, pings, plops).
void Strike(Buffer& buffer, float attack, float tau);

// Multiplies every sample by level(t), t in seconds from the buffer start.
template <class LevelFn>
void Shape(Buffer& buffer, LevelFn level) {
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        buffer[i] *= level(static_cast<float>(i) / kSampleRate);
    }
}

// One-pole filter: a gentle 6 dB per octave slope for taming noise.
class OnePole {
public:
    enum class Kind { LowPass, HighPass };
    // A filter of the kind at the cutoff in Hz (kept inside the audible, stable range).
    OnePole(Kind kind, float cutoff);
    // Filters the next sample.
    float Process(float x);

private:
    Kind kind_;
    float coefficient_;
    float low_ = 0.0f;
};

// Second-order (biquad) filter of the usual audio-cookbook shapes; the band-pass peaks at 1.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    // A filter of the kind at the cutoff or centre in Hz with resonance q.
    Biquad(Kind kind, float cutoff, float q);
    // Moves the cutoff and q keeping the filter's memory, so a sweep runs on smoothly.
    void Tune(float cutoff, float q);
    // Filters the next sample.
    float Process(float x);

private:
    Kind kind_;
    float b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Runs every sample of the buffer, in place, through a copy of the filter (which starts from
// the filter's current memory).
template <class Filter>
void ApplyFilter(Buffer& buffer, Filter filter) {
    for (float& s : buffer)
        s = filter.Process(s);
}

// Adds source × gain into target starting at `at` seconds, growing the target if needed.
void MixAt(Buffer& target, const Buffer& source, float at, float gain);

// Raised-cosine fades over the first fadeIn and last fadeOut seconds, so a sound starts and
// ends at silence without a click; a buffer shorter than the fades is faded throughout.
void FadeEdges(Buffer& buffer, float fadeIn, float fadeOut);

// Lowers the level smoothly (a gain that dips a little ahead of each peak and recovers
// slowly after it) wherever the sound would pass the ceiling; quieter passages are left alone.
// Run on every finished clip; a ceiling of zero or less silences the buffer.
void Limit(Buffer& buffer, float ceiling);

// The game's clips, built once at start-up.
using ClipSet = std::vector<std::shared_ptr<const rt::AudioClip>>;

// Builds every sound effect of the game: food ("sizzle", "chop", "fryer", "sushi", "sushi2",
// "pour", "waffle", "candy", "ding", "move", "touch"), interface ("tap", "panel", "clear",
// "coins", "cash", "click", "truck", "popup"), the knife mini-game loop "knife" and the guest
// "happy".
// Called once when the game starts; the result is the same on every call.
ClipSet SynthesizeGameClips();

// The clip of the set with the name, or null when there is none.
std::shared_ptr<const rt::AudioClip> FindClip(const ClipSet& clips, std::string_view name);

}  // namespace sound
