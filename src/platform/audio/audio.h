#pragma once
// Sound: audio sources on scene objects and the engine's audio system that mixes them.
//
// An AudioSource plays one clip at a time. It sounds only while it takes part: Play on a
// disabled source, on a hidden object or in a scene still being built does nothing (one log
// line per source), and a source that is disabled, whose object (or an ancestor) is hidden, or
// that is destroyed, stops at once and does not resume when shown again, as in mainstream
// engines. Sound runs on real time: a paused game (game speed 0) does not pause it.
//
// The audio system mixes every sounding source into the installed AudioDevice: the silent
// device by default (headless runs and tests), the SDL device on the desktop. All calls come
// from the main thread; only the device's audio thread runs elsewhere, and it touches nothing
// but the mixer.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/scene/behaviour.h"

namespace rt {

class AudioSystem;

class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    // The clip Play starts. Giving a playing source another clip stops it at the next frame;
    // the game stops and restarts it anyway when it changes clips.
    std::shared_ptr<const AudioClip> clip;
    // Loudness 0..1 (values outside are clamped); changes reach a playing sound by the next
    // frame's mix.
    float volume = 1.0f;
    // Whether the clip starts over when it ends; may change while playing.
    bool loop = false;
    // Plays each time the source becomes enabled with its object active (the first time when
    // the scene wakes), like mainstream engines.
    bool playOnAwake = false;

    // Plays the clip from its start (a playing sound starts over). Called by game code.
    void Play();
    // Stops the sound; nothing happens when it is not playing.
    void Stop();
    // Stops the sound if it is playing, then plays it from the beginning: the game's "restart".
    void Restart();
    // Whether the sound is still going (a non-looping clip ends after its length).
    bool IsPlaying() const;
    // Playback position in seconds from the clip's start; 0 when not playing.
    float Time() const;

protected:
    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    AudioSystem* system_ = nullptr;
    AudioMixer::VoiceId voice_ = 0;
    bool warnedInactive_ = false;
    bool warnedNoClip_ = false;
};

// One start of a source, as kept in the play log.
struct PlayRecord {
    // Engine frame number in which Play ran (0 before the first frame).
    std::int64_t frame = 0;
    std::string clip;
    // Path of the source's object, e.g. "AudioManager/Food/Grill".
    std::string source;
};

class AudioSystem {
public:
    using LogFn = std::function<void(std::string_view line)>;
    using FrameFn = std::function<std::int64_t()>;

    // The play log keeps the latest starts only; counts per clip are kept in full.
    static constexpr size_t kPlayLogLimit = 4096;

    // Created by the engine with its log and frame counter; starts with the silent device.
    AudioSystem(LogFn log, FrameFn frameNow);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Replaces the device (null: the silent device). Sounds keep playing on the new one. A
    // device that fails to start is logged and replaced by the silent device. Called by the
    // application once its window (and SDL) is up.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& Device() { return *device_; }
    AudioMixer& Mixer() { return mixer_; }

    // Every start of a source, oldest first (at most kPlayLogLimit entries). Read by tests and
    // the scenario driver to see which sounds played and when.
    const std::deque<PlayRecord>& PlayLog() const { return playLog_; }
    // How many times a clip of that name was started since the last ClearPlayLog.
    int PlayCount(std::string_view clipName) const;
    // Forgets the play log and the counts (between scenario steps).
    void ClearPlayLog();
    // Number of sources sounding now.
    int PlayingCount() const { return static_cast<int>(playing_.size()); }

    // Once per frame, after the late updates: hands volume and loop changes to the mixer,
    // lets the device advance by the frame's real seconds, and retires sounds that ended.
    void Update(double realDelta);

private:
    friend class AudioSource;
    void Play(AudioSource& source);
    void Stop(AudioSource& source);
    void Log(std::string_view line) const;

    LogFn log_;
    FrameFn frameNow_;
    // Declared before the device: the device stops pulling before the mixer goes.
    AudioMixer mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> playing_;
    std::deque<PlayRecord> playLog_;
    std::map<std::string, int, std::less<>> playCounts_;
};

}  // namespace rt
