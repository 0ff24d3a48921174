#pragma once
// The drive-off cut-scene played when the theme changes at a day clear: the truck drives
// through the old theme's scenery behind a fade while the play field resets.

#include "platform/fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"

class TruckMove : public rt::Behaviour {
public:
    // Global instance slot, taken at wake.
    static rt::InstanceSlot<TruckMove> instance;

    // Full-screen image used for the fade (scene).
    rt::Image* moveFade = nullptr;
    // Saved world position of the truck.
    rt::Vector3 startPos;
    // The theme being left, 0..3: which drive-off scenery (child 0..3) is shown. Child 4 is
    // the truck.
    int moveThemeNum = 0;

    // For a caller that passes the new theme: the theme being left is the one before it.
    void SetMoveThemeNum(int setValue);
    // End of the drive-off: truck back, fade out, scenery and cut-scene hidden.
    void ResetPosition();

protected:
    void Awake() override;
    void OnEnable() override;
};
