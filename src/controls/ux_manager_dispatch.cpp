// The UXManager's selection, destination buttons and move dispatcher.

#include <span>

#include "controls/touch_manager.h"
#include "controls/ux_manager.h"
#include "core/stage_manager.h"
#include "food/all_food_info.h"
#include "food/grill_position_check.h"
#include "guests/guest_plate.h"
#include "guests/guest_tween.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_widgets.h"

namespace {

using FoodInfo::AllFoodInfo;
using FoodInfo::State;

// Plate buttons float this far above their plates.
constexpr rt::Vector3 kPlateBtnOffset{0, 0.8f, 0};
// Each food put on a plate within the reset delay drops from higher up.
constexpr rt::Vector3 kPlateDropRise{0, 0.75f, 0};
constexpr float kPlateDropY = 5;
constexpr float kPlateDropReset = 3;
// The catcher takes taps only once the tap that selected the item is over.
constexpr float kCatcherDelay = 0.01f;

void SetShown(rt::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

AllFoodInfo* UXManager::SelectedFood() const {
    return objTemp ? objTemp->GetComponent<AllFoodInfo>() : nullptr;
}

void UXManager::SetCatcherActive(bool interactable) {
    if (!selectPanelBG) return;
    if (rt::Button* button = selectPanelBG->GetComponent<rt::Button>())
        button->interactable = interactable;
}

GrillPositionCheck* UXManager::GrillFor(const AllFoodInfo& food) {
    GrillPositionCheck* grill = GrillPositionCheck::instance.Get();
    const bool offered = grill && grill->IsActiveAndEnabled() && grill->GrillCheck() &&
                         food.state == State::Real && food.IsPossibleGrill();
    return offered ? grill : nullptr;
}

TouchManager::FreePlaces UXManager::FreePlacesFor(const AllFoodInfo& food) const {
    TouchManager::FreePlaces places;
    if (const GrillPositionCheck* grill = GrillFor(food)) {
        const std::span<const rt::Vector3> slots = grill->Slots();
        std::span<bool> free = grill->fireCnt == 0 ? std::span<bool>(places.grill)
                                                   : std::span<bool>(places.smallGrill);
        for (size_t i = 0; i < slots.size() && i < free.size(); ++i)
            free[i] = slots[i] != rt::Vector3::Zero();
    }
    return places;
}

void UXManager::OnSelectPanel(AllFoodInfo& obj) {
    TouchUISet();
    if (objTemp) SelectBG();
    objTemp = &obj.Object();
    if (TouchManager* touch = TouchManager::instance.Require(*this, "the guide marks"))
        touch->OnGuideLine(obj);
    if (obj.state != State::Real) {
        SetShown(plateSelectPanel, true);
        SetShown(trashBtn, true);
    } else if (GrillFor(obj)) {
        SetShown(cookSelectPanel, true);
    }
    RestartSelectBGDelay();
}

void UXManager::RestartSelectBGDelay() {
    StopCoroutine(selectBGDelay_);
    selectBGDelay_ = StartCoroutine(SelectBGDelay());
}

rt::Task UXManager::SelectBGDelay() {
    SetShown(selectPanelBG, true);
    co_await rt::WaitForSeconds{kCatcherDelay};
    SetCatcherActive(true);
}

void UXManager::SelectBG() {
    if (AllFoodInfo* food = SelectedFood()) food->DeSelectedObject();
    DeSelected();
}

void UXManager::DeSelected() {
    if (TouchManager* touch = TouchManager::instance.Get()) touch->OffGuideLine();
    SetCatcherActive(false);
    SetShown(plateSelectPanel, false);
    SetShown(cookSelectPanel, false);
    SetShown(selectPanelBG, false);
    objTemp = nullptr;
    SetShown(trashBtn, false);
}

void UXManager::Done() {
    StopCoroutine(selectBGDelay_);
    DeSelected();
}

void UXManager::Refuse() {
    StopCoroutine(selectBGDelay_);
    SelectBG();
}

void UXManager::ClickMoveBtn(int btnNum) {
    AllFoodInfo* food = SelectedFood();
    if (!food) {
        Done();
        return;
    }
    if (btnNum >= 0 && btnNum < kPlateCount) {
        MoveToPlateBtn(btnNum);
    } else if (btnNum == kGrillBtn) {
        food->MoveToGrill();
        Done();
    } else {
        // No button sends another number; one that did must not leave the item hanging in
        // the air selected, so the selection is cancelled and the item drops back.
        Refuse();
    }
}

void UXManager::MoveToPlateBtn(int plate) {
    const size_t b = static_cast<size_t>(plate);
    if (!isSetting[b]) {
        Refuse();
        return;
    }
    AllFoodInfo& food = *SelectedFood();
    platesPos[b] = platesPos[b] + kPlateDropRise;
    ClearBurnFill(food);
    food.MoveToPlate(platesPos[b]);
    if (GuestPlate* guestPlate = guestPlates[b]) guestPlate->OnClearCntCheck(food.lastStateNum);
    StopCoroutine(platePosReset_);
    platePosReset_ = StartCoroutine(PlatePosReset());
    Done();
}

rt::Task UXManager::PlatePosReset() {
    co_await rt::WaitForSeconds{kPlateDropReset};
    for (rt::Vector3& p : platesPos)
        p.y = kPlateDropY;
}

void UXManager::OnTrashBtn() {
    if (AllFoodInfo* food = SelectedFood()) {
        ClearBurnFill(*food);
        food->MoveTrash(kTrashPos);
        StartCoroutine(food->DisableObj());
    }
    if (trashTong) trashTong->OnTrashLid();
    SetCatcherActive(false);
    SetShown(selectPanelBG, false);
    SetShown(trashBtn, false);
    SelectBG();
}

void UXManager::TouchUISet() {
    GrillPositionCheck* grill = GrillPositionCheck::instance.Get();
    if (grill && cookSelectPanel && grill->Object().ActiveInHierarchy())
        PlaceOver(*cookSelectPanel, grill->Object().Position());
    StageManager* stage = StageManager::instance.Get();
    if (!stage || !plateSelectPanel) return;
    for (int i = 0; i < kPlateCount; ++i) {
        rt::GameObject* plate = stage->plates[static_cast<size_t>(i)];
        rt::GameObject* btn = plateSelectPanel->GetChild(i);
        if (!plate || !plate->ActiveSelf()) break;
        if (!btn) continue;
        PlaceOver(*btn, plate->Position() + kPlateBtnOffset);
        btn->SetActive(true);
    }
}

void UXManager::GrillPanelChange(int grillCnt) {
    if (!cookSelectPanel) return;
    SetShown(cookSelectPanel->GetChild(0), grillCnt == 0);
    SetShown(cookSelectPanel->GetChild(1), grillCnt != 0);
}

bool UXManager::SettingCheckPlates() const {
    for (bool open : isSetting)
        if (open) return false;
    return true;
}
