/*
 * Checks that a clip lasts its samples divided by its rate, so 22050 samples at 11025 Hz give 2 s,
 * and 0 s when it is empty or its rate is not positive.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

TEST(AudioClip, LengthIsSamplesOverRateAndZeroWithoutAValidRate) {
    struct Case {
        int rate;
        std::size_t samples;
        float seconds;
    } cases[] = {{44100, 44100, 1.0f}, {11025, 22050, 2.0f}, {48000, 12000, 0.25f},
                 {44100, 0, 0.0f},     {0, 100, 0.0f},       {-44100, 100, 0.0f}};
    for (const Case& c : cases) {
        rt::AudioClip clip;
        clip.sampleRate = c.rate;
        clip.samples.assign(c.samples, 0.0f);
        EXPECT_FLOAT_EQ(clip.Length(), c.seconds) << c.rate << " Hz, " << c.samples;
    }
}
