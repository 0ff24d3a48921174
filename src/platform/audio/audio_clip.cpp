#include "platform/audio/audio_clip.h"

namespace rt {

float AudioClip::Length() const {
    // A clip built by hand may carry a zero rate; dividing by it would give inf, not a length.
    if (sampleRate <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(samples.size()) / sampleRate);
}

}  // namespace rt
