/*
 * Gives the two draggable piece kinds their press and release behaviour on top of DragPiece, which
 * does the following of the finger. A press answers with a pulse and a sound and makes the bodies
 * kinematic, so that physics does not pull against the positions the drag sets; a release hands
 * them back to physics.
 */
#include "minigames/drag_object.h"

#include "audio/audio_manager.h"
#include "controls/touch_manager.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"

namespace {

constexpr float kPointerPlane = 4.5f;
constexpr float kRide = 1;

}  // namespace

void DragPulse(const rt::Behaviour& piece) {
    const TouchManager* touch = TouchManager::instance.Get();
    if (touch && touch->isVibrate) piece.GetEngine().GetHaptics().MediumImpact();
}

void TouchSound() {
    if (AudioManager* audio = AudioManager::instance.Get()) audio->OnObjTouchSound();
}

float DragObject::PlaneHeight() const {
    return kPointerPlane;
}

float DragObject::RideHeight() const {
    return kRide;
}

void DragObject::Pressed() {
    DragPulse(*this);
    TouchSound();
    if (rb) rb->isKinematic = true;
}

void DragObject::OnPointerUp() {
    if (rb) rb->isKinematic = false;
}

float DragRealFood::PlaneHeight() const {
    return kPointerPlane;
}

float DragRealFood::RideHeight() const {
    return kRide;
}

void DragRealFood::SetKinematic(bool kinematic) {
    if (rb) rb->isKinematic = kinematic;
    // A missing part, or one without a body, is skipped.
    for (int i = 0; i < 2; ++i) {
        rt::GameObject* part = Object().GetChild(i);
        if (auto* body = part ? part->GetComponent<rt::Rigidbody>() : nullptr)
            body->isKinematic = kinematic;
    }
}

void DragRealFood::Pressed() {
    DragPulse(*this);
    TouchSound();
    SetKinematic(true);
}

void DragRealFood::OnPointerUp() {
    SetKinematic(false);
    if (!rb) return;
    rb->useGravity = true;
    // Zero velocity makes the piece start its fall from rest where it was let go.
    rb->SetVelocity(rt::Vector3::Zero());
}
