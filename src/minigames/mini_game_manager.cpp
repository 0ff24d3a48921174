/*
 * Runs one break-time mini-game from showing to reward and moves on to the next slot.
 * OnPlayMiniGame picks the stored slot, resets and shows it; OnTouch starts the slice and candy
 * games; the progress calls fill the overlay's bar; OnClearBtn marks the win, OnMiniClearBtn
 * starts the money effect, and ClearMiniGame hides the game, advances the cycle and returns to the
 * start view. The flags shown_, started_ and cleared_ guard this order, and miniGameCnt picks both
 * the slot and its overlay.
 */
#include "minigames/mini_game_manager.h"

#include <string>

#include "audio/audio_manager.h"
#include "chopping/slice_pooling_manager.h"
#include "controls/ux_manager.h"
#include "core/camera_test_move.h"
#include "core/prefs.h"
#include "core/stage_manager.h"
#include "core/view_controller.h"
#include "minigames/mini_game_slot.h"
#include "minigames/slice_mini_game.h"
#include "minigames/slicer_plane_mini_game.h"
#include "minigames/small_candy_controller.h"
#include "platform/engine.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"
#include "services/facebook_manager.h"
#include "ui/money_effect.h"

rt::InstanceSlot<MiniGameManager> MiniGameManager::instance{"MiniGameManager"};

