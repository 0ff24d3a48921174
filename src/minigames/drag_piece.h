#pragma once
// What the draggable pieces of the drag, stack and candy games share: a press takes the
// piece's depth in the mini-game camera and its offset from the finger, and while held the
// piece follows the finger over a plane at a fixed height, keeping that offset. Each piece
// kind says at which height it rides and what its bodies do on press and release.

#include <limits>

#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/scene/behaviour.h"

class DragPiece : public rt::Behaviour {
public:
    // The mini-game camera (scene).
    rt::Camera* miniCam = nullptr;
    // The piece's offset from the pointer's world point while dragged (its y is the height
    // the piece rides above the pointer plane).
    rt::Vector3 mOffset{};
    // The piece's depth in the camera, taken at the press.
    float mZCoord = 0;
    // The piece's own body, found when it starts.
    rt::Rigidbody* rb = nullptr;
    // The farthest a held piece rides back, as a z in its parent's frame (scene; no limit by
    // default): the drag game keeps its pieces in front of the boxes' back walls, since one
    // dropped behind them lies where no finger reaches it again.
    float farthestZ = std::numeric_limits<float>::infinity();

    // The pointer's screen position at depth mZCoord through miniCam, at height `y`.
    rt::Vector3 PointerWorldPoint(float y) const;

protected:
    void Start() override;
    void OnPointerDown() override;
    void OnPointerDrag() override;
    // The height of the pointer plane, and how far above it the piece rides.
    virtual float PlaneHeight() const = 0;
    virtual float RideHeight() const = 0;
    // Called first on a press (the haptic pulse, the bodies made kinematic).
    virtual void Pressed() = 0;
};
