#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <algorithm>

#include "platform/engine.h"

namespace rt {

namespace {

using Placement = ColliderProxy::Placement;

const btVector3 kGravity(0, -9.81f, 0);
constexpr float kMinMass = 1e-7f;
// Bullet's default linear sleep threshold (0.8 m/s) would freeze slowly sliding food. Its
// angular one stays: food-sized pieces rocking slower than 1 rad/s carry next to no energy,
// and a stricter value keeps a whole pile (one island) awake for a few rockers.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 1.0f;
// How long a body stays below those thresholds before it may sleep. Bullet's 2 s kept a whole
// crate awake and solved for 2 s after every grab although nothing in it moved; 0.4 s is what
// other mainstream engines wait, and still far longer than a piece takes to settle.
constexpr float kSleepAfter = 0.4f;
// Solver passes per step: 6, as mainstream engines use, where Bullet takes 10. Food piles are
// low and light and settle as well with 6; the passes are most of a busy step.
constexpr int kSolverIterations = 6;

float FixedStep() {
    return static_cast<float>(Time::kFixedDeltaTime);
}

const FilterInfo* InfoOf(const btCollisionObject* o) {
    return o ? static_cast<const FilterInfo*>(o->getUserPointer()) : nullptr;
}

// The collider of a Bullet object: a leaf's own, a direct body's only child, or the
// compound child at `index`.
ColliderProxy* ColliderOf(const FilterInfo& info, int index) {
    if (info.leaf) return info.leaf;
    if (!info.body) return nullptr;
    const std::vector<ColliderProxy*>& children = info.body->children;
    if (info.body->direct) return children.empty() ? nullptr : children[0];
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<size_t>(index)];
}

bool PairWanted(const FilterInfo& a, const FilterInfo& b) {
    if (a.body && a.body == b.body) return false;  // parts of one body never meet
    if (!(a.layerBits & b.collideBits)) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    return a.dynamic || b.dynamic;
}

// Most pairs of a day are two sleeping objects, which Bullet leaves as they are once
// needsCollision has said so; saying it here spares the two calls that take.
void NearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
              const btDispatcherInfo& info) {
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!a->isActive() && !b->isActive()) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Compound children may sit on different layers than their siblings; Bullet asks this for
// every child pair, and the shapes carry their collider in the user pointer.
bool ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ca = static_cast<const ColliderProxy*>(a->getUserPointer());
    auto* cb = static_cast<const ColliderProxy*>(b->getUserPointer());
    return !ca || !cb || ca->matrix->Collide(ca->layer, cb->layer);
}

Pose ObjectPose(const GameObject& o) {
    return {o.Position(), o.Rotation()};
}

int Depth(const GameObject& o) {
    int depth = 0;
    for (const GameObject* p = o.Parent(); p; p = p->Parent())
        ++depth;
    return depth;
}

// Per-step damping factor for Bullet's v *= (1 - d)^dt from a drag that removes drag * dt of
// the velocity each step.
float StepDamping(float drag) {
    float keep = std::max(0.0f, 1 - std::max(0.0f, drag) * FixedStep());
    return 1 - std::pow(keep, 1 / FixedStep());
}

btVector3 Factors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                  RigidbodyConstraints z) {
    return {HasFlags(c, x) ? 0.0f : 1.0f, HasFlags(c, y) ? 0.0f : 1.0f,
            HasFlags(c, z) ? 0.0f : 1.0f};
}

// The volume-weighted centre of the children's boxes (in the body frame): near enough for
// food, and it keeps off-centre parts from spinning about empty space.
Vector3 CompoundCenter(const std::vector<ColliderProxy*>& children) {
    Vector3 center;
    float volume = 0;
    for (const ColliderProxy* c : children) {
        btVector3 lo, hi;
        c->shape->getAabb(ToBt(c->relative), lo, hi);
        btVector3 size = hi - lo;
        float v = std::max(size.x() * size.y() * size.z(), 1e-9f);
        center += FromBt((lo + hi) * 0.5f) * v;
        volume += v;
    }
    return volume > 0 ? center / volume : Vector3::Zero();
}

btTransform BodyTransform(const BodyProxy& b, const Pose& object) {
    return btTransform(ToBt(object.rotation),
                       ToBt(object.position + object.rotation * b.centerOfMass));
}

BodyProxy::Applied SettingsOf(const Rigidbody& rb) {
    return {std::max(rb.mass, kMinMass), rb.drag, rb.angularDrag, rb.useGravity, rb.constraints};
}

Pose ObjectPoseOf(const BodyProxy& b) {
    Pose body = FromBt(b.rigid->getWorldTransform());
    return {body.position - body.rotation * b.centerOfMass, body.rotation};
}

// --- callbacks ----------------------------------------------------------------------------

struct ContactEvent {
    enum class Kind { CollisionEnter, TriggerEnter, TriggerExit };
    Kind kind;
    Ref<Collider> a, b;
    Vector3 point;
    Vector3 normalOnA;
};

bool Live(const Ref<Collider>& self, const Ref<Collider>& other) {
    Collider* s = self.Get();
    Collider* o = other.Get();
    return s && o && s->Enabled() && o->Enabled() && s->Object().ActiveInHierarchy() &&
           o->Object().ActiveInHierarchy();
}

