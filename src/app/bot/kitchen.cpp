#include "app/bot/kitchen.h"

#include <algorithm>
#include <set>

namespace app::bot {

namespace {

using DishTable = std::map<std::string, int, std::less<>>;

// The grilled, fried and cut dish of each raw ingredient each station takes.
const DishTable kGrilled = {
    {"Meat", 0}, {"Shrimp", 1}, {"Paprika", 3}, {"Tomato", 5}, {"Onion", 10}};
// A churro is pressed into the fryer by the churros press; the fryer's skill serves it.
const DishTable kFried = {
    {"Shrimp", 2}, {"Salmon", 8}, {"Onion", 11}, {"Doughnut", 21}, {"Churros", 22}};
const DishTable kJuiced = {{"Manggo", 13}, {"Kiwi", 15}, {"Strawberry", 17}};
const DishTable kBaked = {{"Dough", 18}};
const DishTable kRolled = {{"Salmon", 7}, {"Egg", 9}};
const DishTable kSpun = {{"PinkSugar", 19}, {"BlueSugar", 20}};
constexpr int kChurrosDish = 22;
// The churro shows in the basket this long after the bowl was sent.
constexpr double kChurrosPressSeconds = 2;
const DishTable kSliced = {
    {"Paprika", 4}, {"Tomato", 6}, {"Manggo", 12}, {"Kiwi", 14}, {"Strawberry", 16}};
// A slot or basket a food was just sent to stays booked this long, while the food flies there.
constexpr double kFlightSeconds = 1.5;
// A board a pile was just taken from stays busy this long, while its pieces fly off it.
constexpr double kPileLeavingSeconds = 1.0;

int DishOf(const DishTable& table, const std::string& kind) {
    auto it = table.find(kind);
    return it == table.end() ? -1 : it->second;
}

// True while a food sent to `to` in the last kFlightSeconds may still be in the air.
bool InFlightTo(const Memory& memory, Destination to, double now) {
    for (const auto& entry : memory.notes)
        if (entry.second.to == to && entry.second.sentAt > 0 &&
            now - entry.second.sentAt < kFlightSeconds)
            return true;
    return false;
}

// The highest food of `kind` in its crate: the one on top of the heap.
rt::GameObject* TopOfCrate(const Sight& sight, const std::string& kind) {
    const FoodSight* top = nullptr;
    for (const FoodSight& food : sight.foods)
        if (food.where == Where::Crate && food.kind == kind && (!top || food.height > top->height))
            top = &food;
    return top ? top->object : nullptr;
}

// A slot with nothing on it and no timer over it, or -1. While a food flies to the grill no
// slot is free: the one it lands on shows only once it is there.
int FreeSlot(const Sight& sight, const Memory& memory, double now) {
    if (InFlightTo(memory, Destination::Grill, now)) return -1;
    std::set<int> taken;
    for (const FoodSight& food : sight.foods)
        if (food.where == Where::Grill) taken.insert(food.slot);
    for (int s = 0; s < static_cast<int>(sight.grill.size()); ++s) {
        const SlotSight& slot = sight.grill[static_cast<size_t>(s)];
        if (!taken.contains(s) && !slot.cooking && !slot.cooked) return s;
    }
    return -1;
}

// A basket that is down with nothing in it, or -1; none while a food flies to the fryer.
int FreeBasket(const Sight& sight, const Memory& memory, double now) {
    if (InFlightTo(memory, Destination::Fryer, now)) return -1;
    for (int b = static_cast<int>(sight.fryer.size()) - 1; b >= 0; --b) {
        const bool holds = std::any_of(sight.foods.begin(), sight.foods.end(), [&](const auto& f) {
            return f.where == Where::Fryer && f.slot == b;
        });
        if (sight.fryer[static_cast<size_t>(b)].down && !holds) return b;
    }
    return -1;
}

// A board with no knife out and no pieces on it that nothing was just sent to or taken from,
// or -1.
int FreeBoard(const Sight& sight, const Memory& memory, double now) {
    for (size_t k = 0; k < sight.boards.size() && k < memory.boards.size(); ++k) {
        const BoardSight& board = sight.boards[k];
        const BoardNote& note = memory.boards[k];
        if (!board.cutting && board.pieces == 0 && now - note.sentAt > kFlightSeconds &&
            now - note.takenAt > kPileLeavingSeconds)
            return static_cast<int>(k);
    }
    return -1;
}

}  // namespace

int Wants::Missing(int dish) const {
    auto count = [](const std::map<int, int>& m, int d) {
        auto it = m.find(d);
        return it == m.end() ? 0 : it->second;
    };
    return std::max(0, count(open, dish) - count(underway, dish));
}

int Wants::PlateFor(const Sight& sight, int dish) const {
    for (const OrderSight& order : sight.orders)
        if (order.plate >= 0 &&
            std::find(order.open.begin(), order.open.end(), dish) != order.open.end())
            return order.plate;
    return -1;
}

int GrillSkill::DishFrom(const std::string& kind) const {
    return DishOf(kGrilled, kind);
}

std::optional<Action> GrillSkill::Next(const Sight& sight, const Wants& wants, Memory& memory,
                                       double now) const {
    if (sight.grill.empty()) return std::nullopt;
    bool anyUnwanted = false;
    rt::GameObject* unwanted = nullptr;
    for (const FoodSight& food : sight.foods) {
        if (food.where != Where::Grill) continue;
        FoodNote& note = memory.notes[food.object];
        if (note.dish < 0) note.dish = DishFrom(food.kind);
        const SlotSight& slot = sight.grill[static_cast<size_t>(food.slot)];
        if (slot.cooked) note.cooked = true;
        // Burnt: it was cooked, and now no timer counts over it.
        if (note.cooked && !slot.cooked && !slot.cooking)
            return Action{food.object, Destination::Trash, -1, -1, note.dish};
        if (!slot.cooked) continue;
        const int plate = wants.PlateFor(sight, note.dish);
        if (plate >= 0) return Action{food.object, Destination::Plate, plate, -1, note.dish};
        anyUnwanted = true;
        unwanted = food.object;
    }
    for (const auto& [kind, dish] : kGrilled) {
        if (wants.Missing(dish) == 0) continue;
        rt::GameObject* raw = TopOfCrate(sight, kind);
        if (!raw) continue;
        const int slot = FreeSlot(sight, memory, now);
        if (slot >= 0) return Action{raw, Destination::Grill, -1, slot, dish};
        // The grill is full: what nobody waits for makes room.
        if (anyUnwanted) return Action{unwanted, Destination::Trash, -1, -1, -1};
    }
    return std::nullopt;
}

int FryerSkill::DishFrom(const std::string& kind) const {
    return DishOf(kFried, kind);
}

std::optional<Action> FryerSkill::Next(const Sight& sight, const Wants& wants, Memory& memory,
                                       double now) const {
    if (sight.fryer.empty()) return std::nullopt;
    rt::GameObject* unwanted = nullptr;
    for (const FoodSight& food : sight.foods) {
        if (food.where != Where::Fryer) continue;
        FoodNote& note = memory.notes[food.object];
        if (note.dish < 0) note = {DishFrom(food.kind), false, 0, Destination::Fryer};
        if (!food.fried) continue;
        const int plate = wants.PlateFor(sight, note.dish);
        if (plate >= 0) return Action{food.object, Destination::Plate, plate, -1, note.dish};
        unwanted = food.object;
    }
    for (const auto& [kind, dish] : kFried) {
        if (wants.Missing(dish) == 0) continue;
        rt::GameObject* raw = TopOfCrate(sight, kind);
        if (!raw) continue;
        const int basket = FreeBasket(sight, memory, now);
        if (basket >= 0) return Action{raw, Destination::Fryer, -1, basket, dish};
        // Every basket holds what nobody waits for: it makes room.
        if (unwanted) return Action{unwanted, Destination::Trash, -1, -1, -1};
    }
    return std::nullopt;
}

int BoardSkill::DishFrom(const std::string& kind) const {
    return DishOf(kSliced, kind);
}

std::optional<Action> BoardSkill::Next(const Sight& sight, const Wants& wants, Memory& memory,
                                       double now) const {
    int unwanted = -1;
    for (size_t k = 0; k < sight.boards.size() && k < memory.boards.size(); ++k) {
        const BoardSight& board = sight.boards[k];
        const BoardNote& note = memory.boards[k];
        if (board.cutting || board.pieces == 0 || now - note.takenAt < kPileLeavingSeconds)
            continue;
        const int b = static_cast<int>(k);
        // A pile the bot did not make: away with it, or the board stays busy.
        if (note.dish < 0) return Action{board.object, Destination::Trash, -1, -1, -1, b};
        const int plate = wants.PlateFor(sight, note.dish);
        if (plate >= 0) return Action{board.object, Destination::Plate, plate, -1, note.dish, b};
        unwanted = b;
    }
    for (const auto& [kind, dish] : kSliced) {
        if (wants.Missing(dish) == 0) continue;
        rt::GameObject* raw = TopOfCrate(sight, kind);
        if (!raw) continue;
        const int board = FreeBoard(sight, memory, now);
        if (board >= 0) return Action{raw, Destination::Board, -1, -1, dish, board};
        if (unwanted >= 0)
            return Action{sight.boards[static_cast<size_t>(unwanted)].object,
                          Destination::Trash,
                          -1,
                          -1,
                          -1,
                          unwanted};
    }
    return std::nullopt;
}

SideSkill::SideSkill(Destination station, DishTable dishes)
    : station_(station), dishes_(std::move(dishes)) {}

int SideSkill::DishFrom(const std::string& kind) const {
    return DishOf(dishes_, kind);
}

const StationSight& SideSkill::Of(const Sight& sight) const {
    switch (station_) {
        case Destination::Juice:
            return sight.juice;
        case Destination::Sushi:
            return sight.sushi;
        case Destination::Candy:
            return sight.candy;
        default:
            return sight.waffle;
    }
}

std::optional<Action> SideSkill::Next(const Sight& sight, const Wants& wants, Memory& memory,
                                      double /*now*/) const {
    const StationSight& station = Of(sight);
    std::array<SideNote, 2>& notes = memory.sides[station_];
    int unwanted = -1, free = -1;
    for (size_t i = 0; i < station.sides.size() && i < notes.size(); ++i) {
        const SideSight& side = station.sides[i];
        const int n = static_cast<int>(i);
        if (side.ready) {
            const int plate = wants.PlateFor(sight, notes[i].dish);
            Action take{side.ready, Destination::Plate, plate, -1, notes[i].dish};
            take.station = station_;
            take.side = n;
            if (plate >= 0) return take;
            unwanted = n;
        } else if (!side.working && notes[i].dish < 0 && free < 0) {
            free = n;
        }
    }
    for (const auto& [kind, dish] : dishes_) {
        if (wants.Missing(dish) == 0) continue;
        rt::GameObject* raw = TopOfCrate(sight, kind);
        if (!raw) continue;
        if (free >= 0) return Action{raw, station_, -1, free, dish};
        if (unwanted >= 0) {
            Action away{station.sides[static_cast<size_t>(unwanted)].ready, Destination::Trash};
            away.station = station_;
            away.side = unwanted;
            return away;
        }
    }
    return std::nullopt;
}

int ChurrosSkill::DishFrom(const std::string& kind) const {
    return kind == "Dough" ? kChurrosDish : -1;
}

std::optional<Action> ChurrosSkill::Next(const Sight& sight, const Wants& wants, Memory& memory,
                                         double now) const {
    SideNote& press = memory.sides[Destination::Churros][0];
    // Once pressed out, the churro in the basket stands for its dish itself.
    if (press.dish >= 0 && now - press.sentAt > kChurrosPressSeconds) press = {};
    if (sight.churros.sides.empty() || sight.fryer.empty() || press.dish >= 0 ||
        wants.Missing(kChurrosDish) == 0)
        return std::nullopt;
    const bool basketFree = sight.fryer[0].down && !InFlightTo(memory, Destination::Fryer, now) &&
                            std::none_of(sight.foods.begin(), sight.foods.end(), [](const auto& f) {
                                return f.where == Where::Fryer && f.slot == 0;
                            });
    rt::GameObject* bowl = TopOfCrate(sight, "Dough");
    if (!basketFree || !bowl) return std::nullopt;
    return Action{bowl, Destination::Churros, -1, 0, kChurrosDish};
}

Kitchen::Kitchen() {
    skills_.push_back(std::make_unique<GrillSkill>());
    skills_.push_back(std::make_unique<FryerSkill>());
    skills_.push_back(std::make_unique<BoardSkill>());
    skills_.push_back(std::make_unique<SideSkill>(Destination::Juice, kJuiced));
    skills_.push_back(std::make_unique<SideSkill>(Destination::Waffle, kBaked));
    skills_.push_back(std::make_unique<SideSkill>(Destination::Sushi, kRolled));
    skills_.push_back(std::make_unique<SideSkill>(Destination::Candy, kSpun));
    skills_.push_back(std::make_unique<ChurrosSkill>());
}

Wants Kitchen::Count(const Sight& sight, Memory& memory) const {
    Wants wants;
    for (const OrderSight& order : sight.orders)
        for (int dish : order.open)
            ++wants.open[dish];
    // Forget the foods no longer in sight (served, thrown away, put back by the day's reset).
    std::set<const rt::GameObject*> seen;
    for (const FoodSight& food : sight.foods)
        if (food.where != Where::Crate) seen.insert(food.object);
    std::erase_if(memory.notes, [&](const auto& entry) { return !seen.contains(entry.first); });
    for (const auto& [food, note] : memory.notes)
        if (note.dish >= 0) ++wants.underway[note.dish];
    for (const BoardNote& board : memory.boards)
        if (board.dish >= 0) ++wants.underway[board.dish];
    for (const auto& [station, sides] : memory.sides)
        for (const SideNote& side : sides)
            if (side.dish >= 0) ++wants.underway[side.dish];
    return wants;
}

std::optional<Action> Kitchen::Next(const Sight& sight, Memory& memory, double now) const {
    const Wants wants = Count(sight, memory);
    for (const auto& skill : skills_)
        if (std::optional<Action> action = skill->Next(sight, wants, memory, now)) return action;
    return std::nullopt;
}

}  // namespace app::bot
