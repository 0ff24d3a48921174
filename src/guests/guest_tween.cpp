/*
 * One behaviour plays several scene roles, chosen by `myState`: guest figure, satisfaction bar,
 * trash can, truck door and knife. A guest walks to its plate and opens it on arrival; from then
 * on, food verdicts reach it as two flags. The bar linked to that guest by `SetGuestInfo` picks
 * the flags up in a coroutine every 0.1 s, moves its fill, and steps the guest's face and mark up
 * or down. When the fill reaches 0 the bar closes the plate and has the guest controller send the
 * guest away. The other roles are short tween sequences started from outside or by showing the
 * object.
 */
#include "guests/guest_tween.h"

#include <algorithm>
#include <cmath>

#include "controls/touch_manager.h"
#include "controls/ux_manager.h"
#include "guests/guest_controller.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/animator.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/ui_tweens.h"
#include "platform/ui/ui_widgets.h"

rt::InstanceSlot<GuestTween> GuestTween::instance{"GuestTween"};

namespace {

constexpr float kWalkSeconds = 1.5f;

// The bar: a tick every 0.1 s; right and wrong food move it by 0.3, each tick drains 0.004.
constexpr float kTickSeconds = 0.1f;
constexpr float kFoodStep = 0.3f;
// Without food a full bar lasts 250 ticks, about 25 s: it turns orange at tick 125 (fill 0.5) and
// red at tick 200 (fill 0.2).
constexpr float kDrain = 0.004f;
constexpr float kGreenAbove = 0.5f;
constexpr float kOrangeAbove = 0.2f;
// Every step is a whole number of thousandths: each result is rounded to a ten-thousandth, so
// that float error never moves a zone change or the empty bar by a tick.
constexpr float kFillGrid = 10000;
const rt::Color kFlash = rt::Color::FromBytes(224, 130, 130);
constexpr float kFlashSeconds = 0.15f;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.1f;

constexpr rt::Vector3 kLidOpenPos{0.5f, 1, 0};
constexpr rt::Vector3 kLidOpenTurn{0, 0, -90};
constexpr float kLidSeconds = 0.5f;
// Counted from the call, not from the lid being open: with 0.5 s of opening the lid stands fully
// open for 1 s.
constexpr float kLidOpenFor = 1.5f;
constexpr rt::Vector3 kTrashSweep{1.5f, 2, 1.5f};

constexpr rt::Vector3 kDoorOpen{110, 0, 0};
constexpr float kDoorSeconds = 1;
// Counted from the moment the door is fully open, because the closing tween is only created then.
constexpr float kDoorOpenFor = 2;

constexpr float kKnifeDelay = 1.5f;
constexpr float kKnifeSeconds = 0.12f;
constexpr int kKnifeLoops = 20;
constexpr rt::Vector3 kKnifeTurn{0, 0, -90};
constexpr float kKnifeX = 0.5f;
constexpr rt::Vector3 kCutPos{-2.5f, 0.8f, -0.1f};
constexpr float kCutSeconds = 0.05f;
const rt::Color kFailGlow = rt::Color::FromBytes(255, 80, 80);
constexpr float kFailShrink = 0.6f;
constexpr float kFailSeconds = 0.2f;
constexpr int kFailLoops = 8;

float Settle(float fill) {
    return std::round(std::clamp(fill, 0.0f, 1.0f) * kFillGrid) / kFillGrid;
}

}  // namespace

// --- lifecycle ---------------------------------------------------------------------------------

void GuestTween::Start() {
    rt::GameObject& self = Object();
    startRot = self.LocalRotation();
    if (myState == TargetState::Guest) myAnim = self.GetComponent<rt::Animator>();
    if (myState == TargetState::SatisfactionBar) {
        // The bubble's background is the first child of the bar's grandparent. If any link is
        // missing `orderBG` stays null and wrong food simply shows no flash.
        rt::GameObject* frame = self.Parent();
        rt::GameObject* bubble = frame ? frame->Parent() : nullptr;
        rt::GameObject* background = bubble ? bubble->GetChild(0) : nullptr;
        orderBG = background ? background->GetComponent<rt::Image>() : nullptr;
    }
}

