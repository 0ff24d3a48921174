#pragma once
// The cotton-candy machine's two spinning heads, left (0) and right (1). A pink or blue sugar
// poured into a free head (the sugar's MoveCandy calls MakeCandy once it is back on its shelf)
// grows the next candy of that colour from the head's pool: it grows out of nothing on its
// stick in 0.5 s, spins and fluffs up for 1.5 s, pops, and is then a cotton candy (state
// Candy) that can be served. The head stays busy until its candy is served or thrown away.
//
// Head m is the machine's child m: its child 2 the sparkle effect, its child 3 the pool, whose
// child 0 holds the 10 pink candies and child 1 the 10 blue ones (the next is child 0 of the
// holder: a candy that grows leaves its holder). A candy's child 0 is its stick, whose child
// 0 is the floss. The machine's children 2 and 3 are where the sugar pours over head 0 and 1.

#include <array>
#include <deque>

#include "food/all_food_info.h"
#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"
#include "platform/tween/tween.h"

class CandyMachienController : public rt::Behaviour {
public:
    static constexpr int kHeads = 2;
    static constexpr int kPerColour = 10;
    static constexpr int kEffectChild = 2, kPoolChild = 3;

    // Global instance slot, taken at wake if empty.
    static rt::InstanceSlot<CandyMachienController> instance;

    // --- recorded when the machine starts ----------------------------------------------------
    std::array<rt::GameObject*, kHeads> candyEffect{};
    std::array<rt::GameObject*, kHeads> candyPool{};
    // Every candy: [0..9] head 0 pink, [10..19] head 0 blue, [20..29] head 1 pink, [30..39]
    // head 1 blue.
    std::array<rt::GameObject*, 4 * kPerColour> candyChild{};
    // The rest pose of every candy.
    rt::Quaternion startRot = rt::Quaternion::Identity();

    // --- state -------------------------------------------------------------------------------
    // Head 0 / 1 is busy: set by the dispatcher, cleared when its candy is served or thrown
    // away, and by the day reset.
    bool isLeftCandy = false;
    bool isRightCandy = false;
    // Every tween the machine started, so that the day reset can kill them.
    std::deque<rt::Tween> candyTween;

    // Grows a candy on head `machienCnt` in the colour of the sugar `foodTemp`.
    void MakeCandy(int machienCnt, const FoodInfo::AllFoodInfo& foodTemp);
    void SetLeftCandy(bool busy) { isLeftCandy = busy; }
    void SetRightCandy(bool busy) { isRightCandy = busy; }
    bool GetLeftCandy() const { return isLeftCandy; }
    bool GetRightCandy() const { return isRightCandy; }
    // The holder of head `machienCnt`'s candies of the colour of `sugar`, or null.
    rt::GameObject* Holder(int machienCnt, FoodInfo::FoodName sugar) const;
    // The candy growing or ready over head `machienCnt`: out of its holder, shown, not served,
    // and standing over the head; null when there is none (or for a head the machine lacks).
    const rt::GameObject* CandyOn(int machienCnt) const;
    // Listener of the day-clear event: every candy hidden back in its holder in the start
    // order, shrunk to nothing; both heads free, their effects hidden, no tween left.
    void ClearDay_Candy();

protected:
    void Awake() override;
    void Start() override;

private:
    rt::Tween& Keep(rt::Tween tween);
};
