#pragma once
// The food item model: the kinds of food, their processing states, the dish numbers the
// stations give them, and AllFoodInfo, the base of every food item's behaviour.
//
// Every ingredient and every finished dish on the play field carries a behaviour derived from
// AllFoodInfo: FoodObject for every kind but meat, salmon and egg, FoodRealObject for those
// three (the soft pieces). The controls and the stations move and cook an item only through the
// virtual operations declared here; each does nothing in AllFoodInfo itself.

#include <cstdint>

#include "platform/math/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"

namespace FoodInfo {

// The kind of a food item.
enum class FoodName : int32_t {
    Meat = 0,
    Shrimp = 1,
    Paprika = 2,
    Tomato = 3,
    Salmon = 4,
    Egg = 5,
    Onion = 6,
    Manggo = 7,
    Kiwi = 8,
    Strawberry = 9,
    Waffle = 10,
    Juice = 11,
    Dough = 12,
    Candy = 13,
    PinkSugar = 14,
    BlueSugar = 15,
    Doughnut = 16,
    Churros = 17,
};
// Number of food kinds.
inline constexpr int kFoodNameCount = 18;

// The processing state of a food item.
enum class State : int32_t {
    Real = 0,    // raw, or a station tool back on its shelf; may be sent to a station
    Slice = 1,   // a cut piece lying on a chopping board
    Fried = 2,   // fried
    Grill = 3,   // grilled
    Sushi = 4,   // a finished sushi
    Plate = 5,   // declared; nothing assigns it
    Burn = 6,    // burnt
    Move = 7,    // busy: on its way somewhere or being worked by a station
    Juice = 8,   // a filled juice cup
    Waffle = 9,  // a finished waffle
    Candy = 10,  // a finished cotton candy
};
// Number of processing states.
inline constexpr int kStateCount = 11;

// The enumeration member's name ("Meat", "Real", ...), or "Unknown" for a value outside the
// enumeration (a damaged scene value).
const char* ToString(FoodName name);
const char* ToString(State state);

// The dish number each station gives a food kind when it finishes it, -1 where the station
// gives none. The numbers are those of the order items.
struct DishNumbers {
    int grill = -1;
    int fried = -1;
    int slice = -1;
    int sushi = -1;
    int juice = -1;
};
// The dish numbers of `name`; all -1 for a value outside the enumeration.
DishNumbers DishNumbersOf(FoodName name);

class AllFoodInfo : public rt::Behaviour {
public:
    // Play input allowed: set by the day clock 1.5 s into the day, cleared at the end of the
    // day and while the settings panel is open. False at load.
    static bool isPlay;

    // The kind (scene).
    FoodName myName = FoodName::Meat;
    // The processing state; its initial value comes with the scene.
    State state = State::Real;
    // The dish number a plate compares with the order items; written by the stations.
    int lastStateNum = -1;
    // The grill slot (0..2) the item occupies or last occupied, -1 when none; it also names
    // the timer element drawn over that slot.
    int cookNum = -1;
    // The cooking or burn timer that runs for the item on the UXManager; stopping it there
    // stops the timer.
    rt::Coroutine timerCo;

    // --- moves and cooking (each does nothing here) -------------------------------------
    // Deselect and fly to `targetPos` (world), then fall under gravity.
    virtual void MoveObject(const rt::Vector3& targetPos);
    // Serve: release the station slot held, fly to the plate's drop point, be served.
    virtual void MoveToPlate(const rt::Vector3& targetPos);
    // Take the free grill slot the grill chooses from the pointer position and fly there.
    virtual void MoveToGrill();
    // Called by the cooking timer when the item is cooked: state Grill, dish number, burn
    // timer.
    virtual void GrilledObject();
    // Called by the timers: remember the timer element shown over the item, so that picking
    // the item up can hide it.
    virtual void SetTimerTemp(rt::GameObject* timertemp);
    // Called by the burn timer when it runs out: the item turns black, state Burn.
    virtual void BurnObj();
    // Cancel the selection: stop the pulse, restore the size, let the item fall back.
    virtual void DeSelectedObject();
    // Lay the item on sushi board `sushiNumber` (0 left, 1 right) at `targetPos`.
    virtual void MoveSushi(const rt::Vector3& targetPos, int16_t sushiNumber);
    // Start tweening the item's material towards its cooked colour.
    virtual void FoodColorTween();
    // Fly into fryer basket `friedNum` at `targetPos` and start frying.
    virtual void MoveFried(const rt::Vector3& targetPos, int friedNum);
    // Release the station slot held and fly to the trash at `targetPos`.
    virtual void MoveTrash(const rt::Vector3& targetPos);

    // --- which stations take the kind (by myName only; the callers check the state) -----
    bool IsPossibleGrill() const;
    bool IsPossibleFried() const;
    bool IsPossibleSlice() const;
    bool IsPossibleSushi() const;
    bool IsPossibleJuice() const;
    bool IsPossibleChurros() const;
    bool IsPossibleCandy() const;

    // Timed sequence started by the trash button right after MoveTrash: 2 s of game time
    // later it hides the item (for meat, salmon and egg the whole piece, two levels up).
    rt::Task DisableObj();
    // Makes this item a cut piece of `temp`'s kind (state Slice, the slice dish number where
    // the kind has one). Called by the chopping board on each piece it cuts.
    void SetFoodInfo(const AllFoodInfo& temp);

    // The scene object hidden when the item is thrown away or tapped away burnt: the piece
    // root for meat, salmon and egg, else the item's own object.
    rt::GameObject* PieceObject() const;
    // True while cookNum names a grill slot (0..2).
    bool HoldsGrillSlot() const;

protected:
    // The feedback of a press on an item that may be picked up: a haptic pulse when vibration
    // is on, then the touch sound.
    void PressFeedback() const;
    // An item starts moving somewhere: the move sound, and the guide marks go out.
    void MoveFeedback() const;
    // Food sound `typeNum` of the sound manager (the sizzle on the grill, the fryer's bubbling).
    void FoodSound(int typeNum) const;
    // Frees the grill slot the item holds; it holds none afterwards.
    void LeaveGrillSlot();
    // Stops the cooking or burn timer that runs for the item.
    void StopGrillTimer();
    // A copy of `smoke` at `position`, turned as the grill's smoke puffs are.
    void SpawnSmoke(const rt::Prefab& smoke, const rt::Vector3& position) const;
};

}  // namespace FoodInfo
