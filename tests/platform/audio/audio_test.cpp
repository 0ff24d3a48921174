/*
 * Checks sound playback from the audio source on a game object down to the mixed output samples.
 * Most tests create a source in an empty scene, play it, run engine frames and then read the last
 * block the silent device received, along with the source's time and the play log. Clips hold one
 * constant value, so a sample in the block directly shows the volume that was applied. The mixer
 * tests at the end of the chain use an AudioMixer alone, without an engine, and one of them mixes
 * on a second thread.
 */
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine_fixture.h"

namespace rt {
namespace {

// Divides evenly by 60, so each frame takes a whole number of samples and the tests can work out
// end points exactly.
constexpr int kRate = 44100;
constexpr int kSamplesPerFrame = kRate / 60;  // 735

// A clip holding one value throughout, so a mixed sample tells its volume at a glance.
std::shared_ptr<const AudioClip> Constant(std::string name, float seconds, float value,
                                          int rate = kRate) {
    // The sample count is rounded to the nearest whole number, so a float product just below it
    // does not lose a sample. A length of 0 s gives an empty clip, which the refusal test relies
    // on.
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = rate;
    clip->samples.assign(static_cast<size_t>(std::lround(seconds * rate)), value);
    return clip;
}

class AudioTest : public testing::EngineFixture, public ::testing::Test {
protected:
    // Loads an empty scene before each test, since Source() creates its objects in the active
    // scene.
    AudioTest() {
        Load([](Scene&) {});
    }

    // A source on a new object (under `parent`) in the loaded scene, ready to play.
    AudioSource& Source(const std::string& name, std::shared_ptr<const AudioClip> clip,
                        GameObject* parent = nullptr) {
        GameObject& object = engine.ActiveScene().CreateObject(name, parent);
        auto& source = object.AddComponent<AudioSource>();
        source.clip = std::move(clip);
        return source;
    }
    const std::vector<float>& LastBlock() {
        // The cast is to a reference, so it throws if the engine has another kind of device. Tests
        // that change the device must put in a SilentAudioDevice again.
        return dynamic_cast<SilentAudioDevice&>(engine.Audio().Device()).LastBlock();
    }
    float Peak() {
        // Takes absolute values, so negative samples count too. An empty block also gives 0, so
        // where that matters the tests check the block's size as well.
        float peak = 0;
        for (float s : LastBlock())
            peak = std::max(peak, std::fabs(s));
        return peak;
    }
};

// --- playing, restarting, ending --------------------------------------------------------------

TEST_F(AudioTest, RestartGoesBackToTheStartAndLogsOneMorePlay) {
    AudioSource& source = Source("Grill", Constant("sizzle", 1.0f, 0.1f));
    source.Play();
    Frames(10);
    EXPECT_NEAR(source.Time(), 10.0 / 60, 1e-6);

    // Time is read right after this with no frame in between, so the rewind must take effect at
    // once and not at the next mix.
    source.Restart();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    EXPECT_EQ(engine.Audio().PlayCount("sizzle"), 2);
    Frames(1);
    EXPECT_NEAR(source.Time(), 1.0 / 60, 1e-6);

    // Restart of a source that had stopped simply plays it again.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    source.Restart();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(engine.Audio().PlayCount("sizzle"), 3);
}

TEST_F(AudioTest, ANonLoopingSoundEndsAfterItsLengthOfRealFramesEvenWhilePaused) {
    // Speed 0 stands for a paused game: sound runs on real frames, so both passes must end at the
    // same frame.
    for (float speed : {1.0f, 0.0f}) {
        engine.GetTime().SetTimeScale(speed);
        AudioSource& source = Source("Fryer", Constant("fryer", 0.5f, 0.1f));
        source.Play();
        // 29 frames use 21315 of the clip's 22050 samples. The 30th takes the last 735 and ends
        // the sound in that same frame.
        Frames(29);
        EXPECT_TRUE(source.IsPlaying()) << "speed " << speed;
        EXPECT_NEAR(source.Time(), 29.0 * kSamplesPerFrame / kRate, 1e-6);
        Frames(1);
        EXPECT_FALSE(source.IsPlaying()) << "speed " << speed;
        EXPECT_EQ(source.Time(), 0.0f);
        EXPECT_EQ(engine.Audio().PlayingCount(), 0);
        // The block of the ending frame still holds the sound's last samples, so silence can be
        // checked one frame later.
        Frames(1);
        EXPECT_EQ(Peak(), 0.0f);
    }
}

TEST_F(AudioTest, ALoopingSoundWrapsAndEndsAfterThePassInWhichLoopIsTurnedOff) {
    AudioSource& source = Source("Knife", Constant("knife", 0.25f, 0.1f));
    source.loop = true;
    source.Play();
    // 20 frames are 14700 samples. One pass is 11025, which leaves 3675, or 1/12 s, into the
    // second.
    Frames(20);  // 1/3 s into a 1/4 s clip
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 1.0 / 12, 1e-6);
    // Makes 600 frames, or 441000 samples, which is exactly 40 passes of 11025.
    Frames(580);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(engine.Audio().PlayCount("knife"), 1);  // wrapping is not a new start

