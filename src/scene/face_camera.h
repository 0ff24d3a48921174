#pragma once
// Keeps a flat picture of the play field (a guest's mood mark, its happy burst) turned like the
// camera that draws it, so that it reads whichever way its owner turns.

#include "platform/fwd.h"
#include "platform/scene/behaviour.h"

namespace scene {

class FaceCamera : public rt::Behaviour {
public:
    // The camera to face (scene).
    rt::Camera* camera = nullptr;

protected:
    // After the frame's tweens have turned the owner.
    void LateUpdate() override;
};

}  // namespace scene
