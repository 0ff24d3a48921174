/*
 * Keeps the day being played and turns it into a visible play field. Awake reads the saved
 * progress and repairs a bad day index, then Start hides everything and shows the theme. When a
 * day starts, SettingObjects picks one case of LayOutDay; those cases only switch objects on, so
 * they rely on AllOffObject having cleared the field before, at Start or at the last day-clear
 * event. SetThemeNum works from the day being left, stores the theme and wakes the drive-off in
 * TruckMove.
 */
#include "core/stage_manager.h"

#include "controls/ux_manager.h"
#include "core/event_manager.h"
#include "core/prefs.h"
#include "core/truck_move.h"
#include "food/grill_position_check.h"
#include "platform/engine.h"
#include "services/ads_manager.h"
#include "services/facebook_manager.h"

rt::InstanceSlot<StageManager> StageManager::instance{"StageManager"};

namespace {

void Show(rt::GameObject* o) {
    if (o) o->SetActive(true);
}

void Hide(rt::GameObject* o) {
    if (o) o->SetActive(false);
}

template <size_t N>
void HideAll(const std::array<rt::GameObject*, N>& objects) {
    for (rt::GameObject* o : objects)
        Hide(o);
}

// The position is set before activation, so code that runs when the object is switched on already
// finds it in place.
void ShowAt(rt::GameObject* o, const rt::Vector3& position) {
    if (!o) return;
    o->SetPosition(position);
    o->SetActive(true);
}

}  // namespace

void StageManager::Awake() {
    instance.Take(*this);
    rt::Engine& engine = GetEngine();
    engine.SetTargetFrameRate(60);
    const rt::Store& store = engine.GetStore();
    dayNum = Prefs::Get(store, Prefs::DayNum);
    fBDayNum = Prefs::Get(store, Prefs::FBDayNum);
    themeNum = Prefs::Get(store, Prefs::ThemeNum);
    firstCheck = Prefs::Get(store, Prefs::FirstCheck);
    miniNum = Prefs::Get(store, Prefs::MiniNum);
    // Every table of the day (layouts, targets, dish scripts, order sizes, map markers) is
    // indexed by the day: a damaged value comes back into the cycle before anything reads it,
    // with the theme that day is played in.
    if (dayNum < 0 || dayNum >= kDayCount) {
        // A stored 40 becomes day 16, whose theme is 16 / 4 = 4, then 4 % 4 = 0; a stored -3
        // becomes day 0, also theme 0. Only the fields change here, the store keeps its value.
        const int stored = dayNum;
        dayNum = stored < 0 ? 0 : kRepeatDay;
        themeNum = ThemeOfDay(dayNum);
        store.Warn("\"DayNum\" holds " + std::to_string(stored) + ", outside 0.." +
                   std::to_string(kDayCount - 1) + "; playing day index " + std::to_string(dayNum));
    }
}

int StageManager::ThemeOfDay(int day) {
    // Day 13 gives 13 / 4 = 3, theme 3; day 21 gives 21 / 4 = 5, then 5 % 4 = 1. The day must
    // already be in range, since -4 would give -1, which is no theme.
    return (day / kDaysPerTheme) % kThemeCount;
}

void StageManager::Start() {
    if (firstCheck == 0) {
        // The flag is written and flushed before the event goes out, so a later launch reading the
        // same store does not send the first clear event again.
        firstCheck = 1;
        rt::Store& store = GetEngine().GetStore();
        Prefs::Set(store, Prefs::FirstCheck, 1);
        store.Flush();
        if (FacebookManager* fb = FacebookManager::instance.Require(*this, "the first clear event"))
            fb->ClearStage(0);
    }
    if (EventManager* events = EventManager::instance.Require(*this, "its day-clear reset"))
        events->ClearDay.AddListener(*this, [this] { AllOffObject(); });
    if (AdsManager* ads = AdsManager::instance.Require(*this, "handing down the day number"))
        ads->shownDayNumber = [self = rt::Ref<StageManager>(this)] {
            return self ? self->fBDayNum : 1;
        };
    AllOffObject();
    ThemeSetting(themeNum);
}

