// The interface: one canvas (reference 1080 x 1920; drawn through the play-field camera while
// the receipt is open, as an overlay otherwise) and a canvas above everything with the
// drive-off's black fade. Children of the canvas, back to front:
//   InGame (play_interface.cpp), InGameFade (the in-game view's fade from black, which starts
//   the day clock), Receipt (receipt.cpp), StartView (the start view's controls), the menus
//   (menus.cpp: SettingsPanel, TruckPanel, MapPanel, NewObjectPanel), MoneyTutorial and MoneyBG
//   (tutorial.cpp), MoneyBar, MoneyPointers (tutorial.cpp), StartFadeIn (the start view's fade
//   from black when it comes back after a day), ResetConfirm, AdLoading, TitleView
//   (title_view.cpp).
//
// Children of the start view's interface root, by index (the view logic relies on the order):
//   0 Title, 1 DayLabel, 2 ResetBtn, 3 StartBtn, 4 BreakTimeBtn (3 and 4 hide when a mini-game
//   starts), 5 CPButton (the publisher's cross-promotion), 6 Menu (the buttons of the
//   settings, the trucks and the map), 7 StartFade (the last child: shown while a day or
//   mini-game starts, it fades to black over the camera move and catches every tap meanwhile).

#include "controls/ux_manager.h"
#include "core/view_controller.h"
#include "platform/render/sprite.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"
#include "scene/day_label.h"
#include "scene/scene_build.h"
#include "scene/widgets.h"
#include "ui/money_effect.h"
#include "ui/ui_tween.h"

