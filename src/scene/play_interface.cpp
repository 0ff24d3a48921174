// The in-game view: the day clock, the day label and the served-guest counter along the top,
// the timer elements that the controls place over the stations, and the selection controls.
//
// Children of Interface/InGame, back to front:
//   DayLabel, Clock (the seconds left), Guests (served / target, with the "+1" pop-up), Timers
//   (16 elements), FireTimers (3 burn elements), Orders (the order bubbles, see guests.cpp),
//   Catcher, PlatePanel (3 plate buttons), GrillPanel (0 the three-slot layout, 1 the two-slot
//   layout), ChoppingBtn0 and ChoppingBtn1 (over the boards), FriedBtn0 and FriedBtn1 (under
//   the fryer of one basket and of two), SushiBtn (over the sushi boards), JuiceBtn (over the two
//   juice machines), WaffleBtn (over the irons), CandyBtn (in front of the cotton-candy heads),
//   ChurrosBtn (over the fryer), TrashBtn, PauseBtn (opens the settings panel as the pause
//   menu).
// A timer element: child 0 its dark backing, child 1 the fill (a radial image filling from
// the top), child 2 the ring around it. The fills of the station timers (3..15) carry a Timer.
// The view is hidden until a day's play field is shown.

#include <string>

#include "controls/ux_manager.h"
#include "core/timer.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"
#include "scene/layout.h"
#include "scene/scene_build.h"
#include "scene/widgets.h"
#include "ui/ui_manager.h"

namespace scene {

namespace {

using namespace widgets;
using RefsPlay = SceneRefs::PlayControls;

const rt::Color kPanel = Rgb(30, 42, 66, 200);
const rt::Color kTimerBack = Rgb(25, 28, 36, 190);
const rt::Color kCookFill = Rgb(120, 220, 70);
const rt::Color kBurnFill = Rgb(255, 70, 40);
const rt::Color kStationFill = Rgb(70, 190, 255);
const rt::Color kPlateGreen = Rgb(67, 176, 71);
const rt::Color kGrillOrange = Rgb(255, 145, 0, 215);
const rt::Color kSlotMark = Rgb(255, 255, 255, 235);
const rt::Color kTrashRed = Rgb(222, 56, 50);
const rt::Color kPopGold = Rgb(255, 214, 64);

constexpr float kTimerSize = 92;
constexpr float kPlateBtnSize = 150;
constexpr float kTrashBtnSize = 170;
constexpr float kGrillBtnHeight = 150;
// The fryer's bar spans its baskets, this far apart (the two-basket fryer's flight targets).
constexpr float kBasketSpacing = 1.96f;
// The juice bar spans the two machines.
constexpr float kJuiceSpacing = 2.05f;
// Over the trash can at the front right of the reference screen.
constexpr rt::Vector2 kTrashBtnSpot{-150, 330};

rt::GameObject& BuildTimerElement(BuildContext& build, rt::GameObject& row, int index,
                                  rt::Color fillColor, bool station) {
    Shapes& shapes = build.shapes;
    rt::GameObject& element = Widget(shapes, row, "Timer" + std::to_string(index), kBottomLeft, {},
                                     {kTimerSize, kTimerSize});
    rt::GameObject& back = Widget(shapes, element, "Back", kStretch, {}, {});
    AddImage(build, back, "timer_fill", kTimerBack).raycastTarget = false;
    rt::GameObject& fillObject = Widget(shapes, element, "Fill", kStretch, {}, {-16, -16});
    rt::Image& fill = AddImage(build, fillObject, "timer_fill", fillColor);
    fill.raycastTarget = false;
    fill.type = rt::ImageType::Filled;
    fill.fillMethod = rt::FillMethod::Radial360;
    fill.fillOrigin = 2;
    fill.SetFillAmount(0);
    if (station) fillObject.AddComponent<Timer>();
    rt::GameObject& ring = Widget(shapes, element, "Ring", kStretch, {}, {});
    AddImage(build, ring, "timer_ring", rt::Color::White()).raycastTarget = false;
    element.SetActive(false);
    return element;
}

rt::GameObject& BuildTimerRow(BuildContext& build, rt::GameObject& view, std::string name,
                              int count, bool burn) {
    rt::GameObject& row = Widget(build.shapes, view, std::move(name), kStretch, {}, {});
    for (int i = 0; i < count; ++i) {
        const bool cooking = burn || i < UXManager::kGrillSlots;
        const rt::Color fill = burn ? kBurnFill : (cooking ? kCookFill : kStationFill);
        BuildTimerElement(build, row, i, fill, !cooking);
    }
    return row;
}

void BuildTopBar(BuildContext& build, rt::GameObject& view) {
    Shapes& shapes = build.shapes;
    RefsPlay& play = build.refs.play;
    rt::GameObject& day = Widget(shapes, view, "DayLabel", kTopLeft, {30, -40}, {230, 100});
    AddImage(build, day, "button_wide", kPanel).raycastTarget = false;
    AddText(shapes, day, "Caption", "DAY", 40, rt::Color::White(), {-45, 0});
    play.dayText = &AddText(shapes, day, "Number", "1", 56, rt::Color::White(), {55, 0});

    rt::GameObject& clock = Widget(shapes, view, "Clock", kTop, {0, -30}, {250, 130});
    AddImage(build, clock, "button_wide", kPanel).raycastTarget = false;
    play.timeText = &AddText(shapes, clock, "Seconds", "30", 88, rt::Color::White());

    rt::GameObject& guests = Widget(shapes, view, "Guests", kTopRight, {-30, -40}, {260, 100});
    AddImage(build, guests, "button_wide", kPanel).raycastTarget = false;
    rt::GameObject& face =
        Widget(shapes, guests, "Face", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}}, {52, 0}, {72, 72});
    AddImage(build, face, "face_smile", rt::Color::White()).raycastTarget = false;
    play.guestText = &AddText(shapes, guests, "Count", "0 / 1", 52, rt::Color::White(), {36, 0});
    // The pop-up rises from the counter's middle (local y 0) by 100 units and hides.
    rt::GameObject& pop = Widget(shapes, guests, "AddGuest", kCentre, {}, {160, 90});
    AddText(shapes, pop, "Plus", "+1", 64, kPopGold);
    pop.SetActive(false);
    play.addGuest = &pop;
}

