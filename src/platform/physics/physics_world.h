#pragma once
// The Bullet side of PhysicsWorld: registries, the per-step sync, contacts and queries.
// Only the physics sources include this header.

#include "platform/physics/physics_internal.h"

namespace rt {

// Skips pairs that the layer matrix, kinematic and trigger rules leave without any effect,
// so Bullet neither resolves nor reports them.
class LayerDispatcher : public btCollisionDispatcher {
public:
    explicit LayerDispatcher(btCollisionConfiguration* configuration)
        : btCollisionDispatcher(configuration) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

// Bullet's world, but a sleeping body is not integrated: it has no velocity (Bullet zeroes it
// when the body falls asleep) and its predicted pose is the one it rests at.
class RestingWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
};

class PhysicsWorld::Impl {
public:
    explicit Impl(Engine& engine);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Registration, from the components' OnAttach and destructors.
    void AddBody(BodyProxy& body);
    void RemoveBody(BodyProxy& body);
    void AddCollider(ColliderProxy& collider);
    void RemoveCollider(ColliderProxy& collider);
    void AddJoint(JointProxy& joint);
    void RemoveJoint(JointProxy& joint);
    // A body's component was marked for removal: another body on its object may take over.
    void OnBodyRemovalRequested() { structureChanged_ = true; }
    // A body was given a velocity, a force or an explosion for the next step.
    void QueueForces(BodyProxy& body);
    // The object of a body or collider told a change (or the collider was enabled or
    // disabled): the next sync looks at it.
    void Tell(BodyProxy& body);
    void Tell(ColliderProxy& collider);

    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& orientation, uint32_t layerMask,
                                      bool includeTriggers);
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                      bool includeTriggers);
    void Step();
    void Interpolate();

