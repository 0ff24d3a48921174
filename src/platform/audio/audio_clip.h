#pragma once
// The runtime's sound clip: plain sample data, made by the game at start-up and handed to the
// audio back end, which plays it through a source.

#include <string>
#include <vector>

namespace rt {

// A sound as mono float samples in -1..1 at sampleRate.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    // Duration in seconds; 0 for a clip without a valid sample rate. Called by whoever needs to
    // know how long a sound runs (delays, loop lengths, tests).
    float Length() const;
};

}  // namespace rt
