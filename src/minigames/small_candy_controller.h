#pragma once
// The candy mini-game: the player drags a spinning big candy over the table while fifty
// small candies pop up one by one; each small candy the big one touches is swallowed and the
// big candy grows by half its starting size; the fiftieth wins.
//
// SmallCandyController (one per candy slot) pops its children 0..49, the small candies, up
// one by one once the game starts. SmallCandy is one of them: it grows to a random size and
// can be swallowed only once it has fully appeared. CandyDrag moves the big candy with the
// finger (it pulses until its first press); GrowCandy, its swallowing part, spins, swallows,
// grows and reports.

#include "minigames/drag_piece.h"
#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"
#include "platform/tween/tween.h"

class SmallCandyController : public rt::Behaviour {
public:
    static constexpr int kCandyCount = 50;

    // Global instance slot, taken each time the controller wakes.
    static rt::InstanceSlot<SmallCandyController> instance;

    // Starts the pop-ups: child i shows after a random 0.1..0.4 s wait from the one before.
    // Called by the mini-game flow on the start touch.
    void StartMiniGame();

protected:
    void Awake() override;

private:
    rt::Task CandyDelay();
};

class SmallCandy : public rt::Behaviour {
public:
    // The candy's sphere collider, off until it has popped up (found when it wakes).
    rt::SphereCollider* sp = nullptr;

protected:
    void Awake() override;
    // Each time it is shown it pops up to a random size 0.3..0.5, then its collider turns on.
    void OnEnable() override;
    void OnDisable() override;

private:
    rt::Tween pop_;
};

class CandyDrag : public DragPiece {
public:
    // The first press has happened (the waiting pulse is over).
    bool isFirst = false;
    // The waiting pulse.
    rt::Tween temp;

protected:
    void Start() override;
    // Shown again (its slot played again) it waits for a first press again.
    void OnEnable() override;
    float PlaneHeight() const override;
    float RideHeight() const override;
    void Pressed() override;

private:
    void StartPulse();
};

class GrowCandy : public rt::Behaviour {
public:
    // The growth per swallowed candy: half the local scale it had when it started.
    rt::Vector3 growValue{};
    // Candies swallowed.
    int candyCnt = 0;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(rt::Collider& other) override;

private:
    void StartSpin();

    rt::Tween spin_;
    bool started_ = false;
};
