#pragma once
// The software mixer and the audio devices it feeds.
//
// The mixer holds one voice per playing sound: its clip (shared, so a clip stays alive while a
// voice plays it, whoever else lets go of it), its position, volume and loop flag. A device
// pulls mixed blocks from it: the SDL device from its own audio thread, the silent device on the
// main thread once per frame. Every call locks one mutex, so the main thread may start, stop and
// query voices while a device mixes. The mixer never sees scene objects: sources talk to it by
// voice id only.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace rt {

class AudioMixer {
public:
    using VoiceId = std::uint64_t;

    // Adds a voice playing `clip` from its first sample; returns its id, or 0 (nothing added)
    // for a null clip, one without samples or one without a valid rate. Main thread.
    VoiceId Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    // Silences a voice at once; unknown ids are ignored. Main thread.
    void Stop(VoiceId id);
    // Changes the volume (clamped to 0..1) and loop flag of a playing voice. Main thread.
    void Set(VoiceId id, float volume, bool loop);
    // Whether the voice is still sounding (a non-looping voice ends after its last sample).
    bool IsPlaying(VoiceId id) const;
    // Playback position of a sounding voice in seconds of its clip; 0 when it is not sounding.
    double Position(VoiceId id) const;
    // The clip a sounding voice plays, or null.
    std::shared_ptr<const AudioClip> Clip(VoiceId id) const;
    // Number of sounding voices.
    int VoiceCount() const;

    // Writes `frames` interleaved frames of `channels` channels at `sampleRate` into `out` and
    // advances every voice by as much: the sum of all voices times their volumes, clips
    // resampled (linearly) to the device rate, then softly limited into -1..1. Called by a
    // device, from any thread.
    void Mix(float* out, int frames, int channels, int sampleRate);
    // Drops voices that have ended, so that their clips are released on the main thread and
    // never on the audio thread. Called once per frame by the audio system.
    void Collect();

    // The limiter applied to every mixed sample: unchanged up to 0.8, then bending smoothly
    // towards 1 (reached only far beyond it); non-finite input gives silence.
    static float SoftClip(float x);

private:
    // The position is kept exactly, in whole clip samples plus a remainder counted in
    // 1/remainderRate of a sample (remainderRate: the output rate last mixed at), so that a
    // clip ends on its last sample and loops wrap without drift, at any pair of rates.
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        float volume;
        bool loop;
        bool finished = false;
        size_t index = 0;
        std::int64_t remainder = 0;
        std::int64_t remainderRate = 0;
    };
    const Voice* Find(VoiceId id) const;

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
};

// Where mixed sound goes. The audio system owns one and starts it once; destroying a device
// stops it from pulling (after which the mixer may go).
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts pulling mixed sound from `mixer`, which outlives the device. Called once by the
    // audio system when the device is installed; false when the device cannot run.
    virtual bool Start(AudioMixer& mixer) = 0;
    // Called once per frame on the main thread with the real seconds of the frame.
    virtual void Update(double realDelta) = 0;
    // Output sample rate in Hz and number of interleaved channels.
    virtual int SampleRate() const = 0;
    virtual int Channels() const = 0;
    // Short name for log lines ("silent", "sdl").
    virtual std::string_view Name() const = 0;
};

// The device of headless runs and tests: mixes, on the main thread, as many frames as each
// game frame lasted in real time (so that sounds end and loops wrap on the simulated clock
// exactly as they would be heard) and throws the sound away, keeping the last block for tests.
// While no voice sounds it mixes nothing: the block is silence of the frame's length.
class SilentAudioDevice : public AudioDevice {
public:
    // A device at `sampleRate` Hz with `channels` channels (clamped to at least 1).
    explicit SilentAudioDevice(int sampleRate = 44100, int channels = 2);

    bool Start(AudioMixer& mixer) override;
    void Update(double realDelta) override;
    int SampleRate() const override { return sampleRate_; }
    int Channels() const override { return channels_; }
    std::string_view Name() const override { return "silent"; }

    // The interleaved samples mixed during the last frame.
    const std::vector<float>& LastBlock() const { return lastBlock_; }

private:
    int sampleRate_;
    int channels_;
    AudioMixer* mixer_ = nullptr;
    // Whole real time seen and frames mixed: rounding the total, not each frame, keeps
    // 1/60 s frames at exactly 735 samples each at 44.1 kHz.
    double elapsed_ = 0;
    std::int64_t mixedFrames_ = 0;
    std::vector<float> lastBlock_;
    bool blockSilent_ = false;  // lastBlock_ holds only zeros
};

}  // namespace rt
