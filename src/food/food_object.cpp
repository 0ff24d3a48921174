#include "food/food_object.h"

#include "audio/audio_manager.h"
#include "controls/ux_manager.h"
#include "core/event_manager.h"
#include "food/fried_controller.h"
#include "food/grill_position_check.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween_targets.h"

namespace {

using FoodInfo::FoodName;
using FoodInfo::State;

constexpr float kRawLiftY = 4.5f;
constexpr float kDishLiftY = 5;
constexpr float kPulse = 1.2f;
constexpr float kPulseSeconds = 0.3f;
constexpr float kMoveSeconds = 0.5f;
constexpr float kGrillFlightSeconds = 0.3f;
constexpr float kColorSeconds = 2;
// On the grill the item grows a little while its model shrinks: it lies flatter.
constexpr float kGrillGrow = 1.2f;
constexpr float kGrillModelShrink = 0.84f;
constexpr rt::Vector3 kSmokeDrop{0, 0.5f, 0};
// In the basket the item grows a little while its looks shrink: it lies flatter.
constexpr float kFryerGrow = 1.2f;
constexpr float kFryerLookShrink = 0.84f;

// The kinds whose looks grow and shrink on the way into the fryer.
bool ScaledInFryer(FoodName name) {
    return name == FoodName::Shrimp || name == FoodName::Onion || name == FoodName::Doughnut;
}

// The kinds whose fried look (child 1) the fryer shows.
bool HasFriedLook(FoodName name) {
    return ScaledInFryer(name) || name == FoodName::Churros;
}

}  // namespace

void FoodObject::Start() {
    cookNum = -1;
    stateNumTemp = lastStateNum;
    stateTemp = state;
    rb = Object().GetComponent<rt::Rigidbody>();
    rt::GameObject& self = Object();
    startScale = self.LocalScale();
    if (rt::GameObject* model = self.GetChild(0)) {
        if (auto* renderer = model->GetComponent<rt::MeshRenderer>();
            renderer && !renderer->materials.empty()) {
            myMat = renderer->materials.front();
            realMat = std::make_shared<rt::Material>(*myMat);
        }
        myChild = model;
        resetScale[1] = model->LocalScale();
    }
    resetScale[0] = self.LocalScale();
    // Every kind whose fried look the fryer shrinks: a doughnut's too, or each day's frying
    // would leave it smaller.
    if (ScaledInFryer(myName))
        if (rt::GameObject* fried = self.GetChild(kFriedLookChild))
            resetScale[2] = fried->LocalScale();
    startPos = self.Position();
    startRot = self.Rotation();
    if (EventManager* events = EventManager::instance.Require(*this, "its day-clear reset"))
        events->ClearDay.AddListener(*this, [this] { ClearDay_FoodObj(); });
}

// --- press and selection -----------------------------------------------------------------------

void FoodObject::OnPointerDown() {
    if (isSelected || isPlate || state == State::Move || !isPlay) return;
    if (state != State::Real || isFirst) PressFeedback();
}

void FoodObject::OnPointerUp() {
    if (isPlate || state == State::Move || isSelected || !isPlay) return;
    if (isBurn) {
        LeaveGrillSlot();
        Object().SetActive(false);
        return;
    }
    if (state == State::Slice) return;
    UXManager* ux = UXManager::instance.Require(*this, "selecting the food");
    if (!ux) return;
    if (state != State::Real) {
        isSelected = true;
        isOnGrill = false;
        ux->OnSelectPanel(*this);
        // A fried item keeps its body as the fryer left it; lifted without gravity it must not
        // drift off with the speed the basket's shaking gave it.
        if (rb && state != State::Fried) rb->isKinematic = true;
        if (rb) {
            rb->useGravity = false;
            rb->SetVelocity(rt::Vector3::Zero());
            rb->SetAngularVelocity(rt::Vector3::Zero());
        }
        if (timerTemp) timerTemp->SetActive(false);
        StopGrillTimer();
        for (rt::Tween& t : colorTween)
            t.Kill();
        Lift(kDishLiftY);
        return;
    }
    if (isGrill) return;
    isSelected = true;
    SetBody(true, false);
    ux->OnSelectPanel(*this);
    Lift(kRawLiftY);
}

void FoodObject::Lift(float y) {
    rt::Vector3 p = Object().Position();
    Object().SetPosition({p.x, y, p.z});
    SelectTween();
}

void FoodObject::SetBody(bool kinematic, bool gravity) {
    if (!rb) return;
    rb->isKinematic = kinematic;
    rb->useGravity = gravity;
}

void FoodObject::SelectTween() {
    rt::GameObject& self = Object();
    self.SetLocalScale(self.LocalScale() * kPulse);
    scaleTween = rt::tween::Scale(self, self.LocalScale() * kPulse, kPulseSeconds)
                     .SetEase(rt::Ease::Linear)
                     .SetLoops(-1, rt::LoopType::PingPong);
}

void FoodObject::SelectedCancel() {
    isSelected = false;
    scaleTween.Kill();
    scaleTween = {};
}

