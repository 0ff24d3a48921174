/*
 * Gives scripted runs a view of the game and two ways to drive it. One callback writes the game's
 * part of a state line by calling the Write functions in a fixed order; they read the live
 * managers through their shared instances and put null, false, zero or an empty array where a
 * manager is absent. The commands `bot` and `start-day` advance the game through the driver's
 * Frame(), so their limits count game frames. Writing a line has a side effect: WriteMenus empties
 * the sound log and the haptic counts, so each line holds what came since the one before.
 */
#include "app/game_state.h"

#include <cmath>
#include <iostream>
#include <memory>
#include <optional>

#include "app/arguments.h"
#include "app/bot/bot.h"
#include "app/script_driver.h"
#include "audio/audio_manager.h"
#include "chopping/slice_obj_move.h"
#include "controls/touch_manager.h"
#include "controls/ux_manager.h"
#include "core/prefs.h"
#include "core/stage_manager.h"
#include "core/view_controller.h"
#include "food/all_food_info.h"
#include "food/candy_machien_controller.h"
#include "food/food_object.h"
#include "food/fried_controller.h"
#include "food/grill_position_check.h"
#include "food/juice_controller.h"
#include "food/sushi_controller.h"
#include "food/waffle_controller.h"
#include "guests/guest_controller.h"
#include "guests/guest_plate.h"
#include "guests/guest_tween.h"
#include "minigames/check_box.h"
#include "minigames/mini_game_manager.h"
#include "minigames/slice_mini_game.h"
#include "minigames/small_candy_controller.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/io/json.h"
#include "platform/sdk/haptics.h"
#include "platform/ui/ui_widgets.h"
#include "scene/game_scenes.h"
#include "services/ads_manager.h"
#include "services/wickline.h"
#include "tutorial/tutorial_manager.h"
#include "ui/ui_manager.h"

