#pragma once
// A decorative mover: once, when it starts, the object glides 40 units to the left over
// trailSpeed * 2 seconds at an even pace, after a delay of its own.

#include "platform/scene/behaviour.h"

class TrailRender : public rt::Behaviour {
public:
    // Half the seconds the glide takes.
    float trailSpeed = 5;
    // Seconds before it sets off (scene).
    float delayValue = 0;

protected:
    void Start() override;
};
