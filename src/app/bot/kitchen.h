#pragma once
// The bot's cooking know-how: what it wants done next in the kitchen, from what it sees and
// what it remembers of the foods it handled. Each station it knows is one small skill: which
// dish it makes from which ingredient and the two-tap moves that get there (pick a food up,
// send it somewhere). Later stations join as skills of their own.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/sight.h"

namespace app::bot {

// Where a picked-up food is sent.
enum class Destination { Plate, Grill, Trash };

// One move: pick `pick` up, then send it to `to` (plate `plate`, grill slot `slot`).
struct Action {
    rt::GameObject* pick = nullptr;
    Destination to = Destination::Trash;
    int plate = -1;
    int slot = -1;
    // The dish the food becomes (what the bot remembers of it once it is sent).
    int dish = -1;
};

// What the bot remembers of a food it sent somewhere.
struct FoodNote {
    int dish = -1;
    // Seen cooked (the burn timer over it) at least once.
    bool cooked = false;
    // Game time when it was sent to the grill.
    double sentAt = 0;
};

struct Memory {
    std::map<const rt::GameObject*, FoodNote> notes;
};

// The dishes the guests still wait for: the open items of every bubble, by dish, less the
// foods already on their way to becoming that dish.
struct Wants {
    std::map<int, int> open;      // dish -> open items
    std::map<int, int> underway;  // dish -> foods cooking or cooked for it
    int Missing(int dish) const;  // open less underway (never below 0)
    // A plate whose guest waits for `dish`, or -1.
    int PlateFor(const Sight& sight, int dish) const;
};

class StationSkill {
public:
    virtual ~StationSkill() = default;
    // The dish this station makes from an ingredient of `kind`, or -1.
    virtual int DishFrom(const std::string& kind) const = 0;
    // The next move at this station, given what is seen and wanted; `now` is the game time.
    virtual std::optional<Action> Next(const Sight& sight, const Wants& wants, Memory& memory,
                                       double now) const = 0;
};

// The grill: raw meat, shrimp, paprika, tomato or onion on a free slot; taken off when the
// burn timer shows (cooked) to the plate that waits for it; thrown away when burnt, or when
// nobody wants it and the slot is needed.
class GrillSkill : public StationSkill {
public:
    int DishFrom(const std::string& kind) const override;
    std::optional<Action> Next(const Sight& sight, const Wants& wants, Memory& memory,
                               double now) const override;
};

// Every station the bot knows, asked in turn.
class Kitchen {
public:
    Kitchen();
    // The next move, or nothing to do now.
    std::optional<Action> Next(const Sight& sight, Memory& memory, double now) const;

private:
    Wants Count(const Sight& sight, Memory& memory) const;

    std::vector<std::unique_ptr<StationSkill>> skills_;
};

}  // namespace app::bot