void Call(Behaviour& b, const ContactEvent& e, Collider& other, const Vector3& normal) {
    switch (e.kind) {
        case ContactEvent::Kind::CollisionEnter: {
            Collision c{&other,  &other.Object(), other.AttachedRigidbody(), other.Object().Tag(),
                        e.point, normal};
            BehaviourDispatch::CollisionEnter(b, c);
            break;
        }
        case ContactEvent::Kind::TriggerEnter:
            BehaviourDispatch::TriggerEnter(b, other);
            break;
        case ContactEvent::Kind::TriggerExit:
            BehaviourDispatch::TriggerExit(b, other);
            break;
    }
}

// Sends one side of an event: the collider's object, then the body's object if another.
// Callbacks may hide, move or destroy anything, so every call re-checks both colliders.
void Send(const ContactEvent& e, const Ref<Collider>& self, const Ref<Collider>& other,
          const Vector3& normal) {
    if (!Live(self, other)) return;
    std::vector<Ref<GameObject>> receivers{&self->Object()};
    if (Rigidbody* rb = self->AttachedRigidbody(); rb && &rb->Object() != &self->Object())
        receivers.emplace_back(&rb->Object());
    for (const Ref<GameObject>& receiver : receivers) {
        if (!receiver) continue;
        CallEachAlive(
            receiver->GetComponents<Behaviour>(), [&] { return Live(self, other); },
            [&](Behaviour& b) { Call(b, e, *other, normal); });
    }
}

// --- queries ------------------------------------------------------------------------------

bool Accepts(const ColliderProxy& c, uint32_t mask, bool includeTriggers) {
    return ((mask >> c.layer) & 1u) && (includeTriggers || !c.collider->isTrigger);
}

bool MayAccept(const btBroadphaseProxy* proxy, uint32_t mask, bool includeTriggers) {
    const FilterInfo* f = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return f && (f->layerBits & mask) && (includeTriggers || !f->trigger);
}

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    uint32_t mask;
    bool includeTriggers;
    std::vector<ColliderProxy*> found;

    OverlapCollector(const btCollisionObject* p, uint32_t m, bool t)
        : probe(p), mask(m), includeTriggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayAccept(proxy, mask, includeTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet reports near misses too; only true overlaps count.
        if (cp.getDistance() > 0) return 0;
        bool probeFirst = w0->getCollisionObject() == probe;
        const FilterInfo* f =
            InfoOf(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject());
        ColliderProxy* c = f ? ColliderOf(*f, probeFirst ? i1 : i0) : nullptr;
        if (c && Accepts(*c, mask, includeTriggers)) found.push_back(c);
        return 0;
    }
};

struct NearestRay : btCollisionWorld::RayResultCallback {
    uint32_t mask;
    bool includeTriggers;
    ColliderProxy* best = nullptr;
    btVector3 normal;

    NearestRay(uint32_t m, bool t) : mask(m), includeTriggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayAccept(proxy, mask, includeTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const FilterInfo* f = InfoOf(r.m_collisionObject);
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* c = f ? ColliderOf(*f, index) : nullptr;
        if (!c || !Accepts(*c, mask, includeTriggers) || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = c;
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!o->isStaticOrKinematicObject()) o->activate(true);
        return true;
    }
};

}  // namespace

Vector3 ShapeOffsetOf(const ColliderProxy& c) {
    return Vector3::Scale(c.key->desc.center, c.key->scale) + c.shapeOrigin;
}

Pose ColliderPoseOf(const ColliderProxy& c) {
    const GameObject& o = c.collider->Object();
    Quaternion rotation = o.Rotation();
    return {o.Position() + rotation * ShapeOffsetOf(c), rotation};
}

BodyProxy::BodyProxy(Rigidbody& owner)
    : body(&owner), compound(std::make_unique<btCompoundShape>(false)) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, compound.get());
    rigid = std::make_unique<btRigidBody>(info);
    rigid->setUserPointer(&filter);
    rigid->setSleepingThresholds(kSleepLinear, kSleepAngular);
}

bool LayerDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    const FilterInfo* fa = InfoOf(a);
    const FilterInfo* fb = InfoOf(b);
    return !fa || !fb || PairWanted(*fa, *fb);
}

void RestingWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        body.applyDamping(timeStep);
        body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
    }
}

// --- world ----------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(Engine& engine)
    : engine_(engine),
      dispatcher_(&configuration_),
      world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    dispatcher_.setNearCallback(NearPair);
    world_.setGravity(kGravity);
    gDeactivationTime = kSleepAfter;  // Bullet keeps it for every world
    world_.getSolverInfo().m_numIterations = kSolverIterations;
    // Sleeping and static objects keep their boxes; the sync updates whatever it moves.
    world_.setForceUpdateAllAabbs(false);
    gCompoundChildShapePairCallback = ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = ChildShapesCollide;
}

PhysicsWorld::Impl::~Impl() = default;

void PhysicsWorld::Impl::AddBody(BodyProxy& body) {
    body.id = nextId_++;
    bodies_.push_back(&body);
    structureChanged_ = true;
}

