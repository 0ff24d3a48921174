/*
 * Carries a food item through its day: a release selects and lifts it, a move sends it to a
 * station, the plate or the trash, and the day reset brings it back. State Move marks it busy, and
 * pointer input ignores it until a tween, a collision or a station gives it another state. Start
 * records the pose, sizes, colours and state that ClearDay_FoodObj restores. startScale is the
 * size that moves and deselection return to, and the grill and the fryer's flight overwrite it. An
 * item leaving a station frees its place there before it flies off.
 */
#include "food/food_object.h"

#include "audio/audio_manager.h"
#include "controls/touch_manager.h"
#include "controls/ux_manager.h"
#include "core/event_manager.h"
#include "food/candy_machien_controller.h"
#include "food/fried_controller.h"
#include "food/grill_position_check.h"
#include "food/juice_controller.h"
#include "food/waffle_controller.h"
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
// The model is a child of the grown item, so the factors multiply: 1.2 * 0.84 = 1.008, which
// leaves its drawn size almost as it was.
constexpr float kGrillModelShrink = 0.84f;
constexpr rt::Vector3 kSmokeDrop{0, 0.5f, 0};
// In the basket the item grows a little while its looks shrink: it lies flatter.
constexpr float kFryerGrow = 1.2f;
constexpr float kFryerLookShrink = 0.84f;

// A juice cup under the right-hand machine stands at or right of this x.
constexpr float kRightJuiceX = 2;
// A juice cup is served a little to the left of the drop point.
constexpr rt::Vector3 kJuiceServeShift{-1, 0, 0};

// The dough bowl's carries: over an iron it tips and pours, the batter shrinks it a little;
// over the fryer it presses a churro out while it draws back towards the front.
constexpr float kWaffleBowlY = 2.89f, kWaffleBowlZ = 4.328f;
constexpr rt::Vector3 kPourTilt{0, 0, -30};
constexpr rt::Vector3 kBowlPoured{0.8f, 0.8f, 0.8f};
constexpr rt::Vector3 kBowlBack{0.9f, 0.9f, 0.9f};
constexpr rt::Vector3 kChurrosDrop{0, 2, -0.2f};
constexpr float kChurrosPress = 1;
constexpr float kChurrosDraw = 1.5f;
// Counted from the start of the carry: 0.3 s of flight and 1 s of pressing end at 1.3 s, the bowl
// regains its size in the next 0.1 s, and at 1.4 s it sets off home.
constexpr float kChurrosBack = 1.4f;
// A churro is served and thrown away turned along x, a little to the left.
constexpr rt::Vector3 kChurroServeShift{-1, 0, 0};

// The sugars' pour over a head of the cotton-candy machine.
constexpr float kSugarFlight = 0.3f;
constexpr rt::Vector3 kPourTurn{9, -15, 120};
constexpr rt::Vector3 kPourDone{9, -15, 0};
// The sugar turns upright from 1.5 to 1.9 s and flies home from 1.75 to 2.15 s, so the two overlap
// by 0.15 s.
constexpr float kPourSeconds = 1.5f, kPourBack = 0.4f, kSugarHome = 1.75f;
constexpr rt::Vector3 kPourRest{0.003f, -0.01f, 0.85f};
constexpr int kPourChild = 1;
// A cotton candy is served a little to the right and nearer; thrown away, it goes here.
constexpr rt::Vector3 kCandyServeShift{0.8f, 0, -0.8f};
constexpr rt::Vector3 kCandyTrashPos{4.065f, 5, -0.76f};

// The kinds whose looks grow and shrink on the way into the fryer.
bool ScaledInFryer(FoodName name) {
    // Start, MoveObject and ClearDay_FoodObj all ask this one test, so a kind whose looks are
    // shrunk also has their size recorded and restored. A kind added here needs its fried look as
    // child 1.
    return name == FoodName::Shrimp || name == FoodName::Onion || name == FoodName::Doughnut;
}

// The kinds whose fried look (child 1) the fryer shows.
bool HasFriedLook(FoodName name) {
    // A churro shows a fried look too, but its size is left alone.
    return ScaledInFryer(name) || name == FoodName::Churros;
}

}  // namespace

