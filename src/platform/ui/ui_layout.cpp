#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/ui/ui_widgets.h"

namespace rt {

namespace {

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// The screen size in pixels, never zero (the screen can be written directly).
Vector2 ScreenPixels(const Engine& engine) {
    const Screen& s = engine.GetScreen();
    return {static_cast<float>(std::max(s.width, 1)), static_cast<float>(std::max(s.height, 1))};
}

void CollectGraphics(const GameObject& object, std::vector<Graphic*>& out) {
    if (!object.ActiveInHierarchy()) return;
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->Enabled()) out.push_back(g);
    for (GameObject* child : object.Children())
        CollectGraphics(*child, out);
}

}  // namespace

// --- RectTransform -------------------------------------------------------------------------

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return object.AddComponent<RectTransform>();
}

void RectTransform::OnAttach() {
    // A second rectangle would be silently ignored (lookups find the first one).
    if (Object().GetComponents<RectTransform>().size() > 1)
        GetEngine().Log("RectTransform: " + Object().Path() +
                        " already has one; use RectTransform::Of to get it");
}

template <class F>
void RectTransform::ChangeLayout(F&& change) {
    // Read every anchored position below against the old rectangles before any of them
    // changes; re-apply parents first, so each child sees its parent's new rectangle.
    std::vector<Kept> kept;
    CaptureLayout(kept);
    change();
    for (const Kept& k : kept)
        if (k.rect->AnchoredPosition() != k.anchoredPosition)
            k.rect->SetAnchoredPosition(k.anchoredPosition);
}

void RectTransform::CaptureLayout(std::vector<Kept>& kept) {
    kept.push_back({this, AnchoredPosition()});
    // A child without a rectangle does not depend on ours, nor does anything below it.
    for (GameObject* child : Object().Children())
        if (auto* rect = child->GetComponent<RectTransform>()) rect->CaptureLayout(kept);
}

void RectTransform::SetAnchorMin(Vector2 anchorMin) {
    SetAnchors(anchorMin, anchorMax_);
}

void RectTransform::SetAnchorMax(Vector2 anchorMax) {
    SetAnchors(anchorMin_, anchorMax);
}

void RectTransform::SetAnchors(Vector2 anchorMin, Vector2 anchorMax) {
    ChangeLayout([&] {
        anchorMin_ = anchorMin;
        anchorMax_ = anchorMax;
    });
}

void RectTransform::SetPivot(Vector2 pivot) {
    ChangeLayout([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    ChangeLayout([&] { sizeDelta_ = sizeDelta; });
}

Rect RectTransform::ParentRect() const {
    GameObject* parent = Object().Parent();
    auto* rect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->LocalRect() : Rect{};
}

Vector2 RectTransform::ReferencePoint() const {
    Rect parent = ParentRect();
    Vector2 origin{parent.x, parent.y};
    Vector2 size{parent.width, parent.height};
    Vector2 minPoint = origin + Vector2::Scale(size, anchorMin_);
    Vector2 maxPoint = origin + Vector2::Scale(size, anchorMax_);
    return minPoint + Vector2::Scale(maxPoint - minPoint, pivot_);
}

Vector2 RectTransform::AnchoredPosition() const {
    return Object().LocalPosition().XY() - ReferencePoint();
}

void RectTransform::SetAnchoredPosition(Vector2 anchoredPosition) {
    Vector2 p = ReferencePoint() + anchoredPosition;
    Object().SetLocalPosition({p.x, p.y, Object().LocalPosition().z});
}

Vector2 RectTransform::Size() const {
    Rect parent = ParentRect();
    return sizeDelta_ + Vector2::Scale({parent.width, parent.height}, anchorMax_ - anchorMin_);
}

Rect RectTransform::LocalRect() const {
    Vector2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    Rect r = LocalRect();
    const GameObject& o = Object();
    return {o.TransformPoint({r.x, r.y, 0}), o.TransformPoint({r.x, r.YMax(), 0}),
            o.TransformPoint({r.XMax(), r.YMax(), 0}), o.TransformPoint({r.XMax(), r.y, 0})};
}

Rect RectTransform::ScreenRect() const {
    std::array<Vector3, 4> c = WorldCorners();
    float xMin = c[0].x, xMax = c[0].x, yMin = c[0].y, yMax = c[0].y;
    for (const Vector3& p : c) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

Vector2 RectTransform::ScreenCenter() const {
    return Object().TransformPoint(Vector3(LocalRect().Center(), 0)).XY();
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    std::array<Vector3, 4> c = WorldCorners();
    // The corners seen from the screen form a parallelogram; its orientation flips with a
    // negative size or scale, so test each edge against the sign of its area.
    float area = Cross(c[2].XY() - c[0].XY(), c[3].XY() - c[1].XY());
    if (std::fabs(area) < 1e-6f) return false;
    float sign = area < 0 ? -1.0f : 1.0f;
    for (size_t i = 0; i < c.size(); ++i) {
        Vector2 from = c[i].XY();
        Vector2 to = c[(i + 1) % c.size()].XY();
        if (sign * Cross(to - from, screen - from) < 0) return false;
    }
    return true;
}

// --- Canvas --------------------------------------------------------------------------------

Canvas::~Canvas() {
    GetEngine().Ui().RemoveCanvas(*this);
}

void Canvas::OnAttach() {
    GetEngine().Ui().AddCanvas(*this);
    Refresh();
}

void Canvas::SetReferenceResolution(Vector2 resolution) {
    referenceResolution_ = {std::max(resolution.x, 1.0f), std::max(resolution.y, 1.0f)};
    Refresh();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight_ = Mathf::Clamp01(match);
    Refresh();
}

float Canvas::ScaleFactor() const {
    Vector2 screen = ScreenPixels(GetEngine());
    // Blending in log space makes a screen twice as wide and half as tall come out at 1.
    float logWidth = std::log2(screen.x / referenceResolution_.x);
    float logHeight = std::log2(screen.y / referenceResolution_.y);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight_));
}

Vector2 Canvas::Size() const {
    return ScreenPixels(GetEngine()) / ScaleFactor();
}

void Canvas::Refresh() {
    RectTransform& rect = RectTransform::Of(Object());
    // Every canvas every frame: the factor (logarithms and a power) is worked out once.
    Vector2 screen = ScreenPixels(GetEngine());
    float factor = ScaleFactor();
    Vector2 size = screen / factor;
    if (rect.SizeDelta() != size) rect.SetSizeDelta(size);
    Vector3 centre(screen * 0.5f, 0);
    Vector3 scale{factor, factor, factor};
    GameObject& o = Object();
    // Setting the pose marks every widget's world matrix dirty: only do it on a change.
    if (o.LocalPosition() != centre || o.LocalScale() != scale ||
        o.LocalRotation() != Quaternion::Identity())
        o.SetLocalPose(centre, Quaternion::Identity(), scale);
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    CollectGraphics(Object(), out);
    return out;
}

}  // namespace rt
