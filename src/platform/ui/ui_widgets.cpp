/*
 * Keeps a graphic's own colour apart from the tint a button lays over it. Attaching either widget
 * secures a rectangle, and a button also registers with the event system. ApplyTint then writes
 * the target's tint and DrawColor multiplies it in. Destroying the button undoes both the tint and
 * the registration.
 */
#include "platform/ui/ui_widgets.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/ui/ui_layout.h"

namespace rt {

// --- Graphic -------------------------------------------------------------------------------

void Graphic::OnAttach() {
    RectTransform::Of(Object());
}

Color Graphic::DrawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

RectTransform* Graphic::GetRectTransform() const {
    return Object().GetComponent<RectTransform>();
}

bool Graphic::Raycast(Vector2 screen) const {
    if (!raycastTarget || !Enabled() || !Object().ActiveInHierarchy()) return false;
    RectTransform* rect = GetRectTransform();
    return rect && rect->ContainsScreenPoint(screen);
}

// --- Image ---------------------------------------------------------------------------------

void Image::SetFillAmount(float amount) {
    // NaN is caught first because it fails every ordered comparison, so a clamp may pass it on.
    fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

// --- Button --------------------------------------------------------------------------------

Button::~Button() {
    // Uses tinted_ rather than targetGraphic, which may have been reassigned since the last
    // ApplyTint.
    if (Graphic* g = tinted_.Get()) g->tint_ = Color::White();
    GetEngine().Ui().RemoveButton(*this);
}

void Button::OnAttach() {
    RectTransform::Of(Object());
    targetGraphic = Object().GetComponent<Graphic>();
    GetEngine().Ui().AddButton(*this);
}

void Button::OnDisable() {
    GetEngine().Ui().CancelPress(*this);
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled();
}

void Button::ApplyTint(bool pressed) {
    Graphic* target = targetGraphic.Get();
    // A graphic that is no longer the target goes back to its own colour.
    Graphic* old = tinted_.Get();
    if (old && old != target) old->tint_ = Color::White();
    // Runs for every button every frame: the reference is only taken anew when it changes.
    if (old != target) tinted_ = target;
    if (!target) return;
    // Not interactable wins over held. With disabledColor's alpha of 0.5, a graphic at alpha 0.8
    // draws at 0.4.
    target->tint_ = !IsInteractable() ? disabledColor : (pressed ? pressedColor : normalColor);
}

}  // namespace rt
