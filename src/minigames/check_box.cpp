/*
 * Counts the game pieces lying in a box through its trigger events and passes each accepted entry
 * or exit to the mini-game flow as progress. Takes filters both events, CheckCount runs after each
 * accepted entry, and a full box leads to the win; the drag boxes get there through the shared
 * clearCheck flags, so the last one to fill speaks for all three.
 */
#include "minigames/check_box.h"

#include "minigames/drag_object.h"
#include "minigames/mini_game_manager.h"
#include "platform/physics/physics.h"

std::array<bool, DragCheckBox::kBoxes> DragCheckBox::clearCheck{};

void DragCheckBox::OnEnable() {
    checkNum = myPos >= 0 && myPos < kBoxes ? myPos : -1;
    checkCnt = 0;
    isCount = true;
    // The flags are shared by the three boxes of a game: each box clears its own, so that a
    // drag game played again is won only when its own three boxes are complete.
    if (checkNum >= 0) clearCheck[static_cast<size_t>(checkNum)] = false;
}

// Once isCount is false a full box refuses exits as well as entries, so a piece pulled out of it
// neither lowers the progress nor reopens the box.
bool DragCheckBox::Takes(const rt::Collider& other) const {
    const auto* piece = other.Object().GetComponent<DragObject>();
    return piece && piece->myNum == checkNum && isCount;
}

void DragCheckBox::OnTriggerEnter(rt::Collider& other) {
    if (!Takes(other)) return;
    if (MiniGameManager* flow = MiniGameManager::instance.Require(*this, "the drag game"))
        flow->DragMiniGameProgress(true);
    ++checkCnt;
    CheckCount();
}

void DragCheckBox::OnTriggerExit(rt::Collider& other) {
    if (!Takes(other)) return;
    if (MiniGameManager* flow = MiniGameManager::instance.Require(*this, "the drag game"))
        flow->DragMiniGameProgress(false);
    --checkCnt;
}

// With counts 6, 6 and 5 the third flag is still false and the loop returns; the sixth piece in
// that box sets it and the win follows.
void DragCheckBox::CheckCount() {
    if (checkCnt >= kFull && checkNum >= 0) {
        isCount = false;
        clearCheck[static_cast<size_t>(checkNum)] = true;
    }
    for (bool complete : clearCheck)
        if (!complete) return;
    if (MiniGameManager* flow = MiniGameManager::instance.Require(*this, "the drag game's win"))
        flow->OnClearBtn();
}

void StackCheckBox::OnEnable() {
    checkNum = myPos >= 0 && myPos <= 2 ? myPos : 3;
    checkCnt = 0;
    isCount = true;
}

bool StackCheckBox::Takes(const rt::Collider& other) const {
    const auto* piece = other.Object().GetComponent<CheckDragFood>();
    return piece && piece->myNum == checkNum && isCount;
}

void StackCheckBox::OnTriggerEnter(rt::Collider& other) {
    if (!Takes(other)) return;
    DragPulse(*this);
    if (MiniGameManager* flow = MiniGameManager::instance.Require(*this, "the stack game"))
        flow->StackMiniGameProgress(true);
    ++checkCnt;
    CheckCount();
}

void StackCheckBox::OnTriggerExit(rt::Collider& other) {
    if (!Takes(other)) return;
    if (MiniGameManager* flow = MiniGameManager::instance.Require(*this, "the stack game"))
        flow->StackMiniGameProgress(false);
    --checkCnt;
}

// At nine pieces this returns early; the tenth closes the box before the win is asked for.
void StackCheckBox::CheckCount() {
    if (checkCnt < kFull) return;
    isCount = false;
    if (MiniGameManager* flow = MiniGameManager::instance.Require(*this, "the stack game's win"))
        flow->OnClearBtn();
}
