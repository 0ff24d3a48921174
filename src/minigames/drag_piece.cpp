/*
 * Moves a held piece with the finger by turning the pointer's screen position into a world point
 * on a level plane. OnPointerDown has to come before OnPointerDrag, since it records the depth and
 * offset the drag reuses.
 */
#include "minigames/drag_piece.h"

#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

void DragPiece::Start() {
    rb = Object().GetComponent<rt::Rigidbody>();
}

rt::Vector3 DragPiece::PointerWorldPoint(float y) const {
    if (!miniCam) return {};
    const rt::Vector2 pointer = GetEngine().GetInput().PointerPosition();
    rt::Vector3 point = miniCam->ScreenToWorldPoint({pointer.x, pointer.y, mZCoord});
    point.y = y;
    return point;
}

void DragPiece::OnPointerDown() {
    Pressed();
    if (!miniCam) return;
    const rt::Vector3 position = Object().Position();
    mZCoord = miniCam->WorldToScreenPoint(position).z;
    const rt::Vector3 pointer = PointerWorldPoint(PlaneHeight());
    // A piece at x 2 pressed with the pointer point at x 1.5 keeps 0.5, so moving the finger to x
    // 3 puts it at 3.5.
    mOffset = {position.x - pointer.x, RideHeight(), position.z - pointer.z};
}

void DragPiece::OnPointerDrag() {
    if (!miniCam) return;
    rt::GameObject& piece = Object();
    piece.SetPosition(PointerWorldPoint(PlaneHeight()) + mOffset);
    if (piece.LocalPosition().z > farthestZ)
        piece.SetLocalPosition({piece.LocalPosition().x, piece.LocalPosition().y, farthestZ});
}
