/*
 * Grows cotton candies out of per-head pools and puts them all back when the day clears. Start
 * records the candies while they still sit in their holders. MakeCandy takes a holder's first
 * child, moves it out and runs a chain of tweens that ends with state Candy, by which FoodObject
 * knows a finished candy when it is served or thrown away. Because candies leave their holders
 * during play, CandyOn and ClearDay_Candy go through the recorded array instead of the holders.
 * MakeCandy neither reads nor sets the busy flags, so its caller has to keep them.
 */
#include "food/candy_machien_controller.h"

#include <cmath>

#include "core/event_manager.h"
#include "food/food_object.h"
#include "platform/tween/tween_targets.h"

rt::InstanceSlot<CandyMachienController> CandyMachienController::instance{"CandyMachienController"};

namespace {

using FoodInfo::FoodName;

constexpr float kGrow = 0.5f;
constexpr rt::Vector3 kSpin{-150, 45, 90};
constexpr rt::Vector3 kStickRest{0, 45, 90};
constexpr float kSpinLeg = 0.1f;
// Fifteen legs of 0.1 s take 1.5 s, the same as kFluff, so the stick stops turning just as the
// floss reaches its full size.
constexpr int kSpinLegs = 15;
constexpr rt::Vector3 kFluffed{0.936f, 1.2f, 0.9f};
constexpr float kFluff = 1.5f;
constexpr float kPop = 1.1f;
constexpr float kPopLeg = 0.1f;
// A candy this close (across) to a head stands over it.
constexpr float kOverHead = 0.6f;

}  // namespace

void CandyMachienController::Awake() {
    instance.Take(*this);
}

void CandyMachienController::Start() {
    if (EventManager* events = EventManager::instance.Require(*this, "its day-clear reset"))
        events->ClearDay.AddListener(*this, [this] { ClearDay_Candy(); });
    for (int m = 0; m < kHeads; ++m) {
        rt::GameObject* head = Object().GetChild(m);
        const size_t s = static_cast<size_t>(m);
        candyEffect[s] = head ? head->GetChild(kEffectChild) : nullptr;
        candyPool[s] = head ? head->GetChild(kPoolChild) : nullptr;
        for (int colour = 0; colour < 2; ++colour) {
            // The flat index is (2 * m + colour) * 10 + i: the fourth blue candy of head 1 lands
            // at (2 + 1) * 10 + 3 = 33. A missing head, pool or holder leaves null entries, which
            // the later loops skip.
            rt::GameObject* holder = candyPool[s] ? candyPool[s]->GetChild(colour) : nullptr;
            for (int i = 0; i < kPerColour; ++i)
                candyChild[static_cast<size_t>((2 * m + colour) * kPerColour + i)] =
                    holder ? holder->GetChild(i) : nullptr;
        }
    }
    // One rotation serves for all the candies: the reset gives it to each of them.
    if (rt::GameObject* first = candyChild[0]) startRot = first->LocalRotation();
}

rt::GameObject* CandyMachienController::Holder(int machienCnt, FoodName sugar) const {
    if (machienCnt < 0 || machienCnt >= kHeads) return nullptr;
    rt::GameObject* pool = candyPool[static_cast<size_t>(machienCnt)];
    // Any kind but the two sugars is turned away here, so the line below may take whatever is not
    // blue as pink.
    if (!pool || (sugar != FoodName::PinkSugar && sugar != FoodName::BlueSugar)) return nullptr;
    return pool->GetChild(sugar == FoodName::BlueSugar ? 1 : 0);
}

// The returned reference stays good while later tweens are added, since a deque does not move its
// elements on push_back. Handles of finished tweens stay in it until the day reset.
rt::Tween& CandyMachienController::Keep(rt::Tween tween) {
    candyTween.push_back(std::move(tween));
    return candyTween.back();
}

