/*
 * Turns seeded random draws into pointer events for the engine's input queue, one per frame at the
 * most for its own moves. Each frame first updates the record of the current day, then lets the
 * helping bot, a running gesture or the queue of steps act, in that order. A new move is chosen
 * only when the queue is empty, and it is queued whole, so its points are tested when it is
 * planned and not when it is played. A return to the start view writes the day's line and counts
 * it.
 */
#include "app/monkey/monkey.h"

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

#include "controls/ux_manager.h"
#include "core/stage_manager.h"
#include "core/view_controller.h"
#include "food/all_food_info.h"
#include "minigames/mini_game_manager.h"
#include "platform/engine.h"
#include "platform/io/json.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"
#include "ui/ui_manager.h"

namespace app::monkey {

namespace {

// The controls a press must never hit: the reset control and the erase button it opens.
constexpr std::string_view kResetControls[] = {"ResetBtn", "EraseBtn"};
// The monkey's input stream differs from the game's own random stream of the same seed.
constexpr uint64_t kStreamMix = 0x6d6f6e6b6579ULL;
constexpr int kFramesPerSecond = 60;
// Tries at a random point before falling back to the middle of the screen.
constexpr int kPointTries = 20;
// Days a helping bot may play: it plays only in spells, the monkey counts the days.
constexpr int kHelperDays = 1000;

bool Shown(const rt::GameObject* o) {
    return o && o->ActiveInHierarchy();
}

// The first object stands for the whole view; an empty list counts as not shown.
bool FirstShown(const std::vector<rt::GameObject*>& objects) {
    return !objects.empty() && Shown(objects[0]);
}

}  // namespace

// With no days to play the monkey is done at once and the stop reason stays empty.
Monkey::Monkey(rt::Engine& engine, std::ostream& out, int days, uint64_t seed)
    : engine_(engine), out_(out), daysLeft_(days), random_(seed ^ kStreamMix), eyes_(engine) {
    done_ = days <= 0;
}

double Monkey::Chance() {
    return std::uniform_real_distribution<double>(0, 1)(random_);
}

// Both ends are included, and low must not exceed high, so callers drawing an index test for an
// empty list first and pass size - 1.
int Monkey::Frames(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

void Monkey::BeforeFrame() {
    if (done_) return;
    // Watch may count the last day, so done_ is tested again before any input is queued.
    Watch();
    if (done_) return;
    // The limit is 900 * 60 = 54000 frames: the 54001st frame without a counted day stops the run.
    // Watch ran before this, so a day that ends in this very frame still sets the count back in
    // time.
    if (++framesSinceDay_ > static_cast<long long>(kLongestDay * kFramesPerSecond)) {
        stopReason_ = "no day ended in " + std::to_string(static_cast<int>(kLongestDay)) + " s";
        done_ = true;
        return;
    }
    // The count starts at 0, so the first frame draws a spell. A spell that runs out in the middle
    // of a move lasts until the move is over, because a press left without its release would run
    // into the bot's input.
    if (--spellLeft_ <= 0 && steps_.empty() && !gesture_) NextSpell();
    if (helping_) {
        // A bot that had to stop (confused by what the monkey did) is replaced by a fresh one.
        if (!helper_ || helper_->Done()) helper_.emplace(engine_, quiet_, kHelperDays);
        helper_->BeforeFrame();
        return;
    }
    rt::Input& input = engine_.GetInput();
    if (gesture_) {
        // The gesture is given the last pointer position and returns the next one; no value means
        // it is over, and the pointer is released where it last was.
        std::optional<rt::Vector2> next = gesture_->steer(pointer_);
        if (next) {
            pointer_ = *next;
            input.QueueMove(pointer_);
        } else {
            input.QueueRelease(pointer_);
            gesture_.reset();
        }
        return;
    }
    if (steps_.empty()) Choose();
    // Choose leaves no steps when it started a mini-game gesture: that press is already queued,
    // and steering begins in the next frame.
    if (steps_.empty()) return;
    const Step step = steps_.front();
    steps_.pop_front();
    switch (step.kind) {
        case Step::Kind::Press:
            input.QueuePress(step.at);
            break;
        case Step::Kind::Move:
            input.QueueMove(step.at);
            break;
        case Step::Kind::Release:
            input.QueueRelease(step.at);
            break;
        case Step::Kind::Wait:
            break;
    }
}

// A spell lasts 180 to 600 frames, which is 3 to 10 seconds at 60 frames a second.
void Monkey::NextSpell() {
    helping_ = Chance() < kHelpShare;
    spellLeft_ = Frames(kShortestSpell, kLongestSpell);
}

void Monkey::Watch() {
    const ViewController* views = ViewController::instance.Get();
    const MiniGameManager* flow = MiniGameManager::instance.Get();
    const bool start = views && FirstShown(views->startViewObjs);
    const bool inGame = views && FirstShown(views->inGameViewObjs);
    // Runs once on entering a day and clears the results, so nothing of the day before gets into
    // the new line.
    if (inGame && away_ != Away::Day) {
        const StageManager* stage = StageManager::instance.Get();
        away_ = Away::Day;
        dayNum_ = stage ? stage->dayNum : 0;
        outcome_ = -1;
        served_ = 0;
    }
    if (away_ == Away::Day) {
        const UIManager* ui = UIManager::instance.Get();
        // The last outcome seen and the highest guest count are kept, since both may be gone or
        // reset by the time the start view is back.
        if (ui && ui->ReceiptOutcome() >= 0) outcome_ = ui->ReceiptOutcome();
        served_ = std::max(served_, UXManager::guest);
    }
    if (flow && flow->IsShown()) {
        if (away_ != Away::MiniGame) {
            away_ = Away::MiniGame;
            miniGame_ = flow->miniGameCnt;
            won_ = false;
        }
        won_ = won_ || flow->IsCleared();
    }
    // While away_ is None, the start view counts nothing, so neither the launch nor a long stay
    // there makes a day.
    if (start && !inGame && away_ != Away::None) FinishDay();
}

void Monkey::FinishDay() {
    const UIManager* ui = UIManager::instance.Get();
    rt::JsonWriter w;
    w.BeginObject();
    w.Key("day").Value(played_ + 1);
    if (away_ == Away::Day) {
        w.Key("dayNum").Value(dayNum_);
        w.Key("outcome").Value(outcome_);
        w.Key("money").Value(ui ? ui->money : 0);
        w.Key("served").Value(served_);
    } else {
        w.Key("miniGame").Value(miniGame_);
        w.Key("won").Value(won_);
        w.Key("money").Value(ui ? ui->money : 0);
    }
    w.EndObject();
    // The flush puts each line out at once, so the days already counted can be read even if the
    // run breaks off.
    out_ << w.Text() << std::endl;
    away_ = Away::None;
    ++played_;
    framesSinceDay_ = 0;
    if (--daysLeft_ <= 0) done_ = true;
}

void Monkey::Choose() {
    const MiniGameManager* flow = MiniGameManager::instance.Get();
    if (flow && flow->IsShown() && Chance() < 0.5) return PlayMiniGame();
    // A food was just picked up: its destinations are shown buttons.
    if (std::exchange(picked_, false) && Chance() < 0.7 && TapShownButton()) return;
    // One draw is tested against rising limits, and a kind with nothing to tap falls through to
    // the next. With r = 0.05 and no progress control it tries a button, then a food, then taps
    // anywhere; the wait is reached only from 0.95 up.
    const double r = Chance();
    if (r < 0.12 && TapProgressControl()) return;
    if (r < 0.35 && TapShownButton()) return;
    if (r < 0.50 && TapFood()) return;
    if (r < 0.80) return TapAnywhere();
    if (r < 0.95) return DragAnywhere();
    for (int i = Frames(10, 60); i > 0; --i)
        steps_.push_back({Step::Kind::Wait, {}});
}

void Monkey::PlayMiniGame() {
    const bot::MiniGameSight sight = bot::LookAtMiniGame(engine_);
    if (sight.slot < 0) return TapAnywhere();
    // The skill object is kept from gesture to gesture while the slot stays the same. skillSlot_
    // starts at -1 and negative slots have returned above, so the first mini-game gets its skill
    // here.
    if (sight.slot != skillSlot_) {
        skill_ = bot::SkillFor(sight.kind);
        skillSlot_ = sight.slot;
    }
    if (TapObject(sight.clearButton) || TapObject(sight.startButton)) return;
    std::optional<bot::Gesture> gesture = skill_ ? skill_->Next(engine_, sight) : std::nullopt;
    if (!gesture) return TapAnywhere();
    pointer_ = gesture->press;
    engine_.GetInput().QueuePress(pointer_);
    gesture_ = std::move(gesture);
}

bool Monkey::TapProgressControl() {
    const bot::Sight sight = eyes_.Look();
    if (sight.advertClose) {
        Tap(*sight.advertClose);
        return true;
    }
    // The controls present are equally likely; an advert's close button goes before them all.
    std::vector<const rt::GameObject*> controls;
    for (const rt::GameObject* o :
         {sight.tutorialControl, sight.newStationCard, sight.collectButton, sight.replayButton,
          sight.startButton, sight.breakButton})
        if (o) controls.push_back(o);
    if (controls.empty()) return false;
    return TapObject(
        controls[static_cast<size_t>(Frames(0, static_cast<int>(controls.size()) - 1))]);
}

bool Monkey::TapShownButton() {
    std::vector<rt::Vector2> centres;
    for (const rt::Button* button : engine_.ActiveScene().FindObjectsOfType<rt::Button>()) {
        const auto* rect = button->Object().GetComponent<rt::RectTransform>();
        if (!button->IsInteractable() || !rect) continue;
        const rt::Vector2 at = rect->ScreenCenter();
        // Only a button on top at its middle is shown: one under a menu takes no tap there.
        if (ButtonAt(at) == button && !Erases(at)) centres.push_back(at);
    }
    if (centres.empty()) return false;
    Tap(centres[static_cast<size_t>(Frames(0, static_cast<int>(centres.size()) - 1))]);
    return true;
}

bool Monkey::TapFood() {
    const rt::Screen& screen = engine_.GetScreen();
    std::vector<rt::Vector2> points;
    for (const FoodInfo::AllFoodInfo* food :
         engine_.ActiveScene().FindObjectsOfType<FoodInfo::AllFoodInfo>()) {
        rt::Vector2 at;
        if (bot::ScreenPointOf(engine_, food->Object(), at) && at.x >= 0 && at.y >= 0 &&
            at.x < screen.width && at.y < screen.height && !Erases(at))
            points.push_back(at);
    }
    if (points.empty()) return false;
    Tap(points[static_cast<size_t>(Frames(0, static_cast<int>(points.size()) - 1))]);
    picked_ = true;
    return true;
}

void Monkey::TapAnywhere() {
    Tap(SafePoint());
}

void Monkey::DragAnywhere() {
    const rt::Vector2 from = SafePoint();
    const rt::Screen& screen = engine_.GetScreen();
    // Only the start goes through SafePoint, as that is where the press lands; the end may lie
    // anywhere on the screen.
    const rt::Vector2 to{static_cast<float>(Chance() * screen.width),
                         static_cast<float>(Chance() * screen.height)};
    const int frames = Frames(3, 40);
    steps_.push_back({Step::Kind::Press, from});
    // Starts at 1 because the press already stands at the start. With 4 frames t is 0.25, 0.5,
    // 0.75 and 1, so the last move reaches the point of the release.
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        steps_.push_back({Step::Kind::Move, from + (to - from) * t});
    }
    steps_.push_back({Step::Kind::Release, to});
}

// Takes 3 to 15 frames: the press, 0 to 3 waits, the release and 1 to 10 waits before the next
// choice.
void Monkey::Tap(rt::Vector2 at) {
    steps_.push_back({Step::Kind::Press, at});
    for (int i = Frames(0, 3); i > 0; --i)
        steps_.push_back({Step::Kind::Wait, {}});
    steps_.push_back({Step::Kind::Release, at});
    for (int i = Frames(1, 10); i > 0; --i)
        steps_.push_back({Step::Kind::Wait, {}});
}

bool Monkey::TapObject(const rt::GameObject* object) {
    rt::Vector2 at;
    // The order matters: ScreenPointOf fills the point that Erases then tests. On false nothing
    // has been queued, so the caller can try another move.
    if (!object || !bot::ScreenPointOf(engine_, *object, at) || Erases(at)) return false;
    Tap(at);
    return true;
}

const rt::Button* Monkey::ButtonAt(rt::Vector2 at) const {
    const rt::Graphic* hit = engine_.Ui().Raycast(at);
    return hit ? hit->Object().GetComponentInParent<rt::Button>() : nullptr;
}

bool Monkey::Erases(rt::Vector2 at) const {
    const rt::Button* button = ButtonAt(at);
    if (!button) return false;
    const std::string& name = button->Object().Name();
    // The match is on the exact object name, so renaming one of these objects in the scene needs
    // the same change in kResetControls.
    return std::find(std::begin(kResetControls), std::end(kResetControls), name) !=
           std::end(kResetControls);
}

rt::Vector2 Monkey::SafePoint() {
    const rt::Screen& screen = engine_.GetScreen();
    const rt::Vector2 middle{screen.width / 2.0f, screen.height / 2.0f};
    for (int i = 0; i < kPointTries; ++i) {
        // Braced values are evaluated left to right, so x takes the first draw and y the second.
        const rt::Vector2 at{static_cast<float>(Chance() * screen.width),
                             static_cast<float>(Chance() * screen.height)};
        if (!Erases(at)) return at;
    }
    return middle;
}

}  // namespace app::monkey
