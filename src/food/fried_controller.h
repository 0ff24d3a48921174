#pragma once
// One fryer: a vat of hot oil with one basket (FriedType::One) or two side by side (Two). A food
// put into a free basket fries there: 1.3 s in the basket starts dipping into the oil and
// shaking, the oil bubbles and sparkles and the food takes its cooked colour; 3.5 s after it
// went in, the basket comes up, is shaken out, and the food is fried (state Fried, its fried
// dish number and look). The fryer never burns food: the basket stays up and busy until the
// food is served or thrown away, then goes down again and is free once it is down.
//
// Basket i is the fryer object's child i (the one-basket fryer's only basket is basket 0); the
// baskets move and turn about their own origin at the fryer's local x and z 0. The scene holds
// two fryers and the stage set-up shows the day's; the one shown last is the one in use. A
// basket number outside the fryer's baskets takes or fries nothing.

#include <array>

#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"
#include "platform/tween/tween.h"

namespace FoodInfo {
class AllFoodInfo;
}

class FriedController : public rt::Behaviour {
public:
    enum class FriedType { One = 0, Two = 1 };
    // Baskets of the larger fryer, and the entries of the per-basket tables.
    static constexpr int kBaskets = 2;

    // The fryer in use: taken at wake if empty, and by each fryer each time it is shown.
    static rt::InstanceSlot<FriedController> instance;

    // --- scene -------------------------------------------------------------------------------
    FriedType myType = FriedType::One;
    // The frying effect (bubbles and sparkle of the oil) over basket 0 and basket 1.
    std::array<rt::GameObject*, kBaskets> friedEffect{};

    // --- state -------------------------------------------------------------------------------
    // [2i] the up-and-down move, [2i + 1] the shake of basket i.
    std::array<rt::Tween, 2 * kBaskets> friedTween{};
    // The food in each basket (for meat and fish the main body), until it leaves.
    std::array<rt::Ref<rt::GameObject>, kBaskets> friedObj{};
    // Basket i is busy: from the start of frying until it is down again after the food left.
    std::array<bool, kBaskets> isFried{};
    // Each basket's local height and rotation when the fryer started.
    std::array<float, kBaskets> startPosY{};
    std::array<rt::Quaternion, kBaskets> startRot{rt::Quaternion::Identity(),
                                                  rt::Quaternion::Identity()};

    // Puts `obj` into basket `friedNum` and fries it, unless the basket is busy (a churro is
    // fried all the same: the churros press marks basket 0 busy before it arrives). Called by
    // the foods' MoveFried with the food's object (for meat and fish the main body's).
    void StartFried(rt::GameObject& obj, int friedNum);
    // The fried food left basket `friedNum`: the basket goes down and is free once it is down.
    // On the one-basket fryer it is basket 0 whatever the number. Called by MoveToPlate and
    // MoveTrash of a fried food.
    void ReSetFried(int friedNum);
    // Basket `friedNum` is busy and starts dipping and shaking after 1.3 s.
    void StartTweenFried(int friedNum);
    // Basket `friedNum` comes up with its food fried.
    void UpTweenFried(int friedNum);
    // Listener of the day-clear event: every basket free, down and at rest, no effect shown.
    void ClearDay_Fried();

    // Number of baskets of this fryer's kind.
    int BasketCount() const { return myType == FriedType::Two ? kBaskets : 1; }
    // Basket `friedNum`'s object, or null for a number outside this fryer's baskets.
    rt::GameObject* Basket(int friedNum) const;
    // True while basket `friedNum` of this fryer is free (false outside its baskets).
    bool IsFree(int friedNum) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    // Waits 3.5 s of game time, then UpTweenFried.
    rt::Task FriedDelay(int friedNum);
    // The food's fried state, dish number and look.
    static void Fry(FoodInfo::AllFoodInfo& food);
    void ShowEffect(int friedNum, bool shown);
};
