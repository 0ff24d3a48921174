// Joints on the Bullet side. btGeneric6DofSpring2Constraint rather than btConeTwistConstraint:
// it takes a twist range that is not centred on the rest pose (-20..70), limits each swing
// axis on its own, stops dead at its limits, and its springs pull towards the rest angle
// with a damper and stay stable at our fixed step. The cone-twist constraint has a symmetric
// twist span only, no spring, and in trials bounced off its limits and sagged past 90 degrees.

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/physics_world.h"

namespace rt {

namespace {

// Bullet's Euler decomposition (x, then y, then z) cannot tell angles about y beyond 90.
constexpr float kMaxSwing1 = 85;
constexpr float kMaxAngle = 180;

// The joint frame in its object's space: x along the twist axis, y along the swing axis.
Quaternion JointBasis(const Vector3& axis, const Vector3& swingAxis) {
    Vector3 x = axis.Normalized();
    if (x == Vector3::Zero()) x = Vector3::Right();
    Vector3 y = (swingAxis - x * Vector3::Dot(swingAxis, x)).Normalized();
    if (y == Vector3::Zero())
        y = Vector3::Cross(std::fabs(x.y) < 0.9f ? Vector3::Up() : Vector3::Right(), x)
                .Normalized();
    return Quaternion::LookRotation(Vector3::Cross(x, y), y);
}

// Degrees clamped to lo..hi, in radians; a value that is not a number counts as 0.
float Radians(float degrees, float lo, float hi) {
    return std::isfinite(degrees) ? std::clamp(degrees, lo, hi) * Mathf::Deg2Rad : 0.0f;
}

float NonNegative(float v) {
    return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f;
}

void Wake(BodyProxy* b) {
    if (b && !b->kinematic) b->rigid->activate(true);
}

}  // namespace

bool JointProxy::RestKey::Holds(const CharacterJoint& joint) const {
    return connected == joint.connectedBody && anchor == joint.anchor && axis == joint.axis &&
           swingAxis == joint.swingAxis;
}

// --- CharacterJoint ---------------------------------------------------------------------------

CharacterJoint::CharacterJoint() : proxy_(std::make_unique<JointProxy>(*this)) {}

CharacterJoint::~CharacterJoint() {
    if (proxy_->registered) GetEngine().Physics().impl_->RemoveJoint(*proxy_);
}

void CharacterJoint::OnAttach() {
    GetEngine().Physics().impl_->AddJoint(*proxy_);
    ListenToObjectChanges();
}

void CharacterJoint::OnObjectChanged() {
    proxy_->idle = false;
}

// --- world ------------------------------------------------------------------------------------

void PhysicsWorld::Impl::AddJoint(JointProxy& joint) {
    joint.registered = true;
    joints_.push_back(&joint);
}

void PhysicsWorld::Impl::RemoveJoint(JointProxy& joint) {
    if (joint.constraint) DetachJoint(joint);
    std::erase(joints_, &joint);
    joint.registered = false;
}

void PhysicsWorld::Impl::SyncJoints(bool all) {
    // Without its own body taking part a joint holds nothing until bodies or its object
    // change (its connected body alone changes no problem: the own one is missing). Most
    // joints of a day wait so, on food not shown; they are passed over here, every step.
    for (JointProxy* j : joints_)
        if (all || !j->idle) SyncJoint(*j, all);
}

const JointProxy::Found& PhysicsWorld::Impl::FindBodies(JointProxy& j, bool all) {
    const CharacterJoint& joint = *j.joint;
    const GameObject& object = joint.Object();
    const Rigidbody* connectedBody = joint.connectedBody.Get();
    if (!all && j.found && j.found->connectedBody == connectedBody) return *j.found;
    auto find = [this](const Rigidbody* rb) -> BodyProxy* {
        if (!rb) return nullptr;
        BodyProxy* b = BodyOn(rb->Object());
        return b && b->body == rb ? b : nullptr;
    };
    j.found = JointProxy::Found{connectedBody, find(object.GetComponent<Rigidbody>()),
                                find(connectedBody), JointProblem(j)};
    return *j.found;
}

void PhysicsWorld::Impl::SyncJoint(JointProxy& j, bool all) {
    const CharacterJoint& joint = *j.joint;
    const GameObject& object = joint.Object();
    j.idle = false;
    if (!Simulated(object)) {
        // Its own body takes no part either: nothing to hold, nothing to report.
        j.idle = true;
        j.problem = nullptr;
        if (j.constraint) DetachJoint(j);
        return;
    }
    const JointProxy::Found& found = FindBodies(j, all);
    j.idle = !found.own;
    BodyProxy* own = found.own;
    BodyProxy* connected = found.connected;
    const char* problem = found.problem;
    if (problem && problem != j.problem)
        engine_.Log("CharacterJoint on " + object.Path() + " holds nothing: " + problem);
    j.problem = problem;

    // Between two kinematic bodies a joint has nothing to do.
    bool holds = !problem && own && connected && own->inWorld && connected->inWorld &&
                 !(own->kinematic && connected->kinematic);
    if (j.constraint && (!holds || own != j.own || connected != j.connected ||
                         joint.enableCollision != j.collisionEnabled || !j.rest->key.Holds(joint)))
        DetachJoint(j);
    if (holds && !j.constraint) AttachJoint(j, *own, *connected);
    if (j.constraint) ApplyLimits(j);
}

const char* PhysicsWorld::Impl::JointProblem(const JointProxy& j) const {
    const CharacterJoint& joint = *j.joint;
    const Rigidbody* own = joint.Object().GetComponent<Rigidbody>();
    if (!own) return "it needs a Rigidbody on its own object";
    const Rigidbody* connected = joint.connectedBody.Get();
    if (!connected) return "its connectedBody is not set (or was destroyed)";
    if (connected == own) return "its connectedBody is its own body";
    return nullptr;
}

const JointProxy::Rest& PhysicsWorld::Impl::RestOf(JointProxy& j) {
    const CharacterJoint& joint = *j.joint;
    if (j.rest && j.rest->key.Holds(joint)) return *j.rest;
    const GameObject& self = joint.Object();
    const GameObject& base = joint.connectedBody->Object();
    j.rest = JointProxy::Rest{
        {joint.connectedBody, joint.anchor, joint.axis, joint.swingAxis},
        base.InverseTransformPoint(self.TransformPoint(joint.anchor)),
        (base.Rotation().Inverse() * self.Rotation() * JointBasis(joint.axis, joint.swingAxis))
            .Normalized()};
    return *j.rest;
}

void PhysicsWorld::Impl::AttachJoint(JointProxy& j, BodyProxy& own, BodyProxy& connected) {
    const CharacterJoint& joint = *j.joint;
    const JointProxy::Rest& rest = RestOf(j);
    // Frames in the bodies' own frames, which sit at their centres of mass.
    const Vector3 ownAnchor = Vector3::Scale(joint.anchor, own.body->Object().LossyScale());
    const Vector3 baseAnchor =
        Vector3::Scale(rest.connectedAnchor, connected.body->Object().LossyScale());
    btTransform inOwn(ToBt(JointBasis(joint.axis, joint.swingAxis)),
                      ToBt(ownAnchor - own.centerOfMass));
    btTransform inConnected(ToBt(rest.frameInConnected), ToBt(baseAnchor - connected.centerOfMass));
    j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*connected.rigid, *own.rigid,
                                                                    inConnected, inOwn, RO_XYZ);
    j.constraint->setLinearLowerLimit(btVector3(0, 0, 0));
    j.constraint->setLinearUpperLimit(btVector3(0, 0, 0));
    j.own = &own;
    j.connected = &connected;
    j.collisionEnabled = joint.enableCollision;
    j.applied.reset();
    ApplyLimits(j);
    world_.addConstraint(j.constraint.get(), !joint.enableCollision);
    if (!joint.enableCollision) {
        // Contacts found before the joint existed would keep pushing the two apart.
        btBroadphaseProxy* a = own.rigid->getBroadphaseHandle();
        btBroadphaseProxy* b = connected.rigid->getBroadphaseHandle();
        btOverlappingPairCache* cache = broadphase_.getOverlappingPairCache();
        if (btBroadphasePair* pair = a && b ? cache->findPair(a, b) : nullptr)
            cache->cleanOverlappingPair(*pair, &dispatcher_);
    }
    Wake(&own);
    Wake(&connected);
}

