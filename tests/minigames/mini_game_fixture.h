#pragma once
// Playing the mini-games of the game scene as a person does, for the mini-game tests: open the
// break of a slot through the break-time button, touch its start overlay, drop pieces into a
// box, claim the reward through the clear button.

#include <gtest/gtest.h>

#include <string>

#include "controls/ux_manager.h"
#include "core/prefs.h"
#include "minigames/mini_game_manager.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui_widgets.h"
#include "support/game_fixture.h"
#include "support/play_field.h"
#include "ui/ui_manager.h"

namespace testsupport {

inline MiniGameManager& Flow() {
    return *MiniGameManager::instance.Get();
}

inline std::string SlotPath(int slot) {
    return "MiniGames/Slot" + std::to_string(slot);
}

inline std::string OverlayPath(int slot) {
    return "Interface/MiniGames/Slot" + std::to_string(slot);
}

// Taps the break-time button and waits out the camera move to the stored slot.
inline void OpenBreak(GameFixture& game) {
    UXManager::instance.Get()->BreakTimeBtn(true);
    Click(game, At(game, "Interface/StartView/BreakTimeBtn"));
    game.Seconds(1.7);
    ASSERT_TRUE(Flow().IsShown());
}

// Stores `slot` as the next one and opens its break.
inline void OpenSlot(GameFixture& game, int slot) {
    Prefs::Set(game.Store(), Prefs::MiniGameCnt, slot);
    OpenBreak(game);
}

// Taps the start overlay of a knife or candy slot.
inline void TouchStart(GameFixture& game, int slot) {
    Click(game, At(game, OverlayPath(slot) + "/Start"));
}

inline float Progress() {
    return Flow().miniGameFill ? Flow().miniGameFill->FillAmount() : -1;
}

inline bool ClearShown(GameFixture& game) {
    return At(game, "Interface/MiniGames/ClearBtn").ActiveInHierarchy();
}

// Taps the clear button and waits until the coin burst has paid and closed the slot.
inline void Claim(GameFixture& game) {
    Click(game, At(game, "Interface/MiniGames/ClearBtn"));
    game.Seconds(2.5);
}

// Lets `piece` fall into `box` from above its middle, and waits until it lies there.
inline void DropInto(GameFixture& game, rt::GameObject& piece, const rt::GameObject& box,
                     rt::Vector3 offset = {}) {
    piece.SetPosition(box.Position() + rt::Vector3{0, 2.5f, 0} + offset);
    if (auto* body = piece.GetComponent<rt::Rigidbody>()) body->SetVelocity(rt::Vector3::Zero());
    game.Seconds(1.2);
}

// Lifts `piece` out of its box onto the table in front.
inline void LiftOut(GameFixture& game, rt::GameObject& piece, const rt::GameObject& box) {
    piece.SetPosition(box.Position() + rt::Vector3{0, 0.8f, -3.6f});
    if (auto* body = piece.GetComponent<rt::Rigidbody>()) body->SetVelocity(rt::Vector3::Zero());
    game.Seconds(1.0);
}

}  // namespace testsupport
