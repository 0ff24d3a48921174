#pragma once
// The bot player: plays whole days through the same input path as a person, tapping objects
// through the cameras and interface widgets by their rectangles, and deciding only from what
// it sees (sight.h) and what it remembers of the foods it handled (kitchen.h). It starts the
// stored day, follows the first day's tutorial (it taps what each step points at), cooks,
// serves, throws away what is not wanted, takes the receipt's money, and prints one JSON line
// per finished day:
//   {"day", "fBDayNum", "outcome", "dayMoney", "money", "served", "target", "seconds"}
// (the day index and shown day number played, the receipt's outcome, the day's takings, the
// money after the pay-out, the guests served and the day's target, and the game seconds from
// the start tap to the start view again). The line reports the game's own figures.
//
// It moves once a move's taps have had their effect: a tap is a press and, a frame later, a
// release; after picking a food up it looks again for the control to send it with.

#include <iosfwd>
#include <optional>
#include <string>

#include "app/bot/kitchen.h"
#include "platform/fwd.h"
#include "platform/math/math.h"

namespace app::bot {

class Bot {
public:
    // Plays `days` days on `engine`'s game, writing the day lines to `out`.
    Bot(rt::Engine& engine, std::ostream& out, int days);

    // Called before every frame: queues the pointer event due now, or looks at the screen and
    // starts the next move.
    void BeforeFrame();
    // True once it played its days or had to stop.
    bool Done() const { return done_; }
    // Why it stopped before playing its days (empty when it played them all).
    const std::string& StopReason() const { return stopReason_; }

private:
    enum class Hand { Idle, Picking, Settling };

    struct Day {
        int day = 0, fBDayNum = 0;
        double startedAt = 0;
        bool receiptSeen = false;
        // When the receipt's lines had all shown (-1 before).
        double readFrom = -1;
        int outcome = -1, dayMoney = 0, served = 0, target = 0;
    };

    void Decide(const Sight& sight);
    void Tap(rt::Vector2 at);
    bool TapObject(const rt::GameObject* object);
    void SendPicked();
    void NoteReceipt();
    void FinishDay();
    void Stop(std::string reason);
    double Now() const;

    rt::Engine& engine_;
    Eyes eyes_;
    std::ostream& out_;
    int daysLeft_;
    Kitchen kitchen_;
    Memory memory_;
    Hand hand_ = Hand::Idle;
    // A release due in the next frame, and frames to wait before the hand goes on.
    std::optional<rt::Vector2> release_;
    int wait_ = 0;
    Action action_;
    std::optional<Day> day_;
    bool done_ = false;
    std::string stopReason_;
};

}  // namespace app::bot