void GuestTween::OnEnable() {
    rt::GameObject& self = Object();
    // Only the door takes the global slot, so `instance` reaches the door and not whichever guest
    // or knife was shown last.
    if (myState == TargetState::TruckDoor) instance.Replace(*this);
    startPos = self.LocalPosition();
    switch (myState) {
        case TargetState::Trash:
            // The can keeps its lid's resting place here instead of its own, since `OnTrashLid`
            // moves the lid back to `startPos`.
            if (rt::GameObject* lid = self.GetChild(0)) startPos = lid->LocalPosition();
            break;
        case TargetState::SatisfactionBar:
            // Must be set before the coroutine starts, whose loop condition reads it.
            satisfactionBar = self.GetComponent<rt::Image>();
            StartCoroutine(SatisfactionBarTween());
            break;
        case TargetState::Knife:
            temp[0] = rt::tween::LocalRotate(self, kKnifeTurn, kKnifeSeconds)
                          .SetDelay(kKnifeDelay)
                          .SetEase(rt::Ease::Linear)
                          .SetLoops(kKnifeLoops, rt::LoopType::PingPong);
            temp[1] = rt::tween::LocalMoveX(self, kKnifeX, kKnifeSeconds)
                          .SetDelay(kKnifeDelay)
                          .SetEase(rt::Ease::Linear)
                          .SetLoops(kKnifeLoops, rt::LoopType::PingPong);
            break;
        default:
            break;
    }
}

void GuestTween::OnDisable() {
    rt::GameObject& self = Object();
    // Hiding stops them already; a behaviour only disabled stops them here.
    StopAllCoroutines();
    // Killed before the pose is restored below, so that no running tween can move the knife off it
    // again.
    for (rt::Tween& t : temp)
        t.Kill();
    switch (myState) {
        case TargetState::Knife:
            // The next `OnEnable` reads `startPos` from this position; a knife left in mid-stroke
            // would make that its new resting place.
            self.SetLocalPosition(startPos);
            self.SetLocalRotation(startRot);
            break;
        case TargetState::Guest:
            // `ClearPlate` turned the figure to its leaving heading; the next walk to a plate has
            // to begin with the original one.
            self.SetLocalRotation(startRot);
            if (myAnim) myAnim->SetBool(kIsClear, false);
            ResetFeel();
            // Nothing else hides the happy burst: a figure used again must not replay it.
            ShowChild(kHappyBurst, false);
            break;
        case TargetState::SatisfactionBar:
            if (satisfactionBar) {
                satisfactionBar->color = ZoneColor(0);
                // The fill is the bar's real state between ticks. Left at 0, it would end the next
                // guest's coroutine at its first test.
                satisfactionBar->SetFillAmount(1);
            }
            break;
        default:
            break;
    }
}

// --- guest -------------------------------------------------------------------------------------

void GuestTween::OrderGuestTween(const rt::Vector3& pos, int plate, int guestNum) {
    rt::GameObject& self = Object();
    // `ClearPlate` passes this number to `AwakeGuest`, so the figure now leaving is not picked as
    // its own replacement.
    myNum = guestNum;
    rt::tween::Move(self, {pos.x, self.Position().y, pos.z}, kWalkSeconds)
        .SetEase(rt::Ease::Linear)
        .OnComplete([this, plate] {
            UXManager* ux = UXManager::instance.Require(*this, "opening the guest's plate");
            // The plate opens only on arrival, not when the guest is called. `ClearPlate`, or the
            // bar running empty, closes it again.
            if (ux && plate >= 0 && plate < UXManager::kPlateCount)
                ux->isSetting[static_cast<size_t>(plate)] = true;
            ShowChild(kPlainFace, false);
            ShowChild(kSmileFace, true);
        });
    myPlateNum = plate;
}

