#pragma once
// Background foliage that sways while it is shown: a leaf grows to 1.05 times its scale and
// back, over and over; a cloud keeps still.

#include "platform/math/math.h"
#include "platform/scene/behaviour.h"
#include "platform/tween/tween.h"

class BGTween : public rt::Behaviour {
public:
    enum class MyType { Leaf = 0, Cloud = 1 };

    // What sways (scene).
    MyType myType = MyType::Leaf;
    // The local scale saved at wake.
    rt::Vector3 startScale = rt::Vector3::One();
    // The running sway.
    rt::Tween twTemp;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
