/*
 * Measures the synthesized game clips and tests the signal tools they are built with. The first
 * part defines measurements such as peak, RMS, zero crossings, an FFT and a spectral centroid, and
 * later tests judge sound by these numbers instead of by stored recordings. The clip tests compare
 * one shared set of clips with a table of expected lengths, registers and loop flags, and check
 * that no two clips are too similar. The toolkit tests feed simple inputs such as constant
 * buffers, pure tones and seeded noise, whose correct results can be worked out by hand.
 */
#include "app/sound/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace sound;

namespace {

constexpr double Pi = std::numbers::pi;

// ---- Measurements ----

float Peak(const Buffer& b) {
    // Starting from 0 means that an empty buffer has a peak of 0.
    float peak = 0.0f;
    for (float s : b)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

// `from` skips a leading part, so a test can measure just the tail of a sound. If nothing is left
// after it, the result is 0 rather than a division by zero.
double Rms(const Buffer& b, std::size_t from = 0) {
    double energy = 0.0;
    for (std::size_t i = from; i < b.size(); ++i)
        energy += double(b[i]) * b[i];
    return b.size() > from ? std::sqrt(energy / double(b.size() - from)) : 0.0;
}

int RisingZeroCrossings(const Buffer& b) {
    int count = 0;
    // One crossing is counted per cycle, at the step from negative to non-negative. The first
    // sample has no predecessor, so a tone that starts at zero does not count its own start.
    for (std::size_t i = 1; i < b.size(); ++i)
        count += (b[i - 1] < 0.0f && b[i] >= 0.0f);
    return count;
}

// In-place radix-2 transform. The size has to be a power of two, because both loops work by
// halving and doubling.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the elements into bit-reversed order, with `j` tracking the reversal of `i`. For n = 8,
    // i = 3 (011) pairs with j = 6 (110). Swapping just when i < j keeps a pair from being swapped
    // back when i reaches 6.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Merges transforms of half the length into transforms of length `len`, until one covers the
    // whole array. `wn` steps round the unit circle and turns the second half before the sum and
    // difference are taken.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * Pi / double(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wn = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * wn;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wn *= w;
            }
        }
    }
}

// Sample indices where the sound strikes: its level over one millisecond rises past a fifth
// of the clip's peak, at least 40 ms after the last strike (so a stroke's own ringing does
// not count again).
std::vector<std::size_t> Onsets(const Buffer& b) {
    // At 44100 samples a second this is 44 samples, so the 40 windows below span 1760 samples,
    // just under 40 ms.
    constexpr std::size_t Window = kSampleRate / 1000;
    constexpr std::size_t Refractory = 40 * Window;
    const float threshold = 0.2f * Peak(b);
    std::vector<std::size_t> onsets;
    for (std::size_t start = 0; start + Window <= b.size(); start += Window) {
        // Skips windows that are still too close to the last strike. Start positions move in whole
        // windows, so an onset is known to about a millisecond.
        if (!onsets.empty() && start < onsets.back() + Refractory) continue;
        const Buffer window(b.begin() + start, b.begin() + start + Window);
        if (Peak(window) > threshold) onsets.push_back(start);
    }
    return onsets;
}

// Power-weighted mean frequency over the whole clip (Hann-windowed frames).
double SpectralCentroid(const Buffer& b) {
    constexpr std::size_t N = 1024;
    std::vector<double> power(N / 2, 0.0);
    for (std::size_t start = 0; start < b.size(); start += N / 2) {
        // The frame starts out as zeros, so the last one, which runs past the end of the clip, is
        // padded with silence. Frames overlap by half, which makes up for the window fading out
        // their edges.
        std::vector<std::complex<double>> frame(N);
        for (std::size_t i = 0; i < N && start + i < b.size(); ++i) {
            frame[i] = b[start + i] * (0.5 - 0.5 * std::cos(2.0 * Pi * double(i) / N));
        }
        Fft(frame);
        for (std::size_t k = 0; k < N / 2; ++k)
            power[k] += std::norm(frame[k]);
    }
    double weighted = 0.0, total = 0.0;
    // Starts at 1 to leave out the constant offset in bin 0. Bin k stands for k × 44100 / 1024 Hz,
    // about 43 Hz per step.
    for (std::size_t k = 1; k < N / 2; ++k) {
        weighted += power[k] * double(k) * kSampleRate / N;
        total += power[k];
    }
    return total > 0.0 ? weighted / total : 0.0;
}

