/*
 * Runs a piece of food built as a rig of jointed bodies, from the shelf through grill, fryer,
 * sushi board, plate or trash and back at the day reset. A release over the piece selects it: its
 * bodies turn kinematic, it rises and it pulses until a move or a deselection ends that. Moves fly
 * it by tween with its colliders off and restore physics on landing. On the grill, contact starts
 * the cooking timer, GrilledObject turns the piece cooked and starts the burn timer, and BurnObj
 * ends it as burnt. The state field decides which station a move must free, so it has to be read
 * before it is overwritten.
 */
#include "food/food_real_object.h"

#include "audio/audio_manager.h"
#include "controls/ux_manager.h"
#include "core/event_manager.h"
#include "food/fried_controller.h"
#include "food/grill_position_check.h"
#include "food/sushi_controller.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/tween/tween_targets.h"

// Shared by all pieces: while one is selected, Release ignores the others. During a flight to the
// grill it stays true until landing, so no second piece can be picked up meanwhile.
bool FoodRealObject::realSelected = false;

namespace {

using FoodInfo::State;

constexpr float kRawLiftY = 4.5f;
constexpr float kDishLiftY = 5;
constexpr float kPulse = 1.2f;
constexpr float kPulseSeconds = 0.3f;
constexpr float kMoveSeconds = 0.5f;
constexpr float kGrillFlightSeconds = 0.3f;
constexpr float kColorSeconds = 4;
constexpr rt::Vector3 kSmokeDrop{0, 0.5f, 0};
// How a topping lies on its rice, and its flight over the board.
constexpr rt::Vector3 kSushiEuler{141, -90, -90};
constexpr float kSushiFlight = 0.7f;
// How a fried piece lies on the plate.
constexpr rt::Vector3 kServedFriedEuler{135, -90, -90};
// The rest pose of the rig's bones (local to the main body, all at its origin).
constexpr rt::Vector3 kBoneRest[FoodRealObject::kRigBones] = {
    {-90, 0, 90}, {-90, -90, 0}, {0, 0, 0}};

}  // namespace

// Records the rest scale and rotation that the moves and the day reset return to, and subscribes
// to that reset.
void FoodRealObject::Start() {
    rt::GameObject& self = Object();
    startScale = self.LocalScale();
    cookNum = -1;
    rb = self.GetComponent<rt::Rigidbody>();
    if (EventManager* events = EventManager::instance.Require(*this, "its day-clear reset"))
        events->ClearDay.AddListener(*this, [this] { ClearDay_FoodMeat(); });
    rt::GameObject* root = PieceObject();
    rt::GameObject* mesh = root ? root->GetChild(kMeshChild) : nullptr;
    myMeshRend = mesh ? mesh->GetComponent<rt::SkinnedMeshRenderer>() : nullptr;
    if (myMeshRend && !myMeshRend->materials.empty()) {
        myMat = myMeshRend->materials.front();
        // A copy, because cooking and burning recolour myMat in place; the day reset reads the
        // original colours back from here.
        realMat = std::make_shared<rt::Material>(*myMat);
    }
    startRot = self.LocalRotation();
}

// Null when the child is absent or carries no body, so callers must check.
rt::Rigidbody* FoodRealObject::BoneBody(int bone) const {
    rt::GameObject* child = Object().GetChild(bone);
    return child ? child->GetComponent<rt::Rigidbody>() : nullptr;
}

// Switches the main body and the bone bodies together; a bone left dynamic would be pulled by
// physics while the rest is held or carried.
void FoodRealObject::MeatIsKinematic(bool istrue) {
    if (rb) rb->isKinematic = istrue;
    for (int bone = 0; bone < kRigBodies; ++bone)
        if (rt::Rigidbody* body = BoneBody(bone)) body->isKinematic = istrue;
}

void FoodRealObject::OnOffCollider(bool isTrue) {
    if (auto* box = Object().GetComponent<rt::BoxCollider>()) box->SetEnabled(isTrue);
    for (int bone = 0; bone < kRigBones; ++bone)
        if (rt::GameObject* child = Object().GetChild(bone))
            if (auto* box = child->GetComponent<rt::BoxCollider>()) box->SetEnabled(isTrue);
}

void FoodRealObject::SetGravity(bool on) {
    if (rb) rb->useGravity = on;
}

// Replaces the whole material list with this one material; a null material leaves the current
// look.
void FoodRealObject::SetMeshMaterial(const std::shared_ptr<rt::Material>& material) {
    if (myMeshRend && material) myMeshRend->materials = {material};
}

// --- press and selection -----------------------------------------------------------------------