    // 10 s in: exactly at a wrap. Without loop the current pass runs out in 15 frames.
    EXPECT_NEAR(source.Time(), 0.0, 1e-6);
    source.loop = false;
    Frames(14);
    EXPECT_TRUE(source.IsPlaying());
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, SoundsFollowTheDeviceRateAndResampleLinearly) {
    // The clip stays at 44100 Hz while the device runs at 48000 Hz. It must still last 30 frames,
    // so its length follows its own rate and not the device's.
    engine.Audio().SetDevice(std::make_unique<SilentAudioDevice>(48000, 1));
    AudioSource& source = Source("Pour", Constant("pour", 0.5f, 0.1f));
    source.Play();
    Frames(29);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(LastBlock().size(), 800u);  // 48000 / 60, one channel
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());

    // A 22.05 kHz ramp on a 44.1 kHz output: every other sample lies halfway between two.
    auto ramp = std::make_shared<AudioClip>();
    ramp->name = "ramp";
    ramp->sampleRate = 22050;
    ramp->samples = {0.0f, 0.2f, 0.4f, 0.6f};
    AudioMixer mixer;
    mixer.Start(ramp, 1.0f, false);
    // Filled with -1 so that the zeros expected at the end prove the mixer wrote those samples
    // too.
    std::vector<float> out(10, -1.0f);
    mixer.Mix(out.data(), 10, 1, 44100);
    // Four samples at half the output rate last 8 output samples. Output 7 falls at clip position
    // 3.5, past the last sample, which is held at 0.6. After that the voice has ended and the rest
    // is silent.
    std::vector<float> expected = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.6f, 0.0f, 0.0f};
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR(out[i], expected[i], 1e-6) << i;
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST_F(AudioTest, SilentFramesKeepTheDeviceClockSoASoundStartedAfterThemStaysInStep) {
    // 1000 Hz at 60 frames a second: blocks of 16 or 17 frames, rounded on the running total.
    engine.Audio().SetDevice(std::make_unique<SilentAudioDevice>(1000, 1));
    // The clip has the device's rate, so nothing is resampled and each output sample must equal
    // 0.25.
    AudioSource& source = Source("Bell", Constant("bell", 1.0f, 0.25f, 1000));
    size_t total = 0;
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        // 1000 / 60 is 16.67, so a single block may be either size; it is the sum over three
        // frames that must come out at 50.
        ASSERT_TRUE(LastBlock().size() == 16 || LastBlock().size() == 17) << LastBlock().size();
        EXPECT_EQ(Peak(), 0.0f);
        total += LastBlock().size();
    }
    EXPECT_EQ(total, 50u);  // 3/60 s
    source.Play();
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        ASSERT_FALSE(LastBlock().empty());
        // Even the first sample of the first block must carry the sound, so a start has no gap
        // after silent frames.
        for (float s : LastBlock())
            ASSERT_FLOAT_EQ(s, 0.25f);
        total += LastBlock().size();
    }
    EXPECT_EQ(total, 100u);
    // 50 samples at 1000 Hz.
    EXPECT_NEAR(source.Time(), 0.05, 1e-9);
    source.Stop();
    Frames(1);
    EXPECT_EQ(Peak(), 0.0f);  // the sound's samples do not linger in the block
    EXPECT_FALSE(LastBlock().empty());
}

// --- mix levels -------------------------------------------------------------------------------

TEST_F(AudioTest, VolumeScalesTheMixAndZeroIsSilent) {
    AudioSource& source = Source("Tap", Constant("tap", 1.0f, 0.4f));
    source.volume = 0.5f;
    source.Play();
    Frames(1);
    // The default device has two channels, so a block holds two values for each of the 735 sample
    // frames.
    ASSERT_EQ(LastBlock().size(), 2u * kSamplesPerFrame);
    for (float s : LastBlock())
        ASSERT_FLOAT_EQ(s, 0.2f);

    source.volume = 0.0f;  // reaches the playing sound by the next frame
    Frames(1);
    EXPECT_EQ(Peak(), 0.0f);
    // A volume of 0 mutes the sound but does not stop it, so it can be turned up again later.
    EXPECT_TRUE(source.IsPlaying());

    source.volume = 7.0f;  // clamped to full volume
    Frames(1);
    EXPECT_FLOAT_EQ(Peak(), 0.4f);
}

