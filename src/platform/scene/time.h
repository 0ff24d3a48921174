#pragma once
// Game time and real time of the frame loop.
//
// Game time ("scaled") advances by the real delta times the game speed (timeScale); real time
// ("unscaled") ignores the game speed. One frame's real delta is capped at 1/3 s; a negative
// or non-finite one counts as 0. Physics runs in fixed 0.02 s steps of game time.

#include <cstdint>

namespace rt {

class Time {
public:
    static constexpr double kFixedDeltaTime = 0.02;
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    // Game time since start, in seconds (frozen while the game speed is 0).
    double GameTime() const { return gameTime_; }
    // Real time since start, in seconds.
    double RealTime() const { return realTime_; }
    // Game seconds of this frame; inside a fixed step, the fixed step length.
    float DeltaTime() const {
        return inFixedStep_ ? static_cast<float>(kFixedDeltaTime) : deltaTime_;
    }
    // Real seconds of this frame.
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float FixedDeltaTime() const { return static_cast<float>(kFixedDeltaTime); }
    // Game time at the start of the current (or last) fixed step.
    double FixedTime() const { return fixedTime_; }
    // Number of the current frame, counting from 1 for the first frame.
    int64_t FrameCount() const { return frameCount_; }
    int64_t FixedStepCount() const { return fixedStepCount_; }

    // The game speed: 1 normal, 0 paused. Negative values are treated as 0.
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // --- driven by the engine ---------------------------------------------------------------
    // Starts a frame of `realDelta` seconds (capped; 0 when negative or not finite); returns how
    // many fixed steps are due.
    int BeginFrame(double realDelta);
    void BeginFixedStep();
    void EndFixedStep() { inFixedStep_ = false; }

private:
    double gameTime_ = 0;
    double realTime_ = 0;
    double fixedTime_ = 0;
    double fixedAccumulator_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    int64_t frameCount_ = 0;
    int64_t fixedStepCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace rt
