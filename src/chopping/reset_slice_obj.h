#pragma once
// On the model of a food that can be cut (the food item's child 0): when the model, left lying
// on a chopping board, hides (the knife cut it, or its remains were served or thrown away), it
// goes back under its food item at the item's origin, so that the item is whole again when the
// day reset shows it. Hidden while it is still the item's child (the item itself hid), it stays
// where it is.

#include "platform/fwd.h"
#include "platform/scene/behaviour.h"

class ResetSliceObj : public rt::Behaviour {
public:
    // The food item the model belongs to: its parent when it woke.
    rt::GameObject* myParent = nullptr;

protected:
    void Awake() override;
    void OnDisable() override;
};