// A few traits a listener tells sounds apart by: duration, brightness, noisiness, how spiky
// it is and where in time its energy sits.
struct Traits {
    double length, centroid, crossingsPerSecond, crest, energyTime;
};

// Needs a clip that is neither empty nor silent, because the length, the RMS and the energy are
// all divisors. `energyTime` is a fraction: 0 puts all the energy at the start, and values near 1
// put it at the end.
Traits Measure(const rt::AudioClip& clip) {
    const Buffer& s = clip.samples;
    double energy = 0.0, timed = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        energy += double(s[i]) * s[i];
        timed += double(s[i]) * s[i] * double(i) / double(s.size());
    }
    const double length = clip.Length();
    return {length, SpectralCentroid(s), RisingZeroCrossings(s) / length, Peak(s) / Rms(s),
            timed / energy};
}

// Distance in log ratios (so 0.4 is about a 50% difference in one trait) plus the shift of
// the energy's centre in time as a fraction of the clip, doubled.
double Distance(const Traits& a, const Traits& b) {
    // Logarithms make the result the same whichever clip comes first. The traits compared by ratio
    // must be above zero. With a limit of 0.4, a length ratio of 1.5 is enough by itself (ln 1.5 ≈
    // 0.405), as is an energy shift of more than a fifth of the clip.
    auto sq = [](double x) { return x * x; };
    return std::sqrt(sq(std::log(a.length / b.length)) + sq(std::log(a.centroid / b.centroid)) +
                     sq(std::log(a.crossingsPerSecond / b.crossingsPerSecond)) +
                     sq(std::log(a.crest / b.crest)) + sq(2.0 * (a.energyTime - b.energyTime)));
}

// ---- What each clip must be ----

enum class Register { Any, Low, Bright };
// Limits on the spectral centroid. Between them lies a gap that counts as neither low nor bright,
// and clips marked Any are not checked against either.
constexpr double LowBelowHz = 800.0;
constexpr double BrightAboveHz = 2000.0;

// Lengths are in seconds. A clip with `loop` set is left out of the one-shot edge test and has a
// seam test of its own.
struct Expected {
    const char* name;
    float minLength, maxLength;
    Register reg;
    bool loop;
};

// Names must match the synthesized set exactly, so adding, removing or renaming a clip means
// changing this table too.
constexpr Expected GameClips[] = {
    {"sizzle", 0.8f, 1.5f, Register::Bright, false}, {"chop", 0.9f, 1.5f, Register::Low, false},
    {"fryer", 1.0f, 1.5f, Register::Any, false},     {"sushi", 0.05f, 0.6f, Register::Low, false},
    {"sushi2", 0.05f, 0.6f, Register::Low, false},   {"pour", 1.0f, 1.5f, Register::Any, false},
    {"waffle", 0.3f, 1.5f, Register::Any, false},    {"candy", 0.5f, 1.5f, Register::Any, false},
    {"ding", 0.8f, 1.5f, Register::Any, false},      {"move", 0.1f, 0.6f, Register::Any, false},
    {"touch", 0.05f, 0.3f, Register::Low, false},    {"tap", 0.05f, 0.3f, Register::Any, false},
    {"panel", 0.15f, 0.8f, Register::Any, false},    {"clear", 0.5f, 1.5f, Register::Any, false},
    {"coins", 0.3f, 1.5f, Register::Bright, false},  {"cash", 0.3f, 1.5f, Register::Bright, false},
    {"click", 0.05f, 0.2f, Register::Any, false},    {"truck", 0.6f, 1.5f, Register::Any, false},
    {"popup", 0.05f, 0.5f, Register::Any, false},    {"knife", 1.0f, 3.0f, Register::Any, true},
    {"happy", 0.2f, 0.8f, Register::Any, false},
};

