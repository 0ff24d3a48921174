#pragma once
// A guide mark over a place a selected food may go: an arrow that bobs down towards the place
// while the mark is shown, and rests where it was built while hidden.

#include "platform/fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/tween/tween.h"

namespace scene {

class GuideMark : public rt::Behaviour {
public:
    // How far the arrow (child 0) dips on each bob, and the seconds of one dip.
    static constexpr float kDip = 0.35f;
    static constexpr float kDipSeconds = 0.4f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    rt::Tween bob_;
    float restY_ = 0;
};

}  // namespace scene