namespace scene {

namespace {

using namespace widgets;

constexpr rt::Vector2 kReference{1080, 1920};
// The fade draws over every other canvas.
constexpr int kFadeSortingOrder = 100;

const rt::Color kStartGreen = Rgb(67, 176, 71);
const rt::Color kBreakOrange = Rgb(255, 145, 0);
const rt::Color kResetGrey = Rgb(55, 60, 72, 215);
const rt::Color kEraseRed = Rgb(222, 56, 50);
const rt::Color kDayPanel = Rgb(30, 42, 66, 200);
const rt::Color kDim = Rgb(0, 0, 0, 150);
const rt::Color kInk = Rgb(40, 44, 56);

rt::Canvas& Canvas(rt::GameObject& root, int sortingOrder) {
    rt::Canvas& canvas = root.AddComponent<rt::Canvas>();
    canvas.SetReferenceResolution(kReference);
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

// A full-screen black layer with the fade role `role`, hidden; it lets every tap through.
rt::GameObject& Fade(BuildContext& build, rt::GameObject& parent, std::string name, rt::Color color,
                     UITween::MyName role) {
    rt::GameObject& fade = Widget(build.shapes, parent, std::move(name), kStretch, {}, {});
    AddImage(build, fade, "", color).raycastTarget = false;
    fade.AddComponent<UITween>().myName = role;
    fade.SetActive(false);
    return fade;
}

void BuildDayLabel(BuildContext& build, rt::GameObject& view) {
    rt::GameObject& panel = Widget(build.shapes, view, "DayLabel", kTop, {0, -300}, {440, 128});
    AddImage(build, panel, "button_wide", kDayPanel).raycastTarget = false;
    rt::Text& number =
        AddText(build.shapes, panel, "Number", DayLabel::Caption(1), 84, rt::Color::White());
    number.Object().AddComponent<DayLabel>().label = &number;
}

// The reset control wipes all progress, so it asks first: one stray tap must not erase it.
rt::GameObject& BuildResetConfirm(BuildContext& build, rt::GameObject& canvasRoot) {
    Shapes& shapes = build.shapes;
    rt::GameObject& dim = Widget(shapes, canvasRoot, "ResetConfirm", kStretch, {}, {});
    AddImage(build, dim, "", kDim);  // catches every tap behind the panel
    rt::GameObject& panel = Widget(shapes, dim, "Panel", kCentre, {0, 40}, {860, 560});
    AddImage(build, panel, "panel", rt::Color::White());
    AddText(shapes, panel, "Question", "Erase all progress?", 60, kInk, {0, 150});
    AddText(shapes, panel, "Detail", "Day, money and trucks\ngo back to the start.", 40,
            Rgb(95, 100, 115), {0, 30});
    rt::Button& erase = AddButton(build, panel, "EraseBtn", kCentre, {-190, -160}, {340, 130},
                                  kEraseRed, "", "Erase", 56);
    rt::Button& keep = AddButton(build, panel, "KeepBtn", kCentre, {190, -160}, {340, 130},
                                 kStartGreen, "", "Keep", 56);
    erase.onClick.AddListener(erase, [&erase] {
        if (UXManager* ux = UXManager::instance.Require(erase, "erasing the progress"))
            ux->ReLoadScene();
    });
    keep.onClick.AddListener(keep, [&dim] { dim.SetActive(false); });
    dim.SetActive(false);
    return dim;
}

void BuildStartControls(BuildContext& build, rt::GameObject& view, rt::GameObject& confirm) {
    Shapes& shapes = build.shapes;
    rt::GameObject& title = Widget(shapes, view, "Title", kTop, {0, -36}, {230, 230});
    AddImage(build, title, "emblem", rt::Color::White()).raycastTarget = false;
    BuildDayLabel(build, view);

    rt::Button& reset = AddButton(build, view, "ResetBtn", kTopLeft, {28, -28}, {220, 88},
                                  kResetGrey, "", "Reset", 40);
    reset.onClick.AddListener(reset, [&confirm] { confirm.SetActive(true); });

    // The start button and the break-time button share a place: the controls show one of them.
    // The break-time button stays inert until the mini-games come.
    const rt::Vector2 place{0, 300}, size{620, 200};
    rt::Button& start = AddButton(build, view, "StartBtn", kBottom, place, size, kStartGreen,
                                  "icon_start", "START", 88);
    start.onClick.AddListener(start, [&start] {
        if (ViewController* views = ViewController::instance.Require(start, "the start button"))
            views->StartGame();
    });
    start.Object().AddComponent<UITween>().myName = UITween::MyName::Second;
    build.refs.startButton = &start.Object();
    build.refs.breakTimeButton = &AddButton(build, view, "BreakTimeBtn", kBottom, place, size,
                                            kBreakOrange, "icon_break", "BREAK TIME", 64)
                                      .Object();
    build.refs.breakTimeButton->SetActive(false);
    BuildCrossPromotion(build, view);
    BuildMenuButtons(build, view);

    // Fully transparent when shown, it still catches every tap until the view goes.
    rt::GameObject& fade =
        Fade(build, view, "StartFade", rt::Color::Clear(), UITween::MyName::StartFade);
    fade.GetComponent<rt::Image>()->raycastTarget = true;
}

}  // namespace

void BuildInterface(BuildContext& build) {
    Shapes& shapes = build.shapes;
    rt::GameObject& root = *build.roots.interface;
    build.refs.canvas = &Canvas(root, 0);
    BuildPlayInterface(build, root);
    build.refs.inGameFade =
        &Fade(build, root, "InGameFade", rt::Color::Black(), UITween::MyName::InGameFade);
    BuildReceipt(build, root);
    rt::GameObject& view = Widget(shapes, root, "StartView", kStretch, {}, {});
    build.refs.startViewRoot = &view;
    BuildMenus(build, root);
    BuildMoneyTutorial(build, root);
    // Over the menus, so that the money shows while trucks are bought.
    BuildMoneyBar(build, root);
    BuildMoneyPointers(build, root);
    for (MoneyEffect* coins : build.refs.receipt.coins)
        coins->bigMoney = build.refs.bigMoney;
    for (MoneyEffect* coins : build.refs.menus.coins)
        coins->bigMoney = build.refs.bigMoney;
    build.refs.startFadeIn =
        &Fade(build, root, "StartFadeIn", rt::Color::Black(), UITween::MyName::StartFade2);
    // After the start view, so that it draws over it.
    rt::GameObject& confirm = BuildResetConfirm(build, root);
    BuildStartControls(build, view, confirm);
    BuildAdLoadingPanel(build, root);
    BuildTitleView(build, root);

    rt::GameObject& fadeRoot = *build.roots.fadeOverlay;
    Canvas(fadeRoot, kFadeSortingOrder);
    rt::GameObject& fade = Widget(shapes, fadeRoot, "MoveFade", kStretch, {}, {});
    rt::Image& image = AddImage(build, fade, "", rt::Color::Black());
    // Full-screen and often fully transparent: it must never swallow a tap.
    image.raycastTarget = false;
    fade.SetActive(false);
    build.refs.moveFade = &image;
}

}  // namespace scene