void PhysicsWorld::Impl::RemoveBody(BodyProxy& body) {
    for (ColliderProxy* c : colliders_)
        if (c->owner == &body) Unplace(*c);
    if (body.inWorld) RemoveFromWorld(body, true);
    std::erase(bodies_, &body);
    std::erase(liveBodies_, &body);
    std::erase(writeOrder_, &body);
    if (body.forcesPending) std::erase(forcesPending_, &body);
    if (body.told) std::erase(toldBodies_, &body);
    body.id = 0;
    structureChanged_ = true;
}

void PhysicsWorld::Impl::QueueForces(BodyProxy& body) {
    if (body.forcesPending || body.id == 0) return;
    body.forcesPending = true;
    forcesPending_.push_back(&body);
}

void PhysicsWorld::Impl::Tell(BodyProxy& body) {
    if (body.told || body.id == 0) return;
    body.told = true;
    toldBodies_.push_back(&body);
}

void PhysicsWorld::Impl::Tell(ColliderProxy& collider) {
    if (collider.told || collider.id == 0) return;
    collider.told = true;
    toldColliders_.push_back(&collider);
}

void PhysicsWorld::Impl::AddCollider(ColliderProxy& collider) {
    collider.id = nextId_++;
    collider.matrix = &matrix_;
    colliders_.push_back(&collider);
    structureChanged_ = true;
}

void PhysicsWorld::Impl::RemoveCollider(ColliderProxy& collider) {
    Unplace(collider);
    DropPairs(collider.id);
    // A compound may still list the shape until the next sync rebuilds it.
    if (collider.shape) retired_.push_back(std::move(collider.shape));
    std::erase(colliders_, &collider);
    if (collider.takesPart) std::erase(liveColliders_, &collider);
    if (collider.told) std::erase(toldColliders_, &collider);
    collider.id = 0;
    structureChanged_ = true;
}

void PhysicsWorld::Impl::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto set = [ignore](uint32_t& row, int bit) {
        row = ignore ? row & ~(1u << bit) : row | (1u << bit);
    };
    set(matrix_.rows[static_cast<size_t>(a)], b);
    set(matrix_.rows[static_cast<size_t>(b)], a);
    matrixChanged_ = true;
}

bool PhysicsWorld::Impl::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !matrix_.Collide(a, b);
}

// --- sync -----------------------------------------------------------------------------------

void PhysicsWorld::Impl::Sync() {
    if (matrixChanged_) {
        // Pairs accepted under the old matrix keep their contacts until cleaned.
        btCollisionObjectArray& objects = world_.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i)
            CleanPairs(*objects[i]);
        matrixChanged_ = false;
        structureChanged_ = true;
    }
    if (scene_ != &engine_.ActiveScene()) {
        scene_ = &engine_.ActiveScene();
        structureChanged_ = true;
    }
    bool all = structureChanged_;
    structureChanged_ = false;
    if (MapBodies(all)) {
        // A body that starts or stops taking part changes the owners of the colliders below
        // it and what joints hold: everything is looked at.
        all = true;
        for (BodyProxy* b : bodies_)
            if (!b->takesPart && b->inWorld) RemoveFromWorld(*b, true);
    }
    SyncColliders(all);
    interpolating_ = 0;
    for (BodyProxy* b : liveBodies_)
        SyncBody(*b, all);
    SyncJoints(all);
    retired_.clear();
}

bool PhysicsWorld::Impl::Simulated(const GameObject& object) const {
    // Objects of a scene still loading in the background wait for their activation.
    return object.ActiveInHierarchy() && &object.GetScene() == &engine_.ActiveScene();
}

bool PhysicsWorld::Impl::MapBodies(bool all) {
    bool changed = all;
    auto look = [&](BodyProxy& b) {
        const GameObject& o = b.body->Object();
        o.LocalToWorldMatrix();  // clean: its next change is told again
        b.moved = true;
        int depth = Depth(o);
        writeOrderStale_ = writeOrderStale_ || depth != b.depth;
        b.depth = depth;
        // A body whose removal is pending, or a second body on one object, takes no part.
        bool takesPart = Simulated(o) && o.GetComponent<Rigidbody>() == b.body;
        changed = changed || takesPart != b.takesPart;
        b.takesPart = takesPart;
    };
    lookAtBodies_.swap(toldBodies_);
    for (BodyProxy* b : lookAtBodies_) {
        b->told = false;
        if (!all) look(*b);
    }
    lookAtBodies_.clear();
    if (all)
        for (BodyProxy* b : bodies_)
            look(*b);
    if (!changed) return false;
    writeOrderStale_ = true;
    // Sorted arrays, rebuilt in place: no allocation once they have grown.
    bodyOf_.clear();
    liveBodies_.clear();
    for (BodyProxy* b : bodies_)
        if (b->takesPart) {
            bodyOf_.emplace_back(&b->body->Object(), b);
            liveBodies_.push_back(b);
        }
    std::sort(bodyOf_.begin(), bodyOf_.end());
    return true;
}

