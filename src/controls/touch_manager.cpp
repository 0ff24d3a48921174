/*
 * Shows and hides the guide marks for a selection and keeps the vibration switch. OnGuideLine
 * branches on the food's state: Real asks UXManager for the free places and passes them to Light,
 * and any other state except Burn goes to OnPlateGuide. Lighting skips places that are not free
 * instead of hiding their marks, so OffGuideLine must run between selections or marks from the
 * earlier one stay lit.
 */
#include "controls/touch_manager.h"

#include "controls/ux_manager.h"
#include "core/event_manager.h"
#include "core/prefs.h"
#include "food/all_food_info.h"
#include "platform/engine.h"
#include "ui/ui_manager.h"

rt::InstanceSlot<TouchManager> TouchManager::instance{"TouchManager"};

namespace {

void Show(rt::GameObject* mark, bool shown) {
    if (mark) mark->SetActive(shown);
}

template <size_t N>
void AddAll(std::vector<rt::GameObject*>& out, const std::array<rt::GameObject*, N>& marks) {
    out.insert(out.end(), marks.begin(), marks.end());
}

}  // namespace

void TouchManager::Awake() {
    instance.Take(*this);
}

void TouchManager::Start() {
    if (EventManager* events = EventManager::instance.Require(*this, "its day-clear reset"))
        events->ClearDay.AddListener(*this, [this] { ClearDay_TouchManager(); });
    // A stored 0 reads as on and any other value as off; SetVibrateState writes the same inverted
    // form, so the two must change together.
    isVibrate = Prefs::Get(GetEngine().GetStore(), Prefs::VibrateState) == 0;
    if (UIManager* ui = UIManager::instance.Require(*this, "drawing the vibration switch"))
        ui->VibrateSet(isVibrate);
}

void TouchManager::SetVibrateState() {
    isVibrate = !isVibrate;
    Prefs::Set(GetEngine().GetStore(), Prefs::VibrateState, isVibrate ? 0 : 1);
}

void TouchManager::ClearDay_TouchManager() {
    OffGuideLine();
}

template <size_t N>
void TouchManager::Light(const std::array<rt::GameObject*, N>& marks,
                         const std::array<bool, N>& on) {
    for (size_t i = 0; i < N; ++i)
        if (on[i]) Show(marks[i], true);
}

void TouchManager::Light(const FreePlaces& places) {
    Light(ChoppingGuide, places.boards);
    Light(grillGuide, places.grill);
    Light(smallGrillGuide, places.smallGrill);
    Light(friedGuide, places.fried);
    if (places.churros) Show(chuFriedGuide, true);
    Light(sushiGuide, places.sushi);
    Light(juiceGuide, places.juice);
    Light(waffleGuide, places.waffle);
    Light(candyGuide, places.candy);
}

void TouchManager::OnGuideLine(const FoodInfo::AllFoodInfo& objInfo) {
    if (objInfo.state == FoodInfo::State::Real) {
        if (UXManager* ux = UXManager::instance.Require(*this, "the places a food may go"))
            Light(ux->FreePlacesFor(objInfo));
    } else if (objInfo.state != FoodInfo::State::Burn) {
        OnPlateGuide();
    }
}

void TouchManager::OnPlateGuide() {
    if (UXManager* ux = UXManager::instance.Require(*this, "the plates that wait")) {
        for (size_t i = 0; i < plateGuide.size(); ++i)
            if (ux->isSetting[i]) Show(plateGuide[i], true);
    }
    // Stands outside the check above, so the trash mark lights even when no UXManager is in its
    // slot.
    Show(trashGuide, true);
}

// OffGuideLine hides only what is listed here, so a new guide array has to be added or its marks
// stay lit. Unassigned marks come through as null, which Show ignores.
std::vector<rt::GameObject*> TouchManager::AllMarks() const {
    std::vector<rt::GameObject*> marks;
    AddAll(marks, plateGuide);
    AddAll(marks, ChoppingGuide);
    AddAll(marks, grillGuide);
    AddAll(marks, smallGrillGuide);
    AddAll(marks, friedGuide);
    AddAll(marks, sushiGuide);
    AddAll(marks, juiceGuide);
    AddAll(marks, waffleGuide);
    AddAll(marks, candyGuide);
    marks.push_back(chuFriedGuide);
    marks.push_back(trashGuide);
    return marks;
}

void TouchManager::OffGuideLine() {
    for (rt::GameObject* mark : AllMarks())
        Show(mark, false);
}
