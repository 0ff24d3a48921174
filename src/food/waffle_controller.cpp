/*
 * Runs each iron's bake as three tweens started together and told apart by their delays: batter,
 * lid down, lid up. The lid-down callback swaps the batter for a waffle and notes it in baked_,
 * which FreeIronOf later matches to free the right iron. The busy flags are not tested in
 * MakeWaffle; the caller has to respect them. The day reset stops the tweens before it puts
 * anything back.
 */
#include "food/waffle_controller.h"

#include "core/event_manager.h"
#include "platform/tween/tween_targets.h"

rt::InstanceSlot<WaffleController> WaffleController::instance{"WaffleController"};

namespace {

constexpr rt::Vector3 kBatterSpread{1.6f, 0.234f, 1.6f};
constexpr rt::Vector3 kBatterGone{0, 0.234f, 0};
constexpr float kSpreadSeconds = 2;
constexpr rt::Vector3 kLidClosed{255, 0, 0};
constexpr float kLidTurn = 0.6f;
constexpr float kLidOpens = 5;

}  // namespace

void WaffleController::Awake() {
    instance.Take(*this);
}

void WaffleController::Start() {
    if (EventManager* events = EventManager::instance.Require(*this, "its day-clear reset"))
        events->ClearDay.AddListener(*this, [this] { ClearDay_Waffle(); });
    // Only the left lid is read; both lids open to this rotation, so they must share one rest
    // pose.
    if (rt::GameObject* lid = Object().GetChild(0)) startRot = lid->LocalRotation();
    for (int iron = 0; iron < kIrons; ++iron) {
        auto& waffles = iron == 0 ? leftWaffleChild : rightWaffleChild;
        rt::GameObject* stack = Stack(iron);
        for (int i = 0; i < kWaffles; ++i)
            waffles[static_cast<size_t>(i)] = stack ? stack->GetChild(i) : nullptr;
    }
}

rt::GameObject* WaffleController::Stack(int iron) const {
    // This check also guards MakeWaffle: a bad iron number gives no stack, hence no lid or batter,
    // and the bake ends before any array is indexed.
    if (iron < 0 || iron >= kIrons) return nullptr;
    return Object().GetChild(kStackChild + iron);
}

rt::GameObject* WaffleController::WaffleOn(int iron) const {
    if (iron < 0 || iron >= kIrons) return nullptr;
    return baked_[static_cast<size_t>(iron)];
}

int WaffleController::WafflesLeft(int iron) const {
    rt::GameObject* stack = Stack(iron);
    return stack ? stack->ChildCount() : 0;
}

void WaffleController::ShowSteam(int iron, bool shown) {
    for (int k = 0; k < 2; ++k) {
        // Two puffs per iron: iron 1 gives 2 * 1 + 0 = 2 and 2 * 1 + 1 = 3. A shorter list or an
        // empty entry is skipped.
        const size_t e = static_cast<size_t>(2 * iron + k);
        if (e < makeEffect.size() && makeEffect[e]) makeEffect[e]->SetActive(shown);
    }
}

void WaffleController::MakeWaffle(int isLeft) {
    rt::GameObject* stack = Stack(isLeft);
    rt::GameObject* lid = stack ? Object().GetChild(isLeft) : nullptr;
    rt::GameObject* batter = stack ? Object().GetChild(kBatterChild + isLeft) : nullptr;
    if (!lid || !batter) return;
    const size_t n = static_cast<size_t>(isLeft);
    std::vector<rt::Tween>& bake = bake_[n];
    // Stops what is left of the last bake, so that its lid tweens do not work against the new
    // ones.
    for (rt::Tween& t : bake)
        t.Kill();
    bake.clear();
    batter->SetActive(true);
    bake.push_back(rt::tween::Scale(*batter, kBatterSpread, kSpreadSeconds));
    // The lid starts down at 2 s and is shut at 2 + 0.6 = 2.6 s, when the callback runs. The
    // opening tween below waits 5 s from the same start, so the lid rests shut for 2.4 s and is up
    // again at 5.6 s.
    bake.push_back(rt::tween::LocalRotate(*lid, kLidClosed, kLidTurn)
                       .SetDelay(kSpreadSeconds)
                       .OnComplete([this, stack, batter, n] {
                           // The waffle is picked when the lid shuts and stays in the stack while
                           // it lies on the iron. It has to leave the stack before the next bake,
                           // or child 0 would be the same waffle again.
                           if (rt::GameObject* waffle = stack->GetChild(0)) {
                               waffle->SetActive(true);
                               baked_[n] = waffle;
                           }
                           batter->SetActive(false);
                           // Width and depth go to 0 but the height stays 0.234, so the next
                           // batter spreads flat from a point.
                           batter->SetLocalScale(kBatterGone);
                       }));
    bake.push_back(rt::tween::LocalRotate(*lid, startRot.EulerAngles(), kLidTurn)
                       .SetDelay(kLidOpens)
                       .SetEase(rt::Ease::OutSine)
                       .OnStart([this, isLeft] { ShowSteam(isLeft, true); }));
}

void WaffleController::FreeIronOf(const rt::GameObject& waffle) {
    for (int iron = 0; iron < kIrons; ++iron) {
        const size_t n = static_cast<size_t>(iron);
        // Matched by object, so a waffle that no iron has noted changes nothing.
        if (baked_[n] != &waffle) continue;
        baked_[n] = nullptr;
        (iron == 0 ? isLeftWaffle : isRightWaffle) = false;
    }
}

void WaffleController::ClearDay_Waffle() {
    for (int iron = 0; iron < kIrons; ++iron) {
        const size_t n = static_cast<size_t>(iron);
        // An unfinished bake would otherwise still show a waffle or turn a lid after the reset.
        for (rt::Tween& t : bake_[n])
            t.Kill();
        bake_[n].clear();
        baked_[n] = nullptr;
        ShowSteam(iron, false);
        if (rt::GameObject* lid = Object().GetChild(iron)) lid->SetLocalRotation(startRot);
        if (rt::GameObject* batter = Object().GetChild(kBatterChild + iron)) {
            batter->SetActive(false);
            batter->SetLocalScale(kBatterGone);
        }
        rt::GameObject* stack = Stack(iron);
        if (!stack) continue;
        // Goes through the recorded array, not the stack's children, to reach waffles that have
        // left the stack too.
        for (rt::GameObject* waffle : iron == 0 ? leftWaffleChild : rightWaffleChild) {
            if (!waffle) continue;
            waffle->SetParent(stack, false);
            waffle->SetLocalPosition(rt::Vector3::Zero());
            waffle->SetLocalRotation(rt::Quaternion::Identity());
            waffle->SetActive(false);
        }
    }
    isLeftWaffle = isRightWaffle = false;
}
