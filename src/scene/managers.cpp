// The game's managers, one object each under Managers, and the references the scene gives
// them. They come first in scene order, so that their instance slots are taken before anything
// else wakes.

#include "chopping/slice_obj_move.h"
#include "controls/touch_manager.h"
#include "controls/ux_manager.h"
#include "core/event_manager.h"
#include "core/stage_manager.h"
#include "core/view_controller.h"
#include "guests/guest_controller.h"
#include "guests/guest_plate.h"
#include "guests/guest_tween.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"
#include "scene/scene_build.h"
#include "services/ads_manager.h"
#include "services/facebook_manager.h"
#include "services/retention.h"
#include "services/time_interstitial_shower.h"
#include "tutorial/tutorial_manager.h"
#include "ui/ui_manager.h"

namespace scene {

namespace {

// The in-game view is its interface and the guest controller, which starts the day's guests
// when it is shown.
void BuildViewController(BuildContext& build, rt::GameObject& object, rt::GameObject& guests) {
    ViewController& views = object.AddComponent<ViewController>();
    const SceneRefs& refs = build.refs;
    // These entries are copied from build.refs as it stands now, and startCamera is dereferenced
    // to reach its object, so the start view has to be built before this runs.
    views.startViewObjs = {refs.startViewRoot, &refs.startCamera->Object(), refs.moneyBar,
                           refs.startFadeIn};
    // The guest controller's object is passed in because BuildGuestController has only just made
    // it and does not store it in build.refs.
    views.inGameViewObjs = {refs.play.view, &guests};
    views.inGameFade = refs.inGameFade;
    views.sun = refs.sun;
    views.startGamePos = CounterCameraPos();
}

// Hands UIManager its widgets from build.refs. The menu entries are filled by BuildMenus, so that
// has to run first, or the panels and buttons assigned here would not yet be the built ones.
void BuildUIManager(BuildContext& build, rt::GameObject& object) {
    UIManager& ui = object.AddComponent<UIManager>();
    const SceneRefs& refs = build.refs;
    ui.receiptPanel = refs.receipt.panel;
    ui.moneyText = refs.moneyText;
    ui.noThanksBtn = refs.receipt.noThanksButton;
    ui.rVBtn = refs.receipt.rewardedButton;
    ui.inGameMoneyText = refs.receipt.lines;
    ui.subCam = refs.playCamera;
    ui.effect = refs.celebration;
    // moneyEffect is filled from two places: slots 0 and 1 are the receipt's bursts, while slots 2
    // and 3, set further down, are the menus' bursts for buying a truck and for the truck gift.
    // The order matters to whatever picks a burst by index.
    ui.moneyEffect[0] = refs.receipt.coins[0];
    ui.moneyEffect[1] = refs.receipt.coins[1];
    ui.canvas = refs.canvas;
    const SceneRefs::Menus& menus = refs.menus;
    ui.settingPanel = menus.settings;
    ui.settingHeading = menus.settingsHeading;
    ui.truckPanel = menus.trucks;
    ui.mapPanel = menus.map;
    ui.newObjectPanel = menus.newObject;
    ui.buyTruckBtn = menus.buyButton;
    ui.truckRVBtn = menus.truckRVButton;
    ui.truckEffect = menus.truckEffect;
    // Entry 0 is the map's day label and entry 1 the settings panel's, as BuildMap and
    // BuildSettings store them.
    ui.dayText = menus.dayText;
    ui.moneyEffect[2] = menus.coins[0];
    ui.moneyEffect[3] = menus.coins[1];
    ui.truckSet = refs.truckSet;
    ui.moveTruckSet = refs.moveTruckSet;
}

// Most references are passed on as they are, but bigMoney and moneyText are dereferenced for their
// rectangles, so both must be set by now.
void BuildTutorialManager(BuildContext& build, rt::GameObject& object) {
    TutorialManager& tutorial = object.AddComponent<TutorialManager>();
    const SceneRefs& refs = build.refs;
    tutorial.tutorialSet = refs.tutorial.steps;
    tutorial.StageGuard1 = refs.tutorial.guard1;
    tutorial.StageGuard2 = refs.tutorial.guard2;
    tutorial.hands = refs.tutorial.hands;
    tutorial.tutorialUI = refs.tutorial.moneyPieces;
    tutorial.moneyBG = refs.tutorial.moneyBG;
    // The pointers fly into the money bar: the coin to its coin, the arrow to its amount.
    tutorial.targetUIPos = {&rt::RectTransform::Of(*refs.bigMoney),
                            &rt::RectTransform::Of(refs.moneyText->Object())};
    // The spotlight stands over this play field's places.
    tutorial.tutorialBGPos = refs.tutorial.spots;
}

}  // namespace

// Kept apart from BuildManagers, which reads build.refs.stage throughout and so needs the stage's
// objects in place before it starts. The reference lets the caller go on working with the
// component.
StageManager& BuildStageManager(BuildContext& build) {
    return build.shapes.Group(build.roots.managers, "StageManager").AddComponent<StageManager>();
}

namespace {

// Hidden until a day starts: the in-game view shows it, which starts the day's guests.
rt::GameObject& BuildGuestController(
    BuildContext& build, rt::GameObject& root,
    const std::array<GuestPlate*, UXManager::kPlateCount>& plates) {
    rt::GameObject& object = build.shapes.Group(&root, "GuestController");
    GuestController& guests = object.AddComponent<GuestController>();
    guests.guestPlates = plates;
    guests.guests = build.refs.guestPool;
    guests.subCam = build.refs.playCamera;
    // Dishes below kDishCount take their own picture, such as "dish_0" for the first, and each
    // slot from kDishCount on takes "dish_unknown".
    for (size_t dish = 0; dish < guests.orderImageSources.size(); ++dish) {
        const std::string name = dish < GuestPlate::kDishCount ? "dish_" + std::to_string(dish)
                                                               : std::string("dish_unknown");
        // Without a sprite source the lookup is skipped and the slots keep their initial values.
        if (build.sprites) guests.orderImageSources[dish] = build.sprites(name);
    }
    object.SetActive(false);
    return object;
}

}  // namespace

// Copies references out of build.refs, so the play field, menus, receipt and tutorial have to be
// built beforehand; an entry filled later would not reach the managers. Within the function,
// UXManager comes before the guest controller, which needs its plates, and the guest controller
// before ViewController, which needs its object.
void BuildManagers(BuildContext& build) {
    Shapes& shapes = build.shapes;
    rt::GameObject& root = *build.roots.managers;
    shapes.Group(&root, "EventManager").AddComponent<EventManager>();
    BuildAudioManager(build, root);

    UXManager& ux = shapes.Group(&root, "UXManager").AddComponent<UXManager>();
    ux.startBtn = build.refs.startButton;
    ux.breakTimeBtn = build.refs.breakTimeButton;
    const SceneRefs::PlayControls& play = build.refs.play;
    // GuestController and UIManager receive this same camera as their subCam, so a change of
    // camera has to reach all three.
    ux.subCam = build.refs.playCamera;
    ux.timer = play.timers;
    ux.fireTimer = play.fireTimers;
    ux.dayText = play.dayText;
    ux.timeText = play.timeText;
    ux.guestTxet = play.guestText;
    ux.addGuestTxet = play.addGuest;
    ux.selectPanelBG = play.catcher;
    ux.plateSelectPanel = play.platePanel;
    ux.cookSelectPanel = play.grillPanel;
    ux.trashBtn = play.trashButton;
    ux.sushiBoardSet = build.refs.stage->sakuraObj[0];
    ux.friedBtn = play.fryerButtons;
    ux.sushiBtn = play.sushiButton;
    ux.juiceBtn = play.juiceButton;
    ux.waffleBtn = play.waffleButton;
    ux.candyBtn = play.candyButton;
    ux.churrosBtn = play.churrosButton;
    ux.choppingBtns = play.choppingButtons;
    // The length of sliceObj sets the count, and the same index is used for choppingKnife and the
    // stage's boards, so those need at least as many entries.
    for (size_t i = 0; i < ux.sliceObj.size(); ++i) {
        rt::GameObject& board = *build.refs.stage->board[i];
        ux.sliceObj[i] = board.GetComponent<SliceObjMove>();
        // The knife is found by name, so renaming that child of the board would break this link
        // without a compile error.
        ux.choppingKnife[i] = board.Find("Knife");
    }
    ux.trashTong = build.refs.stage->trashTong->GetComponent<GuestTween>();
    // This array is handed to BuildGuestController next, so index i means the same plate in
    // UXManager and in GuestController.
    for (size_t i = 0; i < ux.guestPlates.size(); ++i)
        ux.guestPlates[i] = build.refs.stage->plates[i]->GetComponent<GuestPlate>();
    rt::GameObject& guests = BuildGuestController(build, root, ux.guestPlates);
    BuildGuideMarks(build, shapes.Group(&root, "TouchManager").AddComponent<TouchManager>());
    BuildViewController(build, shapes.Group(&root, "ViewController"), guests);
    BuildUIManager(build, shapes.Group(&root, "UIManager"));
    BuildTutorialManager(build, shapes.Group(&root, "TutorialManager"));

    rt::GameObject& analytics = shapes.Group(&root, "Analytics");
    Retention& retention = analytics.AddComponent<Retention>();
    // FacebookManager keeps the address of the Retention component, which is why that one is added
    // first.
    analytics.AddComponent<FacebookManager>().retention = &retention;
    rt::GameObject& ads = shapes.Group(&root, "Ads");
    ads.AddComponent<AdsManager>().pannelLoading = build.refs.adLoadingPanel;
    ads.AddComponent<TimeInterstitialShower>();
}

}  // namespace scene
