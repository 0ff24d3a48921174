#pragma once
// The guide marks over the places a selected food may go next, and the player's vibration
// setting.
//
// Marks: while a raw food is selected, a mark lights over every place the move dispatcher
// would send it to and that is free now: the free grill slots, chopping boards, fryer baskets
// and sides of the sushi station, juice machines, waffle irons and cotton-candy machine, and
// the fryer for churros. The dispatcher says which places those are (UXManager::FreePlacesFor),
// so a mark never lights where no button would take the food. A processed food lights the
// plates of waiting guests and the trash can; a burnt one lights nothing. Every mark goes out
// when the selection ends (moved, cancelled, thrown away) and at day clear. The marks are
// scene objects standing over their stations; code only shows and hides them, so a mark over
// a station that is not on the play field stays out of sight.
//
// Vibration gates every haptic pulse of the game: callers read `isVibrate` before they send
// one. Stored inverted under "VibrateState" (0 on, 1 off), written without a flush.

#include <array>
#include <vector>

#include "platform/fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"

namespace FoodInfo {
class AllFoodInfo;
}

class TouchManager : public rt::Behaviour {
public:
    // The free places a selected raw food may be sent to, as the dispatcher offers them; every
    // entry false by default. Indexes match the mark arrays below.
    struct FreePlaces {
        std::array<bool, 2> boards{};
        std::array<bool, 3> grill{};
        std::array<bool, 2> smallGrill{};
        std::array<bool, 3> fried{};
        bool churros = false;
        std::array<bool, 2> sushi{};
        std::array<bool, 2> juice{};
        std::array<bool, 2> waffle{};
        std::array<bool, 2> candy{};
    };

    // Global instance slot, taken at wake if empty.
    static rt::InstanceSlot<TouchManager> instance;

    // Vibration on; read from the store when the object starts.
    bool isVibrate = true;

    // --- scene: the marks ----------------------------------------------------------------------
    // Over plate i.
    std::array<rt::GameObject*, 3> plateGuide{};
    // Over chopping board i.
    std::array<rt::GameObject*, 2> ChoppingGuide{};
    // Over the slots of the three-slot grill and of the two-slot grill.
    std::array<rt::GameObject*, 3> grillGuide{};
    std::array<rt::GameObject*, 2> smallGrillGuide{};
    // [0] the one-basket fryer, [1] the left and [2] the right basket of the two-basket fryer.
    std::array<rt::GameObject*, 3> friedGuide{};
    // [0] the left side, [1] the right side.
    std::array<rt::GameObject*, 2> sushiGuide{};
    std::array<rt::GameObject*, 2> juiceGuide{};
    std::array<rt::GameObject*, 2> waffleGuide{};
    std::array<rt::GameObject*, 2> candyGuide{};
    // Over the fryer, for churros.
    rt::GameObject* chuFriedGuide = nullptr;
    // Over the trash can.
    rt::GameObject* trashGuide = nullptr;

    // Lights the marks for a selected food; called by the dispatcher when it selects one.
    void OnGuideLine(const FoodInfo::AllFoodInfo& objInfo);
    // Lights the marks of the plates with an open order and the trash mark; for a processed
    // food and for a selected pile of cut pieces.
    void OnPlateGuide();
    // Hides every mark; called whenever a selection ends and at day clear.
    void OffGuideLine();
    // Every mark of the arrays above (for state dumps and tests).
    std::vector<rt::GameObject*> AllMarks() const;

    // Whether vibration is on.
    bool GetVibrateState() const { return isVibrate; }
    // Toggles vibration and stores the new setting (without flushing); called by the settings
    // panel.
    void SetVibrateState();
    // The day-clear reset: every mark hidden.
    void ClearDay_TouchManager();

protected:
    void Awake() override;
    // Reads the setting, draws the settings panel's switch and subscribes the day-clear reset.
    void Start() override;

private:
    template <size_t N>
    static void Light(const std::array<rt::GameObject*, N>& marks, const std::array<bool, N>& on);
    void Light(const FreePlaces& places);
};
