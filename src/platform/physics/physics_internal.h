#pragma once
// Inside the physics layer: what each component keeps on the Bullet side. Only the physics
// sources include this header (it pulls in Bullet); game code sees physics.h.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics.h"

namespace rt {

class CharacterJoint;

struct BodyProxy;
struct ColliderProxy;

// A world pose without scale.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    bool operator==(const Pose&) const = default;
};

// Which layers collide with which: bit b of rows[a] is set when layers a and b collide.
struct LayerMatrix {
    std::array<uint32_t, 32> rows;
    LayerMatrix() { rows.fill(PhysicsWorld::kAllLayers); }
    bool Collide(int a, int b) const { return (rows[static_cast<size_t>(a)] >> b) & 1u; }
};

// What the collision filter reads from a Bullet object's user pointer.
struct FilterInfo {
    uint32_t layerBits = 0;         // layers of the object's colliders
    uint32_t collideBits = 0;       // layers those colliders collide with
    BodyProxy* body = nullptr;      // the body it is (or rides on); null when static
    ColliderProxy* leaf = nullptr;  // the collider of a single-collider object; null for bodies
    bool dynamic = false;
    bool trigger = false;
};

// What a collider's Bullet shape was built from; a difference means a rebuild.
struct ShapeKey {
    ShapeDesc desc;
    Vector3 scale;
    bool onBody = false;  // a moving shape must be convex
    bool operator==(const ShapeKey&) const = default;
};

struct ColliderProxy {
    enum class Placement { None, Child, Leaf };

    explicit ColliderProxy(Collider& c) : collider(&c) {}

    Collider* collider;
    uint64_t id = 0;  // creation order (0 until registered): orders results and callbacks
    const LayerMatrix* matrix = nullptr;
    int layer = 0;
    std::unique_ptr<btCollisionShape> shape;
    Vector3 shapeOrigin;  // BuiltShape::origin
    std::optional<ShapeKey> key;
    // None: outside the simulation. Child: part of `owner`'s compound shape. Leaf: its own
    // Bullet object, static or (a trigger) riding on `owner`.
    Placement placement = Placement::None;
    BodyProxy* owner = nullptr;
    Pose relative;  // pose in the owner's body frame when the compound was built
    std::unique_ptr<btCollisionObject> leaf;
    Pose leafPose;
    FilterInfo filter;
    // What the sync last looked at: while its object tells no change and these stay, the
    // collider is as the sync left it.
    bool seenEnabled = false, seenTrigger = false;
    bool takesPart = false;  // in the world's list of colliders taking part
    bool told = false;       // in the world's list of colliders to look at
};

struct BodyProxy {
    struct Explosion {
        float force;
        Vector3 centre;
        float radius;
    };
    // Settings last given to Bullet; a difference wakes the body.
    struct Applied {
        float mass = -1, drag = -1, angularDrag = -1;
        bool useGravity = false;
        RigidbodyConstraints constraints = RigidbodyConstraints::None;
        bool operator==(const Applied&) const = default;
    };

    // Creates the Bullet body (empty, outside any world).
    explicit BodyProxy(Rigidbody& owner);

    Rigidbody* body;
    uint64_t id = 0;  // 0 until registered
    FilterInfo filter;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<ColliderProxy*> children;  // compound order
    // The body uses its only child's shape itself (Bullet sweeps fast bodies only when their
    // shape is convex, and a compound is not); otherwise the compound.
    bool direct = false;
    Vector3 centerOfMass;  // in the object's frame, unscaled
    bool takesPart = false;
    bool inWorld = false;
    bool shapeDirty = true;
    bool layersChanged = false;
    bool kinematic = false;  // as added to the world
    Applied applied;
    Pose written;                // the object's pose after physics last wrote it
    Pose lastTarget;             // the pose physics last asked for
    Pose previous, current;      // the last two simulated poses, for interpolation
    bool told = false;           // its object told a change since the last sync
    bool moved = false;          // ... at the latest sync
    bool forcesPending = false;  // in the world's list of bodies with forces or velocities set
    bool movedByCode = false;    // moved by code since the last step (while poses are written)
    int depth = 0;               // of its object in the hierarchy, as the sync last saw it

    // Set by the component between steps.
    Vector3 velocity, angularVelocity;
    bool velocitySet = false, angularVelocitySet = false;
    Vector3 impulse;         // mass-scaled velocity change for the next step
    Vector3 velocityChange;  // velocity change for the next step
    std::vector<Explosion> explosions;
};

struct JointProxy {
    // What the rest pose was taken for; a difference takes it again.
    struct RestKey {
        Ref<Rigidbody> connected;  // a body destroyed and another at its address differ
        Vector3 anchor, axis, swingAxis;
        // Whether the joint's settings are still these; compared in place every step.
        bool Holds(const CharacterJoint& joint) const;
    };
    // The rest pose: where the joint's frame sits on the connected object, in its local space
    // (position, unscaled) and relative to its rotation.
    struct Rest {
        RestKey key;
        Vector3 connectedAnchor;
        Quaternion frameInConnected;
    };
    // Limits and spring: as the joint holds them (degrees, unclamped), or as last given to
    // Bullet (radians, clamped).
    struct Limits {
        float lowTwist = 0, highTwist = 0, swing1 = 0, swing2 = 0, spring = 0, damper = 0;
        bool operator==(const Limits&) const = default;
    };

    explicit JointProxy(CharacterJoint& owner) : joint(&owner) {}

    CharacterJoint* joint;
    bool registered = false;
    std::optional<Rest> rest;
    // In the world while set; body A is the connected body, body B the joint's own.
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    BodyProxy* own = nullptr;
    BodyProxy* connected = nullptr;
    bool collisionEnabled = false;  // as added to the world
    std::optional<Limits> applied;
    Limits read;                    // the joint's settings that `applied` was made from
    const char* problem = nullptr;  // last logged
    // The bodies found for the joint, kept while its connectedBody and the world's bodies
    // stay as they were.
    struct Found {
        const Rigidbody* connectedBody = nullptr;
        BodyProxy* own = nullptr;
        BodyProxy* connected = nullptr;
        const char* problem = nullptr;
    };
    std::optional<Found> found;
    // It held nothing at the last sync for want of its own body taking part; any change of its
    // object clears this.
    bool idle = false;
};

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(const Pose& p) {
    return btTransform(ToBt(p.rotation), ToBt(p.position));
}
inline Pose FromBt(const btTransform& t) {
    return {FromBt(t.getOrigin()), FromBt(t.getRotation())};
}

// A Bullet shape for a collider's description at a world scale. Without a shape, `problem`
// says why, or is null when there is simply nothing to build (a mesh collider without mesh).
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    const char* problem = nullptr;
    // Where the shape's origin lies in the collider's scaled frame: hulls are centred on their
    // box, so that a body made of one hull can use it as it is.
    Vector3 origin;
};
BuiltShape BuildShape(const ShapeKey& key);

// The world pose of the collider's shape: its object's, moved by the scaled centre and the
// shape's origin.
Pose ColliderPoseOf(const ColliderProxy& c);
// Offset of the shape from its object's origin, in the object's scaled frame.
Vector3 ShapeOffsetOf(const ColliderProxy& c);

}  // namespace rt
