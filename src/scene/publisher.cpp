// The publisher's pieces of the scenes: the loading scene with the splash, the cross-promotion
// button of the start view and the panel shown under an interstitial.

#include "core/async_scene_transfer.h"
#include "platform/render/sprite.h"
#include "platform/render/video_player.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"
#include "scene/scene_build.h"
#include "services/cross_promotion.h"
#include "services/kestrel_splash.h"
#include "services/wickline.h"

namespace scene {

namespace {

// Reference size of the splash canvas only. Against it the 520-unit logo takes about half of the
// 1080 width.
constexpr rt::Vector2 kReference{1080, 1920};
const rt::Color kSplashBackground = Rgb(250, 246, 238);
const rt::Color kSplashInk = Rgb(34, 56, 76);
const rt::Color kPromoFrame = Rgb(34, 56, 76, 235);
// An alpha of 190 of 255 lets about a quarter of the view behind show through.
const rt::Color kDim = Rgb(0, 0, 0, 190);

// Cross-promotion button: a frame with the video above its caption, over the start view's
// lower left, clear of the start button and of the truck.
constexpr rt::Vector2 kPromoPosition{36, 470};
// Leaves 320 - 2 * 12 = 296 by 244 - 52 - 2 * 12 = 168 for the video, close to 16:9. Changing the
// frame, inset or caption height changes that shape.
constexpr rt::Vector2 kPromoSize{320, 244};
constexpr float kPromoInset = 12;
constexpr float kPromoCaptionHeight = 52;

// A rectangle under `parent` set by its anchors, pivot, position and size.
rt::GameObject& Rect(Shapes& shapes, rt::GameObject& parent, std::string name,
                     rt::Vector2 anchorMin, rt::Vector2 anchorMax, rt::Vector2 pivot,
                     rt::Vector2 position, rt::Vector2 size) {
    rt::GameObject& object = shapes.Group(&parent, std::move(name));
    rt::RectTransform& rect = rt::RectTransform::Of(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    // The size is a delta on the span between the anchors: the full size where both anchors
    // coincide, but a difference from the parent's size where they stretch.
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

// Fills the parent, less `inset` on every side. The delta is doubled because it is shared by both
// edges: an inset of {10, 0} makes the width 20 smaller, 10 off each side.
rt::GameObject& Stretch(Shapes& shapes, rt::GameObject& parent, std::string name,
                        rt::Vector2 inset = {}) {
    return Rect(shapes, parent, std::move(name), {0, 0}, {1, 1}, {0.5f, 0.5f}, {},
                {-2 * inset.x, -2 * inset.y});
}

rt::Text& Label(rt::GameObject& object, std::string text, int fontSize, rt::Color color) {
    rt::Text& label = object.AddComponent<rt::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.bold = true;
    label.alignment = rt::TextAnchor::MiddleCenter;
    return label;
}

rt::Image& Picture(rt::GameObject& object, const SpriteLookup& sprites, std::string_view sprite,
                   rt::Color color) {
    rt::Image& image = object.AddComponent<rt::Image>();
    // An empty lookup leaves the image without a sprite, and the next check allows for that as
    // well as for a lookup that returns null.
    if (sprites) image.sprite = sprites(sprite);
    // Only sprites with a border are sliced, so that a frame's corners keep their proportions when
    // it is stretched.
    if (image.sprite && image.sprite->border != rt::Vector4{}) image.type = rt::ImageType::Sliced;
    image.color = color;
    return image;
}

}  // namespace

// The parts are made in order of dependence: the player before the screen that shows its texture,
// and the tap area after the video and caption so that it lies over them. `CPButton` comes last,
// when everything under the frame exists.
void BuildCrossPromotion(BuildContext& build, rt::GameObject& view) {
    Shapes& shapes = build.shapes;
    rt::GameObject& promo =
        Rect(shapes, view, "CPButton", {0, 0}, {0, 0}, {0, 0}, kPromoPosition, kPromoSize);
    Picture(promo, build.sprites, "panel", kPromoFrame).raycastTarget = false;
    auto& player = promo.AddComponent<rt::VideoPlayer>();
    // The video fills the frame above the caption.
    const float videoHeight = kPromoSize.y - kPromoCaptionHeight - 2 * kPromoInset;
    rt::GameObject& video = Rect(shapes, promo, "Video", {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                 {0, -kPromoInset}, {kPromoSize.x - 2 * kPromoInset, videoHeight});
    rt::RawImage& screen = video.AddComponent<rt::RawImage>();
    screen.texture = player.targetTexture;
    screen.raycastTarget = false;
    // Anchored to the whole bottom edge, so a width delta of 0 means the frame's width. It covers
    // heights 6 to 58, and the video starts at 244 - 12 - 168 = 64.
    rt::GameObject& caption = Rect(shapes, promo, "Caption", {0, 0}, {1, 0}, {0.5f, 0},
                                   {0, kPromoInset / 2}, {0, kPromoCaptionHeight});
    Label(caption, "MORE GAMES", 36, rt::Color::White());
    // The whole button takes the tap.
    rt::GameObject& tap = Stretch(shapes, promo, "Button");
    // A button needs a graphic to receive taps; this one is fully transparent, so the video and
    // caption stay visible.
    tap.AddComponent<rt::Image>().color = rt::Color::Clear();
    tap.AddComponent<rt::Button>();
    promo.AddComponent<Kestrel::CPButton>();
}

void BuildAdLoadingPanel(BuildContext& build, rt::GameObject& canvasRoot) {
    rt::GameObject& panel = Stretch(build.shapes, canvasRoot, "AdLoading");
    panel.AddComponent<rt::Image>().color = kDim;  // catches every tap behind it
    Label(Stretch(build.shapes, panel, "Caption"), "Loading...", 64, rt::Color::White());
    // The caption is a child of the panel, so this one switch hides or shows both.
    panel.SetActive(false);
    build.refs.adLoadingPanel = &panel;
}

void BuildLoadingScene(rt::Scene& scene, const SpriteLookup& sprites) {
    Shapes shapes(scene);
    rt::GameObject& splash = shapes.Group(nullptr, "Splash");
    splash.AddComponent<rt::Canvas>().SetReferenceResolution(kReference);
    Stretch(shapes, splash, "Background").AddComponent<rt::Image>().color = kSplashBackground;
    rt::GameObject& logo = Rect(shapes, splash, "Logo", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                {0, 120}, {520, 520});
    Picture(logo, sprites, "studio_logo", rt::Color::White()).raycastTarget = false;
    // Hangs from the logo's bottom edge by its own top edge, 40 units lower, and so follows the
    // logo if that is moved or resized.
    Label(Rect(shapes, logo, "Name", {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -40}, {900, 110}),
          "FOOD TRUCK STUDIO", 84, kSplashInk);
    auto& kestrelSplash = logo.AddComponent<Kestrel::KestrelSplash>();

    auto& transfer = shapes.Group(nullptr, "SceneTransfer").AddComponent<AsyncSceneTransfer>();
    transfer.sceneName = std::string(kGameSceneName);
    // The game scene is requested only when the splash animation reports its end. The lambda keeps
    // a reference to the component, which lives on a scene object and so stays valid after this
    // function returns.
    kestrelSplash.animComplete.AddListener(transfer, [&transfer] { transfer.Transfer(); });

    shapes.Group(nullptr, "Kestrel").AddComponent<Kestrel::Wickline>();
}

}  // namespace scene
