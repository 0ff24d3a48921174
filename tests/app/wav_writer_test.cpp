/*
 * Tests the encoding of audio clips as 16-bit mono WAV bytes and the writing of those bytes to
 * disk. The encoder tests build clips in memory and decode the returned bytes with small
 * little-endian readers, while the file tests work in a directory made for each test. Both check
 * the 44-byte header through the same helper before looking at samples. Failures are expected as
 * an empty buffer from the encoder and as false from the writers.
 */
#include "app/sound/wav_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace sound;
namespace fs = std::filesystem;

namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The top byte is widened before its shift because 128 << 24 does not fit in a signed int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::int16_t Pcm(const std::vector<std::uint8_t>& b, std::size_t index) {
    // Samples follow the 44-byte header, two bytes each, so index 3 is read at bytes 50 and 51.
    return static_cast<std::int16_t>(U16(b, 44 + 2 * index));
}
std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector, which then fails the size check in
    // ExpectHeader.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Checks the header of a 16-bit mono PCM WAV holding `samples` samples at `rate`.
void ExpectHeader(const std::vector<std::uint8_t>& b, std::uint32_t rate, std::size_t samples) {
    // A fatal check, so a short buffer ends the function before the fixed offsets below are read.
    ASSERT_EQ(b.size(), 44 + 2 * samples);
    EXPECT_EQ(Tag(b, 0), "RIFF");
    // The RIFF size leaves out its own four bytes and the tag before it.
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    EXPECT_EQ(Tag(b, 8), "WAVE");
    EXPECT_EQ(Tag(b, 12), "fmt ");
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U16(b, 20), 1u);  // PCM
    EXPECT_EQ(U16(b, 22), 1u);  // mono
    EXPECT_EQ(U32(b, 24), rate);
    EXPECT_EQ(U32(b, 28), rate * 2);
    EXPECT_EQ(U16(b, 32), 2u);
    EXPECT_EQ(U16(b, 34), 16u);
    EXPECT_EQ(Tag(b, 36), "data");
    EXPECT_EQ(U32(b, 40), 2 * samples);
}

rt::AudioClip MakeClip(std::string name, int rate, std::vector<float> samples) {
    rt::AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = rate;
    clip.samples = std::move(samples);
    return clip;
}

// A fresh directory per test, removed afterwards.
class WavFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(::testing::TempDir()) / (std::string("wav_") + info->name());
        // Clears what a run that ended before TearDown may have left.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

}  // namespace

TEST(EncodeWav, ConvertsSamplesClampingAndSilencingBadValues) {
    struct Case {
        float in;
        // Full scale is 32767 both ways, so -1 gives -32767, and 0.5 gives 16383.5, rounded to
        // 16384. Infinities become silence instead of being clamped.
        std::int16_t out;
    } cases[] = {{0.0f, 0},      {1.0f, 32767},   {-1.0f, -32767},    {0.5f, 16384},
                 {2.0f, 32767},  {-3.0f, -32767}, {std::nanf(""), 0}, {INFINITY, 0},
                 {-INFINITY, 0}, {1e-6f, 0}};
    std::vector<float> samples;
    for (const Case& c : cases)
        samples.push_back(c.in);
    const auto bytes = EncodeWav(MakeClip("t", 22050, samples));
    ExpectHeader(bytes, 22050, samples.size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Pcm(bytes, i), cases[i].out) << "sample " << cases[i].in;
    }
}

TEST(EncodeWav, RefusesAClipWithoutAValidRate) {
    EXPECT_TRUE(EncodeWav(MakeClip("t", 0, {0.1f})).empty());
    EXPECT_TRUE(EncodeWav(MakeClip("t", -44100, {0.1f})).empty());
    // No samples is still valid: the result is the bare header.
    ExpectHeader(EncodeWav(MakeClip("empty", 8000, {})), 8000, 0);
}

TEST_F(WavFiles, EveryGameClipIsWrittenAndReadsBackWithItsHeader) {
    const ClipSet clips = SynthesizeGameClips();
    ASSERT_TRUE(WriteClipsAsWav(clips, dir / "sounds"));
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip->name);
        const auto bytes = ReadFile(dir / "sounds" / (clip->name + ".wav"));
        ExpectHeader(bytes, kSampleRate, clip->samples.size());
        const std::size_t middle = clip->samples.size() / 2;
        // Rounding to the nearest step moves a sample by at most half a step.
        EXPECT_NEAR(Pcm(bytes, middle), clip->samples[middle] * 32767.0f, 0.5f);
    }
}

TEST_F(WavFiles, FailsCleanlyWhereItCannotWrite) {
    const rt::AudioClip clip = MakeClip("x", 44100, {0.0f, 0.5f});
    EXPECT_FALSE(WriteWav(clip, dir / "missing" / "x.wav"));
    EXPECT_FALSE(WriteWav(clip, dir));  // a directory is not a file
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_FALSE(WriteWav(MakeClip("x", 0, {0.5f}), dir / "bad.wav"));
    EXPECT_FALSE(fs::exists(dir / "bad.wav"));
    // The temporary stream closes at the end of this statement, so the file exists before the call
    // below.
    std::ofstream(dir / "taken") << "a file where the directory should go";
    EXPECT_FALSE(WriteClipsAsWav({std::make_shared<const rt::AudioClip>(clip)}, dir / "taken"));
}

TEST_F(WavFiles, ClipNamesCannotEscapeTheDirectory) {
    const auto clip = std::make_shared<const rt::AudioClip>(MakeClip("../../evil", 44100, {0.1f}));
    const auto unnamed = std::make_shared<const rt::AudioClip>(MakeClip("", 44100, {0.1f}));
    const fs::path out = dir / "a" / "b";
    ASSERT_TRUE(WriteClipsAsWav({clip, unnamed}, out));
    // Each of the six characters in "../../" becomes an underscore, and an empty name becomes
    // "clip".
    EXPECT_TRUE(fs::exists(out / "______evil.wav"));
    EXPECT_TRUE(fs::exists(out / "clip.wav"));
    EXPECT_FALSE(fs::exists(dir / "evil.wav"));
    EXPECT_FALSE(fs::exists(dir / "a" / "evil.wav"));
}
