#pragma once
// A guide mark over a place the selected food may go: while shown it bobs between where it
// stands and the height y 5 (world), keeping its x and z; hidden, it goes back to where it
// stood.

#include "platform/math/math.h"
#include "platform/scene/behaviour.h"
#include "platform/tween/tween.h"

class GuideLineTween : public rt::Behaviour {
public:
    // The top of the bob (world y).
    static constexpr float kTopY = 5;

    // Where the mark stood when it was shown (world position).
    rt::Vector3 startPos;
    // The running bob.
    rt::Tween temp1;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
