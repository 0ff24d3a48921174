/*
 * Draws the ad SDK's full-screen ad and its banner with ordinary UI widgets on one canvas. The
 * constructor builds both widget trees once, with their fixed texts and colours. Update then reads
 * the SDK's state on each call, chooses which tree is active, and sets positions, font sizes and
 * changing texts from the current screen size. For a full-screen ad it also has ShowVideo copy the
 * due video frame into a texture shared with the screen widget. Nothing here changes the SDK's
 * state; the view only follows it.
 */
#include "platform/desktop/ad_panel_view.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/render/sprite.h"
#include "platform/render/video_player.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"

namespace rt {

namespace {

const Color kPanelColor = Color::FromBytes(24, 36, 52, 255);
const Color kTagColor = Color::FromBytes(255, 196, 0, 255);
const Color kInk = Color::FromBytes(30, 34, 44, 255);
const Color kSoftWhite = Color::FromBytes(210, 222, 236, 255);
const Color kRewardGreen = Color::FromBytes(120, 220, 120, 255);
const Color kCloseColor = Color::FromBytes(255, 255, 255, 230);
// Sizes are designed on a 1080 pixel wide portrait screen and scale with the width.
constexpr float kDesignWidth = 1080;

// A rectangle in screen pixels: x, y from the bottom-left, width, height.
void Place(GameObject& object, float x, float y, float width, float height) {
    RectTransform& rect = RectTransform::Of(object);
    // With both anchors on the parent's bottom-left corner, the size delta is the size itself, and
    // the zero pivot makes the position that of the object's own bottom-left corner. Coordinates
    // of nested widgets therefore count from their parent, not from the screen.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({x, y});
}

void Place(GameObject& object, const AdRect& r) {
    Place(object, r.x, r.y, r.width, r.height);
}

Text& AddLabel(GameObject& object, Color color, bool bold = true) {
    Text& text = object.AddComponent<Text>();
    text.color = color;
    text.bold = bold;
    text.alignment = TextAnchor::MiddleCenter;
    return text;
}

Image& AddPicture(GameObject& object, const AdPanelView::SpriteLookup& sprites,
                  std::string_view sprite, Color color) {
    Image& image = object.AddComponent<Image>();
    image.color = color;
    // Pictures do not take part in pointer hits, since clicks reach the SDK by another way.
    image.raycastTarget = false;
    // The lookup may be empty, and calling an empty std::function throws. The two backgrounds pass
    // none on purpose and are left with their colour alone.
    if (sprites) image.sprite = sprites(sprite);
    // A sprite with a border is drawn sliced, so its corners keep their shape when the widget is
    // stretched to another size.
    if (image.sprite && image.sprite->border != Vector4{}) image.type = ImageType::Sliced;
    return image;
}

}  // namespace

// Plain pointers into the objects of the view's own scene, which owns them. They are filled once
// in the constructor and stay valid because nothing here removes an object.
struct AdPanelView::Widgets {
    Canvas* canvas = nullptr;
    GameObject* panel = nullptr;
    GameObject* tag = nullptr;
    Text* tagText = nullptr;
    Text* title = nullptr;
    Text* from = nullptr;
    GameObject* video = nullptr;
    Text* status = nullptr;
    Text* hint = nullptr;
    GameObject* close = nullptr;
    Text* closeText = nullptr;
    GameObject* banner = nullptr;
    GameObject* bannerLogo = nullptr;
    Text* bannerText = nullptr;
    GameObject* bannerTag = nullptr;
    Text* bannerTagText = nullptr;
};

// Builds the whole tree without any sizes, as these depend on the screen and are set in Update.
// The sprite lookup is used only during construction and is not kept.
AdPanelView::AdPanelView(Engine& engine, HouseAd interstitial, HouseAd rewarded,
                         SpriteLookup sprites)
    : engine_(engine),
      interstitial_(std::move(interstitial)),
      rewarded_(std::move(rewarded)),
      scene_(std::make_unique<Scene>(engine, -1, "AdSdk")),
      w_(std::make_unique<Widgets>()),
      videoTexture_(std::make_shared<Texture>()) {
    Scene& s = *scene_;
    GameObject& root = s.CreateObject("AdSdk");
    w_->canvas = &root.AddComponent<Canvas>();
    w_->panel = &s.CreateObject("Panel", &root);
    AddPicture(*w_->panel, nullptr, "", kPanelColor);
    auto child = [&](GameObject& parent, const char* name) -> GameObject& {
        return s.CreateObject(name, &parent);
    };
    w_->tag = &child(*w_->panel, "Tag");
    AddPicture(*w_->tag, sprites, "panel", kTagColor);
    w_->tagText = &AddLabel(child(*w_->tag, "Text"), kInk);
    w_->tagText->text = "AD";
    w_->title = &AddLabel(child(*w_->panel, "Title"), Color::White());
    w_->from = &AddLabel(child(*w_->panel, "From"), kSoftWhite, false);
    w_->from->text = "a game of our studio";
    w_->video = &child(*w_->panel, "Video");
    RawImage& screen = w_->video->AddComponent<RawImage>();
    // The widget gets the same texture object that ShowVideo rewrites, so a new video frame needs
    // no change to the widget.
    screen.texture = videoTexture_;
    screen.raycastTarget = false;
    w_->status = &AddLabel(child(*w_->panel, "Status"), kSoftWhite);
    w_->hint = &AddLabel(child(*w_->panel, "Hint"), kSoftWhite, false);
    w_->close = &child(*w_->panel, "Close");
    AddPicture(*w_->close, sprites, "button_round", kCloseColor);
    w_->closeText = &AddLabel(child(*w_->close, "Text"), kInk);

    // The banner is a sibling of the panel under the same root, so either can be switched off
    // without touching the other.
    w_->banner = &s.CreateObject("Banner", &root);
    AddPicture(*w_->banner, nullptr, "", Color::White());
    w_->bannerLogo = &child(*w_->banner, "Logo");
    AddPicture(*w_->bannerLogo, sprites, "studio_logo", Color::White()).preserveAspect = true;
    w_->bannerText = &AddLabel(child(*w_->banner, "Text"), kInk);
    w_->bannerText->text = "More games from our studio to cook up";
    w_->bannerTag = &child(*w_->banner, "Tag");
    AddPicture(*w_->bannerTag, sprites, "panel", kTagColor);
    w_->bannerTagText = &AddLabel(child(*w_->bannerTag, "Text"), kInk);
    w_->bannerTagText->text = "AD";
}

// Defined here, where Widgets is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
AdPanelView::~AdPanelView() = default;

// Picks the frame from the time the ad has been shown and loops the clip when it is shorter than
// that. At 25 frames per second with 50 frames, 3.1 s gives floor(77.5) = 77, and 77 % 50 = frame
// 27. An ad without a clip or without frames hides the video widget and leaves the texture as it
// was.
void AdPanelView::ShowVideo(const HouseAd& ad, double seconds) {
    const VideoClip* clip = ad.clip.get();
    w_->video->SetActive(clip && !clip->frames.empty());
    if (!clip || clip->frames.empty()) return;
    // A rate that is not positive becomes 0, which holds the clip on its first frame.
    double rate = clip->frameRate > 0 ? clip->frameRate : 0;
    auto index = static_cast<size_t>(std::floor(seconds * rate)) % clip->frames.size();
    const Picture* frame = &clip->frames[index];
    // Several drawn frames usually fall on one video frame, so the copy of the picture is skipped
    // while the frame stays the same. Comparing addresses works because the ads held by this view
    // keep their clips alive.
    if (frame == shownFrame_) return;
    shownFrame_ = frame;
    videoTexture_->image = *frame;
    // The texture object stays the same while its image is replaced, so the version must go up
    // with every copy to mark the new content.
    ++videoTexture_->version;
}

std::vector<const Canvas*> AdPanelView::Update() {
    const AdSdk& sdk = engine_.Ads();
    bool full = sdk.IsShowingAd();
    bool banner = sdk.IsBannerShown();
    // With no ad up, the widgets keep their last state; leaving the canvas out of the result is
    // what hides them.
    if (!full && !banner) return {};
    const Screen& screen = engine_.GetScreen();
    auto w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    // One canvas unit per pixel, so that the SDK's layout applies as it is.
    w_->canvas->SetReferenceResolution({w, h});
    // Scale from design units to pixels: a 540 pixel wide screen gives 0.5, so the 96 unit title
    // gets font size 48.
    const float u = w / kDesignWidth;
    AdLayout layout = sdk.Layout(screen.width, screen.height);

    w_->panel->SetActive(full);
    // A full-screen ad takes precedence: while one shows, the banner is hidden even if the SDK
    // reports it as shown.
    w_->banner->SetActive(banner && !full);
    if (full) {
        bool rewarded = sdk.Showing() == AdFormat::Rewarded;
        const HouseAd& ad = rewarded ? rewarded_ : interstitial_;
        Place(*w_->panel, layout.panel);
        // 104 is the tag's height of 64 plus a margin of 40, so the tag sits 40 units from both
        // the left and the top edge.
        Place(*w_->tag, 40 * u, h - 104 * u, 110 * u, 64 * u);
        Place(w_->tagText->Object(), 0, 0, 110 * u, 64 * u);
        w_->tagText->fontSize = static_cast<int>(40 * u);
        Place(w_->title->Object(), 0, h * 0.72f, w, 130 * u);
        w_->title->fontSize = static_cast<int>(96 * u);
        w_->title->text = ad.title;
        Place(w_->from->Object(), 0, h * 0.72f - 70 * u, w, 60 * u);
        w_->from->fontSize = static_cast<int>(44 * u);
        // A 16:9 picture over 86% of the width, centred across and with its middle at 46% of the
        // height. At 1080 pixels wide it is about 929 by 522, with roughly 76 pixels free on each
        // side.
        const float videoWidth = w * 0.86f, videoHeight = videoWidth * 9 / 16;
        Place(*w_->video, (w - videoWidth) / 2, h * 0.46f - videoHeight / 2, videoWidth,
              videoHeight);
        ShowVideo(ad, sdk.ShownSeconds());
        Place(w_->status->Object(), 0, h * 0.2f, w, 120 * u);
        w_->status->fontSize = static_cast<int>(60 * u);
        // Rounding up means 4.2 s left reads as 5, and the countdown does not show 0 while time
        // remains.
        if (rewarded && !sdk.RewardGranted())
            w_->status->text = "Reward in " +
                               std::to_string(static_cast<int>(std::ceil(sdk.SecondsToReward()))) +
                               " s";
        else
            w_->status->text = rewarded ? "Reward granted!" : "";
        w_->status->color = rewarded && sdk.RewardGranted() ? kRewardGreen : kSoftWhite;
        Place(w_->hint->Object(), 0, h * 0.2f - 70 * u, w, 60 * u);
        w_->hint->fontSize = static_cast<int>(40 * u);
        const char* hint = "";
        // The hint stays empty until the ad can be closed. A rewarded ad that can be closed before
        // its reward is granted warns about the loss instead.
        if (sdk.CanClose())
            hint = rewarded && !sdk.RewardGranted() ? "Closing now gives no reward"
                                                    : "Tap X to go back to the game";
        w_->hint->text = hint;
        Place(*w_->close, layout.closeButton);
        Place(w_->closeText->Object(), 0, 0, layout.closeButton.width, layout.closeButton.height);
        w_->closeText->fontSize = static_cast<int>(layout.closeButton.height * 0.5f);
        // With a wait of 5 s and 1.3 s shown, 3.7 s remain and the button reads 4. The lower bound
        // of 0 avoids a negative number if the time has passed but the SDK does not allow closing
        // yet.
        double wait = std::max(0.0, sdk.closeAfterSeconds - sdk.ShownSeconds());
        w_->closeText->text =
            sdk.CanClose() ? "X" : std::to_string(static_cast<int>(std::ceil(wait)));
    } else {
        const AdRect& b = layout.banner;
        Place(*w_->banner, b);
        // For a banner 100 pixels high the inset is 10 and the logo 80 square. The text then
        // starts at 100 and ends 100 before the right edge, so it is centred on the whole banner.
        const float inset = b.height * 0.1f, side = b.height - 2 * inset;
        Place(*w_->bannerLogo, inset, inset, side, side);
        Place(w_->bannerText->Object(), side + 2 * inset, 0, b.width - 2 * side - 4 * inset,
              b.height);
        w_->bannerText->fontSize = static_cast<int>(b.height * 0.26f);
        const float tagWidth = b.height * 0.6f, tagHeight = b.height * 0.36f;
        // In the same example the tag is 60 by 36 in the top right corner, 10 from both edges. It
        // begins 70 before the right edge, clear of the text area.
        Place(*w_->bannerTag, b.width - tagWidth - inset, b.height - tagHeight - inset, tagWidth,
              tagHeight);
        Place(w_->bannerTagText->Object(), 0, 0, tagWidth, tagHeight);
        w_->bannerTagText->fontSize = static_cast<int>(tagHeight * 0.6f);
    }
    return {w_->canvas};
}

}  // namespace rt
