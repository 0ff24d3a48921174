// The interface: one overlay canvas (reference 1080 x 1920) with the start view's controls and
// the reset confirmation, and a canvas above everything with the drive-off's black fade.
//
// Children of the start view's interface root, by index (the view logic relies on the order):
//   0 Title, 1 DayLabel, 2 ResetBtn, 3 StartBtn, 4 BreakTimeBtn (3 and 4 hide when a mini-game
//   starts), 5 CPButton (the publisher's cross-promotion), 6 InputBlocker (the last child,
//   shown while a day or mini-game starts).
// The top-right corner (money) and the sides of the start button (settings, trucks, map) are
// left free for the controls that come later.

#include "controls/ux_manager.h"
#include "platform/render/sprite.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"
#include "scene/day_label.h"
#include "scene/scene_build.h"

namespace scene {

namespace {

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

struct Anchor {
    rt::Vector2 min, max, pivot;
};
constexpr Anchor kTop{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
constexpr Anchor kTopLeft{{0, 1}, {0, 1}, {0, 1}};
constexpr Anchor kBottom{{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}};
constexpr Anchor kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
constexpr Anchor kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}};

rt::GameObject& Widget(Shapes& shapes, rt::GameObject& parent, std::string name, Anchor anchor,
                       rt::Vector2 position, rt::Vector2 size) {
    rt::GameObject& object = shapes.Group(&parent, std::move(name));
    rt::RectTransform& rect = rt::RectTransform::Of(object);
    rect.SetAnchors(anchor.min, anchor.max);
    rect.SetPivot(anchor.pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

rt::Image& AddImage(const BuildContext& build, rt::GameObject& object, std::string_view sprite,
                    rt::Color color) {
    rt::Image& image = object.AddComponent<rt::Image>();
    if (build.sprites && !sprite.empty()) image.sprite = build.sprites(sprite);
    image.color = color;
    // Stretchable pictures keep their rounded corners at any size.
    if (image.sprite && image.sprite->border != rt::Vector4{}) image.type = rt::ImageType::Sliced;
    return image;
}

rt::Text& AddText(Shapes& shapes, rt::GameObject& parent, std::string name, std::string text,
                  int fontSize, rt::Color color, rt::Vector2 position = {},
                  rt::Vector2 size = {0, 0}) {
    rt::GameObject& object = Widget(shapes, parent, std::move(name), kStretch, position, size);
    rt::Text& label = object.AddComponent<rt::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.bold = true;
    label.alignment = rt::TextAnchor::MiddleCenter;
    return label;
}

// A pill button of the atlas with an optional icon on its left and a caption.
rt::Button& AddButton(BuildContext& build, rt::GameObject& parent, std::string name, Anchor anchor,
                      rt::Vector2 position, rt::Vector2 size, rt::Color tint, std::string_view icon,
                      std::string caption, int fontSize) {
    rt::GameObject& object = Widget(build.shapes, parent, std::move(name), anchor, position, size);
    AddImage(build, object, "button_wide", tint);
    rt::Button& button = object.AddComponent<rt::Button>();
    float textShift = 0;
    if (!icon.empty()) {
        const float side = size.y * 0.62f;
        rt::GameObject& iconObject =
            Widget(build.shapes, object, "Icon", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}},
                   {size.y * 0.62f, 0}, {side, side});
        AddImage(build, iconObject, icon, rt::Color::White()).raycastTarget = false;
        textShift = side * 0.45f;
    }
    AddText(build.shapes, object, "Caption", std::move(caption), fontSize, rt::Color::White(),
            {textShift, 0});
    return button;
}

rt::GameObject& Canvas(rt::GameObject& root, int sortingOrder) {
    rt::Canvas& canvas = root.AddComponent<rt::Canvas>();
    canvas.SetReferenceResolution(kReference);
    canvas.sortingOrder = sortingOrder;
    return root;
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
    const rt::Vector2 place{0, 300}, size{620, 200};
    build.refs.startButton = &AddButton(build, view, "StartBtn", kBottom, place, size, kStartGreen,
                                        "icon_start", "START", 88)
                                  .Object();
    build.refs.breakTimeButton = &AddButton(build, view, "BreakTimeBtn", kBottom, place, size,
                                            kBreakOrange, "icon_break", "BREAK TIME", 64)
                                      .Object();
    build.refs.breakTimeButton->SetActive(false);
    BuildCrossPromotion(build, view);

    rt::GameObject& blocker = Widget(shapes, view, "InputBlocker", kStretch, {}, {});
    AddImage(build, blocker, "", rt::Color::Clear());
    blocker.SetActive(false);
}

}  // namespace

void BuildInterface(BuildContext& build) {
    Shapes& shapes = build.shapes;
    rt::GameObject& root = Canvas(*build.roots.interface, 0);
    rt::GameObject& view = Widget(shapes, root, "StartView", kStretch, {}, {});
    // After the start view, so that it draws over it.
    rt::GameObject& confirm = BuildResetConfirm(build, root);
    BuildStartControls(build, view, confirm);
    BuildAdLoadingPanel(build, root);

    rt::GameObject& fadeRoot = Canvas(*build.roots.fadeOverlay, kFadeSortingOrder);
    rt::GameObject& fade = Widget(shapes, fadeRoot, "MoveFade", kStretch, {}, {});
    rt::Image& image = AddImage(build, fade, "", rt::Color::Black());
    // Full-screen and often fully transparent: it must never swallow a tap.
    image.raycastTarget = false;
    fade.SetActive(false);
    build.refs.moveFade = &image;
}

}  // namespace scene