TEST_F(AudioTest, ManyLoudSourcesStayWithinMinusOneToOne) {
    for (float sign : {1.0f, -1.0f}) {
        std::vector<AudioSource*> sources;
        // Forty full-scale clips add up to 40 or -40, far outside the range a device accepts.
        for (int i = 0; i < 40; ++i) {
            sources.push_back(&Source("Loud", Constant("loud", 1.0f, sign)));
            sources.back()->Play();
        }
        Frames(1);
        for (float s : LastBlock())
            ASSERT_TRUE(s >= -1.0f && s <= 1.0f) << s;
        EXPECT_GT(Peak(), 0.95f);  // summed and limited, not dropped
        // The clips last 1 s and just one frame has run. Without the stop, the positive voices
        // would cancel the negative ones of the second pass.
        for (AudioSource* s : sources)
            s->Stop();
    }
}

TEST(AudioMixer, SoftClipPassesQuietSamplesAndBendsLoudOnesBelowOne) {
    // Equal bounds mean the value must pass unchanged, which holds up to 0.8 here. Louder values
    // need only land in a range, so the exact curve may change. Infinity and NaN must both come
    // out as 0.
    struct Case {
        float in;
        float lo, hi;
    } cases[] = {{0.0f, 0.0f, 0.0f},     {0.5f, 0.5f, 0.5f},     {-0.8f, -0.8f, -0.8f},
                 {0.9f, 0.85f, 0.9f},    {-2.0f, -1.0f, -0.95f}, {40.0f, 0.99f, 1.0f},
                 {INFINITY, 0.0f, 0.0f}, {NAN, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        float out = AudioMixer::SoftClip(c.in);
        // A NaN result fails both comparisons, so it cannot pass for a value in range.
        EXPECT_TRUE(out >= c.lo && out <= c.hi) << c.in << " -> " << out;
    }
    // Louder in, louder out: the bend never folds back.
    float last = 0.0f;
    // Equal neighbours are allowed, because very loud inputs lie so close to 1 that floats can no
    // longer tell them apart.
    for (float x = 0.0f; x < 10.0f; x += 0.01f) {
        float y = AudioMixer::SoftClip(x);
        ASSERT_GE(y, last) << x;
        last = y;
    }
}

TEST(AudioMixer, RefusesClipsWithoutSamplesOrRate) {
    AudioMixer mixer;
    // Start answers 0 when it refuses a clip, so 0 must not be used as the id of a real voice.
    EXPECT_EQ(mixer.Start(nullptr, 1, false), 0u);
    EXPECT_EQ(mixer.Start(Constant("empty", 0.0f, 1.0f), 1, false), 0u);
    // Copied from a clip that has samples, and its rate cleared afterwards. Asking Constant for
    // rate 0 would give no samples either, and the test would then meet the wrong refusal.
    auto noRate = std::make_shared<AudioClip>(*Constant("norate", 0.1f, 1.0f));
    noRate->sampleRate = 0;
    EXPECT_EQ(mixer.Start(noRate, 1, false), 0u);
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

// --- stopping with the lifecycle --------------------------------------------------------------

TEST_F(AudioTest, DisablingHidingOrDestroyingAPlayingSourceStopsItForGood) {
    // `undo` brings back what `end` took away. It is empty for the two destroy cases, where there
    // is no source left to bring back.
    struct Case {
        const char* what;
        std::function<void(Scene&, GameObject& parent, AudioSource&)> end;
        std::function<void(GameObject& parent, AudioSource&)> undo;
    } cases[] = {
        {"disable source", [](Scene&, GameObject&, AudioSource& s) { s.SetEnabled(false); },
         [](GameObject&, AudioSource& s) { s.SetEnabled(true); }},
        {"hide object", [](Scene&, GameObject&, AudioSource& s) { s.Object().SetActive(false); },
         [](GameObject&, AudioSource& s) { s.Object().SetActive(true); }},
        {"hide parent", [](Scene&, GameObject& p, AudioSource&) { p.SetActive(false); },
         [](GameObject& p, AudioSource&) { p.SetActive(true); }},
        {"destroy source",
         [](Scene&, GameObject&, AudioSource& s) { s.Object().DestroyComponent(s); }, nullptr},
        {"destroy object", [](Scene& scene, GameObject& p, AudioSource&) { scene.Destroy(p); },
         nullptr},
    };
    for (const Case& c : cases) {
        Scene& scene = engine.ActiveScene();
        GameObject& parent = scene.CreateObject("Manager");
        AudioSource& source = Source("Cut", Constant("cut", 2.0f, 0.3f), &parent);
        // Looping keeps the sound from ending by itself, so the silence checked below can come
        // only from `end`.
        source.loop = true;
        source.Play();
        Frames(1);
        // Makes sure the source was heard first; otherwise the silence afterwards would prove
        // nothing.
        ASSERT_GT(Peak(), 0.0f) << c.what;

        c.end(scene, parent, source);
        Frames(1);
        EXPECT_EQ(Peak(), 0.0f) << c.what;
        EXPECT_EQ(engine.Audio().PlayingCount(), 0) << c.what;
        EXPECT_EQ(engine.Audio().Mixer().VoiceCount(), 0) << c.what;
        // The source may be touched only in the cases with an undo; in the others it has been
        // destroyed by now.
        if (c.undo) {
            EXPECT_FALSE(source.IsPlaying()) << c.what;
            c.undo(parent, source);
            Frames(1);
            // Showing or enabling the source again must not resume the sound: it needs a new Play.
            EXPECT_FALSE(source.IsPlaying()) << c.what << ": shown again, still silent";
            scene.Destroy(parent);
            Frames(1);
        }
    }
}

TEST_F(AudioTest, PlayOnAHiddenOrDisabledSourceIsIgnoredWithOneLogLine) {
    // Five calls follow on three sources, but each source logs its refusal once: two for the
    // hidden one, one for the disabled one and two for the one without a clip.
    AudioSource& hidden = Source("Hidden", Constant("popup", 1.0f, 0.1f));
    hidden.Object().SetActive(false);
    hidden.Play();
    hidden.Restart();
    AudioSource& disabled = Source("Disabled", Constant("popup", 1.0f, 0.1f));
    disabled.SetEnabled(false);
    disabled.Play();
    AudioSource& empty = Source("Empty", nullptr);
    empty.Play();
    empty.Play();
    Frames(1);
    EXPECT_FALSE(hidden.IsPlaying());
    EXPECT_FALSE(disabled.IsPlaying());
    EXPECT_FALSE(empty.IsPlaying());
    // Refused calls are not starts, so they stay out of the play log.
    EXPECT_EQ(engine.Audio().PlayLog().size(), 0u);
    // Must stop the test on a mismatch, because the lines below index into the list.
    ASSERT_EQ(logLines.size(), 3u);
    EXPECT_NE(logLines[0].find("Hidden"), std::string::npos);
    EXPECT_NE(logLines[1].find("Disabled"), std::string::npos);
    EXPECT_NE(logLines[2].find("no clip"), std::string::npos);
}

TEST_F(AudioTest, PlayOnAwakeSoundsWhenTheSceneWakesAndEachTimeItIsShown) {
    Load(
        [](Scene& s) {
            // The clip and the flag are set while the scene is being built, so they are in place
            // when it wakes.
            auto& source = s.CreateObject("Jingle").AddComponent<AudioSource>();
            source.clip = Constant("clear", 1.0f, 0.1f);
            source.playOnAwake = true;
            auto& quiet = s.CreateObject("Quiet").AddComponent<AudioSource>();
            quiet.clip = Constant("tap", 1.0f, 0.1f);
        },
        1);
    // Expects Jingle, the source created first; Quiet leaves playOnAwake at its default and must
    // stay silent.
    auto* source = engine.ActiveScene().FindObjectOfType<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    // Hidden and shown again with no frame in between, and still the sound must start a second
    // time.
    source->Object().SetActive(false);
    source->Object().SetActive(true);
    EXPECT_EQ(engine.Audio().PlayCount("clear"), 2);
    EXPECT_EQ(engine.Audio().PlayCount("tap"), 0);
}

TEST_F(AudioTest, GivingAPlayingSourceAnotherClipStopsIt) {
    AudioSource& source = Source("Food", Constant("sushi", 1.0f, 0.1f));
    source.Play();
    source.clip = Constant("sushi2", 1.0f, 0.1f);
    // The change of clip is noticed by the next frame, so one has to run before the source reads
    // as stopped.
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Peak(), 0.0f);
    // The stop is not for good: a new start plays the new clip, and the log names it.
    source.Restart();
    Frames(1);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(engine.Audio().PlayLog().back().clip, "sushi2");
}

TEST_F(AudioTest, SceneChangeSilencesTheOldSceneAndEngineShutdownIsClean) {
    AudioSource& source = Source("Old", Constant("truck", 5.0f, 0.1f));
    source.Play();
    // The old scene's source goes with this load, so from here on the test asks the mixer and no
    // longer touches `source`.
    Load([](Scene&) {}, 2);
    Frames(1);
    EXPECT_EQ(engine.Audio().Mixer().VoiceCount(), 0);

    // A sound still playing when the engine goes must not outlive its source (ASan).
    Source("Last", Constant("cash", 5.0f, 0.1f)).Play();
}

// --- play log ---------------------------------------------------------------------------------

TEST_F(AudioTest, PlayLogNamesClipSourceAndFrameOfEveryStart) {
    GameObject& manager = engine.ActiveScene().CreateObject("AudioManager");
    // The parent matters for the log, which names a source by its path from the root:
    // "AudioManager/Grill".
    AudioSource& grill = Source("Grill", Constant("sizzle", 1.0f, 0.1f), &manager);
    AudioSource& coins = Source("Coins", Constant("coins", 1.0f, 0.1f), &manager);
    grill.Play();
    Frames(3);
    coins.Restart();
    grill.Restart();
    Frames(1);
    grill.Stop();  // stops are not starts

    // Entries stand in the order of the starts, and each keeps the frame count of its moment: 0
    // before the first frame, 3 after Frames(3).
    const auto& log = engine.Audio().PlayLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].clip, "sizzle");
    EXPECT_EQ(log[0].source, "AudioManager/Grill");
    EXPECT_EQ(log[0].frame, 0);
    EXPECT_EQ(log[1].clip, "coins");
    EXPECT_EQ(log[1].frame, 3);
    EXPECT_EQ(log[2].clip, "sizzle");
    EXPECT_EQ(engine.Audio().PlayCount("sizzle"), 2);
    EXPECT_EQ(engine.Audio().PlayCount("coins"), 1);
    EXPECT_EQ(engine.Audio().PlayCount("cash"), 0);

    // Clearing resets the counts along with the entries.
    engine.Audio().ClearPlayLog();
    EXPECT_TRUE(engine.Audio().PlayLog().empty());
    EXPECT_EQ(engine.Audio().PlayCount("sizzle"), 0);
}

