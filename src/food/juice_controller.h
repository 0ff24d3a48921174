#pragma once
// The two juice machines side by side (machine 0 on the left, 1 on the right). A mango, kiwi or
// strawberry sent to a free machine drops in under the press lid, spins down and vanishes; the
// tank fills and drains in the fruit's colour, the stream pours and the front cup of the
// machine's rack (24 cups, the rack's child 0 is the front one) fills; once full it is a juice
// (state Juice) with the fruit's juice dish number. Serving or throwing the cup away takes it
// out of the rack and frees the machine.
//
// A machine's children: 0 the press lid, 1 the juice in the tank, 2 the falling stream, 5 the
// cup rack. A cup's child 1 is the juice inside it. Machine numbers outside 0..1 do nothing.

#include <array>
#include <memory>

#include "food/all_food_info.h"
#include "platform/fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"
#include "platform/tween/tween.h"

class JuiceController : public rt::Behaviour {
public:
    static constexpr int kMachines = 2;
    static constexpr int kCups = 24;
    static constexpr int kLidChild = 0, kTankChild = 1, kStreamChild = 2, kRackChild = 5;
    static constexpr int kCupJuiceChild = 1;

    // Global instance slot, taken at wake if empty.
    static rt::InstanceSlot<JuiceController> instance;

    // --- scene -------------------------------------------------------------------------------
    std::array<rt::GameObject*, kMachines> juiceMachien{};

    // --- state -------------------------------------------------------------------------------
    // The fruit model being pressed in each machine.
    std::array<rt::GameObject*, kMachines> fruit{};
    // The materials of each machine's tank juice and stream.
    std::array<std::shared_ptr<rt::Material>, kMachines> juiceMats{};
    std::array<std::shared_ptr<rt::Material>, kMachines> juiceFallMats{};
    // Each machine's cups in their start order.
    std::array<rt::GameObject*, kCups> leftJuiceChild{};
    std::array<rt::GameObject*, kCups> rightJuiceChild{};
    // Machine 0 / 1 is busy: set by the dispatcher, cleared by the cup leaving and the day
    // reset.
    bool isLeftJuice = false;
    bool isRightJuice = false;
    // Each machine's tank-fill tween.
    std::array<rt::Tween, kMachines> twTemp{};

    // Presses `foodTemp` (whose MoveChopping has just started) in machine `machienCnt`.
    void MakeJuice(int machienCnt, FoodInfo::AllFoodInfo& foodTemp);
    // Colours machine `machienCnt`'s tank, stream and front cup for fruit kind `colorCnt`
    // (white for a kind that makes no juice).
    void JuiceMatSet(int machienCnt, FoodInfo::FoodName colorCnt);
    void SetLeftJuice(bool busy) { isLeftJuice = busy; }
    void SetRightJuice(bool busy) { isRightJuice = busy; }
    bool GetLeftJuice() const { return isLeftJuice; }
    bool GetRightJuice() const { return isRightJuice; }
    // The front cup of machine `machienCnt`'s rack, or null when the rack is empty.
    rt::GameObject* FrontCup(int machienCnt) const;
    // Cups left in machine `machienCnt`'s rack.
    int CupsLeft(int machienCnt) const;
    // Listener of the day-clear event: every cup back in its rack in the start order, empty,
    // the front one shown, both machines free.
    void ClearDay_Juice();

protected:
    void Awake() override;
    void Start() override;

private:
    rt::GameObject* Rack(int machienCnt) const;
    void PressFruit(rt::GameObject& model);
};
