/*
 * Checks the state of the running game and returns the first breach it finds, or nothing when the
 * rules hold. A pass goes from the counters to the dish numbers, then to the grill and the other
 * stations. The grill and the stations share one record of occupied places, so a food claimed by
 * both is caught. Two things outlive a pass: the list of foods found in the scene, and the time
 * since when each reserved place has been empty, because a station may reserve a place before its
 * food appears.
 */
#include "app/monkey/invariants.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "controls/ux_manager.h"
#include "core/stage_manager.h"
#include "food/all_food_info.h"
#include "food/candy_machien_controller.h"
#include "food/fried_controller.h"
#include "food/grill_position_check.h"
#include "food/juice_controller.h"
#include "food/sushi_controller.h"
#include "food/waffle_controller.h"
#include "guests/guest_controller.h"
#include "guests/guest_plate.h"
#include "minigames/mini_game_manager.h"
#include "platform/engine.h"
#include "ui/ui_manager.h"

namespace app::monkey {

// A food on two places is a breach.
class Places {
public:
    // Foods are compared by address, so two foods of the same kind never clash. A null food is
    // accepted and not recorded, which lets callers pass an empty place without a test of their
    // own.
    std::optional<Breach> Add(const rt::GameObject* food, std::string place) {
        if (!food) return std::nullopt;
        for (const auto& [other, where] : taken_)
            if (other == food)
                return Breach{"a food lies on two places", food->Path(), where + " and " + place};
        taken_.emplace_back(food, std::move(place));
        return std::nullopt;
    }

private:
    std::vector<std::pair<const rt::GameObject*, std::string>> taken_;
};

namespace {

using FoodInfo::AllFoodInfo;
using FoodInfo::State;

bool Shown(const rt::GameObject* o) {
    return o && o->ActiveInHierarchy();
}

// The behaviour `b` while its station stands on the play field, else null.
template <typename T>
const T* OnField(const T* b) {
    // A station off the field is skipped whole, so its flags and foods are not judged.
    return b && b->Object().ActiveInHierarchy() ? b : nullptr;
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

// Both bounds are allowed values. That is why the guest count may equal kGuestsPerDay, while the
// index checks pass their count minus one.
std::optional<Breach> OutOfRange(const char* counter, int value, int low, int high) {
    if (value >= low && value <= high) return std::nullopt;
    return Breach{
        "a counter is out of range", counter,
        std::to_string(value) + ", not in " + std::to_string(low) + ".." + std::to_string(high)};
}

std::optional<Breach> CheckCounters() {
    if (const UIManager* ui = UIManager::instance.Get(); ui && ui->money < 0)
        return Breach{"money is negative", "money", std::to_string(ui->money)};
    if (auto b = OutOfRange("served guests", UXManager::guest, 0, GuestController::kGuestsPerDay))
        return b;
    if (const StageManager* stage = StageManager::instance.Get()) {
        if (auto b = OutOfRange("day index", stage->dayNum, 0, StageManager::kDayCount - 1))
            return b;
        if (auto b = OutOfRange("theme", stage->themeNum, 0, StageManager::kThemeCount - 1))
            return b;
    }
    if (const MiniGameManager* flow = MiniGameManager::instance.Get())
        return OutOfRange("mini-game slot", flow->miniGameCnt, 0, MiniGameManager::kSlotCount - 1);
    return std::nullopt;
}

// A finished food carries a dish number of the dish table, a raw one -1.
std::optional<Breach> CheckDish(const AllFoodInfo& food) {
    const int dish = food.lastStateNum;
    // A break leads to the breach below and a return ends the check. A fried food with dish -1 is
    // reported, as is a real one with dish 0; states not listed are not judged.
    switch (food.state) {
        case State::Real:
            if (dish == -1) return std::nullopt;
            break;
        case State::Slice:
        case State::Fried:
        case State::Grill:
        case State::Sushi:
        case State::Juice:
        case State::Waffle:
        case State::Candy:
            if (dish >= 0 && dish < GuestPlate::kDishCount) return std::nullopt;
            break;
        default:
            return std::nullopt;
    }
    return Breach{"a food's dish number is wrong", food.Object().Path(),
                  std::string(FoodInfo::ToString(food.myName)) + " in state " +
                      FoodInfo::ToString(food.state) + " carries dish " + std::to_string(dish)};
}

// Each taken slot of the grill in use is held by one food, and a food holds only a taken slot.
std::optional<Breach> CheckGrill(const std::vector<const AllFoodInfo*>& foods, Places& places) {
    const GrillPositionCheck* grill = OnField(GrillPositionCheck::instance.Get());
    if (!grill) return std::nullopt;
    const auto slots = grill->Slots();
    // Remembers the holder of each slot, both to name the two foods of a clash and to find taken
    // slots without a food afterwards.
    std::vector<const AllFoodInfo*> holders(slots.size(), nullptr);
    for (const AllFoodInfo* food : foods) {
        const int n = food->cookNum;
        // -1 means that the food holds no grill slot.
        if (n == -1) continue;
        const std::string path = food->Object().Path();
        // The range test must come before the number is used as an index. On a grill of four
        // slots, 3 is the last good number and 4 is reported as "slot 4 of 4".
        if (n < 0 || static_cast<size_t>(n) >= slots.size())
            return Breach{"a food holds a grill slot the grill does not have", path,
                          "slot " + std::to_string(n) + " of " + std::to_string(slots.size())};
        const size_t s = static_cast<size_t>(n);
        const std::string slot = "grill slot " + std::to_string(n);
        // A slot reads as the zero vector while it is taken, so any other value under a food's
        // number means that the slot is free.
        if (slots[s] != rt::Vector3::Zero())
            return Breach{"a food holds a free grill slot", path, slot + " is free"};
        if (holders[s])
            return Breach{"two foods lie on one grill slot", slot,
                          holders[s]->Object().Path() + " and " + path};
        holders[s] = food;
        if (auto b = places.Add(&food->Object(), slot)) return b;
    }
    // The opposite direction: a taken slot needs a holder in the same pass. Unlike the places
    // checked through Reserved, a grill slot gets no waiting time.
    for (size_t s = 0; s < slots.size(); ++s)
        if (slots[s] == rt::Vector3::Zero() && !holders[s])
            return Breach{"a reserved place has no food", "grill slot " + std::to_string(s),
                          "taken, and no food holds it"};
    return std::nullopt;
}

}  // namespace

// Gives one line such as "money is negative (money): -5".
std::string Breach::Line() const {
    return what + " (" + where + "): " + values;
}

// Reports a reserved place that stays empty longer than `window` plus kLeeway. The place's name is
// the key to its start time, so it has to be unique and the same in every pass. With a window of 2
// s, a place first seen empty at 10.0 has waited 1.5 s at 11.5 and passes.
std::optional<Breach> Invariants::Reserved(const std::string& place, bool reserved, bool held,
                                           double window, double now) {
    // A free or held place returns before its time is noted, so its next empty spell starts from
    // zero.
    if (!reserved || held) return std::nullopt;
    auto known = emptySince_.find(place);
    // On the first sighting the wait is zero.
    const double since = known != emptySince_.end() ? known->second : now;
    // Written to the new map and not to the old one, so that only places still empty in this pass
    // are carried over.
    stillEmpty_[place] = since;
    if (now - since <= window + kLeeway) return std::nullopt;
    return Breach{
        "a reserved place has no food", place,
        "reserved and empty for " + Seconds(now - since) + ", at most " + Seconds(window)};
}

// Expects `places` to hold the grill's foods already. Each station first records its food and then
// asks Reserved whether an empty place has waited too long.
std::optional<Breach> Invariants::CheckStations(double now, Places& places) {
    if (const FriedController* fryer = OnField(FriedController::instance.Get()))
        for (int n = 0; n < fryer->BasketCount(); ++n) {
            const size_t i = static_cast<size_t>(n);
            const rt::GameObject* food = fryer->friedObj[i].Get();
            const std::string place = "fryer basket " + std::to_string(n);
            if (food && !fryer->isFried[i])
                return Breach{"a food lies on a free place", place, food->Path()};
            if (auto b = places.Add(food, place)) return b;
            // Basket 0 takes the churros, which reserve it before they drop in.
            const double window = n == 0 ? kChurroPress : kBasketLowering;
            // A hidden food does not count as held, so the time runs until the food is shown.
            if (auto b = Reserved(place, fryer->isFried[i], Shown(food), window, now)) return b;
        }
    if (const SushiController* sushi = OnField(SushiController::instance.Get()))
        for (int n = 0; n < 2; ++n) {
            const bool busy = n == 0 ? sushi->isLeftSushi : sushi->isRightSushi;
            // The topping is read only while the board is busy; on a free board a reference left
            // in the slot claims no place.
            const rt::GameObject* topping =
                busy ? sushi->toppings[static_cast<size_t>(n)].Get() : nullptr;
            const std::string place = "sushi board " + std::to_string(n);
            if (auto b = places.Add(topping, place)) return b;
            // A window of 0 leaves only kLeeway for the topping to show.
            if (auto b = Reserved(place, busy, Shown(topping), 0, now)) return b;
        }
    const JuiceController* juice = JuiceController::instance.Get();
    // The machines' logic stays awake beside them: they stand where the first machine does.
    if (juice && Shown(juice->juiceMachien[0]))
        for (int n = 0; n < JuiceController::kMachines; ++n) {
            const bool busy = n == 0 ? juice->isLeftJuice : juice->isRightJuice;
            const rt::GameObject* cup = busy ? juice->FrontCup(n) : nullptr;
            const std::string place = "juice machine " + std::to_string(n);
            if (auto b = places.Add(cup, place)) return b;
            if (auto b = Reserved(place, busy, Shown(cup), 0, now)) return b;
        }
    if (const WaffleController* waffle = OnField(WaffleController::instance.Get()))
        for (int n = 0; n < WaffleController::kIrons; ++n) {
            const bool busy = n == 0 ? waffle->isLeftWaffle : waffle->isRightWaffle;
            const rt::GameObject* baked = waffle->WaffleOn(n);
            const std::string place = "waffle iron " + std::to_string(n);
            // Tested before Reserved, which returns at once for a free place and would let this
            // case pass.
            if (baked && !busy) return Breach{"a food lies on a free place", place, baked->Path()};
            if (auto b = places.Add(baked, place)) return b;
            // The iron is reserved for the whole baking time before a waffle shows on it, hence
            // the long window.
            if (auto b = Reserved(place, busy, Shown(baked), kWaffleBaking, now)) return b;
        }
    if (const CandyMachienController* candy = OnField(CandyMachienController::instance.Get()))
        for (int n = 0; n < CandyMachienController::kHeads; ++n) {
            const bool busy = n == 0 ? candy->isLeftCandy : candy->isRightCandy;
            const rt::GameObject* grown = candy->CandyOn(n);
            const std::string place = "candy head " + std::to_string(n);
            if (auto b = places.Add(grown, place)) return b;
            // Here the candy only has to exist; unlike at the other stations, it counts as held
            // even while hidden.
            if (auto b = Reserved(place, busy, grown != nullptr, kCandyPouring, now)) return b;
        }
    return std::nullopt;
}

// Searches the scene only now and then and keeps references in between. The plain pointers
// returned are meant for the current pass, since a food may be gone by the next one.
std::vector<const AllFoodInfo*> Invariants::Foods(rt::Engine& engine) {
    const rt::Scene& scene = engine.ActiveScene();
    // Another scene, the same one loaded again, or time for a new search (a food may be added).
    const bool fresh = &scene == scene_ && anchor_;
    // The countdown moves only while the list is fresh. If kFoodSearchFrames were 3, it would go
    // 2, 1, 0 and every third call would search; a food added in between is not seen until then.
    if (!fresh || --searchIn_ <= 0) {
        scene_ = &scene;
        anchor_ = {};
        // The first root stands for this loading of the scene. A scene without roots leaves the
        // anchor empty, so the next call searches again.
        if (!scene.Roots().empty()) anchor_ = rt::Ref<rt::GameObject>(scene.Roots().front());
        foods_.clear();
        for (rt::GameObject* root : scene.Roots())
            for (AllFoodInfo* food : root->GetComponentsInChildren<AllFoodInfo>(true))
                foods_.emplace_back(food);
        searchIn_ = kFoodSearchFrames;
    }
    std::vector<const AllFoodInfo*> foods;
    // A food destroyed since the last search yields null and is left out.
    for (const rt::Ref<AllFoodInfo>& food : foods_)
        if (const AllFoodInfo* f = food.Get()) foods.push_back(f);
    return foods;
}

// Meant to be called again and again on one object, as the waiting times build up between calls.
std::optional<Breach> Invariants::Check(rt::Engine& engine) {
    if (auto b = CheckCounters()) return b;
    const std::vector<const AllFoodInfo*> foods = Foods(engine);
    for (const AllFoodInfo* food : foods)
        if (auto b = CheckDish(*food)) return b;
    Places places;
    // Runs before the stations, so a food on both is reported with the grill slot first, as in
    // "grill slot 0 and fryer basket 1".
    if (auto b = CheckGrill(foods, places)) return b;
    // A place found empty this frame keeps its time; one held again (or gone) forgets it.
    stillEmpty_.clear();
    // The breach is kept in a variable and not returned at once, so that the swap below also
    // happens when one is found. Waiting times are measured on the game's clock.
    std::optional<Breach> breach = CheckStations(engine.GetTime().GameTime(), places);
    emptySince_.swap(stillEmpty_);
    return breach;
}

}  // namespace app::monkey