int StageManager::GetTargetGuest() const {
    if (dayNum < 0 || dayNum >= kDayCount) return 1;
    return targetGuest[static_cast<size_t>(dayNum)];
}

void StageManager::AllOffObject() {
    HideAll(grill);
    HideAll(board);
    HideAll(fried);
    HideAll(juice);
    HideAll(sakuraObj);
    HideAll(plates);
    HideAll(themeBGObj);
    HideAll(startThemeBGObj);
    HideAll(boxSets);
    Hide(waffle);
    Hide(candy);
    Hide(trashTong);
    // This has to come last: the backgrounds were hidden with everything else above, and this call
    // brings back those of the current theme. It also sets the plates' looks while the plates
    // themselves stay hidden.
    ThemeSetting(themeNum);
}

void StageManager::ThemeSetting(int num) {
    // A theme outside 0..3 (a damaged store) shows the park looks rather than none.
    if (num < 0 || num >= kThemeCount) num = 0;
    for (rt::GameObject* bg : themeBGObj)
        if (bg && bg->ActiveSelf()) bg->SetActive(false);
    for (rt::GameObject* bg : startThemeBGObj)
        if (bg && bg->ActiveSelf()) bg->SetActive(false);
    Show(startThemeBGObj[static_cast<size_t>(num)]);
    Show(themeBGObj[static_cast<size_t>(num)]);
    for (rt::GameObject* plate : plates) {
        if (!plate) continue;
        // Looks start at child 1 because child 0 is the guest's place and must stay untouched. For
        // theme 2, children 1 to 4 are hidden and child 3 is shown.
        for (int look = 1; look <= kThemeCount; ++look)
            Hide(plate->GetChild(look));
        Show(plate->GetChild(num + 1));
    }
}

// The argument is the number of plates minus one. One plate takes the middle place of the three, x
// 0; two take x -1.5 and 1.5. Surplus plates are not hidden here, so the field must be cleared
// first.
void StageManager::PlatesSetting(int num) {
    switch (num) {
        case 0:
            ShowAt(plates[0], platesPos[1]);
            break;
        case 1:
            ShowAt(plates[0], TwoplatesPos[0]);
            ShowAt(plates[1], TwoplatesPos[1]);
            break;
        case 2:
            for (size_t i = 0; i < plates.size(); ++i)
                ShowAt(plates[i], platesPos[i]);
            break;
        default:
            break;
    }
}

void StageManager::BoxSetting(int num) {
    // An index outside the array is ignored. Showing a shelf does not hide another, so one shelf
    // per day holds only while each day's layout asks for one and the field was cleared before.
    if (num >= 0 && num < static_cast<int>(boxSets.size())) Show(boxSets[static_cast<size_t>(num)]);
}

void StageManager::BoardSetting(int num) {
    rt::GameObject* first = board[0];
    if (!first) return;
    // Only x is chosen here; both boards take their height and depth from the first one. Without a
    // first board the second is not shown either.
    rt::Vector3 p = first->Position();
    if (num == 0) {
        ShowAt(first, {0, p.y, p.z});
    } else if (num == 1) {
        ShowAt(first, {-3, p.y, p.z});
        ShowAt(board[1], {0.1f, p.y, p.z});
    }
}

void StageManager::SakuraSet(int plateCnt) {
    // The theme is given as a fixed number, not taken from themeNum, so the backgrounds match
    // these stations even if the stored theme differs. The other three sets do the same.
    ThemeSetting(1);
    PlatesSetting(plateCnt);
    BoxSetting(2);
    Show(grill[1]);
    Show(sakuraObj[0]);
    Show(sakuraObj[1]);
    Show(fried[1]);
}

void StageManager::BeachSet(int plateCnt) {
    ThemeSetting(2);
    PlatesSetting(plateCnt);
    BoxSetting(3);
    BoardSetting(1);
    ShowAt(waffle, wafflePos[0]);
    Show(juice[0]);
    Show(juice[1]);
}

