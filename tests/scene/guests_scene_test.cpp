// The guests as built: the pool of figures with the children the guest logic indexes, the
// plates and bubbles the guest controller is given, and where the bubbles lie on the screen.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "controls/ux_manager.h"
#include "core/stage_manager.h"
#include "guests/guest_controller.h"
#include "guests/guest_plate.h"
#include "guests/guest_tween.h"
#include "guests/order_image.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/animator.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"
#include "scene/game_scenes.h"
#include "scene/layout.h"
#include "support/game_fixture.h"

namespace {

using testsupport::GameFixture;
namespace layout = scene::layout;

// The lookup works although the object is inactive, which the first test confirms. The result is
// used unchecked, so the fixture's scene has to be built already.
GuestController& Controller(GameFixture& game) {
    return *game.Scene().Find(scene::kGuestControllerPath)->GetComponent<GuestController>();
}

// The colours a figure is drawn in, as one comparable text.
std::string Looks(const rt::GameObject& figure) {
    // A sorted set, so neither the order of the meshes nor a repeated colour changes the text. Two
    // red meshes and a blue one give "0,0,255;255,0,0;3".
    std::set<std::string> colours;
    for (const rt::MeshRenderer* r : figure.GetComponentsInChildren<rt::MeshRenderer>(true)) {
        // Only the first material counts. Whole-number channels make the text exact, so two
        // figures compare equal without any rounding tolerance.
        const rt::Color32 c = r->materials.front()->GetColor().ToColor32();
        colours.insert(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
    }
    std::string all;
    for (const std::string& c : colours)
        all += c + ";";
    // The number of meshes is appended to tell apart figures that use the same colours but have
    // different parts.
    return all + std::to_string(figure.GetComponentsInChildren<rt::MeshRenderer>(true).size());
}

TEST(GuestSceneTest, ThePoolHoldsDistinctFiguresWithTheChildrenTheGuestLogicIndexes) {
    GameFixture game("guest-pool");
    GuestController& guests = Controller(game);
    EXPECT_FALSE(guests.Object().ActiveSelf());  // the in-game view shows it
    ASSERT_NE(guests.guests, nullptr);
    const int figures = guests.guests->ChildCount();
    // One waiting and one walking off per plate, and some to spare.
    EXPECT_GE(figures, 2 * GuestController::kPlateCount + 2);
    std::set<std::string> looks;
    for (const rt::GameObject* figure : guests.guests->Children()) {
        SCOPED_TRACE(figure->Path());
        EXPECT_FALSE(figure->ActiveSelf());
        // All figures wait at one common spot away from the counter, hidden until they are needed.
        EXPECT_EQ(figure->Position(), rt::Vector3(0, layout::kOutsideGroundY, 34));
        const GuestTween* tween = figure->GetComponent<GuestTween>();
        ASSERT_NE(tween, nullptr);
        EXPECT_EQ(tween->myState, GuestTween::TargetState::Guest);
        const rt::Animator* anim = figure->GetComponent<rt::Animator>();
        ASSERT_NE(anim, nullptr);
        EXPECT_GT(anim->motions.size(), 6u);
        ASSERT_GE(figure->ChildCount(), 10);
        // The array position is the child index, so these names pin down the order that the
        // GuestTween constants used below depend on. Further children may only follow after the
        // tenth.
        const char* names[] = {"Body",      "Head",      "FacePlain",   "FaceSmile", "Nose",
                               "Accessory", "MarkHappy", "MarkNeutral", "MarkUpset", "HappyBurst"};
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(figure->GetChild(i)->Name(), names[i]);
        // Plain face and happy mark while walking up; no burst until served.
        EXPECT_TRUE(figure->GetChild(GuestTween::kPlainFace)->ActiveSelf());
        EXPECT_FALSE(figure->GetChild(GuestTween::kSmileFace)->ActiveSelf());
        EXPECT_EQ(tween->ShownMark(), GuestTween::kHappyMark);
        EXPECT_FALSE(figure->GetChild(GuestTween::kHappyBurst)->ActiveSelf());
        looks.insert(Looks(*figure));
    }
    // Two figures with the same look would merge in the set and leave it smaller than the pool.
    EXPECT_EQ(static_cast<int>(looks.size()), figures);
    EXPECT_GE(figures, 6);
}

TEST(GuestSceneTest, ThePlatesTheBubblesAndTheTrashCanAreWiredAsTheGuestLogicIndexesThem) {
    GameFixture game("guest-wiring");
    UXManager& ux = *UXManager::instance;
    GuestController& guests = Controller(game);
    // The same plate is reachable through the UX manager, the stage manager and the guest
    // controller. All three must agree on index i, and plateNum must repeat it, or an order would
    // be matched with another guest's plate.
    for (int i = 0; i < 3; ++i) {
        GuestPlate* plate = ux.guestPlates[static_cast<size_t>(i)];
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(&plate->Object(), StageManager::instance->plates[static_cast<size_t>(i)]);
        EXPECT_EQ(plate->plateNum, i);
        EXPECT_EQ(guests.guestPlates[static_cast<size_t>(i)], plate);
    }
    EXPECT_EQ(guests.subCam, game.Scene().Find(scene::kPlayCameraPath)->GetComponent<rt::Camera>());

    OrderImage* orders = game.Scene().Find("Interface/InGame/Orders")->GetComponent<OrderImage>();
    ASSERT_NE(orders, nullptr);
    // Nine bubbles are checked. The set index is one less than the number of items, so a two-item
    // order for plate 0 is child 0 of orderImageSets[1].
    for (int items = 1; items <= 3; ++items)
        for (int plate = 0; plate < 3; ++plate) {
            SCOPED_TRACE(testing::Message() << items << " items, plate " << plate);
            rt::GameObject* bubble =
                orders->orderImageSets[static_cast<size_t>(items - 1)]->GetChild(plate);
            ASSERT_NE(bubble, nullptr);
            EXPECT_FALSE(bubble->ActiveSelf());
            EXPECT_EQ(bubble->GetChild(0)->ChildCount(), items);
            for (const rt::GameObject* item : bubble->GetChild(0)->Children())
                EXPECT_NE(item->GetComponent<rt::Image>(), nullptr);
            // The bubble has two branches: child 0 holds one image per ordered item, and the bar
            // is the first child of child 1. It starts full and in the colour of zone 0.
            const rt::GameObject* bar = bubble->GetChild(1)->GetChild(0);
            const GuestTween* tween = bar->GetComponent<GuestTween>();
            ASSERT_NE(tween, nullptr);
            EXPECT_EQ(tween->myState, GuestTween::TargetState::SatisfactionBar);
            const rt::Image* fill = bar->GetComponent<rt::Image>();
            EXPECT_EQ(fill->type, rt::ImageType::Filled);
            EXPECT_EQ(fill->FillAmount(), 1);
            EXPECT_EQ(fill->color, GuestTween::ZoneColor(0));
        }
    // The first argument is the set index and the second the plate, both from 0 to 2. Values just
    // outside give null instead of reading past the arrays.
    EXPECT_EQ(orders->GetOrderImage(3, 0), nullptr);
    EXPECT_EQ(orders->GetOrderImage(-1, 0), nullptr);
    EXPECT_EQ(orders->GetOrderImage(0, 3), nullptr);

    GuestTween* trash = ux.trashTong;
    ASSERT_NE(trash, nullptr);
    EXPECT_EQ(&trash->Object(), StageManager::instance->trashTong);
    EXPECT_EQ(trash->myState, GuestTween::TargetState::Trash);
    EXPECT_EQ(trash->Object().GetChild(0)->Name(), "Lid");
    EXPECT_NE(trash->mask, 0u);
    // Bit 0 is the default layer and must be clear, while the check before it makes sure that the
    // mask still selects something.
    EXPECT_EQ(trash->mask & 1u, 0u);  // food on the default layer hides itself
}

TEST(GuestSceneTest, FullBubblesOverThreePlatesFitTheScreenBesideEachOtherBelowTheClock) {
    GameFixture game("bubble-room");
    const rt::Camera& camera =
        *game.Scene().Find(scene::kPlayCameraPath)->GetComponent<rt::Camera>();
    // The bubbles and the clock are measured in screen pixels, so their rectangles can be compared
    // directly.
    OrderImage& orders = *game.Scene().Find("Interface/InGame/Orders")->GetComponent<OrderImage>();
    rt::Rect clock = game.Scene()
                         .Find("Interface/InGame/Clock")
                         ->GetComponent<rt::RectTransform>()
                         ->ScreenRect();
    std::vector<rt::Rect> rects;
    for (int plate = 0; plate < 3; ++plate) {
        // Index 2 is the three-item set, the largest order, so it is the one to test for room.
        rt::GameObject& bubble = *orders.GetOrderImage(2, plate);
        // The point 4.3 above the plate is projected through the play camera and then used as the
        // bubble's position in pixels, with z set to 0 because only the place on the screen
        // matters.
        const rt::Vector3 over = camera.WorldToScreenPoint(
            StageManager::instance->platesPos[static_cast<size_t>(plate)] +
            rt::Vector3{0, 4.3f, 0});
        bubble.SetPosition({over.x, over.y, 0});
        rects.push_back(bubble.GetComponent<rt::RectTransform>()->ScreenRect());
    }
    const rt::Screen& screen = game.Engine().GetScreen();
    for (size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(rects[i].x, 0);
        EXPECT_LE(rects[i].XMax(), screen.width);
        // Screen y grows upwards, so the bubble's top must not pass the clock's lower edge. One
        // pixel of overlap is allowed.
        EXPECT_LE(rects[i].YMax(), clock.y + 1);
        if (i > 0) {
            // Each bubble is compared with its left neighbour, which relies on the plates being
            // stored from left to right. Touching edges are accepted.
            EXPECT_LE(rects[i - 1].XMax(), rects[i].x);
        }
    }
}

}  // namespace
