#pragma once
// The play-field controls: the start and break-time buttons, the drop points above the
// plates, and the wipe of the stored progress. (The day clock, the timers and the move
// dispatcher join this class as they are built.)

#include <array>

#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"

class UXManager : public rt::Behaviour {
public:
    // Global instance slot, taken at wake if empty.
    static rt::InstanceSlot<UXManager> instance;
    // Guests served so far this day.
    static int guest;

    // Button that starts the next day (scene).
    rt::GameObject* startBtn = nullptr;
    // Button that starts the mini-game break (scene).
    rt::GameObject* breakTimeBtn = nullptr;
    // Next drop point above each plate.
    std::array<rt::Vector3, 3> platesPos{};

    // true: the break-time button in place of the start button; false: the reverse.
    void BreakTimeBtn(bool isTrue);
    // Records the world positions of the shown plates as their drop points. Called by the
    // stage set-up once the day's stations are placed.
    void StartPosSet();
    // Deletes every stored key, loads scene 0 anew and sets the served counter to 0. Bound to
    // the reset control of the interface.
    void ReLoadScene();
    // Whether the break is due when the scene loads: the pair (day index, stored mini-game
    // slot) is one of the pending-break pairs.
    static bool IsBreakPending(int dayNum, int miniGameCnt);

protected:
    void Awake() override;
    void Start() override;
};
