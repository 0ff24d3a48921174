#pragma once
// A bone of a soft piece's rig (meat, salmon, egg): its collider is part of the piece, so a
// press on it and its release count as a press on the piece (the main body, its parent).

#include "platform/scene/behaviour.h"

class FoodRealObject;

class RigBone : public rt::Behaviour {
protected:
    void OnPointerDown() override;
    void OnPointerUp() override;

private:
    FoodRealObject* Piece() const;
};
