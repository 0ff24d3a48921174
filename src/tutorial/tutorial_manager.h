#pragma once
// The first day's guided steps and the interface tutorial over the money display.
//
// Four steps, in order: each pauses the game (speed 0), shows the spotlight background over the
// spot the step is about and the step's panel with its gesture hand; the panel's control closes
// it (CloseBtn) and the game runs on. The first step opens 5.8 s into a start of day index 0,
// the third 4 s after the second closed; the panels' controls open the others. Two guards over
// the play field catch the taps the current step does not ask for. The interface tutorial
// pauses the game over the start view when the camera's intro ends on day index 0; its button
// reacts after 1.5 s of real time, and closing it flies its two pointers into their places.
//
// The setting "tutorial" "off" leaves it out: no step opens, the guards go for good and the
// money tutorial never shows.
//
// Which control opens which step is the scene's: OnStartTutorial, OnSelectTutorial, CloseBtn,
// OffUITutorial and ToturialGuardOff have no caller in the game's logic.

#include <array>

#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"
#include "platform/tween/tween.h"

class TutorialManager : public rt::Behaviour {
public:
    static constexpr int kStepCount = 4;
    static constexpr int kPointerCount = 2;
    // Where the second guard waits (local position) outside the step that moves it in.
    static constexpr rt::Vector3 kGuard2Aside{5, 6.43f, -4.21f};

    // Global instance slot, taken every time the object wakes.
    static rt::InstanceSlot<TutorialManager> instance;

    // The tutorial layer (scene): child 0 the spotlight background, children 1..4 the panels
    // of steps 1..4.
    rt::GameObject* tutorialSet = nullptr;
    // The guards over the play field (scene): the first catches every tap on the play field,
    // the second, moved in for the third step, the taps on the shelves.
    rt::GameObject* StageGuard1 = nullptr;
    rt::GameObject* StageGuard2 = nullptr;
    // The gesture hands of steps 1..4 (scene).
    std::array<rt::GameObject*, kStepCount> hands{};
    // The interface tutorial (scene): entry 0 its overlay with a button, entries 1 and 2 the
    // pointers that fly to targetUIPos[0] and [1] when it closes.
    std::array<rt::GameObject*, 1 + kPointerCount> tutorialUI{};
    std::array<rt::RectTransform*, kPointerCount> targetUIPos{};
    // The backdrop behind the money display while the interface tutorial is up (scene).
    rt::GameObject* moneyBG = nullptr;
    // Where the spotlight stands for steps 1..4, in the tutorial layer's local space. The scene
    // sets the spots of its own play field.
    std::array<rt::Vector3, kStepCount> tutorialBGPos{
        {{-142, -900, 0}, {5, -346, 0}, {5, -346, 0}, {5, 164, 0}}};

    // The timed sequence that opens a step after a wait in game time: 0 opens the first step
    // 5.8 s on (started by the day start on day index 0), 3 the third step 4 s on, with the
    // second guard moved over the shelves first. Any other value opens nothing.
    rt::Task SelectTutorialDelay(int guideNum);
    // Starts SelectTutorialDelay(0).
    void OnStartTutorial();
    // Opens step guideNum (1..4): 3 through SelectTutorialDelay(3), the others at once; 0 and
    // any number outside 1..4 do nothing.
    void OnSelectTutorial(int guideNum);
    // Closes a step panel: hides `obj` and the spotlight and lets the game run (speed 1).
    void CloseBtn(rt::GameObject* obj);
    // The interface tutorial: pauses the game, shows its pieces and the money backdrop, and
    // makes its button react 1.5 s of real time later. Called when the start camera's intro
    // ends on day index 0.
    void OnUITutorial();
    // Closes the interface tutorial: the game runs on, the overlay and the backdrop go, and the
    // pointers fly to their targets, shrinking, and hide there.
    void OffUITutorial();
    // Hides both guards: the play field takes every tap again.
    void ToturialGuardOff();
    // The end of a day (the day-clear event, the end-of-day check): hides the hands, shows both
    // guards and puts the second guard back aside.
    void OffHands();

protected:
    void Awake() override;
    // Subscribes OffHands to the day-clear event; notes where the pointers rest; without the
    // tutorial, removes the guards.
    void Start() override;

private:
    // Puts the spotlight at the spot of `step` (1..4), pauses the game and shows it.
    void ShowSpotlight(int step);
    // Shows the panel of `step` with its hand.
    void ShowPanel(int step);
    rt::GameObject* Spotlight() const;
    rt::Task UIButtonDelay();
    void SetGameSpeed(float speed);

    // Where the pointers rest before they fly (local position and scale).
    std::array<rt::Vector3, kPointerCount> pointerPos_{};
    std::array<rt::Vector3, kPointerCount> pointerScale_{};
    std::array<rt::Tween, 2 * kPointerCount> pointerTweens_{};
    rt::Coroutine uiButtonDelay_;
    bool enabled_ = true;
};