void CandyMachienController::MakeCandy(int machienCnt, const FoodInfo::AllFoodInfo& foodTemp) {
    rt::GameObject* holder = Holder(machienCnt, foodTemp.myName);
    rt::GameObject* candy = holder ? holder->GetChild(0) : nullptr;
    rt::GameObject* stick = candy ? candy->GetChild(0) : nullptr;
    rt::GameObject* floss = stick ? stick->GetChild(0) : nullptr;
    // One test covers the whole chain: a bad head number, a wrong kind, an empty holder or a candy
    // without its parts all end here, before the effect is shown. Past it machienCnt is known to
    // be 0 or 1.
    if (!floss) return;
    if (rt::GameObject* effect = candyEffect[static_cast<size_t>(machienCnt)])
        effect->SetActive(true);
    candy->SetActive(true);
    Keep(rt::tween::Scale(*candy, rt::Vector3::One(), kGrow)
             .SetEase(rt::Ease::OutBack)
             .OnComplete([this, candy, stick, floss] {
                 // The spin and the fluffing start together once the candy has its size; only the
                 // fluffing leads on to the next step.
                 Keep(rt::tween::LocalRotate(*stick, kSpin, kSpinLeg)
                          .SetEase(rt::Ease::Linear)
                          .SetLoops(kSpinLegs, rt::LoopType::Incremental));
                 Keep(rt::tween::Scale(*floss, kFluffed, kFluff)
                          .SetEase(rt::Ease::Linear)
                          .OnComplete([this, candy] {
                              // Two legs with PingPong go from 1 to 1.1 and back to 1, so the pop
                              // leaves the size unchanged.
                              Keep(rt::tween::Scale(*candy, candy->LocalScale() * kPop, kPopLeg)
                                       .SetEase(rt::Ease::Linear)
                                       .SetLoops(2, rt::LoopType::PingPong));
                              // Set as the pop begins, 0.5 + 1.5 = 2 s after the call.
                              if (auto* food = candy->GetComponent<FoodObject>())
                                  food->state = FoodInfo::State::Candy;
                          }));
             }));
    // Out of the holder, so that the next candy of the colour is its first.
    rt::GameObject* machine = &Object();
    rt::GameObject* away = machine->Parent() && machine->Parent()->Parent()
                               ? machine->Parent()->Parent()
                               : machine->Parent();
    candy->SetParent(away);
}

const rt::GameObject* CandyMachienController::CandyOn(int machienCnt) const {
    const rt::GameObject* head =
        machienCnt >= 0 && machienCnt < kHeads ? Object().GetChild(machienCnt) : nullptr;
    if (!head) return nullptr;
    for (const rt::GameObject* candy : candyChild) {
        const auto* food = candy ? candy->GetComponent<FoodObject>() : nullptr;
        // Waiting in a holder, served, or thrown away (far off over the trash can): not here.
        const rt::GameObject* holder = candy ? candy->Parent() : nullptr;
        const bool waiting =
            holder && holder->Parent() && holder->Parent() == head->GetChild(kPoolChild);
        if (!food || !candy->ActiveInHierarchy() || food->isPlate || waiting) continue;
        // Only x counts, so a lifted candy is still found: with the head at x 1, a candy at 1.5 is
        // over it and one at 1.7 is not.
        if (std::abs(candy->Position().x - head->Position().x) < kOverHead) return candy;
    }
    return nullptr;
}

void CandyMachienController::ClearDay_Candy() {
    isLeftCandy = isRightCandy = false;
    for (rt::GameObject* effect : candyEffect)
        if (effect) effect->SetActive(false);
    // Killed before the candies are put back, or a growth still running would go on scaling a
    // candy that is already reset.
    while (!candyTween.empty()) {
        candyTween.front().Kill();
        candyTween.pop_front();
    }
    for (int m = 0; m < kHeads; ++m)
        for (int colour = 0; colour < 2; ++colour) {
            rt::GameObject* pool = candyPool[static_cast<size_t>(m)];
            rt::GameObject* holder = pool ? pool->GetChild(colour) : nullptr;
            if (!holder) continue;
            for (int i = 0; i < kPerColour; ++i) {
                rt::GameObject* candy =
                    candyChild[static_cast<size_t>((2 * m + colour) * kPerColour + i)];
                if (!candy) continue;
                candy->SetActive(false);
                candy->SetParent(holder, false);
                candy->SetLocalRotation(startRot);
                // Candy and floss both go back to nothing because MakeCandy's two scale tweens
                // start from whatever size they find.
                candy->SetLocalScale(rt::Vector3::Zero());
                rt::GameObject* stick = candy->GetChild(0);
                if (!stick) continue;
                // Not handed to Keep, so candyTween stays empty after the reset.
                rt::tween::LocalRotate(*stick, kStickRest, kSpinLeg).SetEase(rt::Ease::Linear);
                if (rt::GameObject* floss = stick->GetChild(0)) {
                    floss->SetLocalScale(rt::Vector3::Zero());
                    floss->SetActive(true);
                }
                candy->SetLocalPosition(rt::Vector3::Zero());
            }
        }
}
