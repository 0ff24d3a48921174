#include "app/bot/kitchen.h"

#include <algorithm>
#include <set>

namespace app::bot {

namespace {

// The grilled dish of each raw ingredient the grill takes.
const std::map<std::string, int, std::less<>> kGrilled = {
    {"Meat", 0}, {"Shrimp", 1}, {"Paprika", 3}, {"Tomato", 5}, {"Onion", 10}};
// A slot a food was just sent to stays booked this long, while the food flies there.
constexpr double kFlightSeconds = 1.5;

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
    for (const auto& entry : memory.notes)
        if (entry.second.sentAt > 0 && now - entry.second.sentAt < kFlightSeconds) return -1;
    std::set<int> taken;
    for (const FoodSight& food : sight.foods)
        if (food.where == Where::Grill) taken.insert(food.slot);
    for (int s = 0; s < static_cast<int>(sight.grill.size()); ++s) {
        const SlotSight& slot = sight.grill[static_cast<size_t>(s)];
        if (!taken.contains(s) && !slot.cooking && !slot.cooked) return s;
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
    auto it = kGrilled.find(kind);
    return it == kGrilled.end() ? -1 : it->second;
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

Kitchen::Kitchen() {
    skills_.push_back(std::make_unique<GrillSkill>());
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
    return wants;
}

std::optional<Action> Kitchen::Next(const Sight& sight, Memory& memory, double now) const {
    const Wants wants = Count(sight, memory);
    for (const auto& skill : skills_)
        if (std::optional<Action> action = skill->Next(sight, wants, memory, now)) return action;
    return std::nullopt;
}

}  // namespace app::bot
