// One physics step with a board's worth of slices: 400 convex hulls of 52-vertex meshes
// resting on a static floor, and 50 more hulls in free fall. Goal: at most 2 ms per step on
// one core (Release), and at most 1.5 times what Bullet alone takes for the same scene: each
// benchmark steps a twin world built straight on Bullet (the same hulls, margins, poses, mass,
// damping, sleep and continuous-collision settings and step) side by side with ours, and
// reports its time per step (raw_us) and our time over it (vs_raw).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_generators.h"
#include "quiet_engine.h"

namespace {

constexpr int kResting = 400;
constexpr int kFalling = 50;
constexpr float kMass = 5;
const rt::Vector3 kPieceScale{1.2f, 0.6f, 1.0f};

// Where piece `i` of the pile or of the falling row starts.
rt::Vector3 RestingAt(int i) {
    return {-4.5f + 0.45f * (i % 20), 0.2f, -4.5f + 0.45f * (i / 20)};
}
float Top() {
    return 15;
}
rt::Vector3 FallingAt(int i) {
    return {8 + 0.5f * (i % 10), Top() - 2.0f * (i / 10), 0};
}

// A flattened, faceted ball: a slice-sized hull that lies still.
std::shared_ptr<const rt::Mesh> PieceMesh() {
    return rt::MakeSphere(0.15f, 8, 5);
}

class Kitchen {
public:
    Kitchen() : engine(bench::QuietConfig()) {
        rt::Scene& scene = engine.ActiveScene();
        rt::GameObject& floor = scene.CreateObject("Floor");
        floor.SetPosition({0, -0.5f, 0});
        floor.AddComponent<rt::BoxCollider>().size = {40, 1, 40};
        std::shared_ptr<const rt::Mesh> mesh = PieceMesh();
        for (int i = 0; i < kResting; ++i)
            resting.push_back(&Piece("Slice" + std::to_string(i), RestingAt(i), mesh));
        for (int i = 0; i < kFalling; ++i)
            falling.push_back(&Piece("Falling" + std::to_string(i), FallingAt(i), mesh));
        for (int i = 0; i < 400; ++i)
            engine.Physics().Step();  // settle and fall asleep
    }

    // Keeps the falling pieces in the air, far from the pile.
    void Recycle() {
        for (rt::GameObject* o : falling) {
            if (o->Position().y > 3) continue;
            rt::Vector3 p = o->Position();
            o->SetPosition({p.x, Top(), p.z});
            o->GetComponent<rt::Rigidbody>()->SetVelocity({0, 0, 0});
        }
    }
    // Wakes every piece of the pile, as just after a cut.
    void WakePile() {
        for (rt::GameObject* o : resting)
            o->GetComponent<rt::Rigidbody>()->SetVelocity({0, 0, 0});
    }

    rt::Engine engine;
    std::vector<rt::GameObject*> resting;
    std::vector<rt::GameObject*> falling;

private:
    rt::GameObject& Piece(const std::string& name, const rt::Vector3& at,
                          const std::shared_ptr<const rt::Mesh>& mesh) {
        rt::GameObject& o = engine.ActiveScene().CreateObject(name);
        o.SetPosition(at);
        o.SetLocalScale(kPieceScale);
        rt::MeshCollider& c = o.AddComponent<rt::MeshCollider>();
        c.sharedMesh = mesh;
        c.convex = true;
        o.AddComponent<rt::Rigidbody>().mass = kMass;
        return o;
    }
};

// The same kitchen on Bullet alone, set up as our physics sets up its bodies.
class RawKitchen {
public:
    RawKitchen()
        : dispatcher_(&configuration_),
          world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          floorShape_(btVector3(20, 0.5f, 20)) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.setForceUpdateAllAabbs(false);
        // Our world sleeps bodies after 0.4 s and solves with 6 passes.
        gDeactivationTime = 0.4f;
        world_.getSolverInfo().m_numIterations = 6;
        floorShape_.setMargin(0.04f);
        floor_.setCollisionShape(&floorShape_);
        floor_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        floor_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        floor_.forceActivationState(ISLAND_SLEEPING);
        world_.addCollisionObject(&floor_, btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        BuildHull();
        for (int i = 0; i < kResting; ++i)
            resting_.push_back(Body(RestingAt(i)));
        for (int i = 0; i < kFalling; ++i)
            falling_.push_back(Body(FallingAt(i)));
        for (int i = 0; i < 400; ++i)
            Step();
    }
    ~RawKitchen() {
        for (auto& b : bodies_)
            world_.removeRigidBody(b.get());
        world_.removeCollisionObject(&floor_);
    }

