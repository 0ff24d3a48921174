/*
 * Runs one board through a cycle: collect the pieces around it, pick them up on release, then drop
 * them back or send them to a target. SliceObjs fills the pile and sets isSlice and isOn;
 * OnPointerUp freezes and raises the pile and opens the selection, after which DeSelectObj or
 * SliceObjsStart follows. SliceObjsStart and the day-clear listener return the flags to the empty
 * state. firstPos runs parallel to sliceObj, and pieces are held as Refs because they may go away
 * while the pile waits.
 */
#include "chopping/slice_obj_move.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "chopping/slice_pooling_manager.h"
#include "controls/touch_manager.h"
#include "controls/ux_manager.h"
#include "core/event_manager.h"
#include "food/all_food_info.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween_targets.h"

namespace {

// The pile: what lies within this box around the board.
constexpr rt::Vector3 kPileHalfExtents{1.5f, 1.5f, 1.5f};
// A picked-up pile is lifted this far.
constexpr rt::Vector3 kLift{0, 1, 0};
constexpr float kFlightSeconds = 0.5f;
constexpr float kStagger = 0.01f;

rt::Rigidbody* BodyOf(const rt::Collider& collider) {
    return collider.AttachedRigidbody();
}

}  // namespace

void SliceObjMove::Start() {
    if (EventManager* events = EventManager::instance.Require(*this, "its day-clear reset"))
        events->ClearDay.AddListener(*this, [this] { ClearDay_SliceObj(); });
}

void SliceObjMove::SliceObjs() {
    // Set even if the query finds nothing; the press handlers test sliceObj.empty() for that case.
    isSlice = isOn = true;
    const rt::GameObject& self = Object();
    sliceObj.clear();
    for (rt::Collider* collider :
         GetEngine().Physics().OverlapBox(self.Position(), kPileHalfExtents, self.Rotation(), mask))
        sliceObj.emplace_back(collider);
    // Always this pile's own: a pile without a food piece must not name the dish of an earlier
    // one (or of a piece already gone).
    firstSliceObj = {};
    for (const rt::Ref<rt::Collider>& collider : sliceObj)
        if (auto* food = collider->Object().GetComponent<FoodInfo::AllFoodInfo>()) {
            firstSliceObj = food;
            break;
        }
}

void SliceObjMove::StartSliceMove() {
    SliceObjs();
}

FoodInfo::AllFoodInfo* SliceObjMove::FirstPiece() const {
    FoodInfo::AllFoodInfo* food = firstSliceObj.Get();
    if (!food || !food->Object().ActiveInHierarchy()) return nullptr;
    // Get() is tested first, as a piece of the pile may be gone by now.
    const bool inPile = std::any_of(sliceObj.begin(), sliceObj.end(), [&](const auto& c) {
        return c.Get() && &c->Object() == &food->Object();
    });
    return inPile ? food : nullptr;
}

// Asks physics afresh instead of counting sliceObj, so pieces count before SliceObjs has collected
// them.
int SliceObjMove::CutPieces() const {
    const rt::GameObject& self = Object();
    int count = 0;
    for (rt::Collider* collider :
         GetEngine().Physics().OverlapBox(self.Position(), kPileHalfExtents, self.Rotation(), mask))
        if (collider->Object().GetComponent<SliceObjectReset>()) ++count;
    return count;
}

void SliceObjMove::SetKinematic(bool kinematic) {
    for (const rt::Ref<rt::Collider>& collider : sliceObj)
        if (rt::Collider* c = collider.Get())
            if (rt::Rigidbody* body = BodyOf(*c)) body->isKinematic = kinematic;
}

void SliceObjMove::OnPointerDown() {
    if (!isSlice || sliceObj.empty() || isSelected || !FoodInfo::AllFoodInfo::isPlay) return;
    TouchManager* touch = TouchManager::instance.Get();
    if (touch && touch->isVibrate) GetEngine().GetHaptics().MediumImpact();
    if (AudioManager* audio = AudioManager::instance.Get()) audio->OnObjTouchSound();
}

