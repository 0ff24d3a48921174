#pragma once
// Writes clips as 16-bit PCM mono WAV files, so that a developer can listen to the
// synthesized sounds outside the game and tests can check what a clip holds.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "app/sound/sound_synth.h"
#include "platform/audio/audio_clip.h"

namespace sound {

// The clip as the bytes of a WAV file (little-endian header, then the samples clamped to
// -1..1; a non-finite sample is written as silence). Empty when the clip has no valid sample
// rate or is too long for the format's 32-bit sizes.
std::vector<std::uint8_t> EncodeWav(const rt::AudioClip& clip);

// Writes the clip to the path as a WAV file; false when it cannot be encoded or written, in
// which case no partial file is left behind.
bool WriteWav(const rt::AudioClip& clip, const std::filesystem::path& path);

// Writes each clip of the set as <dir>/<name>.wav, creating the directory if needed; false
// when any clip could not be written. Used by the developer export and by tests.
bool WriteClipsAsWav(const ClipSet& clips, const std::filesystem::path& dir);

}  // namespace sound
