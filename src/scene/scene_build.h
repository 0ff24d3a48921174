#pragma once
// The builders of the game scene, one per area, and what they hand to each other: the scene
// is built area by area into fixed roots, then the managers are given their references.
//
// Roots, in scene order (the order in which the objects wake):
//   Managers     the game's managers, one object each
//   Sun          the directional light
//   PlayField    play-field camera, kitchen, stations, shelves, trash can, plates, backgrounds
//   StartView    start camera, start backdrops, truck, drive-off (all on the start layer)
//   Interface    the overlay canvas: the in-game view, the start view's controls, the reset
//                confirmation, the money tutorial
//   Tutorial     a canvas above the interface with the first day's steps (tutorial.cpp)
//   FadeOverlay  a canvas above everything with the drive-off's black fade

#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/fwd.h"
#include "platform/scene/object.h"
#include "scene/game_scenes.h"
#include "scene/shapes.h"

class MoneyEffect;
class StageManager;
class TouchManager;

namespace scene {

// The objects that one builder makes and another one (or the managers) refers to.
struct SceneRefs {
    rt::Camera* playCamera = nullptr;
    rt::Camera* startCamera = nullptr;

    // The stage manager, made first: the area builders fill in its station references.
    StageManager* stage = nullptr;

    // The guest pool: each child a figure.
    rt::GameObject* guestPool = nullptr;

    rt::GameObject* startButton = nullptr;
    rt::GameObject* breakTimeButton = nullptr;
    rt::Image* moveFade = nullptr;
    rt::Light* sun = nullptr;

    // The views (see BuildInterface): the start view's interface root, the money bar and the
    // fade-in shown with it, the in-game fade, the interface canvas.
    rt::GameObject* startViewRoot = nullptr;
    rt::GameObject* startFadeIn = nullptr;
    rt::GameObject* inGameFade = nullptr;
    rt::Canvas* canvas = nullptr;
    // The money bar: its label and its coin, where the coin bursts gather.
    rt::GameObject* moneyBar = nullptr;
    rt::Text* moneyText = nullptr;
    rt::GameObject* bigMoney = nullptr;
    // The celebration of a day with served guests, in front of the play-field camera.
    rt::GameObject* celebration = nullptr;

    // The end-of-day receipt (see BuildReceipt).
    struct Receipt {
        rt::GameObject* panel = nullptr;
        rt::GameObject* noThanksButton = nullptr;
        rt::GameObject* rewardedButton = nullptr;
        std::array<rt::Text*, 3> lines{};
        std::array<MoneyEffect*, 2> coins{};
    } receipt;
    // Shown by the ads manager while an interstitial is up.
    rt::GameObject* adLoadingPanel = nullptr;

    // The menus (see BuildMenus) and the trucks they choose from.
    struct Menus {
        rt::GameObject* settings = nullptr;
        rt::Text* settingsHeading = nullptr;
        rt::GameObject* trucks = nullptr;
        rt::GameObject* map = nullptr;
        rt::GameObject* newObject = nullptr;
        rt::GameObject* buyButton = nullptr;
        rt::GameObject* truckRVButton = nullptr;
        rt::GameObject* truckEffect = nullptr;
        // The day labels of the map and of the settings.
        std::array<rt::Text*, 2> dayText{};
        // The coin bursts of a purchase and of the gift.
        std::array<MoneyEffect*, 2> coins{};
    } menus;
    // The six trucks of the start view and of the drive-off.
    rt::GameObject* truckSet = nullptr;
    rt::GameObject* moveTruckSet = nullptr;

    // The in-game view's controls (see BuildPlayInterface).
    struct PlayControls {
        rt::GameObject* view = nullptr;
        rt::GameObject* timers = nullptr;
        rt::GameObject* fireTimers = nullptr;
        rt::Text* timeText = nullptr;
        rt::Text* guestText = nullptr;
        rt::Text* dayText = nullptr;
        rt::GameObject* addGuest = nullptr;
        rt::GameObject* catcher = nullptr;
        rt::GameObject* platePanel = nullptr;
        rt::GameObject* grillPanel = nullptr;
        rt::GameObject* trashButton = nullptr;
        // Boards 0 and 1; the fryer of one basket and of two.
        std::array<rt::GameObject*, 2> choppingButtons{};
        std::array<rt::GameObject*, 2> fryerButtons{};
        rt::GameObject* sushiButton = nullptr;
        rt::GameObject* juiceButton = nullptr;
        rt::GameObject* waffleButton = nullptr;
        rt::GameObject* candyButton = nullptr;
        rt::GameObject* churrosButton = nullptr;
    } play;

