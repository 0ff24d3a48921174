#pragma once
// On each mini-game slot's world: remembers the scene state of everything under it when it
// first wakes (which objects are shown, where they lie, their parents, bodies, colliders and
// behaviours switched on or off) and puts it all back on Restore, so that a slot played again
// starts as new: cut food whole again, pieces out of the boxes, the candy small.

#include <vector>

#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/physics/physics.h"
#include "platform/scene/behaviour.h"

class MiniGameSlot : public rt::Behaviour {
public:
    // Back to the state of the first wake (nothing before it); called by the mini-game flow
    // before it shows the slot.
    void Restore();

protected:
    void Awake() override;

private:
    struct SavedObject {
        rt::GameObject* object;
        rt::GameObject* parent;
        bool active;
        rt::Vector3 position, scale;
        rt::Quaternion rotation;
    };
    struct SavedBody {
        rt::Rigidbody* body;
        bool isKinematic, useGravity;
        rt::RigidbodyConstraints constraints;
    };
    struct SavedSwitch {
        rt::Component* component;
        bool enabled;
    };
    void Save(rt::GameObject& object);

    std::vector<SavedObject> objects_;
    std::vector<SavedBody> bodies_;
    std::vector<SavedSwitch> switches_;
};
