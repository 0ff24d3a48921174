#pragma once
// The sushi station's two boards, left (0) and right (1). A salmon or egg sent to a free board
// flies over it (MoveSushi of the topping) together with the next rice ball of the rice stack
// and the next wasabi dab of that board's wasabi stack: the rice drops onto the board, the
// topping onto the rice, and the rice and wasabi join the topping, so that the finished sushi
// moves as one piece. A stack's next piece is always its child 0, because a piece in use leaves
// the stack; it comes back to the stack's end when the sushi it belongs to is hidden.

#include <array>

#include "platform/fwd.h"
#include "platform/math/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"
#include "platform/scene/object.h"

class SushiController : public rt::Behaviour {
public:
    // Global instance slot, taken at wake if empty.
    static rt::InstanceSlot<SushiController> instance;

    // --- scene -------------------------------------------------------------------------------
    // The rice stack: its children are the rice balls still waiting.
    rt::GameObject* sushiRice = nullptr;
    // The wasabi stacks of the left and the right board.
    rt::GameObject* wasabiLeft = nullptr;
    rt::GameObject* wasabiRight = nullptr;

    // --- state -------------------------------------------------------------------------------
    // Board 0 / 1 is busy: set by the dispatcher, cleared when its sushi is served or thrown
    // away, and by the day reset.
    bool isLeftSushi = false;
    bool isRightSushi = false;
    // The index of the piece taken from a stack: always its first.
    int riceCnt = 0;
    // The topping last laid on each board (it is there while the board is busy).
    std::array<rt::Ref<rt::GameObject>, 2> toppings{};

    // Sends the next rice ball and the board's next wasabi dab to the board at `targetPos`
    // (world): the wasabi joins the rice, the rice joins `sushiTr`, the topping's main body.
    // Called by the dispatcher right after the topping's MoveSushi.
    void MakeSushi(const rt::Vector3& targetPos, rt::GameObject& sushiTr, bool isLeft);
    void SetLeftSushi(bool busy) { isLeftSushi = busy; }
    void SetRightSushi(bool busy) { isRightSushi = busy; }
    bool GetLeftSushi() const { return isLeftSushi; }
    bool GetRightSushi() const { return isRightSushi; }
    // True while the rice stack and the wasabi stack of the board (left or right) each still
    // hold a piece.
    bool HasPieces(bool isLeft) const;
    // Listener of the day-clear event: both boards free.
    void ClearDay_Sushi();

protected:
    void Awake() override;
    void Start() override;
};
