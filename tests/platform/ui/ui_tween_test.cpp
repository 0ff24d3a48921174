/*
 * Drives tweens on one image and its rectangle by running engine frames and reading the values
 * back. SetUp loads a canvas with that image and keeps pointers to its two components; a test then
 * starts a tween and runs more frames than it needs. The frame counts suit 60 frames a second, so
 * a 0.25 s tween is over after 15.
 */
#include <gtest/gtest.h>

#include "platform/engine_fixture.h"
#include "platform/math/easing.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_tweens.h"
#include "platform/ui/ui_widgets.h"

namespace rt {
namespace {

class UiTweenTest : public ::testing::Test, public testing::EngineFixture {
protected:
    void SetUp() override {
        Scene& s = Load([](Scene& s) {
            GameObject& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            GameObject& img = s.CreateObject("Image", &canvas);
            RectTransform::Of(img);
            img.AddComponent<Image>();
        });
        image = s.Find("Canvas/Image")->GetComponent<Image>();
        rect = s.Find("Canvas/Image")->GetComponent<RectTransform>();
    }
    // Not owned: both components belong to the scene loaded in SetUp.
    Image* image = nullptr;
    RectTransform* rect = nullptr;
};

TEST_F(UiTweenTest, FillAmountStaysWithinZeroAndOneWhenTheCurveOvershoots) {
    image->SetFillAmount(0.2f);
    tween::FillAmount(*image, 1.0f, 0.5f).SetEase(Ease::OutBack);
    float highest = 0;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        // Tracks the peak, since the end value alone would not reveal an overshoot. Unclamped, a
        // curve peaking a tenth too high would reach 0.2 + 0.8 * 1.1 = 1.08.
        highest = std::max(highest, image->FillAmount());
    }
    EXPECT_FLOAT_EQ(highest, 1.0f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
}

TEST_F(UiTweenTest, FadeChangesOnlyAlphaAndColourChangesAllChannels) {
    image->color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    tween::GraphicFade(*image, 0.0f, 0.25f);
    // Lets the fade finish before the colour tween starts, as both write the same colour.
    Frames(20);
    EXPECT_EQ(image->color, Color(0.2f, 0.4f, 0.6f, 0.0f));
    tween::GraphicColor(*image, Color(1, 0, 0, 1), 0.25f).SetEase(Ease::Linear);
    Frames(20);
    EXPECT_EQ(image->color, Color(1, 0, 0, 1));
}

TEST_F(UiTweenTest, AnchoredPositionReachesItsTarget) {
    tween::AnchorPos(*rect, {-114, 408}, 1.0f).SetDelay(1.0f);
    Frames(59);  // still waiting out the delay
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(0, 0));
    // 121 frames in all, just past the 2 s that the delay and the tween take together.
    Frames(62);
    EXPECT_NEAR(rect->AnchoredPosition().x, -114, 1e-3);
    EXPECT_NEAR(rect->AnchoredPosition().y, 408, 1e-3);
}

}  // namespace
}  // namespace rt
