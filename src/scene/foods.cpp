// The ingredients of the box sets, each kind heaped in its own crate: box set 0 (day index 0)
// holds meat and shrimp; box set 1 (the park's other days) meat, shrimp, paprika and tomato;
// box set 2 (sakura) salmon, shrimp, onion and egg; box set 3 (beach) mango, kiwi, strawberry and
// the dough bowls; box set 4 (land) doughnuts, the dough bowls and the pink and blue sugars. The
// items of a box set are the children of its Foods object, which shows them all again at each day
// clear (FoodController).
//
// Twelve items of each kind: a day takes at most four guests of up to three dishes, so even a
// day of one kind only never runs out, and the crates fill up to their rims. The tools that go
// back to their crate after each use (dough, sugars) come two to a crate, to be used side by
// side.
//
// The meat and salmon pieces (soft pieces) are built here; the other kinds in
// foods_produce.cpp.

#include "scene/foods.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/stage_manager.h"
#include "food/food_controller.h"
#include "food/food_object.h"
#include "food/food_real_object.h"
#include "food/rig_bone.h"
#include "platform/engine.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_generators.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/sprite.h"
#include "platform/scene/scene.h"
#include "scene/layout.h"

namespace scene {

namespace foods {

std::shared_ptr<const rt::Texture> Skin(int width, int height,
                                        const std::function<rt::Color32(float u, float v)>& paint) {
    auto texture = std::make_shared<rt::Texture>();
    texture->image = rt::Picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            // Rows run from the top of the picture, v from the bottom of the surface.
            texture->image.Set(x, y, paint((x + 0.5f) / width, 1 - (y + 0.5f) / height));
    return texture;
}

rt::Prefab SmokePuff() {
    return [](rt::Scene& scene, rt::GameObject* parent) -> rt::GameObject& {
        rt::GameObject& puff = scene.CreateObject("Smoke", parent);
        rt::ParticleSystem& smoke = puff.AddComponent<rt::ParticleSystem>();
        smoke.startColor = Rgb(228, 228, 228, 210);
        smoke.startSize = 0.45f;
        smoke.startLifetime = 0.9f;
        smoke.startSpeed = 0.5f;
        smoke.gravityModifier = -0.12f;
        // A sphere emits the same way however the puff is turned.
        smoke.shape = rt::ParticleShape::Sphere;
        smoke.sphereRadius = 0.2f;
        smoke.emissionRate = 0;
        smoke.bursts = {{0, 12}};
        smoke.duration = 0.3f;
        smoke.looping = false;
        smoke.stopAction = rt::ParticleStopAction::Destroy;
        return puff;
    };
}

}  // namespace foods

namespace {

using namespace layout;
using FoodInfo::FoodName;

constexpr int kItemsPerKind = 12;
constexpr int kToolsPerKind = 2;
// Fill a first-day meat's cooking timer gains per tick: grilled in about 2 s.
constexpr float kFirstDayMeatCookTime = 0.016f;
// The height in its box set of the crate floor that the food lies on.
constexpr float kCrateFloor = kShelfHeight + kCrateWall;

// --- soft pieces -------------------------------------------------------------------------------

const rt::Color kMeatRaw = Rgb(214, 72, 82);
const rt::Color kMeatCooking = Rgb(120, 62, 40);
const rt::Color kMeatGrilled = Rgb(128, 70, 38);
const rt::Color kSalmonRaw = Rgb(250, 124, 84);
const rt::Color kSalmonCooked = Rgb(246, 176, 146);
const rt::Color kSalmonSkin = Rgb(150, 160, 172);
const rt::Color kBatter = Rgb(224, 150, 48);
const rt::Color kEgg = Rgb(255, 214, 64);
const rt::Color kEggBrowned = Rgb(236, 170, 50);
const rt::Color kLemon = Rgb(255, 221, 60);

constexpr rt::Vector3 kMeat{0.64f, 0.16f, 0.58f};
constexpr rt::Vector3 kSalmon{0.7f, 0.18f, 0.42f};
// The egg topping: a slab of rolled omelette.
constexpr rt::Vector3 kEggSlab{0.66f, 0.2f, 0.4f};
// The middle of a piece belongs to the main body; the end bones hold the parts beyond it.
constexpr float kCoreWidth = 0.2f;

// The rest pose of the rig's bones, as the piece's day reset restores it: bone 0 runs along its
// local y towards the piece's -x, bone 1 towards +x, bone 2 lies in the middle.
constexpr rt::Vector3 kBoneEuler[] = {{-90, 0, 90}, {-90, -90, 0}, {0, 0, 0}};

// Lines across a texture: `streaks` bands of `ink` on white, at `slope` (change of the band's
// position per unit across), each `width` wide (shares of the texture).
std::shared_ptr<const rt::Texture> Streaks(rt::Color32 ink, int streaks, float slope, float width) {
    return foods::Skin(64, 64, [=](float u, float v) {
        const float band = std::fmod((v + slope * u) * streaks + 8, 1.0f);
        return band < width * streaks ? ink : rt::Color32(255, 255, 255);
    });
}

// Crumbs of fried batter: darker and lighter specks on white.
std::shared_ptr<const rt::Texture> Crumbs() {
    return foods::Skin(64, 64, [](float u, float v) {
        const int cell = static_cast<int>(u * 16) * 31 + static_cast<int>(v * 16) * 17;
        switch ((cell * 7 + 3) % 9) {
            case 0:
                return rt::Color32(190, 150, 110);
            case 1:
                return rt::Color32(255, 246, 226);
            default:
                return rt::Color32(255, 255, 255);
        }
    });
}

// The pictures every piece of a kind shares.
struct SoftPictures {
    // Raw meat's fat marbling and cooked meat's grill stripes.
    std::shared_ptr<const rt::Texture> marbling =
        Streaks(rt::Color32(255, 214, 214), 3, 0.6f, 0.08f);
    std::shared_ptr<const rt::Texture> grillMarks =
        Streaks(rt::Color32(70, 40, 26), 4, 1.0f, 0.09f);
    // Salmon's white fat lines, and the batter of the fried pieces.
    std::shared_ptr<const rt::Texture> salmonLines =
        Streaks(rt::Color32(255, 226, 206), 5, 0.35f, 0.05f);
    std::shared_ptr<const rt::Texture> crumbs = Crumbs();
    // The rolled layers of the omelette.
    std::shared_ptr<const rt::Texture> eggLayers =
        Streaks(rt::Color32(236, 186, 70), 4, 0.0f, 0.04f);
};

// An end bone hangs on the main body at the edge of the core: it bends up and down (about the
// piece's depth), hardly twists or turns sideways, and springs back to its rest pose.
void JoinToBody(rt::GameObject& bone, rt::Rigidbody& body) {
    rt::CharacterJoint& joint = bone.AddComponent<rt::CharacterJoint>();
    joint.connectedBody = &body;
    joint.anchor = {0, kCoreWidth / 2, 0};
    joint.axis = {0, 1, 0};
    joint.swingAxis = {1, 0, 0};
    joint.lowTwistLimit = -10;
    joint.highTwistLimit = 10;
    joint.swing1Limit = 40;
    joint.swing2Limit = 10;
    joint.spring = 1;
    joint.damper = 0.03f;
}

// A salmon's extra looks on its main body: child 3 its silver skin under the middle, child 4
// its fried look (a golden breaded fillet with a lemon wedge), hidden until it is fried.
void BuildSalmonLooks(Shapes& shapes, const SoftPictures& pictures, rt::GameObject& body) {
    shapes.Box(body, "Skin", {{0, -kSalmon.y / 2 + 0.005f, 0}, {kCoreWidth, 0.01f, kSalmon.z}},
               kSalmonSkin);
    rt::GameObject& fried = shapes.Group(&body, "Fried");
    auto batter = Shapes::OwnPaint(kBatter);
    batter->mainTexture = pictures.crumbs;
    shapes.Shape(fried, "Fillet", {{}, kSalmon + rt::Vector3{0.06f, 0.06f, 0.06f}},
                 shapes.BoxMesh(), batter);
    shapes.Cylinder(fried, "Lemon",
                    {{kSalmon.x * 0.3f, kSalmon.y / 2 + 0.05f, 0}, {0.2f, 0.06f, 0.2f}}, kLemon);
    fried.SetActive(false);
}

void BuildSoftPiece(BuildContext& build, const SoftPictures& pictures, rt::GameObject& foods,
                    FoodName kind, std::string name, rt::Vector3 at) {
    const bool salmon = kind == FoodName::Salmon;
    const bool egg = kind == FoodName::Egg;
    const rt::Vector3 size = salmon ? kSalmon : egg ? kEggSlab : kMeat;
    const float endLength = (size.x - kCoreWidth) / 2;
    Shapes& shapes = build.shapes;
    rt::GameObject& piece = shapes.Group(&foods, std::move(name), at);
    rt::GameObject& rig = shapes.Group(&piece, "Rig");
    rt::GameObject& body = shapes.Group(&rig, "Body");
    rt::Rigidbody& main = body.AddComponent<rt::Rigidbody>();
    main.mass = 0.4f;
    body.AddComponent<rt::BoxCollider>().size = {kCoreWidth, size.y, size.z};
    std::vector<rt::Ref<rt::GameObject>> bones;
    for (int bone = 0; bone < FoodRealObject::kRigBones; ++bone) {
        rt::GameObject& b =
            shapes.Group(&body, "Bone" + std::to_string(bone), {}, kBoneEuler[bone]);
        rt::BoxCollider& box = b.AddComponent<rt::BoxCollider>();
        b.AddComponent<RigBone>();
        if (bone < FoodRealObject::kRigBodies) {
            b.AddComponent<rt::Rigidbody>().mass = 0.2f;
            // Along the bone (local y), out from the core; local x is the piece's depth and
            // local z its thickness.
            box.center = {0, kCoreWidth / 2 + endLength / 2, 0};
            box.size = {size.z, endLength, size.y};
            JoinToBody(b, main);
        } else {
            box.size = {kCoreWidth * 0.8f, size.y * 0.6f, size.z * 0.8f};
        }
        bones.push_back(&b);
    }
    if (salmon) BuildSalmonLooks(shapes, pictures, body);
    rt::GameObject& look = shapes.Group(&piece, "Look");
    rt::SkinnedMeshRenderer& skin = look.AddComponent<rt::SkinnedMeshRenderer>();
    skin.sharedMesh = shapes.Mesh(salmon ? "salmonSlab"
                                  : egg  ? "eggSlab"
                                         : "meatSlab",
                                  [size] { return rt::MakeSkinnedSlab(size, 12, 3); });
    // The slab's bones from -x to +x: the left end, the middle, the right end.
    skin.bones = {bones[0], &body, bones[1]};
    skin.SetBindPosesFromBones();
    auto raw = Shapes::OwnPaint(salmon ? kSalmonRaw : egg ? kEgg : kMeatRaw);
    raw->mainTexture = salmon ? pictures.salmonLines : egg ? pictures.eggLayers : pictures.marbling;
    skin.materials = {raw};
    FoodRealObject& food = body.AddComponent<FoodRealObject>();
    food.myName = kind;
    food.grillMeatCol = salmon ? kSalmonCooked : egg ? kEggBrowned : kMeatCooking;
    if (kind == FoodName::Meat) {
        food.grillMeat = Shapes::OwnPaint(kMeatGrilled);
        food.grillMeat->mainTexture = pictures.grillMarks;
    }
    food.smokeEffect = foods::SmokePuff();
    food.lastStateNum = -1;
}

// --- the box sets ------------------------------------------------------------------------------

// How the twelve items of a kind lie in their crate: columns across, rows deep, layers.
struct Heap {
    int columns, rows;
    rt::Vector2 spacing;  // x, z
    float layerHeight;
};

Heap HeapOf(FoodName kind) {
    switch (kind) {
        case FoodName::Meat:
            return {2, 2, {0.66f, 0.6f}, kMeat.y};
        case FoodName::Salmon:
            return {2, 3, {0.72f, 0.44f}, kSalmon.y};
        case FoodName::Egg:
            return {2, 3, {0.7f, 0.42f}, kEggSlab.y};
        case FoodName::Shrimp:
            return {2, 3, {0.64f, 0.38f}, 0.2f};
        case FoodName::Doughnut:
            return {2, 2, {0.62f, 0.6f}, 0.2f};
        case FoodName::Dough:
            return {2, 1, {0.76f, 0}, 0.3f};
        case FoodName::PinkSugar:
        case FoodName::BlueSugar:
            return {2, 1, {0.5f, 0}, 0.56f};
        default:
            return {3, 2, {0.44f, 0.56f}, 0.42f};
    }
}

rt::Vector3 HeapSpot(const Heap& heap, rt::Vector3 crate, int i) {
    const int perLayer = heap.columns * heap.rows;
    const int layer = i / perLayer, column = i % heap.columns, row = (i % perLayer) / heap.columns;
    return crate + rt::Vector3{(column - (heap.columns - 1) / 2.0f) * heap.spacing.x,
                               kCrateFloor + heap.layerHeight * (layer + 0.5f),
                               (row - (heap.rows - 1) / 2.0f) * heap.spacing.y};
}

void FillCrate(BuildContext& build, const SoftPictures& pictures, rt::GameObject& foods,
               rt::Vector3 crate, FoodName kind) {
    const Heap heap = HeapOf(kind);
    using enum FoodName;
    const bool tool = kind == Dough || kind == PinkSugar || kind == BlueSugar;
    for (int i = 0; i < (tool ? kToolsPerKind : kItemsPerKind); ++i) {
        const std::string name = FoodInfo::ToString(kind) + std::to_string(i);
        const rt::Vector3 at = HeapSpot(heap, crate, i);
        if (kind == FoodName::Meat || kind == FoodName::Salmon || kind == FoodName::Egg)
            BuildSoftPiece(build, pictures, foods, kind, name, at);
        else
            foods::BuildProduce(build, foods, kind, name, at);
    }
}

void FillBoxSet(BuildContext& build, const SoftPictures& pictures, rt::GameObject& set,
                std::initializer_list<FoodName> kinds) {
    rt::GameObject& foods = build.shapes.Group(&set, "Foods");
    foods.AddComponent<FoodController>();
    int crate = 0;
    for (FoodName kind : kinds) {
        rt::GameObject* box = set.Find("Crate" + std::to_string(crate++));
        if (box)
            FillCrate(build, pictures, foods, {box->LocalPosition().x, 0, box->LocalPosition().z},
                      kind);
    }
}

}  // namespace

void BuildFoods(BuildContext& build) {
    // Food in flight passes through everything; where it lands it collides again.
    rt::PhysicsWorld& physics = build.shapes.GetScene().GetEngine().Physics();
    for (int layer = 0; layer < 32; ++layer)
        physics.IgnoreLayerCollision(FoodObject::kFlightLayer, layer);
    StageManager& stage = *build.refs.stage;
    const SoftPictures pictures;
    using enum FoodName;
    FillBoxSet(build, pictures, *stage.boxSets[0], {Meat, Shrimp});
    // The first day's meat grills within the tutorial's wait before it shows how to take the
    // meat off the grill.
    for (FoodRealObject* meat : stage.boxSets[0]->GetComponentsInChildren<FoodRealObject>(true))
        meat->cookTime = kFirstDayMeatCookTime;
    FillBoxSet(build, pictures, *stage.boxSets[1], {Meat, Shrimp, Paprika, Tomato});
    FillBoxSet(build, pictures, *stage.boxSets[2], {Salmon, Shrimp, Onion, Egg});
    FillBoxSet(build, pictures, *stage.boxSets[3], {Manggo, Kiwi, Strawberry, Dough});
    FillBoxSet(build, pictures, *stage.boxSets[4], {Doughnut, Dough, PinkSugar, BlueSugar});
}

}  // namespace scene
