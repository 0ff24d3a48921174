#pragma once
// The monkey player: plays days with seeded random input through the same pointer path as a
// person (and the bot): taps and drags anywhere on the screen, taps on the shown buttons (the
// reset control and its erase button never: a press on either is moved away), taps on the
// foods of the play field, and, less often, the controls that move the game on (the start and
// break-time buttons, the receipt's choices, a new station's card, the tutorial's control, an
// advert's close button). In a mini-game it plays half of its gestures with the bot's skill
// for that game, so that the break ends; a day ends by its clock anyway. So that it gets past
// the first days and meets every station, it hands the input to the bot now and then for a few
// seconds (a share of kHelpShare of its spells): the bot cooks and serves, the monkey then
// scrambles what the bot left.
//
// A day counts when the game is back on the start view after a day or a mini-game, whatever
// came of it; one JSON line per day:
//   {"day", "dayNum", "outcome", "money", "served"} after a day (the day index played, the
//   receipt's outcome or -1 when none showed, the money after, the guests served), or
//   {"day", "miniGame", "won", "money"} after a mini-game (the slot played).

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/bot/bot.h"
#include "app/bot/mini_games.h"
#include "app/bot/sight.h"
#include "platform/fwd.h"
#include "platform/math/math.h"

namespace app::monkey {

class Monkey {
public:
    // Game seconds without a day counted after which the monkey gives up: the game is stuck.
    static constexpr double kLongestDay = 900;
    // The share of spells in which the bot plays, and a spell's length in frames.
    static constexpr double kHelpShare = 0.4;
    static constexpr int kShortestSpell = 180, kLongestSpell = 600;

    // Plays `days` days on `engine`'s game with input drawn from `seed`, writing the day lines
    // to `out`.
    Monkey(rt::Engine& engine, std::ostream& out, int days, uint64_t seed);

    // Called before every frame: notes the view, then queues the pointer event due now or
    // chooses the next move.
    void BeforeFrame();
    // True once it played its days or had to stop.
    bool Done() const { return done_; }
    // Why it stopped before playing its days (empty when it played them all).
    const std::string& StopReason() const { return stopReason_; }
    // Days counted so far.
    int DaysPlayed() const { return played_; }

private:
    enum class Away { None, Day, MiniGame };
    // One pointer event of a move, queued in its frame; a plain wait queues nothing.
    struct Step {
        enum class Kind { Press, Move, Release, Wait } kind;
        rt::Vector2 at;
    };

    // Notes the view shown and what came of the day or mini-game; counts a day back on the
    // start view.
    void Watch();
    void FinishDay();
    void Choose();
    void PlayMiniGame();
    // Returns false when there is nothing of the kind to tap.
    bool TapProgressControl();
    bool TapShownButton();
    bool TapFood();
    void TapAnywhere();
    void DragAnywhere();
    // A tap at `at`, held for a few frames.
    void Tap(rt::Vector2 at);
    // A tap on an object's screen point (bot::ScreenPointOf); false when it has none.
    bool TapObject(const rt::GameObject* object);
    // A random point of the screen where a press hits no control that erases progress.
    rt::Vector2 SafePoint();
    // The button a press at `at` would hit, or null.
    const rt::Button* ButtonAt(rt::Vector2 at) const;
    // A press at `at` would hit a control that erases progress.
    bool Erases(rt::Vector2 at) const;
    // A uniform draw in 0..1, and a whole number in low..high.
    double Chance();
    int Frames(int low, int high);

    // Starts the next spell once the current one and its move are over.
    void NextSpell();

    rt::Engine& engine_;
    std::ostream& out_;
    // The bot's own lines go nowhere: the monkey counts the days.
    std::ostream quiet_{nullptr};
    std::optional<bot::Bot> helper_;
    bool helping_ = false;
    int spellLeft_ = 0;
    int daysLeft_;
    std::mt19937_64 random_;
    bot::Eyes eyes_;
    std::deque<Step> steps_;
    std::optional<bot::Gesture> gesture_;
    rt::Vector2 pointer_;
    std::unique_ptr<bot::MiniGameSkill> skill_;
    int skillSlot_ = -1;
    // What the game was away from the start view for, and what came of it.
    Away away_ = Away::None;
    int dayNum_ = 0, outcome_ = -1, served_ = 0, miniGame_ = -1;
    bool won_ = false;
    // Frames since the last day counted (the game's clock may stand still in a menu).
    long long framesSinceDay_ = 0;
    // A food was just tapped: the next move likely taps one of its destinations.
    bool picked_ = false;
    int played_ = 0;
    bool done_ = false;
    std::string stopReason_;
};

}  // namespace app::monkey
