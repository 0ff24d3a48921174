#pragma once
// The food item behaviour of every kind but meat, salmon and egg: how an item answers the
// player's press, how it is selected and deselected, how it travels to a plate, the trash or
// the grill, what touching the grill does to it, its cooking colour, cooking and burning, and
// its return to the shelf when a day is cleared.
//
// The item's object carries the physics body and collider; child 0 is the visible model, whose
// material the cooking recolours; the fried look of a shrimp, onion or doughnut is child 1.
// Sent to the fryer, the item drops into its basket and the fryer fries it; sent to a chopping
// board, it lands there and leaves its model lying on the board for the knife (the item itself
// hides until the day reset takes the model back).
//
// Layers: 16 while the item flies to the grill or a board (it passes through everything), 9
// for a model left on a board, 0 otherwise. One burn timer per stay on the grill: lifting the
// item off starts the next stay.

#include <array>
#include <memory>
#include <vector>

#include "food/all_food_info.h"
#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"

class FoodObject : public FoodInfo::AllFoodInfo {
public:
    // The layer of food flying to the grill or a board; it collides with nothing.
    static constexpr int kFlightLayer = 16;
    // The layer of a model left lying on a chopping board (or in the juice machine).
    static constexpr int kBoardLayer = 9;
    // The dough bowl's child that holds its churros, and how many of them it resets itself.
    static constexpr int kChurrosChild = 3;
    static constexpr int kChurrosTemp = 10;
    // The child that shows the fried look of a shrimp, onion or doughnut.
    static constexpr int kFriedLookChild = 1;

    // --- scene -------------------------------------------------------------------------------
    // Smoke puff spawned when the item touches the grill, is cooked and burns.
    rt::Prefab smokeEffect;
    // Cooked colour.
    rt::Color grillCol = rt::Color::Black();
    // Fill the cooking timer adds per tick.
    float cookTime = 0.01f;

    // --- recorded when the item starts -----------------------------------------------------
    // Copy of the model's material as it was, and the model's own material.
    std::shared_ptr<rt::Material> realMat;
    std::shared_ptr<rt::Material> myMat;
    rt::Rigidbody* rb = nullptr;
    // The local scale the item returns to after the selection pulse and at each move.
    rt::Vector3 startScale{};
    // Start-of-scene local scales: [0] the item's, [1] child 0's, [2] child 1's.
    std::array<rt::Vector3, 3> resetScale{};
    // The shelf place.
    rt::Vector3 startPos{};
    rt::Quaternion startRot = rt::Quaternion::Identity();
    // The scene values of lastStateNum and state, for the day reset.
    int stateNumTemp = -1;
    FoodInfo::State stateTemp = FoodInfo::State::Real;
    // Child 0 when the item started: the visible model.
    rt::GameObject* myChild = nullptr;
    // The parent when the item started.
    rt::GameObject* myParent = nullptr;
    // The dough bowl's first churros (children of its child 3).
    std::array<rt::GameObject*, kChurrosTemp> churrosTemp{};

    // --- state -------------------------------------------------------------------------------
    bool isSelected = false;
    // Landed on a grill slot (cooking while Real).
    bool isGrill = false;
    // A grill timer (cooking or burning) was started for the current stay on the grill.
    bool isOnGrill = false;
    bool isBurn = false;
    // Served: presses are ignored until the day reset.
    bool isPlate = false;
    // Not yet touched the grill since the last day reset.
    bool isFirst = true;
    // The fryer basket it was put into.
    int friedNum = -1;
    rt::Tween scaleTween;
    // A sugar's or candy's drop back to its height after a cancelled selection.
    rt::Tween sugarTween;
    // The timer element shown over the item.
    rt::GameObject* timerTemp = nullptr;
    // The cooking colour tweens (colour, emission colour).
    std::array<rt::Tween, 2> colorTween{};
    // Where the grill slot taken lies.
    rt::Vector3 grillPosTemp{};

    void MoveObject(const rt::Vector3& targetPos) override;
    void MoveToPlate(const rt::Vector3& targetPos) override;
    void MoveToGrill() override;
    void MoveTrash(const rt::Vector3& targetPos) override;
    void MoveFried(const rt::Vector3& targetPos, int friedNum) override;
    void DeSelectedObject() override;
    void FoodColorTween() override;
    void SetTimerTemp(rt::GameObject* timertemp) override;
    void GrilledObject() override;
    void BurnObj() override;

    // Carries the dough bowl to waffle iron `waffleCnt` (0 left, 1 right), pours the batter
    // (the iron bakes) and brings the bowl back to where it was lifted, Real again.
    void MoveWaffle(int waffleCnt);
    // Carries a sugar over head `machienCnt` (0 left, 1 right) of the cotton-candy machine,
    // pours it and brings it back to its shelf, where the head starts growing the candy.
    void MoveCandy(int machienCnt);
    // Presses the bowl's next churro into basket 0 of the fryer, which fries it, and carries
    // the bowl back; with basket 0 busy the bowl drops back where it was.
    void MoveChurros();
    // The dough bowl's day reset of its first churros: hidden at the holder's origin.
    void ChurrosReset();
    // Flies onto a chopping board (or into the juice machine) at `targetPos`; on landing the
    // model is left there on its own, with a body and a collider of its own on layer 9, and
    // the item hides. Called by the controls.
    void MoveChopping(const rt::Vector3& targetPos);
    // The selection pulse: 1.2 times bigger at once, then pulsing up to 1.44 times.
    void SelectTween();
    // Ends the selection without dropping the item.
    void SelectedCancel();
    // Layer 16 for the flight (true), 0 after it, for the item and its model.
    void MoveObjectLayer(bool isStart);
    // The day-clear reset: back to the shelf place, scale, colour and scene state.
    void ClearDay_FoodObj();

protected:
    void Start() override;
    // A juice cup is shown empty: it cannot be picked up before the machine has filled it.
    void OnEnable() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnCollisionEnter(const rt::Collision& collision) override;

private:
    void SetBody(bool kinematic, bool gravity);
    // Lifts the selected item to height `y` above where it lies and starts the pulse.
    void Lift(float y);

    // Called when a flight to a board ends: the model stays, the item hides.
    void LeaveModel();
    // The model's body and collider that LeaveModel gave it, removed again.
    void TakeModelBack();
    // A fried item leaves its basket for `target`: the fryer lowers and frees it. A churro
    // turns to lie across its flight; the point it flies to instead is returned.
    rt::Vector3 LeaveBasket(const rt::Vector3& target);
    // A juice cup leaves its rack: the next cup shows, the machine it stood in is free, and
    // the cup is taken out of the rack.
    void LeaveJuiceRack();
    // A waffle leaves its iron: the iron it was baked on is free and the waffle is out of the
    // stack.
    void LeaveIron();
    // A cotton candy leaves its head: the head it stands over is free.
    void LeaveCandyHead(bool trash);
    // The kinds that rest on a kinematic body (cotton candy and the sugars).
    bool RestsKinematic() const;
    // Kills the tweens of a carry to a station and back.
    void StopCarry();

    rt::Tween moveTween_;
    rt::Tween turnTween_;
    // The tweens of the dough bowl's and the sugars' carries, and of a churro pressed out.
    std::vector<rt::Tween> carry_;
};