const ClipSet& Clips() {
    // Synthesized on first use and then shared by all the tests, which is why it is handed out as
    // const.
    static const ClipSet clips = SynthesizeGameClips();
    return clips;
}

const rt::AudioClip& ClipNamed(const char* name) {
    const auto clip = FindClip(Clips(), name);
    if (!clip) throw std::runtime_error(std::string("missing clip ") + name);
    // The reference outlives the local pointer because the static set holds the same clip.
    return *clip;
}

}  // namespace

// ---- The game's clips ----

TEST(GameClips, HoldExactlyTheExpectedNamesAndFindClipLooksThemUp) {
    std::set<std::string> expected, actual;
    for (const Expected& e : GameClips)
        expected.insert(e.name);
    for (const auto& clip : Clips()) {
        ASSERT_NE(clip, nullptr);
        // Inserting into a set would silently swallow a repeated name, so the result of each
        // insertion is checked as well.
        EXPECT_TRUE(actual.insert(clip->name).second) << "duplicate clip " << clip->name;
        EXPECT_EQ(clip->sampleRate, kSampleRate) << clip->name;
        EXPECT_EQ(FindClip(Clips(), clip->name), clip);
    }
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(FindClip(Clips(), "no-such-clip"), nullptr);
    EXPECT_EQ(FindClip({}, "sizzle"), nullptr);
}

TEST(GameClips, HaveSensibleLengthLevelAndRegister) {
    for (const Expected& e : GameClips) {
        SCOPED_TRACE(e.name);
        const rt::AudioClip& clip = ClipNamed(e.name);
        EXPECT_GE(clip.Length(), e.minLength);
        EXPECT_LE(clip.Length(), e.maxLength);
        // Peak cannot do this job: std::max(peak, NaN) keeps `peak`, so a NaN sample would go
        // unnoticed by the level checks below.
        EXPECT_TRUE(std::all_of(clip.samples.begin(), clip.samples.end(),
                                [](float s) { return std::isfinite(s); }));
        EXPECT_LE(Peak(clip.samples), 1.0f);
        EXPECT_GE(Peak(clip.samples), 0.3f) << "too quiet to hear over the game";
        EXPECT_GE(Rms(clip.samples), 0.03) << "mostly silence";
        const double centroid = SpectralCentroid(clip.samples);
        if (e.reg == Register::Low) {
            EXPECT_LT(centroid, LowBelowHz);
        } else if (e.reg == Register::Bright) {
            EXPECT_GT(centroid, BrightAboveHz);
        }
    }
}

TEST(GameClips, OneShotsStartAndEndInSilence) {
    constexpr std::size_t Edge = 10;  // about a quarter of a millisecond
    for (const Expected& e : GameClips) {
        if (e.loop) continue;
        SCOPED_TRACE(e.name);
        const Buffer& s = ClipNamed(e.name).samples;
        // Makes sure that the first and last ten samples do not overlap and that the indexing
        // below stays inside the clip.
        ASSERT_GT(s.size(), 2 * Edge);
        EXPECT_LE(std::fabs(s.front()), 1e-3f);
        EXPECT_LE(std::fabs(s.back()), 1e-3f);
        for (std::size_t i = 0; i < Edge; ++i) {
            EXPECT_LE(std::fabs(s[i]), 0.05f) << "click at the start, sample " << i;
            EXPECT_LE(std::fabs(s[s.size() - 1 - i]), 0.05f) << "click at the end, sample " << i;
        }
    }
}