void StageManager::LandSet(int plateCnt) {
    ThemeSetting(3);
    PlatesSetting(plateCnt);
    BoxSetting(4);
    Show(fried[0]);
    ShowAt(waffle, wafflePos[1]);
    Show(candy);
}

// With plateCnt 1 this gives the same stations, shelf and plates as day 3, plus an explicit theme.
void StageManager::ParkSet(int plateCnt) {
    ThemeSetting(0);
    PlatesSetting(plateCnt);
    BoxSetting(1);
    BoardSetting(1);
    ShowAt(grill[0], grillPos[2]);
    Show(fried[0]);
}

void StageManager::LayOutDay(int day) {
    // clang-format off
    switch (day) {
        // Days 0 to 3 are built piece by piece and set no theme, so they keep the backgrounds
        // already shown for themeNum. Day 1 adds a board, day 2 a fryer, day 3 a second plate and
        // a second board.
        case 0:
            PlatesSetting(0);
            BoxSetting(0);
            ShowAt(grill[0], grillPos[0]);
            break;
        case 1:
            PlatesSetting(0);
            BoxSetting(1);
            BoardSetting(0);
            ShowAt(grill[0], grillPos[1]);
            break;
        case 2:
            PlatesSetting(0);
            BoxSetting(1);
            BoardSetting(0);
            ShowAt(grill[0], grillPos[2]);
            Show(fried[0]);
            break;
        case 3:
            PlatesSetting(1);
            BoxSetting(1);
            BoardSetting(1);
            ShowAt(grill[0], grillPos[2]);
            Show(fried[0]);
            break;
        case 4: SakuraSet(0); break;
        case 5: case 6: case 7: case 20: case 21: case 22: SakuraSet(1); break;
        case 23: SakuraSet(2); break;
        case 8: BeachSet(0); break;
        case 9: case 10: case 11: case 24: case 25: case 27: BeachSet(1); break;
        case 26: BeachSet(2); break;
        case 12: case 13: case 14: case 28: case 29: case 30: LandSet(1); break;
        case 15: case 31: LandSet(2); break;
        case 17: case 18: ParkSet(1); break;
        case 16: case 19: ParkSet(2); break;
        default: break;  // an unknown day index lays out nothing
    }
    // clang-format on
}

void StageManager::SettingObjects() {
    // The layout comes first because the calls below depend on it: the grill check looks at the
    // grill now on the field, and the drop points are recorded from plates already moved to their
    // places.
    LayOutDay(dayNum);
    Show(trashTong);
    // The slot stays empty until a grill is first shown, which is normal on a first day
    // without one.
    if (GrillPositionCheck* g = GrillPositionCheck::instance.Get()) g->StartGrillPosSet();
    if (UXManager* ux = UXManager::instance.Require(*this, "recording the plates' drop points"))
        ux->StartPosSet();
}

void StageManager::SetThemeNum() {
    // -1 means that the theme stays as it is. The cases name the day being left, so clearing day
    // 3, the last of the first block, switches to theme 1.
    int newTheme = -1;
    // clang-format off
    switch (dayNum) {
        case 3: case 19: newTheme = 1; break;
        case 7: case 23: newTheme = 2; break;
        case 11: case 27: newTheme = 3; break;
        case 15: newTheme = 0; break;
        case 16: newTheme = fBDayNum >= 26 ? 0 : -1; break;
        default: break;
    }
    // clang-format on
    if (newTheme >= 0) {
        themeNum = newTheme;
        if (TruckMove* truck = TruckMove::instance.Require(*this, "the drive-off")) {
            // This must be set before the activation below, because TruckMove picks its scenery
            // from it when enabled. Moving to theme 1 shows scenery 0; moving to theme 0 wraps
            // round to scenery 3.
            truck->moveThemeNum = newTheme == 0 ? 3 : newTheme - 1;
            truck->Object().SetActive(true);
        }
    }
    rt::Store& store = GetEngine().GetStore();
    Prefs::Set(store, Prefs::ThemeNum, themeNum);
    store.Flush();
}
