// The menus: the settings panel (also the pause menu of a day), the truck panel, the map and
// the new-station card, and the buttons of the start view that open the first three. Each
// panel's own image dims the screen behind its body and catches every tap there; every button
// clicks (the new-station card has its own sound).
//
// Children, by index (the interface logic relies on the order):
//   Interface/SettingsPanel   0 Body: 0 SoundSwitch and 1 VibrationSwitch (each: 0 Knob), then
//                             the heading, the day, the labels, the publisher's pages, OK and
//                             the close button
//   Interface/TruckPanel      0 Body: 0 Cards (Card0..5: 0 Frame, 1 Picture, 2 Lock with the
//                             price), 1 Previews (Preview0..5: 0 Lock), then the heading, the
//                             buy button (0 Price, 1 Coin), the close button and the purchase's
//                             coins; then the gift button and the gift's coins
//   Interface/MapPanel        0 Body: 0 Frame: 0 Map: 0 FarLocks (the locks of areas 4..7),
//                             1 Road (0 MapTruck, 1..3 the locks of areas 1..3, 4 Days: Day0..31,
//                             then the areas' names); then the heading, the day and the close
//                             button
//   Interface/NewObjectPanel  0 Card: 0..4 the new stations' pictures, then the heading and the
//                             hint; the card is the button that closes it
// The map is a road of 32 days in 8 rows of 4, from the bottom up, turning at each row's end;
// each day marker draws the stretch of road to the next one, and an area's lock is a shaded
// band under its row with a padlock.

#include <cmath>
#include <string>

#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"
#include "scene/scene_build.h"
#include "scene/widgets.h"
#include "ui/money_effect.h"
#include "ui/ui_manager.h"
#include "ui/ui_tween.h"

