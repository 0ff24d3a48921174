#include "platform/scene/time.h"

#include <algorithm>
#include <cmath>

namespace rt {

int Time::BeginFrame(double realDelta) {
    // A step that is not finite would leave the clocks NaN for good; like a negative one, it
    // counts as 0.
    double dt = std::isfinite(realDelta) ? std::clamp(realDelta, 0.0, kMaximumDeltaTime) : 0.0;
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(dt);
    double scaled = dt * timeScale_;
    deltaTime_ = static_cast<float>(scaled);
    realTime_ += dt;
    gameTime_ += scaled;
    fixedAccumulator_ += scaled;
    // A small tolerance keeps 1/60 s frames from drifting a step late through rounding.
    int steps = 0;
    while (fixedAccumulator_ >= kFixedDeltaTime - 1e-9) {
        fixedAccumulator_ -= kFixedDeltaTime;
        ++steps;
    }
    return steps;
}

void Time::BeginFixedStep() {
    inFixedStep_ = true;
    fixedTime_ += kFixedDeltaTime;
    ++fixedStepCount_;
}

}  // namespace rt