namespace {

constexpr float kPulseScale = 1.3f;
constexpr float kFullPulseScale = 1.5f;
constexpr float kPulseLeg = 0.1f;

rt::GameObject* ChildOf(rt::GameObject* object, int index) {
    return object ? object->GetChild(index) : nullptr;
}

void Show(rt::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void PlayUISound(int soundNum) {
    if (AudioManager* audio = AudioManager::instance.Get()) audio->OnUISound(soundNum);
}

}  // namespace

void MiniGameManager::Awake() {
    instance.Take(*this);
}

// Slots run in groups of four with the candy game last: 3 and 7 give remainder 3, while 4 gives 0.
bool MiniGameManager::IsCandySlot(int slot) {
    return slot % 4 == 3;
}

// The number becomes an array index, so one outside the range turns into 0 here; the store itself
// keeps the old value until Advance writes the next slot.
int MiniGameManager::StoredMiniGameCnt(const rt::Store& store) {
    const int stored = Prefs::Get(store, Prefs::MiniGameCnt);
    if (stored >= 0 && stored < kSlotCount) return stored;
    store.Warn("\"MiniGameCnt\" holds " + std::to_string(stored) + ", outside 0.." +
               std::to_string(kSlotCount - 1) + "; playing mini-game slot 0");
    return 0;
}

// Relies on StoredMiniGameCnt and the wrap in Advance to keep miniGameCnt a valid index.
rt::GameObject* MiniGameManager::Slot() const {
    return miniGameSet[static_cast<size_t>(miniGameCnt)];
}

rt::GameObject* MiniGameManager::Overlay() const {
    return miniGameUISet[static_cast<size_t>(miniGameCnt)];
}

rt::GameObject* MiniGameManager::ClearEffect() const {
    return ChildOf(ChildOf(Slot(), 0), 0);
}

void MiniGameManager::OnPlayMiniGame() {
    miniGameCnt = StoredMiniGameCnt(GetEngine().GetStore());
    rt::GameObject* slot = Slot();
    rt::GameObject* overlay = Overlay();
    if (!slot || !overlay) {
        // A slot the scene does not hold cannot be played: the break ends without a reward
        // and the cycle moves on, rather than leaving the player in an empty view.
        GetEngine().Log("mini-game slot " + std::to_string(miniGameCnt) +
                        " is missing from the scene; the break ends without a game");
        Advance();
        BackToStart();
        return;
    }
    ResetSlot();
    overlay->SetActive(true);
    Show(ChildOf(overlay, 0), true);
    slot->SetActive(true);
    shown_ = true;
    cleared_ = false;
    // The drag and stack games have no start step: their pieces answer touches at once.
    started_ = !slot->GetComponent<SliceMiniGame>() &&
               !slot->GetComponentInChildren<SmallCandyController>(true);
}

void MiniGameManager::ResetSlot() {
    rt::GameObject* slot = Slot();
    if (auto* saved = slot->GetComponent<MiniGameSlot>()) saved->Restore();
    // The pulse is stopped before the icon's scale is set back to 1 below, or it would go on
    // writing its own scale.
    twtemp.Kill();
    rt::GameObject* bar = ChildOf(Overlay(), 1);
    rt::GameObject* fill = ChildOf(bar, 1);
    rt::GameObject* icon = ChildOf(bar, 3);
    miniGameFill = fill ? fill->GetComponent<rt::Image>() : nullptr;
    miniGameIcon = icon ? icon->GetComponent<rt::RectTransform>() : nullptr;
    if (miniGameFill) miniGameFill->SetFillAmount(0);
    if (icon) icon->SetLocalScale(rt::Vector3::One());
    Show(ChildOf(Overlay(), 3), true);
    Show(ClearEffect(), false);
}

// Drag and stack slots arrive here with started_ already true, so a touch does nothing for them.
// When a needed component is missing, the method returns with started_ still false and the button
// left as it was.
void MiniGameManager::OnTouch(rt::GameObject& btn) {
    rt::GameObject* slot = shown_ ? Slot() : nullptr;
    if (!slot || started_) return;
    PlayUISound(AudioManager::kMiniGameTap);
    if (IsCandySlot(miniGameCnt)) {
        auto* candy = slot->GetComponentInChildren<SmallCandyController>(true);
        if (!candy) return;
        Show(ChildOf(slot, 3), false);
        Show(ChildOf(Overlay(), 3), false);
        candy->StartMiniGame();
    } else {
        auto* knife = slot->GetComponent<SliceMiniGame>();
        rt::GameObject* planeObject = ChildOf(slot, 1);
        auto* plane = planeObject ? planeObject->GetComponent<SlicerPlaneMiniGame>() : nullptr;
        if (!knife || !plane) return;
        knife->SetEnabled(true);
        // The day clear hides the plane's object: it is shown again with its game.
        planeObject->SetActive(true);
        plane->SetEnabled(true);
        if (rt::GameObject* rig = ChildOf(slot, 0))
            if (auto* pan = rig->GetComponent<CameraTestMove>()) pan->StartTween();
        Show(ChildOf(slot, 2), true);
    }
    started_ = true;
    btn.SetActive(false);
}

void MiniGameManager::AddProgress(float step) {
    if (!miniGameFill) return;
    miniGameFill->SetFillAmount(miniGameFill->FillAmount() + step);
    if (!miniGameIcon) return;
    rt::GameObject& icon = miniGameIcon->Object();
    // A pulse cut short leaves the icon enlarged, say at 1.2, and the new two-leg pulse would then
    // return to 1.2 instead of 1.
    if (twtemp.IsActive()) {
        twtemp.Kill();
        icon.SetLocalScale(rt::Vector3::One());
    }
    // The fill is read back after the step, so the step that fills the bar gets the larger pulse;
    // two legs of 0.1 s take the icon out and back in 0.2 s.
    const float to = miniGameFill->FillAmount() >= 1 ? kFullPulseScale : kPulseScale;
    twtemp = rt::tween::Scale(icon, to, kPulseLeg)
                 .SetEase(rt::Ease::Linear)
                 .SetLoops(2, rt::LoopType::PingPong);
}

void MiniGameManager::SliceMiniGameProgress() {
    AddProgress(kSliceStep);
}

void MiniGameManager::DragMiniGameProgress(bool isTrue) {
    AddProgress(isTrue ? kDragStep : -kDragStep);
}

void MiniGameManager::StackMiniGameProgress(bool isTrue) {
    AddProgress(isTrue ? kStackStep : -kStackStep);
}

void MiniGameManager::CandyMiniGameProgress() {
    AddProgress(kCandyStep);
}

// Repeated win reports for one game stop here, as do reports with no game shown; cleared_ then
// stays set until Advance.
void MiniGameManager::OnClearBtn() {
    if (!shown_ || cleared_) return;
    cleared_ = true;
    PlayUISound(AudioManager::kDayClear);
    Show(ClearEffect(), true);
    if (miniGameCnt == 2) Show(ChildOf(Slot(), 2), false);
    Show(clearBtn, true);
}

void MiniGameManager::OnMiniClearBtn() {
    if (!cleared_) return;
    Show(clearBtn, false);
    if (!moneyEffect) return ClearMiniGame();
    moneyEffect->SetActive(true);
    if (auto* coins = moneyEffect->GetComponent<MoneyEffect>()) coins->OnMiniGameMoney();
}

// Slot, Overlay and ClearEffect all go by miniGameCnt, so hiding has to come before Advance;
// afterwards they would name the next slot's objects. The count is also reported before Advance
// raises it: a miniNum of 4 is sent as 4 and stored as 5.
void MiniGameManager::ClearMiniGame() {
    StageManager* stage = StageManager::instance.Require(*this, "counting the mini-games");
    if (FacebookManager* fb = FacebookManager::instance.Require(*this, "the mini-game clear"))
        fb->MiniClearStage(stage ? stage->miniNum : 0);
    Show(Slot(), false);
    Show(Overlay(), false);
    Show(ClearEffect(), false);
    Show(clearBtn, false);
    Advance();
    BackToStart();
}

// After slot kSlotCount - 1 the cycle wraps to 0. Without a StageManager the slot still moves on,
// but the stored MiniNum stays as it was.
void MiniGameManager::Advance() {
    shown_ = started_ = cleared_ = false;
    miniGameCnt = miniGameCnt == kSlotCount - 1 ? 0 : miniGameCnt + 1;
    StageManager* stage = StageManager::instance.Get();
    if (stage) ++stage->miniNum;
    rt::Store& store = GetEngine().GetStore();
    Prefs::Set(store, Prefs::MiniGameCnt, miniGameCnt);
    if (stage) Prefs::Set(store, Prefs::MiniNum, stage->miniNum);
    store.Flush();
}

// Also the way out when a slot is missing from the scene, so it touches nothing of the slot
// itself.
void MiniGameManager::BackToStart() {
    if (ViewController* views = ViewController::instance.Require(*this, "the start view")) {
        views->OnStartView();
        views->MiniGameLight(false);
    }
    if (SlicePoolingManager* pool = SlicePoolingManager::instance.Get()) pool->OffAllObjects();
    Show(moneyEffect, false);
    if (UXManager* ux = UXManager::instance.Require(*this, "the start button"))
        ux->BreakTimeBtn(false);
}