void PhysicsWorld::Impl::SyncColliders(bool all) {
    if (!all)
        for (ColliderProxy* c : liveColliders_)
            if (SettingsChanged(*c)) Tell(*c);
    lookAtColliders_.swap(toldColliders_);
    for (ColliderProxy* c : lookAtColliders_)
        c->told = false;
    if (all) {
        for (ColliderProxy* c : colliders_)
            SyncCollider(*c);
    } else {
        // In creation order, as a look at everything would apply them.
        std::sort(lookAtColliders_.begin(), lookAtColliders_.end(),
                  [](const ColliderProxy* x, const ColliderProxy* y) { return x->id < y->id; });
        for (ColliderProxy* c : lookAtColliders_)
            SyncCollider(*c);
    }
    lookAtColliders_.clear();
}

BodyProxy* PhysicsWorld::Impl::BodyOn(const GameObject& object) const {
    auto it = std::lower_bound(bodyOf_.begin(), bodyOf_.end(),
                               std::pair<const GameObject*, BodyProxy*>(&object, nullptr));
    return it != bodyOf_.end() && it->first == &object ? it->second : nullptr;
}

BodyProxy* PhysicsWorld::Impl::FindOwner(const GameObject& object) const {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (BodyProxy* b = BodyOn(*o)) return b;
    return nullptr;
}

bool PhysicsWorld::Impl::SettingsChanged(const ColliderProxy& c) {
    const Collider& collider = *c.collider;
    return collider.Enabled() != c.seenEnabled || collider.isTrigger != c.seenTrigger || !c.key ||
           !collider.Describes(c.key->desc);
}

void PhysicsWorld::Impl::SyncCollider(ColliderProxy& c) {
    Collider& collider = *c.collider;
    const GameObject& object = collider.Object();
    object.LocalToWorldMatrix();  // clean: its next change is told again
    c.seenEnabled = collider.Enabled();
    c.seenTrigger = collider.isTrigger;
    // A collider that stops (or starts) being a trigger begins its pairs afresh.
    bool triggerChanged = c.placement != Placement::None && c.filter.trigger != collider.isTrigger;
    bool takesPart = collider.Enabled() && Simulated(object);
    if (takesPart != c.takesPart) {
        auto byId = [](const ColliderProxy* x, const ColliderProxy* y) { return x->id < y->id; };
        auto at = std::lower_bound(liveColliders_.begin(), liveColliders_.end(), &c, byId);
        if (takesPart)
            liveColliders_.insert(at, &c);
        else
            liveColliders_.erase(at);
        c.takesPart = takesPart;
    }
    if (!takesPart || triggerChanged) Leave(c);
    if (!takesPart) return;
    BodyProxy* owner = FindOwner(object);
    ShapeKey key{collider.Describe(), object.LossyScale(), owner != nullptr};
    Placement want = owner && !collider.isTrigger ? Placement::Child : Placement::Leaf;
    if (key != c.key || want != c.placement || owner != c.owner) {
        Unplace(c);
        if (key != c.key) Rebuild(c, key);
        Place(c, want, owner);
    }
    bool layerChanged = object.Layer() != c.layer;
    c.layer = object.Layer();
    if (c.placement == Placement::Leaf) {
        UpdateLeafFilter(c);
        if (layerChanged) CleanPairs(*c.leaf);
        SyncLeafPose(c);
    } else if (c.placement == Placement::Child) {
        if (layerChanged) c.owner->layersChanged = true;
        if (RelativePose(c) != c.relative) c.owner->shapeDirty = true;
    }
}

void PhysicsWorld::Impl::Rebuild(ColliderProxy& c, const ShapeKey& key) {
    if (c.shape) retired_.push_back(std::move(c.shape));
    BuiltShape built = BuildShape(key);
    c.shape = std::move(built.shape);
    c.shapeOrigin = built.origin;
    c.key = key;
    if (c.shape) c.shape->setUserPointer(&c);
    // Said once per change of shape: the next rebuild comes only with another change.
    if (built.problem)
        engine_.Log("Collider on " + c.collider->Object().Path() +
                    " takes no part: " + built.problem);
}

void PhysicsWorld::Impl::Place(ColliderProxy& c, Placement placement, BodyProxy* owner) {
    if (!c.shape) return;
    if (placement == Placement::Leaf) {
        PlaceLeaf(c, owner);
        return;
    }
    owner->children.push_back(&c);
    owner->shapeDirty = true;
    c.owner = owner;
    c.placement = Placement::Child;
    c.filter.trigger = false;
}

void PhysicsWorld::Impl::PlaceLeaf(ColliderProxy& c, BodyProxy* owner) {
    if (!c.leaf) c.leaf = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.leaf;
    bool trigger = c.collider->isTrigger;
    bool isStatic = !owner;
    o.setCollisionShape(c.shape.get());
    o.setUserPointer(&c.filter);
    o.setCollisionFlags(
        (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0) |
        (isStatic ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT));
    // Static solids sleep so that sleeping bodies resting on them cost nothing; triggers stay
    // awake to keep reporting sleeping bodies inside them.
    o.forceActivationState(isStatic && !trigger ? ISLAND_SLEEPING : ACTIVE_TAG);
    c.layer = c.collider->Object().Layer();
    c.filter = FilterInfo{};
    c.filter.body = owner;
    c.filter.leaf = &c;
    c.filter.trigger = trigger;
    UpdateLeafFilter(c);
    c.leafPose = ColliderPoseOf(c);
    o.setWorldTransform(ToBt(c.leafPose));
    int group = isStatic ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter;
    int mask = isStatic ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter
                        : btBroadphaseProxy::AllFilter;
    world_.addCollisionObject(&o, group, mask);
    worldChanged_ = true;
    if (isStatic && !trigger) WakeAround(o);
    c.owner = owner;
    c.placement = Placement::Leaf;
}