private:
    // Two colliders in contact after a step; ids ordered idA < idB.
    struct Touch {
        uint64_t idA = 0, idB = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        // One of the pair's contact points, valid until the next step; a and b swapped
        // against its manifold's bodies when `flipped`.
        const btManifoldPoint* contact = nullptr;
        bool flipped = false;
        bool SameKey(const Touch& o) const { return idA == o.idA && idB == o.idB; }
        bool operator<(const Touch& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
    };

    // --- sync ---------------------------------------------------------------------------
    // Brings Bullet up to date with the components. Only what may have changed is looked at:
    // what the objects told, and the settings of the colliders and bodies taking part;
    // everything after a change of the registries, the layer matrix or the active scene.
    // Changes are applied in creation order, as a look at everything would.
    void Sync();
    bool Simulated(const GameObject& object) const;
    // Whether each body told of a change (or every body) takes part; true when the set of
    // bodies taking part changed.
    bool MapBodies(bool all);
    // Whether a collider taking part has other settings than it was built with.
    static bool SettingsChanged(const ColliderProxy& c);
    // The colliders told of a change and those whose settings changed (or every collider).
    void SyncColliders(bool all);
    // The body taking part on `object` itself, or null.
    BodyProxy* BodyOn(const GameObject& object) const;
    BodyProxy* FindOwner(const GameObject& object) const;
    void SyncCollider(ColliderProxy& c);
    void Rebuild(ColliderProxy& c, const ShapeKey& key);
    void Place(ColliderProxy& c, ColliderProxy::Placement placement, BodyProxy* owner);
    void PlaceLeaf(ColliderProxy& c, BodyProxy* owner);
    void Unplace(ColliderProxy& c);
    void Leave(ColliderProxy& c);
    void SyncLeafPose(ColliderProxy& c);
    void UpdateLeafFilter(ColliderProxy& c);
    void SyncBody(BodyProxy& b, bool all);
    void UpdateBodyFilter(BodyProxy& b);
    void Readd(BodyProxy& b);
    void RemoveFromWorld(BodyProxy& b, bool resetMotion);
    void RebuildBodyShape(BodyProxy& b);
    // Gives Bullet the body's settings (they differ from those last given).
    void ApplySettings(BodyProxy& b, const BodyProxy::Applied& want);
    void FollowTransform(BodyProxy& b);
    void TeleportTo(BodyProxy& b, const Pose& pose);
    Pose RelativePose(const ColliderProxy& c) const;
    void WakeAround(const btCollisionObject& object);
    void CleanPairs(btCollisionObject& object);

    // --- joints (physics_joints.cpp) ------------------------------------------------------
    void SyncJoints(bool all);
    void SyncJoint(JointProxy& j, bool all);
    // The joint's own and connected bodies and its problem, looked up again when `all`.
    const JointProxy::Found& FindBodies(JointProxy& j, bool all);
    // The problem that keeps the joint from holding anything, or null.
    const char* JointProblem(const JointProxy& j) const;
    const JointProxy::Rest& RestOf(JointProxy& j);
    void AttachJoint(JointProxy& j, BodyProxy& own, BodyProxy& connected);
    void DetachJoint(JointProxy& j);
    // Takes out of the world every joint on `b`, before `b` itself leaves it.
    void DetachJoints(const BodyProxy& b);
    void ApplyLimits(JointProxy& j);

    // --- step ---------------------------------------------------------------------------
    // No body is awake and nothing changed that wakes none (an object added, moved or
    // removed, pairs cleaned or dropped): a step would leave every pose and contact as it is.
    bool AtRest() const;
    void ApplyPendingForces();
    void StoreSimulatedPoses();
    void WritePoses(bool interpolated, float alpha);

    // --- contacts -----------------------------------------------------------------------
    // The touches of every manifold, in the dispatcher's order, one per pair of colliders
    // in a manifold (duplicates across manifolds stay).
    void CollectTouches(std::vector<Touch>& out) const;
    void DispatchContacts();
    void DropPairs(uint64_t colliderId);

    Engine& engine_;
    LayerMatrix matrix_;
    bool matrixChanged_ = false;
    // Set when bodies, colliders or joints come or go: the next sync looks at everything.
    bool structureChanged_ = true;
    const Scene* scene_ = nullptr;  // the active scene at the last sync
    btDefaultCollisionConfiguration configuration_;
    LayerDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    RestingWorld world_;

    std::vector<BodyProxy*> bodies_;         // creation order
    std::vector<ColliderProxy*> colliders_;  // creation order
    std::vector<JointProxy*> joints_;        // creation order
    std::vector<BodyProxy*> forcesPending_;  // bodies with forces or velocities to apply
    std::vector<BodyProxy*> toldBodies_;     // bodies whose objects told a change
    std::vector<ColliderProxy*> toldColliders_;
    std::vector<BodyProxy*> lookAtBodies_;  // the told ones while a sync looks at them
    std::vector<ColliderProxy*> lookAtColliders_;
    std::vector<BodyProxy*> liveBodies_;         // taking part, in creation order
    std::vector<ColliderProxy*> liveColliders_;  // taking part, in creation order
    std::vector<BodyProxy*> writeOrder_;         // taking part, parents first
    bool writeOrderStale_ = true;
    uint64_t nextId_ = 1;
    // The bodies taking part by their object, sorted by the object's address.
    std::vector<std::pair<const GameObject*, BodyProxy*>> bodyOf_;
    // Shapes replaced during a sync stay alive until every compound has been rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retired_;
    std::vector<Touch> touching_;                   // sorted
    std::vector<Touch> collected_, lastCollected_;  // this step's and the last new collection
    bool pairsDropped_ = false;                     // touching_ lost pairs since
    // Since the last step an object was added to Bullet, moved or removed there without
    // waking a body (a leaf, a still kinematic body), or pairs were cleaned: triggers stay
    // awake, so their overlaps may change while every body sleeps.
    bool worldChanged_ = true;
    // The last step was at rest and stored and wrote every pose, and no interpolated pose has
    // been shown since: a step at rest leaves them all as they are.
    bool posesSettled_ = false;
    int interpolating_ = 0;
};

}  // namespace rt
