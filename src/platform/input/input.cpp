#include "platform/input/input.h"

namespace rt {

void Input::BeginFrame() {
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
