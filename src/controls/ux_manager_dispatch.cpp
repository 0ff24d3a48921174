// The UXManager's selection, destination buttons and move dispatcher.

#include <span>

#include "audio/audio_manager.h"
#include "chopping/slice_obj_move.h"
#include "chopping/slicer_plane.h"
#include "controls/touch_manager.h"
#include "controls/ux_manager.h"
#include "core/stage_manager.h"
#include "food/all_food_info.h"
#include "food/candy_machien_controller.h"
#include "food/food_object.h"
#include "food/fried_controller.h"
#include "food/grill_position_check.h"
#include "food/juice_controller.h"
#include "food/sushi_controller.h"
#include "food/waffle_controller.h"
#include "guests/guest_plate.h"
#include "guests/guest_tween.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_widgets.h"

namespace {

using FoodInfo::AllFoodInfo;
using FoodInfo::FoodName;
using FoodInfo::State;

// Plate buttons float this far above their plates.
constexpr rt::Vector3 kPlateBtnOffset{0, 0.8f, 0};
// Each food put on a plate within the reset delay drops from higher up.
constexpr rt::Vector3 kPlateDropRise{0, 0.75f, 0};
constexpr float kPlateDropY = 5;
constexpr float kPlateDropReset = 3;
// The catcher takes taps only once the tap that selected the item is over.
constexpr float kCatcherDelay = 0.01f;
// An ingredient flies this high over its board before it drops onto it.
constexpr float kBoardDropY = 4;
// The fryer's baskets: their station timers and where food flies to drop into them.
constexpr int kLeftBasketTimer = 8, kRightBasketTimer = 9, kOneBasketTimer = 5;
constexpr int kFirstBoardTimer = 3;
constexpr float kLeftBasketX = 1.1f, kRightBasketX = 3.06f;
constexpr float kBasketDropY = 5, kBasketDropZ = 4.5f, kSalmonBasketDropZ = 4.0f;
// A salmon lies smaller in the basket.
constexpr float kSalmonInBasket = 0.8f;
// The juice machines: the tap's side is read against this point between them; the fruit
// flies over the machine's press, and each machine has its station timer.
constexpr rt::Vector3 kJuiceTapPoint{2.28f, 3.11f, 3.75f};
// The juice bar floats over the machines' lids, clear of the cups a tap on it must not pick.
constexpr rt::Vector3 kJuiceBtnPoint{kJuiceTapPoint.x, 6.2f, 5.05f};
constexpr float kJuiceDropX[2] = {1.1f, 3.15f};
constexpr float kJuiceDropY = 5, kJuiceDropZ = 4.9f;
constexpr int kJuiceTimer[2] = {10, 11};
constexpr int kWaffleTimer[2] = {12, 13};
constexpr int kSushiTimer[2] = {6, 7};
// A topping flies this high over its board before it drops onto the rice.
constexpr rt::Vector3 kSushiOver{0, 3, 0};
constexpr rt::Vector3 kSushiBtnRise{0, 1.2f, -0.85f};
constexpr int kChurrosTimer = 14;
constexpr int kCandyTimer[2] = {15, 16};
constexpr rt::Vector3 kCandyBtnRise{0, 0.4f, -0.9f};
// The waffle and churros bars float over their stations, clear of the dishes lying there.
constexpr rt::Vector3 kWaffleBtnRise{0, 3.0f, 0};
constexpr rt::Vector3 kChurrosBtnRise{0, 5.6f, 0};

// The fryer in use while it stands on the play field, else null.
FriedController* ShownFryer() {
    FriedController* fryer = FriedController::instance.Get();
    return fryer && fryer->Object().ActiveInHierarchy() ? fryer : nullptr;
}

// The cotton-candy machine while it stands on the play field, else null.
CandyMachienController* ShownCandyMachine() {
    CandyMachienController* machine = CandyMachienController::instance.Get();
    return machine && machine->Object().ActiveInHierarchy() ? machine : nullptr;
}

// The waffle irons while they stand on the play field, else null.
WaffleController* ShownWaffles() {
    WaffleController* irons = WaffleController::instance.Get();
    return irons && irons->Object().ActiveInHierarchy() ? irons : nullptr;
}

void SetShown(rt::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

AllFoodInfo* UXManager::SelectedFood() const {
    return objTemp ? objTemp->GetComponent<AllFoodInfo>() : nullptr;
}

SliceObjMove* UXManager::SelectedSlice() const {
    return objTemp ? objTemp->GetComponent<SliceObjMove>() : nullptr;
}

float UXManager::TapOffset(const rt::Vector3& world) const {
    if (!subCam) return 0;
    return GetEngine().GetInput().PointerPosition().x - subCam->WorldToScreenPoint(world).x;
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
    places.boards = FreeBoardsFor(food);
    // The one-basket fryer's mark is [0]; the two baskets of the other are [1] and [2].
    const std::array<bool, kBaskets> baskets = FreeBasketsFor(food);
    const FriedController* fryer = ShownFryer();
    if (fryer && fryer->myType == FriedController::FriedType::Two) {
        places.fried[1] = baskets[0];
        places.fried[2] = baskets[1];
    } else {
        places.fried[0] = baskets[0];
    }
    AddFreeSides(food, places);
    return places;
}

void UXManager::AddFreeSides(const AllFoodInfo& food, TouchManager::FreePlaces& places) const {
    if (const SushiController* sushi = SushiController::instance.Get();
        sushi && food.IsPossibleSushi() && sushiBoardSet && sushiBoardSet->ActiveInHierarchy())
        places.sushi = {!sushi->isLeftSushi && sushi->HasPieces(true),
                        !sushi->isRightSushi && sushi->HasPieces(false)};
    const JuiceController* juice = JuiceController::instance.Get();
    if (juice && food.IsPossibleJuice() && juice->juiceMachien[0] &&
        juice->juiceMachien[0]->ActiveInHierarchy())
        places.juice = {!juice->isLeftJuice && juice->FrontCup(0),
                        !juice->isRightJuice && juice->FrontCup(1)};
    if (const WaffleController* irons = ShownWaffles(); irons && food.myName == FoodName::Dough)
        places.waffle = {!irons->isLeftWaffle && irons->WafflesLeft(0) > 0,
                         !irons->isRightWaffle && irons->WafflesLeft(1) > 0};
    if (const CandyMachienController* machine = ShownCandyMachine();
        machine && food.IsPossibleCandy())
        for (int m = 0; m < CandyMachienController::kHeads; ++m) {
            const rt::GameObject* holder = machine->Holder(m, food.myName);
            places.candy[static_cast<size_t>(m)] =
                !(m == 0 ? machine->isLeftCandy : machine->isRightCandy) && holder &&
                holder->ChildCount() > 0;
        }
    const FriedController* fryer = ShownFryer();
    if (fryer && food.IsPossibleChurros()) {
        const rt::GameObject* holder = food.Object().GetChild(FoodObject::kChurrosChild);
        places.churros = fryer->IsFree(0) && holder && holder->ChildCount() > 0;
        // The churros press stands in for the fryer's own offer of the dough bowl.
        places.fried = {};
    }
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
    } else {
        if (GrillFor(obj)) SetShown(cookSelectPanel, true);
        OfferBoardsAndFryer(obj);
        // Which board, machine or iron is free is tested only when the button is tapped.
        if (obj.IsPossibleSushi() && sushiBoardSet && sushiBoardSet->ActiveInHierarchy())
            SetShown(sushiBtn, true);
        if (obj.IsPossibleJuice()) SetShown(juiceBtn, true);
        if (obj.IsPossibleChurros() && ShownFryer()) {
            SetShown(churrosBtn, true);
            SetShown(friedBtn[0], false);
        }
        if (obj.myName == FoodName::Dough && ShownWaffles()) SetShown(waffleBtn, true);
        if (obj.IsPossibleCandy() && ShownCandyMachine()) SetShown(candyBtn, true);
    }
    RestartSelectBGDelay();
}

std::array<bool, UXManager::kBoards> UXManager::FreeBoardsFor(const AllFoodInfo& food) const {
    std::array<bool, kBoards> free{};
    if (food.state != State::Real || !food.IsPossibleSlice()) return free;
    for (size_t i = 0; i < slicetemp.size() && i < sliceObj.size(); ++i)
        free[i] = sliceObj[i] && !sliceObj[i]->isSlice;
    return free;
}

std::array<bool, UXManager::kBaskets> UXManager::FreeBasketsFor(const AllFoodInfo& food) {
    std::array<bool, kBaskets> free{};
    const FriedController* fryer = ShownFryer();
    if (!fryer || food.state != State::Real || !food.IsPossibleFried()) return free;
    for (int i = 0; i < fryer->BasketCount() && i < kBaskets; ++i)
        free[static_cast<size_t>(i)] = fryer->IsFree(i);
    return free;
}

void UXManager::OfferBoardsAndFryer(const AllFoodInfo& food) {
    const std::array<bool, kBoards> boards = FreeBoardsFor(food);
    for (size_t i = 0; i < boards.size(); ++i)
        if (boards[i]) SetShown(choppingBtns[i], true);
    const std::array<bool, kBaskets> baskets = FreeBasketsFor(food);
    if (!baskets[0] && !baskets[1]) return;
    const bool two = ShownFryer()->myType == FriedController::FriedType::Two;
    SetShown(friedBtn[two ? 1 : 0], true);
}

void UXManager::OnSelectPanel(SliceObjMove& obj) {
    if (objTemp) SelectBG();
    objTemp = &obj.Object();
    if (TouchManager* touch = TouchManager::instance.Require(*this, "the guide marks"))
        touch->OnPlateGuide();
    SetShown(plateSelectPanel, true);
    SetShown(trashBtn, true);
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
    if (AllFoodInfo* food = SelectedFood())
        food->DeSelectedObject();
    else if (SliceObjMove* pile = SelectedSlice())
        pile->DeSelectObj();
    DeSelected();
}

void UXManager::DeSelected() {
    if (TouchManager* touch = TouchManager::instance.Get()) touch->OffGuideLine();
    SetCatcherActive(false);
    SetShown(plateSelectPanel, false);
    SetShown(cookSelectPanel, false);
    SetShown(selectPanelBG, false);
    for (rt::GameObject* button : friedBtn)
        SetShown(button, false);
    SetShown(sushiBtn, false);
    SetShown(juiceBtn, false);
    SetShown(waffleBtn, false);
    SetShown(candyBtn, false);
    SetShown(churrosBtn, false);
    objTemp = nullptr;
    for (rt::GameObject* button : choppingBtns)
        SetShown(button, false);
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
    if (SliceObjMove* pile = SelectedSlice()) {
        // A pile goes only to a plate (or the trash button).
        if (btnNum >= 0 && btnNum < kPlateCount)
            ServePile(*pile, btnNum);
        else
            Refuse();
        return;
    }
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
    } else if (btnNum >= kChoppingBtn && btnNum < kChoppingBtn + kBoards) {
        ChopBtn(*food, btnNum - kChoppingBtn);
    } else if (btnNum == kFriedBtn) {
        FryBtn(*food);
    } else if (btnNum == kSushiBtn) {
        SushiBtn(*food);
    } else if (btnNum == kJuiceBtn) {
        JuiceBtn(*food);
    } else if (btnNum == kWaffleBtn) {
        WaffleBtn(*food);
    } else if (btnNum == kCandyBtn) {
        CandyBtn(*food);
    } else if (btnNum == kChurrosBtn) {
        ChurrosBtn(*food);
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
    ClearBurnFill(food);
    food.MoveToPlate(RaiseDropPoint(plate));
    if (GuestPlate* guestPlate = guestPlates[b]) guestPlate->OnClearCntCheck(food.lastStateNum);
    Done();
}

rt::Vector3 UXManager::RaiseDropPoint(int plate) {
    rt::Vector3& drop = platesPos[static_cast<size_t>(plate)];
    drop = drop + kPlateDropRise;
    StopCoroutine(platePosReset_);
    platePosReset_ = StartCoroutine(PlatePosReset());
    return drop;
}

void UXManager::ServePile(SliceObjMove& pile, int plate) {
    const size_t b = static_cast<size_t>(plate);
    // The pile names its dish by its food piece: without it there is nothing to serve.
    AllFoodInfo* first = pile.FirstPiece();
    if (!isSetting[b] || !first) {
        Refuse();
        return;
    }
    const int dish = first->lastStateNum;
    pile.StartCoroutine(pile.SliceObjsStart(RaiseDropPoint(plate)));
    // Scored once for the whole pile.
    if (GuestPlate* guestPlate = guestPlates[b]) guestPlate->OnClearCntCheck(dish);
    Done();
}

void UXManager::ChopBtn(AllFoodInfo& food, int board) {
    const size_t k = static_cast<size_t>(board);
    SliceObjMove* pile = sliceObj[k];
    rt::GameObject* knife = choppingKnife[k];
    auto* ingredient = dynamic_cast<FoodObject*>(&food);
    const bool free = board < static_cast<int>(slicetemp.size()) && pile &&
                      pile->Object().ActiveInHierarchy() && !pile->isSlice && knife &&
                      !knife->ActiveSelf();
    if (!free || !ingredient || food.state != State::Real || !food.IsPossibleSlice()) {
        Refuse();
        return;
    }
    OtherStartTimer(kFirstBoardTimer + board);
    const rt::Vector3 at = slicetemp[k]->Object().Position();
    ingredient->MoveChopping({at.x, kBoardDropY, at.z});
    if (AudioManager* audio = AudioManager::instance.Get())
        audio->OnPlayFoodSound(AudioManager::kChop);
    ChoppingBtn(board);
    Done();
}

void UXManager::ChoppingBtn(int chopNum) {
    if (chopNum < 0 || chopNum >= kBoards) return;
    rt::GameObject* knife = choppingKnife[static_cast<size_t>(chopNum)];
    if (!knife) return;
    if (auto* plane = knife->GetComponent<SlicerPlane>())
        if (AllFoodInfo* food = SelectedFood()) plane->SetSliceFoodInfo(*food);
    knife->SetActive(true);
}

void UXManager::FryBtn(AllFoodInfo& food) {
    FriedController* fryer = ShownFryer();
    if (!fryer || food.state != State::Real || !food.IsPossibleFried()) {
        Refuse();
        return;
    }
    const bool two = fryer->myType == FriedController::FriedType::Two;
    // The one-basket fryer stands under the right-hand target.
    int basket = 0, timerNum = kOneBasketTimer;
    float x = kRightBasketX;
    if (two) {
        const bool right = TapOffset(fryer->Object().Position()) >= 0;
        basket = right ? (fryer->IsFree(1) ? 1 : 0) : (fryer->IsFree(0) ? 0 : 1);
        timerNum = basket == 1 ? kRightBasketTimer : kLeftBasketTimer;
        x = basket == 1 ? kRightBasketX : kLeftBasketX;
    }
    // Both baskets busy (or the one): the food would wait in the air for ever.
    if (!fryer->IsFree(basket)) {
        Refuse();
        return;
    }
    OtherStartTimer(timerNum);
    const bool salmon = food.myName == FoodName::Salmon;
    food.MoveFried({x, kBasketDropY, salmon ? kSalmonBasketDropZ : kBasketDropZ}, basket);
    if (salmon) food.Object().SetLocalScale(food.Object().LocalScale() * kSalmonInBasket);
    SetShown(friedBtn[two ? 1 : 0], false);
    Done();
}

void UXManager::SushiBtn(AllFoodInfo& food) {
    SushiController* sushi = SushiController::instance.Get();
    if (!sushi || !sushiBoardSet || !sushiBoardSet->ActiveInHierarchy() ||
        food.state != State::Real || !food.IsPossibleSushi()) {
        Refuse();
        return;
    }
    // A busy board refuses even when the other one is free; so do used-up stacks.
    const bool left = TapOffset(sushiBoardSet->Position()) < 0;
    rt::GameObject* board = sushiBoardSet->GetChild(left ? 0 : 1);
    if (!board || (left ? sushi->isLeftSushi : sushi->isRightSushi) || !sushi->HasPieces(left)) {
        Refuse();
        return;
    }
    const int side = left ? 0 : 1;
    if (AudioManager* audio = AudioManager::instance.Get())
        audio->OnPlayFoodSound(left ? AudioManager::kSushiLeft : AudioManager::kSushiRight);
    OtherStartTimer(kSushiTimer[static_cast<size_t>(side)]);
    (left ? sushi->isLeftSushi : sushi->isRightSushi) = true;
    const rt::Vector3 at = board->Position();
    food.MoveSushi(at + kSushiOver, static_cast<int16_t>(side));
    sushi->MakeSushi(at, food.Object(), left);
    SetShown(sushiBtn, false);
    Done();
}

void UXManager::JuiceBtn(AllFoodInfo& food) {
    JuiceController* juice = JuiceController::instance.Get();
    auto* fruit = dynamic_cast<FoodObject*>(&food);
    if (!juice || !fruit || food.state != State::Real || !food.IsPossibleJuice()) {
        Refuse();
        return;
    }
    // A busy side refuses even when the other one is free; so does a rack with no cup left.
    const int machine = TapOffset(kJuiceTapPoint) < 0 ? 0 : 1;
    const bool busy = machine == 0 ? juice->isLeftJuice : juice->isRightJuice;
    if (busy || !juice->FrontCup(machine)) {
        Refuse();
        return;
    }
    const size_t m = static_cast<size_t>(machine);
    if (AudioManager* audio = AudioManager::instance.Get())
        audio->OnPlayFoodSound(AudioManager::kJuice);
    OtherStartTimer(kJuiceTimer[m]);
    (machine == 0 ? juice->isLeftJuice : juice->isRightJuice) = true;
    food.Object().SetRotation(rt::Quaternion::Identity());
    fruit->MoveChopping({kJuiceDropX[m], kJuiceDropY, kJuiceDropZ});
    juice->MakeJuice(machine, food);
    SetShown(juiceBtn, false);
    Done();
}

void UXManager::WaffleBtn(AllFoodInfo& food) {
    WaffleController* irons = ShownWaffles();
    auto* bowl = dynamic_cast<FoodObject*>(&food);
    if (!irons || !bowl || food.myName != FoodName::Dough) {
        Refuse();
        return;
    }
    // A left tap on a busy left iron goes to the right one; a right tap never to the left.
    const bool left = TapOffset(irons->Object().Position()) < 0 && !irons->isLeftWaffle;
    const int iron = left ? 0 : 1;
    if ((!left && irons->isRightWaffle) || irons->WafflesLeft(iron) == 0) {
        Refuse();
        return;
    }
    OtherStartTimer(kWaffleTimer[static_cast<size_t>(iron)]);
    (iron == 0 ? irons->isLeftWaffle : irons->isRightWaffle) = true;
    bowl->MoveWaffle(iron);
    SetShown(waffleBtn, false);
    Done();
}

void UXManager::CandyBtn(AllFoodInfo& food) {
    CandyMachienController* machine = ShownCandyMachine();
    auto* sugar = dynamic_cast<FoodObject*>(&food);
    if (!machine || !sugar || !food.IsPossibleCandy()) {
        Refuse();
        return;
    }
    // A tap over the middle counts as left; a left tap on a busy left head goes right.
    const bool left = TapOffset(machine->Object().Position()) <= 0 && !machine->isLeftCandy;
    const int head = left ? 0 : 1;
    // The candy grows 2.15 s after the tap, far too late to find then that none is left.
    rt::GameObject* holder = machine->Holder(head, food.myName);
    if ((!left && machine->isRightCandy) || !holder || holder->ChildCount() == 0) {
        Refuse();
        return;
    }
    OtherStartTimer(kCandyTimer[static_cast<size_t>(head)]);
    (left ? machine->isLeftCandy : machine->isRightCandy) = true;
    sugar->MoveCandy(head);
    SetShown(candyBtn, false);
    Done();
}

void UXManager::ChurrosBtn(AllFoodInfo& food) {
    auto* bowl = dynamic_cast<FoodObject*>(&food);
    rt::GameObject* holder = bowl ? food.Object().GetChild(FoodObject::kChurrosChild) : nullptr;
    // Checked here, before the timer shows: a busy basket 0 takes no churro.
    FriedController* fryer = ShownFryer();
    if (!bowl || !fryer || !fryer->IsFree(0) || !food.IsPossibleChurros() || !holder ||
        holder->ChildCount() == 0) {
        Refuse();
        return;
    }
    OtherStartTimer(kChurrosTimer);
    bowl->MoveChurros();
    SetShown(churrosBtn, false);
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
    } else if (SliceObjMove* pile = SelectedSlice()) {
        // Thrown away even without its food piece, so that a board is never left blocked.
        pile->StartCoroutine(pile->SliceObjsStart(kSliceTrashPos));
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
    slicetemp = GetEngine().ActiveScene().FindObjectsOfType<SliceObjMove>();
    for (size_t i = 0; i < slicetemp.size() && i < choppingBtns.size(); ++i)
        if (choppingBtns[i]) PlaceOver(*choppingBtns[i], slicetemp[i]->Object().Position());
    if (FriedController* fryer = ShownFryer())
        if (rt::GameObject* button = friedBtn[fryer->myType == FriedController::FriedType::Two])
            PlaceOver(*button, fryer->Object().Position());
    if (juiceBtn) PlaceOver(*juiceBtn, kJuiceBtnPoint);
    if (sushiBtn && sushiBoardSet) PlaceOver(*sushiBtn, sushiBoardSet->Position() + kSushiBtnRise);
    if (WaffleController* irons = ShownWaffles(); irons && waffleBtn)
        PlaceOver(*waffleBtn, irons->Object().Position() + kWaffleBtnRise);
    if (CandyMachienController* machine = ShownCandyMachine(); machine && candyBtn)
        PlaceOver(*candyBtn, machine->Object().Position() + kCandyBtnRise);
    if (FriedController* fryer = ShownFryer(); fryer && churrosBtn)
        PlaceOver(*churrosBtn, fryer->Object().Position() + kChurrosBtnRise);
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
