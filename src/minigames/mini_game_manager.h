#pragma once
// The break-time mini-games: sixteen slots played in a fixed cycle, the stored counter naming
// the next one. The manager shows the slot when the camera has reached it, starts a knife or
// candy game on a touch of its start overlay (the drag and stack games answer touches at
// once), fills the slot's progress bar as the game reports, shows the clear button when the
// game is won, pays the reward of 50 through the coin effect and, when that ends, closes the
// slot, advances and stores the counters and goes back to the start view.
//
// A slot's world: child 0 its camera rig (whose child 0 is the clear effect), child 1 the
// knife plane of a knife game, child 2 shown when a knife game starts, child 3 hidden when a
// candy game starts. A slot's overlay: child 0 the start overlay, child 1 the progress bar
// (child 1 its fill, child 3 its icon), child 3 hidden when a candy game starts.
//
// Every slot starts from its scene state each time it is shown (its pieces, counts and
// flags, the fill), so that a slot met again in the next round of the cycle plays as new.

#include <array>

#include "platform/fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"
#include "platform/tween/tween.h"

class MiniGameManager : public rt::Behaviour {
public:
    static constexpr int kSlotCount = 16;
    // What a won mini-game pays.
    static constexpr int kReward = 50;
    // Progress steps of the games.
    static constexpr float kSliceStep = 0.04f;
    static constexpr float kDragStep = 0.056f;
    static constexpr float kStackStep = 0.1f;
    static constexpr float kCandyStep = 0.02f;

    // Global instance slot, taken at wake if empty.
    static rt::InstanceSlot<MiniGameManager> instance;

    // --- scene -------------------------------------------------------------------------------
    // The slot worlds and their overlays, slot i at index i (a missing one is skipped).
    std::array<rt::GameObject*, kSlotCount> miniGameSet{};
    std::array<rt::GameObject*, kSlotCount> miniGameUISet{};
    rt::GameObject* clearBtn = nullptr;
    // The object of the mini-game coin effect.
    rt::GameObject* moneyEffect = nullptr;

    // --- state -------------------------------------------------------------------------------
    // The current slot's progress fill and icon.
    rt::Image* miniGameFill = nullptr;
    rt::RectTransform* miniGameIcon = nullptr;
    // The icon's running pulse.
    rt::Tween twtemp;
    // The current slot, 0..15.
    int miniGameCnt = 0;

    // Whether `slot` holds the candy game (3, 7, 11, 15).
    static bool IsCandySlot(int slot);
    // The stored next slot, read into 0..15: a value outside is read as 0, with one store
    // diagnostic.
    static int StoredMiniGameCnt(const rt::Store& store);

    // Shows the stored slot with its start overlay; called by the views when the camera has
    // reached the mini-game.
    void OnPlayMiniGame();
    // The start overlay `btn` of a knife or candy slot was touched: the game starts, the
    // overlay hides.
    void OnTouch(rt::GameObject& btn);
    // Progress reports of the games (see the steps above); the fill stays within 0..1.
    void SliceMiniGameProgress();
    void DragMiniGameProgress(bool isTrue);
    void StackMiniGameProgress(bool isTrue);
    void CandyMiniGameProgress();
    // The game is won: the clear effect and the clear button show. A second report of the
    // same game changes nothing.
    void OnClearBtn();
    // The clear button: the coin effect pays the reward.
    void OnMiniClearBtn();
    // The coin effect ended: the slot closes, the counters advance and are stored, the start
    // view returns with the start button.
    void ClearMiniGame();

    // For the state line: a slot is shown, it was started (touched, or a drag or stack game),
    // it was won.
    bool IsShown() const { return shown_; }
    bool IsStarted() const { return started_; }
    bool IsCleared() const { return cleared_; }

protected:
    void Awake() override;

private:
    rt::GameObject* Slot() const;
    rt::GameObject* Overlay() const;
    // The clear effect of the current slot (child 0 of its camera rig), or null.
    rt::GameObject* ClearEffect() const;
    void AddProgress(float step);
    // The slot counter moves on and is stored with the played count.
    void Advance();
    // Puts the current slot back into its scene state.
    void ResetSlot();
    // Back to the start view with the start button.
    void BackToStart();

    bool shown_ = false;
    bool started_ = false;
    bool cleared_ = false;
};