void FoodObject::Start() {
    if (rt::GameObject* holder = myName == FoodName::Dough && Object().ChildCount() > kChurrosChild
                                     ? Object().GetChild(kChurrosChild)
                                     : nullptr)
        for (int i = 0; i < kChurrosTemp; ++i)
            churrosTemp[static_cast<size_t>(i)] = holder->GetChild(i);
    cookNum = -1;
    stateNumTemp = lastStateNum;
    stateTemp = state;
    rb = Object().GetComponent<rt::Rigidbody>();
    rt::GameObject& self = Object();
    const bool candy = myName == FoodName::Candy;
    // A churro and a candy grow into view, so the scale they have now is not the size to return to
    // after a move; full size is.
    startScale = myName == FoodName::Churros || candy ? rt::Vector3::One() : self.LocalScale();
    myParent = self.Parent();
    if (rt::GameObject* model = self.GetChild(0)) {
        if (auto* renderer = model->GetComponent<rt::MeshRenderer>();
            renderer && !renderer->materials.empty()) {
            myMat = renderer->materials.front();
            // The grill's colour tween and BurnObj change myMat in place, so the raw colours need
            // a copy of their own for the day reset.
            realMat = std::make_shared<rt::Material>(*myMat);
        }
        myChild = model;
        resetScale[1] = model->LocalScale();
    }
    // A candy's size is the machine's to reset: it waits shrunk to nothing.
    resetScale[0] = candy ? rt::Vector3::Zero() : self.LocalScale();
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

void FoodObject::OnEnable() {
    // A cup comes into view still empty, and Move keeps the pointer off it. This also runs for the
    // next cup when LeaveJuiceRack shows it.
    if (myName == FoodName::Juice) state = State::Move;
}

// --- press and selection -----------------------------------------------------------------------

void FoodObject::OnPointerDown() {
    if (isSelected || isPlate || state == State::Move || !isPlay) return;
    // A raw item with isFirst already false is cooking on the grill; the release will not select
    // it, so the press gives no feedback either.
    if (state != State::Real || isFirst) PressFeedback();
}

void FoodObject::OnPointerUp() {
    if (isPlate || state == State::Move || isSelected || !isPlay) return;
    // Otherwise a sugar still being lowered after a deselection would be pulled down again while
    // it is selected.
    if (myName == FoodName::PinkSugar || myName == FoodName::BlueSugar) sugarTween.Kill();
    // Tested before the states below, because Burn is not Real and the item would be selected like
    // a finished dish. Its grill slot stays taken until this release.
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
        // Lets the burn timer start afresh if the item is dropped back onto its slot:
        // OnCollisionEnter starts one only while this is false.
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
        // The item neither burns nor changes colour while it is held; the timer stopped here is
        // not resumed, a new one starts on landing.
        StopGrillTimer();
        for (rt::Tween& t : colorTween)
            t.Kill();
        Lift(kDishLiftY);
        return;
    }
    // Raw food that has landed on its grill slot stays there until it is cooked, when its state is
    // no longer Real.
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
    // The size jumps by 1.2 at once and then swings between that and 1.2 times more: a scale of 1
    // pulses between 1.2 and 1.44. The loop has no end of its own, so SelectedCancel has to kill
    // it.
    self.SetLocalScale(self.LocalScale() * kPulse);
    scaleTween = rt::tween::Scale(self, self.LocalScale() * kPulse, kPulseSeconds)
                     .SetEase(rt::Ease::Linear)
                     .SetLoops(-1, rt::LoopType::PingPong);
}

// The scale stays wherever the pulse was stopped; the callers set the size themselves.
void FoodObject::SelectedCancel() {
    isSelected = false;
    scaleTween.Kill();
    scaleTween = {};
}

bool FoodObject::RestsKinematic() const {
    return myName == FoodName::Candy || myName == FoodName::PinkSugar ||
           myName == FoodName::BlueSugar;
}

