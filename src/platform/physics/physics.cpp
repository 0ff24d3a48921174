/*
 * Carries calls on bodies, colliders and the world over to PhysicsWorld::Impl, so that game code
 * never meets Bullet. Each body or collider owns a proxy, registers it when attached, and from
 * then on reports changes of its object through it. Velocities and forces are only stored on the
 * proxy and queued; the next fixed step applies them. Shapes work by comparison: a collider
 * describes its settings once, then is asked whether that description still holds.
 */
#include "platform/physics/physics.h"

#include "platform/engine.h"
#include "platform/physics/physics_world.h"

namespace rt {

namespace {

// The tight world box of a convex shape from its support points: a hull's cached box, turned,
// would be loose, and Bullet's getAabbSlow counts the margin twice.
void ConvexBounds(const btConvexShape& shape, const btTransform& t, btVector3& lo, btVector3& hi) {
    // Added once, after the support point. A btSphereShape of radius 0.5 at x = 2 has its support
    // point at its centre and a margin of 0.5, which gives 1.5 to 2.5.
    float margin = shape.getMargin();
    for (int i = 0; i < 3; ++i) {
        btVector3 axis(0, 0, 0);
        axis[i] = 1;
        // Vector times basis multiplies by the transpose, which turns the world axis into the
        // shape's space; t then brings the support point back to world space, where only component
        // i matters.
        hi[i] = t(shape.localGetSupportingVertexWithoutMargin(axis * t.getBasis()))[i] + margin;
        lo[i] = t(shape.localGetSupportingVertexWithoutMargin(-axis * t.getBasis()))[i] - margin;
    }
}

}  // namespace

// --- Rigidbody ------------------------------------------------------------------------------

Rigidbody::Rigidbody() : proxy_(std::make_unique<BodyProxy>(*this)) {}

Rigidbody::~Rigidbody() {
    // The id stays 0 until the body is registered, so one that was never attached has nothing to
    // remove.
    if (proxy_->id != 0) GetEngine().Physics().impl_->RemoveBody(*proxy_);
}

void Rigidbody::OnAttach() {
    // Registration comes before listening, because OnObjectChanged hands the proxy to Tell without
    // checking its id.
    GetEngine().Physics().impl_->AddBody(*proxy_);
    ListenToObjectChanges();
}

void Rigidbody::OnObjectChanged() {
    GetEngine().Physics().impl_->Tell(*proxy_);
}

void Rigidbody::OnRemovalRequested() {
    GetEngine().Physics().impl_->OnBodyRemovalRequested();
}

Vector3 Rigidbody::Velocity() const {
    return proxy_->velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    proxy_->velocity = velocity;
    // The flag tells a velocity set to zero from no request at all. Velocity() already returns the
    // new value before the step.
    proxy_->velocitySet = true;
    GetEngine().Physics().impl_->QueueForces(*proxy_);
}

Vector3 Rigidbody::AngularVelocity() const {
    return proxy_->angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    proxy_->angularVelocity = angularVelocity;
    proxy_->angularVelocitySet = true;
    GetEngine().Physics().impl_->QueueForces(*proxy_);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Force and Acceleration are turned into one step's worth here: at 0.02 s a Force of 100 adds
    // an impulse of 2, or 0.5 units per second on a mass of 4. Calls before a step add up, and a
    // lasting push needs a call for every fixed step.
    float step = static_cast<float>(Time::kFixedDeltaTime);
    switch (mode) {
        case ForceMode::Force:
            proxy_->impulse += force * step;
            break;
        case ForceMode::Acceleration:
            proxy_->velocityChange += force * step;
            break;
        case ForceMode::Impulse:
            proxy_->impulse += force;
            break;
        case ForceMode::VelocityChange:
            proxy_->velocityChange += force;
            break;
    }
    GetEngine().Physics().impl_->QueueForces(*proxy_);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius) {
    // Evaluated at the next step, when the mass and the centre of mass of a freshly
    // rebuilt shape are known.
    proxy_->explosions.push_back({force, centre, radius});
    // Explosions are kept one by one instead of summed, since the effect of each depends on the
    // distance to its own centre.
    GetEngine().Physics().impl_->QueueForces(*proxy_);
}

// --- colliders ------------------------------------------------------------------------------

Collider::Collider() : proxy_(std::make_unique<ColliderProxy>(*this)) {}

Collider::~Collider() {
    // The derived collider is already destroyed at this point, so RemoveCollider must not call
    // Describe() or Describes().
    if (proxy_->id != 0) GetEngine().Physics().impl_->RemoveCollider(*proxy_);
}

void Collider::OnAttach() {
    GetEngine().Physics().impl_->AddCollider(*proxy_);
    ListenToObjectChanges();
}

void Collider::OnObjectChanged() {
    GetEngine().Physics().impl_->Tell(*proxy_);
}

void Collider::SetEnabled(bool enabled) {
    Component::SetEnabled(enabled);
    // The flag may be changed before the collider is attached, when the world does not know the
    // proxy yet.
    if (proxy_->id != 0) GetEngine().Physics().impl_->Tell(*proxy_);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // Searched for on every call rather than read from the proxy's owner, which is only as fresh
    // as the last sync.
    return Object().GetComponentInParent<Rigidbody>();
}

Bounds Collider::GetBounds() const {
    if (proxy_->placement == ColliderProxy::Placement::None) return {Object().Position(), {}};
    btVector3 lo, hi;
    // The pose is current but the shape is the one last built, so a new size shows only after the
    // next sync.
    btTransform pose = ToBt(ColliderPoseOf(*proxy_));
    // This check is what makes the cast to btConvexShape valid; a triangle mesh takes the other
    // branch.
    if (proxy_->shape->isConvex())
        ConvexBounds(static_cast<const btConvexShape&>(*proxy_->shape), pose, lo, hi);
    else
        proxy_->shape->getAabb(pose, lo, hi);
    return Bounds::FromMinMax(FromBt(lo), FromBt(hi));
}

// Describe() and Describes() must cover the same fields in each collider class: a setting missing
// from the comparison could change without the shape being rebuilt.
ShapeDesc BoxCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Box;
    d.center = center;
    d.size = size;
    return d;
}