    // The tutorial (see tutorial.cpp): the steps' layer and hands, where its spotlight stands
    // for each step, the guards, the money tutorial's overlay and pointers and its backdrop.
    struct Tutorial {
        rt::GameObject* steps = nullptr;
        std::array<rt::GameObject*, 4> hands{};
        std::array<rt::Vector3, 4> spots{};
        rt::GameObject* guard1 = nullptr;
        rt::GameObject* guard2 = nullptr;
        std::array<rt::GameObject*, 3> moneyPieces{};
        rt::GameObject* moneyBG = nullptr;
    } tutorial;
};

struct Roots {
    rt::GameObject* managers = nullptr;
    rt::GameObject* sun = nullptr;
    rt::GameObject* playField = nullptr;
    rt::GameObject* startView = nullptr;
    rt::GameObject* interface = nullptr;
    rt::GameObject* tutorial = nullptr;
    rt::GameObject* fadeOverlay = nullptr;
};

struct BuildContext {
    Shapes& shapes;
    const SpriteLookup& sprites;
    const ClipLookup& clips;
    SceneRefs& refs;
    Roots roots;
};

// --- the area builders, in the order they run ---------------------------------------------------
void BuildInterface(BuildContext& build);
// The settings panel, the truck panel, the map and the new-station card under the interface
// canvas `root`, hidden; each panel's own image dims the screen behind its body.
void BuildMenus(BuildContext& build, rt::GameObject& root);
// The buttons that open the settings, the trucks and the map, under the start view's
// interface root `view`.
void BuildMenuButtons(BuildContext& build, rt::GameObject& view);
// The end-of-day receipt under the interface canvas `root`: its lines, choices, replay control
// and coin bursts; hidden.
void BuildReceipt(BuildContext& build, rt::GameObject& root);
// The money bar at the top right of the interface canvas `root`: the coin and the balance.
void BuildMoneyBar(BuildContext& build, rt::GameObject& root);
// The title view over everything at launch: the title picture of each theme, the title
// dropping in and the loading bar that ends the game's standstill.
void BuildTitleView(BuildContext& build, rt::GameObject& root);
// The in-game view under the interface canvas `root`: day clock, guest counter, the timers
// over the stations and the selection controls (catcher, plate, grill, board, fryer and trash
// buttons).
void BuildPlayInterface(BuildContext& build, rt::GameObject& root);
void BuildSun(BuildContext& build);
// The play-field camera and the truck's kitchen around the play field.
void BuildKitchen(BuildContext& build);
// Grills, chopping boards, fryers, juice machines, waffle irons, candy machine, sushi station,
// the pool of cut pieces and the trash can.
void BuildStations(BuildContext& build);
void BuildShelves(BuildContext& build);
// The food items in the crates of the park's box sets.
void BuildFoods(BuildContext& build);
void BuildPlates(BuildContext& build);
// The pool of guest figures, behind the serving window out of view.
void BuildGuests(BuildContext& build);
// The order bubbles under the in-game view `view`: three sets (one, two, three items) of one
// bubble per plate.
void BuildOrderBubbles(BuildContext& build, rt::GameObject& view);
// What the serving window looks out on, one per theme.
void BuildBackgrounds(BuildContext& build);
// Start camera, the themes' start backdrops and the truck.
void BuildStartView(BuildContext& build);
// The drive-off cut-scene (TruckMove) with the scenery of the four themes and its truck.
void BuildDriveOff(BuildContext& build);
// The stage manager, first under Managers; the area builders give it its stations.
StageManager& BuildStageManager(BuildContext& build);
// The other managers and their references to the scene.
void BuildManagers(BuildContext& build);
// The sound manager under `root`, with one source per sound of the game.
void BuildAudioManager(BuildContext& build, rt::GameObject& root);
// The guide marks over every place a selected food may go (grill slots, boards, fryers, the
// sides of the sushi, juice, waffle and candy stations, plates, trash can), hidden, handed to
// `touch`.
void BuildGuideMarks(BuildContext& build, TouchManager& touch);
// The publisher's cross-promotion button on the start view, under `view`.
void BuildCrossPromotion(BuildContext& build, rt::GameObject& view);
// The panel shown under an interstitial, under the interface canvas `canvasRoot`.
void BuildAdLoadingPanel(BuildContext& build, rt::GameObject& canvasRoot);
// The money tutorial's overlay (its card and button) and the backdrop behind the money bar,
// under the interface canvas `canvasRoot`; built before the money bar, so that the bar shows
// bright over the overlay. Hidden.
void BuildMoneyTutorial(BuildContext& build, rt::GameObject& canvasRoot);
// The money tutorial's two pointers, which fly into the money bar; built after the bar, so that
// they draw over it. Hidden.
void BuildMoneyPointers(BuildContext& build, rt::GameObject& canvasRoot);
// The first day's steps on the Tutorial root (spotlight and four panels over the play field)
// and the guards over the play field; after the play field, whose places the steps point at.
void BuildTutorial(BuildContext& build);
// The loading scene: the publisher's splash over a plain background, the scene transfer that
// loads the game scene behind it, and the reporting client's object that outlives the scene.
void BuildLoadingScene(rt::Scene& scene, const SpriteLookup& sprites);

// --- shared by several builders --------------------------------------------------------------
// The start-view look of theme `theme` (0 park, 1 sakura, 2 beach, 3 land) under `parent`, in
// the start world's frame: ground, road, scenery and sky. The start backdrops and the
// drive-off scenery are both made with it.
void BuildStartBackdrop(Shapes& shapes, rt::GameObject& parent, int theme);
// Food truck `truckNumber` (its look, scene/truck_looks.h) seen from outside, standing on its
// wheels at the local origin, its serving window facing -z and its cab at -x.
rt::GameObject& BuildTruck(Shapes& shapes, rt::GameObject& parent, std::string name,
                           int truckNumber);
// The six trucks under one group `name`, child i being truck i; truck 0 shown, the others
// hidden (the interface shows the one driven).
rt::GameObject& BuildTruckSet(Shapes& shapes, rt::GameObject& parent, std::string name);
// Where the start world's origin (the truck's place) is moved for the drive-off scenery.
rt::Vector3 DriveOffScenerySpot();
// Where the start camera stands when it frames the truck's serving window and counter: the
// end of the camera move of a day start and the beginning of the intro sweep back out.
rt::Vector3 CounterCameraPos();

}  // namespace scene
