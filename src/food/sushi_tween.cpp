/*
 * Carries a prepared piece from its stack to a board and home again. MoveToSushi starts a tween
 * whose callbacks do the joining; for a rice ball they lead on to the SushiDelay coroutine, which
 * lets physics drop it. Home undoes all of this, reached either a moment after the piece is hidden
 * or at once from the day reset. Start must have recorded the stack and pose before either path
 * runs.
 */
#include "food/sushi_tween.h"

#include "core/event_manager.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween_targets.h"

namespace {

constexpr rt::Vector3 kWasabiOver{0, 1.2f, 0};
constexpr float kWasabiFlight = 0.8f;
constexpr float kRiceRise = 1;
constexpr float kRiceRiseSeconds = 0.3f;
constexpr rt::Vector3 kRiceOver{0, 1, 0};
constexpr float kRiceFlight = 0.5f;
constexpr float kHomeDelay = 0.1f;

}  // namespace

void SushiTween::Start() {
    rt::GameObject& self = Object();
    myParent = self.Parent();
    startPos = self.LocalPosition();
    startRot = self.LocalRotation();
    startScale = self.LocalScale();
    if (EventManager* events = EventManager::instance.Require(*this, "its day-clear reset"))
        events->ClearDay.AddListener(*this, [this] { ClearDay_Sushi(); });
}

void SushiTween::MoveToSushi(const rt::Vector3& targetPos, rt::GameObject& parentTr) {
    rt::GameObject& self = Object();
    rt::GameObject* joinTo = &parentTr;
    switch (myName) {
        case MyName::Wasabi:
            // Leaves the stack at the start of the flight, not at its end, so that the stack's
            // child 0 is already the next piece.
            if (myParent) self.SetParent(myParent->Parent());
            tween_ = rt::tween::Move(self, targetPos + kWasabiOver, kWasabiFlight)
                         .OnComplete([this, joinTo] { Object().SetParent(joinTo); });
            break;
        case MyName::Rice:
            if (myParent) self.SetParent(myParent->Parent());
            // Rise and flight take 0.3 + 0.5 = 0.8 s, as long as the dab's flight, so the dab
            // joins about when the ball is over the board. The second stage reuses tween_, so a
            // kill reaches whichever stage is running.
            tween_ = rt::tween::MoveY(self, self.Position().y + kRiceRise, kRiceRiseSeconds)
                         .OnComplete([this, targetPos, joinTo] {
                             tween_ = rt::tween::Move(Object(), targetPos + kRiceOver, kRiceFlight)
                                          .OnComplete([this, joinTo] {
                                              delay_ = StartCoroutine(SushiDelay(joinTo));
                                          });
                         });
            break;
        case MyName::Laver:
            break;
    }
}

// Counted from the ball's arrival over the board: it falls at 0.2 s, shows its laver at 0.8 s and
// joins the topping at 1.8 s. The first pause leaves the dab time to join before the fall.
rt::Task SushiTween::SushiDelay(rt::GameObject* sushiTr) {
    rt::GameObject& self = Object();
    co_await rt::WaitForSeconds{0.2f};
    if (auto* body = self.GetComponent<rt::Rigidbody>()) body->isKinematic = false;
    self.SetLayer(kDropLayer);
    co_await rt::WaitForSeconds{0.6f};
    if (rt::GameObject* laver = self.GetChild(0)) laver->SetActive(true);
    co_await rt::WaitForSeconds{1.0f};
    if (auto* body = self.GetComponent<rt::Rigidbody>()) {
        // Physics must let go before the ball follows the topping; the body is removed here and
        // given back by GiveBody.
        body->isKinematic = true;
        self.SetParent(sushiTr);
        self.DestroyComponent(*body);
    }
    // Part of the sushi now: a tap on it must reach the topping.
    SetCollider(false);
}

void SushiTween::SetCollider(bool on) {
    if (auto* collider = Object().GetComponent<rt::Collider>()) collider->SetEnabled(on);
}

void SushiTween::OnDisable() {
    // Hidden in its stack (with the whole station) it is home already.
    if (!myParent || Object().Parent() == myParent) return;
    rt::GameObject& self = Object();
    // The target is the height the piece already has, so this tween is only a timer: 0.1 s delay
    // plus 0.1 s run, then Home.
    tween_ = rt::tween::MoveY(self, self.Position().y, kHomeDelay)
                 .SetDelay(kHomeDelay)
                 .OnComplete([this] { Home(); });
}

void SushiTween::Home() {
    rt::GameObject& self = Object();
    self.SetParent(myParent, false);
    self.SetLocalPosition(startPos);
    self.SetLocalRotation(startRot);
    self.SetLocalScale(startScale);
    // Without its body a ball used again would find none to drop with.
    if (myName == MyName::Rice) {
        if (rt::GameObject* laver = self.GetChild(0)) laver->SetActive(false);
        SetCollider(true);
        GiveBody();
    }
}

void SushiTween::GiveBody() {
    rt::GameObject& self = Object();
    // A ball caught mid-drop keeps its body, which must not go on falling out of the stack.
    self.SetLayer(kRestLayer);
    if (auto* body = self.GetComponent<rt::Rigidbody>()) {
        // An existing body is only stopped; the mass and drag below are set on a new one.
        body->isKinematic = true;
        return;
    }
    rt::Rigidbody& body = self.AddComponent<rt::Rigidbody>();
    body.isKinematic = true;
    body.mass = 1;
    body.drag = 0;
    body.angularDrag = 3;
}

void SushiTween::ClearDay_Sushi() {
    // The tween and the coroutine go first, or a pending step could still join the piece to a
    // sushi after Home.
    tween_.Kill();
    StopCoroutine(delay_);
    Home();
    GiveBody();
}