bool BoxCollider::Describes(const ShapeDesc& d) const {
    return d.kind == ShapeDesc::Kind::Box && d.center == center && d.size == size;
}

ShapeDesc SphereCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Sphere;
    d.center = center;
    d.radius = radius;
    return d;
}

bool SphereCollider::Describes(const ShapeDesc& d) const {
    return d.kind == ShapeDesc::Kind::Sphere && d.center == center && d.radius == radius;
}

ShapeDesc CapsuleCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.center = center;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    return d;
}

bool CapsuleCollider::Describes(const ShapeDesc& d) const {
    return d.kind == ShapeDesc::Kind::Capsule && d.center == center && d.radius == radius &&
           d.height == height && d.direction == direction;
}

ShapeDesc MeshCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Mesh;
    d.mesh = sharedMesh;
    // An edit in place keeps the same pointer, so the version is recorded too: a mesh described at
    // version 3 and now at 4 no longer matches. No mesh counts as version 0.
    d.meshVersion = sharedMesh ? sharedMesh->Version() : 0;
    d.convex = convex;
    return d;
}

bool MeshCollider::Describes(const ShapeDesc& d) const {
    // Comparing pointers is enough to spot another mesh, because the description shares ownership
    // and so keeps the old address from being reused.
    return d.kind == ShapeDesc::Kind::Mesh && d.mesh == sharedMesh &&
           d.meshVersion == (sharedMesh ? sharedMesh->Version() : 0) && d.convex == convex;
}

// --- world ----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

// Defaulted here rather than in the header, because unique_ptr needs the complete Impl to delete
// it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    impl_->IgnoreLayerCollision(a, b, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return impl_->GetIgnoreLayerCollision(a, b);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& orientation, uint32_t layerMask,
                                                bool includeTriggers) {
    return impl_->OverlapBox(center, halfExtents, orientation, layerMask, includeTriggers);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance,
                                                uint32_t layerMask, bool includeTriggers) {
    return impl_->Raycast(ray, maxDistance, layerMask, includeTriggers);
}

void PhysicsWorld::Step() {
    // Forces queued since the last step are used up by this one, so when a frame runs several
    // steps they act in the first only.
    impl_->Step();
}

void PhysicsWorld::Interpolate() {
    impl_->Interpolate();
}

}  // namespace rt
