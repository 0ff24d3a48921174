/*
 * Takes each basket through a fry cycle. StartFried records the food, starts the looping dip and
 * shake and a timer; when the timer ends, UpTweenFried stops the loops, turns the food fried and
 * lifts the basket. ReSetFried lowers the basket after its food has left, and the end of that move
 * clears isFried. The per-basket tables are indexed by basket number, with two tween slots per
 * basket, so basket 1 uses slots 2 and 3. A day clear can cut in at any point, so the basket
 * tweens are kept where it can kill them.
 */
#include "food/fried_controller.h"

#include "core/event_manager.h"
#include "food/food_object.h"
#include "food/food_real_object.h"
#include "platform/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween_targets.h"

rt::InstanceSlot<FriedController> FriedController::instance{"FriedController"};

namespace {

using FoodInfo::FoodName;

// Seconds in the basket before it starts dipping, and before it comes up with the food fried.
constexpr float kDipDelay = 1.3f;
// Counted from the same moment as the dip delay, so the basket dips for 3.5 - 1.3 = 2.2 s. That is
// 4.4 legs of half a second: the basket is caught in mid-leg, and the rise starts from wherever it
// then is.
constexpr float kFrySeconds = 3.5f;
// The dip: down to this local height and back, every half second; the shake: 3 degrees about
// x and back, every quarter second.
constexpr float kDipY = 0.15f;
constexpr float kDipSeconds = 0.5f;
constexpr rt::Vector3 kShake{3, 0, 0};
constexpr float kShakeSeconds = 0.25f;
// Up out of the oil, then shaken out: down to 1.1 and back, twice.
constexpr float kUpY = 1.3f;
constexpr float kUpSeconds = 0.3f;
constexpr float kShakeOutY = 1.1f;
constexpr float kShakeOutSeconds = 0.1f;
// An even number of legs ends the ping-pong where it began: 1.3, 1.1, 1.3, 1.1, 1.3 over 0.4 s. An
// odd number would leave the basket hanging at 1.1.
constexpr int kShakeOutLegs = 4;
constexpr float kDownSeconds = 0.5f;

void SetShown(rt::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void FriedController::Awake() {
    instance.Take(*this);
}

void FriedController::OnEnable() {
    instance.Replace(*this);
}

void FriedController::Start() {
    // Recorded here because the tweens overwrite the baskets' local pose: ReSetFried needs the
    // height again, ClearDay_Fried the height and the rotation.
    for (int i = 0; i < BasketCount(); ++i)
        if (rt::GameObject* basket = Basket(i)) {
            startPosY[static_cast<size_t>(i)] = basket->LocalPosition().y;
            startRot[static_cast<size_t>(i)] = basket->LocalRotation();
        }
    if (EventManager* events = EventManager::instance.Require(*this, "its day-clear reset"))
        events->ClearDay.AddListener(*this, [this] { ClearDay_Fried(); });
}

// Doubles as the range check for the methods that index the tables. On a one-basket fryer number 1
// gives null, even if the object has a second child.
rt::GameObject* FriedController::Basket(int friedNum) const {
    return friedNum >= 0 && friedNum < BasketCount() ? Object().GetChild(friedNum) : nullptr;
}

// Basket() is tested first, so a number such as -1 returns false before it can index isFried.
bool FriedController::IsFree(int friedNum) const {
    return Basket(friedNum) && !isFried[static_cast<size_t>(friedNum)];
}

// Has no range check of its own: friedNum must lie between 0 and kBaskets - 1. An effect left
// unset in the scene is skipped.
void FriedController::ShowEffect(int friedNum, bool shown) {
    SetShown(friedEffect[static_cast<size_t>(friedNum)], shown);
}

void FriedController::StartFried(rt::GameObject& obj, int friedNum) {
    if (!Basket(friedNum)) return;
    const size_t n = static_cast<size_t>(friedNum);
    // Set before the tweens start, since the dip's OnStart and UpTweenFried find the food through
    // this entry.
    friedObj[n] = &obj;
    auto* food = obj.GetComponent<FoodInfo::AllFoodInfo>();
    if (!food || (food->myName != FoodName::Churros && isFried[n])) return;
    StartTweenFried(friedNum);
    StartCoroutine(FriedDelay(friedNum));
}

void FriedController::StartTweenFried(int friedNum) {
    rt::GameObject* basket = Basket(friedNum);
    if (!basket) return;
    const size_t n = static_cast<size_t>(friedNum);
    // Busy already during the 1.3 s delay, so that IsFree refuses the basket before it visibly
    // moves.
    isFried[n] = true;
    // Both tweens loop without end and run until they are killed. The food is looked up when the
    // delay is over, not captured now, so one that is gone by then is skipped.
    friedTween[2 * n] =
        rt::tween::LocalMoveY(*basket, kDipY, kDipSeconds)
            .SetDelay(kDipDelay)
            .SetEase(rt::Ease::Linear)
            .SetLoops(-1, rt::LoopType::PingPong)
            .OnStart([this, friedNum, n] {
                ShowEffect(friedNum, true);
                rt::GameObject* object = friedObj[n].Get();
                if (auto* food = object ? object->GetComponent<FoodInfo::AllFoodInfo>() : nullptr)
                    food->FoodColorTween();
            });
    friedTween[2 * n + 1] = rt::tween::LocalRotate(*basket, kShake, kShakeSeconds)
                                .SetDelay(kDipDelay)
                                .SetEase(rt::Ease::Linear)
                                .SetLoops(-1, rt::LoopType::PingPong);
}

rt::Task FriedController::FriedDelay(int friedNum) {
    co_await rt::WaitForSeconds{kFrySeconds};
    UpTweenFried(friedNum);
}

void FriedController::UpTweenFried(int friedNum) {
    rt::GameObject* basket = Basket(friedNum);
    if (!basket) return;
    const size_t n = static_cast<size_t>(friedNum);
    // The endless loops must stop before the new moves start, or two tweens would write the same
    // height and rotation.
    friedTween[2 * n].Kill();
    friedTween[2 * n + 1].Kill();
    // The food turns fried as the rise begins, not when it ends. A basket whose food is gone still
    // comes up.
    if (rt::GameObject* object = friedObj[n].Get())
        if (auto* food = object->GetComponent<FoodInfo::AllFoodInfo>()) Fry(*food);
    // The shake-out takes the move's slot, so that a day clear stops it too.
    friedTween[2 * n] = rt::tween::LocalMoveY(*basket, kUpY, kUpSeconds)
                            .SetEase(rt::Ease::Linear)
                            .OnComplete([this, friedNum, n, basket] {
                                ShowEffect(friedNum, false);
                                friedTween[2 * n] =
                                    rt::tween::LocalMoveY(*basket, kShakeOutY, kShakeOutSeconds)
                                        .SetEase(rt::Ease::Linear)
                                        .SetLoops(kShakeOutLegs, rt::LoopType::PingPong);
                            });
    friedTween[2 * n + 1] =
        rt::tween::LocalRotate(*basket, rt::Vector3::Zero(), kUpSeconds).SetEase(rt::Ease::Linear);
}

void FriedController::Fry(FoodInfo::AllFoodInfo& food) {
    food.state = FoodInfo::State::Fried;
    // A kind without a fried dish has a negative number here and keeps the lastStateNum it had.
    if (int dish = FoodInfo::DishNumbersOf(food.myName).fried; dish >= 0) food.lastStateNum = dish;
    rt::GameObject& self = food.Object();
    rt::GameObject* model = self.GetChild(0);
    switch (food.myName) {
        case FoodName::Shrimp:
        case FoodName::Doughnut:
            SetShown(self.GetChild(FoodObject::kFriedLookChild), true);
            break;
        case FoodName::Onion:
        case FoodName::Churros:
            // Switches off the renderer alone, so the model object itself stays active.
            if (auto* renderer = model ? model->GetComponent<rt::MeshRenderer>() : nullptr)
                renderer->SetEnabled(false);
            SetShown(self.GetChild(FoodObject::kFriedLookChild), true);
            break;
        case FoodName::Salmon:
            // The food object of a salmon is the rig's main body; its skinned mesh hangs under the
            // piece root, so it is reached through PieceObject, while the fried look is a child of
            // the body itself.
            if (rt::GameObject* root = food.PieceObject())
                SetShown(root->GetChild(FoodRealObject::kMeshChild), false);
            SetShown(self.GetChild(FoodRealObject::kFriedLookChild), true);
            break;
        default:
            break;
    }
}

void FriedController::ReSetFried(int friedNum) {
    // The one-basket fryer has only basket 0, whichever number the food kept.
    if (myType == FriedType::One) friedNum = 0;
    rt::GameObject* basket = Basket(friedNum);
    if (!basket) return;
    const size_t n = static_cast<size_t>(friedNum);
    friedObj[n] = {};
    // A food taken while the basket is still being shaken out: the shake-out stops, or it
    // would pull the basket back up against the way down.
    friedTween[2 * n].Kill();
    // The rotation slot is left alone: the turn back to level begun by UpTweenFried may still be
    // running and ends by itself.
    friedTween[2 * n] = rt::tween::LocalMoveY(*basket, startPosY[n], kDownSeconds)
                            .SetEase(rt::Ease::Linear)
                            .OnComplete([this, n] { isFried[n] = false; });
}

void FriedController::ClearDay_Fried() {
    // A FriedDelay left waiting would lift the emptied basket and start new tweens after the
    // reset.
    StopAllCoroutines();
    for (rt::Tween& t : friedTween)
        t.Kill();
    // Runs over the table size, not BasketCount(): on a one-basket fryer Basket(1) is null, so
    // entry 1 is cleared and no object is moved.
    for (int i = 0; i < kBaskets; ++i) {
        const size_t n = static_cast<size_t>(i);
        isFried[n] = false;
        friedObj[n] = {};
        ShowEffect(i, false);
        if (rt::GameObject* basket = Basket(i)) {
            // The pose is set after the tweens are killed, or a dip still running would overwrite
            // it.
            basket->SetLocalPosition({0, startPosY[n], 0});
            basket->SetLocalRotation(startRot[n]);
        }
    }
}
