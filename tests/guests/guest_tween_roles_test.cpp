// The other roles of the guest animator: the trash can's lid, the truck door and the two knives,
// and the emoji pictures of a served guest's burst.

#include <gtest/gtest.h>

#include "core/stage_manager.h"
#include "guests/emoji_effect.h"
#include "guests/guests_fixture.h"
#include "platform/engine_fixture.h"
#include "platform/physics/physics.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderers.h"

namespace {

using rt::testing::ExpectNear;
using testsupport::GameFixture;
using Role = GuestTween::TargetState;

float AngleTo(const rt::GameObject& o, rt::Vector3 euler) {
    return rt::Quaternion::Angle(o.LocalRotation(), rt::Quaternion::Euler(euler));
}

// A hidden object with the role, shown once its role is set, as the scene does it.
GuestTween& WithRole(rt::Scene& scene, const char* name, Role role, rt::Vector3 position = {}) {
    rt::GameObject& object = scene.CreateObject(name);
    object.SetLocalPosition(position);
    object.SetActive(false);
    GuestTween& tween = object.AddComponent<GuestTween>();
    tween.myState = role;
    object.SetActive(true);
    return tween;
}

TEST(TrashLidTest, TheLidOpensClosesAfterOneAndAHalfSecondsAndThenClearsTheCansLayers) {
    GameFixture game("trash-lid");
    testsupport::StartDay(game);
    GuestTween& trash = *UXManager::instance->trashTong;
    rt::GameObject& can = trash.Object();
    rt::GameObject& lid = *can.GetChild(0);
    ASSERT_EQ(lid.Name(), "Lid");
    const rt::Vector3 rest = lid.LocalPosition();
    // Pieces in the can on a cleared layer and on the default layer, and one beside the can.
    auto piece = [&](const char* name, int layer, rt::Vector3 at) -> rt::GameObject& {
        rt::GameObject& o = game.Scene().CreateObject(name);
        o.SetLayer(layer);
        o.SetPosition(at);
        o.AddComponent<rt::BoxCollider>().size = {0.2f, 0.2f, 0.2f};
        return o;
    };
    const rt::Vector3 inside = can.Position() + rt::Vector3{0, 0.3f, 0};
    rt::GameObject& slice = piece("Slice", 19, inside);
    rt::GameObject& food = piece("Food", 0, inside);
    rt::GameObject& away = piece("Away", 19, can.Position() + rt::Vector3{-2.5f, 0.3f, 0});

    trash.OnTrashLid();
    game.Seconds(0.6);
    ExpectNear(lid.LocalPosition(), {0.5f, 1, 0}, 1e-3f);
    EXPECT_LT(AngleTo(lid, {0, 0, -90}), 0.1f);
    // Opened again while open: it closes 1.5 s after the last opening.
    trash.OnTrashLid();
    game.Seconds(1.4);
    ExpectNear(lid.LocalPosition(), {0.5f, 1, 0}, 1e-3f);
    EXPECT_TRUE(slice.ActiveSelf());
    game.Seconds(0.65);
    ExpectNear(lid.LocalPosition(), rest, 1e-3f);
    EXPECT_LT(AngleTo(lid, {0, 0, 0}), 0.1f);
    EXPECT_FALSE(slice.ActiveSelf());
    EXPECT_TRUE(food.ActiveSelf());
    EXPECT_TRUE(away.ActiveSelf());
}

TEST(TruckDoorTest, TheStartViewsTruckDoorOpensAndClosesTwoSecondsLaterOnlyInItsRole) {
    GameFixture game("truck-door");
    GuestTween* door = GuestTween::instance.Get();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->Object().Path(), "StartView/Truck/Truck0/DoorHinge/Door");
    door->OpenTruckDoor();
    game.Seconds(1.05);
    EXPECT_LT(AngleTo(door->Object(), {110, 0, 0}), 0.1f);
    // Swung open about its upright hinge, it stands out of the truck towards the camera.
    const rt::Vector3 across = door->Object().GetChild(0)->Right();
    EXPECT_LT(across.z, -0.9f);
    EXPECT_NEAR(across.y, 0, 1e-3f);
    game.Seconds(1.9);
    EXPECT_LT(AngleTo(door->Object(), {110, 0, 0}), 0.1f);
    game.Seconds(1.2);
    EXPECT_LT(AngleTo(door->Object(), {0, 0, 0}), 0.1f);
    // Another role does not answer as a door.
    GuestTween& trash = *UXManager::instance->trashTong;
    const rt::Quaternion before = trash.Object().LocalRotation();
    trash.OpenTruckDoor();
    game.Seconds(1.1);
    EXPECT_EQ(trash.Object().LocalRotation(), before);
}

