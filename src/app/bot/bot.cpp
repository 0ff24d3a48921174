#include "app/bot/bot.h"

#include <ostream>

#include "controls/ux_manager.h"
#include "core/stage_manager.h"
#include "guests/guest_plate.h"
#include "platform/engine.h"
#include "platform/io/json.h"
#include "ui/ui_manager.h"

namespace app::bot {

namespace {

// Frames after a release before the hand goes on: the game answers a tap within one.
constexpr int kAfterTap = 2;
// Frames between looks while nothing is to be done, and after a move.
constexpr int kIdleFrames = 6;
// The bot reads the receipt this long before it takes its choice, as a person would.
constexpr double kReadingSeconds = 0.8;
// A day that has not come back to the start view after this long has gone wrong.
constexpr double kLongestDay = 600;

// The station a food is sent to by its bar.
const StationSight& StationOf(const Sight& sight, Destination to) {
    switch (to) {
        case Destination::Juice:
            return sight.juice;
        case Destination::Waffle:
            return sight.waffle;
        case Destination::Sushi:
            return sight.sushi;
        case Destination::Candy:
            return sight.candy;
        default:
            return sight.churros;
    }
}

}  // namespace

Bot::Bot(rt::Engine& engine, std::ostream& out, int days)
    : engine_(engine), eyes_(engine), out_(out), daysLeft_(days) {
    done_ = days <= 0;
}

double Bot::Now() const {
    return engine_.GetTime().GameTime();
}

void Bot::Tap(rt::Vector2 at) {
    engine_.GetInput().QueuePress(at);
    release_ = at;
}

bool Bot::TapObject(const rt::GameObject* object) {
    rt::Vector2 at;
    if (!object || !ScreenPointOf(engine_, *object, at)) return false;
    Tap(at);
    return true;
}

void Bot::Stop(std::string reason) {
    stopReason_ = std::move(reason);
    done_ = true;
}

void Bot::BeforeFrame() {
    if (done_) return;
    if (release_) {
        engine_.GetInput().QueueRelease(*release_);
        release_.reset();
        wait_ = kAfterTap;
        return;
    }
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (day_ && Now() - day_->startedAt > kLongestDay) return Stop("the day did not end");
    if (hand_ == Hand::Picking) return SendPicked();
    hand_ = Hand::Idle;
    Decide(eyes_.Look());
}

void Bot::Decide(const Sight& sight) {
    wait_ = kIdleFrames;
    if (sight.receiptShown) NoteReceipt();
    if (sight.view == View::Start && day_ && day_->receiptSeen) FinishDay();
    if (done_) return;
    if (sight.advert) {
        if (sight.advertClose) Tap(*sight.advertClose);
        return;
    }
    if (sight.newStationCard) {
        TapObject(sight.newStationCard);
        return;
    }
    if (sight.tutorial) {
        // It follows the tutorial: the control the hand points at, and nothing else.
        if (sight.tutorialControl) TapObject(sight.tutorialControl);
        return;
    }
    if (sight.menuShown) return;
    if (sight.view == View::Start) {
        if (sight.breakButton) return Stop("a break is offered, and the bot knows no mini-game");
        if (!sight.startButton) return;
        const StageManager* stage = StageManager::instance.Get();
        day_ = Day{stage ? stage->dayNum : 0, stage ? stage->fBDayNum : 0, Now()};
        memory_ = {};
        TapObject(sight.startButton);
        return;
    }
    if (sight.collectButton || sight.replayButton) {
        if (day_ && day_->readFrom < 0) day_->readFrom = Now();
        if (day_ && Now() - day_->readFrom < kReadingSeconds) return;
        TapObject(sight.collectButton ? sight.collectButton : sight.replayButton);
        return;
    }
    if (sight.view != View::InGame || sight.receiptShown) return;
    std::optional<Action> action = kitchen_.Next(sight, memory_, Now());
    if (!action || !TapObject(action->pick)) return;
    action_ = *action;
    hand_ = Hand::Picking;
}

void Bot::SendPicked() {
    const Sight sight = eyes_.Look();
    const rt::GameObject* target = nullptr;
    rt::Vector2 at;
    switch (action_.to) {
        case Destination::Plate:
            target = sight.plateButtons[static_cast<size_t>(action_.plate)];
            break;
        case Destination::Trash:
            target = sight.trashButton;
            break;
        case Destination::Board:
            if (action_.board >= 0 &&
                static_cast<size_t>(action_.board) < sight.boardButtons.size())
                target = sight.boardButtons[static_cast<size_t>(action_.board)];
            break;
        case Destination::Juice:
        case Destination::Waffle:
        case Destination::Churros:
        case Destination::Sushi:
        case Destination::Candy: {
            const StationSight& station = StationOf(sight, action_.to);
            const size_t side = static_cast<size_t>(action_.slot);
            if (station.button && action_.slot >= 0 && side < station.sides.size()) {
                // The side's bar mark: the tap's side chooses the machine or iron.
                Tap(station.sides[side].mark);
                memory_.sides[action_.to][side] = {action_.dish, Now()};
                hand_ = Hand::Settling;
                return;
            }
            break;
        }
        case Destination::Grill:
        case Destination::Fryer: {
            // The station's button chooses the slot or basket from where it is tapped.
            const bool grill = action_.to == Destination::Grill;
            const rt::GameObject* button = grill ? sight.grillButton : sight.fryerButton;
            const size_t places = grill ? sight.grill.size() : sight.fryer.size();
            if (button && action_.slot >= 0 && static_cast<size_t>(action_.slot) < places) {
                const size_t slot = static_cast<size_t>(action_.slot);
                Tap(grill ? sight.grill[slot].mark : sight.fryer[slot].mark);
                memory_.notes[action_.pick] = {action_.dish, false, Now(), action_.to};
                hand_ = Hand::Settling;
                return;
            }
            break;
        }
    }
    hand_ = Hand::Settling;
    if (target && ScreenPointOf(engine_, *target, at)) {
        Tap(at);
        if (action_.to == Destination::Board) {
            // The ingredient is left on the board: the board now stands for its dish.
            memory_.boards[static_cast<size_t>(action_.board)] = {action_.dish, Now()};
        } else if (action_.side >= 0 && action_.side < 2) {
            // A station's dish served or thrown away: its side is free.
            memory_.sides[action_.station][static_cast<size_t>(action_.side)] = {};
        } else if (action_.board >= 0 &&
                   static_cast<size_t>(action_.board) < memory_.boards.size()) {
            // A pile served or thrown away: the board is empty once its pieces have flown.
            memory_.boards[static_cast<size_t>(action_.board)] = {-1, -1000, Now()};
        } else {
            // Served or thrown away: it is on its way to nothing the bot still waits for.
            memory_.notes.erase(action_.pick);
        }
        return;
    }
    // The food is not taken there (the guest left meanwhile): a tap on the sky drops it back.
    const rt::Screen& screen = engine_.GetScreen();
    Tap({screen.width / 2.0f, screen.height - 4.0f});
}

void Bot::NoteReceipt() {
    if (!day_ || day_->receiptSeen) return;
    const UIManager* ui = UIManager::instance.Get();
    const UXManager* ux = UXManager::instance.Get();
    day_->receiptSeen = true;
    day_->outcome = ui ? ui->ReceiptOutcome() : -1;
    day_->dayMoney = GuestPlate::lastDayTakings;
    day_->served = UXManager::guest;
    day_->target = ux ? ux->targetGuest : 0;
}

void Bot::FinishDay() {
    const UIManager* ui = UIManager::instance.Get();
    rt::JsonWriter w;
    w.BeginObject();
    w.Key("day").Value(day_->day);
    w.Key("fBDayNum").Value(day_->fBDayNum);
    w.Key("outcome").Value(day_->outcome);
    w.Key("dayMoney").Value(day_->dayMoney);
    w.Key("money").Value(ui ? ui->money : 0);
    w.Key("served").Value(day_->served);
    w.Key("target").Value(day_->target);
    w.Key("seconds").Value(Now() - day_->startedAt);
    w.EndObject();
    out_ << w.Text() << std::endl;
    day_.reset();
    if (--daysLeft_ <= 0) done_ = true;
}

}  // namespace app::bot
