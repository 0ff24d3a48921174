/*
 * Runs the candy game as two sides that meet in a trigger. The controller's coroutine shows the
 * small candies, whose OnEnable scales them up and then switches on their collider; GrowCandy
 * hides the ones it meets, grows and reports to MiniGameManager. The looping tweens, pulse and
 * spin, are killed before being started again, so at most one of each runs.
 */
#include "minigames/small_candy_controller.h"

#include "controls/touch_manager.h"
#include "minigames/drag_object.h"
#include "minigames/mini_game_manager.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween_targets.h"

rt::InstanceSlot<SmallCandyController> SmallCandyController::instance{"SmallCandyController"};

namespace {

constexpr float kPopSeconds = 0.4f;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.3f;
constexpr float kPointerPlane = 6;
constexpr float kRide = 2;
constexpr rt::Vector3 kSpinTurn{0, 150, 0};
constexpr float kSpinSeconds = 0.4f;

}  // namespace

// --- the small candies -------------------------------------------------------------------------

void SmallCandyController::Awake() {
    instance.Replace(*this);
}

void SmallCandyController::StartMiniGame() {
    // A second start would otherwise run two pop-up sequences side by side.
    StopAllCoroutines();
    StartCoroutine(CandyDelay());
}

rt::Task SmallCandyController::CandyDelay() {
    rt::Random& random = GetEngine().GetRandom();
    for (int i = 0; i < kCandyCount; ++i) {
        // Fifty waits of 0.1 to 0.4 s bring the last candy out after 5 to 20 s, about 12.5 s on
        // average.
        co_await rt::WaitForSeconds{random.Range(0.1f, 0.4f)};
        if (rt::GameObject* candy = Object().GetChild(i)) candy->SetActive(true);
    }
}

void SmallCandy::Awake() {
    sp = Object().GetComponent<rt::SphereCollider>();
}

void SmallCandy::OnEnable() {
    const float r = GetEngine().GetRandom().Range(0.3f, 0.5f);
    pop_ = rt::tween::Scale(Object(), r, kPopSeconds).SetEase(rt::Ease::OutBack).OnComplete([this] {
        if (sp) sp->SetEnabled(true);
    });
}

void SmallCandy::OnDisable() {
    // A pop left running could switch on the collider of a hidden candy.
    pop_.Kill();
}

// --- the big candy -----------------------------------------------------------------------------

void CandyDrag::Start() {
    DragPiece::Start();
    StartPulse();
}

void CandyDrag::OnEnable() {
    isFirst = false;
    // The first showing pulses from Start, once the scene has set the candy up.
    if (rb) StartPulse();
}

void CandyDrag::StartPulse() {
    temp.Kill();
    temp = rt::tween::Scale(Object(), kPulseScale, kPulseSeconds)
               .SetEase(rt::Ease::Linear)
               .SetLoops(-1, rt::LoopType::PingPong);
}

float CandyDrag::PlaneHeight() const {
    return kPointerPlane;
}

float CandyDrag::RideHeight() const {
    return kRide;
}

void CandyDrag::Pressed() {
    if (!isFirst) {
        isFirst = true;
        temp.Kill();
        // The pulse may be caught anywhere on its way to 1.2, so the scale is set back to a known
        // 1.
        Object().SetLocalScale(rt::Vector3::One());
    }
    DragPulse(*this);
}

void GrowCandy::Start() {
    // From a scale of 1 each candy adds 0.5, so fifty make it 26. Start runs once, so replays keep
    // this step.
    growValue = Object().LocalScale() * 0.5f;
    started_ = true;
    StartSpin();
}

void GrowCandy::OnEnable() {
    candyCnt = 0;
    // On the first showing OnEnable runs before Start, which then starts the spin itself.
    if (started_) StartSpin();
}

void GrowCandy::OnDisable() {
    spin_.Kill();
}

void GrowCandy::StartSpin() {
    spin_.Kill();
    spin_ = rt::tween::LocalRotate(Object(), kSpinTurn, kSpinSeconds)
                .SetEase(rt::Ease::Linear)
                .SetLoops(-1, rt::LoopType::Incremental);
}

void GrowCandy::OnTriggerEnter(rt::Collider& other) {
    if (!other.Object().GetComponent<SmallCandy>()) return;
    DragPulse(*this);
    TouchSound();
    MiniGameManager* flow = MiniGameManager::instance.Require(*this, "the candy game");
    if (flow) flow->CandyMiniGameProgress();
    // A hidden candy cannot enter again, so it is counted once.
    other.Object().SetActive(false);
    Object().SetLocalScale(Object().LocalScale() + growValue);
    ++candyCnt;
    // Only the fiftieth swallow wins: later entries (none are left to swallow) report nothing.
    if (candyCnt == SmallCandyController::kCandyCount && flow) flow->OnClearBtn();
}