// Only raises a flag for the bar's next tick. The flag holds no count, so two right foods within
// one tick raise the bar once.
void GuestTween::IncreaseFillAmount() {
    isIncrease = true;
}

void GuestTween::ReduceFillAmount() {
    isReduce = true;
}

void GuestTween::ClearGuestAction(bool isClear) {
    // Set for every leaving guest, served or not; only what follows the return below is kept for
    // served ones.
    if (myAnim) myAnim->SetBool(kIsClear, true);
    if (!isClear) return;
    TouchManager* touch = TouchManager::instance.Get();
    if (touch && touch->isVibrate) GetEngine().GetHaptics().MediumImpact();
    ShowChild(kSmileFace, true);
    ShowChild(kPlainFace, false);
    ShowChild(kNeutralMark, false);
    ShowChild(kUpsetMark, false);
    ShowChild(kHappyMark, true);
}

// The visible mark is itself the mood state: happy, neutral, upset. Each call moves one step, and
// the face changes only between happy and neutral. An upset guest stays as it is.
void GuestTween::ChangeDownFeel() {
    if (ChildShown(kHappyMark)) {
        ShowChild(kSmileFace, false);
        ShowChild(kPlainFace, true);
        ShowChild(kHappyMark, false);
        ShowChild(kNeutralMark, true);
    } else if (ChildShown(kNeutralMark)) {
        ShowChild(kNeutralMark, false);
        ShowChild(kUpsetMark, true);
    }
}

// A call on a happy guest does nothing. `Tick` relies on this: it reports two steps for any rise
// into green, even from neutral, where one is enough.
void GuestTween::ChangeUpFeel() {
    if (ChildShown(kNeutralMark)) {
        ShowChild(kPlainFace, false);
        ShowChild(kSmileFace, true);
        ShowChild(kNeutralMark, false);
        ShowChild(kHappyMark, true);
    } else if (ChildShown(kUpsetMark)) {
        ShowChild(kUpsetMark, false);
        ShowChild(kNeutralMark, true);
    }
}

void GuestTween::ResetFeel() {
    ShowChild(kPlainFace, true);
    ShowChild(kSmileFace, false);
    ShowChild(kHappyMark, true);
    ShowChild(kNeutralMark, false);
    ShowChild(kUpsetMark, false);
}

int GuestTween::ShownMark() const {
    for (int mark : {kHappyMark, kNeutralMark, kUpsetMark})
        if (ChildShown(mark)) return mark;
    return -1;
}

void GuestTween::ShowChild(int index, bool shown) {
    if (rt::GameObject* child = Object().GetChild(index)) child->SetActive(shown);
}

bool GuestTween::ChildShown(int index) const {
    const rt::GameObject* child = Object().GetChild(index);
    return child && child->ActiveSelf();
}

// --- satisfaction bar --------------------------------------------------------------------------

void GuestTween::SetGuestInfo(rt::GameObject& guest) {
    awakeGuest = &guest;
    awakeGuestTween = guest.GetComponent<GuestTween>();
}