TEST(GameClips, KnifeLoopJoinsWithoutAJump) {
    const Buffer& s = ClipNamed("knife").samples;
    ASSERT_GT(s.size(), 4u);
    const std::size_t n = s.size();
    // Played back to back, the end flows into the start: both sit at silence, the end is
    // flat, and the last stroke has died away before the seam as before any other beat.
    EXPECT_NEAR(s[n - 1], 0.0f, 1e-3f);
    EXPECT_NEAR(s[0], 0.0f, 1e-3f);
    EXPECT_NEAR(s[0] - s[n - 1], 0.0f, 1e-3f);
    EXPECT_NEAR(s[n - 1] - s[n - 2], 0.0f, 1e-3f);
    EXPECT_LT(Rms(s, n - SampleCount(0.005f)), 1e-3);
    // The beat runs on across the seam: the gap from the last stroke round to the first is
    // the same as the gaps between strokes inside the clip.
    const std::vector<std::size_t> onsets = Onsets(s);
    // Too few strokes would make the comparison of gaps meaningless.
    ASSERT_GE(onsets.size(), 4u);
    std::vector<double> gaps;
    for (std::size_t k = 1; k < onsets.size(); ++k)
        gaps.push_back(onsets[k] - onsets[k - 1]);
    // Distance across the seam: what is left after the last stroke plus what comes before the
    // first. With strokes at 0, 1000, 2000 and 3000 in a clip of 4000 samples this gives 1000,
    // like the others.
    gaps.push_back(double(n - onsets.back() + onsets.front()));
    const double mean = std::accumulate(gaps.begin(), gaps.end(), 0.0) / gaps.size();
    for (double gap : gaps)
        EXPECT_NEAR(gap, mean, 0.05 * mean);
}

TEST(GameClips, AreClearlyDistinctFromEachOther) {
    const ClipSet& clips = Clips();
    std::vector<Traits> traits;
    for (const auto& clip : clips)
        traits.push_back(Measure(*clip));
    // Starting `j` after `i` compares each pair once and never a clip with itself; 21 clips make
    // 210 pairs.
    for (std::size_t i = 0; i < clips.size(); ++i) {
        for (std::size_t j = i + 1; j < clips.size(); ++j) {
            EXPECT_GT(Distance(traits[i], traits[j]), 0.4)
                << clips[i]->name << " and " << clips[j]->name << " sound alike";
        }
    }
}

TEST(GameClips, SizzleIsBrighterThanChop) {
    // Stricter than the register limits, which would accept a ratio of just over 2000 / 800 = 2.5.
    EXPECT_GT(SpectralCentroid(ClipNamed("sizzle").samples),
              4.0 * SpectralCentroid(ClipNamed("chop").samples));
}

TEST(GameClips, SynthesisIsDeterministic) {
    // Calls the synthesizer directly, since Clips() would return the stored set and compare it
    // with itself. Samples must match exactly, so any randomness has to come from fixed seeds.
    const ClipSet again = SynthesizeGameClips();
    ASSERT_EQ(again.size(), Clips().size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i]->name, Clips()[i]->name);
        EXPECT_EQ(again[i]->samples, Clips()[i]->samples) << again[i]->name;
    }
}

// ---- Toolkit ----

TEST(SampleCount, RoundsSecondsAndRejectsNonsense) {
    EXPECT_EQ(SampleCount(1.0f), std::size_t(kSampleRate));
    // 0.3 × 44100 = 13230.
    EXPECT_EQ(SampleCount(0.3f), std::size_t(13230));
    EXPECT_EQ(SampleCount(0.0f), 0u);
    // Converting a negative number, NaN or infinity to an unsigned integer is undefined in C++, so
    // these must be caught beforehand and give 0.
    EXPECT_EQ(SampleCount(-1.0f), 0u);
    EXPECT_EQ(SampleCount(std::nanf("")), 0u);
    EXPECT_EQ(SampleCount(INFINITY), 0u);
}