void FoodRealObject::OnPointerDown() {
    Press();
}

void FoodRealObject::OnPointerUp() {
    Release();
}

// Gives feedback only; selection waits for Release. A raw piece that has already touched the grill
// gives none, since it cannot be lifted while it cooks.
void FoodRealObject::Press() {
    if (isSelected || isPlate || state == State::Move || !isPlay) return;
    if (state != State::Real || isFirst) PressFeedback();
}

void FoodRealObject::Release() {
    if (isPlate || state == State::Move || isSelected || realSelected || !isPlay) return;
    // A burnt piece is not selected: releasing over it frees its slot and hides it until the day
    // reset.
    if (isBurn) {
        LeaveGrillSlot();
        if (rt::GameObject* root = PieceObject()) root->SetActive(false);
        return;
    }
    UXManager* ux = UXManager::instance.Require(*this, "selecting the food");
    if (!ux) return;
    if (state != State::Real) {
        isSelected = realSelected = true;
        MeatIsKinematic(true);
        // Lifting ends this stay on the grill; with the flag cleared, the next landing may start a
        // new burn timer.
        isOnGrill = false;
        SetGravity(false);
        ux->OnSelectPanel(*this);
        Lift(kDishLiftY);
        if (timerTemp) timerTemp->SetActive(false);
        // Without this the burn timer would run on and char the piece while it is held.
        if (timerCo.IsRunning()) {
            StopGrillTimer();
            for (rt::Tween& t : colorTween)
                t.Kill();
        }
        SelectTween();
        return;
    }
    // A raw piece that has landed on its slot stays there until it is cooked.
    if (isGrill) return;
    isSelected = realSelected = true;
    MeatIsKinematic(true);
    SetGravity(false);
    ux->OnSelectPanel(*this);
    Lift(kRawLiftY);
    SelectTween();
}

// Sets an absolute world height and keeps x and z: a raw piece at (2, 1, 3) goes to (2, 4.5, 3).
void FoodRealObject::Lift(float y) {
    rt::Vector3 p = Object().Position();
    Object().SetPosition({p.x, y, p.z});
}

void FoodRealObject::SelectTween() {
    rt::GameObject& self = Object();
    // The jump happens before the tween reads the scale, so from a scale of 1 the piece is at 1.2
    // at once and pulses between 1.2 and 1.44. The loop is endless and must be killed by whatever
    // ends the selection.
    self.SetLocalScale(self.LocalScale() * kPulse);
    scaleTween = rt::tween::Scale(self, self.LocalScale() * kPulse, kPulseSeconds)
                     .SetEase(rt::Ease::Linear)
                     .SetLoops(-1, rt::LoopType::PingPong);
}

void FoodRealObject::DeSelectedObject() {
    realSelected = isSelected = false;
    scaleTween.Kill();
    // The pulse can be killed at any size, so the scale is set afresh instead of being divided
    // back.
    Object().SetLocalScale(state == State::Fried ? startScale * kFriedScale : startScale);
    MeatIsKinematic(false);
    SetGravity(true);
    // Clears leftover speed so that the piece drops from rest.
    if (rb) rb->SetVelocity(rt::Vector3::Zero());
}

// --- moves -------------------------------------------------------------------------------------

void FoodRealObject::MoveObject(const rt::Vector3& targetPos) {
    OnOffCollider(false);
    MoveFeedback();
    isSelected = realSelected = false;
    scaleTween.Kill();
    Object().SetLocalScale(startScale);
    if (state == State::Grill) LeaveGrillSlot();
    moveTween_.Kill();
    moveTween_ = rt::tween::Move(Object(), targetPos, kMoveSeconds)
                     .SetEase(rt::Ease::OutQuad)
                     .OnComplete([this] {
                         // The selection left the bodies kinematic and weightless; physics and
                         // colliders return only at the target.
                         SetGravity(true);
                         MeatIsKinematic(false);
                         OnOffCollider(true);
                     });
}

void FoodRealObject::MoveToPlate(const rt::Vector3& targetPos) {
    MoveObject(targetPos);
    // From here Press and Release ignore the piece.
    isPlate = true;
    if (state == State::Fried) {
        LeaveBasket();
        Object().SetLocalEulerAngles(kServedFriedEuler);
    }
    if (state == State::Sushi) LeaveSushiBoard();
}

void FoodRealObject::LeaveSushiBoard() {
    SushiController* sushi = SushiController::instance.Require(*this, "freeing the board");
    if (!sushi) return;
    // Any other number, such as the -1 set by the day reset, frees neither side.
    if (sushiNum == 0) sushi->isLeftSushi = false;
    if (sushiNum == 1) sushi->isRightSushi = false;
}

