/*
 * Turns a held finger into a repeating chop: a press starts one coroutine that cuts with the plane
 * and swings the knife, and a release or an obstacle ends it through StopKnife. The plane calls
 * StopKnife from inside CutSlice, so control can come back here in the middle of a chop step.
 * isTrue gates presses and releases alike.
 */
#include "minigames/slice_mini_game.h"

#include "audio/audio_manager.h"
#include "controls/touch_manager.h"
#include "guests/guest_tween.h"
#include "minigames/slicer_plane_mini_game.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_targets.h"

rt::InstanceSlot<SliceMiniGame> SliceMiniGame::instance{"SliceMiniGame"};

namespace {

constexpr float kZoomSeconds = 0.2f;

void KnifeSound(bool isStop) {
    if (AudioManager* audio = AudioManager::instance.Get())
        audio->OnMiniGameSound(AudioManager::kKnife, isStop);
}

}  // namespace

void SliceMiniGame::OnEnable() {
    instance.Replace(*this);
    // A slot played again starts unblocked.
    isTrue = true;
    chopping_ = false;
}

void SliceMiniGame::OnDisable() {
    KnifeSound(true);
    StopAllCoroutines();
    chopping_ = false;
}

void SliceMiniGame::Update() {
    const rt::Input& input = GetEngine().GetInput();
    if (input.GetMouseButtonDown() && isTrue) {
        camTween.Kill();
        StopAllCoroutines();
        StartCoroutine(ChopDelay());
    }
    // A release during a block is ignored: StopKnife would stop the coroutines, BlockDelay with
    // them, and isTrue would stay false.
    if (input.GetMouseButtonUp() && isTrue) StopKnife(true);
}

void SliceMiniGame::Zoom(float fieldOfView) {
    if (miniCam) camTween = rt::tween::FieldOfView(*miniCam, fieldOfView, kZoomSeconds);
}

rt::Task SliceMiniGame::ChopDelay() {
    chopping_ = true;
    Zoom(kChopFieldOfView);
    KnifeSound(false);
    for (;;) {
        const TouchManager* touch = TouchManager::instance.Get();
        if (touch && touch->isVibrate) GetEngine().GetHaptics().MediumImpact();
        if (slicer) slicer->CutSlice();
        // The cut may have met an obstacle and called StopKnife; without this check the knife
        // would swing once more while blocked.
        if (!chopping_) co_return;
        if (knife) knife->CutMoveKnife();
        co_await rt::WaitForSeconds{kCutStep};
        if (slicer) slicer->CutSlice();
        if (!chopping_) co_return;
        co_await rt::WaitForSeconds{kCutStep};
    }
}

void SliceMiniGame::StopKnife(bool _isTrue) {
    Zoom(kRestFieldOfView);
    StopAllCoroutines();
    KnifeSound(true);
    chopping_ = false;
    if (_isTrue) return;
    isTrue = false;
    if (knife) knife->FailKnifeDelay();
    // Must come after StopAllCoroutines above, which would cancel it.
    StartCoroutine(BlockDelay());
}

rt::Task SliceMiniGame::BlockDelay() {
    co_await rt::WaitForSeconds{kBlockSeconds};
    isTrue = true;
}