void FoodObject::DeSelectedObject() {
    SelectedCancel();
    Object().SetLocalScale(state == State::Candy ? rt::Vector3::One() : startScale);
    if (RestsKinematic()) {
        // Held by nothing but its kinematic body: it is lowered back to where it stood.
        sugarTween.Kill();
        // Lowering y alone is enough, since Lift changed nothing but y.
        sugarTween =
            rt::tween::MoveY(Object(), startPos.y, kGrillFlightSeconds).SetEase(rt::Ease::InQuad);
        SetBody(true, true);
    } else {
        SetBody(false, true);
    }
    if (rb) rb->SetVelocity(rt::Vector3::Zero());
}

// An item put on the flight layer has to be taken off it when it lands or gives up, or it would
// fall through what it should rest on.
void FoodObject::MoveObjectLayer(bool isStart) {
    const int layer = isStart ? kFlightLayer : 0;
    Object().SetLayer(layer);
    if (myChild) myChild->SetLayer(layer);
    // The dough bowl has further parts one level deeper, under its children 0 and 1, and they have
    // to change layer with it.
    if (myName != FoodName::Dough) return;
    for (int part : {0, 1})
        if (rt::GameObject* child = Object().GetChild(part))
            if (rt::GameObject* sub = child->GetChild(0)) sub->SetLayer(layer);
}

// --- moves -------------------------------------------------------------------------------------

void FoodObject::MoveObject(const rt::Vector3& targetPos) {
    SelectedCancel();
    MoveFeedback();
    Object().SetLocalScale(myName == FoodName::Candy ? rt::Vector3::One() : startScale);
    if (state == State::Grill) LeaveGrillSlot();
    moveTween_.Kill();
    // Gravity comes back only on arrival, so it does not pull at the item during the flight.
    moveTween_ = rt::tween::Move(Object(), targetPos, kMoveSeconds)
                     .SetEase(rt::Ease::OutQuad)
                     .OnComplete([this] { SetBody(false, true); });
    MoveObjectLayer(false);
    // Only on the way into the fryer is such a food still raw here.
    if (state == State::Real && ScaledInFryer(myName)) {
        rt::GameObject& self = Object();
        self.SetLocalScale(self.LocalScale() * kFryerGrow);
        // Keeps the grown size for the moves that follow; otherwise serving the fried item would
        // shrink it back to its raw size.
        startScale = self.LocalScale();
        for (int look : {0, kFriedLookChild})
            if (rt::GameObject* child = self.GetChild(look))
                child->SetLocalScale(child->LocalScale() * kFryerLookShrink);
    }
}

void FoodObject::MoveToPlate(const rt::Vector3& targetPos) {
    rt::Vector3 target = targetPos;
    // No case for Grill: the state is left as it is, so MoveObject sees Grill and frees the slot
    // itself.
    switch (state) {
        case State::Fried:
            target = LeaveBasket(target);
            break;
        case State::Juice:
            target = target + kJuiceServeShift;
            LeaveJuiceRack();
            break;
        case State::Waffle:
            LeaveIron();
            break;
        case State::Candy:
            LeaveCandyHead(false);
            target = target + kCandyServeShift;
            break;
        default:
            break;
    }
    MoveObject(target);
    // From here on the pointer handlers ignore the item, until the day reset clears the flag.
    isPlate = true;
}

void FoodObject::MoveTrash(const rt::Vector3& targetPos) {
    rt::Vector3 target = targetPos;
    switch (state) {
        case State::Fried:
            target = LeaveBasket(target);
            break;
        // Has to be done here, because the state is already Move when MoveObject looks for Grill.
        case State::Grill:
            LeaveGrillSlot();
            break;
        case State::Juice:
            LeaveJuiceRack();
            break;
        case State::Waffle:
            // Out of the stack too: left in it, the thrown-away waffle would be the next one
            // the iron shows.
            LeaveIron();
            break;
        case State::Candy:
            LeaveCandyHead(true);
            target = kCandyTrashPos;
            break;
        default:
            break;
    }
    // Set before MoveObject on purpose: a raw shrimp, onion or doughnut still in state Real would
    // be taken for one on its way into the fryer and be resized.
    state = State::Move;
    MoveObject(target);
}

