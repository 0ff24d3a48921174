/*
 * Checks when coroutines start, resume and end. A behaviour offers small sequences that write a
 * note with the frame number at each step, and the tests start them, run frames of 1/60 s and
 * compare the notes. The fixture runs one frame first, so a sequence started right away begins at
 * frame 1. Where notes cannot show that a sequence was really freed, the use count of a shared
 * token or the engine's count of coroutines does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine_fixture.h"

namespace rt {
namespace {

// A behaviour that runs the sequences the tests hand it and notes the frame of each step.
class Runner : public Behaviour {
public:
    std::vector<std::string> notes;
    int64_t Frame() const { return GetEngine().GetTime().FrameCount(); }
    void Note(const std::string& what) { notes.push_back(what + "@" + std::to_string(Frame())); }

    Task WaitGame(float s) {
        Note("begin");
        co_await WaitForSeconds{s};
        Note("end");
    }
    Task WaitReal(float s) {
        co_await WaitForSecondsRealtime{s};
        Note("real");
    }
    Task Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            co_await WaitForFrame{};
            Note("tick");
        }
    }
    Task HideSelfThenWait() {
        Note("before-hide");
        // The sequence is still running while it hides its own object, so it cannot be destroyed
        // here and goes only when it reaches its next wait.
        Object().SetActive(false);
        Note("after-hide");  // the body runs on to its next wait
        co_await WaitForFrame{};
        Note("never");
    }
    // The token is taken by value and so lives in the coroutine's frame: its use count falls when
    // that frame is destroyed. The wait of 10 s does not run out in the tests that use it.
    Task Guarded(std::shared_ptr<int> token) {
        co_await WaitForSeconds{10};
        (void)token;
    }
    Task FixedWait() {
        co_await WaitForFixedUpdate{};
        Note("fixed");
    }
};

class CoroutineTest : public ::testing::Test, public testing::EngineFixture {
protected:
    void SetUp() override {
        Scene& s = Load([](Scene& s) { s.CreateObject("Runner").AddComponent<Runner>(); });
        runner = s.Find("Runner")->GetComponent<Runner>();
        Frames(1);
    }
    Runner* runner = nullptr;
};

TEST_F(CoroutineTest, StartingRunsTheBodyAtOnceUpToTheFirstWait) {
    runner->StartCoroutine(runner->WaitGame(1.0f));
    EXPECT_EQ(runner->notes, (std::vector<std::string>{"begin@1"}));
}

TEST_F(CoroutineTest, GameWaitResumesInTheFirstFrameByWhichTheTimeHasPassed) {
    // Table of waits in seconds and the frames (at 1/60 s) after which they resume.
    struct Case {
        float seconds;
        int frames;
    };
    // A wait of 0 s still takes one frame. 0.02 s is 1.2 frames and so ends in the second, while
    // 1.5 s is 90 frames exactly, where rounding in the summed time must not cost one more.
    for (Case c :
         {Case{0.0f, 1}, Case{1.0f / 60, 1}, Case{0.02f, 2}, Case{1.5f, 90}, Case{3.5f, 210}}) {
        // The runner is shared by the cases and its frame count keeps growing, so the notes are
        // cleared and the expected frame is counted from `start`.
        runner->notes.clear();
        int64_t start = runner->Frame();
        runner->StartCoroutine(runner->WaitGame(c.seconds));
        // One frame before the end there is only "begin"; the frame after brings "end".
        Frames(c.frames - 1);
        EXPECT_EQ(runner->notes.size(), 1u) << c.seconds;
        Frames(1);
        ASSERT_EQ(runner->notes.size(), 2u) << c.seconds;
        EXPECT_EQ(runner->notes[1], "end@" + std::to_string(start + c.frames)) << c.seconds;
    }
}

TEST_F(CoroutineTest, GameWaitsFreezeAtSpeedZeroWhileRealWaitsGoOn) {
    runner->StartCoroutine(runner->WaitGame(0.5f));
    runner->StartCoroutine(runner->WaitReal(0.5f));
    engine.GetTime().SetTimeScale(0);
    Frames(120);
    // The real wait takes 30 frames from frame 1 and ends at 31. The game wait stands still until
    // frame 121 and needs its full 30 frames after that, so it ends at 151.
    EXPECT_EQ(runner->notes, (std::vector<std::string>{"begin@1", "real@31"}));
    engine.GetTime().SetTimeScale(1);
    Frames(30);
    EXPECT_EQ(runner->notes.back(), "end@151");
}

TEST_F(CoroutineTest, FrameWaitsResumeOncePerFrame) {
    runner->StartCoroutine(runner->Ticks(3));
    Frames(5);
    // The first wait resumes in the frame after the start, so three ticks fill frames 2 to 4 and
    // the last two frames add nothing.
    EXPECT_EQ(runner->notes, (std::vector<std::string>{"tick@2", "tick@3", "tick@4"}));
}

TEST_F(CoroutineTest, StopOneAndStopAllDestroyTheFrames) {
    auto token = std::make_shared<int>(0);
    Coroutine a = runner->StartCoroutine(runner->Guarded(token));
    runner->StartCoroutine(runner->Guarded(token));
    // The test's own pointer and one in each of the two waiting sequences.
    EXPECT_EQ(token.use_count(), 3);
    EXPECT_TRUE(a.IsRunning());
    runner->StopCoroutine(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_EQ(token.use_count(), 2);  // the frame and its locals are gone
    runner->StopAllCoroutines();
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(engine.Coroutines().Count(), 0u);
}

TEST_F(CoroutineTest, HidingTheObjectStopsItsSequencesForGood) {
    runner->StartCoroutine(runner->Ticks(100));
    Frames(2);
    runner->Object().SetActive(false);
    Frames(2);
    runner->Object().SetActive(true);
    Frames(3);
    // Ticks 2 and 3 came before the hiding. Showing the object again does not bring the sequence
    // back.
    EXPECT_EQ(runner->notes, (std::vector<std::string>{"tick@2", "tick@3"}));
    EXPECT_EQ(engine.Coroutines().Count(), 0u);
}

TEST_F(CoroutineTest, DisablingOnlyTheBehaviourKeepsItsSequences) {
    runner->StartCoroutine(runner->Ticks(2));
    // The object itself stays active, and it is the object, not the behaviour's switch, that the
    // sequences depend on.
    runner->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(runner->notes.size(), 2u);
}

TEST_F(CoroutineTest, ASequenceThatHidesItsOwnObjectEndsAtItsNextWait) {
    runner->StartCoroutine(runner->HideSelfThenWait());
    Frames(3);
    EXPECT_EQ(runner->notes, (std::vector<std::string>{"before-hide@1", "after-hide@1"}));
    EXPECT_EQ(engine.Coroutines().Count(), 0u);
}

TEST_F(CoroutineTest, InvokeCallsOnceAfterTheDelayInGameTime) {
    int calls = 0;
    runner->Invoke([&] { ++calls; }, 0.5f);
    // 0.5 s is 30 frames: after 29 nothing has been called, and the next one makes the call.
    Frames(29);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(CoroutineTest, SequencesOnHiddenObjectsAreNotStarted) {
    runner->Object().SetActive(false);
    Coroutine c = runner->StartCoroutine(runner->Ticks(1));
    EXPECT_FALSE(c.IsRunning());
    // The refusal leaves one line in the log, and the handle that comes back is simply not
    // running.
    EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(CoroutineTest, FixedWaitResumesAfterTheNextPhysicsStepAndNotAtSpeedZero) {
    // At speed zero there are no physics steps, so a wait for one goes on however many frames
    // pass.
    engine.GetTime().SetTimeScale(0);
    runner->StartCoroutine(runner->FixedWait());
    Frames(10);
    EXPECT_TRUE(runner->notes.empty());
    engine.GetTime().SetTimeScale(1);
    Frames(2);  // 2/60 s holds one 0.02 s step
    EXPECT_EQ(runner->notes.size(), 1u);
}

TEST_F(CoroutineTest, DestroyingTheOwnerEndsItsSequences) {
    auto token = std::make_shared<int>(0);
    runner->StartCoroutine(runner->Guarded(token));
    engine.ActiveScene().Destroy(runner->Object());
    // Destroying waits for the end of the frame, and only then is the sequence's token let go.
    Frames(1);
    EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
}  // namespace rt
