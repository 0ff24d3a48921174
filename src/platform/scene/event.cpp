#include "platform/scene/event.h"

#include <algorithm>

namespace rt {

void Event::AddListener(std::function<void()> listener) {
    listeners_.push_back({std::move(listener), {}, false});
}

void Event::AddListener(const Component& owner, std::function<void()> listener) {
    listeners_.push_back({std::move(listener), owner.Token(), true});
}

void Event::Invoke() {
    // Index loop over the count at entry: listeners may add listeners while we call them.
    size_t count = listeners_.size();
    for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
        if (listeners_[i].bound && listeners_[i].owner.expired()) continue;
        auto call = listeners_[i].call;  // a listener may clear the list while it runs
        call();
    }
    std::erase_if(listeners_, [](const Listener& l) { return l.bound && l.owner.expired(); });
}

}  // namespace rt
