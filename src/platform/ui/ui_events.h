#pragma once
// Interface events: which widget the pointer hits, presses on buttons and their clicks.
//
// Each frame, after the frame updates, the engine hands the frame's pointer events to
// Dispatch, in order. A press goes to the topmost graphic under the pointer that is a raycast
// target: canvases from the highest sortingOrder down (ties: the canvas added later first),
// and within a canvas the reverse of the draw order (depth first, so later siblings and
// children lie in front). The nearest Button at or above that graphic takes the press if it is
// interactable (a press it refuses stays refused, even if it becomes interactable before the
// release); any other hit just blocks what lies below. A release clicks the
// pressed button when the topmost hit at the release point resolves to that same button and
// it is still interactable, enabled and active. Interface hits never block the pointer events
// of colliders, which are dispatched on their own.
//
// Click handlers may hide, destroy or re-parent any widget, their own button included: each
// event looks the tree up afresh, and the pressed button is held by a reference that expires
// with it.

#include <vector>

#include "platform/math/math.h"
#include "platform/scene/object.h"

namespace rt {

class Button;
class Canvas;
class Engine;
class Graphic;

class UiEventSystem {
public:
    // Made by the engine, which owns it.
    explicit UiEventSystem(Engine& engine) : engine_(engine) {}
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    // Lays out the canvases if needed, handles this frame's pointer events in order, then
    // tints the buttons. The engine calls it once per frame, right after the frame updates.
    void Dispatch();
    // Lays every canvas out for the new screen size; the engine calls it from SetScreenSize.
    void OnScreenResized();

    // Shown, enabled canvases of the active scene, back to front (sortingOrder ascending;
    // ties in the order they were added). The renderer draws them in this order.
    std::vector<Canvas*> CanvasesInDrawOrder() const;
    // The topmost raycast-target graphic at a screen point, or null.
    Graphic* Raycast(Vector2 screen) const;
    // Whether some raycast-target widget lies under a screen point.
    bool IsPointerOverWidget(Vector2 screen) const { return Raycast(screen) != nullptr; }
    // Presses and releases at the button's screen centre through the same handling as the
    // pointer, at once (for tests and tools). Whatever lies on top there gets the tap; returns
    // whether this button clicked.
    bool Click(Button& button);
    // The button being held (pressed and not yet released), or null.
    Button* PressedButton() const { return pressed_.Get(); }

    // --- called by the components ----------------------------------------------------------
    // Canvases and buttons join when attached and leave when destroyed.
    void AddCanvas(Canvas& canvas) { canvases_.push_back(&canvas); }
    void RemoveCanvas(Canvas& canvas);
    void AddButton(Button& button) { buttons_.push_back(&button); }
    void RemoveButton(Button& button);
    // Forgets a press on this button (it was hidden or disabled while held).
    void CancelPress(const Button& button);

private:
    Button* ButtonAt(Vector2 screen) const;
    void Press(Vector2 screen);
    // Ends a press; returns the button to click, or null.
    Button* Release(Vector2 screen);

    Engine& engine_;
    std::vector<Canvas*> canvases_;
    std::vector<Button*> buttons_;
    Ref<Button> pressed_;
};

}  // namespace rt
