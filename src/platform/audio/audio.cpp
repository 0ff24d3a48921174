/*
 * Plays clips for scene objects: a source asks the system, which checks it, starts a voice in the
 * mixer and keeps the source in playing_ until the voice ends or is stopped. A source's voice_ is
 * non-zero just while it stands in playing_, and Play, Stop and Update keep the two in step.
 * Update has to run regularly: it passes volume and loop settings to the mixer, moves the device
 * on and drops finished sources.
 */
#include "platform/audio/audio.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/scene/scene.h"

namespace rt {

// --- source -----------------------------------------------------------------------------------

AudioSource::~AudioSource() {
    // Normally stopped by OnDisable already; this covers a source that never woke.
    if (system_) system_->Stop(*this);
}

void AudioSource::OnAttach() {
    system_ = &GetEngine().Audio();
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    if (system_) system_->Play(*this);
}

void AudioSource::Stop() {
    if (system_) system_->Stop(*this);
}

void AudioSource::Restart() {
    // Play also stops the old voice, but only after its checks; stopping here silences the source
    // even when Play is then ignored.
    Stop();
    Play();
}

bool AudioSource::IsPlaying() const {
    // A voice can end before the next Update clears voice_, so the mixer is asked as well.
    return system_ && voice_ != 0 && system_->Mixer().IsPlaying(voice_);
}

float AudioSource::Time() const {
    if (!system_ || voice_ == 0) return 0.0f;
    return static_cast<float>(system_->Mixer().Position(voice_));
}

// --- system -----------------------------------------------------------------------------------

AudioSystem::AudioSystem(LogFn log, FrameFn frameNow)
    : log_(std::move(log)), frameNow_(std::move(frameNow)) {
    // Installs the silent device, so that Update can use device_ without a null check.
    SetDevice(nullptr);
}

AudioSystem::~AudioSystem() {
    // Stop the device's thread before the mixer it reads is destroyed.
    device_.reset();
    for (AudioSource* s : playing_)
        s->voice_ = 0;
}

void AudioSystem::Log(std::string_view line) const {
    if (log_) log_(line);
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    // Only one device may pull from the mixer at a time.
    device_.reset();
    if (device && !device->Start(mixer_)) {
        Log("audio: device " + std::string(device->Name()) +
            " did not start; sound continues on the silent device");
        device.reset();
    }
    if (!device) {
        device = std::make_unique<SilentAudioDevice>();
        device->Start(mixer_);
    }
    device_ = std::move(device);
}

void AudioSystem::Play(AudioSource& source) {
    GameObject& object = source.Object();
    if (!source.IsActiveAndEnabled() || object.GetScene().IsBuilding()) {
        if (!source.warnedInactive_) {
            source.warnedInactive_ = true;
            Log("AudioSource " + object.Path() +
                ": Play ignored on a disabled or hidden source; show and enable it first");
        }
        return;
    }
    Stop(source);
    AudioMixer::VoiceId voice = mixer_.Start(source.clip, source.volume, source.loop);
    if (voice == 0) {
        if (!source.warnedNoClip_) {
            source.warnedNoClip_ = true;
            Log("AudioSource " + object.Path() +
                ": Play ignored, the source has no clip with samples; set its clip first");
        }
        return;
    }
    source.voice_ = voice;
    playing_.push_back(&source);
    // Only the log is capped; playCounts_ still includes plays whose records were dropped.
    if (playLog_.size() >= kPlayLogLimit) playLog_.pop_front();
    PlayRecord record{frameNow_ ? frameNow_() : 0, source.clip->name, object.Path()};
    // Counted before the move below, which may leave record.clip empty.
    ++playCounts_[record.clip];
    playLog_.push_back(std::move(record));
}

void AudioSystem::Stop(AudioSource& source) {
    if (source.voice_ == 0) return;
    mixer_.Stop(source.voice_);
    source.voice_ = 0;
    std::erase(playing_, &source);
}

int AudioSystem::PlayCount(std::string_view clipName) const {
    auto it = playCounts_.find(clipName);
    return it == playCounts_.end() ? 0 : it->second;
}

void AudioSystem::ClearPlayLog() {
    playLog_.clear();
    playCounts_.clear();
}

void AudioSystem::Update(double realDelta) {
    // Collected first, because Stop erases from playing_ and would upset the loop over it. A
    // source whose clip was swapped falls silent and needs a new Play.
    std::vector<AudioSource*> changedClip;
    for (AudioSource* s : playing_) {
        if (mixer_.Clip(s->voice_) != s->clip)
            changedClip.push_back(s);
        else
            mixer_.Set(s->voice_, s->volume, s->loop);
    }
    for (AudioSource* s : changedClip)
        Stop(*s);

    device_->Update(realDelta);
    mixer_.Collect();
    // Asked after the device update, so that a voice that ended in it frees its source in the same
    // call.
    std::erase_if(playing_, [this](AudioSource* s) {
        if (mixer_.IsPlaying(s->voice_)) return false;
        s->voice_ = 0;
        return true;
    });
}

}  // namespace rt