namespace app {

namespace {

// Days a script's bot plays at most: it plays for the seconds each `bot` command gives it.
constexpr int kScriptBotDays = 1000;
// A day's worth of seconds, 86400. The `bot` command's error text spells this number out, so
// change the two together.
constexpr double kMaxBotSeconds = 24 * 3600;

// The longest start-day waits: for the splash and the title to hand over, for the camera to
// reach the counter.
constexpr double kLaunchWaitSeconds = 10;
constexpr double kMoveWaitSeconds = 5;
// The money tutorial's button reacts 1.5 s after it shows.
constexpr double kMoneyTutorialWaitSeconds = 3;

// An object's path, or null when there is none.
void WritePathOrNull(rt::JsonWriter& w, const rt::GameObject* object) {
    if (object)
        w.Value(object->Path());
    else
        w.Null();
}

// One side of a station: busy, and the dish it is making or holds for the guests.
void WriteSide(rt::JsonWriter& w, bool busy, const rt::GameObject* food) {
    // The flag and the food are written independently: a side can be busy with a null food, and a
    // caller that does not tie the two together can list a food on an idle side.
    w.BeginObject();
    w.Key("busy").Value(busy);
    w.Key("food");
    WritePathOrNull(w, food);
    w.EndObject();
}

// Without a stage manager the same keys still appear, the numbers as null and `shown` as an empty
// array, so a script can rely on the shape of the line.
void WriteStage(rt::JsonWriter& w) {
    const StageManager* s = StageManager::instance.Get();
    // The value is worked out by the caller before this helper looks at `s`, which is why each
    // call below guards its own read with `s ?`. The 0 given there without a manager is never
    // written; null is.
    auto field = [&](const char* name, int value) {
        w.Key(name);
        if (s)
            w.Value(value);
        else
            w.Null();
    };
    field("dayNum", s ? s->dayNum : 0);
    field("fBDayNum", s ? s->fBDayNum : 0);
    field("themeNum", s ? s->themeNum : 0);
    field("miniNum", s ? s->miniNum : 0);
    field("firstCheck", s ? s->firstCheck : 0);
    w.Key("shown").BeginArray();
    if (s) {
        // Null and hidden objects leave no entry, so `shown` is a list of paths and a position in
        // it says nothing about the index of a plate, board or grill.
        auto add = [&](const rt::GameObject* o) {
            if (o && o->ActiveInHierarchy()) w.Value(o->Path());
        };
        auto addAll = [&](const auto& objects) {
            for (const rt::GameObject* o : objects)
                add(o);
        };
        addAll(s->plates);
        addAll(s->grill);
        addAll(s->board);
        addAll(s->fried);
        addAll(s->juice);
        add(s->waffle);
        add(s->candy);
        addAll(s->boxSets);
        addAll(s->sakuraObj);
        addAll(s->themeBGObj);
        addAll(s->startThemeBGObj);
        add(s->trashTong);
    }
    w.EndArray();
}

// The events are copied without being cleared here, unlike the sounds in WriteMenus, so the same
// event can appear in more than one state line.
void WriteEvents(rt::JsonWriter& w, const rt::AnalyticsSdk& sdk) {
    w.Key("events").BeginArray();
    for (const rt::AnalyticsSdk::LoggedEvent& e : sdk.Events())
        rt::AnalyticsSdk::WriteJson(w, e);
    w.EndArray();
}

// The ad unit ids live on AdsManager, so without it both loaded flags are false. What is showing
// and the banner come from the SDK itself and are reported either way.
void WriteAds(rt::JsonWriter& w, rt::AdSdk& sdk) {
    const AdsManager* ads = AdsManager::instance.Get();
    w.Key("ads").BeginObject();
    w.Key("interstitialLoaded").Value(ads && sdk.IsInterstitialReady(ads->interstitialAdUnitId));
    w.Key("rewardedLoaded").Value(ads && sdk.IsRewardedReady(ads->rewardedAdUnitId));
    w.Key("showing");
    // The key is already written, so each format has to write exactly one value. A new format
    // needs its own case here, or `showing` would be left without a value.
    switch (sdk.Showing()) {
        case rt::AdFormat::Interstitial:
            w.Value("interstitial");
            break;
        case rt::AdFormat::Rewarded:
            w.Value("rewarded");
            break;
        case rt::AdFormat::None:
            w.Null();
            break;
    }
    w.Key("bannerShown").Value(sdk.IsBannerShown());
    w.EndObject();
}

// The date comes from the saved store and the other two fields from the live client. Asking HasKey
// first lets a script tell a date that was never saved (null) from whatever default Prefs::Get
// would give.
void WriteAccess(rt::JsonWriter& w, const rt::Store& store) {
    const Kestrel::Wickline* client = Kestrel::Wickline::instance.Get();
    const Kestrel::Accessor* accessor = client ? client->accessor.get() : nullptr;
    w.Key("access").BeginObject();
    w.Key("lastDate");
    if (store.HasKey(Prefs::LastAccessDate.name))
        w.Value(Prefs::Get(store, Prefs::LastAccessDate));
    else
        w.Null();
    w.Key("posting").Value(accessor && accessor->IsPosting());
    w.Key("retries").Value(accessor ? accessor->retryCount : 0);
    w.EndObject();
}

// Lets callers pass a child or overlay that may be missing: null counts as hidden.
bool Shown(const rt::GameObject* o) {
    return o && o->ActiveInHierarchy();
}

// The step whose panel is up (1..4, else null) and whether a tutorial screen holds the game: a
// step's spotlight or the money tutorial.
void WriteTutorial(rt::JsonWriter& w) {
    // The panels are found by their place under `tutorialSet`: child 0 is the spotlight and
    // children 1 to kStepCount are the steps. Reordering these children in the scene changes what
    // is reported here.
    const TutorialManager* tutorial = TutorialManager::instance.Get();
    const rt::GameObject* steps = tutorial ? tutorial->tutorialSet : nullptr;
    w.Key("tutorial").BeginObject();
    w.Key("step");
    int step = 0;
    // The loop does not stop at the first hit, so if two panels are up the higher number wins:
    // with steps 2 and 3 shown, `step` is 3. With no panel set it does not run and `step` stays 0,
    // written as null.
    for (int n = 1; steps && n <= TutorialManager::kStepCount; ++n)
        if (Shown(steps->GetChild(n))) step = n;
    if (step > 0)
        w.Value(step);
    else
        w.Null();
    // Separate from `step`: the money tutorial alone gives `shown` true with a null step, and a
    // step panel without its spotlight gives a step with `shown` false.
    w.Key("shown").Value(tutorial && (Shown(steps ? steps->GetChild(0) : nullptr) ||
                                      Shown(tutorial->tutorialUI[0])));
    w.EndObject();
}

// A missing or hidden button adds nothing, so `buttons` holds just the destinations on screen. The
// number tells them apart: a plate's is its place in the panel, and the others are the codes
// WriteControls passes in.
void WriteButton(rt::JsonWriter& w, const rt::GameObject* button, int number) {
    if (!button || !button->ActiveInHierarchy()) return;
    w.BeginObject();
    w.Key("path").Value(button->Path());
    w.Key("number").Value(number);
    w.EndObject();
}

// The day clock, the guest counter, the selection and the shown destination buttons.
void WriteControls(rt::JsonWriter& w) {
    // `isPlay` and the `served` count below are static, so they are written even when there is no
    // UXManager. The clock, target and selection become null then, and `buttons` is empty.
    w.Key("isPlay").Value(FoodInfo::AllFoodInfo::isPlay);
    const UXManager* ux = UXManager::instance.Get();
    w.Key("clock");
    if (ux) {
        w.BeginObject();
        w.Key("left").Value(ux->secCnt);
        w.Key("running").Value(ux->ClockRunning());
        w.EndObject();
    } else {
        w.Null();
    }
    w.Key("served").Value(UXManager::guest);
    w.Key("target");
    if (ux)
        w.Value(ux->targetGuest);
    else
        w.Null();
    w.Key("selected");
    WritePathOrNull(w, ux ? ux->objTemp : nullptr);
    w.Key("buttons").BeginArray();
    if (ux) {
        // The child's position is the plate number, so the order of the children in the panel has
        // to stay the order of the plates.
        if (const rt::GameObject* plates = ux->plateSelectPanel)
            for (int i = 0; i < plates->ChildCount(); ++i)
                WriteButton(w, plates->GetChild(i), i);
        // The layouts for the different grills all get the same number, since they stand for one
        // destination. WriteButton drops the hidden ones.
        if (const rt::GameObject* grill = ux->cookSelectPanel)
            for (const rt::GameObject* layout : grill->Children())
                WriteButton(w, layout, UXManager::kGrillBtn);
        // Boards are numbered upward from the base code: board 0 gets kChoppingBtn and board 1
        // gets kChoppingBtn + 1.
        for (size_t i = 0; i < ux->choppingBtns.size(); ++i)
            WriteButton(w, ux->choppingBtns[i], UXManager::kChoppingBtn + static_cast<int>(i));
        for (const rt::GameObject* fryer : ux->friedBtn)
            WriteButton(w, fryer, UXManager::kFriedBtn);
        WriteButton(w, ux->sushiBtn, UXManager::kSushiBtn);
        WriteButton(w, ux->juiceBtn, UXManager::kJuiceBtn);
        WriteButton(w, ux->waffleBtn, UXManager::kWaffleBtn);
        WriteButton(w, ux->candyBtn, UXManager::kCandyBtn);
        WriteButton(w, ux->churrosBtn, UXManager::kChurrosBtn);
        // The trash takes -1, which cannot collide with a plate, as those count from 0.
        WriteButton(w, ux->trashBtn, -1);
    }
    w.EndArray();
}

// Every shown food item, and the slots of the grill in use.
void WriteFoods(rt::JsonWriter& w, rt::Engine& engine) {
    w.Key("foods").BeginArray();
    for (const FoodInfo::AllFoodInfo* food :
         engine.ActiveScene().FindObjectsOfType<FoodInfo::AllFoodInfo>()) {
        w.BeginObject();
        w.Key("path").Value(food->Object().Path());
        w.Key("name").Value(FoodInfo::ToString(food->myName));
        w.Key("state").Value(FoodInfo::ToString(food->state));
        w.Key("dish").Value(food->lastStateNum);
        w.Key("cookNum").Value(food->cookNum);
        w.EndObject();
    }
    w.EndArray();
    w.Key("grillSlots").BeginArray();
    const GrillPositionCheck* grill = GrillPositionCheck::instance.Get();
    // Each entry is a flag, not a position: true when the slot's vector equals zero exactly, false
    // for any other value. Without a shown grill the array is empty.
    if (grill && grill->Object().ActiveInHierarchy())
        for (const rt::Vector3& slot : grill->Slots())
            w.Value(slot == rt::Vector3::Zero());
    w.EndArray();
}

// The baskets of the fryer on the play field and the chopping boards shown.
void WriteStations(rt::JsonWriter& w) {
    w.Key("fryers").BeginArray();
    const FriedController* fryer = FriedController::instance.Get();
    // A hidden fryer is treated like a missing one and gives an empty array. For a shown one the
    // place in the array is the basket number, since no basket is skipped.
    if (fryer && fryer->Object().ActiveInHierarchy())
        for (int i = 0; i < fryer->BasketCount(); ++i) {
            const size_t n = static_cast<size_t>(i);
            WriteSide(w, fryer->isFried[n], fryer->friedObj[n].Get());
        }
    w.EndArray();
    w.Key("boards").BeginArray();
    if (const UXManager* ux = UXManager::instance.Get())
        for (const SliceObjMove* board : ux->sliceObj) {
            // Hidden boards are skipped, so the place in the array is not the board number: with
            // board 1 alone on the counter, it is entry 0.
            if (!board || !board->Object().ActiveInHierarchy()) continue;
            w.BeginObject();
            w.Key("busy").Value(board->isSlice);
            w.Key("pieces").Value(board->CutPieces());
            w.EndObject();
        }
    w.EndArray();
}

// Null stands for a mark that is none of the three moods; WritePlate turns it into a null `mood`.
const char* MoodName(int mark) {
    switch (mark) {
        case GuestTween::kHappyMark:
            return "happy";
        case GuestTween::kNeutralMark:
            return "neutral";
        case GuestTween::kUpsetMark:
            return "upset";
        default:
            return nullptr;
    }
}

// Writes one plate even when it is null or hidden, so the entries keep their places. The guest,
// order and mood depend on an order being assigned, while the patience of the `fill` bar depends
// on the order bubble being shown.
void WritePlate(rt::JsonWriter& w, int index, const GuestPlate* plate) {
    w.BeginObject();
    w.Key("index").Value(index);
    w.Key("shown").Value(plate && plate->Object().ActiveInHierarchy());
    // A non-empty `orderNum` is what marks a plate as taken. Without it `guest` is null and both
    // arrays are empty, whatever `guestTr` points to, so the rest of the function need not check
    // the order again.
    const bool assigned = plate && !plate->orderNum.empty();
    const rt::GameObject* guest = assigned ? plate->guestTr : nullptr;
    w.Key("guest");
    WritePathOrNull(w, guest);
    w.Key("order").BeginArray();
    if (assigned)
        for (int dish : plate->GivenOrder())
            w.Value(dish);
    w.EndArray();
    // A negative entry in `orderNum` is a dish no longer open. For example, entries 4, -1, 2 give
    // true, false, true. The dish numbers themselves are written under `order`, taken from
    // GivenOrder().
    w.Key("open").BeginArray();
    if (assigned)
        for (int item : plate->orderNum)
            w.Value(item >= 0);
    w.EndArray();
    const rt::GameObject* frame =
        plate && plate->orderImage && plate->orderImage->ActiveInHierarchy()
            ? plate->orderImage->GetChild(1)
            : nullptr;
    // The bar is reached by position: the order image's child 1, then that one's child 0, which
    // carries the Image. A missing link at any point gives a null `fill`, and so does a hidden
    // bubble.
    const rt::GameObject* bar = frame ? frame->GetChild(0) : nullptr;
    const rt::Image* fill = bar ? bar->GetComponent<rt::Image>() : nullptr;
    w.Key("fill");
    if (fill)
        w.Value(fill->FillAmount());
    else
        w.Null();
    const GuestTween* tween = guest ? guest->GetComponent<GuestTween>() : nullptr;
    const char* mood = tween ? MoodName(tween->ShownMark()) : nullptr;
    w.Key("mood");
    if (mood)
        w.Value(mood);
    else
        w.Null();
    w.EndObject();
}

// The plates with their guests and orders, and the day's sales.
void WriteGuests(rt::JsonWriter& w) {
    // With a UXManager there are kPlateCount entries, hidden plates included with `shown` false.
    // The day's money, outcome and takings are static and are written without it too.
    const UXManager* ux = UXManager::instance.Get();
    w.Key("plates").BeginArray();
    if (ux)
        for (int i = 0; i < UXManager::kPlateCount; ++i)
            WritePlate(w, i, ux->guestPlates[static_cast<size_t>(i)]);
    w.EndArray();
    w.Key("dayMoney").Value(GuestPlate::dayMoney);
    w.Key("servedGuests").Value(UXManager::guest);
    w.Key("targetGuests");
    if (ux)
        w.Value(ux->targetGuest);
    else
        w.Null();
    // 0 is a real outcome here; a negative number means there is none and is written as null.
    w.Key("dayOutcome");
    if (GuestPlate::dayOutcome >= 0)
        w.Value(GuestPlate::dayOutcome);
    else
        w.Null();
    w.Key("lastDayTakings").Value(GuestPlate::lastDayTakings);
}

// The trucks, the settings and the pause, the guide marks shown, and the sounds and haptic
// pulses since the last state line (which this one then forgets).
void WriteMenus(rt::JsonWriter& w, rt::Engine& engine) {
    const UIManager* ui = UIManager::instance.Get();
    w.Key("trucks").BeginArray();
    if (ui)
        for (bool owned : ui->truckState)
            w.Value(owned);
    w.EndArray();
    w.Key("truckNum");
    if (ui)
        w.Value(ui->DrivenTruck());
    else
        w.Null();
    const AudioManager* audio = AudioManager::instance.Get();
    const TouchManager* touch = TouchManager::instance.Get();
    // With no manager to ask, sound and vibration are reported as on, not as null, so a true here
    // does not prove that the manager exists.
    w.Key("sound").Value(!audio || audio->isOn);
    w.Key("vibrate").Value(!touch || touch->isVibrate);
    w.Key("paused").Value(ui && ui->IsPaused());
    w.Key("guideMarks").BeginArray();
    if (touch)
        for (const rt::GameObject* mark : touch->AllMarks())
            if (mark && mark->ActiveInHierarchy()) w.Value(mark->Path());
    w.EndArray();
    rt::AudioSystem& sound = engine.Audio();
    w.Key("sounds").BeginArray();
    for (const rt::PlayRecord& record : sound.PlayLog())
        w.Value(record.clip);
    w.EndArray();
    // Clear after the loop above has copied the clips. Cleared earlier the sounds would be lost;
    // not cleared they would show up again in the next line. Anything else that wants this log has
    // to read it before a state line is written.
    sound.ClearPlayLog();
    rt::Haptics& haptics = engine.GetHaptics();
    w.Key("haptics").BeginObject();
    w.Key("medium").Value(haptics.MediumCount());
    w.Key("heavy").Value(haptics.HeavyCount());
    w.EndObject();
    // The same rule as for the sounds: reset once both counts are written, so that each line
    // counts its own pulses.
    haptics.ResetCounts();
}

// Which view a player sees, the money and the receipt.
void WriteViews(rt::JsonWriter& w) {
    // The first object of each list stands for the whole view. The start view is tested first and
    // wins if both are active, and `minigame` is what remains when neither is, not the result of
    // looking for a mini-game. WriteMiniGame reports that one directly.
    const ViewController* views = ViewController::instance.Get();
    w.Key("view");
    if (!views)
        w.Null();
    else if (!views->startViewObjs.empty() && views->startViewObjs[0] &&
             views->startViewObjs[0]->ActiveInHierarchy())
        w.Value("start");
    else if (!views->inGameViewObjs.empty() && views->inGameViewObjs[0] &&
             views->inGameViewObjs[0]->ActiveInHierarchy())
        w.Value("ingame");
    else
        w.Value("minigame");
    const UIManager* ui = UIManager::instance.Get();
    w.Key("money");
    if (ui)
        w.Value(ui->money);
    else
        w.Null();
    // One number decides the whole receipt: 0 or more means it is shown, and -1, also used without
    // a UIManager, means it is not. An outcome of 0 gives `shown` true and real figures, while -1
    // gives `shown` false and four nulls.
    const int outcome = ui ? ui->ReceiptOutcome() : -1;
    w.Key("receipt").BeginObject();
    w.Key("shown").Value(outcome >= 0);
    // As in WriteStage, the values are read before this helper decides whether to write them, so
    // the calls below guard against a missing `ui` themselves.
    auto field = [&](const char* name, int value) {
        w.Key(name);
        if (outcome >= 0)
            w.Value(value);
        else
            w.Null();
    };
    field("outcome", outcome);
    field("sales", ui ? ui->ReceiptLine(0) : 0);
    field("bonus", ui ? ui->ReceiptLine(1) : 0);
    field("total", ui ? ui->ReceiptLine(2) : 0);
    w.EndObject();
}

// What kind of mini-game a slot world holds, by the game behaviours on it.
const char* MiniGameKind(const rt::GameObject& slot) {
    // The first match wins, so the order matters if a world carries more than one of these
    // behaviours. The knife game is recognised on the slot object itself, the others anywhere
    // below it, hidden objects included. The four words are the kinds that mini_games.h lists for
    // SkillFor.
    if (slot.GetComponent<SliceMiniGame>()) return "knife";
    if (slot.GetComponentInChildren<SmallCandyController>(true)) return "candy";
    if (slot.GetComponentInChildren<DragCheckBox>(true)) return "drag";
    if (slot.GetComponentInChildren<StackCheckBox>(true)) return "stack";
    return "none";
}

// The mini-game shown (null outside one) and the stored next slot.
void WriteMiniGame(rt::JsonWriter& w, const rt::Store& store) {
    // The set is indexed with `miniGameCnt` just while IsShown() holds. Keep that test in front:
    // the cast to size_t would turn a negative count into a huge index.
    const MiniGameManager* flow = MiniGameManager::instance.Get();
    w.Key("miniGame");
    const rt::GameObject* slot = flow && flow->IsShown()
                                     ? flow->miniGameSet[static_cast<size_t>(flow->miniGameCnt)]
                                     : nullptr;
    if (!slot) {
        w.Null();
    } else {
        w.BeginObject();
        w.Key("slot").Value(flow->miniGameCnt);
        w.Key("kind").Value(MiniGameKind(*slot));
        w.Key("started").Value(flow->IsStarted());
        w.Key("progress").Value(flow->miniGameFill ? flow->miniGameFill->FillAmount() : 0.0f);
        w.Key("cleared").Value(flow->IsCleared());
        w.EndObject();
    }
    // This is the saved number from the store, written outside a mini-game too. It is read apart
    // from the `slot` above, which is the manager's live count, so the two need not agree.
    w.Key("MiniGameCnt").Value(Prefs::Get(store, Prefs::MiniGameCnt));
}

// A scene without a title object also answers false. The launch wait therefore checks for the game
// scene as well, or it could end while another scene is still up.
bool TitleShown(rt::Engine& engine) {
    const rt::GameObject* title = engine.ActiveScene().Find(scene::kTitleViewPath);
    return title && title->ActiveInHierarchy();
}

// The money tutorial's button while the tutorial is up, or null.
rt::Button* MoneyTutorialButton() {
    // Serves two callers: `start-day` taps the button it returns, and PressableStartButton takes a
    // non-null result as a sign that the start view is covered. The button may still be greyed
    // out, so check `interactable` before relying on a tap.
    const TutorialManager* tutorial = TutorialManager::instance.Get();
    rt::GameObject* overlay = tutorial ? tutorial->tutorialUI[0] : nullptr;
    return Shown(overlay) ? overlay->GetComponentInChildren<rt::Button>() : nullptr;
}

// The start button, while a player can press it: shown, the title gone, the camera at rest.
rt::GameObject* PressableStartButton(rt::Engine& engine) {
    // Gathers the conditions under which a tap would not reach the button, so a script cannot
    // start the day through something a player would first have to wait for or dismiss. All of
    // them lead to the same null.
    const UXManager* ux = UXManager::instance.Get();
    const ViewController* views = ViewController::instance.Get();
    if (!ux || !ux->startBtn || !views || views->IsMoving() || TitleShown(engine) ||
        MoneyTutorialButton())
        return nullptr;
    return ux->startBtn->ActiveInHierarchy() ? ux->startBtn : nullptr;
}

// Runs frames until `done` holds, at most `seconds`; false when it did not come (or a stop).
template <class Done>
bool RunUntil(ScriptDriver& driver, double seconds, Done done) {
    // The limit is game time cut down to whole frames, not time on a clock. `done` is tested
    // before each frame and once more after the last: a limit of two frames means test, frame,
    // test, frame, test, give up. A condition that already holds returns true without running a
    // frame.
    const auto frames = static_cast<long long>(seconds / rt::Engine::kHeadlessFrame);
    for (long long i = 0; !done(); ++i)
        if (i >= frames || !driver.Frame()) return false;
    return true;
}

}  // namespace

// The sides of the juice machines, sushi boards, waffle irons, cotton-candy heads and the
// churros press, and how many prepared pieces each of their stacks has left.
// The dough bowls on the shelf shown.
std::vector<const FoodObject*> ShownDoughBowls(rt::Engine& engine) {
    // The pointers are borrowed from the scene, so use the list at once and do not keep it across
    // frames. Its length sets how many numbers the `churros` stack array gets.
    std::vector<const FoodObject*> bowls;
    for (const FoodObject* food : engine.ActiveScene().FindObjectsOfType<FoodObject>())
        if (food->myName == FoodInfo::FoodName::Dough) bowls.push_back(food);
    return bowls;
}

// The behaviour `b` while its station stands on the play field, else null.
template <typename T>
const T* OnField(const T* b) {
    return b && b->Object().ActiveInHierarchy() ? b : nullptr;
}

void WriteSweetStations(rt::JsonWriter& w, rt::Engine& engine) {
    // When the check below sets this local pointer to null, both the juice sides and the
    // `juiceCups` further down come out as empty arrays.
    const JuiceController* juice = JuiceController::instance.Get();
    // The machines' logic stays awake beside them: they show as the first machine does.
    if (juice && !(juice->juiceMachien[0] && juice->juiceMachien[0]->ActiveInHierarchy()))
        juice = nullptr;
    const WaffleController* waffle = OnField(WaffleController::instance.Get());
    const FriedController* fryer = FriedController::instance.Get();
    const SushiController* sushi = OnField(SushiController::instance.Get());
    w.Key("stations").BeginObject();
    w.Key("sushi").BeginArray();
    if (sushi)
        for (int b = 0; b < 2; ++b) {
            // Side 0 is left and side 1 is right. The topping is written just while its side is
            // busy, so a reference still held for an idle side does not show up as food. The juice
            // cups below follow the same rule.
            const bool busy = b == 0 ? sushi->isLeftSushi : sushi->isRightSushi;
            WriteSide(w, busy, busy ? sushi->toppings[static_cast<size_t>(b)].Get() : nullptr);
        }
    w.EndArray();
    w.Key("juice").BeginArray();
    if (juice)
        for (int m = 0; m < JuiceController::kMachines; ++m) {
            const bool busy = m == 0 ? juice->isLeftJuice : juice->isRightJuice;
            WriteSide(w, busy, busy ? juice->FrontCup(m) : nullptr);
        }
    w.EndArray();
    w.Key("waffle").BeginArray();
    // Unlike sushi and juice, the waffle is asked for whether or not the iron is busy, so an idle
    // iron can still list one. The candy heads below do the same.
    if (waffle)
        for (int n = 0; n < WaffleController::kIrons; ++n)
            WriteSide(w, n == 0 ? waffle->isLeftWaffle : waffle->isRightWaffle,
                      waffle->WaffleOn(n));
    w.EndArray();
    const CandyMachienController* candy = OnField(CandyMachienController::instance.Get());
    w.Key("candy").BeginArray();
    if (candy)
        for (int m = 0; m < CandyMachienController::kHeads; ++m)
            WriteSide(w, m == 0 ? candy->isLeftCandy : candy->isRightCandy, candy->CandyOn(m));
    w.EndArray();
    // The press fills basket 0 of the fryer.
    w.Key("churros").BeginArray();
    // The press shares basket 0 with ordinary frying, so the food is checked by name. While
    // another food is in a busy basket, `busy` is true and `food` is null; that food appears under
    // `fryers` instead.
    if (fryer && fryer->Object().ActiveInHierarchy()) {
        const rt::GameObject* food = fryer->friedObj[0].Get();
        const auto* info = food ? food->GetComponent<FoodInfo::AllFoodInfo>() : nullptr;
        const bool churro = info && info->myName == FoodInfo::FoodName::Churros;
        WriteSide(w, fryer->isFried[0], churro ? food : nullptr);
    }
    w.EndArray();
    w.EndObject();
    // A station off the field gives null for `riceBalls` and an empty array for the per-side
    // stacks. A station on the field whose stack object is missing counts as 0, so an empty array
    // and a 0 mean different things.
    w.Key("stacks").BeginObject();
    w.Key("riceBalls");
    if (sushi && sushi->sushiRice)
        w.Value(sushi->sushiRice->ChildCount());
    else
        w.Null();
    w.Key("wasabi").BeginArray();
    if (sushi)
        for (const rt::GameObject* stack : {sushi->wasabiLeft, sushi->wasabiRight})
            w.Value(stack ? stack->ChildCount() : 0);
    w.EndArray();
    w.Key("juiceCups").BeginArray();
    if (juice)
        for (int m = 0; m < JuiceController::kMachines; ++m)
            w.Value(juice->CupsLeft(m));
    w.EndArray();
    w.Key("waffles").BeginArray();
    if (waffle)
        for (int n = 0; n < WaffleController::kIrons; ++n)
            w.Value(waffle->WafflesLeft(n));
    w.EndArray();
    for (FoodInfo::FoodName colour :
         {FoodInfo::FoodName::PinkSugar, FoodInfo::FoodName::BlueSugar}) {
        // The key is chosen by a test for pink alone, with blue as the other answer. A third
        // colour in the list above would be written under `blueCandies` a second time, so it needs
        // its own name here.
        w.Key(colour == FoodInfo::FoodName::PinkSugar ? "pinkCandies" : "blueCandies").BeginArray();
        if (candy)
            for (int m = 0; m < CandyMachienController::kHeads; ++m) {
                const rt::GameObject* holder = candy->Holder(m, colour);
                w.Value(holder ? holder->ChildCount() : 0);
            }
        w.EndArray();
    }
    // The same key as in `stations`, but another thing: one number per shown dough bowl, counting
    // the pieces left in its holder, and no entry when no bowl is shown.
    w.Key("churros").BeginArray();
    for (const FoodObject* bowl : ShownDoughBowls(engine)) {
        const rt::GameObject* holder = bowl->Object().GetChild(FoodObject::kChurrosChild);
        w.Value(holder ? holder->ChildCount() : 0);
    }
    w.EndArray();
    w.EndObject();
}

// The callback keeps a reference to the engine, so the engine has to live as long as the driver
// may write state lines. The order of the calls is the order of the keys in the line.
void AddGameStateFields(ScriptDriver& driver, rt::Engine& engine) {
    driver.AddStateFields([&engine](rt::JsonWriter& w) {
        WriteStage(w);
        WriteEvents(w, engine.Analytics());
        WriteControls(w);
        WriteFoods(w, engine);
        WriteStations(w);
        WriteSweetStations(w, engine);
        WriteViews(w);
        WriteAds(w, engine.Ads());
        WriteAccess(w, engine.GetStore());
        WriteGuests(w);
        WriteMiniGame(w, engine.GetStore());
        WriteMenus(w, engine);
        WriteTutorial(w);
    });
}

// Both handlers answer with an empty string on success and a message otherwise. They hold
// references to the driver and the engine, which must outlive them.
void AddGameCommands(ScriptDriver& driver, rt::Engine& engine) {
    // One bot for the whole script: it remembers what it handled from one command to the next.
    auto player = std::make_shared<std::optional<bot::Bot>>();
    // The handler shares ownership of the player, which keeps it alive after this function
    // returns. It starts out empty, and the bot is built by the first `bot` command with a valid
    // argument, so a script that never uses the command has none.
    driver.AddCommand("bot", [&driver, &engine, player](const std::vector<std::string>& args) {
        // A wrong number of arguments and a text that does not parse both end up as no value, and
        // so get the same message as a number above the limit.
        std::optional<double> seconds =
            args.size() == 1 ? ParseDecimal(args[0], false) : std::nullopt;
        if (!seconds || *seconds > kMaxBotSeconds)
            return std::string("needs a plain decimal number of seconds from 0 to 86400");
        if (!*player) player->emplace(engine, std::cout, kScriptBotDays);
        // Rounded to the nearest frame, not cut down as in RunUntil, so that a length meant as a
        // whole number of frames does not lose one to floating-point error. Less than half a frame
        // runs none.
        const auto frames =
            static_cast<long long>(std::llround(*seconds / rt::Engine::kHeadlessFrame));
        // The bot acts before each frame so that the frame can take in what it did. Done() is
        // tested first, so a bot that has finished runs no further frames even if seconds remain.
        for (long long i = 0; i < frames && !(*player)->Done(); ++i) {
            (*player)->BeforeFrame();
            if (!driver.Frame()) break;
        }
        return (*player)->StopReason().empty() ? std::string()
                                               : "stopped: " + (*player)->StopReason();
    });
    driver.AddCommand("start-day", [&driver, &engine](const std::vector<std::string>& args) {
        if (!args.empty()) return std::string("takes no arguments");
        // At launch the studio's splash plays out first, then the title stands over the start
        // view until its loading bar is full.
        RunUntil(driver, kLaunchWaitSeconds, [&] {
            // Three things have to hold together: the game scene is the active one, at least one
            // frame has run, and the title is gone. The result of the wait is not used, since a
            // launch that did not get this far is caught below when no start button can be
            // pressed.
            return engine.ActiveScene().BuildIndex() == scene::kGameScene &&
                   engine.GetTime().FrameCount() > 0 && !TitleShown(engine);
        });
        // On the first day the money tutorial may stand over the start view: its button is
        // tapped once it reacts, as a player would.
        if (rt::Button* ok = MoneyTutorialButton()) {
            // The tap follows even when the wait runs out; whether the overlay is really gone is
            // then settled by PressableStartButton, which returns null while it is up.
            RunUntil(driver, kMoneyTutorialWaitSeconds, [ok] { return ok->interactable; });
            driver.ClickWidget(ok->Object());
        }
        rt::GameObject* start = PressableStartButton(engine);
        if (!start) return std::string("the start button is not shown");
        driver.ClickWidget(*start);
        // A tap alone is not success: the day counts as started once its clock runs, which has to
        // happen within kMoveWaitSeconds. The manager is looked up afresh on each test, so none is
        // held from one frame to the next.
        const bool started = RunUntil(driver, kMoveWaitSeconds, [] {
            const UXManager* ux = UXManager::instance.Get();
            return ux && ux->ClockRunning();
        });
        return started ? std::string() : std::string("the day did not start");
    });
}

}  // namespace app
