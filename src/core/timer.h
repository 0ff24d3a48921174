#pragma once
// The fill of a station timer's element: at every physics step, while the game speed is not 0,
// it adds `timerValue` to its image's fill; when the fill reaches 1 it empties the fill and
// hides the element (the image's parent). The controls set `timerValue` when they show the
// element over a station.

#include "platform/fwd.h"
#include "platform/scene/behaviour.h"

class Timer : public rt::Behaviour {
public:
    // Fill added per physics step.
    float timerValue = 0;
    // The filled image, taken from the object when the timer wakes.
    rt::Image* myImage = nullptr;

protected:
    void Awake() override;
    void FixedUpdate() override;
};