rt::Button& RoundButton(BuildContext& build, rt::GameObject& parent, std::string name, float size,
                        rt::Color tint, std::string_view icon) {
    rt::GameObject& object =
        Widget(build.shapes, parent, std::move(name), kBottomLeft, {}, {size, size});
    AddImage(build, object, "button_round", tint);
    rt::GameObject& iconObject =
        Widget(build.shapes, object, "Icon", kCentre, {}, {size * 0.6f, size * 0.6f});
    AddImage(build, iconObject, icon, rt::Color::White()).raycastTarget = false;
    return object.AddComponent<rt::Button>();
}

// Sends the click of `button` to the controls' dispatcher as destination `btnNum`.
void Dispatch(rt::Button& button, int btnNum) {
    button.onClick.AddListener(button, [&button, btnNum] {
        if (UXManager* ux = UXManager::instance.Require(button, "a destination button"))
            ux->ClickMoveBtn(btnNum);
    });
}

// A station bar under its station: as wide as the station with a mark under each of its
// `slots` places; it sends button `btnNum`, and the tap's side chooses the place.
void BuildStationBar(BuildContext& build, rt::GameObject& panel, std::string name, int slots,
                     float spacing, int btnNum) {
    const float slotPixels = spacing * layout::kPlayPixelsPerUnit;
    rt::GameObject& bar =
        Widget(build.shapes, panel, std::move(name), kCentre, {0, layout::kGrillButtonDrop},
               {slots * slotPixels + 40, kGrillBtnHeight});
    AddImage(build, bar, "button_wide", kGrillOrange);
    Dispatch(bar.AddComponent<rt::Button>(), btnNum);
    for (int i = 0; i < slots; ++i) {
        rt::GameObject& mark = Widget(build.shapes, bar, "Slot" + std::to_string(i), kCentre,
                                      {(i - (slots - 1) / 2.0f) * slotPixels, 0}, {96, 96});
        AddImage(build, mark, "guide_arrow", kSlotMark).raycastTarget = false;
        mark.SetLocalEulerAngles({0, 0, 180});  // pointing up, at the slot
    }
}

