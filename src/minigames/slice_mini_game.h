#pragma once
// The knife mini-game's input, on a knife slot's world: while the player holds a finger on
// the screen the knife chops (the camera zooms in a little, the plane cuts every 0.05 s, the
// knife swings and the phone pulses every 0.1 s); letting go stops it. The plane meeting an
// obstacle stops it too and blocks the knife for 1.6 s, during which presses are ignored.
// Enabled by the mini-game flow when the player touches the slot's start overlay; the plane
// disables it when its sweep ends.

#include "platform/fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"
#include "platform/tween/tween.h"

class GuestTween;
class SlicerPlaneMiniGame;

class SliceMiniGame : public rt::Behaviour {
public:
    // How long an obstacle blocks the knife.
    static constexpr float kBlockSeconds = 1.6f;
    // Time between two cuts of the chop rhythm.
    static constexpr float kCutStep = 0.05f;
    // The camera's field of view while chopping and at rest.
    static constexpr float kChopFieldOfView = 32;
    static constexpr float kRestFieldOfView = 35;

    // Global instance slot, taken by the game each time it is enabled.
    static rt::InstanceSlot<SliceMiniGame> instance;

    // --- scene -------------------------------------------------------------------------------
    SlicerPlaneMiniGame* slicer = nullptr;
    // The knife model (a mini-game knife role).
    GuestTween* knife = nullptr;
    rt::Camera* miniCam = nullptr;

    // --- state -------------------------------------------------------------------------------
    // The running zoom.
    rt::Tween camTween;
    // The knife may chop; false while an obstacle blocks it.
    bool isTrue = true;

    // Ends a chop burst (on release: true); false also blocks the knife for 1.6 s (the plane
    // met an obstacle).
    void StopKnife(bool _isTrue);
    // True while the chop rhythm runs.
    bool IsChopping() const { return chopping_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    rt::Task ChopDelay();
    rt::Task BlockDelay();
    void Zoom(float fieldOfView);

    bool chopping_ = false;
};
