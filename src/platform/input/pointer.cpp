/*
 * Turns the frame's pointer events into hook calls on the behaviours of one pressed object. A
 * press picks the object by raycast and keeps it in pressed_; drag and release go there without a
 * new raycast. Dispatch replays the events in order and then reads the held state, so
 * Input::BeginFrame has to run first.
 */
#include "platform/input/pointer.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace rt {

void PointerDispatcher::Dispatch() {
    bool pressedThisFrame = false;
    for (const PointerEvent& e : engine_.GetInput().FrameEvents()) {
        if (e.type == PointerEventType::Press) {
            Press(e.position);
            pressedThisFrame = true;
        } else if (e.type == PointerEventType::Release) {
            Release();
            pressedThisFrame = false;
        }
    }
    // Drag runs every held frame after the press frame: the drag mini-games move their
    // pieces with the finger each frame, even while it rests.
    if (!pressedThisFrame && engine_.GetInput().GetMouseButton())
        SendToPressed([](Behaviour& b) { BehaviourDispatch::PointerDrag(b); });
}

void PointerDispatcher::Press(Vector2 position) {
    // A second press without a release (a lost touch) ends the first one.
    Release();
    // On a miss pressed_ stays empty after the Release above, so later drags and the release reach
    // nothing.
    if (Collider* hit = HitAt(position)) {
        pressed_ = &hit->Object();
        SendToPressed([](Behaviour& b) { BehaviourDispatch::PointerDown(b); });
    }
}

void PointerDispatcher::Release() {
    SendToPressed([](Behaviour& b) { BehaviourDispatch::PointerUp(b); });
    pressed_ = Ref<GameObject>();
}

Collider* PointerDispatcher::HitAt(Vector2 position) {
    std::vector<Camera*> cameras;
    for (Camera* c : engine_.Cameras())
        if (c->Enabled() && c->Object().ActiveInHierarchy() && c->PixelRect().Contains(position))
            cameras.push_back(c);
    // Stable, so cameras of equal depth keep the engine's order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
    uint32_t pressable = ~(1u << PhysicsWorld::kIgnoreRaycastLayer);
    for (Camera* c : cameras) {
        std::optional<RaycastHit> hit = engine_.Physics().Raycast(
            c->ScreenPointToRay(position), c->farClipPlane, c->cullingMask & pressable, true);
        // A camera whose ray hits nothing lets the press fall through to the next one.
        if (hit) return hit->collider;
    }
    return nullptr;
}

template <class Hook>
void PointerDispatcher::SendToPressed(Hook hook) {
    GameObject* target = pressed_.Get();
    if (!target) return;
    // The condition reads pressed_ anew whenever it is asked, so it notices when a hook has
    // destroyed or hidden the object.
    CallEachAlive(
        target->GetComponents<Behaviour>(),
        [this] { return pressed_ && pressed_->ActiveInHierarchy(); }, hook);
}

}  // namespace rt