TEST_F(AudioTest, PlayLogKeepsTheLatestStartsButCountsAll) {
    AudioSource& source = Source("Tap", Constant("tap", 0.1f, 0.1f));
    // Ten starts more than the log holds: the oldest entries drop out, while the count by clip
    // name still includes them.
    const size_t total = AudioSystem::kPlayLogLimit + 10;
    for (size_t i = 0; i < total; ++i)
        source.Restart();
    EXPECT_EQ(engine.Audio().PlayLog().size(), AudioSystem::kPlayLogLimit);
    EXPECT_EQ(engine.Audio().PlayCount("tap"), static_cast<int>(total));
    // Each restart replaces the source's voice, so quick repeats do not pile up in the mixer.
    EXPECT_EQ(engine.Audio().Mixer().VoiceCount(), 1);
}

// --- threads ----------------------------------------------------------------------------------

TEST(AudioMixer, VoicesKeepTheirClipsAliveWhileAnotherThreadMixes) {
    // The SDL device mixes on its own thread while the game starts, stops and drops clips.
    AudioMixer mixer;
    // The lambda uses the mixer by reference, so the thread must be joined before the mixer goes
    // out of scope.
    std::thread audio([&] {
        std::vector<float> block(2 * 64);
        for (int i = 0; i < 2000; ++i) {
            mixer.Mix(block.data(), 64, 2, 48000);
            // Checked while voices come and go: about eight voices at 0.25 each can add up to more
            // than 1, so the limiter has work to do here too.
            for (float s : block)
                ASSERT_TRUE(s >= -1.0f && s <= 1.0f);
            std::this_thread::yield();  // a device asks for blocks now and then, not nonstop
        }
    });
    std::vector<AudioMixer::VoiceId> ids;
    for (int i = 0; i < 1000; ++i) {
        // The only reference to each clip moves into the mixer at once.
        ids.push_back(mixer.Start(Constant("n", 0.005f, 0.5f), 0.5f, i % 4 == 0));
        // Stops the voice started eight rounds earlier. It may have run out by then, so Stop must
        // accept the id of a voice that has already ended.
        if (i >= 8) mixer.Stop(ids[static_cast<size_t>(i) - 8]);
        mixer.Collect();
        (void)mixer.Position(ids.back());
    }
    audio.join();
    // Most of these ids were stopped in the loop above, so a second Stop must do no harm.
    // Afterwards not one voice may be left.
    for (AudioMixer::VoiceId id : ids)
        mixer.Stop(id);
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

}  // namespace
}  // namespace rt
