#pragma once
// Behaviours: components with game logic and the lifecycle of the runtime.
//
// Order of the hooks (the engine drives them; a behaviour only overrides what it needs):
// - Awake: once, when the object is first active in the hierarchy (at scene load for objects
//   active then, later for objects first shown later). Runs even while the behaviour is
//   disabled.
// - OnEnable: each time the behaviour becomes enabled with its object active in the
//   hierarchy; right after Awake the first time.
// - Start: once, before the first Update, after every object of the same scene load woke.
//   A behaviour shown later starts in the first frame after it is shown.
// - FixedUpdate (per 0.02 s physics step), Update, LateUpdate: per frame while enabled.
// - OnDisable: each time it stops being enabled or its object stops being active in the
//   hierarchy. Hiding the object (or an ancestor) also stops all its timed sequences.
// - OnDestroy: once, when the object or component is destroyed, if it had woken.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/coroutine.h"
#include "platform/scene/object.h"

namespace rt {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Enables or disables the behaviour; runs OnEnable/OnDisable when that changes whether it
    // takes part. Disabling does not stop its timed sequences.
    void SetEnabled(bool enabled) override;
    bool IsActiveAndEnabled() const { return enabled_ && Object().ActiveInHierarchy(); }

    // Starts a timed sequence owned by this behaviour; it runs at once up to its first wait.
    // On an object that is not active in the hierarchy the sequence is not started.
    Coroutine StartCoroutine(Task task);
    void StopCoroutine(const Coroutine& handle);
    void StopAllCoroutines();
    // A call after a delay in game time (a one-shot timed sequence of this behaviour).
    Coroutine Invoke(std::function<void()> call, float delaySeconds);

protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-frame hooks do nothing here but note that, so that the scene stops calling a
    // behaviour that does not override them; an override must not call these.
    virtual void FixedUpdate() { emptyHooks_ |= 1u << kFixedUpdateHook; }
    virtual void Update() { emptyHooks_ |= 1u << kUpdateHook; }
    virtual void LateUpdate() { emptyHooks_ |= 1u << kLateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics callbacks (after each physics step).
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // Pointer on this object's collider: press, drag while held, release (the release goes to
    // the pressed collider wherever the pointer is).
    virtual void OnPointerDown() {}
    virtual void OnPointerDrag() {}
    virtual void OnPointerUp() {}
    // The application went to the background (true) or came back (false); sent by
    // Engine::SetApplicationPaused to every behaviour that has woken, whether or not enabled.
    virtual void OnApplicationPause(bool) {}

private:
    friend class Scene;
    friend class CoroutineScheduler;
    friend class BehaviourDispatch;

    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet matched it
    bool started_ = false;
    bool startQueued_ = false;
    static constexpr int kFixedUpdateHook = 0, kUpdateHook = 1, kLateUpdateHook = 2;
    uint8_t emptyHooks_ = 0;    // bit 1 << hook: that per-frame hook is not overridden
    uint8_t walked_ = 0;        // bit 1 << hook: in the scene's walk of that hook
    uint64_t attachOrder_ = 0;  // place in the scene's update order
    std::vector<CoroutineState*> coroutines_;
};

// Calls `hook` on each of `behaviours` in order. Hooks may show, hide, add or destroy anything,
// so the list is held as references taken before the first call: a behaviour destroyed by an
// earlier hook is skipped, and the walk ends as soon as `goOn()` is false (checked before each
// call). Used wherever the runtime calls into the game from a list.
template <class GoOn, class Hook>
void CallEachAlive(const std::vector<Behaviour*>& behaviours, GoOn goOn, Hook hook) {
    std::vector<Ref<Behaviour>> held(behaviours.begin(), behaviours.end());
    for (const Ref<Behaviour>& b : held) {
        if (!goOn()) return;
        if (Behaviour* alive = b.Get()) hook(*alive);
    }
}

// Lets runtime subsystems (physics, pointer) call the protected hooks.
class BehaviourDispatch {
public:
    static void CollisionEnter(Behaviour& b, const Collision& c) { b.OnCollisionEnter(c); }
    static void TriggerEnter(Behaviour& b, Collider& c) { b.OnTriggerEnter(c); }
    static void TriggerExit(Behaviour& b, Collider& c) { b.OnTriggerExit(c); }
    static void PointerDown(Behaviour& b) { b.OnPointerDown(); }
    static void PointerDrag(Behaviour& b) { b.OnPointerDrag(); }
    static void PointerUp(Behaviour& b) { b.OnPointerUp(); }
};

}  // namespace rt
