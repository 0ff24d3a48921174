#pragma once
// Shrinks an interface element on very tall screens: when it wakes on a screen whose width is
// less than half its height, the element's local scale becomes (iPhoneXScale, iPhoneXScale, 1).

#include "platform/scene/behaviour.h"

class InGameScaler : public rt::Behaviour {
public:
    // The scale on a tall screen.
    float iPhoneXScale = 0.9f;

protected:
    void Awake() override;
};
