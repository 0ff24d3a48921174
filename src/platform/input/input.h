#pragma once
// Pointer input (mouse or touch) as the game sees it during a frame.
//
// Back ends (the window, the scenario driver) queue raw events between frames; at the start
// of each frame the queue becomes the frame's events, in order, and the button state and
// pointer position follow them. A press and its release may fall in the same frame.
//
// A point that is not a finite number (a screen point computed from a broken position) is
// nowhere: a press or move there is dropped, and a release there ends the press at the last
// finite point, so no collider or widget is hit by it.

#include <vector>

#include "platform/math/math.h"

namespace rt {

enum class PointerEventType { Press, Move, Release };

struct PointerEvent {
    PointerEventType type;
    Vector2 position;  // pixels, origin bottom-left
};

class Input {
public:
    // --- back ends --------------------------------------------------------------------------
    // Queues a press at `position` (dropped when the point is not finite).
    void QueuePress(Vector2 position);
    // Queues a pointer move to `position` (dropped when the point is not finite).
    void QueueMove(Vector2 position);
    // Queues a release at `position` (at the last finite point when this one is not).
    void QueueRelease(Vector2 position);

    // --- the game ---------------------------------------------------------------------------
    // The primary button went down during this frame.
    bool GetMouseButtonDown() const { return downThisFrame_; }
    // The primary button went up during this frame.
    bool GetMouseButtonUp() const { return upThisFrame_; }
    // The primary button is held at the end of this frame's events.
    bool GetMouseButton() const { return held_; }
    // The last touch or mouse position.
    Vector2 PointerPosition() const { return position_; }
    // This frame's events in the order they happened.
    const std::vector<PointerEvent>& FrameEvents() const { return frameEvents_; }

    // --- engine -----------------------------------------------------------------------------
    // Turns the queued events into this frame's events.
    void BeginFrame();
    // Hands this frame's events to something drawn over the game (an ad panel) and leaves the
    // game a frame without pointer events: no press, drag or release reaches it.
    std::vector<PointerEvent> TakeFrameEvents();

private:
    // The last finite point queued, or the pointer position when nothing is queued.
    Vector2 LastPoint() const;

    std::vector<PointerEvent> queue_;
    std::vector<PointerEvent> frameEvents_;
    Vector2 position_;
    bool held_ = false;
    bool downThisFrame_ = false;
    bool upThisFrame_ = false;
};

}  // namespace rt
