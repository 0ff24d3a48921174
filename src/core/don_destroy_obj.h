#pragma once
// Marks its object, when it wakes, to survive the loading of another scene.

#include "platform/scene/behaviour.h"

class DonDestroyObj : public rt::Behaviour {
protected:
    void Awake() override;
};