// Computes one tick without touching the scene; `ShowTick` displays the result. Wrong food is
// applied before right food, so at a full bar the pair cancels out (1 to 0.7 to 1). The other way
// round, the clamp would swallow the gain and leave 0.7.
GuestTween::SatisfactionTick GuestTween::Tick(Satisfaction& s, bool reduce, bool increase) {
    SatisfactionTick tick;
    s.fill = Settle(s.fill);
    if (reduce) {
        s.fill = Settle(s.fill - kFoodStep);
        tick.flash = true;
    }
    if (increase) {
        s.fill = Settle(s.fill + kFoodStep);
        // Holds after any right food, as even an empty bar rises to 0.3. From 0.1 the fill becomes
        // 0.4, orange with one step up; from 0.3 it becomes 0.6, green with two.
        if (s.fill > kOrangeAbove) {
            s.zone = 1;
            ++tick.upFeel;
            if (s.fill > kGreenAbove) {
                s.zone = 0;
                ++tick.upFeel;
            }
        }
    }
    // The drain also applies on ticks with food. A green bar at 0.504 given wrong food falls to
    // 0.204, then 0.2: it shows orange now and red at the next tick.
    s.fill = Settle(s.fill - kDrain);
    // One zone at most per tick: a bar that leaves green this tick turns red only at the next.
    if (s.zone == 1 && s.fill <= kOrangeAbove) {
        s.zone = 2;
        tick.pulse = tick.downFeel = true;
    } else if (s.zone == 0 && s.fill <= kGreenAbove) {
        s.zone = 1;
        tick.pulse = tick.downFeel = true;
    }
    return tick;
}

rt::Color GuestTween::ZoneColor(int zone) {
    switch (zone) {
        case 0:
            return rt::Color::FromBytes(0, 202, 7);
        case 1:
            return rt::Color::FromBytes(255, 141, 0);
        default:
            return rt::Color::FromBytes(231, 34, 16);
    }
}

rt::Task GuestTween::SatisfactionBarTween() {
    // Lives as long as the coroutine, so the zone carries over from tick to tick while the fill is
    // read anew from the image.
    Satisfaction s;
    while (satisfactionBar && satisfactionBar->FillAmount() > 0) {
        co_await rt::WaitForSeconds{kTickSeconds};
        GuestTween* g = awakeGuestTween;
        const bool reduce = g && g->isReduce, increase = g && g->isIncrease;
        // Cleared as soon as they are copied, so each flag acts on one tick only.
        if (g) g->isReduce = g->isIncrease = false;
        s.fill = satisfactionBar->FillAmount();
        const SatisfactionTick tick = Tick(s, reduce, increase);
        satisfactionBar->SetFillAmount(s.fill);
        ShowTick(tick, s.zone);
        // An empty bar without a guest has no plate to close; `continue` then leads to the loop
        // test, which ends the coroutine.
        if (s.fill > 0 || !g) continue;
        const int plate = g->myPlateNum;
        UXManager* ux =
            UXManager::instance.Require(*this, "closing the plate of a guest who gave up");
        if (ux && plate >= 0 && plate < UXManager::kPlateCount)
            ux->isSetting[static_cast<size_t>(plate)] = false;
        if (GuestController* guests =
                GuestController::instance.Require(*this, "sending a guest away"))
            guests->OutActionGuest(plate);
        co_return;
    }
}

void GuestTween::ShowTick(const SatisfactionTick& tick, int zone) {
    if (tick.flash && orderBG) {
        // A flash cut short leaves a tinted background. Without the reset to white, the new
        // ping-pong would start from that tint and return to it.
        if (twTemp.IsActive()) {
            twTemp.Kill();
            orderBG->color = rt::Color::White();
        }
        twTemp = rt::tween::GraphicColor(*orderBG, kFlash, kFlashSeconds)
                     .SetEase(rt::Ease::Linear)
                     .SetLoops(2, rt::LoopType::PingPong);
    }
    satisfactionBar->color = ZoneColor(zone);
    GuestTween* g = awakeGuestTween;
    // Steps up come before the step down. From orange at 0.204, right food gives 0.504, drained to
    // 0.5: two steps up, then one down, leaving the neutral mark that matches orange. The reverse
    // order would end on happy.
    for (int i = 0; i < tick.upFeel && g; ++i)
        g->ChangeUpFeel();
    if (tick.pulse) {
        if (rt::GameObject* frame = Object().Parent()) {
            satTemp.Kill();
            // Same reason as for the flash: the pulse must start from, and return to, normal size.
            frame->SetLocalScale(rt::Vector3::One());
            satTemp = rt::tween::Scale(*frame, kPulseScale, kPulseSeconds)
                          .SetEase(rt::Ease::Linear)
                          .SetLoops(2, rt::LoopType::PingPong);
        }
    }
    if (tick.downFeel && g) g->ChangeDownFeel();
}