void PhysicsWorld::Impl::Unplace(ColliderProxy& c) {
    if (c.placement == Placement::Child) {
        std::erase(c.owner->children, &c);
        c.owner->shapeDirty = true;
    } else if (c.placement == Placement::Leaf) {
        if (!c.owner && !c.filter.trigger) WakeAround(*c.leaf);
        world_.removeCollisionObject(c.leaf.get());
        worldChanged_ = true;
    }
    c.placement = Placement::None;
    c.owner = nullptr;
}

void PhysicsWorld::Impl::Leave(ColliderProxy& c) {
    if (c.placement == Placement::None) return;
    Unplace(c);
    // Leaving the simulation ends its pairs without exit callbacks.
    DropPairs(c.id);
}

void PhysicsWorld::Impl::UpdateLeafFilter(ColliderProxy& c) {
    c.filter.layerBits = 1u << c.layer;
    c.filter.collideBits = matrix_.rows[static_cast<size_t>(c.layer)];
}

void PhysicsWorld::Impl::SyncLeafPose(ColliderProxy& c) {
    Pose pose = ColliderPoseOf(c);
    if (pose == c.leafPose) return;
    // Bodies asleep on a static collider must wake when it moves away from under them.
    bool staticSolid = !c.owner && !c.filter.trigger;
    if (staticSolid) WakeAround(*c.leaf);
    c.leafPose = pose;
    c.leaf->setWorldTransform(ToBt(pose));
    worldChanged_ = true;
    world_.updateSingleAabb(c.leaf.get());
    if (staticSolid) WakeAround(*c.leaf);
}

Pose PhysicsWorld::Impl::RelativePose(const ColliderProxy& c) const {
    // Composed from local transforms only: through world coordinates the difference of two
    // large positions would differ in its last bits from step to step, far from the origin,
    // and rebuild the compound every time.
    const GameObject& body = c.owner->body->Object();
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &c.collider->Object(); o && o != &body; o = o->Parent())
        chain.push_back(o);
    Pose pose;
    Vector3 scale = body.LossyScale();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        pose.position += pose.rotation * Vector3::Scale(scale, (*it)->LocalPosition());
        pose.rotation = (pose.rotation * (*it)->LocalRotation()).Normalized();
        scale = Vector3::Scale(scale, (*it)->LocalScale());
    }
    pose.position += pose.rotation * ShapeOffsetOf(c);
    return pose;
}

void PhysicsWorld::Impl::SyncBody(BodyProxy& b, bool all) {
    Rigidbody& rb = *b.body;
    if (!b.inWorld || b.shapeDirty || rb.isKinematic != b.kinematic) {
        Readd(b);
        UpdateBodyFilter(b);
    } else if (all || b.moved || b.layersChanged) {
        // Its object told a change (or a child's layer changed): follow it.
        FollowTransform(b);
        UpdateBodyFilter(b);
    }
    if (BodyProxy::Applied want = SettingsOf(rb); want != b.applied) ApplySettings(b, want);
    if (!b.kinematic && rb.interpolation == RigidbodyInterpolation::Interpolate) ++interpolating_;
    b.moved = false;
}

void PhysicsWorld::Impl::UpdateBodyFilter(BodyProxy& b) {
    FilterInfo f;
    f.body = &b;
    f.dynamic = !b.kinematic;
    for (const ColliderProxy* c : b.children) {
        f.layerBits |= 1u << c->layer;
        f.collideBits |= matrix_.rows[static_cast<size_t>(c->layer)];
    }
    bool changed = f.layerBits != b.filter.layerBits || f.collideBits != b.filter.collideBits;
    b.filter = f;
    if (changed || b.layersChanged) CleanPairs(*b.rigid);
    b.layersChanged = false;
}