void PhysicsWorld::Impl::DetachJoint(JointProxy& j) {
    world_.removeConstraint(j.constraint.get());
    j.constraint.reset();
    // A body that hung on the joint must notice that it no longer does.
    Wake(j.own);
    Wake(j.connected);
    j.own = j.connected = nullptr;
}

void PhysicsWorld::Impl::DetachJoints(const BodyProxy& b) {
    for (JointProxy* j : joints_)
        if (j->constraint && (j->own == &b || j->connected == &b)) DetachJoint(*j);
}

void PhysicsWorld::Impl::ApplyLimits(JointProxy& j) {
    const CharacterJoint& joint = *j.joint;
    JointProxy::Limits read{joint.lowTwistLimit, joint.highTwistLimit, joint.swing1Limit,
                            joint.swing2Limit,   joint.spring,         joint.damper};
    if (j.applied && read == j.read) return;
    j.read = read;
    float low = std::min(joint.lowTwistLimit, joint.highTwistLimit);
    float high = std::max(joint.lowTwistLimit, joint.highTwistLimit);
    JointProxy::Limits want{Radians(low, -kMaxAngle, kMaxAngle),
                            Radians(high, -kMaxAngle, kMaxAngle),
                            Radians(joint.swing1Limit, 0, kMaxSwing1),
                            Radians(joint.swing2Limit, 0, kMaxAngle),
                            NonNegative(joint.spring),
                            NonNegative(joint.damper)};
    if (j.applied == want) return;
    j.applied = want;
    btGeneric6DofSpring2Constraint& c = *j.constraint;
    // Indices 3, 4, 5 are the angles about the frame's x, y and z; Bullet counts them the
    // other way round.
    c.setLimit(3, -want.highTwist, -want.lowTwist);
    c.setLimit(4, -want.swing1, want.swing1);
    c.setLimit(5, -want.swing2, want.swing2);
    bool sprung = want.spring > 0 || want.damper > 0;
    for (int i = 3; i < 6; ++i) {
        c.enableSpring(i, sprung);
        c.setStiffness(i, want.spring);
        c.setDamping(i, want.damper);
        c.setEquilibriumPoint(i, 0);
    }
    Wake(j.own);
    Wake(j.connected);
}

}  // namespace rt