TEST(Noise, IsRepeatableBoundedAndDependsOnTheSeed) {
    // `a` and `b` share a seed and must agree on each draw, while `c` must differ from them nearly
    // always. A few equal draws are allowed because they can happen by chance.
    Noise a(7), b(7), c(8), zero(0);
    double sum = 0.0;
    int differing = 0;
    float zeroLow = 1.0f, zeroHigh = -1.0f;
    constexpr int Count = 20000;
    for (int i = 0; i < Count; ++i) {
        const float x = a.Next();
        ASSERT_EQ(x, b.Next());
        ASSERT_GE(x, -1.0f);
        ASSERT_LE(x, 1.0f);
        differing += x != c.Next();
        const float z = zero.Next();
        zeroLow = std::min(zeroLow, z);
        zeroHigh = std::max(zeroHigh, z);
        sum += x;
    }
    // For evenly spread values the mean of 20000 draws strays by about 0.004, so 0.03 leaves ample
    // room.
    EXPECT_NEAR(sum / Count, 0.0, 0.03);
    EXPECT_GT(differing, Count - 10);
    EXPECT_GT(zeroHigh - zeroLow, 1.9f) << "seed 0 must not get stuck";
    for (int i = 0; i < 1000; ++i) {
        const float u = a.Uniform(2.0f, 3.0f);
        ASSERT_GE(u, 2.0f);
        ASSERT_LE(u, 3.0f);
    }
}

TEST(Oscillator, EveryWavePlaysTheRequestedFrequencyAtFullScale) {
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::SoftSquare}) {
        SCOPED_TRACE(static_cast<int>(wave));
        const Buffer b = Tone(wave, {440.0f, 440.0f, 0.0f}, 1.0f);
        // Depending on rounding at the ends, one second of 440 Hz shows 439 to 441 rising
        // crossings.
        EXPECT_NEAR(RisingZeroCrossings(b), 440, 1);
        EXPECT_NEAR(Peak(b), 1.0f, 0.01f);
        EXPECT_LE(Peak(b), 1.0f + 1e-5f);
        EXPECT_NEAR(b[0], 0.0f, 1e-6f) << "a tone starts at a zero crossing";
    }
    EXPECT_NEAR(WaveAt(Wave::Sine, 0.25), 1.0f, 1e-5f);
    // Phase is counted in turns and wraps: 3.75 and -0.25 both land on three quarters of a cycle,
    // where a sine is at -1.
    EXPECT_NEAR(WaveAt(Wave::Sine, 3.75), -1.0f, 1e-5f);
    EXPECT_NEAR(WaveAt(Wave::Sine, -0.25), -1.0f, 1e-5f);
    for (double t = 0.0; t < 1.0; t += 0.01) {
        ASSERT_NEAR(WaveAt(Wave::Sine, t), std::sin(2.0 * Pi * t), 1e-5);
    }
}

TEST(Pitch, GlidesExponentiallyThenHolds) {
    // From 200 to 800 Hz in one second. Halfway the factor is 4 to the power 0.5, giving 400 Hz,
    // where a linear glide would give 500.
    const Pitch glide{200.0f, 800.0f, 1.0f};
    EXPECT_FLOAT_EQ(glide.At(0.0f), 200.0f);
    EXPECT_NEAR(glide.At(0.5f), 400.0f, 0.01f);  // halfway in time is halfway in octaves
    EXPECT_FLOAT_EQ(glide.At(1.0f), 800.0f);
    EXPECT_FLOAT_EQ(glide.At(5.0f), 800.0f);
    // Rate 5 Hz and depth 0.02: after 0.05 s the vibrato has done 0.25 of a cycle and its sine is
    // at 1, so the pitch is 2% high.
    const Pitch vibrato{440.0f, 440.0f, 0.0f, 5.0f, 0.02f};
    EXPECT_NEAR(vibrato.At(0.05f), 440.0f * 1.02f, 0.01f);  // a quarter of a vibrato cycle
    const Buffer sweep = Tone(Wave::Sine, {100.0f, 1000.0f, 1.0f}, 1.0f);
    // Compares the first and last quarter second. Over three quarters of a tenfold glide the pitch
    // rises by 10 to the power 0.75 ≈ 5.6, which is above the factor of 4 asked for.
    const Buffer low(sweep.begin(), sweep.begin() + kSampleRate / 4);
    const Buffer high(sweep.end() - kSampleRate / 4, sweep.end());
    EXPECT_GT(RisingZeroCrossings(high), 4 * RisingZeroCrossings(low));
}

