#include "platform/desktop/sdl_devices.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine_fixture.h"

namespace rt {
namespace {

std::shared_ptr<const AudioClip> Beep() {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "beep";
    clip->samples.assign(4410, 0.25f);
    return clip;
}

// Runs on SDL's dummy output, which needs no sound card but still calls the device's callback
// from its own audio thread; SDL_AUDIODRIVER in the environment picks a real output instead.
// Skips where SDL has no such driver. Nothing here waits on the wall clock.
TEST(SdlDevices, AudioOutputOpensPlaysAndClosesWithSoundsPlaying) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");  // the environment variable takes precedence
    std::vector<std::string> log;
    auto device = MakeSdlAudioDevice([&](std::string_view line) { log.emplace_back(line); });
    if (!device) GTEST_SKIP() << (log.empty() ? "no audio output" : log.back());
    EXPECT_GT(device->SampleRate(), 0);
    EXPECT_EQ(device->Channels(), 2);

    testing::EngineFixture fixture;
    fixture.Load([](Scene&) {});
    fixture.engine.Audio().SetDevice(std::move(device));
    EXPECT_EQ(fixture.engine.Audio().Device().Name(), "sdl");
    auto& source = fixture.engine.ActiveScene().CreateObject("S").AddComponent<AudioSource>();
    source.clip = Beep();
    source.loop = true;
    source.Play();
    fixture.Frames(3);
    EXPECT_TRUE(source.IsPlaying());
    // Back to the silent device while the audio thread may be mixing; the loop carries on.
    fixture.engine.Audio().SetDevice(nullptr);
    EXPECT_EQ(fixture.engine.Audio().Device().Name(), "silent");
    EXPECT_TRUE(source.IsPlaying());
}

TEST(SdlDevices, RumblePulsesReturnWithOrWithoutAController) {
    testing::EngineFixture fixture;
    Haptics& haptics = fixture.engine.GetHaptics();
    auto device = MakeSdlHapticsDevice([&](std::string_view line) { fixture.engine.Log(line); });
    if (!device) GTEST_SKIP() << fixture.logLines.back();
    haptics.SetDevice(std::move(device));
    haptics.MediumImpact();
    haptics.HeavyImpact();
    EXPECT_EQ(haptics.MediumCount(), 1);
    EXPECT_EQ(haptics.HeavyCount(), 1);
    haptics.SetDevice(nullptr);
}

}  // namespace
}  // namespace rt