// --- trash, truck door, knives -----------------------------------------------------------------

void GuestTween::OnTrashLid() {
    // Drops the pending close of an earlier call, so the lid stays open and its closing time
    // counts from the latest call.
    for (rt::Tween& t : trashTweens)
        t.Kill();
    rt::GameObject* lid = Object().GetChild(0);
    if (myState != TargetState::Trash || !lid) return;
    rt::tween::LocalMove(*lid, kLidOpenPos, kLidSeconds);
    rt::tween::LocalRotate(*lid, kLidOpenTurn, kLidSeconds);
    trashTweens[0] = rt::tween::LocalMove(*lid, startPos, kLidSeconds).SetDelay(kLidOpenFor);
    // The emptying hangs on this one tween, so the trash vanishes once per closing, 2 s after the
    // call, when the lid is down again.
    trashTweens[1] = rt::tween::LocalRotate(*lid, rt::Vector3::Zero(), kLidSeconds)
                         .SetDelay(kLidOpenFor)
                         .OnComplete([this] { ClearTrash(); });
}

void GuestTween::ClearTrash() {
    rt::GameObject& can = Object();
    for (rt::Collider* c :
         GetEngine().Physics().OverlapBox(can.Position(), kTrashSweep, can.Rotation(), mask))
        c->Object().SetActive(false);
}

void GuestTween::OpenTruckDoor() {
    if (myState != TargetState::TruckDoor) return;
    rt::GameObject& door = Object();
    // The callback refers to the door object itself, which must outlive the tween. The full cycle
    // takes 4 s: 1 opening, 2 open, 1 closing.
    rt::tween::LocalRotate(door, kDoorOpen, kDoorSeconds)
        .SetEase(rt::Ease::OutQuad)
        .OnComplete([&door] {
            rt::tween::LocalRotate(door, rt::Vector3::Zero(), kDoorSeconds).SetDelay(kDoorOpenFor);
        });
}

void GuestTween::CutMoveKnife() {
    // `testBool` is true while the knife is at rest. Calls during a cut are ignored, as a new
    // ping-pong would take the mid-cut pose for its start and return there.
    if (!testBool) return;
    testBool = false;
    rt::GameObject& knife = Object();
    rt::tween::LocalRotate(knife, kKnifeTurn, kCutSeconds)
        .SetEase(rt::Ease::Linear)
        .SetLoops(2, rt::LoopType::PingPong);
    rt::tween::LocalMove(knife, kCutPos, kCutSeconds)
        .SetEase(rt::Ease::Linear)
        .SetLoops(2, rt::LoopType::PingPong)
        .OnComplete([this] { testBool = true; });
}

void GuestTween::FailKnifeDelay() {
    rt::GameObject& knife = Object();
    auto* renderer = knife.GetComponent<rt::MeshRenderer>();
    std::shared_ptr<rt::Material> material =
        renderer && !renderer->materials.empty() ? renderer->materials.front() : nullptr;
    if (material) material->SetColor("_EmissionColor", kFailGlow);
    // The even loop count brings the knife back to the size it had at the call.
    rt::tween::Scale(knife, knife.LocalScale() * kFailShrink, kFailSeconds)
        .SetEase(rt::Ease::Linear)
        .SetLoops(kFailLoops, rt::LoopType::PingPong)
        .OnComplete([material] {
            // The callback holds its own share of the material, which therefore exists until the
            // tween ends. The glow ends at white, whatever colour it had before.
            if (material) material->SetColor("_EmissionColor", rt::Color::White());
        });
}
