/*
 * Drives UITween one role at a time on a bare object: the object is built hidden, shown to start
 * the animation, left to run while the fixture advances time, then its scale, colour or position
 * is compared with the pose expected at that moment. Many cases then hide it again and check that
 * it is back at its start pose, since the next showing begins from there. The later tests cover
 * what reaches beyond the element itself: the day clock, the time scale, the title view and the
 * isFirst flag. Timings sit just before or after a step in the animation, so changing a duration
 * in UITween means changing the seconds here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/ux_manager.h"
#include "core/view_controller.h"
#include "platform/render/renderers.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"
#include "support/game_fixture.h"
#include "ui/ui_tween.h"

namespace {

using Name = UITween::MyName;
using testsupport::GameFixture;

// An interface element of the game's canvas, hidden, with `role` and what `setUp` adds.
rt::GameObject& Element(GameFixture& game, Name role,
                        const std::function<void(rt::GameObject&)>& setUp) {
    // Each element gets a holder of its own, so a test can move it elsewhere in the hierarchy by
    // moving the holder, as the title test does with the loading bar.
    rt::GameObject& parent = game.Scene().CreateObject("Holder");
    parent.SetParent(game.Scene().Find("Interface"), false);
    rt::GameObject& o = game.Scene().CreateObject("Element");
    o.SetParent(&parent, false);
    rt::RectTransform::Of(o);
    // The object is hidden before the tween is added, because the role is assigned only after
    // AddComponent returns. The start pose from setUp is in place by then too, and the test's own
    // SetActive(true) is the first showing.
    o.SetActive(false);
    if (setUp) setUp(o);
    o.AddComponent<UITween>().myName = role;
    return o;
}

// The component pointer is dereferenced unchecked, so the element must have been set up with an
// rt::Image.
rt::Image& ImageOf(rt::GameObject& o) {
    return *o.GetComponent<rt::Image>();
}

// The colour is captured by value because the returned function runs later, inside Element.
std::function<void(rt::GameObject&)> WithImage(rt::Color color) {
    return [color](rt::GameObject& o) { o.AddComponent<rt::Image>().color = color; };
}

std::function<void(rt::GameObject&)> WithScale(float s) {
    return [s](rt::GameObject& o) { o.SetLocalScale(rt::Vector3::One() * s); };
}

// The tolerance is absolute: a scale of 1.1 and a position of 500 must both match to within 0.02.
void Near(float actual, float expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, 0.02f) << what;
}

TEST(UITweenTest, EachRoleAnimatesWhenShownAndIsPutBackWhenHidden) {
    struct Case {
        Name role;
        std::function<void(rt::GameObject&)> setUp;
        double seconds;  // shown this long (game time, speed 1)
        // shown must be set, as it is called for each row; hidden may be null, which ends the row
        // after the first check.
        std::function<void(rt::GameObject&)> shown, hidden;
    };
    // Some roles have two rows that bracket a step: StartFade is nearly opaque at 1.45 s and has
    // hidden itself by 1.55 s, and NoThanksBtn is still flat at 1.9 s and full size at 2.15 s. The
    // pose after hiding is the role's own, not always the one from setUp: Second is set up at
    // scale 1 but is at 0.9 once hidden.
    const Case cases[] = {
        {Name::Second, WithScale(1), 0.3,
         [](rt::GameObject& o) { Near(o.LocalScale().x, 1.1f, "breathed out"); },
         [](rt::GameObject& o) { Near(o.LocalScale().x, 0.9f, "starts small again"); }},
        {Name::StartFade, WithImage(rt::Color::Clear()), 1.45,
         [](rt::GameObject& o) { EXPECT_GT(ImageOf(o).color.a, 0.95f); },
         [](rt::GameObject& o) { Near(ImageOf(o).color.a, 0, "clear again"); }},
        // At the end it hides itself, ready to start from clear again.
        {Name::StartFade, WithImage(rt::Color::Clear()), 1.55,
         [](rt::GameObject& o) {
             EXPECT_FALSE(o.ActiveSelf());
             Near(ImageOf(o).color.a, 0, "clear again");
         },
         nullptr},
        {Name::StartFade2, WithImage(rt::Color::Black()), 0.95,
         [](rt::GameObject& o) { EXPECT_LT(ImageOf(o).color.a, 0.05f); },
         [](rt::GameObject& o) { Near(ImageOf(o).color.a, 1, "black again"); }},
        {Name::StartFade2, WithImage(rt::Color::Black()), 1.05,
         [](rt::GameObject& o) {
             EXPECT_FALSE(o.ActiveSelf());
             Near(ImageOf(o).color.a, 1, "black again");
         },
         nullptr},
        {Name::Calc,
         [](rt::GameObject& o) {
             o.SetLocalPosition({0, 500, 0});
         },
         0.55, [](rt::GameObject& o) { Near(o.LocalPosition().y, 0, "slid in"); },
         [](rt::GameObject& o) { Near(o.LocalPosition().y, 500, "back up"); }},
        {Name::Order, WithScale(0), 0.35,
         [](rt::GameObject& o) { Near(o.LocalScale().x, 1, "popped"); },
         [](rt::GameObject& o) { Near(o.LocalScale().x, 0, "flat"); }},
        {Name::NoThanksBtn, WithScale(0), 1.9,
         [](rt::GameObject& o) { Near(o.LocalScale().x, 0, "still waiting at 1.9 s"); },
         [](rt::GameObject& o) { Near(o.LocalScale().x, 0, "flat"); }},
        {Name::NoThanksBtn, WithScale(0), 2.15,
         [](rt::GameObject& o) { Near(o.LocalScale().x, 1, "popped at 2 s"); }, nullptr},
        {Name::ReceiptRvBtn, WithScale(0), 1.32,
         [](rt::GameObject& o) { Near(o.LocalScale().x, 1, "popped at 1 s"); },
         [](rt::GameObject& o) { Near(o.LocalScale().x, 0, "flat"); }},
        {Name::MapArrow,
         [](rt::GameObject& o) {
             // Only y starts away from 1, so the check after hiding can tell a restored 0.8 from a
             // plain reset to 1.
             o.SetLocalScale({1, 0.8f, 1});
         },
         0.5,
         [](rt::GameObject& o) {
             Near(o.LocalPosition().y, 110, "up");
             Near(o.LocalScale().y, 1, "stretched");
         },
         [](rt::GameObject& o) {
             Near(o.LocalPosition().y, 0, "down");
             Near(o.LocalScale().y, 0.8f, "as it was");
         }},
        {Name::BounceUI, WithScale(1), 0.5,
         [](rt::GameObject& o) { Near(o.LocalScale().x, 1.05f, "breathed out"); }, nullptr},
        {Name::AddGuest,
         [](rt::GameObject& o) { o.AddComponent<rt::Text>().color = rt::Color::White(); }, 1.0,
         [](rt::GameObject& o) { Near(o.GetComponent<rt::Text>()->color.a, 0, "faded"); },
         [](rt::GameObject& o) { Near(o.GetComponent<rt::Text>()->color.a, 1, "opaque"); }},
        {Name::MiniGame, WithImage(rt::Color::Clear()), 0.55,
         [](rt::GameObject& o) {
             Near(ImageOf(o).color.a, 1, "set black for the next time");
             EXPECT_FALSE(o.ActiveSelf());
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("role " + std::to_string(static_cast<int>(c.role)) + " after " +
                     std::to_string(c.seconds));
        // A new game for each row keeps time and tweens of one row from reaching the next.
        GameFixture game("ui-tween");
        rt::GameObject& o = Element(game, c.role, c.setUp);
        o.SetActive(true);
        game.Seconds(c.seconds);
        c.shown(o);
        if (!c.hidden) continue;
        o.SetActive(false);
        c.hidden(o);
    }
}

// The second showing must wait its full delay again. At 1.6 s in total only 0.8 s have passed
// since the button was shown again, so it is still flat; a delay left over from the first showing
// would have popped it by then. Another 0.5 s makes 1.3 s, past the 1 s delay.
TEST(UITweenTest, AReceiptButtonHiddenDuringItsDelayStartsOverFromNothing) {
    GameFixture game("ui-tween-restart");
    rt::GameObject& button = Element(game, Name::ReceiptRvBtn, WithScale(0));
    button.SetActive(true);
    game.Seconds(0.8);
    button.SetActive(false);
    button.SetActive(true);
    game.Seconds(0.8);
    EXPECT_FLOAT_EQ(button.LocalScale().x, 0);  // 1.6 s since the first showing
    game.Seconds(0.5);
    EXPECT_NEAR(button.LocalScale().x, 1, 0.05f);
}

TEST(UITweenTest, TheInGameFadeStartsTheDayClockOncePerShowing) {
    GameFixture game("ui-tween-fade");
    rt::GameObject& fade = Element(game, Name::InGameFade, WithImage(rt::Color::Black()));
    // Checked before the fade is shown, so that the clock found running two frames later was
    // started by the showing.
    EXPECT_FALSE(UXManager::instance->ClockRunning());
    fade.SetActive(true);
    game.Frames(2);
    EXPECT_TRUE(UXManager::instance->ClockRunning());
    game.Seconds(0.5);
    EXPECT_NEAR(ImageOf(fade).color.a, 0, 0.02f);
    fade.SetActive(false);
    EXPECT_FLOAT_EQ(ImageOf(fade).color.a, 1);  // black for the next day
}

TEST(UITweenTest, TheTitleRolesRunInRealTimeAndTheLoadingBarEndsTheStandstill) {
    GameFixture game("ui-tween-title");
    rt::Time& time = game.Engine().GetTime();
    // At scale 0 game time stands still, so any movement checked before the scale returns to 1 has
    // to come from unscaled time.
    time.SetTimeScale(0);
    rt::GameObject& name = Element(game, Name::Title, [](rt::GameObject& o) {
        o.SetLocalPosition({0, 300, 0});
    });
    rt::GameObject& text = Element(game, Name::TitleText, WithScale(0));
    // The bar's fill, in its bar, in the title view.
    rt::GameObject& fill = Element(game, Name::TitleFill, [](rt::GameObject& o) {
        rt::Image& bar = o.AddComponent<rt::Image>();
        bar.type = rt::ImageType::Filled;
        bar.SetFillAmount(0);
    });
    rt::GameObject& titleView = game.Scene().CreateObject("TitleView");
    titleView.SetParent(game.Scene().Find("Interface"), false);
    // Moves the holder, not the fill, which gives title view, holder, fill. The name and the text
    // stay directly under the interface in their own holders, so they remain visible when the
    // title view is hidden.
    fill.Parent()->SetParent(&titleView, false);
    for (rt::GameObject* o : {&name, &text, &fill})
        o->SetActive(true);
    game.Seconds(0.25);
    EXPECT_NEAR(ImageOf(fill).FillAmount(), 0.3f, 0.01f);
    game.Seconds(1.6);  // 1.85 s
    // A full bar does not end the title at once: at 1.85 s the view is still up and time still
    // stopped, and by 2.05 s both have changed.
    EXPECT_NEAR(ImageOf(fill).FillAmount(), 1, 0.01f);
    EXPECT_EQ(time.TimeScale(), 0);
    EXPECT_TRUE(titleView.ActiveSelf());
    game.Seconds(0.2);  // 2.05 s
    EXPECT_NEAR(name.LocalPosition().y, -600, 1);
    EXPECT_FALSE(titleView.ActiveSelf());
    EXPECT_EQ(time.TimeScale(), 1);
    // The text is still flat when the title view goes, and has reached full size a second later.
    EXPECT_FLOAT_EQ(text.LocalScale().x, 0);
    game.Seconds(1);  // 3.05 s
    EXPECT_FLOAT_EQ(text.LocalScale().x, 1);
}

TEST(UITweenTest, TheTruckGiftButtonSlidesInOnlyOnceADayWasStarted) {
    for (int isFirst : {0, 1}) {
        SCOPED_TRACE("isFirst " + std::to_string(isFirst));
        GameFixture game("ui-tween-truck");
        // Set before the button is shown, since the showing is what starts the slide.
        ViewController::instance->isFirst = isFirst;
        rt::GameObject& button = Element(game, Name::TruckRVBtn, [](rt::GameObject& o) {
            rt::RectTransform::Of(o).SetAnchoredPosition({300, 100});
        });
        button.SetActive(true);
        game.Seconds(2.1);
        const rt::Vector2 at = rt::RectTransform::Of(button).AnchoredPosition();
        // Compared exactly, so by 2.1 s the slide must have landed on its target, not just come
        // near it. With isFirst at 0 the button must not have moved at all.
        EXPECT_EQ(at, isFirst ? rt::Vector2(-114, 408) : rt::Vector2(300, 100));
        button.SetActive(false);
        EXPECT_EQ(rt::RectTransform::Of(button).AnchoredPosition(), rt::Vector2(300, 100));
    }
}

TEST(UITweenTest, TheSkySpriteDriftsToDuskThenNightAndComesBackWhenHidden) {
    GameFixture game("ui-tween-sky");
    // Built by hand because Element makes a canvas object with a RectTransform, while the sky is a
    // sprite in the scene. The order is the same: hidden first, then the colour, then the tween.
    rt::GameObject& sky = game.Scene().CreateObject("Sky");
    sky.SetActive(false);
    rt::SpriteRenderer& sprite = sky.AddComponent<rt::SpriteRenderer>();
    sprite.color = rt::Color::White();
    sky.AddComponent<UITween>().myName = Name::First;
    sky.SetActive(true);
    game.Seconds(9.9);
    EXPECT_EQ(sprite.color, rt::Color::White());
    // The checks fall at 9.9 s, 25.1 s and 40.3 s after the showing: still plain white, then red
    // down to 159, then blue down to 135 with alpha at 220.
    game.Seconds(15.2);
    EXPECT_NEAR(sprite.color.r, 159 / 255.0f, 0.01f);
    game.Seconds(15.2);
    EXPECT_NEAR(sprite.color.b, 135 / 255.0f, 0.01f);
    EXPECT_NEAR(sprite.color.a, 220 / 255.0f, 0.01f);
    sky.SetActive(false);
    EXPECT_EQ(sprite.color, rt::Color::White());
}

}  // namespace
