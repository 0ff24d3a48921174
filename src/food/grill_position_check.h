#pragma once
// The grill's slots: the world position of each slot and whether it is taken. A grill object
// has three slots (fireCnt 0) or two (any other fireCnt); slot i lies at the object's child i.
// A taken slot's stored position is (0, 0, 0); freeing it copies the child's position back.
// The grill shown last is the one in use. A slot number outside the layout in use is refused
// everywhere: it takes, frees and names nothing.

#include <array>
#include <span>

#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"

class GrillPositionCheck : public rt::Behaviour {
public:
    // The grill in use: taken at wake if empty, and by every grill when it is shown.
    static rt::InstanceSlot<GrillPositionCheck> instance;

    // The tap distances from the grill's centre that count as near (the middle), in pixels of
    // the 1080 x 1920 reference screen, for the two-slot and the three-slot layout.
    static constexpr float kTwoSlotNearPixels = 50.5f;
    static constexpr float kThreeSlotNearPixels = 132.5f;
    static constexpr float kReferenceHeight = 1920;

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
    // The free slot for the food being sent, chosen from where the pointer is relative to the
    // grill's centre on the screen, or -1 when every slot is taken. Called by MoveToGrill.
    int GetGrillPosNum() const;
    // Takes slot `grillNum` of the layout in use. Called by MoveToGrill after GetGrillPosNum.
    void SetGrillPosZero(int grillNum);
    // Frees slot `grillPosNum` (a food left the grill, or a burnt one was tapped away).
    void SetGrillPos(int grillPosNum);
    // True while some slot of the layout in use is free.
    bool GrillCheck() const;
    // The stored position of slot `grillNum` of the layout in use: where a food sent there
    // flies; (0, 0, 0) when the slot is taken or outside the layout.
    rt::Vector3 SlotPosition(int grillNum) const;
    // The slots of the layout in use.
    std::span<const rt::Vector3> Slots() const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::span<rt::Vector3> EditSlots();
    // Pointer x minus the grill's projected x, scaled to the reference screen height.
    float ReferenceOffset() const;
};
