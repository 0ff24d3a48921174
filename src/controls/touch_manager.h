#pragma once
// The player's vibration setting, which gates every haptic pulse of the game: callers read
// `isVibrate` before they send one. Stored inverted under "VibrateState" (0 on, 1 off), so
// that an absent key means on.

#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"

class TouchManager : public rt::Behaviour {
public:
    // Global instance slot, taken at wake if empty.
    static rt::InstanceSlot<TouchManager> instance;

    // Vibration on; read from the store when the object starts.
    bool isVibrate = true;

    // Whether vibration is on.
    bool GetVibrateState() const { return isVibrate; }
    // Toggles vibration and stores the new setting (without flushing); called by the settings
    // panel.
    void SetVibrateState();

protected:
    void Awake() override;
    void Start() override;
};
