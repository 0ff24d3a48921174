#pragma once
// The animation a piece of a tutorial panel plays by itself each time it is shown, chosen by
// its role (set in the scene). All run in real time, so they move while the tutorial holds the
// game still. Hiding a piece stops its animation and puts it back as it was: the spotlight
// back to nine times its size, so that every showing shrinks it onto its spot.

#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/scene/behaviour.h"
#include "platform/tween/tween.h"

class TutorialTween : public rt::Behaviour {
public:
    enum class Type {
        StageGuide1 = 0,  // swings to local (110, -42) and back, over and over
        TutorialBG = 1,   // the spotlight: shrinks from 9 times its size to 1 over 0.3 s
        Touch = 2,        // pulses between its scale and 1.1
    };

    // The spotlight's size while hidden, from which every showing shrinks it.
    static constexpr float kHiddenSpotlightScale = 9;

    // The role (scene).
    Type myType = Type::StageGuide1;
    // Its own rectangle, found at wake.
    rt::RectTransform* rect = nullptr;

protected:
    // Finds the rectangle and notes the pose that hiding puts back.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    rt::Tween tween_;
    rt::Vector3 startPos_;
    rt::Vector3 startScale_;
};