TEST(Adsr, FollowsItsStagesAndReleasesToSilence) {
    // Attack 0.1 s, decay 0.2 s, sustain level 0.5, release 0.4 s. At 0.2 s the decay is half
    // done, giving 0.75. At 1.2 s, 0.2 s after the hold ends, half the release is done, giving
    // 0.25.
    const Adsr env{0.1f, 0.2f, 0.5f, 0.4f};
    const float hold = 1.0f;
    struct Case {
        float t, level;
    } cases[] = {{-0.1f, 0.0f}, {0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.2f, 0.75f},
                 {0.3f, 0.5f},  {0.9f, 0.5f}, {1.2f, 0.25f}, {1.4f, 0.0f}, {3.0f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(env.At(hold, c.t), c.level, 1e-5f) << c.t;
    // Released during the attack, it falls from where it got to, not from full level.
    EXPECT_NEAR(env.At(0.05f, 0.25f), 0.25f, 1e-5f);
    // Stages of zero length must be skipped without dividing by their duration: the level starts
    // at sustain and is 0 as soon as the hold ends.
    const Adsr instant{0.0f, 0.0f, 0.8f, 0.0f};
    EXPECT_NEAR(instant.At(hold, 0.0f), 0.8f, 1e-5f);
    EXPECT_EQ(instant.At(hold, hold), 0.0f);
}

TEST(Strike, RisesFromSilenceThenFallsByETau) {
    // The buffer is filled with ones, so after the call it holds the envelope itself.
    Buffer b(SampleCount(1.0f), 1.0f);
    Strike(b, 0.01f, 0.1f);
    const std::size_t attack = SampleCount(0.01f);
    EXPECT_EQ(b[0], 0.0f);
    EXPECT_NEAR(b[attack / 2], 0.5f, 2e-3f);
    EXPECT_NEAR(b[attack], 1.0f, 1e-3f);
    EXPECT_NEAR(b[attack + SampleCount(0.1f)], std::exp(-1.0f), 1e-3f);
    EXPECT_NEAR(b[attack + SampleCount(0.3f)], std::exp(-3.0f), 1e-3f);
    EXPECT_TRUE(std::is_sorted(b.begin() + attack, b.end(), std::greater<float>()));
    // With no attack and no decay time, the first sample keeps its full level and the rest are
    // silent.
    Buffer dead(100, 1.0f);
    Strike(dead, 0.0f, 0.0f);
    EXPECT_EQ(Peak(dead), 1.0f);
    EXPECT_EQ(Peak(Buffer(dead.begin() + 1, dead.end())), 0.0f);
}

TEST(Filters, PassAndStopTheRightBands) {
    using B = Biquad::Kind;
    using O = OnePole::Kind;
    // Gains are output level over input level for one pure tone. The limits follow the filter
    // slopes: ten times above its cutoff a one-pole low-pass lets through about 0.1, and eight
    // times above it the biquad lets through about 1/64.
    struct Case {
        const char* what;
        float frequency;
        std::function<float(float)> filter;  // a fresh filter per case, called per sample
        double minGain, maxGain;
    };
    auto biquad = [](B kind, float cutoff) {
        // The lambda owns its filter and is mutable, because Process changes the filter's memory
        // from sample to sample.
        return [f = Biquad(kind, cutoff, 0.707f)](float x) mutable { return f.Process(x); };
    };
    auto onePole = [](O kind, float cutoff) {
        return [f = OnePole(kind, cutoff)](float x) mutable { return f.Process(x); };
    };
    const Case cases[] = {
        {"low-pass passes lows", 100.0f, biquad(B::LowPass, 1000.0f), 0.95, 1.05},
        {"low-pass stops highs", 8000.0f, biquad(B::LowPass, 1000.0f), 0.0, 0.03},
        {"high-pass stops lows", 100.0f, biquad(B::HighPass, 1000.0f), 0.0, 0.03},
        {"high-pass passes highs", 8000.0f, biquad(B::HighPass, 1000.0f), 0.95, 1.05},
        {"band-pass peaks at its centre", 1000.0f, biquad(B::BandPass, 1000.0f), 0.95, 1.05},
        {"band-pass stops below", 100.0f, biquad(B::BandPass, 1000.0f), 0.0, 0.2},
        {"band-pass stops above", 10000.0f, biquad(B::BandPass, 1000.0f), 0.0, 0.2},
        {"one-pole low-pass", 100.0f, onePole(O::LowPass, 1000.0f), 0.95, 1.01},
        {"one-pole low-pass slope", 10000.0f, onePole(O::LowPass, 1000.0f), 0.0, 0.15},
        {"one-pole high-pass", 100.0f, onePole(O::HighPass, 1000.0f), 0.0, 0.15},
        {"one-pole high-pass passes", 10000.0f, onePole(O::HighPass, 1000.0f), 0.85, 1.01},
    };
    for (const Case& c : cases) {
        Buffer b = Tone(Wave::Sine, {c.frequency, c.frequency, 0.0f}, 0.5f);
        const double in = Rms(b, b.size() / 2);
        // A copy, so that the filter's running state does not build up in the const table.
        auto filter = c.filter;
        for (float& s : b)
            s = filter(s);
        const double gain = Rms(b, b.size() / 2) / in;  // after the filter has settled
        EXPECT_GE(gain, c.minGain) << c.what;
        EXPECT_LE(gain, c.maxGain) << c.what;
    }
}

TEST(Filters, StayStableWithSettingsOutOfRange) {
    Noise noise(3);
    const Buffer input = WhiteNoise(noise, 0.5f);
    // Settings no filter can use as they stand: a cutoff far above half the sample rate, a
    // negative one with zero Q, and NaN with an enormous Q. Output must stay finite and moderate
    // in all three cases.
    const std::vector<Biquad> biquads = {Biquad(Biquad::Kind::LowPass, 1e6f, 0.7f),
                                         Biquad(Biquad::Kind::HighPass, -50.0f, 0.0f),
                                         Biquad(Biquad::Kind::BandPass, std::nanf(""), 1e6f)};
    for (Biquad f : biquads) {
        Buffer b = input;
        ApplyFilter(b, f);
        EXPECT_TRUE(std::all_of(b.begin(), b.end(), [](float s) { return std::isfinite(s); }));
        EXPECT_LT(Peak(b), 20.0f);
    }
    Buffer b = input;
    ApplyFilter(b, OnePole(OnePole::Kind::LowPass, -5.0f));
    EXPECT_TRUE(std::all_of(b.begin(), b.end(), [](float s) { return std::isfinite(s); }));
    // The noise stays within ±1, and a low-pass of this kind averages its input with its past
    // output, so it cannot go beyond that.
    EXPECT_LE(Peak(b), 1.0f);
}

TEST(Filters, RetuningKeepsTheSignalContinuous) {
    Biquad f(Biquad::Kind::LowPass, 300.0f, 0.707f);
    const Pitch sweep{300.0f, 3000.0f, 0.2f};
    Buffer b = Tone(Wave::Sine, {200.0f, 200.0f, 0.0f}, 0.3f);
    float largestStep = 0.0f, previous = 0.0f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Retunes every 32 samples, about 0.7 ms, while the cutoff climbs from 300 to 3000 Hz. The
        // filter's memory has to survive each call to Tune.
        if (i % 32 == 0) f.Tune(sweep.At(float(i) / kSampleRate), 0.707f);
        const float y = f.Process(b[i]);
        if (i > 0) largestStep = std::max(largestStep, std::fabs(y - previous));
        previous = y;
    }
    // A 200 Hz sine moves at most 2π·200/44100 ≈ 0.03 per sample; a reset would jump.
    EXPECT_LT(largestStep, 0.05f);
}

TEST(MixAt, AddsAtTheOffsetAndGrowsTheTarget) {
    Buffer target(4, 1.0f);
    const Buffer source = {1.0f, 2.0f, 3.0f};
    // The offset is the time of sample 2. Scaled by 0.5, the source adds 0.5 and 1 to the last two
    // ones, and its third value, 1.5, lands one past the end, so the target grows to five samples.
    MixAt(target, source, 2.0f / kSampleRate, 0.5f);
    EXPECT_EQ(target, (Buffer{1.0f, 1.0f, 1.5f, 2.0f, 1.5f}));
    Buffer empty;
    MixAt(empty, source, -1.0f, 1.0f);  // a time before the start counts as the start
    EXPECT_EQ(empty, source);
}

TEST(FadeEdges, SilencesBothEndsEvenWhenTheFadesOverlap) {
    Buffer b(kSampleRate, 1.0f);
    FadeEdges(b, 0.01f, 0.02f);
    EXPECT_EQ(b.front(), 0.0f);
    EXPECT_LT(b.back(), 1e-6f);
    EXPECT_FLOAT_EQ(b[kSampleRate / 2], 1.0f);
    EXPECT_TRUE(std::is_sorted(b.begin(), b.begin() + SampleCount(0.01f)));
    Buffer shortOne(10, 1.0f);
    // Both fades are far longer than the ten samples, so they overlap completely and must still
    // bring both ends down without raising anything above 1.
    FadeEdges(shortOne, 1.0f, 1.0f);
    EXPECT_EQ(shortOne.front(), 0.0f);
    EXPECT_LT(shortOne.back(), 0.1f);
    EXPECT_LE(Peak(shortOne), 1.0f);
    Buffer none;
    // An empty buffer has no first or last sample to touch and must come back empty.
    FadeEdges(none, 0.1f, 0.1f);
    EXPECT_TRUE(none.empty());
}

TEST(Limit, HoldsPeaksUnderTheCeilingSmoothlyAndLeavesQuietPartsAlone) {
    Buffer b = Tone(Wave::Sine, {300.0f, 300.0f, 0.0f}, 1.5f);
    const std::size_t loudFrom = SampleCount(0.5f), loudTo = SampleCount(0.6f);
    // A burst of 0.1 s at amplitude 2 inside a tone at 0.3. To stay under 0.8 the gain has to drop
    // to about 0.4 in the burst, while the quiet parts need no change.
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] *= (i >= loudFrom && i < loudTo) ? 2.0f : 0.3f;
    const Buffer original = b;
    Limit(b, 0.8f);
    EXPECT_LE(Peak(b), 0.8f + 1e-6f);
    // Well before the loud part nothing audible changes; well after it the gain has recovered.
    float earlyChange = 0.0f;
    // Stops 20 ms before the burst, because the gain may already be falling by then to be low
    // enough in time.
    for (std::size_t i = 0; i < loudFrom - SampleCount(0.02f); ++i) {
        earlyChange = std::max(earlyChange, std::fabs(b[i] - original[i]));
    }
    EXPECT_LT(earlyChange, 1e-4f);
    const std::size_t later = SampleCount(1.4f);
    EXPECT_NEAR(b[later] / original[later], 1.0f, 0.01f);
    // The gain glides instead of jumping, which is what keeps the limiting inaudible.
    float previousGain = 1.0f, largestChange = 0.0f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Near a zero crossing the division would magnify rounding errors, so those samples are
        // skipped. `previousGain` then still holds the last usable value, and the next step is
        // measured from there.
        if (std::fabs(original[i]) < 0.1f) continue;
        const float gain = b[i] / original[i];
        largestChange = std::max(largestChange, std::fabs(gain - previousGain));
        previousGain = gain;
    }
    EXPECT_LT(largestChange, 0.05f);
    Buffer muted(10, 0.5f);
    // A ceiling of zero leaves no level at all, so the result is silence.
    Limit(muted, 0.0f);
    EXPECT_EQ(Peak(muted), 0.0f);
}
