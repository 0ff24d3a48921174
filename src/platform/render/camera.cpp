/*
 * Keeps the engine's camera list in step with attachment and destruction, and converts between
 * world points and pixels. WorldToScreenPoint goes through the view and projection matrices;
 * ScreenToWorldPoint undoes that directly from the view's half height, and ScreenPointToRay builds
 * on it. Both directions start from PixelRect, so they follow the current screen size.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/engine.h"

namespace rt {

Camera::~Camera() {
    std::erase(GetEngine().Cameras(), this);
}

void Camera::OnAttach() {
    GetEngine().Cameras().push_back(this);
}

Rect Camera::PixelRect() const {
    const Screen& s = GetEngine().GetScreen();
    return {rect.x * s.width, rect.y * s.height, rect.width * s.width, rect.height * s.height};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const GameObject& o = Object();
    // The object's scale is left out, so scaling it does not distort the view.
    return (Matrix4x4::Translate(o.Position()) * Matrix4x4::Rotate(o.Rotation())).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (orthographic)
        return Matrix4x4::Ortho(orthographicSize, Aspect(), nearClipPlane, farClipPlane);
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = ProjectionMatrix() * Vector4(view, 1);
    // In perspective, w reaches 0 in the camera plane; a tiny divisor keeps the division finite.
    float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    Rect r = PixelRect();
    return {r.x + (clip.x / w + 1) * 0.5f * r.width, r.y + (clip.y / w + 1) * 0.5f * r.height,
            view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    Rect r = PixelRect();
    // Maps pixels to -1..1: in an 800 pixel wide rect starting at 0, x = 600 gives 0.5. An empty
    // rect gives the centre.
    float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2 - 1 : 0;
    float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2 - 1 : 0;
    float halfHeight =
        orthographic ? orthographicSize : screen.z * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    Vector3 view{nx * halfHeight * Aspect(), ny * halfHeight, screen.z};
    const GameObject& o = Object();
    return o.Position() + o.Rotation() * view;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const GameObject& o = Object();
    if (orthographic) {
        Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
        return {origin, o.Forward()};
    }
    // With a perspective camera, one positive depth serves as well as another, since only the
    // direction is kept.
    Vector3 far = ScreenToWorldPoint({screen.x, screen.y, 1});
    return {o.Position(), (far - o.Position()).Normalized()};
}

}  // namespace rt
