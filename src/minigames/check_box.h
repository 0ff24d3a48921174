#pragma once
// The boxes of the drag and stack games, each a trigger that counts the pieces of its own
// number lying in it and reports them to the mini-game flow as they come and go.
//
// DragCheckBox: one of the three boxes of the drag game; six of its pieces complete it, and
// the entry that completes the last of the three wins the game. StackCheckBox: the one box
// of the stack game; its tenth piece wins. A complete box stops counting. A box shown again
// (its slot played again) starts empty.

#include <array>

#include "platform/scene/behaviour.h"

class DragCheckBox : public rt::Behaviour {
public:
    static constexpr int kBoxes = 3;
    // Pieces that complete a box.
    static constexpr int kFull = 6;

    // The box's place (scene): 0, 1 or 2 takes the pieces of that number.
    int myPos = -1;
    // The number of the pieces it takes (-1 none).
    int checkNum = -1;
    // Its pieces now inside.
    int checkCnt = 0;
    // The box still counts.
    bool isCount = true;
    // Box n of the drag game shown is complete.
    static std::array<bool, kBoxes> clearCheck;

    // Completes the box at its sixth piece; wins the game when all three are complete.
    void CheckCount();

protected:
    // A box shown starts empty, and with it its entry of clearCheck.
    void OnEnable() override;
    void OnTriggerEnter(rt::Collider& other) override;
    void OnTriggerExit(rt::Collider& other) override;

private:
    bool Takes(const rt::Collider& other) const;
};

class StackCheckBox : public rt::Behaviour {
public:
    // Pieces that win the stack game.
    static constexpr int kFull = 10;

    // The box's place (scene): 0, 1 or 2 takes the pieces of that number, any other 3.
    int myPos = -1;
    int checkNum = -1;
    int checkCnt = 0;
    bool isCount = true;

    // Wins the game at the tenth piece.
    void CheckCount();

protected:
    void OnEnable() override;
    void OnTriggerEnter(rt::Collider& other) override;
    void OnTriggerExit(rt::Collider& other) override;

private:
    bool Takes(const rt::Collider& other) const;
};