void PhysicsWorld::Impl::Readd(BodyProxy& b) {
    Rigidbody& rb = *b.body;
    if (b.inWorld) RemoveFromWorld(b, false);
    RebuildBodyShape(b);
    btRigidBody& r = *b.rigid;
    b.kinematic = rb.isKinematic;
    int flags = r.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    r.setCollisionFlags(b.kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
    b.applied = {};
    if (b.kinematic) {
        r.setMassProps(0, btVector3(0, 0, 0));
        // The solver reads the world inertia: left from a dynamic past, contacts and joints
        // would turn a kinematic body that never turns.
        r.updateInertiaTensor();
        b.velocity = b.angularVelocity = Vector3::Zero();
    }
    // A kinematic body falls asleep too once it has stood still (so that what rests on it can
    // sleep); moving it wakes it and what touches it.
    r.forceActivationState(ACTIVE_TAG);
    r.setDeactivationTime(0);
    r.setLinearVelocity(ToBt(b.velocity));
    r.setAngularVelocity(ToBt(b.angularVelocity));
    TeleportTo(b, ObjectPose(rb.Object()));
    world_.addRigidBody(&r, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    worldChanged_ = true;  // a kinematic body comes in asleep
}

void PhysicsWorld::Impl::RemoveFromWorld(BodyProxy& b, bool resetMotion) {
    // Bullet would go on solving a joint whose body has left.
    DetachJoints(b);
    WakeAround(*b.rigid);
    world_.removeRigidBody(b.rigid.get());
    b.inWorld = false;
    worldChanged_ = true;
    // Out of the world the body may outlive its children's shapes; it is rebuilt on return.
    b.compound = std::make_unique<btCompoundShape>(false);
    b.rigid->setCollisionShape(b.compound.get());
    b.direct = false;
    b.shapeDirty = true;
    if (resetMotion) b.velocity = b.angularVelocity = Vector3::Zero();
}

void PhysicsWorld::Impl::RebuildBodyShape(BodyProxy& b) {
    std::sort(b.children.begin(), b.children.end(),
              [](const ColliderProxy* x, const ColliderProxy* y) { return x->id < y->id; });
    for (ColliderProxy* c : b.children)
        c->relative = RelativePose(*c);
    b.compound = std::make_unique<btCompoundShape>(false);
    b.direct = b.children.size() == 1 && b.children[0]->relative.rotation == Quaternion::Identity();
    if (b.direct) {
        // Shapes are centred on their boxes: the centre of mass is the shape's origin.
        b.centerOfMass = b.children[0]->relative.position;
        b.rigid->setCollisionShape(b.children[0]->shape.get());
    } else {
        b.centerOfMass = CompoundCenter(b.children);
        for (ColliderProxy* c : b.children) {
            Pose p = c->relative;
            p.position -= b.centerOfMass;
            b.compound->addChildShape(ToBt(p), c->shape.get());
        }
        b.rigid->setCollisionShape(b.compound.get());
    }
    b.shapeDirty = false;
    // Fast small pieces would pass through thin boards in one step; sweep them.
    btVector3 lo, hi;
    b.rigid->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 size = hi - lo;
    float smallest = b.children.empty() ? 0 : std::min({size.x(), size.y(), size.z()});
    b.rigid->setCcdMotionThreshold(0.5f * smallest);
    b.rigid->setCcdSweptSphereRadius(0.4f * smallest);
}

void PhysicsWorld::Impl::ApplySettings(BodyProxy& b, const BodyProxy::Applied& want) {
    b.applied = want;
    btRigidBody& r = *b.rigid;
    if (!b.kinematic) {
        btVector3 inertia(0, 0, 0);
        if (!b.children.empty())
            b.rigid->getCollisionShape()->calculateLocalInertia(want.mass, inertia);
        r.setMassProps(want.mass, inertia);
        r.updateInertiaTensor();
    }
    r.setDamping(StepDamping(want.drag), StepDamping(want.angularDrag));
    r.setGravity(want.useGravity ? kGravity : btVector3(0, 0, 0));
    using C = RigidbodyConstraints;
    r.setLinearFactor(
        Factors(want.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    r.setAngularFactor(
        Factors(want.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
    if (!b.kinematic) r.activate(true);
}

void PhysicsWorld::Impl::FollowTransform(BodyProxy& b) {
    Pose pose = ObjectPose(b.body->Object());
    if (pose == b.written) return;
    // Set by code (or moved with a parent): a kinematic body follows, a dynamic body is
    // teleported and keeps its velocity.
    WakeAround(*b.rigid);
    TeleportTo(b, pose);
    b.rigid->activate(true);
    world_.updateSingleAabb(b.rigid.get());
}

void PhysicsWorld::Impl::TeleportTo(BodyProxy& b, const Pose& pose) {
    btTransform t = BodyTransform(b, pose);
    // Equal interpolation and world transforms: Bullet gives a teleported kinematic body no
    // velocity, so it does not fling what it lands in.
    b.rigid->setWorldTransform(t);
    b.rigid->setInterpolationWorldTransform(t);
    b.written = b.lastTarget = b.previous = b.current = pose;
}

void PhysicsWorld::Impl::WakeAround(const btCollisionObject& object) {
    const btBroadphaseProxy* handle = object.getBroadphaseHandle();
    if (!handle) return;
    Waker waker;
    broadphase_.aabbTest(handle->m_aabbMin, handle->m_aabbMax, waker);
}

void PhysicsWorld::Impl::CleanPairs(btCollisionObject& object) {
    btBroadphaseProxy* handle = object.getBroadphaseHandle();
    if (!handle) return;
    // Sleeping bodies would not notice that a support no longer holds them (or now does).
    WakeAround(object);
    broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(handle, &dispatcher_);
    worldChanged_ = true;
}

// --- step -----------------------------------------------------------------------------------

void PhysicsWorld::Impl::Step() {
    Sync();
    ApplyPendingForces();
    // With every body asleep and nothing else changed, Bullet's step would move nothing and find
    // the same contacts again: most steps of a day, while the food cooks or waits.
    bool atRest = AtRest();
    worldChanged_ = false;
    if (!atRest) world_.stepSimulation(FixedStep(), 0);
    // A second step at rest in a row would store and write every pose just as the first did.
    if (!atRest || !posesSettled_) {
        StoreSimulatedPoses();
        WritePoses(false, 0);
    }
    posesSettled_ = atRest;
    if (!atRest) DispatchContacts();
}

bool PhysicsWorld::Impl::AtRest() const {
    if (worldChanged_ || pairsDropped_) return false;
    for (const BodyProxy* b : liveBodies_)
        if (b->inWorld && b->rigid->isActive()) return false;
    return true;
}

void PhysicsWorld::Impl::ApplyPendingForces() {
    for (BodyProxy* b : forcesPending_) {
        b->forcesPending = false;
        if (b->inWorld && !b->kinematic) {
            btRigidBody& r = *b->rigid;
            float mass = b->applied.mass;
            Vector3 dv = b->impulse / mass + b->velocityChange;
            Vector3 com = FromBt(r.getCenterOfMassPosition());
            for (const BodyProxy::Explosion& e : b->explosions) {
                Vector3 away = com - e.centre;
                float distance = away.Magnitude();
                if (e.radius > 0 && distance < e.radius)
                    dv += away.Normalized() *
                          (e.force * (1 - distance / e.radius) * FixedStep() / mass);
            }
            if (b->velocitySet || b->angularVelocitySet || dv != Vector3::Zero()) {
                btVector3 v = b->velocitySet ? ToBt(b->velocity) : r.getLinearVelocity();
                btVector3 w =
                    b->angularVelocitySet ? ToBt(b->angularVelocity) : r.getAngularVelocity();
                r.setLinearVelocity((v + ToBt(dv)) * r.getLinearFactor());
                r.setAngularVelocity(w * r.getAngularFactor());
                r.activate(true);
            }
        }
        b->velocitySet = b->angularVelocitySet = false;
        b->impulse = b->velocityChange = Vector3::Zero();
        b->explosions.clear();
    }
    forcesPending_.clear();
}

void PhysicsWorld::Impl::StoreSimulatedPoses() {
    for (BodyProxy* b : liveBodies_) {
        if (!b->inWorld || b->kinematic) continue;
        // Bullet neither moves a sleeping body nor leaves it any velocity.
        if (!b->rigid->isActive() && b->previous == b->current) {
            b->velocity = b->angularVelocity = Vector3::Zero();
            continue;
        }
        b->previous = b->current;
        b->current = ObjectPoseOf(*b);
        b->velocity = FromBt(b->rigid->getLinearVelocity());
        b->angularVelocity = FromBt(b->rigid->getAngularVelocity());
    }
}

void PhysicsWorld::Impl::WritePoses(bool interpolated, float alpha) {
    if (interpolated && interpolating_ == 0) return;
    if (interpolated) posesSettled_ = false;
    if (writeOrderStale_) {
        // Parents first: writing a parent moves the objects below it.
        writeOrder_ = liveBodies_;
        std::stable_sort(
            writeOrder_.begin(), writeOrder_.end(),
            [](const BodyProxy* x, const BodyProxy* y) { return x->depth < y->depth; });
        writeOrderStale_ = false;
    }
    // Between steps, code may have moved a body; the next sync teleports it, so leave it.
    // An object that told no change since the sync still has the pose physics gave it.
    if (interpolated)
        for (BodyProxy* b : toldBodies_)
            b->movedByCode =
                b->inWorld && !b->kinematic && ObjectPose(b->body->Object()) != b->written;
    for (BodyProxy* body : writeOrder_) {
        BodyProxy& b = *body;
        bool movedByCode = b.movedByCode;
        b.movedByCode = false;
        if (movedByCode || !b.inWorld || b.kinematic) continue;
        GameObject& object = b.body->Object();
        bool smooth = interpolated && b.body->interpolation == RigidbodyInterpolation::Interpolate;
        Pose target = smooth
                          ? Pose{Vector3::Lerp(b.previous.position, b.current.position, alpha),
                                 Quaternion::Slerp(b.previous.rotation, b.current.rotation, alpha)}
                          : b.current;
        if (target == b.lastTarget && (!b.told || ObjectPose(object) == b.written)) continue;
        object.SetPosition(target.position);
        object.SetRotation(target.rotation);
        b.lastTarget = target;
        b.written = ObjectPose(object);
    }
}

void PhysicsWorld::Impl::Interpolate() {
    const Time& time = engine_.GetTime();
    float alpha = static_cast<float>((time.GameTime() - time.FixedTime()) / Time::kFixedDeltaTime);
    WritePoses(true, Mathf::Clamp01(alpha));
}

// --- contacts -------------------------------------------------------------------------------

void PhysicsWorld::Impl::CollectTouches(std::vector<Touch>& out) const {
    out.clear();
    int manifolds = dispatcher_.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        // Pairs whose boxes overlap while their shapes do not touch keep an empty manifold.
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const FilterInfo* fa = InfoOf(m->getBody0());
        const FilterInfo* fb = InfoOf(m->getBody1());
        if (!fa || !fb) continue;
        bool trigger = fa->trigger || fb->trigger;
        // Between two single colliders every point names the same pair: the first one that
        // counts stands for the manifold. Compound bodies name a child pair per point.
        bool onePair = (fa->leaf || (fa->body && fa->body->direct)) &&
                       (fb->leaf || (fb->body && fb->body->direct));
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // Bullet keeps contacts up to 2 cm apart: they make resting touches steady, but a
            // trigger overlaps only what reaches into it.
            if (trigger && p.getDistance() > 0) continue;
            ColliderProxy* a = ColliderOf(*fa, p.m_index0);
            ColliderProxy* b = ColliderOf(*fb, p.m_index1);
            if (!a || !b) continue;
            if (a->id < b->id)
                out.push_back({a->id, b->id, a->collider, b->collider, trigger, &p, false});
            else
                out.push_back({b->id, a->id, b->collider, a->collider, trigger, &p, true});
            if (onePair) break;
        }
    }
}

void PhysicsWorld::Impl::DispatchContacts() {
    CollectTouches(collected_);
    // Resting piles keep their manifolds from step to step: the same pairs in the same order
    // as last time (and no pair dropped since) is the same set of touches, and nothing began
    // or ended.
    auto sameKey = [](const Touch& x, const Touch& y) { return x.SameKey(y); };
    if (!pairsDropped_ && std::equal(collected_.begin(), collected_.end(), lastCollected_.begin(),
                                     lastCollected_.end(), sameKey))
        return;
    pairsDropped_ = false;
    lastCollected_ = collected_;
    std::vector<Touch>& now = collected_;
    std::stable_sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end(), sameKey), now.end());
    std::vector<ContactEvent> events;
    // Points are read now: callbacks may change the world and its manifolds.
    auto enter = [&](const Touch& t) {
        const btManifoldPoint& p = *t.contact;
        Vector3 normal = FromBt(p.m_normalWorldOnB);
        events.push_back(
            {t.trigger ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::CollisionEnter, t.a,
             t.b, FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f),
             t.flipped ? -normal : normal});
    };
    // An exit's contact is gone; a trigger exit names no point.
    auto exit = [&](const Touch& t) {
        if (t.trigger) events.push_back({ContactEvent::Kind::TriggerExit, t.a, t.b, {}, {}});
    };
    size_t i = 0, j = 0;
    while (i < touching_.size() || j < now.size()) {
        if (j == now.size() || (i < touching_.size() && touching_[i] < now[j])) {
            exit(touching_[i++]);
        } else if (i == touching_.size() || now[j] < touching_[i]) {
            enter(now[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    touching_.swap(now);  // the old list's storage takes the next collection
    for (const ContactEvent& e : events) {
        Send(e, e.a, e.b, e.normalOnA);
        Send(e, e.b, e.a, -e.normalOnA);
    }
}

void PhysicsWorld::Impl::DropPairs(uint64_t colliderId) {
    pairsDropped_ = true;
    std::erase_if(touching_, [colliderId](const Touch& t) {
        return t.idA == colliderId || t.idB == colliderId;
    });
}

// --- queries --------------------------------------------------------------------------------

std::vector<Collider*> PhysicsWorld::Impl::OverlapBox(const Vector3& center,
                                                      const Vector3& halfExtents,
                                                      const Quaternion& orientation,
                                                      uint32_t layerMask, bool includeTriggers) {
    Sync();
    Vector3 half{std::max(std::fabs(halfExtents.x), 1e-6f),
                 std::max(std::fabs(halfExtents.y), 1e-6f),
                 std::max(std::fabs(halfExtents.z), 1e-6f)};
    btBoxShape box(ToBt(half));
    box.setMargin(0);  // exact faces, however thin the box
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(btTransform(ToBt(orientation.Normalized()), ToBt(center)));
    OverlapCollector collector(&probe, layerMask, includeTriggers);
    world_.contactTest(&probe, collector);
    std::vector<ColliderProxy*>& found = collector.found;
    std::sort(found.begin(), found.end(),
              [](const ColliderProxy* x, const ColliderProxy* y) { return x->id < y->id; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (ColliderProxy* c : found)
        out.push_back(c->collider);
    return out;
}

std::optional<RaycastHit> PhysicsWorld::Impl::Raycast(const Ray& ray, float maxDistance,
                                                      uint32_t layerMask, bool includeTriggers) {
    Vector3 direction = ray.direction.Normalized();
    float length = std::min(maxDistance, kMaxRayDistance);
    if (direction == Vector3::Zero() || !(length > 0)) return std::nullopt;
    Sync();
    btVector3 from = ToBt(ray.origin);
    btVector3 to = ToBt(ray.origin + direction * length);
    NearestRay nearest(layerMask, includeTriggers);
    world_.rayTest(from, to, nearest);
    if (!nearest.best) return std::nullopt;
    float distance = nearest.m_closestHitFraction * length;
    return RaycastHit{nearest.best->collider, ray.origin + direction * distance,
                      FromBt(nearest.normal.normalized()), distance};
}

}  // namespace rt