namespace scene {

namespace {

using namespace widgets;

const rt::Color kDim = Rgb(0, 0, 0, 150);
const rt::Color kInk = Rgb(40, 44, 56);
const rt::Color kSoftInk = Rgb(110, 114, 128);
const rt::Color kGreen = Rgb(67, 176, 71);
const rt::Color kBlue = Rgb(66, 133, 244);
const rt::Color kPurple = Rgb(150, 80, 230);
const rt::Color kOrange = Rgb(255, 145, 0);
const rt::Color kGold = Rgb(255, 200, 40);
const rt::Color kCard = Rgb(232, 236, 242);
const rt::Color kClose = Rgb(222, 56, 50);
const rt::Color kMenuButton = Rgb(30, 42, 66, 215);
const rt::Color kRoadGrey = Rgb(94, 99, 107);
const rt::Color kLockShade = Rgb(40, 48, 70, 170);
const rt::Color kMapGround = Rgb(236, 242, 226);

// Where a closed panel's body waits: the panels slide it down into place.
constexpr rt::Vector2 kBodyClosed{0, 300};
constexpr float kCoinSize = 64;

// The map's rows and day markers (canvas units, the frame's centre at 0).
constexpr int kAreas = 8;
constexpr int kDaysPerArea = 4;
constexpr float kRowHeight = 145;
constexpr float kFirstRowY = -kRowHeight * (kAreas - 1) / 2;
constexpr float kDayStep = 180;
constexpr float kDayDot = 64;
constexpr float kRoadWidth = 34;
// The areas, from the first days on: the four themes, twice.
constexpr const char* kAreaNames[] = {"PARK", "SAKURA", "BEACH", "LAND"};
const rt::Color kAreaColours[] = {Rgb(76, 175, 80), Rgb(236, 112, 160), Rgb(30, 160, 220),
                                  Rgb(150, 90, 220)};

// The new stations' cards: a name and the two dishes it brings.
struct NewStation {
    const char* name;
    int dishes[2];
};
constexpr NewStation kNewStations[UIManager::kNewObjects] = {{"CHOPPING BOARD", {6, 4}},
                                                             {"FRYER", {2, 11}},
                                                             {"SUSHI", {7, 9}},
                                                             {"JUICE & WAFFLES", {13, 18}},
                                                             {"COTTON CANDY", {19, 20}}};

// Calls `call` on the UIManager when `button` is clicked.
void OnClick(rt::Button& button, std::function<void(UIManager&)> call) {
    button.onClick.AddListener(button, [&button, call = std::move(call)] {
        if (UIManager* ui = UIManager::instance.Require(button, "a menu button")) call(*ui);
    });
}

// A button of the menus that clicks, made on `object`.
rt::Button& ClickingButton(rt::GameObject& object) {
    rt::Button& button = object.AddComponent<rt::Button>();
    ClickSound(button);
    return button;
}

// A round button with an icon (or a caption) in the middle.
rt::Button& RoundButton(BuildContext& build, rt::GameObject& parent, std::string name,
                        Anchor anchor, rt::Vector2 position, float size, rt::Color tint,
                        std::string_view icon) {
    rt::GameObject& object =
        Widget(build.shapes, parent, std::move(name), anchor, position, {size, size});
    AddImage(build, object, "button_round", tint);
    rt::GameObject& glyph =
        Widget(build.shapes, object, "Icon", kCentre, {}, {size * 0.6f, size * 0.6f});
    AddImage(build, glyph, icon, rt::Color::White()).raycastTarget = false;
    return ClickingButton(object);
}

rt::GameObject& Picture(BuildContext& build, rt::GameObject& parent, std::string name,
                        rt::Vector2 position, rt::Vector2 size, std::string_view sprite,
                        rt::Color tint = rt::Color::White()) {
    rt::GameObject& object = Widget(build.shapes, parent, std::move(name), kCentre, position, size);
    rt::Image& image = AddImage(build, object, sprite, tint);
    image.raycastTarget = false;
    image.preserveAspect = true;
    return object;
}

rt::Vector2 SizeOf(rt::GameObject& widget) {
    return rt::RectTransform::Of(widget).SizeDelta();
}

// A full-screen panel that dims what is behind it, with its body (child 0) waiting above.
rt::GameObject& PanelRoot(BuildContext& build, rt::GameObject& root, std::string name,
                          rt::GameObject*& body, rt::Vector2 bodySize) {
    rt::GameObject& panel = Widget(build.shapes, root, std::move(name), kStretch, {}, {});
    AddImage(build, panel, "", kDim);
    body = &Widget(build.shapes, panel, "Body", kCentre, kBodyClosed, bodySize);
    AddImage(build, *body, "panel", rt::Color::White());
    panel.SetActive(false);
    return panel;
}

void Heading(BuildContext& build, rt::GameObject& body, const std::string& text, float y,
             rt::Text** out = nullptr) {
    rt::Text& label =
        AddText(build.shapes, body, "Heading", text, 72, kInk, {0, y}, {0, -SizeOf(body).y + 110});
    if (out) *out = &label;
}

void CloseButton(BuildContext& build, rt::GameObject& body, rt::GameObject& panel) {
    const rt::Vector2 size = SizeOf(body);
    rt::Button& close = RoundButton(build, body, "CloseBtn", kCentre,
                                    {size.x / 2 - 60, size.y / 2 - 60}, 120, kClose, "icon_close");
    OnClick(close, [&panel](UIManager& ui) { ui.ExitUIPanel(&panel); });
}

// "DAY" and the day number (a menu's day label), centred at `y`.
rt::Text& DayRow(BuildContext& build, rt::GameObject& body, float y) {
    rt::GameObject& row = Widget(build.shapes, body, "Day", kCentre, {0, y}, {300, 70});
    AddText(build.shapes, row, "Caption", "DAY", 44, kSoftInk, {-50, 0});
    rt::Text& number = AddText(build.shapes, row, "Number", "1", 52, kInk, {60, 0});
    return number;
}

// --- settings ----------------------------------------------------------------------------------

// A switch's track (with its knob as child 0), drawn off until the settings draw it.
void Switch(BuildContext& build, rt::GameObject& body, const std::string& name, float y,
            std::function<void(UIManager&)> flip) {
    rt::GameObject& track = Widget(build.shapes, body, name, kCentre, {220, y}, {260, 110});
    AddImage(build, track, "switch_track", Rgb(176, 176, 176));
    rt::GameObject& knob = Widget(build.shapes, track, "Knob", kCentre, {-80, 0}, {100, 100});
    AddImage(build, knob, "switch_knob", rt::Color::White()).raycastTarget = false;
    OnClick(ClickingButton(track), std::move(flip));
}

// The icon and the caption on the left of a switch.
void SwitchCaption(BuildContext& build, rt::GameObject& body, const std::string& name, float y,
                   std::string_view icon, const std::string& caption) {
    Picture(build, body, name + "Icon", {-290, y}, {96, 96}, icon, kInk);
    rt::Text& label = AddText(build.shapes, body, name + "Label", caption, 52, kInk, {-40, y},
                              {-SizeOf(body).x + 300, -SizeOf(body).y + 110});
    label.alignment = rt::TextAnchor::MiddleLeft;
}

void BuildSettings(BuildContext& build, rt::GameObject& root) {
    SceneRefs::Menus& menus = build.refs.menus;
    rt::GameObject* body = nullptr;
    rt::GameObject& panel = PanelRoot(build, root, "SettingsPanel", body, {820, 1000});
    // The switches first: the interface logic finds them as the body's children 0 and 1.
    Switch(build, *body, "SoundSwitch", 150, [](UIManager& ui) { ui.OnOffAudio(); });
    Switch(build, *body, "VibrationSwitch", -10, [](UIManager& ui) { ui.OnOffVibrate(); });
    SwitchCaption(build, *body, "SoundSwitch", 150, "icon_sound_on", "Sound");
    SwitchCaption(build, *body, "VibrationSwitch", -10, "icon_vibration", "Vibration");
    Heading(build, *body, "SETTINGS", 400, &menus.settingsHeading);
    menus.dayText[1] = &DayRow(build, *body, 300);
    AddText(build.shapes, *body, "PagesCaption", "Follow us", 40, kSoftInk, {0, -150}, {0, -930});
    const char* keys[] = {"fb", "you", "ins"};
    const char* captions[] = {"Social", "Videos", "Photos"};
    for (int i = 0; i < 3; ++i) {
        rt::Button& page =
            AddButton(build, *body, std::string("Page") + captions[i], kCentre,
                      {-250.0f + 250 * i, -240}, {230, 100}, kBlue, "", captions[i], 40);
        OnClick(page, [key = std::string(keys[i])](UIManager& ui) { ui.OpenKestrelURL(key); });
    }
    rt::Button& ok =
        AddButton(build, *body, "OkBtn", kCentre, {0, -400}, {420, 130}, kGreen, "", "OK", 64);
    OnClick(ok, [&panel](UIManager& ui) { ui.ExitUIPanel(&panel); });
    CloseButton(build, *body, panel);
    menus.settings = &panel;
}

// --- trucks ------------------------------------------------------------------------------------

void BuildTruckCard(BuildContext& build, rt::GameObject& cards, int i) {
    const float x = -300.0f + 300 * (i % 3), y = i < 3 ? -230.0f : -500.0f;
    rt::GameObject& card =
        Widget(build.shapes, cards, "Card" + std::to_string(i), kCentre, {x, y}, {270, 240});
    AddImage(build, card, "panel", kCard);
    rt::GameObject& frame = Widget(build.shapes, card, "Frame", kStretch, {}, {});
    AddImage(build, frame, "panel", kGold).raycastTarget = false;
    frame.SetActive(false);
    Picture(build, card, "Picture", {0, 10}, {220, 200}, "truck_" + std::to_string(i));
    rt::GameObject& lock = Widget(build.shapes, card, "Lock", kStretch, {}, {});
    Picture(build, lock, "Padlock", {95, 80}, {70, 70}, "lock");
    rt::GameObject& price = Widget(build.shapes, lock, "Price", kCentre, {0, -95}, {200, 50});
    Picture(build, price, "Coin", {-55, 0}, {44, 44}, "coin");
    AddText(build.shapes, price, "Amount",
            std::to_string(UIManager::kTruckPrices[static_cast<size_t>(i)]), 38, kInk, {25, 0});
    rt::Button& choose = ClickingButton(card);
    OnClick(choose, [i](UIManager& ui) { ui.SelectTruck(i); });
}

// A coin burst of `type` under `parent` at `position`, its coins hidden in the middle.
MoneyEffect& Coins(BuildContext& build, rt::GameObject& parent, std::string name, Anchor anchor,
                   rt::Vector2 position, MoneyEffect::Type type) {
    rt::GameObject& burst = Widget(build.shapes, parent, std::move(name), anchor, position, {0, 0});
    for (int i = 0; i < MoneyEffect::kCoinCount; ++i) {
        rt::GameObject& coin = Widget(build.shapes, burst, "Coin" + std::to_string(i), kCentre, {},
                                      {kCoinSize, kCoinSize});
        AddImage(build, coin, "coin", rt::Color::White()).raycastTarget = false;
        coin.SetActive(false);
    }
    MoneyEffect& effect = burst.AddComponent<MoneyEffect>();
    effect.myType = type;
    burst.SetActive(false);
    return effect;
}

void BuildTrucks(BuildContext& build, rt::GameObject& root) {
    SceneRefs::Menus& menus = build.refs.menus;
    rt::GameObject* body = nullptr;
    rt::GameObject& panel = PanelRoot(build, root, "TruckPanel", body, {960, 1400});
    rt::GameObject& cards = Widget(build.shapes, *body, "Cards", kStretch, {}, {});
    for (int i = 0; i < UIManager::kTruckCount; ++i)
        BuildTruckCard(build, cards, i);
    rt::GameObject& previews = Widget(build.shapes, *body, "Previews", kStretch, {}, {});
    for (int i = 0; i < UIManager::kTruckCount; ++i) {
        rt::GameObject& preview = Picture(build, previews, "Preview" + std::to_string(i), {0, 290},
                                          {500, 440}, "truck_" + std::to_string(i));
        Picture(build, preview, "Lock", {0, 0}, {170, 170}, "map_lock");
        preview.SetActive(false);
    }
    Heading(build, *body, "FOOD TRUCKS", 610);
    // The price is the buy button's child 0, its coin child 1.
    rt::GameObject& buy = Widget(build.shapes, *body, "BuyBtn", kCentre, {0, 20}, {440, 130});
    AddImage(build, buy, "button_wide", kGreen);
    AddText(build.shapes, buy, "Price", "0", 64, rt::Color::White(), {40, 0});
    Picture(build, buy, "Coin", {-120, 0}, {80, 80}, "coin");
    OnClick(ClickingButton(buy), [](UIManager& ui) { ui.BuyTruck(); });
    buy.SetActive(false);
    CloseButton(build, *body, panel);
    menus.coins[0] =
        &Coins(build, *body, "BuyCoins", kCentre, {0, 20}, MoneyEffect::Type::BuyTruck);

    // The gift's button waits off the right edge until a day has been played since launch
    // (the rewarded advert loads then), and slides in when the panel opens.
    constexpr Anchor kBottomRight{{1, 0}, {1, 0}, {0.5f, 0.5f}};
    rt::Button& gift =
        RoundButton(build, panel, "TruckRVBtn", kBottomRight, {160, 408}, 200, kPurple, "icon_ad");
    rt::Text& amount = AddText(build.shapes, gift.Object(), "Amount", "+200", 44,
                               rt::Color::White(), {0, -120}, {60, -140});
    amount.color = kGold;
    gift.Object().AddComponent<UITween>().myName = UITween::MyName::TruckRVBtn;
    OnClick(gift, [](UIManager& ui) { ui.TruckRVBtn(); });
    menus.truckRVButton = &gift.Object();
    menus.coins[1] =
        &Coins(build, panel, "GiftCoins", kBottomRight, {-114, 408}, MoneyEffect::Type::TruckRV);
    menus.buyButton = &buy;
    menus.trucks = &panel;
}

// --- map ---------------------------------------------------------------------------------------

rt::Vector2 DayPlace(int day) {
    const int row = day / kDaysPerArea, column = day % kDaysPerArea;
    const int across = row % 2 == 0 ? column : kDaysPerArea - 1 - column;
    return {(across - (kDaysPerArea - 1) / 2.0f) * kDayStep, kFirstRowY + row * kRowHeight};
}

// Day marker `day`: its dot and number, and the stretch of road to the next day, which its
// rectangle covers from the dot (its pivot) on.
void BuildDay(BuildContext& build, rt::GameObject& days, int day) {
    const rt::Vector2 at = DayPlace(day);
    rt::Vector2 pivot{0.5f, 0.5f}, size{0, 0};
    if (day + 1 < kAreas * kDaysPerArea) {
        const rt::Vector2 next = DayPlace(day + 1);
        if (next.y > at.y) {
            pivot = {0.5f, 0};
            size = {kRoadWidth, next.y - at.y};
        } else {
            pivot = {next.x > at.x ? 0.0f : 1.0f, 0.5f};
            size = {std::abs(next.x - at.x), kRoadWidth};
        }
    }
    rt::GameObject& marker = Widget(build.shapes, days, "Day" + std::to_string(day),
                                    {{0.5f, 0.5f}, {0.5f, 0.5f}, pivot}, at, size);
    AddImage(build, marker, "", kRoadGrey).raycastTarget = false;
    const Anchor onPivot{pivot, pivot, {0.5f, 0.5f}};
    rt::GameObject& dot = Widget(build.shapes, marker, "Dot", onPivot, {}, {kDayDot, kDayDot});
    AddImage(build, dot, "map_day", kAreaColours[(day / kDaysPerArea) % 4]).raycastTarget = false;
    AddText(build.shapes, dot, "Number", std::to_string(day + 1), 28, kInk);
}

rt::GameObject& AreaLock(BuildContext& build, rt::GameObject& parent, int area) {
    rt::GameObject& band = Widget(build.shapes, parent, "Lock" + std::to_string(area - 1), kCentre,
                                  {0, kFirstRowY + area * kRowHeight}, {860, kRowHeight - 12});
    AddImage(build, band, "button_wide", kLockShade).raycastTarget = false;
    Picture(build, band, "Padlock", {375, 0}, {96, 96}, "map_lock");
    return band;
}

void BuildMap(BuildContext& build, rt::GameObject& root) {
    SceneRefs::Menus& menus = build.refs.menus;
    rt::GameObject* body = nullptr;
    rt::GameObject& panel = PanelRoot(build, root, "MapPanel", body, {960, 1440});
    rt::GameObject& frame = Widget(build.shapes, *body, "Frame", kCentre, {0, -80}, {900, 1200});
    AddImage(build, frame, "panel", kMapGround).raycastTarget = false;
    rt::GameObject& map = Widget(build.shapes, frame, "Map", kStretch, {}, {});
    rt::GameObject& farLocks = Widget(build.shapes, map, "FarLocks", kStretch, {}, {});
    rt::GameObject& road = Widget(build.shapes, map, "Road", kStretch, {}, {});
    rt::GameObject& truck = Widget(build.shapes, road, "MapTruck", kCentre, {}, {0, 0});
    // The pin bounces over the day the truck has reached.
    rt::GameObject& pin = Picture(build, truck, "Pin", {0, 70}, {92, 92}, "button_round", kOrange);
    pin.SetLocalScale({1, 0.85f, 1});
    Picture(build, pin, "Icon", {0, 0}, {60, 60}, "icon_truck");
    pin.AddComponent<UITween>().myName = UITween::MyName::MapArrow;
    for (int area = 1; area < kAreas; ++area)
        AreaLock(build, area <= 3 ? road : farLocks, area);
    rt::GameObject& days = Widget(build.shapes, road, "Days", kStretch, {}, {});
    for (int day = 0; day < kAreas * kDaysPerArea; ++day)
        BuildDay(build, days, day);
    for (int area = 0; area < kAreas; ++area) {
        rt::Text& name = AddText(build.shapes, road, "Area" + std::to_string(area),
                                 kAreaNames[area % 4], 30, kAreaColours[area % 4],
                                 {-360, kFirstRowY + area * kRowHeight + 46}, {-720, -1150});
        name.alignment = rt::TextAnchor::MiddleLeft;
    }
    Heading(build, *body, "ROAD MAP", 650);
    menus.dayText[0] = &DayRow(build, *body, 575);
    CloseButton(build, *body, panel);
    menus.map = &panel;
}

// --- new-station card --------------------------------------------------------------------------

void BuildNewStationCard(BuildContext& build, rt::GameObject& root) {
    rt::GameObject& panel = Widget(build.shapes, root, "NewObjectPanel", kStretch, {}, {});
    AddImage(build, panel, "", kDim);
    rt::GameObject& card = Widget(build.shapes, panel, "Card", kCentre, {0, 60}, {780, 860});
    AddImage(build, card, "panel", rt::Color::White());
    for (int n = 0; n < UIManager::kNewObjects; ++n) {
        const NewStation& station = kNewStations[n];
        rt::GameObject& picture =
            Widget(build.shapes, card, "Station" + std::to_string(n), kStretch, {}, {});
        for (int d = 0; d < 2; ++d)
            Picture(build, picture, "Dish" + std::to_string(d), {-140.0f + 280 * d, 40}, {250, 250},
                    "dish_" + std::to_string(station.dishes[d]));
        AddText(build.shapes, picture, "Name", station.name, 64, kOrange, {0, -170}, {0, -760});
        picture.SetActive(false);
    }
    AddText(build.shapes, card, "Heading", "NEW STATION!", 72, kInk, {0, 330}, {0, -760});
    AddText(build.shapes, card, "Hint", "Tap to start cooking", 40, kSoftInk, {0, -330}, {0, -800});
    rt::Button& button = card.AddComponent<rt::Button>();
    button.interactable = false;
    // The card's own sound plays as it closes; no button click on top.
    button.onClick.AddListener(button, [&button] {
        if (UIManager* ui = UIManager::instance.Require(button, "the new station's card"))
            ui->OffNewObject();
    });
    card.SetLocalScale(rt::Vector3::Zero());
    panel.SetActive(false);
    build.refs.menus.newObject = &panel;
}

}  // namespace

void BuildMenus(BuildContext& build, rt::GameObject& root) {
    BuildSettings(build, root);
    BuildTrucks(build, root);
    BuildMap(build, root);
    BuildNewStationCard(build, root);
}

void BuildMenuButtons(BuildContext& build, rt::GameObject& view) {
    rt::GameObject& menu = Widget(build.shapes, view, "Menu", kStretch, {}, {});
    struct Opener {
        const char* name;
        Anchor anchor;
        rt::Vector2 position;
        float size;
        const char* icon;
        int panel;
    };
    const Opener openers[] = {
        {"SettingsBtn", kTopLeft, {28, -140}, 140, "icon_settings", 0},
        {"TrucksBtn", kBottom, {-420, 300}, 170, "icon_truck", 1},
        {"MapBtn", kBottom, {420, 300}, 170, "icon_map", 2},
    };
    for (const Opener& o : openers) {
        rt::Button& button =
            RoundButton(build, menu, o.name, o.anchor, o.position, o.size, kMenuButton, o.icon);
        OnClick(button, [panel = o.panel](UIManager& ui) { ui.OnUIPanel(panel); });
    }
}

}  // namespace scene
