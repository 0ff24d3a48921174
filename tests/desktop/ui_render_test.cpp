/*
 * Draws UI widgets with the GL renderer and checks the pixels read back. Each test fills a scene
 * inside Load, where Widget hangs every element under one shared canvas, then calls Draw and only
 * after that samples the picture with At or Count. Sample points are offsets in pixels from the
 * screen centre, with y going up.
 */
#include "desktop/render_fixture.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"

namespace rt::testing {
namespace {

// A texture of one colour, or with a border band of another colour.
std::shared_ptr<Texture> Banded(int size, int band, Color32 edge, Color32 inside) {
    auto texture = std::make_shared<Texture>();
    texture->image = decltype(texture->image)(size, size, inside);
    // With a band of 0 no pixel passes the border test, so the edge colour goes unused and the
    // texture is plain.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (x < band || y < band || x >= size - band || y >= size - band)
                texture->image.Set(x, y, edge);
    return texture;
}

std::shared_ptr<Sprite> SpriteOf(std::shared_ptr<Texture> texture, float border = 0) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "test";
    sprite->rect = {0, 0, static_cast<float>(texture->image.width),
                    static_cast<float>(texture->image.height)};
    sprite->border = {border, border, border, border};
    // Moved only now, because the rect above still reads the size through this pointer.
    sprite->texture = std::move(texture);
    return sprite;
}

// One overlay canvas in pixels (the reference resolution is the screen), no camera: the
// background stays black.
class UiRenderTest : public RenderTest {
protected:
    template <class W>
    W& Widget(Scene& s, const std::string& name, Vector2 size) {
        // The first widget of a scene creates the canvas; later ones find it by name and join it.
        GameObject* canvas = s.Find("Canvas");
        if (!canvas) {
            canvas = &s.CreateObject("Canvas");
            canvas->AddComponent<Canvas>().SetReferenceResolution({kWidth, kHeight});
        }
        GameObject& o = s.CreateObject(name, canvas);
        W& widget = o.AddComponent<W>();
        RectTransform::Of(o).SetSizeDelta(size);
        return widget;
    }
    // The sum must pass 384, so white (765) and full yellow (510) count, but pure red, green or
    // blue (255) does not.
    static bool Lit(Rgba p) { return p.r + p.g + p.b > 3 * 128; }
    static constexpr int kCx = kWidth / 2, kCy = kHeight / 2;
};

struct FillCase {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float share;            // of the 100 x 100 image
    Vector2 filled, empty;  // offsets from the centre
};

TEST_F(UiRenderTest, FilledImagesCoverTheirShareOfTheRectangle) {
    // Origin 0 fills from the left or the bottom, origin 1 of Horizontal from the right: at 0.3
    // the image is filled from x = 20 to 50, so 40 is lit and -10 is not. Radial origin 2 starts
    // at the top: three quarters clockwise leave only the upper left empty.
    const FillCase cases[] = {
        {FillMethod::Horizontal, 0, true, 0.5f, 0.5f, {-25, 0}, {25, 0}},
        {FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {40, 0}, {-10, 0}},
        {FillMethod::Vertical, 0, true, 0.5f, 0.5f, {0, -25}, {0, 25}},
        // From the bottom clockwise the first quarter is the lower-left one.
        {FillMethod::Radial360, 0, true, 0.25f, 0.25f, {-25, -25}, {25, -25}},
        {FillMethod::Radial360, 0, false, 0.25f, 0.25f, {25, -25}, {-25, -25}},
        {FillMethod::Radial360, 2, true, 0.75f, 0.75f, {-25, -25}, {-25, 25}},
        {FillMethod::Radial360, 1, true, 0.0f, 0.0f, {0, 0}, {25, 25}},
    };
    auto sprite = SpriteOf(Banded(8, 0, {}, Color32(255, 255, 255)));
    for (const FillCase& c : cases) {
        Load([&](Scene& s) {
            Image& image = Widget<Image>(s, "Fill", {100, 100});
            image.sprite = sprite;
            image.type = ImageType::Filled;
            image.fillMethod = c.method;
            image.fillOrigin = c.origin;
            image.fillClockwise = c.clockwise;
            image.SetFillAmount(c.amount);
        });
        Draw();
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        // The image has 10000 pixels, so a share of 0.3 means 3000. The slack of 150 allows for a
        // fill edge that is off by one column or row of 100 pixels.
        EXPECT_NEAR(Count(Lit), c.share * 100 * 100, 150);
        // An amount of 0 has no filled point to sample; only the empty one is checked.
        if (c.amount > 0) {
            EXPECT_TRUE(Lit(At(kCx + c.filled.x, kCy + c.filled.y)));
        }
        EXPECT_FALSE(Lit(At(kCx + c.empty.x, kCy + c.empty.y)));
    }
}

TEST_F(UiRenderTest, ASlicedImageKeepsItsBordersAtTheirPixelSize) {
    // 12 px sprite: a 4 px red band around green. Stretched plainly to 120 px the band would
    // be 40 px wide; sliced it stays 4 px.
    auto sprite = SpriteOf(Banded(12, 4, Color32(255, 0, 0), Color32(0, 255, 0)), 4);
    Load([&](Scene& s) {
        Image& image = Widget<Image>(s, "Panel", {120, 120});
        image.sprite = sprite;
        image.type = ImageType::Sliced;
    });
    Draw();
    // The panel's left edge is at -60. The sample at -58 lies inside the 4 px band; the one at -45
    // is 15 px in, past that band but still red if the band were stretched to 40 px.
    EXPECT_TRUE(Near(At(kCx - 58, kCy), 255, 0, 0, 40));
    EXPECT_TRUE(Near(At(kCx - 45, kCy), 0, 255, 0, 40));
    EXPECT_TRUE(Near(At(kCx, kCy + 45), 0, 255, 0, 40));
    EXPECT_TRUE(Near(At(kCx + 58, kCy - 58), 255, 0, 0, 40));
}

TEST_F(UiRenderTest, ARawImageShowsThePartOfItsTextureInUvRect) {
    // Left half red, right half blue; uvRect picks the right half.
    auto texture = std::make_shared<Texture>();
    texture->image = decltype(texture->image)(4, 4, Color32(255, 0, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x)
            texture->image.Set(x, y, Color32(0, 0, 255));
    Load([&](Scene& s) {
        RawImage& raw = Widget<RawImage>(s, "Raw", {80, 80});
        raw.texture = texture;
        // Texel column 3 alone, spread over all 80 pixels. If uvRect were ignored, the sample at
        // -30 would fall in the red half.
        raw.uvRect = {0.75f, 0, 0.25f, 1};
    });
    Draw();
    EXPECT_TRUE(Near(At(kCx - 30, kCy), 0, 0, 255, 30));
    EXPECT_TRUE(Near(At(kCx + 30, kCy), 0, 0, 255, 30));
}

TEST_F(UiRenderTest, TextLeavesGlyphPixelsInsideItsRectangleInItsColour) {
    Load([&](Scene& s) {
        Text& text = Widget<Text>(s, "Label", {150, 60});
        // The ×, the dash and the é each take more than one byte in UTF-8, so the string also
        // exercises text beyond ASCII.
        text.text = "Grill ×2 – Café";
        text.fontSize = 24;
        text.alignment = TextAnchor::MiddleCenter;
        text.color = Color(1, 1, 0);
    });
    Draw();
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Faint pixels at the glyph edges are passed over, so the colour check below sees only
            // strongly covered ones.
            if (!Lit(At(x, y))) continue;
            // Half of the 150 x 60 rectangle to each side of the centre.
            bool in = std::abs(x - kCx) <= 75 && std::abs(y - kCy) <= 30;
            (in ? inside : outside)++;
            EXPECT_LT(At(x, y).b, 60) << "yellow text";
        }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
}

TEST_F(UiRenderTest, TextAlignmentMovesTheGlyphsWithinTheRectangle) {
    auto litColumns = [&](TextAnchor anchor) {
        Load([&](Scene& s) {
            Text& text = Widget<Text>(s, "Label", {150, 60});
            text.text = "ab";
            text.fontSize = 20;
            text.alignment = anchor;
        });
        Draw();
        // If nothing is lit these stay at 160 and -1, which fails the checks on the outer edges
        // below.
        int lo = kWidth, hi = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (Lit(At(x, y))) lo = std::min(lo, x), hi = std::max(hi, x);
        return std::pair{lo, hi};
    };
    auto [leftLo, leftHi] = litColumns(TextAnchor::UpperLeft);
    auto [rightLo, rightHi] = litColumns(TextAnchor::LowerRight);
    // The rectangle runs from column 5 to 155; the slack of 4 leaves room for the blank margin
    // beside a glyph.
    EXPECT_NEAR(leftLo, kCx - 75, 4);
    EXPECT_NEAR(rightHi, kCx + 75, 4);
    // Two letters at size 20 fit in one half of the rectangle, so centred text would fail here.
    EXPECT_LT(leftHi, kCx);
    EXPECT_GT(rightLo, kCx);
}

TEST_F(UiRenderTest, ACameraCanvasLiesAtItsPlaneDistance) {
    Load([&](Scene& s) {
        Camera& camera = AddCamera(s, Color::Black());
        Image& panel = Widget<Image>(s, "Panel", {kWidth, kHeight});
        panel.color = Color(0, 0, 1);
        Canvas& canvas = *s.Find("Canvas")->GetComponent<Canvas>();
        canvas.renderMode = RenderMode::ScreenSpaceCamera;
        canvas.worldCamera = &camera;
        // The camera stands at z = -10, which puts the canvas at z = -5, between the boxes at -8
        // and 0.
        canvas.planeDistance = 5;
        // Nearer than the plane (front face 1 unit from the camera) and farther (10 units).
        AddBox(s, "Near", {-1.2f, 0, -8}, {1, 1, 1}, Color::Red(), ShaderKind::Unlit);
        AddBox(s, "Far", {1.2f, 0, 0}, {1, 1, 1}, Color::Red(), ShaderKind::Unlit);
    });
    Draw();
    // At 40 pixels a unit the boxes cover 28 to 68 pixels on either side of the centre, so both
    // samples at 32 land on a box.
    EXPECT_TRUE(Near(At(kCx - 32, kCy), 255, 0, 0)) << "in front of the canvas";
    EXPECT_TRUE(Near(At(kCx + 32, kCy), 0, 0, 255)) << "hidden behind the canvas";
}

TEST_F(UiRenderTest, AnOverlayCanvasDrawsOverEverything) {
    Load([&](Scene& s) {
        AddCamera(s, Color::Black());
        AddBox(s, "Near", {0, 0, -8}, {1, 1, 1}, Color::Red(), ShaderKind::Unlit);
        // The box is one unit wide, 40 pixels, the same as the panel. The centre would come out
        // red if the box's depth could hide the overlay.
        Widget<Image>(s, "Panel", {40, 40}).color = Color(0, 1, 0);
    });
    Draw();
    EXPECT_TRUE(Near(At(kCx, kCy), 0, 255, 0));
}

}  // namespace
}  // namespace rt::testing
