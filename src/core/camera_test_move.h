#pragma once
// The entrance move of a camera, played each time its object is shown (the start view's intro
// sweep, a mini-game's camera); hidden, the camera goes back to the pose and size it had when
// it woke, so that every showing replays the move from there. Moves and turns are in world
// space. On day index 0 the end of the intro sweep opens the tutorial's money display step,
// unless a day start is already on its way.

#include <array>

#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/scene/behaviour.h"
#include "platform/tween/tween.h"

class CameraTestMove : public rt::Behaviour {
public:
    // Which entrance this camera plays (scene): 1 the start view's intro sweep, 2 a rise, 4 the
    // knife mini-game's pan (StartTween), 5 a zoom; any other value plays nothing.
    int typeCnt = 0;
    // The camera, taken at wake.
    rt::Camera* myCam = nullptr;
    // The pose and size saved at wake.
    rt::Vector3 startPos;
    rt::Quaternion startRot = rt::Quaternion::Identity();
    float ortSize = 0;

    // The pan of the knife mini-game's camera (typeCnt 4 only): +64 along x over 12.8 s.
    void StartTween();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void IntroEnded();

    std::array<rt::Tween, 3> moves_{};
};
