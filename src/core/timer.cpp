#include "core/timer.h"

#include "platform/engine.h"
#include "platform/ui/ui_widgets.h"

void Timer::Awake() {
    myImage = Object().GetComponent<rt::Image>();
}

void Timer::FixedUpdate() {
    // Fixed steps do not run at game speed 0; the check keeps the rule where the timer says it.
    if (!myImage || GetEngine().GetTime().TimeScale() == 0) return;
    myImage->SetFillAmount(myImage->FillAmount() + timerValue);
    if (myImage->FillAmount() < 1) return;
    myImage->SetFillAmount(0);
    if (rt::GameObject* element = Object().Parent()) element->SetActive(false);
}
