#pragma once
// The holder of a dough bowl's churros (the bowl's child 3): the churros press takes its child
// 0 each time, so at the day reset every churro goes back into the holder in the start order,
// hidden.

#include <array>

#include "platform/fwd.h"
#include "platform/scene/behaviour.h"

class ChurrosReset : public rt::Behaviour {
public:
    static constexpr int kChurros = 24;

    // The holder's churros when it started, in order.
    std::array<rt::GameObject*, kChurros> myChild{};

    // Listener of the day-clear event: every churro back in the holder, in order, hidden.
    void ResetChurros();

protected:
    void Start() override;
};
