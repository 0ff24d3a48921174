#pragma once
// A headless engine with helpers to build bodies and colliders, and a behaviour that records
// the physics and pointer callbacks it receives.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine_fixture.h"
#include "platform/physics/physics.h"

namespace rt::testing {

using Calls = std::vector<std::string>;

// Records callbacks as "<object>.<hook>" or "<object>.<hook>(<other object>)"; optional
// actions run inside them.
class Probe : public Behaviour {
public:
    explicit Probe(Calls& calls) : calls_(calls) {}
    std::function<void(const Collision&)> onCollisionEnter;
    std::function<void(Collider&)> onTriggerEnter;
    std::function<void()> onPointerDown;
    // Fixed time of the last OnCollisionEnter.
    double collisionTime = -1;

protected:
    void OnCollisionEnter(const Collision& c) override {
        collisionTime = GetEngine().GetTime().FixedTime();
        Note("CollisionEnter", c.gameObject->Name());
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnTriggerEnter(Collider& other) override {
        Note("TriggerEnter", other.Object().Name());
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other.Object().Name()); }
    void OnPointerDown() override {
        Note("PointerDown", "");
        if (onPointerDown) onPointerDown();
    }
    void OnPointerDrag() override { Note("PointerDrag", ""); }
    void OnPointerUp() override { Note("PointerUp", ""); }

private:
    void Note(const char* hook, const std::string& other) {
        std::string line = Object().Name() + "." + hook;
        if (!other.empty()) line += "(" + other + ")";
        calls_.push_back(line);
    }
    Calls& calls_;
};

// Declared before the engine so that the record outlives the scene.
struct CallLog {
    Calls calls;
};

class PhysicsFixture : protected CallLog, public EngineFixture {
public:
    Scene& ActiveScene() { return engine.ActiveScene(); }
    PhysicsWorld& World() { return engine.Physics(); }

    // An object at `position` carrying a box collider of `size`.
    GameObject& Box(const std::string& name, const Vector3& position, const Vector3& size,
                    GameObject* parent = nullptr) {
        GameObject& o = ActiveScene().CreateObject(name, parent);
        o.SetPosition(position);
        o.AddComponent<BoxCollider>().size = size;
        return o;
    }
    // The static floor: its top face at y = 0.
    GameObject& Floor() { return Box("Floor", {0, -0.5f, 0}, {20, 1, 20}); }
    Rigidbody& Body(GameObject& o, bool useGravity = true) {
        Rigidbody& rb = o.AddComponent<Rigidbody>();
        rb.useGravity = useGravity;
        return rb;
    }
    Probe& ProbeOn(GameObject& o) { return o.AddComponent<Probe>(calls); }

    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }
    // Runs whole frames until `n` more fixed steps have run.
    void Steps(int n) {
        int64_t target = engine.GetTime().FixedStepCount() + n;
        while (engine.GetTime().FixedStepCount() < target)
            Frames(1);
    }
};

}  // namespace rt::testing