void SliceObjMove::OnPointerUp() {
    if (!isSlice || sliceObj.empty() || isSelected || !FoodInfo::AllFoodInfo::isPlay) return;
    isSelected = true;
    // Frozen before the lift, so that physics does not pull the pieces down while the selection is
    // open.
    SetKinematic(true);
    if (isPosCheck) {
        // A vanished piece still gets an entry, a zero vector, so that index i means the same
        // piece in both lists.
        firstPos.clear();
        for (const rt::Ref<rt::Collider>& collider : sliceObj) {
            rt::GameObject* piece = collider ? &collider->Object() : nullptr;
            if (piece) piece->Translate(kLift);
            firstPos.push_back(piece ? piece->Position() : rt::Vector3::Zero());
        }
        isPosCheck = false;
    } else {
        // Reuses the recorded spots instead of lifting again, so repeated picking up and dropping
        // does not raise the pile further.
        for (size_t i = 0; i < sliceObj.size() && i < firstPos.size(); ++i)
            if (rt::Collider* c = sliceObj[i].Get()) c->Object().SetPosition(firstPos[i]);
    }
    if (UXManager* ux = UXManager::instance.Require(*this, "selecting the pile"))
        ux->OnSelectPanel(*this);
}

void SliceObjMove::DeSelectObj() {
    if (!isSlice || sliceObj.empty()) return;
    isSelected = false;
    SetKinematic(false);
}

rt::Task SliceObjMove::SliceObjsStart(rt::Vector3 platePos) {
    if (AudioManager* audio = AudioManager::instance.Get()) audio->OnMoveObjSound();
    if (TouchManager* touch = TouchManager::instance.Get()) touch->OffGuideLine();
    isPosCheck = true;
    isSlice = isOn = isSelected = false;
    // The pile leaves at once: a new cut may start on the free board during the stagger.
    std::vector<rt::Ref<rt::Collider>> pile = std::move(sliceObj);
    sliceObj.clear();
    firstPos.clear();
    for (const rt::Ref<rt::Collider>& held : pile) {
        rt::Collider* collider = held.Get();
        if (!collider) continue;
        rt::GameObject& piece = collider->Object();
        // The tween moves the piece from here, so its collider stays off and its body kinematic
        // until OnComplete restores both. The old velocity is cleared so that it does not carry on
        // after the flight.
        collider->SetEnabled(false);
        if (rt::Rigidbody* body = BodyOf(*collider)) {
            body->SetVelocity(rt::Vector3::Zero());
            body->isKinematic = true;
        }
        rt::tween::Rotate(piece, rt::Vector3::Zero(), kFlightSeconds);
        rt::tween::Move(piece, platePos, kFlightSeconds)
            .SetEase(rt::Ease::InSine)
            .OnComplete([held] {
                // The lambda holds a Ref, so a piece that went away during the half-second flight
                // is skipped.
                rt::Collider* c = held.Get();
                if (!c) return;
                if (rt::Rigidbody* body = BodyOf(*c)) body->isKinematic = false;
                c->SetEnabled(true);
            });
        co_await rt::WaitForSeconds{kStagger};
    }
}

void SliceObjMove::ClearDay_SliceObj() {
    // Collects anew so that loose pieces not yet in the pile are hidden too. This sets isSlice and
    // isOn, so the flags must be reset after it.
    SliceObjs();
    // Hiding a piece that carries ResetSliceObj also puts it back under the parent it had at wake.
    for (const rt::Ref<rt::Collider>& collider : sliceObj)
        if (rt::Collider* c = collider.Get()) c->Object().SetActive(false);
    sliceObj.clear();
    firstPos.clear();
    firstSliceObj = {};
    isPosCheck = true;
    isSelected = isSlice = isOn = false;
}
