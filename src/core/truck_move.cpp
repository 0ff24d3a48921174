/*
 * Plays the cut-scene as a chain of tweens started by activating the object. OnEnable shows the
 * scenery, clears the fade and bobs the truck, then darkens the screen and drives the truck off.
 * ResetPosition ends the chain and deactivates the object, so the next activation can play it
 * again.
 */
#include "core/truck_move.h"

#include "platform/math/easing.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/ui_tweens.h"
#include "platform/ui/ui_widgets.h"

rt::InstanceSlot<TruckMove> TruckMove::instance{"TruckMove"};

namespace {
constexpr int kTruckChild = 4;
constexpr int kSceneryCount = 4;
const rt::Color kOpaqueBlack{0, 0, 0, 1};
const rt::Color kClearBlack{0, 0, 0, 0};
}  // namespace

void TruckMove::Awake() {
    instance.Replace(*this);
    if (rt::GameObject* truck = Object().GetChild(kTruckChild)) startPos = truck->Position();
    Object().SetActive(false);
}

void TruckMove::SetMoveThemeNum(int setValue) {
    moveThemeNum = setValue == 0 ? 3 : setValue - 1;
}

void TruckMove::OnEnable() {
    if (rt::GameObject* scenery = Object().GetChild(moveThemeNum)) scenery->SetActive(true);
    if (moveFade) {
        moveFade->color = kOpaqueBlack;
        moveFade->Object().SetActive(true);
        rt::tween::GraphicColor(*moveFade, kClearBlack, 1.0f);
    }
    rt::GameObject* truck = Object().GetChild(kTruckChild);
    if (!truck) return;
    // The delay of 1 s matches the length of the fade above, so the truck starts to bob once the
    // picture is clear.
    rt::tween::LocalMoveY(*truck, 0.0f, 0.2f)
        .SetDelay(1.0f)
        .SetEase(rt::Ease::Linear)
        .SetLoops(4, rt::LoopType::PingPong)
        .OnComplete([this, truck] {
            if (moveFade) rt::tween::GraphicColor(*moveFade, kOpaqueBlack, 1.0f);
            rt::tween::LocalMove(*truck, {-51.25f, -0.12f, 93.18f}, 1.0f).OnComplete([this] {
                ResetPosition();
            });
        });
}

void TruckMove::ResetPosition() {
    if (rt::GameObject* truck = Object().GetChild(kTruckChild)) truck->SetPosition(startPos);
    if (moveFade) {
        // The callback holds the image rather than this object, which is deactivated below while
        // the fade still has a second to run.
        rt::Image* fade = moveFade;
        rt::tween::GraphicColor(*fade, kClearBlack, 1.0f).OnComplete([fade] {
            fade->Object().SetActive(false);
        });
    }
    for (int i = 0; i < kSceneryCount; ++i)
        if (rt::GameObject* scenery = Object().GetChild(i)) scenery->SetActive(false);
    Object().SetActive(false);
}
