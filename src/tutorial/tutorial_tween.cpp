/*
 * Starts one tween each time the object is enabled and, on disable, kills it and restores the pose
 * noted at wake or, for the spotlight, a fixed enlarged scale. One switch picks the tween and the
 * other its undoing, so a new role needs a case in both.
 */
#include "tutorial/tutorial_tween.h"

#include "platform/tween/tween_targets.h"
#include "platform/ui/ui_layout.h"

namespace {

constexpr rt::Vector3 kGuideSwing{110, -42, 0};
constexpr float kSwingSeconds = 0.75f;
constexpr float kShrinkSeconds = 0.3f;
constexpr float kPulse = 1.1f;

}  // namespace

void TutorialTween::Awake() {
    rect = Object().GetComponent<rt::RectTransform>();
    startPos_ = Object().LocalPosition();
    startScale_ = Object().LocalScale();
}

void TutorialTween::OnEnable() {
    rt::GameObject& o = Object();
    switch (myType) {
        case Type::StageGuide1:
            tween_ = rt::tween::LocalMove(o, kGuideSwing, kSwingSeconds)
                         .SetEase(rt::Ease::InSine)
                         .SetLoops(-1, rt::LoopType::PingPong);
            break;
        case Type::TutorialBG:
            // Only the end scale is given, so the shrink starts from whatever scale the object
            // has: the one OnDisable set, or the scene's own at the first showing.
            tween_ = rt::tween::Scale(o, 1, kShrinkSeconds).SetEase(rt::Ease::Linear);
            break;
        case Type::Touch:
            tween_ = rt::tween::Scale(o, kPulse, kSwingSeconds)
                         .SetEase(rt::Ease::InSine)
                         .SetLoops(-1, rt::LoopType::PingPong);
            break;
    }
    tween_.SetRealTime();
}

void TutorialTween::OnDisable() {
    // An endless swing left running would fight the next showing's.
    tween_.Kill();
    switch (myType) {
        case Type::StageGuide1:
            Object().SetLocalPosition(startPos_);
            break;
        case Type::TutorialBG:
            Object().SetLocalScale(rt::Vector3::One() * kHiddenSpotlightScale);
            break;
        case Type::Touch:
            Object().SetLocalScale(startScale_);
            break;
    }
}
