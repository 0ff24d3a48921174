#pragma once
// Rigid-body physics: bodies, colliders, the layer collision matrix and the world's queries.
//
// Components only hold settings; the engine's PhysicsWorld reads them at the start of every
// fixed step (and before every query), so settings changed by code take effect at the next
// step. One step, in order:
//  1. Sync: bodies and colliders of hidden objects, disabled colliders and removed bodies leave
//     the simulation (and come back when shown or enabled); kinematic bodies and static
//     colliders follow their transforms; a dynamic body whose transform was set by code is
//     teleported there; changed shapes (size, centre, scale, mesh) are rebuilt. Then joints
//     (character_joint.h) join or leave with their bodies.
//  2. Simulate 0.02 s (gravity (0, -9.81, 0)).
//  3. Write the poses of dynamic bodies back to their objects.
//  4. Callbacks: OnCollisionEnter when two colliders begin touching and at least one of them
//     belongs to a dynamic (non-kinematic) body; OnTriggerEnter/OnTriggerExit once per pair
//     when an overlap with a trigger begins or ends and at least one side has a body
//     (kinematic counts). Hiding an object or disabling a collider drops its pairs without
//     an exit. Each callback goes to every behaviour on the collider's object (enabled or
//     not) and, when the collider belongs to a body on an ancestor, to the behaviours on the
//     body's object too; a callback that hides or disables either side ends the delivery.
//
// A collider belongs to the body on its own object or on its nearest ancestor; colliders
// without any body are static. The object's world scale (LossyScale) scales the shapes.
// Bodies that stay nearly still for 0.4 s fall asleep; moving, hiding or reshaping what they
// rest on wakes them. A body hidden and shown again starts at rest.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/mesh.h"
#include "platform/scene/object.h"

namespace rt {

class Collider;
class Rigidbody;
struct BodyProxy;
struct ColliderProxy;

// Axes a body may not move along or turn about (world axes); combine with |.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
// True when `set` holds every flag of `flags`.
constexpr bool HasFlags(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flags)) ==
           static_cast<uint32_t>(flags);
}

// Whether the transform shown each frame is interpolated between the last two physics poses
// (Interpolate) or jumps once per fixed step (None).
enum class RigidbodyInterpolation { None, Interpolate };

// How AddForce treats its vector: a force or acceleration acts over one fixed step, an impulse
// or velocity change acts at once; Force and Impulse are divided by the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A body moved by the simulation (dynamic) or by its transform (kinematic). Add and remove it
// at run time with AddComponent / DestroyComponent; SetEnabled has no effect on it.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Mass in kilograms; values at or below zero count as a tiny positive mass.
    float mass = 1;
    // Linear damping: each step the velocity shrinks by drag * 0.02 of itself.
    float drag = 0;
    // Angular damping, as drag.
    float angularDrag = 0.05f;
    // Whether gravity pulls the body.
    bool useGravity = true;
    // Kinematic bodies follow their transform and are not moved by forces or contacts.
    bool isKinematic = false;
    // Frozen axes; velocities set or added are cut on them too.
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // How the object shows the body's motion between fixed steps.
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

    // Velocity in world units per second after the last step, or as last set.
    Vector3 Velocity() const;
    // Sets the velocity from the next step on (ignored while kinematic).
    void SetVelocity(const Vector3& velocity);
    // Angular velocity in radians per second about world axes.
    Vector3 AngularVelocity() const;
    // Sets the angular velocity from the next step on (ignored while kinematic).
    void SetAngularVelocity(const Vector3& angularVelocity);
    // Adds a force (or impulse, see ForceMode) applied in the next step (ignored while
    // kinematic).
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // A force for one fixed step from an explosion of strength `force` at `centre`: if the
    // body's centre of mass lies within `radius` of `centre` at the next step, it gains a
    // velocity change along (centre of mass - centre) of force * (1 - distance / radius) *
    // 0.02 / mass.
    void AddExplosionForce(float force, const Vector3& centre, float radius);

protected:
    void OnAttach() override;
    void OnRemovalRequested() override;
    void OnObjectChanged() override;

private:
    std::unique_ptr<BodyProxy> proxy_;
};

