#pragma once
// The draggable pieces of the drag and stack games. Pressed, a piece pulses the phone, stops
// falling and rides 1 unit above the pointer plane at height 4.5, keeping its offset from the
// finger; released, it drops under physics.
//
// DragObject is one solid piece numbered for its box (drag game). DragRealFood is a piece
// made of a body and two loose parts (children 0 and 1, each with a body of its own), which
// are held with it while it is dragged (stack game).

#include "minigames/drag_piece.h"

class DragObject : public DragPiece {
public:
    // The number of the box this piece belongs to (scene; -1 none).
    int myNum = -1;

protected:
    float PlaneHeight() const override;
    float RideHeight() const override;
    void Pressed() override;
    void OnPointerUp() override;
};

class DragRealFood : public DragPiece {
protected:
    float PlaneHeight() const override;
    float RideHeight() const override;
    void Pressed() override;
    void OnPointerUp() override;

private:
    // The piece's body and the bodies of its loose parts made kinematic (or not).
    void SetKinematic(bool kinematic);
};

// Marks a piece of the stack game with the number of the box that takes it.
class CheckDragFood : public rt::Behaviour {
public:
    // The number of the box this piece belongs to (scene; -1 none).
    int myNum = -1;
};

// Shared by the pieces' presses: a medium haptic pulse when vibration is on.
void DragPulse(const rt::Behaviour& piece);
// Shared by the pieces' presses and the candy's swallows: the object-touch sound.
void TouchSound();
