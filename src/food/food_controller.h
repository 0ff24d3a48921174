#pragma once
// The day reset of a shelf of food items: every item is a direct child of the object carrying
// this behaviour, and every item hidden during the day (thrown away, served, burnt, used up by
// a station) is shown again for the next day.

#include "platform/scene/behaviour.h"

class FoodController : public rt::Behaviour {
public:
    // Shows every direct child; listens to the day-clear event.
    void StartFoodSet();

protected:
    void Start() override;
};
