#pragma once
// The bot's cooking know-how: what it wants done next in the kitchen, from what it sees and
// what it remembers of the foods it handled. Each station it knows is one small skill: which
// dish it makes from which ingredient and the two-tap moves that get there (pick a food up,
// send it somewhere). Later stations join as skills of their own.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/sight.h"

namespace app::bot {

// Where a picked-up food is sent.
enum class Destination { Plate, Grill, Fryer, Board, Trash, Juice, Waffle, Churros, Sushi, Candy };

// One move: pick `pick` up (a food, or a board's pile), then send it to `to` (plate `plate`,
// grill slot or fryer basket `slot`, board `board`).
struct Action {
    rt::GameObject* pick = nullptr;
    Destination to = Destination::Trash;
    int plate = -1;
    int slot = -1;
    // The dish the food becomes (what the bot remembers of it once it is sent).
    int dish = -1;
    // The board sent to, or whose pile is picked up; -1 for none.
    int board = -1;
    // The station (Juice, Waffle, ...) whose side `side` the ready dish is picked up from; the
    // side is free again once it is taken.
    Destination station = Destination::Trash;
    int side = -1;
};

// What the bot remembers of a food it sent somewhere.
struct FoodNote {
    int dish = -1;
    // Seen cooked (the burn timer over it) at least once.
    bool cooked = false;
    // Game time when it was sent to the grill or the fryer.
    double sentAt = 0;
    // Where it was sent.
    Destination to = Destination::Grill;
};

// What the bot remembers of a board: the dish of the ingredient it sent there (-1 for none),
// when it sent it, and when it last took a pile away.
struct BoardNote {
    int dish = -1;
    double sentAt = -1000;
    double takenAt = -1000;
};

// What the bot remembers of one side of a station that makes its dish apart from the
// ingredient: the dish it is making there (-1 for none) and when the ingredient was sent.
struct SideNote {
    int dish = -1;
    double sentAt = -1000;
};

struct Memory {
    std::map<const rt::GameObject*, FoodNote> notes;
    std::array<BoardNote, 2> boards{};
    // By station (Juice, Waffle, Churros), side by side.
    std::map<Destination, std::array<SideNote, 2>> sides;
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

// The fryer: raw shrimp, onion, salmon or doughnut into a basket that is down and empty;
// taken out once it shows its golden fried look to the plate that waits for it; thrown away
// when nobody wants it and a basket is needed.
class FryerSkill : public StationSkill {
public:
    int DishFrom(const std::string& kind) const override;
    std::optional<Action> Next(const Sight& sight, const Wants& wants, Memory& memory,
                               double now) const override;
};

// The chopping boards: raw paprika, tomato, mango, kiwi or strawberry onto a free board (no
// knife out, no pieces on it); once the knife is done, the pile of pieces to the plate that
// waits for its dish, or to the trash when nobody does and a board is needed (or when the bot
// does not know what the pile is).
class BoardSkill : public StationSkill {
public:
    int DishFrom(const std::string& kind) const override;
    std::optional<Action> Next(const Sight& sight, const Wants& wants, Memory& memory,
                               double now) const override;
};

// A station with sides that makes its dish apart from the ingredient: the ingredient is sent
// to a free side (nothing being made or lying there) for a dish someone waits for; the dish,
// once it lies ready, goes to the plate that waits for it, or to the trash when nobody does
// and a side is needed. The juice machines (mango, kiwi or strawberry into a machine, the
// cup to the plate) and the waffle irons (the dough bowl over an iron, the waffle to the
// plate), the sushi boards (salmon or egg onto a board, the sushi to the plate) and the
// cotton-candy heads (a pink or blue sugar into a head, the candy to the plate) are such
// stations.
class SideSkill : public StationSkill {
public:
    SideSkill(Destination station, std::map<std::string, int, std::less<>> dishes);
    int DishFrom(const std::string& kind) const override;
    std::optional<Action> Next(const Sight& sight, const Wants& wants, Memory& memory,
                               double now) const override;

private:
    const StationSight& Of(const Sight& sight) const;

    Destination station_;
    std::map<std::string, int, std::less<>> dishes_;
};

// The churros press: the dough bowl over the fryer while basket 0 is down and empty, for a
// churro someone waits for; the fryer's skill serves the fried churro.
class ChurrosSkill : public StationSkill {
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
