#include "food/grill_position_check.h"

rt::InstanceSlot<GrillPositionCheck> GrillPositionCheck::instance{"GrillPositionCheck"};

void GrillPositionCheck::Awake() {
    instance.Take(*this);
}

void GrillPositionCheck::OnEnable() {
    instance.Replace(*this);
}

void GrillPositionCheck::StartGrillPosSet() {
    auto record = [&](auto& slots) {
        for (size_t i = 0; i < slots.size(); ++i)
            if (rt::GameObject* slot = Object().GetChild(static_cast<int>(i)))
                slots[i] = slot->Position();
    };
    if (fireCnt != 0)
        record(smallGrillPos);
    else
        record(grillPos);
}
