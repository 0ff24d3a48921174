#pragma once
// A tutorial hand: while shown it traces its gesture, a path of straight segments through the
// local positions of its path set's children, in 1.5 s of real time (the tutorial holds the
// game still meanwhile), and starts the path again from its first point, over and over.

#include <vector>

#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/scene/behaviour.h"
#include "platform/tween/tween.h"

class TutorialHand : public rt::Behaviour {
public:
    static constexpr int kPathPoints = 16;
    static constexpr float kPathSeconds = 1.5f;

    // The rectangle whose first 16 children mark the path (scene); it shares the hand's
    // parent space.
    rt::RectTransform* posSet = nullptr;
    // The path, read from posSet's children when the hand wakes.
    std::vector<rt::Vector3> pathPos;
    // The hand's own rectangle, found at wake.
    rt::RectTransform* rect = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    // Stops the gesture and puts the hand at the path's start.
    void OnDisable() override;

private:
    rt::Tween path_;
};
