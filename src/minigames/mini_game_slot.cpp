/*
 * Takes a one-time snapshot of everything below the slot's world object when it wakes, depth first
 * with parents before children, and plays it back on demand. Restore touches only what was
 * recorded, through plain pointers, so those objects must still exist. The world object itself is
 * left out.
 */
#include "minigames/mini_game_slot.h"

#include "platform/scene/object.h"

void MiniGameSlot::Awake() {
    for (rt::GameObject* child : Object().Children())
        Save(*child);
}

void MiniGameSlot::Save(rt::GameObject& object) {
    objects_.push_back({&object, object.Parent(), object.ActiveSelf(), object.LocalPosition(),
                        object.LocalScale(), object.LocalRotation()});
    for (rt::Rigidbody* body : object.GetComponents<rt::Rigidbody>())
        bodies_.push_back({body, body->isKinematic, body->useGravity, body->constraints});
    for (rt::Collider* collider : object.GetComponents<rt::Collider>())
        switches_.push_back({collider, collider->Enabled()});
    for (rt::Behaviour* behaviour : object.GetComponents<rt::Behaviour>())
        switches_.push_back({behaviour, behaviour->Enabled()});
    for (rt::GameObject* child : object.Children())
        Save(*child);
}

void MiniGameSlot::Restore() {
    // Parents first (they were saved first), so that a piece moved elsewhere comes home
    // before its own pose is set.
    for (const SavedObject& s : objects_) {
        if (s.object->Parent() != s.parent) s.object->SetParent(s.parent, false);
        s.object->SetLocalPose(s.position, s.rotation, s.scale);
        s.object->SetActive(s.active);
    }
    for (const SavedBody& s : bodies_) {
        s.body->isKinematic = s.isKinematic;
        s.body->useGravity = s.useGravity;
        s.body->constraints = s.constraints;
        // Without zeroing, a piece would carry the last round's motion into its restored place.
        s.body->SetVelocity(rt::Vector3::Zero());
        s.body->SetAngularVelocity(rt::Vector3::Zero());
    }
    // Switches go last, so that anything turned on or off while the objects above were shown again
    // is overruled by the saved state.
    for (const SavedSwitch& s : switches_)
        s.component->SetEnabled(s.enabled);
}
