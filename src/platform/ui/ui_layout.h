#pragma once
// Interface layout: canvases and the rectangles of widgets.
//
// Interface objects live in screen space. A Canvas sits on a root object and owns that
// object's transform: it puts it at the centre of the screen in pixels, unrotated, scaled by
// the scaler factor. So the world position (GameObject::Position()) of every widget below a
// canvas is its position in screen pixels (origin bottom-left, y up), while local positions
// and sizes are in canvas units. The game relies on this: a point from
// Camera::WorldToScreenPoint is assignable as is with SetPosition({x, y, 0}), and a widget can
// tween its world position to that of another widget.
//
// Both render modes lay out and hit-test the same way. ScreenSpaceCamera only changes how the
// canvas is drawn against the 3D world: the renderer draws it planeDistance world units in
// front of worldCamera, so 3D objects nearer that camera draw over it; an overlay canvas draws
// over everything.

#include <array>
#include <vector>

#include "platform/scene/object.h"

namespace rt {

class Camera;
class Graphic;

// A widget's rectangle: a size and a pivot, placed by anchors in the parent's rectangle.
//
// The object's local position stays the single source of truth: anchoredPosition is read
// from it and written to it, so plain local moves and anchored moves always agree.
// In the parent's local space (origin at the parent's pivot), the anchor points are the points
// of the parent rectangle at anchorMin and anchorMax (fractions of its size), and
//   localPosition.xy = anchorMinPoint + (anchorMaxPoint - anchorMinPoint) * pivot
//                      + anchoredPosition
//   size             = sizeDelta + parentSize * (anchorMax - anchorMin)
// Under a parent without a RectTransform the parent rectangle is empty, at the parent's origin.
// Changing a rectangle (anchors, pivot, size, or the canvas size on a screen resize) keeps the
// anchoredPosition of that rectangle and of every rectangle below it, so anchored layouts stay
// put relative to their anchors and stretched sizes follow their parents.
class RectTransform final : public Component {
public:
    // The object's RectTransform, added first when it has none. Widgets and canvases call it
    // when they are attached, so builders rarely need to add one themselves.
    static RectTransform& Of(GameObject& object);

    // Anchors, pivot and size as described above (fractions for the first three).
    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    // The setters below keep the anchoredPosition of this rectangle and all rectangles below.
    void SetAnchorMin(Vector2 anchorMin);
    void SetAnchorMax(Vector2 anchorMax);
    void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
    void SetPivot(Vector2 pivot);
    void SetSizeDelta(Vector2 sizeDelta);

    // The pivot's offset from the anchor reference point, read from the local position.
    Vector2 AnchoredPosition() const;
    // Moves the object (its local x and y; z is kept) so that the pivot sits at this offset.
    void SetAnchoredPosition(Vector2 anchoredPosition);

    // Size in local units (canvas units under a canvas).
    Vector2 Size() const;
    // The rectangle in local space, with the pivot at the local origin.
    Rect LocalRect() const;
    // The parent's rectangle in the parent's local space (empty without a parent RectTransform).
    Rect ParentRect() const;
    // Corners in world space (screen pixels under a canvas): bottom-left, top-left, top-right,
    // bottom-right.
    std::array<Vector3, 4> WorldCorners() const;
    // Screen-aligned bounds of the world corners, in pixels.
    Rect ScreenRect() const;
    // Screen point of the rectangle's centre, in pixels.
    Vector2 ScreenCenter() const;
    // Whether a screen point lies on the rectangle as drawn, scale and rotation about z
    // included (edges count). An empty or zero-scaled rectangle contains no point.
    bool ContainsScreenPoint(Vector2 screen) const;

protected:
    void OnAttach() override;

private:
    struct Kept {
        RectTransform* rect;
        Vector2 anchoredPosition;
    };
    template <class F>
    void ChangeLayout(F&& change);
    void CaptureLayout(std::vector<Kept>& kept);
    Vector2 ReferencePoint() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
};

// How a canvas is drawn against the 3D world (see the top of this file).
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The root of an interface: draw order against other canvases, render mode and the scaler
// that gives the canvas a logical size in canvas units whatever the screen size.
//
// Put it on a root object; it owns that object's transform and rectangle (see the top of this
// file). It lays itself out when attached, when the screen size changes and when its scaler
// settings change; the event system also checks it every frame, so a screen size written
// directly through Engine::GetScreen() is picked up before the interface events.
class Canvas : public Component {
public:
    // Leaves the event system.
    ~Canvas() override;

    // Overlay (drawn over everything) or drawn through worldCamera; layout is the same.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Camera mode: the camera that draws the canvas (null or destroyed: drawn as an overlay).
    Ref<Camera> worldCamera;
    // Camera mode: distance in world units in front of worldCamera at which it is drawn.
    float planeDistance = 100;
    // Canvases with higher orders draw on top and are hit-tested first.
    int sortingOrder = 0;

    // Canvas size the interface is designed for, in canvas units (each axis at least 1).
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    // 0 scales by the width ratio, 1 by the height ratio, in between blends the two
    // logarithmically (0.5 is the geometric mean). Clamped to 0..1.
    float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match);

    // Screen pixels per canvas unit for the current screen.
    float ScaleFactor() const;
    // Logical size of the canvas in canvas units: the screen size divided by the factor.
    Vector2 Size() const;
    // Lays the canvas object out for the current screen: centre, scale and rectangle, keeping
    // the anchored layout of the widgets. Does nothing when nothing changed.
    void Refresh();
    // Graphics to draw, back to front: enabled graphics of active objects below the canvas
    // (the canvas object included), depth first, components of one object in attach order.
    std::vector<Graphic*> GraphicsInDrawOrder() const;

protected:
    void OnAttach() override;

private:
    Vector2 referenceResolution_{1080, 1920};
    float matchWidthOrHeight_ = 0;
};

}  // namespace rt
