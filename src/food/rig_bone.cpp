/*
 * Hands a pointer press or release on a bone to the piece component of its direct parent; with no
 * parent or no such component the event is dropped.
 */
#include "food/rig_bone.h"

#include "food/food_real_object.h"

FoodRealObject* RigBone::Piece() const {
    rt::GameObject* body = Object().Parent();
    return body ? body->GetComponent<FoodRealObject>() : nullptr;
}

void RigBone::OnPointerDown() {
    if (FoodRealObject* piece = Piece()) piece->Press();
}

void RigBone::OnPointerUp() {
    if (FoodRealObject* piece = Piece()) piece->Release();
}