void FoodObject::LeaveJuiceRack() {
    rt::GameObject& self = Object();
    rt::GameObject* rack = self.Parent();
    // The last cup of a rack has no next one to show.
    if (rt::GameObject* next = rack ? rack->GetChild(1) : nullptr) next->SetActive(true);
    if (JuiceController* juice = JuiceController::instance.Require(*this, "freeing the machine")) {
        // The position tells which machine the cup came from, so this has to run before the
        // flight: a cup at x 2.5 frees the right machine, one at 1.5 the left.
        if (self.Position().x >= kRightJuiceX)
            juice->isRightJuice = false;
        else
            juice->isLeftJuice = false;
    }
    if (rack) self.SetParent(rack->Parent());
}

void FoodObject::MoveFried(const rt::Vector3& targetPos, int basket) {
    // Has to come before the state becomes Move, because MoveObject recognises the way into the
    // fryer by state Real.
    MoveObject(targetPos);
    FoodSound(AudioManager::kFryer);
    // Remembered so that LeaveBasket can empty the right basket when the item is taken out.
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

// Splits the item at the board: the model becomes a body of its own that can be cut, and the item
// it belonged to is hidden. TakeModelBack and ClearDay_FoodObj undo this.
void FoodObject::LeaveModel() {
    MoveObjectLayer(false);
    SetBody(false, true);
    rt::GameObject& self = Object();
    if (!myChild) return;
    // Moved out before the item is hidden below, or the model would vanish along with its parent.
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
    // Has to follow MoveObjectLayer(false) above, which puts the model on layer 0.
    myChild->SetLayer(kBoardLayer);
    self.SetActive(false);
}

// Removes what LeaveModel added, so that the next chopping can add it again without doubling it. A
// model that was never chopped may have neither part, hence the tests.
void FoodObject::TakeModelBack() {
    if (!myChild) return;
    if (auto* body = myChild->GetComponent<rt::Rigidbody>()) myChild->DestroyComponent(*body);
    if (auto* collider = myChild->GetComponent<rt::MeshCollider>())
        myChild->DestroyComponent(*collider);
}

void FoodObject::LeaveIron() {
    if (WaffleController* irons = WaffleController::instance.Require(*this, "freeing the iron"))
        irons->FreeIronOf(Object());
    rt::GameObject* stack = Object().Parent();
    // Moves the waffle one level up, out of its stack. Without a grandparent it stays where it is.
    if (stack && stack->Parent()) Object().SetParent(stack->Parent());
}

void FoodObject::LeaveCandyHead(bool trash) {
    CandyMachienController* machine =
        CandyMachienController::instance.Require(*this, "freeing the head");
    if (!machine) return;
    // Served, a candy exactly over the middle counts as the left head's; thrown away, as the
    // right one's.
    const float x = Object().Position().x, middle = machine->Object().Position().x;
    // Goes by where the candy stands, so both callers run this before the flight starts.
    if (trash ? x < middle : x <= middle)
        machine->isLeftCandy = false;
    else
        machine->isRightCandy = false;
}

void FoodObject::MoveCandy(int machienCnt) {
    CandyMachienController* machine =
        CandyMachienController::instance.Require(*this, "growing a candy");
    rt::GameObject* over = machine && machienCnt >= 0 && machienCnt < 2
                               ? machine->Object().GetChild(2 + machienCnt)
                               : nullptr;
    rt::GameObject* model = Object().GetChild(0);
    rt::GameObject* pour = model ? model->GetChild(kPourChild) : nullptr;
    // With no head to pour over or no grains to show, the sugar is lowered back to its place and
    // its state is left alone.
    if (!over || !pour) {
        DeSelectedObject();
        return;
    }
    // Poured without the move sound.
    if (TouchManager* touch = TouchManager::instance.Get()) touch->OffGuideLine();
    SelectedCancel();
    state = State::Move;
    rt::GameObject& self = Object();
    self.SetLocalScale(startScale);
    StopCarry();
    // All four tweens start now, and the delays set their order: fly and tilt until 0.3 s, pour
    // until 1.5 s, turn upright, then home at 2.15 s, when the candy starts to grow.
    carry_.push_back(rt::tween::Move(self, over->Position(), kSugarFlight));
    carry_.push_back(rt::tween::LocalRotate(self, kPourTurn, kSugarFlight).OnComplete([pour] {
        pour->SetActive(true);
    }));
    carry_.push_back(
        rt::tween::LocalRotate(self, kPourDone, kPourBack).SetDelay(kPourSeconds).OnStart([pour] {
            pour->SetActive(false);
        }));
    carry_.push_back(rt::tween::Move(self, startPos, kPourBack)
                         .SetDelay(kSugarHome)
                         .OnComplete([this, machienCnt, pour] {
                             state = State::Real;
                             if (CandyMachienController* m = CandyMachienController::instance.Get())
                                 m->MakeCandy(machienCnt, *this);
                             // The grains have moved during the pour. Their place, turn and speed
                             // are put back so that the next pour starts like this one.
                             pour->SetLocalPosition(kPourRest);
                             pour->SetLocalRotation(rt::Quaternion::Identity());
                             if (auto* grains = pour->GetComponent<rt::Rigidbody>()) {
                                 grains->SetVelocity(rt::Vector3::Zero());
                                 grains->SetAngularVelocity(rt::Vector3::Zero());
                             }
                         }));
}

// Clearing the list also drops the handles of finished tweens, which otherwise stay until the next
// carry or the day reset.
void FoodObject::StopCarry() {
    for (rt::Tween& t : carry_)
        t.Kill();
    carry_.clear();
}

void FoodObject::MoveWaffle(int waffleCnt) {
    WaffleController* irons = WaffleController::instance.Require(*this, "baking a waffle");
    rt::GameObject* iron =
        irons ? irons->Object().GetChild(WaffleController::kBatterChild + waffleCnt) : nullptr;
    if (!iron || waffleCnt < 0 || waffleCnt >= WaffleController::kIrons) {
        DeSelectedObject();
        return;
    }
    MoveFeedback();
    rt::GameObject& self = Object();
    // This is the lifted position, not the resting one: the bowl comes back to it in the air, and
    // gravity, switched on at the end, brings it down.
    const rt::Vector3 from = self.Position();
    const rt::Vector3 turn = self.Rotation().EulerAngles();
    SelectedCancel();
    SetBody(true, false);
    state = State::Move;
    self.SetLocalScale(startScale);
    StopCarry();
    // The bowl flies and tilts until 0.5 s, when baking starts; it shrinks from 0.5 to 2.5 s while
    // it pours, then turns and flies back until 3 s, when it is Real again.
    carry_.push_back(rt::tween::Rotate(self, kPourTilt, kMoveSeconds));
    carry_.push_back(
        rt::tween::Move(self, {iron->Position().x, kWaffleBowlY, kWaffleBowlZ}, kMoveSeconds)
            .SetEase(rt::Ease::OutQuad)
            .OnComplete([this, waffleCnt] {
                if (WaffleController* w = WaffleController::instance.Get())
                    w->MakeWaffle(waffleCnt);
            }));
    carry_.push_back(rt::tween::Scale(self, kBowlPoured, 2).SetDelay(kMoveSeconds));
    constexpr float kBack = 2.5f;
    carry_.push_back(rt::tween::Scale(self, kBowlBack, kMoveSeconds).SetDelay(kBack));
    carry_.push_back(rt::tween::Rotate(self, turn, kMoveSeconds).SetDelay(kBack));
    carry_.push_back(rt::tween::Move(self, from, kMoveSeconds).SetDelay(kBack).OnComplete([this] {
        SetBody(false, true);
        state = State::Real;
    }));
}

void FoodObject::MoveChurros() {
    FriedController* fryer = FriedController::instance.Require(*this, "pressing a churro");
    rt::GameObject* holder = Object().GetChild(kChurrosChild);
    rt::GameObject* churro = holder ? holder->GetChild(0) : nullptr;
    // Churros go only into basket 0. With that basket taken or no churro left, the bowl drops back
    // and nothing has been claimed.
    if (!fryer || !churro || !fryer->IsFree(0)) {
        DeSelectedObject();
        SelectedCancel();
        return;
    }
    MoveFeedback();
    MoveObjectLayer(true);
    // Claimed before the flight: StartFried comes only about 1.3 s later, and until then another
    // food could be sent into the same basket.
    fryer->isFried[0] = true;
    SelectedCancel();
    state = State::Move;
    rt::GameObject& self = Object();
    self.SetLocalScale(startScale);
    StopCarry();
    carry_.push_back(rt::tween::Rotate(self, startRot.EulerAngles(), kGrillFlightSeconds));
    const rt::Vector3 over = fryer->Object().Position() + kChurrosDrop;
    carry_.push_back(rt::tween::Move(self, over, kGrillFlightSeconds).OnComplete([this, churro] {
        rt::GameObject& bowl = Object();
        carry_.push_back(rt::tween::Scale(bowl, kBowlPoured, kChurrosPress));
        carry_.push_back(rt::tween::MoveZ(bowl, bowl.Position().z - kChurrosDraw, kChurrosPress));
        // Shown held still in the bowl while it is pressed out.
        if (auto* body = churro->GetComponent<rt::Rigidbody>()) body->isKinematic = true;
        churro->SetActive(true);
        carry_.push_back(rt::tween::ScaleZ(*churro, 1, kChurrosPress).OnComplete([this, churro] {
            // Leaving the holder makes the next churro its child 0, which is the one the next
            // press takes.
            churro->SetParent(Object().Parent());
            if (auto* body = churro->GetComponent<rt::Rigidbody>()) body->isKinematic = false;
            if (FriedController* f = FriedController::instance.Get()) f->StartFried(*churro, 0);
            carry_.push_back(rt::tween::Scale(Object(), startScale, 0.1f));
        }));
    }));
    // Started together with the flight out and held back by its delay, so it does not wait for the
    // nested tweens above. The bowl is busy, and on the flight layer, until this ends.
    carry_.push_back(rt::tween::Move(self, startPos, kGrillFlightSeconds)
                         .SetDelay(kChurrosBack)
                         .OnComplete([this] {
                             state = State::Real;
                             SetBody(false, true);
                             MoveObjectLayer(false);
                         }));
}

// Only hides the churros and zeroes their local positions; putting them back under the holder is
// left to the behaviour on the holder.
void FoodObject::ChurrosReset() {
    if (myName != FoodName::Dough) return;
    for (rt::GameObject* churro : churrosTemp) {
        if (!churro) continue;
        churro->SetActive(false);
        churro->SetLocalPosition(rt::Vector3::Zero());
    }
}

// Called before the flight, and the result is where to fly: unchanged for most kinds, but a churro
// bound for x 3 goes to x 2.
rt::Vector3 FoodObject::LeaveBasket(const rt::Vector3& target) {
    if (FriedController* fryer = FriedController::instance.Require(*this, "emptying the basket"))
        fryer->ReSetFried(friedNum);
    if (myName != FoodName::Churros) return target;
    Object().SetRotation(rt::Quaternion::Euler(0, 90, 0));
    return target + kChurroServeShift;
}

void FoodObject::MoveToGrill() {
    MoveFeedback();
    MoveObjectLayer(true);
    GrillPositionCheck* grill = GrillPositionCheck::instance.Get();
    // A negative number covers both a grill that is absent or switched off and one that gives no
    // slot; either way the item drops back and holds none.
    cookNum = grill && grill->IsActiveAndEnabled() ? grill->GetGrillPosNum() : -1;
    if (cookNum < 0) {
        // Back on the shelf's layer too: on the flight layer it would fall through everything.
        MoveObjectLayer(false);
        Object().SetLocalScale(startScale);
        DeSelectedObject();
        return;
    }
    // Stays Move for the whole flight; OnCollisionEnter turns it back to Real when the item
    // touches the grill.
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
                         // From now on a release cannot pick the item up while it is raw.
                         isGrill = true;
                         SetBody(false, true);
                         if (rb) rb->SetVelocity(rt::Vector3::Zero());
                         rt::GameObject& self = Object();
                         self.SetLocalScale(self.LocalScale() * kGrillGrow);
                         if (rt::GameObject* model = self.GetChild(0))
                             model->SetLocalScale(model->LocalScale() * kGrillModelShrink);
                         // Later moves and deselections then keep the size the item has on the
                         // grill.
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
    // Colour and emission are tweened side by side, and both handles are kept so that picking the
    // item up or the day reset can stop them.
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
    // A kind for which the grill has no dish number keeps the one it had.
    if (int dish = FoodInfo::DishNumbersOf(myName).grill; dish >= 0) lastStateNum = dish;
    if (UXManager* ux = UXManager::instance.Require(*this, "the burn timer")) {
        // Marks the burn timer as running, so that a bounce after cooking does not start another
        // in OnCollisionEnter.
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
    // Makes further contacts with the grill do nothing and the next release throw the item away.
    // cookNum is kept, so the slot stays taken until then.
    isBurn = true;
}

// --- the day reset -----------------------------------------------------------------------------

void FoodObject::ClearDay_FoodObj() {
    rt::GameObject& self = Object();
    // The flights are stopped first, because their endings would still act on the reset item: a
    // chopping flight, for one, would split the model off again.
    moveTween_.Kill();
    turnTween_.Kill();
    if (myChild) {
        // The body and collider are removed before the model goes back under the item, so that it
        // does not move on its own there.
        TakeModelBack();
        if (myChild->Parent() != &self) myChild->SetParent(&self, false);
        if (myName != FoodName::PinkSugar && myName != FoodName::BlueSugar) myChild->SetLayer(0);
        myChild->SetLocalPosition(rt::Vector3::Zero());
        myChild->SetLocalRotation(rt::Quaternion::Identity());
        myChild->SetActive(true);
    }
    self.SetLayer(0);
    StopCarry();
    // A churro rests where its holder's reset puts it (at the holder's origin), not where it
    // was first shown.
    if (state != State::Candy && myName != FoodName::Churros) {
        self.SetRotation(startRot);
        self.SetPosition(startPos);
    }
    isFirst = true;
    isSelected = isGrill = isOnGrill = isBurn = isPlate = false;
    state = stateTemp;
    lastStateNum = stateNumTemp;
    cookNum = -1;
    scaleTween.Kill();
    scaleTween = {};
    sugarTween.Kill();
    SetBody(RestsKinematic(), true);
    if (rb) {
        rb->SetVelocity(rt::Vector3::Zero());
        rb->SetAngularVelocity(rt::Vector3::Zero());
    }
    for (rt::Tween& t : colorTween)
        t.Kill();
    // Shows the raw look again, as the fried look is hidden just below.
    if ((myName == FoodName::Onion || myName == FoodName::Churros) && myChild)
        if (auto* renderer = myChild->GetComponent<rt::MeshRenderer>()) renderer->SetEnabled(true);
    if (HasFriedLook(myName))
        if (rt::GameObject* friedLook = self.GetChild(kFriedLookChild)) friedLook->SetActive(false);
    if (myMat && realMat && myName != FoodName::Juice) {
        myMat->SetColor("_Color", realMat->GetColor("_Color"));
        myMat->SetColor("_EmissionColor", realMat->GetColor("_EmissionColor"));
    }
    if (myName == FoodName::Juice) {
        // Overrides the starting values restored above: a cup begins the day busy and empty,
        // whatever state was recorded.
        state = State::Move;
        lastStateNum = 0;
        if (rt::GameObject* juice = self.GetChild(JuiceController::kCupJuiceChild))
            juice->SetLocalScale(rt::Vector3::Zero());
    }
    // By now state holds the value the item starts a day with, not the one it ended with.
    if (state != State::Candy) {
        // Undoes the growth from the grill or the fryer. Without this a scale of 1 would be 1.2
        // after the first day's cooking and 1.44 after the second.
        startScale = resetScale[0];
        self.SetLocalScale(resetScale[0]);
    }
    // The same for the model, which would otherwise go from 0.84 to about 0.71 on a second
    // cooking.
    if (myChild) myChild->SetLocalScale(resetScale[1]);
    if (ScaledInFryer(myName))
        if (rt::GameObject* friedLook = self.GetChild(kFriedLookChild))
            friedLook->SetLocalScale(resetScale[2]);
    // Forgotten so that picking the item up next day does not hide a timer element that may by
    // then be shown over another item.
    timerTemp = nullptr;
    ChurrosReset();
}
