/*
 * Copies the camera's rotation onto the object in each late update.
 */
#include "scene/face_camera.h"

#include "platform/render/camera.h"

namespace scene {

void FaceCamera::LateUpdate() {
    // Matches the camera's rotation, not its position; a null camera leaves the object's turn
    // unchanged.
    if (camera) Object().SetRotation(camera->Object().Rotation());
}

}  // namespace scene