TEST(KnifeRoleTest, AKnifeSwingsFromOneAndAHalfSecondsAfterItIsShownAndRestsWhenHidden) {
    GameFixture game("knife-role");
    GuestTween& knife = WithRole(game.Scene(), "Knife", Role::Knife, {-1, 2, 0});
    rt::GameObject& o = knife.Object();
    game.Seconds(1.4);
    ExpectNear(o.LocalPosition(), {-1, 2, 0});
    game.Seconds(0.17);  // half-way through the first swing towards x 0.5 and -90 about z
    EXPECT_GT(o.LocalPosition().x, -0.9f);
    EXPECT_LT(o.LocalPosition().x, 0.4f);
    EXPECT_GT(AngleTo(o, {0, 0, 0}), 10);
    EXPECT_GT(AngleTo(o, {0, 0, -90}), 10);
    o.SetActive(false);
    ExpectNear(o.LocalPosition(), {-1, 2, 0});
    EXPECT_LT(AngleTo(o, {0, 0, 0}), 0.01f);
    EXPECT_FALSE(knife.temp[0].IsActive());
    EXPECT_FALSE(knife.temp[1].IsActive());
}

TEST(KnifeRoleTest, TheMiniGameKnifeCutsOnceAtATimeAndFlashesRedOnAFailure) {
    GameFixture game("minigame-knife");
    GuestTween& knife = WithRole(game.Scene(), "MiniKnife", Role::MinigameKnife);
    rt::GameObject& o = knife.Object();
    auto material = std::make_shared<rt::Material>(rt::Color::White());
    o.AddComponent<rt::MeshRenderer>().materials = {material};
    knife.CutMoveKnife();
    EXPECT_FALSE(knife.testBool);
    game.Frames(2);
    EXPECT_LT(o.LocalPosition().x, -1);
    // Ignored while the cut runs: a second cut would start from here and end here.
    knife.CutMoveKnife();
    game.Seconds(0.12);
    ExpectNear(o.LocalPosition(), {0, 0, 0}, 1e-3f);
    EXPECT_TRUE(knife.testBool);

    knife.FailKnifeDelay();
    EXPECT_EQ(material->GetColor("_EmissionColor").ToColor32(), rt::Color32(255, 80, 80, 255));
    game.Seconds(0.1);
    EXPECT_LT(o.LocalScale().x, 0.95f);
    EXPECT_GE(o.LocalScale().x, 0.6f);
    game.Seconds(1.6);
    EXPECT_EQ(material->GetColor("_EmissionColor"), rt::Color::White());
    ExpectNear(o.LocalScale(), {1, 1, 1}, 1e-3f);
}

TEST(EmojiEffectTest, AnEmojiWaitsRisesGrowsAndFadesAndIsBackUnseenWhenHidden) {
    GameFixture game("emoji");
    rt::Scene& scene = game.Scene();
    rt::GameObject& emoji = scene.CreateObject("Emoji");
    emoji.SetLocalPosition({10, 20, 0});
    rt::SpriteRenderer& picture =
        scene.CreateObject("Picture", &emoji).AddComponent<rt::SpriteRenderer>();
    picture.color = {1, 1, 1, 0};
    emoji.SetLocalScale(rt::Vector3::Zero());
    emoji.SetActive(false);
    emoji.AddComponent<EmojiEffect>();
    emoji.SetActive(true);
    game.Seconds(0.55);  // past its wait, whatever it drew: fading in, rising, growing
    EXPECT_GT(picture.color.a, 0);
    EXPECT_GT(emoji.LocalPosition().y, 20);
    EXPECT_GT(emoji.LocalScale().x, 0);
    game.Seconds(1.1);  // risen and grown fully, faded out
    EXPECT_GE(emoji.LocalPosition().y, 320 - 0.01f);
    EXPECT_LT(emoji.LocalPosition().y, 380);
    EXPECT_FLOAT_EQ(emoji.LocalScale().x, 1.4f);
    EXPECT_EQ(picture.color.a, 0);
    emoji.SetActive(false);
    ExpectNear(emoji.LocalPosition(), {10, 20, 0});
    EXPECT_EQ(emoji.LocalScale(), rt::Vector3::Zero());
    EXPECT_EQ(picture.color, rt::Color(1, 1, 1, 0));
}

}  // namespace
