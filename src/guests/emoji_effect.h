#pragma once
// One little picture of a served guest's happy burst: each time it is shown it waits a moment,
// then fades in, rises, grows and fades out again; hidden, it is back in place, unseen.
//
// The burst stands for a picture layer at 0.01 world units per picture unit (its parent is
// scaled so), which is what the rise of 300 to 360 units is measured in.

#include <array>

#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/scene/behaviour.h"
#include "platform/tween/tween.h"

class EmojiEffect : public rt::Behaviour {
public:
    // The moved and scaled object (its own), and the picture drawn (on it or below it).
    rt::GameObject* rect = nullptr;
    rt::SpriteRenderer* myImage = nullptr;
    // The local position it rises from.
    rt::Vector3 startPos{};
    // The running fade (in, then out), rise and growth.
    std::array<rt::Tween, 3> twTemp{};

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    rt::Task EmojiDelay();
};
