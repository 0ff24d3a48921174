#pragma once
// The grill's slots: the world position of each slot and whether it is taken. A grill object
// has three slots (fireCnt 0) or two (any other fireCnt); slot i lies at the object's child i.
// The grill shown last is the one in use.

#include <array>

#include "platform/fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"

class GrillPositionCheck : public rt::Behaviour {
public:
    // The grill in use: taken at wake if empty, and by every grill when it is shown.
    static rt::InstanceSlot<GrillPositionCheck> instance;

    // Slots of the three-slot layout; (0, 0, 0) marks a taken slot.
    std::array<rt::Vector3, 3> grillPos{};
    // Slots of the two-slot layout.
    std::array<rt::Vector3, 2> smallGrillPos{};
    // The play-field camera (scene).
    rt::Camera* subCam = nullptr;
    // 0: three slots; otherwise two.
    int fireCnt = 0;

    // Records every slot of the layout in use from the children's world positions, all free.
    // Called by the stage set-up after it placed the day's grill.
    void StartGrillPosSet();

protected:
    void Awake() override;
    void OnEnable() override;
};