void FoodRealObject::MoveSushi(const rt::Vector3& targetPos, int16_t sushiNumber) {
    MoveFeedback();
    OnOffCollider(false);
    state = State::Move;
    // Blocks presses during the flight and the settling; SushiDelay lifts it again.
    isPlate = true;
    sushiNum = sushiNumber;
    isSelected = realSelected = false;
    scaleTween.Kill();
    rt::GameObject& self = Object();
    self.SetLocalScale(startScale);
    self.SetLocalEulerAngles(kSushiEuler);
    moveTween_.Kill();
    moveTween_ = rt::tween::Move(self, targetPos, kSushiFlight)
                     .SetEase(rt::Ease::OutQuad)
                     .OnComplete([this] {
                         sushiCo_ = StartCoroutine(SushiDelay());
                         OnOffCollider(true);
                     });
}

// After the 0.7 s flight the topping waits 0.2 s, settles under physics for 1.6 s and is then
// frozen in place as sushi. Presses are accepted 0.2 s later, about 2.7 s after take-off.
rt::Task FoodRealObject::SushiDelay() {
    co_await rt::WaitForSeconds{0.2f};
    MeatIsKinematic(false);
    SetGravity(true);
    co_await rt::WaitForSeconds{1.6f};
    MeatIsKinematic(true);
    state = State::Sushi;
    // A negative number means the kind has no sushi dish, and lastStateNum is then kept.
    if (int dish = FoodInfo::DishNumbersOf(myName).sushi; dish >= 0) lastStateNum = dish;
    co_await rt::WaitForSeconds{0.2f};
    isPlate = false;
}

void FoodRealObject::MoveTrash(const rt::Vector3& targetPos) {
    // The stations are freed while the state still names them. Once it is Move, MoveObject no
    // longer sees Grill and does not free the slot a second time.
    if (state == State::Fried) LeaveBasket();
    if (state == State::Sushi) LeaveSushiBoard();
    // Busy from here on, as every thrown-away food is: a piece on its way into the trash can
    // must not be picked up and served before it is hidden.
    if (state == State::Grill) LeaveGrillSlot();
    state = State::Move;
    MoveObject(targetPos);
}

void FoodRealObject::MoveFried(const rt::Vector3& targetPos, int basket) {
    friedNum = basket;
    // Landing does not end this state, so the piece cannot be pressed on arrival in the basket.
    state = State::Move;
    MoveObject(targetPos);
    FoodSound(AudioManager::kFryer);
    // The fryer is told at take-off, not when the flight of 0.5 s ends.
    if (FriedController* fryer = FriedController::instance.Require(*this, "frying the food"))
        fryer->StartFried(Object(), friedNum);
}

void FoodRealObject::LeaveBasket() {
    if (FriedController* fryer = FriedController::instance.Require(*this, "emptying the basket"))
        fryer->ReSetFried(friedNum);
}

// Takes a slot number from the active grill and flies there. With no grill or a negative number
// the piece is deselected and drops where it is held.
void FoodRealObject::MoveToGrill() {
    MoveFeedback();
    OnOffCollider(false);
    GrillPositionCheck* grill = GrillPositionCheck::instance.Get();
    cookNum = grill && grill->IsActiveAndEnabled() ? grill->GetGrillPosNum() : -1;
    if (cookNum < 0) {
        // Colliders back on: without them the piece would fall through the shelf.
        OnOffCollider(true);
        scaleTween.Kill();
        Object().SetLocalScale(startScale);
        DeSelectedObject();
        return;
    }
    // The slot of the grill in use, whatever its layout: a slot never recorded is (0, 0, 0).
    grillPosTemp = grill->SlotPosition(cookNum);
    // The slot's position is read before this call, so the flight does not depend on what the call
    // changes.
    grill->SetGrillPosZero(cookNum);
    moveTween_.Kill();
    moveTween_ = rt::tween::Move(Object(), grillPosTemp, kGrillFlightSeconds)
                     .OnStart([this] {
                         isSelected = false;
                         scaleTween.Kill();
                         Object().SetLocalScale(startScale);
                     })
                     .OnComplete([this] {
                         isGrill = true;
                         // Turns the bodies dynamic again, so the piece falls onto the grill and
                         // the contact starts its timer.
                         DeSelectedObject();
                         OnOffCollider(true);
                     });
}

// --- the grill ---------------------------------------------------------------------------------

