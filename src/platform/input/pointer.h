#pragma once
// Pointer events on colliders: press, drag while held, release.
//
// A press casts a ray through the pointer pixel from the camera that draws the play field
// there: active cameras are asked from the highest depth down, skipping those whose pixel
// rect does not hold the point; the first whose ray hits a collider on its culling mask wins.
// Layer 2 (PhysicsWorld::kIgnoreRaycastLayer) never receives presses; triggers do. The hit
// collider's object gets OnPointerDown, then OnPointerDrag once in every later frame while the
// button stays down (whether or not the pointer moved), and OnPointerUp on release wherever
// the pointer is then. Each goes to every behaviour on the object (enabled or not); an object
// destroyed or hidden since the press is skipped silently.

#include <optional>

#include "platform/math/math.h"
#include "platform/scene/object.h"

namespace rt {

class Collider;

class PointerDispatcher {
public:
    explicit PointerDispatcher(Engine& engine) : engine_(engine) {}

    // Sends this frame's pointer events; called once per frame after the fixed steps.
    void Dispatch();

private:
    // The collider a press at `position` reaches, or null.
    Collider* HitAt(Vector2 position);
    void Press(Vector2 position);
    void Release();
    // Calls `hook` on every behaviour of the pressed object while it is alive and shown.
    template <class Hook>
    void SendToPressed(Hook hook);

    Engine& engine_;
    Ref<GameObject> pressed_;
};

}  // namespace rt