void FoodObject::DeSelectedObject() {
    SelectedCancel();
    Object().SetLocalScale(startScale);
    SetBody(false, true);
    if (rb) rb->SetVelocity(rt::Vector3::Zero());
}

void FoodObject::MoveObjectLayer(bool isStart) {
    const int layer = isStart ? kFlightLayer : 0;
    Object().SetLayer(layer);
    if (myChild) myChild->SetLayer(layer);
}

// --- moves -------------------------------------------------------------------------------------

void FoodObject::MoveObject(const rt::Vector3& targetPos) {
    SelectedCancel();
    MoveFeedback();
    Object().SetLocalScale(startScale);
    if (state == State::Grill) LeaveGrillSlot();
    moveTween_.Kill();
    moveTween_ = rt::tween::Move(Object(), targetPos, kMoveSeconds)
                     .SetEase(rt::Ease::OutQuad)
                     .OnComplete([this] { SetBody(false, true); });
    MoveObjectLayer(false);
    // Only on the way into the fryer is such a food still raw here.
    if (state == State::Real && ScaledInFryer(myName)) {
        rt::GameObject& self = Object();
        self.SetLocalScale(self.LocalScale() * kFryerGrow);
        startScale = self.LocalScale();
        for (int look : {0, kFriedLookChild})
            if (rt::GameObject* child = self.GetChild(look))
                child->SetLocalScale(child->LocalScale() * kFryerLookShrink);
    }
}

void FoodObject::MoveToPlate(const rt::Vector3& targetPos) {
    if (state == State::Fried) LeaveBasket();
    MoveObject(targetPos);
    isPlate = true;
}

void FoodObject::MoveTrash(const rt::Vector3& targetPos) {
    if (state == State::Grill) LeaveGrillSlot();
    if (state == State::Fried) LeaveBasket();
    state = State::Move;
    MoveObject(targetPos);
}

void FoodObject::MoveFried(const rt::Vector3& targetPos, int basket) {
    MoveObject(targetPos);
    FoodSound(AudioManager::kFryer);
    friedNum = basket;
    state = State::Move;
    if (FriedController* fryer = FriedController::instance.Require(*this, "frying the food"))
        fryer->StartFried(Object(), friedNum);
}

void FoodObject::MoveChopping(const rt::Vector3& targetPos) {
    MoveFeedback();
    MoveObjectLayer(true);
    state = State::Move;
    SelectedCancel();
    Object().SetLocalScale(startScale);
    turnTween_.Kill();
    turnTween_ = rt::tween::Rotate(Object(), rt::Vector3::Zero(), kMoveSeconds);
    moveTween_.Kill();
    moveTween_ = rt::tween::Move(Object(), targetPos, kMoveSeconds)
                     .SetEase(rt::Ease::OutQuad)
                     .OnComplete([this] { LeaveModel(); });
}

void FoodObject::LeaveModel() {
    MoveObjectLayer(false);
    SetBody(false, true);
    rt::GameObject& self = Object();
    if (!myChild) return;
    myChild->SetParent(self.Parent());
    rt::Rigidbody& body = myChild->AddComponent<rt::Rigidbody>();
    if (rb) {
        body.mass = rb->mass;
        body.drag = rb->drag;
        body.angularDrag = rb->angularDrag;
    }
    // What the knife finds and cuts, and what the model lies on the board with.
    if (auto* filter = myChild->GetComponent<rt::MeshFilter>()) {
        rt::MeshCollider& collider = myChild->AddComponent<rt::MeshCollider>();
        collider.sharedMesh = filter->mesh;
        collider.convex = true;
    }
    myChild->SetLayer(kBoardLayer);
    self.SetActive(false);
}

void FoodObject::TakeModelBack() {
    if (!myChild) return;
    if (auto* body = myChild->GetComponent<rt::Rigidbody>()) myChild->DestroyComponent(*body);
    if (auto* collider = myChild->GetComponent<rt::MeshCollider>())
        myChild->DestroyComponent(*collider);
}

void FoodObject::LeaveBasket() {
    if (FriedController* fryer = FriedController::instance.Require(*this, "emptying the basket"))
        fryer->ReSetFried(friedNum);
}

void FoodObject::MoveToGrill() {
    MoveFeedback();
    MoveObjectLayer(true);
    GrillPositionCheck* grill = GrillPositionCheck::instance.Get();
    cookNum = grill && grill->IsActiveAndEnabled() ? grill->GetGrillPosNum() : -1;
    if (cookNum < 0) {
        // Back on the shelf's layer too: on the flight layer it would fall through everything.
        MoveObjectLayer(false);
        Object().SetLocalScale(startScale);
        DeSelectedObject();
        return;
    }
    state = State::Move;
    grillPosTemp = grill->SlotPosition(cookNum);
    grill->SetGrillPosZero(cookNum);
    moveTween_.Kill();
    moveTween_ = rt::tween::Move(Object(), grillPosTemp, kGrillFlightSeconds)
                     .OnStart([this] {
                         SelectedCancel();
                         Object().SetLocalScale(startScale);
                     })
                     .OnComplete([this] {
                         MoveObjectLayer(false);
                         isGrill = true;
                         SetBody(false, true);
                         if (rb) rb->SetVelocity(rt::Vector3::Zero());
                         rt::GameObject& self = Object();
                         self.SetLocalScale(self.LocalScale() * kGrillGrow);
                         if (rt::GameObject* model = self.GetChild(0))
                             model->SetLocalScale(model->LocalScale() * kGrillModelShrink);
                         startScale = self.LocalScale();
                     });
}

