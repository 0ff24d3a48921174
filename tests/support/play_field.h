#pragma once
// Playing the game scene as a person does, for game tests: start the stored day, tap a food
// item through the play-field camera, click an interface button, and read the food items.

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "controls/ux_manager.h"
#include "food/all_food_info.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"
#include "scene/game_scenes.h"
#include "support/game_fixture.h"
#include "ui/ui_manager.h"

namespace testsupport {

// Starts the stored day and waits until play is allowed (1.5 s into the day). No guest comes:
// the guest controller, which the in-game view shows, is hidden again, so that the cooking runs
// undisturbed (the guests' tests call them, see guests/guests_fixture.h). On a day that brings
// a new station its card, which holds the game from 1 s into the day, is tapped away.
inline void StartDay(GameFixture& game) {
    ASSERT_TRUE(scene::StartStoredDay(game.Engine()));
    if (rt::GameObject* guests = game.Scene().Find(scene::kGuestControllerPath))
        guests->SetActive(false);
    const rt::Time& time = game.Engine().GetTime();
    const double start = time.GameTime();
    game.Seconds(1.2);
    if (UIManager::instance->newObjectPanel->ActiveSelf()) UIManager::instance->OffNewObject();
    game.Seconds(1.6 - (time.GameTime() - start));
    ASSERT_TRUE(FoodInfo::AllFoodInfo::isPlay);
}

inline rt::GameObject& At(GameFixture& game, std::string_view path) {
    rt::GameObject* object = game.Scene().Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
}

// The food item behaviour on the object at `path`.
inline FoodInfo::AllFoodInfo& Food(GameFixture& game, std::string_view path) {
    FoodInfo::AllFoodInfo* food = At(game, path).GetComponent<FoodInfo::AllFoodInfo>();
    EXPECT_NE(food, nullptr) << path;
    return *food;
}

// The screen point of a world point through the play-field camera.
inline rt::Vector2 OnScreen(GameFixture& game, const rt::Vector3& world) {
    const rt::Camera& camera = *At(game, scene::kPlayCameraPath).GetComponent<rt::Camera>();
    rt::Vector3 p = camera.WorldToScreenPoint(world);
    return {p.x, p.y};
}

// A press at a screen point, released there one frame later, through the real pointer path.
inline void TapScreen(GameFixture& game, rt::Vector2 at) {
    game.Engine().GetInput().QueuePress(at);
    game.Frames(1);
    game.Engine().GetInput().QueueRelease(at);
    game.Frames(1);
}

// A tap on the collider centre of `object`.
inline void Tap(GameFixture& game, const rt::GameObject& object) {
    const rt::Collider* collider = object.GetComponent<rt::Collider>();
    ASSERT_NE(collider, nullptr) << object.Path();
    TapScreen(game, OnScreen(game, collider->GetBounds().center));
}

// A tap on the middle of an interface widget.
inline void Click(GameFixture& game, const rt::GameObject& widget) {
    const rt::RectTransform* rect = widget.GetComponent<rt::RectTransform>();
    ASSERT_NE(rect, nullptr) << widget.Path();
    TapScreen(game, rect->ScreenCenter());
}

// A tap `offset` pixels from the middle of an interface widget (a side of a station's bar).
inline void ClickAt(GameFixture& game, const rt::GameObject& widget, rt::Vector2 offset) {
    const rt::RectTransform* rect = widget.GetComponent<rt::RectTransform>();
    ASSERT_NE(rect, nullptr) << widget.Path();
    TapScreen(game, rect->ScreenCenter() + offset);
}

// Runs frames until `done` holds, at most `limit` seconds of game time (and as many seconds of
// frames, so that a game held still fails instead of hanging); returns the game time that
// passed (a failure when the limit is reached first).
inline double Until(GameFixture& game, const std::function<bool()>& done, double limit) {
    const rt::Time& time = game.Engine().GetTime();
    const double start = time.GameTime();
    const double frameLimit = (limit + 1) * 60;
    for (int frames = 0; !done(); ++frames) {
        if (time.GameTime() - start > limit || frames > frameLimit) {
            ADD_FAILURE() << "still waiting after " << limit << " s";
            break;
        }
        game.Frames(1);
    }
    return time.GameTime() - start;
}

}  // namespace testsupport