void FoodRealObject::OnCollisionEnter(const rt::Collision& collision) {
    if (isBurn || collision.tag != "Grill") return;
    FoodSound(AudioManager::kSizzle);
    // Only a piece sent to a slot cooks there; one that merely fell onto the grill holds no
    // slot and no timer element.
    if (!HoldsGrillSlot()) return;
    SpawnSmoke(smokeEffect, Object().Position());
    UXManager* ux = UXManager::instance.Require(*this, "the grill's timers");
    if (state != State::Real) {
        // Several colliders of one piece may touch; the flag lets only the first contact of a stay
        // start the burn timer.
        if (!isOnGrill && ux) {
            isOnGrill = true;
            timerCo = ux->FireTimeSet(*this);
        }
    } else if (isFirst) {
        // Raw meat gets its cooking timer once per day, however many contacts follow.
        isFirst = false;
        isOnGrill = true;
        if (ux) ux->TimerPosSet(*this, cookTime);
    }
    if (state == State::Real) FoodColorTween();
}

void FoodRealObject::FoodColorTween() {
    if (!myMat) return;
    // Each of the rig's colliders lands on the grill: a tween left running would outlive the
    // day reset and tint the meat back on its shelf.
    for (rt::Tween& t : colorTween)
        t.Kill();
    colorTween[0] = rt::tween::MaterialColor(*this, myMat, grillMeatCol, kColorSeconds);
    colorTween[1] =
        rt::tween::MaterialColor(*this, myMat, grillMeatCol, kColorSeconds, "_EmissionColor");
}

void FoodRealObject::SetTimerTemp(rt::GameObject* timertemp) {
    timerTemp = timertemp;
}

void FoodRealObject::GrilledObject() {
    SpawnSmoke(smokeEffect, Object().Position() - kSmokeDrop);
    SetMeshMaterial(grillMeat);
    state = State::Grill;
    if (myName == FoodInfo::FoodName::Meat) lastStateNum = FoodInfo::DishNumbersOf(myName).grill;
    if (UXManager* ux = UXManager::instance.Require(*this, "the burn timer")) {
        // Set here because the piece already lies on the grill; a further contact would otherwise
        // start a second burn timer.
        isOnGrill = true;
        timerCo = ux->FireTimeSet(*this);
    }
}

void FoodRealObject::BurnObj() {
    // The cooked piece wears grillMeat; its own material goes back on first, so the black shows
    // and grillMeat keeps its colours.
    SetMeshMaterial(myMat);
    if (myMat) {
        myMat->SetColor("_Color", rt::Color::Black());
        myMat->SetColor("_EmissionColor", rt::Color::Black());
    }
    SpawnSmoke(smokeEffect, Object().Position() - kSmokeDrop);
    state = State::Burn;
    isBurn = true;
}

// --- the day reset -----------------------------------------------------------------------------

void FoodRealObject::ClearDay_FoodMeat() {
    rt::GameObject& self = Object();
    moveTween_.Kill();
    // A running SushiDelay would otherwise turn the piece on the shelf into sushi.
    StopCoroutine(sushiCo_);
    sushiNum = -1;
    self.SetLocalPosition(rt::Vector3::Zero());
    for (int bone = 0; bone < kRigBones; ++bone)
        if (rt::GameObject* child = self.GetChild(bone)) {
            // Physics moves the bones apart from the main body, so each is put back to its rest
            // pose.
            child->SetLocalPosition(rt::Vector3::Zero());
            child->SetLocalEulerAngles(kBoneRest[bone]);
        }
    self.SetLocalRotation(startRot);
    // Salmon swaps its mesh for a separate fried look; here the mesh shows again.
    if (myName == FoodInfo::FoodName::Salmon) {
        if (rt::GameObject* fried = self.GetChild(kFriedLookChild)) fried->SetActive(false);
        if (rt::GameObject* root = PieceObject())
            if (rt::GameObject* mesh = root->GetChild(kMeshChild)) mesh->SetActive(true);
    }
    isFirst = true;
    isGrill = isOnGrill = isBurn = isPlate = isSelected = false;
    realSelected = false;
    state = State::Real;
    lastStateNum = -1;
    cookNum = -1;
    scaleTween.Kill();
    for (rt::Tween& t : colorTween)
        t.Kill();
    self.SetLocalScale(startScale);
    MeatIsKinematic(false);
    SetGravity(true);
    if (rb) rb->SetVelocity(rt::Vector3::Zero());
    SetMeshMaterial(myMat);
    if (myMat && realMat) {
        // The colour tweens are already killed, so the colours copied from realMat stay.
        myMat->SetColor("_Color", realMat->GetColor("_Color"));
        myMat->SetColor("_EmissionColor", realMat->GetColor("_EmissionColor"));
    }
    timerTemp = nullptr;
}
