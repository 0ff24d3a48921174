/*
 * Runs two kinds of tutorial: numbered steps, each a spotlight and a panel over a stopped game,
 * and an interface tutorial whose pointers fly to their targets when it closes. Steps 1 and 3 wait
 * in SelectTutorialDelay; the others appear at once. Both kinds stop and resume the game through
 * SetGameSpeed, which hands the speed to the pause menu while that is open. Start records where
 * the pointers rest, so that OnUITutorial can restore them.
 */
#include "tutorial/tutorial_manager.h"

#include "core/event_manager.h"
#include "platform/engine.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"
#include "ui/ui_manager.h"

rt::InstanceSlot<TutorialManager> TutorialManager::instance{"TutorialManager"};

namespace {

constexpr float kFirstStepDelay = 5.8f;
constexpr float kThirdStepDelay = 4;
// The panel follows its spotlight after this much real time, while the game already stands.
constexpr float kPanelDelay = 0.1f;
// The interface tutorial cannot be dismissed before it has been seen.
constexpr float kUIButtonDelay = 1.5f;
constexpr float kPointerSeconds = 0.5f;
constexpr float kPointerScale = 0.7f;

void SetShown(rt::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

void TutorialManager::Awake() {
    instance.Replace(*this);
}

void TutorialManager::Start() {
    if (EventManager* events = EventManager::instance.Require(*this, "hiding the hands at day end"))
        events->ClearDay.AddListener(*this, [this] { OffHands(); });
    // Entry 0 of tutorialUI is the piece that holds the button, so pointer i is entry i + 1. The
    // resting places are read here, before a flight moves them.
    for (int i = 0; i < kPointerCount; ++i)
        if (rt::GameObject* pointer = tutorialUI[static_cast<size_t>(i) + 1]) {
            pointerPos_[static_cast<size_t>(i)] = pointer->LocalPosition();
            pointerScale_[static_cast<size_t>(i)] = pointer->LocalScale();
        }
    enabled_ = GetEngine().GetSettings().Get("tutorial") != "off";
    if (!enabled_) {
        ToturialGuardOff();
        // Once cleared, the guards stay hidden: later calls such as OffHands pass null to
        // SetShown, which ignores it.
        StageGuard1 = StageGuard2 = nullptr;
    }
}

void TutorialManager::SetGameSpeed(float speed) {
    // The pause menu holds the game until it closes: the step's speed waits for it, so that a
    // step closed under the menu neither runs the paused game nor leaves it standing after.
    if (UIManager* ui = UIManager::instance.Get(); ui && ui->IsPaused())
        return ui->SetSpeedAfterPause(speed);
    GetEngine().GetTime().SetTimeScale(speed);
}

// Child 0 of the set is the spotlight and child n is the panel of step n.
rt::GameObject* TutorialManager::Spotlight() const {
    return tutorialSet ? tutorialSet->GetChild(0) : nullptr;
}

void TutorialManager::ShowSpotlight(int step) {
    rt::GameObject* spotlight = Spotlight();
    // Steps count from 1 and the array from 0: step 3 uses tutorialBGPos[2].
    if (spotlight) spotlight->SetLocalPosition(tutorialBGPos[static_cast<size_t>(step - 1)]);
    SetGameSpeed(0);
    SetShown(spotlight, true);
}

void TutorialManager::ShowPanel(int step) {
    // The end of a day hides the hands; every showing of a step brings its hand back.
    SetShown(hands[static_cast<size_t>(step - 1)], true);
    SetShown(tutorialSet ? tutorialSet->GetChild(step) : nullptr, true);
}

rt::Task TutorialManager::SelectTutorialDelay(int guideNum) {
    // 0 stands for the opening and leads to step 1; 3 leads to step 3. Other numbers end the
    // coroutine at once.
    if (guideNum != 0 && guideNum != 3) co_return;
    const int step = guideNum == 0 ? 1 : 3;
    if (step == 3 && StageGuard2) {
        // Only x changes, to 0; OffHands later moves this guard to kGuard2Aside.
        rt::Vector3 p = StageGuard2->LocalPosition();
        StageGuard2->SetLocalPosition({0, p.y, p.z});
    }
    co_await rt::WaitForSeconds{step == 1 ? kFirstStepDelay : kThirdStepDelay};
    SetShown(StageGuard1, false);
    ShowSpotlight(step);
    // ShowSpotlight has just set the speed to 0, so a wait in game time would not end here.
    co_await rt::WaitForSecondsRealtime{kPanelDelay};
    ShowPanel(step);
}

void TutorialManager::OnStartTutorial() {
    if (enabled_) StartCoroutine(SelectTutorialDelay(0));
}

void TutorialManager::OnSelectTutorial(int guideNum) {
    // The step is used as an array index further on, so numbers outside 1 to kStepCount stop here.
    if (guideNum < 1 || guideNum > kStepCount) return;
    if (guideNum == 3) {
        StartCoroutine(SelectTutorialDelay(3));
        return;
    }
    ShowSpotlight(guideNum);
    ShowPanel(guideNum);
    if (guideNum == 2 || guideNum == 4) SetShown(StageGuard1, true);
}

void TutorialManager::CloseBtn(rt::GameObject* obj) {
    SetShown(obj, false);
    SetShown(Spotlight(), false);
    SetGameSpeed(1);
}

void TutorialManager::OnUITutorial() {
    if (!enabled_) return;
    SetGameSpeed(0);
    // A pointer that flew last time is put back where it rests.
    for (int i = 0; i < kPointerCount; ++i) {
        const size_t n = static_cast<size_t>(i);
        // Pointer n owns two tweens, 2n for the move and 2n + 1 for the scale; pointer 1 has 2 and
        // 3. They are killed before the pointer is restored, or a running flight would pull it
        // away again.
        pointerTweens_[2 * n].Kill();
        pointerTweens_[2 * n + 1].Kill();
        if (rt::GameObject* pointer = tutorialUI[n + 1]) {
            pointer->SetLocalPosition(pointerPos_[n]);
            pointer->SetLocalScale(pointerScale_[n]);
        }
    }
    for (rt::GameObject* piece : tutorialUI)
        SetShown(piece, true);
    SetShown(moneyBG, true);
    if (rt::Button* button =
            tutorialUI[0] ? tutorialUI[0]->GetComponentInChildren<rt::Button>() : nullptr)
        button->interactable = false;
    // Stops the timer of an earlier showing, which could otherwise enable the button before this
    // showing's 1.5 s are over.
    StopCoroutine(uiButtonDelay_);
    uiButtonDelay_ = StartCoroutine(UIButtonDelay());
}

rt::Task TutorialManager::UIButtonDelay() {
    co_await rt::WaitForSecondsRealtime{kUIButtonDelay};
    if (rt::Button* button =
            tutorialUI[0] ? tutorialUI[0]->GetComponentInChildren<rt::Button>() : nullptr)
        button->interactable = true;
}

void TutorialManager::OffUITutorial() {
    SetGameSpeed(1);
    // A closed tutorial no longer needs its button enabled, so a pending timer is dropped.
    StopCoroutine(uiButtonDelay_);
    SetShown(tutorialUI[0], false);
    SetShown(moneyBG, false);
    for (int i = 0; i < kPointerCount; ++i) {
        const size_t n = static_cast<size_t>(i);
        rt::GameObject* pointer = tutorialUI[n + 1];
        if (!pointer) continue;
        // A pointer with no target has nowhere to fly and is hidden at once.
        if (!targetUIPos[n]) {
            pointer->SetActive(false);
            continue;
        }
        // The pointer stays visible while it flies and shrinks to 0.7 over the same 0.5 s, and is
        // hidden when the move completes. Both tweens are kept so that OnUITutorial can stop them
        // if it opens again meanwhile.
        pointerTweens_[2 * n] =
            rt::tween::Move(*pointer, targetUIPos[n]->Object().Position(), kPointerSeconds)
                .SetEase(rt::Ease::InSine)
                .OnComplete([pointer] { pointer->SetActive(false); });
        pointerTweens_[2 * n + 1] =
            rt::tween::Scale(*pointer, kPointerScale, kPointerSeconds).SetEase(rt::Ease::InSine);
    }
}

void TutorialManager::ToturialGuardOff() {
    SetShown(StageGuard1, false);
    SetShown(StageGuard2, false);
}

void TutorialManager::OffHands() {
    for (rt::GameObject* hand : hands)
        SetShown(hand, false);
    // Both guards come back as the hands go.
    SetShown(StageGuard1, true);
    SetShown(StageGuard2, true);
    if (StageGuard2) StageGuard2->SetLocalPosition(kGuard2Aside);
}
