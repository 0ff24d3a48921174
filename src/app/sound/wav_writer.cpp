/*
 * Builds the whole WAV image in memory before touching the disk, so a clip that cannot be encoded
 * creates no file. The header and the samples go through small little-endian append helpers.
 * Saving a set repeats encode and write for each clip under a cleaned file name.
 */
#include "app/sound/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>

namespace sound {

namespace {

constexpr std::uint32_t kHeaderBytes = 44;
constexpr std::uint16_t kBytesPerSample = 2;

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

// Non-finite input is caught first because clamp lets NaN through and lround has no defined result
// for it. Scaling by 32767 keeps both ends symmetric: -1 gives -32767, and 0.5 gives 16384.
std::int16_t ToPcm(float sample) {
    if (!std::isfinite(sample)) return 0;
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

// A clip's name becomes a file name; anything that could leave the directory or upset a file
// system is replaced, and an empty name still gets a file.
std::string SafeFileName(const std::string& name) {
    std::string safe;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-';
        safe.push_back(plain ? c : '_');
    }
    return (safe.empty() ? "clip" : safe) + ".wav";
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const rt::AudioClip& clip) {
    // Leaves room for the header, so that the RIFF size, which is the data plus 36, also fits 32
    // bits. The product below is 64-bit, so it does not wrap before the test.
    constexpr std::uint64_t kMaxData = std::numeric_limits<std::uint32_t>::max() - kHeaderBytes;
    const std::uint64_t dataBytes =
        static_cast<std::uint64_t>(clip.samples.size()) * kBytesPerSample;
    if (clip.sampleRate <= 0 || dataBytes > kMaxData) return {};
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the first 8 bytes: two samples give 36 + 4 = 40 in a 48-byte file.
    PutU32(out, static_cast<std::uint32_t>(kHeaderBytes - 8 + dataBytes));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);  // size of the format chunk
    PutU16(out, 1);   // PCM
    PutU16(out, 1);   // mono
    PutU32(out, rate);
    PutU32(out, rate * kBytesPerSample);
    PutU16(out, kBytesPerSample);  // block align
    PutU16(out, 16);               // bits per sample
    PutTag(out, "data");
    PutU32(out, static_cast<std::uint32_t>(dataBytes));
    for (float s : clip.samples)
        PutU16(out, static_cast<std::uint16_t>(ToPcm(s)));
    return out;
}

bool WriteWav(const rt::AudioClip& clip, const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = EncodeWav(clip);
    // Empty means refused; a clip without samples still yields 44 bytes and is written.
    if (bytes.empty()) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file.is_open()) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test below also sees a failure in the last bytes.
    file.close();
    if (file) return true;
    // A half-written file would look like a clip cut short; better none at all.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return false;
}

bool WriteClipsAsWav(const ClipSet& clips, const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) return false;
    bool allWritten = true;
    for (const auto& clip : clips) {
        // The write stands before allWritten so that && does not skip later clips after one
        // failure; a null clip counts as failed.
        allWritten = clip && WriteWav(*clip, dir / SafeFileName(clip->name)) && allWritten;
    }
    return allWritten;
}

}  // namespace sound
