#include "core/camera_test_move.h"

#include "core/stage_manager.h"
#include "core/view_controller.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_targets.h"
#include "tutorial/tutorial_manager.h"

namespace {

// The start view's intro pose.
constexpr rt::Vector3 kIntroPos{0, 32, -27};
constexpr rt::Vector3 kIntroRot{40, 0, 0};
constexpr float kIntroSize = 10;
constexpr float kRiseY = 25.26f;
constexpr float kZoomFieldOfView = 30;
constexpr float kPanX = 64;
constexpr float kPanSeconds = 12.8f;

}  // namespace

void CameraTestMove::Awake() {
    myCam = Object().GetComponent<rt::Camera>();
    startPos = Object().Position();
    startRot = Object().Rotation();
    if (myCam) ortSize = myCam->orthographicSize;
}

void CameraTestMove::OnEnable() {
    rt::GameObject& cam = Object();
    switch (typeCnt) {
        case 1:
            if (myCam)
                moves_[0] =
                    rt::tween::OrthoSize(*myCam, kIntroSize, 1).SetEase(rt::Ease::InOutQuad);
            moves_[1] = rt::tween::Move(cam, kIntroPos, 1).SetEase(rt::Ease::InOutQuad);
            moves_[2] = rt::tween::Rotate(cam, kIntroRot, 1)
                            .SetEase(rt::Ease::InOutQuad)
                            .OnComplete([this] { IntroEnded(); });
            break;
        case 2:
            moves_[0] = rt::tween::MoveY(cam, kRiseY, 1).SetEase(rt::Ease::OutQuad);
            break;
        case 5:
            if (myCam) moves_[0] = rt::tween::FieldOfView(*myCam, kZoomFieldOfView, 0.75f);
            break;
        default:
            break;
    }
}

void CameraTestMove::OnDisable() {
    // A move still running would carry the camera away from the pose it is put back to.
    for (rt::Tween& t : moves_)
        t.Kill();
    Object().SetPosition(startPos);
    Object().SetRotation(startRot);
    if (myCam) myCam->orthographicSize = ortSize;
}

void CameraTestMove::IntroEnded() {
    // The first day explains the money display once the truck is in view; a day start already
    // under way (the start control tapped during the sweep) is not held up by it.
    const StageManager* stage = StageManager::instance.Get();
    const ViewController* views = ViewController::instance.Get();
    if (!stage || stage->dayNum != 0 || (views && views->IsMoving())) return;
    if (TutorialManager* tutorial = TutorialManager::instance.Require(*this, "the money tutorial"))
        tutorial->OnUITutorial();
}

void CameraTestMove::StartTween() {
    if (typeCnt != 4) return;
    moves_[0] =
        rt::tween::MoveX(Object(), kPanX, kPanSeconds).SetRelative().SetEase(rt::Ease::Linear);
}
