#pragma once
// One chopping board: its touch area and the pile of cut pieces lying on it. The board is busy
// (isSlice) from the moment its knife starts a cut until the pile leaves it. When the knife is
// done the board collects the pile: every piece within 1.5 of the board on its layers. A tap on
// the loaded board picks the whole pile up (lifted 1 unit the first time; put back where it was
// lifted to when it is picked up again) and opens the plate selection; the pile is then served
// to a plate or thrown away as one, each piece flying there after the one before, and the board
// is free again at once. A dropped selection lets the pile fall back onto the board.
//
// The pile names its dish by its food piece, the one piece that carries the ingredient's food
// information (FirstPiece): a pile without it cannot be served.

#include <cstdint>
#include <vector>

#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/scene/behaviour.h"

namespace FoodInfo {
class AllFoodInfo;
}

class SliceObjMove final : public rt::Behaviour {
public:
    // --- scene -------------------------------------------------------------------------------
    // The layers the pile is collected from.
    uint32_t mask = 0;

    // --- state -------------------------------------------------------------------------------
    // The pieces on the board (their colliders); empty when none.
    std::vector<rt::Ref<rt::Collider>> sliceObj;
    // A cut has started or a pile lies on the board: the board takes no new ingredient.
    bool isSlice = false;
    // A pile lies on the board and answers a press.
    bool isOn = false;
    // The next pick-up lifts the pile and records where it lifted each piece to.
    bool isPosCheck = true;
    // Where each piece was lifted to, in the order of sliceObj.
    std::vector<rt::Vector3> firstPos;
    // The food information of the pile: the first piece collected that carries it, or none.
    rt::Ref<FoodInfo::AllFoodInfo> firstSliceObj;
    // The pile is picked up and the plate selection open.
    bool isSelected = false;

    // Collects the pile on the board; the board is loaded. Called by the knife after its last
    // stroke.
    void SliceObjs();
    // The same as SliceObjs.
    void StartSliceMove();
    // Timed sequence, started by the controls: sends every piece to `platePos` (a plate's drop
    // point, or the trash), 0.01 s apart; the board is free from its start.
    rt::Task SliceObjsStart(rt::Vector3 platePos);
    // The selection was dropped: the pile falls back onto the board.
    void DeSelectObj();
    // Listener of the day-clear event: every piece on the board hidden, the board free.
    void ClearDay_SliceObj();
    // The pile's food piece while it is still in the pile and shown, else null.
    FoodInfo::AllFoodInfo* FirstPiece() const;
    // How many cut pieces (pieces of the slice pool) lie on the board now, collected or not.
    int CutPieces() const;

protected:
    void Start() override;
    // A press on a pile that may be picked up: a haptic pulse when vibration is on, and the
    // touch sound.
    void OnPointerDown() override;
    void OnPointerUp() override;

private:
    // Every piece's body: kinematic or not.
    void SetKinematic(bool kinematic);
};