// What a collider is made of, in its object's space before scaling. Physics compares it every
// step and rebuilds the shape when it changes.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size;                      // box
    float radius = 0;                  // sphere, capsule
    float height = 0;                  // capsule, end to end
    int direction = 1;                 // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const Mesh> mesh;  // mesh; kept alive while physics uses its shape
    uint64_t meshVersion = 0;
    bool convex = false;
    bool operator==(const ShapeDesc&) const = default;
};

// Base of the collider shapes. Enable or disable with SetEnabled.
class Collider : public Component {
public:
    ~Collider() override;

    // A trigger detects overlaps (OnTriggerEnter/Exit) instead of colliding.
    bool isTrigger = false;

    // Takes the collider out of the simulation (false) or back in, from the next step.
    void SetEnabled(bool enabled) override;

    // The body this collider moves with: the Rigidbody on its object or nearest ancestor, or
    // null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // The shape in the object's space; read by physics every step.
    virtual ShapeDesc Describe() const = 0;
    // Whether `desc`, made by Describe(), still describes the shape; physics asks this every
    // step, so it compares in place without building a description.
    virtual bool Describes(const ShapeDesc& desc) const = 0;
    // World-space box around the shape as last built (at the latest step or query), at the
    // object's current pose; zero size at the object's position while it takes no part.
    Bounds GetBounds() const;

protected:
    Collider();
    void OnAttach() override;
    void OnObjectChanged() override;

private:
    std::unique_ptr<ColliderProxy> proxy_;
};

// A box, in its object's space before scaling.
class BoxCollider : public Collider {
public:
    Vector3 center;
    // Edge lengths.
    Vector3 size = Vector3::One();
    ShapeDesc Describe() const override;
    bool Describes(const ShapeDesc& desc) const override;
};

// A sphere; under non-uniform scale its radius follows the largest axis.
class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    ShapeDesc Describe() const override;
    bool Describes(const ShapeDesc& desc) const override;
};

// A capsule along one local axis; `height` includes both caps.
class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2;
    // 0 x, 1 y, 2 z.
    int direction = 1;
    ShapeDesc Describe() const override;
    bool Describes(const ShapeDesc& desc) const override;
};

// A mesh as a collider. Convex: the convex hull of its vertices (what bodies can use).
// Not convex: its triangles, for static colliders only; on a body it takes no part (logged).
// The shape is rebuilt when the mesh is reassigned or its Version() changes.
class MeshCollider : public Collider {
public:
    // The mesh to collide as; none: the collider takes no part.
    std::shared_ptr<const Mesh> sharedMesh;
    bool convex = false;
    ShapeDesc Describe() const override;
    bool Describes(const ShapeDesc& desc) const override;
};

// Passed to OnCollisionEnter: the other side of the contact.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    // The other collider's body, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    // The other object's tag.
    std::string tag;
    // A contact point in world space, and the contact normal pointing toward the receiver.
    Vector3 point;
    Vector3 normal;
};

// The nearest collider hit by a ray.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

// The simulation, owned by the engine (Engine::Physics()).
class PhysicsWorld {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    // Objects on this layer never receive pointer presses.
    static constexpr int kIgnoreRaycastLayer = 2;
    // Rays are tested at most this far.
    static constexpr float kMaxRayDistance = 100000.0f;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- the scene's settings ---------------------------------------------------------------
    // Makes colliders on layers a and b ignore each other (no contacts, no triggers), or
    // collide again. Layers outside 0..31 are ignored.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // --- queries (on the current poses: transforms set since the last step count) -------------
    // Colliders overlapping the box (centre, half extents, orientation) on the layers of
    // `layerMask` (bit n = layer n), in the order the colliders were created.
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& orientation = Quaternion::Identity(),
                                      uint32_t layerMask = kAllLayers, bool includeTriggers = true);
    // The nearest collider along the ray within maxDistance on the layers of `layerMask`.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kMaxRayDistance,
                                      uint32_t layerMask = kAllLayers, bool includeTriggers = true);

    // --- driven by the engine ---------------------------------------------------------------
    // One fixed step: sync, simulate, write back, callbacks. Called inside the fixed-step loop.
    void Step();
    // Shows interpolating bodies between their last two poses; called once per frame after the
    // fixed steps.
    void Interpolate();

private:
    friend class Rigidbody;
    friend class Collider;
    friend class CharacterJoint;
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
