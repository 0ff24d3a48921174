#include "platform/desktop/sdl_devices.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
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

// The output opens on its own thread while frames run. A sound started before stays on the
// mixer's clock throughout: it is neither lost nor started over when the output comes, and an
// output that cannot open leaves the silent device in place with one line saying why.
TEST(SdlDevices, TheOutputOpeningMeanwhileTakesOverSoundsWhereTheyHaveGot) {
    struct Case {
        const char* driver;
        std::string_view device;
        std::string_view logStart;
    };
    for (const Case& c : {Case{"no-such-output", "silent", "audio: no SDL audio ("},
                          Case{"dummy", "sdl", "audio: dummy output at "}}) {
        SCOPED_TRACE(c.driver);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, c.driver);
        testing::EngineFixture fixture;
        fixture.Load([](Scene&) {});
        auto& source = fixture.engine.ActiveScene().CreateObject("S").AddComponent<AudioSource>();
        auto clip = std::make_shared<AudioClip>();
        clip->name = "long";
        clip->samples.assign(10 * 44100, 0.25f);
        source.clip = clip;
        source.Play();
        fixture.Frames(6);
        SdlDevices devices(fixture.engine);
        int frames = 6;
        // Only a guard against a hang; how long the opening takes does not matter.
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
             !devices.AudioSettled() && std::chrono::steady_clock::now() < end; ++frames) {
            // Until the output is in, the silent device runs the clip on frame time.
            ASSERT_NEAR(source.Time(), frames * Engine::kHeadlessFrame, 1e-6);
            fixture.Frames(1);
            devices.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(devices.AudioSettled());
        if (c.device == "sdl" && fixture.engine.Audio().Device().Name() != "sdl")
            GTEST_SKIP() << "no dummy output: " << fixture.logLines.back();
        EXPECT_EQ(fixture.engine.Audio().Device().Name(), c.device);
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_GE(source.Time(), frames * Engine::kHeadlessFrame - 1e-6);
        EXPECT_LT(source.Time(), frames * Engine::kHeadlessFrame + 1.0);
        int lines = 0;
        for (const std::string& line : fixture.logLines)
            lines += line.rfind(c.logStart, 0) == 0;
        EXPECT_EQ(lines, 1);
        devices.Update();  // settled: nothing more happens
        EXPECT_EQ(fixture.engine.Audio().Device().Name(), c.device);
    }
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