    void Recycle() {
        for (btRigidBody* b : falling_) {
            btVector3 p = b->getWorldTransform().getOrigin() - centre_;
            if (p.y() > 3) continue;
            btTransform t(b->getWorldTransform().getRotation(),
                          btVector3(p.x(), Top(), p.z()) + centre_);
            b->setWorldTransform(t);
            b->setInterpolationWorldTransform(t);
            world_.updateSingleAabb(b);
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->activate(true);
        }
    }
    void WakePile() {
        for (btRigidBody* b : resting_) {
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->activate(true);
        }
    }
    void Step() { world_.stepSimulation(0.02f, 0); }

private:
    void BuildHull() {
        std::shared_ptr<const rt::Mesh> mesh = PieceMesh();
        btVector3 lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
        std::vector<btVector3> points;
        for (const rt::Vector3& v : mesh->vertices) {
            points.emplace_back(v.x * kPieceScale.x, v.y * kPieceScale.y, v.z * kPieceScale.z);
            lo.setMin(points.back());
            hi.setMax(points.back());
        }
        centre_ = (lo + hi) * 0.5f;
        for (const btVector3& p : points)
            hull_.addPoint(p - centre_, false);
        hull_.recalcLocalAabb();
        hull_.optimizeConvexHull();
        hull_.setMargin(0.01f);
        hull_.calculateLocalInertia(kMass, inertia_);
        btVector3 a, b;
        hull_.getAabb(btTransform::getIdentity(), a, b);
        btVector3 size = b - a;
        smallest_ = std::min({size.x(), size.y(), size.z()});
    }
    btRigidBody* Body(const rt::Vector3& at) {
        btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, &hull_, inertia_);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z) + centre_));
        body->setSleepingThresholds(0.1f, 1.0f);
        // Drag 0 and angular drag 0.05 per second, as our bodies have by default.
        float keep = 1 - 0.05f * 0.02f;
        body->setDamping(0, 1 - std::pow(keep, 1 / 0.02f));
        Ccd(*body);
        world_.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter,
                            btBroadphaseProxy::AllFilter);
        bodies_.push_back(std::move(body));
        return bodies_.back().get();
    }
    void Ccd(btRigidBody& body) const;

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btBoxShape floorShape_;
    btCollisionObject floor_;
    btConvexHullShape hull_;
    btVector3 centre_, inertia_{0, 0, 0};
    float smallest_ = 0;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<btRigidBody*> resting_, falling_;
};

void RawKitchen::Ccd(btRigidBody& body) const {
    body.setCcdMotionThreshold(0.5f * smallest_);
    body.setCcdSweptSphereRadius(0.4f * smallest_);
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Steps both kitchens in turn, so that both see the same machine; times ours.
void StepSideBySide(benchmark::State& state, bool wakePile) {
    Kitchen ours;
    RawKitchen raw;
    double oursTotal = 0, rawTotal = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (wakePile) ours.WakePile();
        ours.Recycle();
        ours.engine.Physics().Step();
        double step = Seconds(start);
        oursTotal += step;
        state.SetIterationTime(step);
        start = std::chrono::steady_clock::now();
        if (wakePile) raw.WakePile();
        raw.Recycle();
        raw.Step();
        rawTotal += Seconds(start);
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["bodies"] = kResting + kFalling;
    state.counters["raw_us"] = rawTotal / n * 1e6;
    state.counters["vs_raw"] = rawTotal > 0 ? oursTotal / rawTotal : 0;
}

// The usual case: the pile has come to rest (asleep) while other pieces fly.
void BM_StepRestingPileAndFallingBodies(benchmark::State& state) {
    StepSideBySide(state, false);
}
BENCHMARK(BM_StepRestingPileAndFallingBodies)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The worst case: every piece of the pile awake (as just after a cut), held in place.
void BM_StepAwakePileAndFallingBodies(benchmark::State& state) {
    StepSideBySide(state, true);
}
BENCHMARK(BM_StepAwakePileAndFallingBodies)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
