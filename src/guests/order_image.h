#pragma once
// The order bubbles above the plates, one per plate for each order size. Set s (0, 1, 2) holds
// the bubbles of orders of s + 1 items, its child p the bubble of plate p. A bubble's child 0
// is its background picture, with the item pictures 0..s as its children; its child 1 is the
// bar frame, holding the satisfaction bar as child 0.

#include <array>

#include "platform/fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"

class OrderImage : public rt::Behaviour {
public:
    static constexpr int kSetCount = 3;

    // Global instance slot, taken at wake if empty.
    static rt::InstanceSlot<OrderImage> instance;

    // The bubble sets by order size minus 1 (scene).
    std::array<rt::GameObject*, kSetCount> orderImageSets{};

    // The bubble of plate `plateNum` for orders of `orderCnt` + 1 items, or null when there is
    // none.
    rt::GameObject* GetOrderImage(int orderCnt, int plateNum) const;

protected:
    void Awake() override;
};
