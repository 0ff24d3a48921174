#pragma once
// The two waffle irons, left (0) and right (1). The dough bowl sent to a free iron pours batter
// into it (MoveWaffle of the bowl calls MakeWaffle when it is over the iron); the batter spreads
// for 2 s, the lid turns over it, and 2.6 s after the pour the next waffle of the iron's stack
// (24 prepared waffles, state Waffle, child 0 of the stack is the next) lies shown on the iron,
// selectable at once; at 5 s the lid turns back up with two puffs of steam. The iron stays busy
// until its waffle is served or thrown away.
//
// The station's children, for iron n: n the lid, 2 + n the batter, 4 + n the waffle stack;
// the four steam puffs come with the scene (0 and 1 iron 0's, 2 and 3 iron 1's). Iron numbers
// outside 0..1 do nothing.

#include <array>
#include <vector>

#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"
#include "platform/tween/tween.h"

class WaffleController : public rt::Behaviour {
public:
    static constexpr int kIrons = 2;
    static constexpr int kWaffles = 24;
    static constexpr int kBatterChild = 2, kStackChild = 4;

    // Global instance slot, taken at wake if empty.
    static rt::InstanceSlot<WaffleController> instance;

    // --- scene -------------------------------------------------------------------------------
    // Steam puffs: 0 and 1 over iron 0, 2 and 3 over iron 1.
    std::vector<rt::GameObject*> makeEffect;

    // --- state -------------------------------------------------------------------------------
    // The lids' rest pose: the local rotation of the left lid when the station started.
    rt::Quaternion startRot = rt::Quaternion::Identity();
    // Each iron's waffles in their start order.
    std::array<rt::GameObject*, kWaffles> leftWaffleChild{};
    std::array<rt::GameObject*, kWaffles> rightWaffleChild{};
    // Iron 0 / 1 is busy: set by the dispatcher, cleared when its waffle leaves and by the day
    // reset.
    bool isLeftWaffle = false;
    bool isRightWaffle = false;

    // Bakes a waffle on iron `isLeft` (0 left, 1 right). Called by the dough bowl's MoveWaffle.
    void MakeWaffle(int isLeft);
    void SetLeftWaffle(bool busy) { isLeftWaffle = busy; }
    void SetRightWaffle(bool busy) { isRightWaffle = busy; }
    bool GetLeftWaffle() const { return isLeftWaffle; }
    bool GetRightWaffle() const { return isRightWaffle; }
    // The waffle baked on iron `iron` and not yet taken, or null.
    rt::GameObject* WaffleOn(int iron) const;
    // Waffles left in the stack of iron `iron`.
    int WafflesLeft(int iron) const;
    // The waffle `waffle` leaves its iron: the iron it was baked on is free again. Called by
    // the waffle when it is served or thrown away.
    void FreeIronOf(const rt::GameObject& waffle);
    // Listener of the day-clear event: every waffle hidden back in its stack in the start
    // order, the lids up, both irons free.
    void ClearDay_Waffle();

protected:
    void Awake() override;
    void Start() override;

private:
    rt::GameObject* Stack(int iron) const;
    void ShowSteam(int iron, bool shown);

    // The tweens of each iron's bake, killed by the day reset.
    std::array<std::vector<rt::Tween>, kIrons> bake_{};
    // The waffle each iron baked, remembered so that the right iron is freed when it leaves.
    std::array<rt::GameObject*, kIrons> baked_{};
};