void BuildSelectionControls(BuildContext& build, rt::GameObject& view) {
    Shapes& shapes = build.shapes;
    RefsPlay& play = build.refs.play;
    // Catches a tap anywhere else and cancels the selection; food under it still gets the tap.
    rt::GameObject& catcher = Widget(shapes, view, "Catcher", kStretch, {}, {});
    AddImage(build, catcher, "", rt::Color::Clear());
    rt::Button& cancel = catcher.AddComponent<rt::Button>();
    cancel.interactable = false;
    cancel.onClick.AddListener(cancel, [&cancel] {
        if (UXManager* ux = UXManager::instance.Require(cancel, "cancelling the selection"))
            ux->SelectBG();
    });
    catcher.SetActive(false);
    play.catcher = &catcher;

    rt::GameObject& plates = Widget(shapes, view, "PlatePanel", kStretch, {}, {});
    for (int i = 0; i < UXManager::kPlateCount; ++i) {
        rt::Button& button = RoundButton(build, plates, "PlateBtn" + std::to_string(i),
                                         kPlateBtnSize, kPlateGreen, "guide_arrow");
        Dispatch(button, i);
        button.Object().SetActive(false);
    }
    plates.SetActive(false);
    play.platePanel = &plates;

    rt::GameObject& grill = Widget(shapes, view, "GrillPanel", kBottomLeft, {}, {0, 0});
    BuildStationBar(build, grill, "ThreeSlots", 3, layout::kGrillThreeSlotSpacing,
                    UXManager::kGrillBtn);
    BuildStationBar(build, grill, "TwoSlots", 2, layout::kGrillTwoSlotSpacing,
                    UXManager::kGrillBtn);
    grill.GetChild(1)->SetActive(false);
    grill.SetActive(false);
    play.grillPanel = &grill;

    // A board's button lies over the board: only an empty board offers it.
    for (int i = 0; i < UXManager::kBoards; ++i) {
        rt::Button& button = RoundButton(build, view, "ChoppingBtn" + std::to_string(i),
                                         kPlateBtnSize, kGrillOrange, "guide_arrow");
        Dispatch(button, UXManager::kChoppingBtn + i);
        button.Object().SetActive(false);
        play.choppingButtons[static_cast<size_t>(i)] = &button.Object();
    }
    for (int baskets = 1; baskets <= 2; ++baskets) {
        rt::GameObject& fryer =
            Widget(shapes, view, "FriedBtn" + std::to_string(baskets - 1), kBottomLeft, {}, {0, 0});
        BuildStationBar(build, fryer, "Baskets", baskets, kBasketSpacing, UXManager::kFriedBtn);
        fryer.SetActive(false);
        play.fryerButtons[static_cast<size_t>(baskets - 1)] = &fryer;
    }

    rt::GameObject& sushi = Widget(shapes, view, "SushiBtn", kBottomLeft, {}, {0, 0});
    BuildStationBar(build, sushi, "Boards", 2, 2 * layout::kSushiBoardX, UXManager::kSushiBtn);
    sushi.SetActive(false);
    play.sushiButton = &sushi;
    rt::GameObject& juice = Widget(shapes, view, "JuiceBtn", kBottomLeft, {}, {0, 0});
    BuildStationBar(build, juice, "Machines", 2, kJuiceSpacing, UXManager::kJuiceBtn);
    juice.SetActive(false);
    play.juiceButton = &juice;
    rt::GameObject& waffle = Widget(shapes, view, "WaffleBtn", kBottomLeft, {}, {0, 0});
    BuildStationBar(build, waffle, "Irons", 2, 2 * layout::kWaffleIronX, UXManager::kWaffleBtn);
    waffle.SetActive(false);
    play.waffleButton = &waffle;
    rt::GameObject& candy = Widget(shapes, view, "CandyBtn", kBottomLeft, {}, {0, 0});
    BuildStationBar(build, candy, "Heads", 2, 2 * layout::kCandyHeadX, UXManager::kCandyBtn);
    candy.SetActive(false);
    play.candyButton = &candy;
    rt::GameObject& churros = Widget(shapes, view, "ChurrosBtn", kBottomLeft, {}, {0, 0});
    BuildStationBar(build, churros, "Press", 1, kBasketSpacing, UXManager::kChurrosBtn);
    churros.SetActive(false);
    play.churrosButton = &churros;

    rt::Button& trash =
        RoundButton(build, view, "TrashBtn", kTrashBtnSize, kTrashRed, "icon_trash");
    rt::RectTransform& rect = rt::RectTransform::Of(trash.Object());
    rect.SetAnchors({1, 0}, {1, 0});
    rect.SetAnchoredPosition(kTrashBtnSpot);
    trash.onClick.AddListener(trash, [&trash] {
        if (UXManager* ux = UXManager::instance.Require(trash, "the trash button"))
            ux->OnTrashBtn();
    });
    trash.Object().SetActive(false);
    play.trashButton = &trash.Object();
}

}  // namespace

// The pause: two bars on a round button beside the day label. Over the selection's catcher,
// so that it pauses while a food is selected too.
void BuildPauseButton(BuildContext& build, rt::GameObject& view) {
    Shapes& shapes = build.shapes;
    rt::GameObject& pause = Widget(shapes, view, "PauseBtn", kTopLeft, {280, -40}, {100, 100});
    AddImage(build, pause, "button_round", kPanel);
    for (float x : {-14.0f, 14.0f}) {
        rt::GameObject& bar =
            Widget(shapes, pause, x < 0 ? "BarLeft" : "BarRight", kCentre, {x, 2}, {16, 46});
        AddImage(build, bar, "white", rt::Color::White()).raycastTarget = false;
    }
    rt::Button& stop = pause.AddComponent<rt::Button>();
    ClickSound(stop);
    stop.onClick.AddListener(stop, [&stop] {
        if (UIManager* ui = UIManager::instance.Require(stop, "the pause button")) ui->StopGame();
    });
}

void BuildPlayInterface(BuildContext& build, rt::GameObject& root) {
    rt::GameObject& view = Widget(build.shapes, root, "InGame", kStretch, {}, {});
    RefsPlay& play = build.refs.play;
    play.view = &view;
    BuildTopBar(build, view);
    play.timers = &BuildTimerRow(build, view, "Timers", UXManager::kTimerCount, false);
    play.fireTimers = &BuildTimerRow(build, view, "FireTimers", UXManager::kGrillSlots, true);
    BuildOrderBubbles(build, view);
    BuildSelectionControls(build, view);
    BuildPauseButton(build, view);
    view.SetActive(false);
}

}  // namespace scene
