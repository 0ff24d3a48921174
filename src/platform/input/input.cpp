/*
 * Buffers raw pointer events in one vector while the game reads the current batch from another,
 * and exchanges the two in BeginFrame. Button state and position come from replaying that batch,
 * so queuing changes nothing the game sees before then.
 */
#include "platform/input/input.h"

#include <cmath>

namespace rt {
namespace {

bool IsFinite(Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

void Input::QueuePress(Vector2 position) {
    if (IsFinite(position)) queue_.push_back({PointerEventType::Press, position});
}

void Input::QueueMove(Vector2 position) {
    if (IsFinite(position)) queue_.push_back({PointerEventType::Move, position});
}

void Input::QueueRelease(Vector2 position) {
    // Dropping it would leave the button held for good.
    queue_.push_back({PointerEventType::Release, IsFinite(position) ? position : LastPoint()});
}

Vector2 Input::LastPoint() const {
    return queue_.empty() ? position_ : queue_.back().position;
}

void Input::BeginFrame() {
    // The swap reuses last frame's vector as the queue; without the clear its old events would be
    // replayed next frame.
    frameEvents_.swap(queue_);
    queue_.clear();
    downThisFrame_ = false;
    upThisFrame_ = false;
    for (const PointerEvent& e : frameEvents_) {
        position_ = e.position;
        if (e.type == PointerEventType::Press) {
            held_ = true;
            downThisFrame_ = true;
        } else if (e.type == PointerEventType::Release && held_) {
            // A release with no press held still moves the pointer but reports no button-up.
            held_ = false;
            upThisFrame_ = true;
        }
    }
}

std::vector<PointerEvent> Input::TakeFrameEvents() {
    std::vector<PointerEvent> taken = std::move(frameEvents_);
    frameEvents_.clear();
    downThisFrame_ = false;
    upThisFrame_ = false;
    return taken;
}

}  // namespace rt
