#pragma once
// Events without arguments: listeners are called once each, in the order they were added.

#include <functional>
#include <vector>

#include "platform/scene/object.h"

namespace rt {

class Event {
public:
    // Adds a listener that lives as long as the event.
    void AddListener(std::function<void()> listener);
    // Adds a listener bound to `owner`: it is skipped and dropped once the owner is destroyed,
    // so a scene reload never calls into a dead object.
    void AddListener(const Component& owner, std::function<void()> listener);
    void RemoveAllListeners() { listeners_.clear(); }
    // Calls every listener once, in the order added. Listeners added while it runs wait for
    // the next invocation.
    void Invoke();
    size_t ListenerCount() const { return listeners_.size(); }

private:
    struct Listener {
        std::function<void()> call;
        LifeToken owner;
        bool bound;
    };
    std::vector<Listener> listeners_;
};

}  // namespace rt