// --- the grill ---------------------------------------------------------------------------------

void FoodObject::OnCollisionEnter(const rt::Collision& collision) {
    if (isBurn || collision.tag != "Grill") return;
    FoodSound(AudioManager::kSizzle);
    // Only a food sent to a slot cooks there; one that merely fell onto the grill holds no
    // slot and no timer element.
    if (!HoldsGrillSlot()) return;
    if (state == State::Move) state = State::Real;
    SpawnSmoke(smokeEffect, Object().Position() - kSmokeDrop);
    UXManager* ux = UXManager::instance.Require(*this, "the grill's timers");
    if (state != State::Real) {
        // One burn timer per stay on the grill: a bounce must not start a second one.
        if (!isOnGrill && ux) {
            isOnGrill = true;
            timerCo = ux->FireTimeSet(*this);
        }
    } else if (isFirst) {
        isFirst = false;
        isOnGrill = true;
        if (ux) ux->TimerPosSet(*this, cookTime);
    }
    if (state == State::Real && myMat) FoodColorTween();
}

void FoodObject::FoodColorTween() {
    if (!myMat) return;
    colorTween[0] = rt::tween::MaterialColor(*this, myMat, grillCol, kColorSeconds);
    colorTween[1] =
        rt::tween::MaterialColor(*this, myMat, grillCol, kColorSeconds, "_EmissionColor");
}

void FoodObject::SetTimerTemp(rt::GameObject* timertemp) {
    timerTemp = timertemp;
}

void FoodObject::GrilledObject() {
    SpawnSmoke(smokeEffect, Object().Position() - kSmokeDrop);
    state = State::Grill;
    if (int dish = FoodInfo::DishNumbersOf(myName).grill; dish >= 0) lastStateNum = dish;
    if (UXManager* ux = UXManager::instance.Require(*this, "the burn timer")) {
        isOnGrill = true;
        timerCo = ux->FireTimeSet(*this);
    }
}

void FoodObject::BurnObj() {
    if (myMat) {
        myMat->SetColor("_Color", rt::Color::Black());
        myMat->SetColor("_EmissionColor", rt::Color::Black());
    }
    SpawnSmoke(smokeEffect, Object().Position() - kSmokeDrop);
    state = State::Burn;
    isBurn = true;
}

// --- the day reset -----------------------------------------------------------------------------

void FoodObject::ClearDay_FoodObj() {
    rt::GameObject& self = Object();
    moveTween_.Kill();
    turnTween_.Kill();
    if (myChild) {
        TakeModelBack();
        if (myChild->Parent() != &self) myChild->SetParent(&self, false);
        myChild->SetLayer(0);
        myChild->SetLocalPosition(rt::Vector3::Zero());
        myChild->SetLocalRotation(rt::Quaternion::Identity());
        myChild->SetActive(true);
    }
    self.SetLayer(0);
    self.SetRotation(startRot);
    self.SetPosition(startPos);
    isFirst = true;
    isSelected = isGrill = isOnGrill = isBurn = isPlate = false;
    state = stateTemp;
    lastStateNum = stateNumTemp;
    cookNum = -1;
    scaleTween.Kill();
    scaleTween = {};
    SetBody(false, true);
    if (rb) {
        rb->SetVelocity(rt::Vector3::Zero());
        rb->SetAngularVelocity(rt::Vector3::Zero());
    }
    for (rt::Tween& t : colorTween)
        t.Kill();
    if ((myName == FoodName::Onion || myName == FoodName::Churros) && myChild)
        if (auto* renderer = myChild->GetComponent<rt::MeshRenderer>()) renderer->SetEnabled(true);
    if (HasFriedLook(myName))
        if (rt::GameObject* friedLook = self.GetChild(kFriedLookChild)) friedLook->SetActive(false);
    if (myMat && realMat) {
        myMat->SetColor("_Color", realMat->GetColor("_Color"));
        myMat->SetColor("_EmissionColor", realMat->GetColor("_EmissionColor"));
    }
    startScale = resetScale[0];
    self.SetLocalScale(resetScale[0]);
    if (myChild) myChild->SetLocalScale(resetScale[1]);
    if (ScaledInFryer(myName))
        if (rt::GameObject* friedLook = self.GetChild(kFriedLookChild))
            friedLook->SetLocalScale(resetScale[2]);
    timerTemp = nullptr;
}
