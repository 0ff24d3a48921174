#pragma once
// The day's identity (day index, shown day number, theme, mini-game number) and the layout of
// the play field: which stations, plates, ingredient shelves and backgrounds each day shows
// and where they stand.
//
// Themes: 0 park, 1 sakura, 2 beach, 3 land. Day indexes run 0..31; after 31 play continues
// at 16. A stored day index outside 0..31 is read as 16 (above) or 0 (below), with the theme of
// that day, and reported once as a store problem; an unknown stored theme shows the park looks.

#include <array>

#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"

class StageManager : public rt::Behaviour {
public:
    static constexpr int kDayCount = 32;
    static constexpr int kThemeCount = 4;
    // After the last day index play continues here.
    static constexpr int kRepeatDay = 16;
    static constexpr int kDaysPerTheme = 4;

    // Global instance slot, taken at wake if empty.
    static rt::InstanceSlot<StageManager> instance;

    // --- scene objects ----------------------------------------------------------------------
    // Serving plates; child 0 is where the guest stands, children 1..4 the plate's look for
    // themes 0..3.
    std::array<rt::GameObject*, 3> plates{};
    // Grill variant 0 (three slots, park) and 1 (two slots, sakura).
    std::array<rt::GameObject*, 2> grill{};
    std::array<rt::GameObject*, 2> board{};
    // Fryer variant 0 (one basket, park and land) and 1 (two baskets, sakura).
    std::array<rt::GameObject*, 2> fried{};
    // The two juice machines, always shown together.
    std::array<rt::GameObject*, 2> juice{};
    rt::GameObject* waffle = nullptr;
    rt::GameObject* candy = nullptr;
    // Ingredient shelves; exactly one is shown per day.
    std::array<rt::GameObject*, 5> boxSets{};
    // Shown only by the sakura theme, always together.
    std::array<rt::GameObject*, 2> sakuraObj{};
    std::array<rt::GameObject*, 4> themeBGObj{};
    std::array<rt::GameObject*, 4> startThemeBGObj{};
    rt::GameObject* trashTong = nullptr;

    // --- progress (read from the store at wake) ---------------------------------------------
    int dayNum = 0;
    int fBDayNum = 1;
    int miniNum = 1;
    int themeNum = 0;
    int firstCheck = 0;

    // --- built-in layout values ---------------------------------------------------------------
    std::array<rt::Vector3, 3> platesPos{{{-3, 5, 7.91f}, {0, 5, 7.91f}, {3, 5, 7.91f}}};
    std::array<rt::Vector3, 2> TwoplatesPos{{{-1.5f, 5, 7.91f}, {1.5f, 5, 7.91f}}};
    // Entry 3 is never used.
    std::array<rt::Vector3, 4> grillPos{
        {{0, 1.712f, 2.9f}, {0, 1.712f, 4.7f}, {-1.47f, 1.712f, 4.7f}, {-1.47f, 1.712f, 4.7f}}};
    std::array<rt::Vector3, 2> wafflePos{{{-2.22f, 2.028f, 5.94f}, {-1.22f, 2.028f, 5.94f}}};
    std::array<int, kDayCount> targetGuest{1, 1, 1, 2, 2, 2, 2, 3, 2, 2, 2, 3, 2, 3, 3, 4,
                                           3, 3, 3, 4, 3, 4, 3, 3, 4, 3, 4, 4, 3, 3, 4, 3};

    // Guests to serve for a full clear on the current day (1 for an unknown day index).
    int GetTargetGuest() const;
    // The theme day index `day` (0..31) is played in: blocks of four days, park, sakura,
    // beach, land, twice.
    static int ThemeOfDay(int day);
    // Lays out the play field for `dayNum`; called when the player starts the day.
    void SettingObjects();
    // Hides every station, plate and shelf and restores the theme backgrounds; listens to the
    // day-clear event.
    void AllOffObject();
    // Shows the backgrounds and plate looks of theme `num`.
    void ThemeSetting(int num);
    // 0, 1, 2: one, two or three plates.
    void PlatesSetting(int num);
    void BoxSetting(int num);
    // 0: one board at x 0; 1: two boards at x -3 and 0.1.
    void BoardSetting(int num);
    void ParkSet(int plateCnt);
    void SakuraSet(int plateCnt);
    void BeachSet(int plateCnt);
    void LandSet(int plateCnt);
    // Switches the theme at its fixed days and stores it; called by the day advance before the
    // day index moves on.
    void SetThemeNum();

protected:
    void Awake() override;
    void Start() override;

private:
    void LayOutDay(int day);
};
