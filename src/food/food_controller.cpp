/*
 * Shows every direct child again when the day clears, whatever hid it; deeper descendants are not
 * touched.
 */
#include "food/food_controller.h"

#include "core/event_manager.h"

void FoodController::Start() {
    if (EventManager* events = EventManager::instance.Require(*this, "its day-clear reset"))
        events->ClearDay.AddListener(*this, [this] { StartFoodSet(); });
}

void FoodController::StartFoodSet() {
    for (rt::GameObject* child : Object().Children())
        child->SetActive(true);
}
