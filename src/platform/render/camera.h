#pragma once
// Cameras: which part of the world is drawn where on the screen, and the conversions between
// world points and screen pixels (origin at the bottom-left corner, y up).

#include <cstdint>

#include "platform/scene/object.h"

namespace rt {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    ~Camera() override;

    bool orthographic = false;
    // Half the height of the view in world units (orthographic cameras).
    float orthographicSize = 5;
    // Vertical field of view in degrees (perspective cameras).
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // Cameras draw in increasing depth; the pointer asks the highest first.
    float depth = 0;
    // Layers drawn (bit n = layer n).
    uint32_t cullingMask = 0xFFFFFFFFu;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // Part of the screen drawn into, in 0..1 of the screen size.
    Rect rect{0, 0, 1, 1};

    // The camera's part of the screen in pixels.
    Rect PixelRect() const;
    float Aspect() const;
    // World to camera space: x right, y up, z along the view direction.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    // Pixel position (x, y) and depth in world units from the camera plane (z).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // World point at pixel (x, y) and depth z in world units from the camera plane.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // Ray from the camera through a pixel; for orthographic cameras it starts on the near plane.
    Ray ScreenPointToRay(Vector2 screen) const;

protected:
    void OnAttach() override;
};

}  // namespace rt
