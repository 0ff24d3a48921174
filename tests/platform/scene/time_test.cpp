/*
 * Checks the engine's clocks against a component that counts its own callbacks. The fixture loads
 * a scene with one such counter, each test runs frames of a chosen length or number, and the
 * counts are then compared with game time, real time and the fixed step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine_fixture.h"

namespace rt {
namespace {

class FixedCounter : public Behaviour {
public:
    int fixed = 0;
    int frames = 0;
    float lastFixedDelta = 0;

protected:
    void FixedUpdate() override {
        ++fixed;
        // Read inside the fixed callback, the delta is the fixed step of 0.02 and not the length
        // of the frame.
        lastFixedDelta = GetEngine().GetTime().DeltaTime();
    }
    void Update() override { ++frames; }
};

class TimeTest : public ::testing::Test, public testing::EngineFixture {
protected:
    void SetUp() override {
        Scene& s = Load([](Scene& s) { s.CreateObject("C").AddComponent<FixedCounter>(); });
        // The scene owns the component; this pointer is just a view of it.
        counter = s.Find("C")->GetComponent<FixedCounter>();
    }
    FixedCounter* counter = nullptr;
};

TEST_F(TimeTest, FixedStepsFollowGameTimeInHundredthsOfASecond) {
    // 60 frames make one second, and 1.0 / 0.02 gives 50 fixed steps.
    Frames(60);
    EXPECT_EQ(counter->fixed, 50);
    EXPECT_FLOAT_EQ(counter->lastFixedDelta, 0.02f);
    EXPECT_NEAR(engine.GetTime().GameTime(), 1.0, 1e-9);
}

TEST_F(TimeTest, GameSpeedScalesGameTimeButNotRealTime) {
    engine.GetTime().SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(counter->fixed, 0);
    EXPECT_EQ(counter->frames, 60);
    EXPECT_NEAR(engine.GetTime().GameTime(), 0.0, 1e-12);
    EXPECT_NEAR(engine.GetTime().RealTime(), 1.0, 1e-9);
    // 30 frames are half a second of real time, doubled to 1.0 of game time. The paused second
    // added no steps, so the total is 50.
    engine.GetTime().SetTimeScale(2);
    Frames(30);
    EXPECT_NEAR(engine.GetTime().GameTime(), 1.0, 1e-9);
    EXPECT_EQ(counter->fixed, 50);
}

TEST_F(TimeTest, ALongFrameIsCappedAtAThirdOfASecond) {
    engine.RunFrame(2.0);
    EXPECT_NEAR(engine.GetTime().RealTime(), 1.0 / 3.0, 1e-9);
    EXPECT_NEAR(engine.GetTime().UnscaledDeltaTime(), 1.0 / 3.0, 1e-6);
    // 0.3333 / 0.02 is 16.67, and only whole steps run.
    EXPECT_EQ(counter->fixed, 16);
}

TEST_F(TimeTest, AFrameStepThatIsNotFiniteCountsAsZero) {
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        engine.RunFrame(bad);
        EXPECT_EQ(engine.GetTime().UnscaledDeltaTime(), 0.0f) << bad;
        EXPECT_EQ(engine.GetTime().DeltaTime(), 0.0f) << bad;
    }
    EXPECT_EQ(engine.GetTime().RealTime(), 0.0);
    EXPECT_EQ(engine.GetTime().GameTime(), 0.0);
    EXPECT_EQ(counter->fixed, 0);
    // The clocks and the fixed steps go on as if the bad frames had taken no time.
    Frames(60);
    EXPECT_NEAR(engine.GetTime().GameTime(), 1.0, 1e-9);
    EXPECT_NEAR(engine.GetTime().RealTime(), 1.0, 1e-9);
    EXPECT_EQ(counter->fixed, 50);
}

TEST_F(TimeTest, AdvanceRunsWholeHeadlessFrames) {
    // 2.5 seconds at 60 frames a second are 150 frames.
    engine.Advance(2.5);
    EXPECT_EQ(engine.GetTime().FrameCount(), 150);
}

}  // namespace
}  // namespace rt
