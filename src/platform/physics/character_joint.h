#pragma once
// Joints between bodies: a ball-and-socket joint with twist and swing limits and an optional
// spring towards its rest pose, for soft pieces bent by a small rig of bodies.
//
// Like bodies and colliders, a joint only holds settings; PhysicsWorld reads them at every
// fixed step, after the bodies have been synced, so changes take effect at the next step.
//  - The joint ties the Rigidbody on its own object to `connectedBody`. It takes part while
//    both bodies take part (shown, in the active scene) and at least one of them is dynamic;
//    otherwise it leaves the simulation and comes back when that holds again.
//  - Rest pose: the two bodies' relative pose when the joint first takes part. It is kept
//    when the joint leaves and comes back (hidden, kinematic toggled, teleported), and taken
//    again only when `connectedBody`, `anchor`, `axis` or `swingAxis` change.
//  - The joint's frame, at `anchor`: x along `axis` (twist), y along `swingAxis` made
//    perpendicular to it (swing 1), z = x cross y (swing 2). Angles are those of this body
//    relative to the connected one, measured from the rest pose: a turn of
//    Quaternion::AngleAxis(a, axis) is a twist of +a.
//  - A dynamic body on a child object of the connected body's object (a rig) moves with it
//    when that object is moved by code or a tween, so teleports keep the rig together.
// Add and remove at run time with AddComponent / DestroyComponent; SetEnabled has no effect.

#include <memory>

#include "platform/math/math.h"
#include "platform/scene/object.h"

namespace rt {

class Rigidbody;
struct JointProxy;

class CharacterJoint : public Component {
public:
    CharacterJoint();
    ~CharacterJoint() override;

    // The body this one hangs on, often on the parent object. Null, destroyed or the body on
    // this same object: the joint holds nothing (logged once).
    Ref<Rigidbody> connectedBody;
    // The pivot, in this object's local space (scaled with the object).
    Vector3 anchor;
    // Twist axis, in this object's local space; zero counts as (1, 0, 0).
    Vector3 axis{1, 0, 0};
    // Swing 1 axis, in this object's local space; only its part perpendicular to `axis`
    // counts (any perpendicular when none).
    Vector3 swingAxis{0, 1, 0};
    // Twist range in degrees about `axis`, taken in order and clamped to -180..180.
    float lowTwistLimit = -20;
    float highTwistLimit = 70;
    // Swing ranges in degrees, each +-limit: swing 1 about the swing axis (clamped to 0..85,
    // as angles about the middle axis of the joint's angle decomposition break down at 90),
    // swing 2 about the third axis (clamped to 0..180). A limit of 0 locks that axis. Each
    // angle is held on its own (a box of angles, not an elliptical cone): a turn on two axes
    // at once reaches a little further, and a piece pressed hard into two limits at once may
    // sink a few degrees past them.
    float swing1Limit = 40;
    float swing2Limit = 40;
    // Spring towards the rest pose on all three angles, in torque per radian, and its damper
    // in torque per radian per second; 0 and 0: no spring. Stiffness and damping too strong
    // for a fixed step are softened so that the rig stays stable.
    float spring = 0;
    float damper = 0;
    // Whether the two bodies collide with each other.
    bool enableCollision = false;

protected:
    void OnAttach() override;
    void OnObjectChanged() override;

private:
    std::unique_ptr<JointProxy> proxy_;
};

}  // namespace rt
