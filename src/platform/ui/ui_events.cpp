#include "platform/ui/ui_events.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"

namespace rt {

void UiEventSystem::Dispatch() {
    // Also catches a screen size written directly, before any hit test relies on the layout.
    for (Canvas* canvas : canvases_)
        canvas->Refresh();
    // Handlers can only queue new pointer events (for the next frame): this list stays put.
    for (const PointerEvent& e : engine_.GetInput().FrameEvents()) {
        if (e.type == PointerEventType::Press) {
            Press(e.position);
        } else if (e.type == PointerEventType::Release) {
            if (Button* clicked = Release(e.position)) clicked->onClick.Invoke();
        }
    }
    Button* held = pressed_.Get();
    for (Button* b : buttons_)
        b->ApplyTint(b == held);
}

void UiEventSystem::OnScreenResized() {
    for (Canvas* canvas : canvases_)
        canvas->Refresh();
}

std::vector<Canvas*> UiEventSystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    const Scene& active = engine_.ActiveScene();
    // Canvases of a scene still loading in the background are neither drawn nor hit.
    for (Canvas* c : canvases_)
        if (c->Enabled() && c->Object().ActiveInHierarchy() && &c->Object().GetScene() == &active)
            out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

Graphic* UiEventSystem::Raycast(Vector2 screen) const {
    std::vector<Canvas*> canvases = CanvasesInDrawOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        std::vector<Graphic*> graphics = (*c)->GraphicsInDrawOrder();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->Raycast(screen)) return *g;
    }
    return nullptr;
}

Button* UiEventSystem::ButtonAt(Vector2 screen) const {
    Graphic* hit = Raycast(screen);
    return hit ? hit->Object().GetComponentInParent<Button>() : nullptr;
}

void UiEventSystem::Press(Vector2 screen) {
    Button* button = ButtonAt(screen);
    pressed_ = button && button->IsInteractable() ? button : nullptr;
}

Button* UiEventSystem::Release(Vector2 screen) {
    Button* button = pressed_.Get();
    // Cleared first: the click handler may press, click or destroy anything.
    pressed_ = {};
    if (!button || !button->IsInteractable() || ButtonAt(screen) != button) return nullptr;
    return button;
}

bool UiEventSystem::Click(Button& button) {
    RectTransform* rect = button.Object().GetComponent<RectTransform>();
    if (!rect) return false;
    Vector2 centre = rect->ScreenCenter();
    Press(centre);
    Button* clicked = Release(centre);
    if (!clicked) return false;
    bool wasThisOne = clicked == &button;
    clicked->onClick.Invoke();
    return wasThisOne;
}

void UiEventSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

void UiEventSystem::RemoveButton(Button& button) {
    std::erase(buttons_, &button);
}

void UiEventSystem::CancelPress(const Button& button) {
    if (pressed_.Get() == &button) pressed_ = {};
}

}  // namespace rt
