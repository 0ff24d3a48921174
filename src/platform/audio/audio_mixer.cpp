/*
 * Mixes playing clips into interleaved output and holds the device that runs without sound
 * hardware. Start adds a voice to a shared list, Mix advances each unfinished voice and marks
 * those that reach their end, and Collect removes the marked ones later. Public calls that touch
 * the list take the same mutex, so a device thread and the main thread can both use it. The silent
 * device turns elapsed real time into a frame count and calls Mix for that many frames, so voices
 * progress at the pace of the clock.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

float ClampVolume(float v) {
    // Written so that NaN lands on 0 (std::clamp would pass it through).
    if (!(v > 0.0f)) return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

}  // namespace

// Above the knee the excess is squeezed into the remaining 0.2: an input of 1.0 gives 0.8 + 0.2 *
// tanh(1), about 0.952. The sign is put back at the end, so both halves of a wave bend alike.
float AudioMixer::SoftClip(float x) {
    constexpr float knee = 0.8f;
    if (!std::isfinite(x)) return 0.0f;
    float a = std::fabs(x);
    if (a <= knee) return x;
    // tanh keeps slope 1 at the knee, so the bend is inaudible for a signal just over it.
    float bent = knee + (1.0f - knee) * std::tanh((a - knee) / (1.0f - knee));
    bent = std::min(bent, 1.0f);  // float rounding must not step past full scale
    return x < 0 ? -bent : bent;
}

AudioMixer::VoiceId AudioMixer::Start(std::shared_ptr<const AudioClip> clip, float volume,
                                      bool loop) {
    // Mix takes a modulo by the sample count and Position divides by the clip's rate, so this
    // check keeps both divisors above zero.
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
    std::lock_guard lock(mutex_);
    // Ids count up from 1 and are not handed out again, so a stale id cannot reach a newer voice,
    // and 0 stays free to mean no voice.
    VoiceId id = nextId_++;
    voices_.push_back({id, std::move(clip), ClampVolume(volume), loop});
    return id;
}

void AudioMixer::Stop(VoiceId id) {
    // The clip reference is released here, on the caller's (main) thread.
    std::shared_ptr<const AudioClip> released;
    // Declared after the clip reference, so the lock is released first and freeing a large clip
    // does not hold up a mixing thread.
    std::lock_guard lock(mutex_);
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    released = std::move(it->clip);
    voices_.erase(it);
}

void AudioMixer::Set(VoiceId id, float volume, bool loop) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == id) {
            v.volume = ClampVolume(volume);
            v.loop = loop;
        }
}

// The caller must hold the mutex, which is not recursive, so locking here would deadlock. The
// pointer is good only until the lock goes, because adding or erasing voices can move them.
const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id && !v.finished) return &v;
    return nullptr;
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return Find(id) != nullptr;
}

double AudioMixer::Position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    if (!v) return 0.0;
    double fraction =
        v->remainderRate > 0 ? static_cast<double>(v->remainder) / v->remainderRate : 0;
    return (static_cast<double>(v->index) + fraction) / v->clip->sampleRate;
}

std::shared_ptr<const AudioClip> AudioMixer::Clip(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v ? v->clip : nullptr;
}

int AudioMixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.finished; }));
}

void AudioMixer::Mix(float* out, int frames, int channels, int sampleRate) {
    if (frames <= 0 || channels <= 0) return;
    auto count = static_cast<size_t>(frames) * static_cast<size_t>(channels);
    std::fill(out, out + count, 0.0f);
    if (sampleRate <= 0) return;
    const std::int64_t rate = sampleRate;
    std::lock_guard lock(mutex_);
    bool sounding = false;
    for (Voice& v : voices_) {
        if (v.finished) continue;
        sounding = true;
        // Rescales the fraction when the output rate changes: 22050 of 44100 becomes 24000 of
        // 48000, still half a sample.
        if (v.remainderRate != rate) {
            if (v.remainderRate > 0) v.remainder = v.remainder * rate / v.remainderRate;
            v.remainderRate = rate;
        }
        const std::vector<float>& s = v.clip->samples;
        const std::int64_t step = v.clip->sampleRate;
        for (int f = 0; f < frames; ++f) {
            size_t i = v.index;
            float frac = static_cast<float>(v.remainder) / static_cast<float>(rate);
            // The last sample of a looping clip blends towards the first, which avoids a jump at
            // the seam; otherwise it holds its own value.
            float next = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : s[i]);
            float value = (s[i] + (next - s[i]) * frac) * v.volume;
            float* frame = out + static_cast<size_t>(f) * static_cast<size_t>(channels);
            for (int c = 0; c < channels; ++c)
                frame[c] += value;
            // Exact integer stepping: a 22050 Hz clip on a 44100 Hz output adds 22050 per frame,
            // so the index moves every second frame. A clip with a higher rate than the output may
            // pass several samples in one frame, hence the loop.
            v.remainder += step;
            while (v.remainder >= rate) {
                v.remainder -= rate;
                ++v.index;
            }
            if (v.index >= s.size()) {
                if (!v.loop) {
                    v.finished = true;
                    break;
                }
                // The modulo keeps any overshoot: index 12 in a clip of 10 samples continues at 2,
                // not 0.
                v.index %= s.size();
            }
        }
    }
    // Silence needs no limiting.
    if (!sounding) return;
    // The limit applies to the sum, not to each voice: two voices at 0.7 add up to 1.4 and come
    // out near 0.999.
    for (size_t k = 0; k < count; ++k)
        out[k] = SoftClip(out[k]);
}

void AudioMixer::Collect() {
    // Outlives the lock below, so the clips are freed after the mutex is released. The voices
    // emptied here are erased under that same lock, and no other call can meet one without a clip.
    std::vector<std::shared_ptr<const AudioClip>> released;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.finished) released.push_back(std::move(v.clip));
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

// --- silent device ----------------------------------------------------------------------------

SilentAudioDevice::SilentAudioDevice(int sampleRate, int channels)
    : sampleRate_(sampleRate > 0 ? sampleRate : 44100), channels_(std::max(channels, 1)) {}

bool SilentAudioDevice::Start(AudioMixer& mixer) {
    mixer_ = &mixer;
    return true;
}

void SilentAudioDevice::Update(double realDelta) {
    if (!mixer_ || !(realDelta > 0)) {
        lastBlock_.clear();
        return;
    }
    elapsed_ += realDelta;
    // Four frames of 1/144 s are 306.25 samples each, yet they total exactly 1225, because each
    // block is the difference between the rounded total and what was already mixed.
    auto target = static_cast<std::int64_t>(std::llround(elapsed_ * sampleRate_));
    auto frames = static_cast<int>(std::max<std::int64_t>(target - mixedFrames_, 0));
    mixedFrames_ += frames;
    size_t samples = static_cast<size_t>(frames) * static_cast<size_t>(channels_);
    if (mixer_->VoiceCount() == 0) {
        // Nothing plays: the block is silence, and it usually already is.
        if (!blockSilent_ || lastBlock_.size() != samples) lastBlock_.assign(samples, 0.0f);
        blockSilent_ = true;
        return;
    }
    // Old samples may remain after the resize; Mix zeroes the block before adding to it.
    lastBlock_.resize(samples);
    mixer_->Mix(lastBlock_.data(), frames, channels_, sampleRate_);
    blockSilent_ = false;
}

}  // namespace rt
