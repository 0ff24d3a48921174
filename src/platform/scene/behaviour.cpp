/*
 * Switches a behaviour on and off and hands its timed sequences to the engine's coroutine
 * scheduler. enabledCalled_ pairs the hooks, so SetEnabled runs OnDisable only after a matching
 * OnEnable.
 */
#include "platform/scene/behaviour.h"

#include "platform/engine.h"
#include "platform/scene/scene.h"

namespace rt {

namespace {
// Both parameters are taken by value and live in the coroutine frame, so the callable is still
// there after the wait.
Task DelayedCall(float delaySeconds, std::function<void()> call) {
    co_await WaitForSeconds{delaySeconds};
    call();
}
}  // namespace

Behaviour::~Behaviour() {
    if (!coroutines_.empty()) GetEngine().Coroutines().StopAll(*this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject& object = Object();
    // Before waking, while hidden or during building, only enabled_ changes and no hook runs.
    if (!awoken_ || !object.ActiveInHierarchy() || object.GetScene().IsBuilding()) return;
    Scene& scene = object.GetScene();
    if (enabled && !enabledCalled_) {
        // Set ahead of the hook, so a SetEnabled(false) made inside OnEnable still reaches
        // OnDisable.
        enabledCalled_ = true;
        scene.UpdateWalks(*this);
        OnEnable();
        if (!started_) scene.QueueStart(*this);
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        scene.UpdateWalks(*this);
        OnDisable();
    }
}

Coroutine Behaviour::StartCoroutine(Task task) {
    return GetEngine().Coroutines().Start(*this, std::move(task));
}

void Behaviour::StopCoroutine(const Coroutine& handle) {
    GetEngine().Coroutines().Stop(*this, handle);
}

void Behaviour::StopAllCoroutines() {
    GetEngine().Coroutines().StopAll(*this);
}

Coroutine Behaviour::Invoke(std::function<void()> call, float delaySeconds) {
    return StartCoroutine(DelayedCall(delaySeconds, std::move(call)));
}

}  // namespace rt
