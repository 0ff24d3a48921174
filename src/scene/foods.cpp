// The ingredients of the park's box sets, each kind heaped in its own crate: box set 0 (day
// index 0) holds meat and shrimp, box set 1 (days 1 to 3 and 16 to 19) meat, shrimp, paprika
// and tomato. The items of a box set are the children of its Foods object, which shows them
// all again at each day clear (FoodController).
//
// Twelve items of each kind: a day takes at most four guests of up to three dishes, so even a
// day of one kind only never runs out, and the crates fill up to their rims.
//
// A vegetable or shrimp is one object with the body and the collider; child 0 is its model,
// recoloured as it cooks; a shrimp's child 1 is its fried look. A meat piece is its root with
// child 0 the rig (the main body, carrying the behaviour, and its three bones) and child 1 the
// look.

#include <cmath>
#include <string>

#include "core/stage_manager.h"
#include "food/food_controller.h"
#include "food/food_object.h"
#include "food/food_real_object.h"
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
#include "scene/scene_build.h"

namespace scene {

namespace {

using namespace layout;
using FoodInfo::FoodName;

constexpr int kItemsPerKind = 12;
// Fill a first-day meat's cooking timer gains per tick: grilled in about 2 s.
constexpr float kFirstDayMeatCookTime = 0.016f;
// The height in its box set of the crate floor that the food lies on.
constexpr float kCrateFloor = kShelfHeight + kCrateWall;

// --- looks and colours -------------------------------------------------------------------------

const rt::Color kMeatRaw = Rgb(214, 72, 82);
const rt::Color kMeatCooking = Rgb(120, 62, 40);
const rt::Color kMeatGrilled = Rgb(128, 70, 38);
const rt::Color kShrimpRaw = Rgb(168, 176, 196);
const rt::Color kShrimpGrilled = Rgb(255, 96, 58);
const rt::Color kShrimpFried = Rgb(232, 172, 62);
const rt::Color kPaprikaRaw = Rgb(206, 30, 44);
const rt::Color kPaprikaGrilled = Rgb(72, 34, 18);
const rt::Color kTomatoRaw = Rgb(246, 88, 44);
const rt::Color kTomatoGrilled = Rgb(86, 40, 14);
const rt::Color kStem = Rgb(70, 150, 50);
const rt::Color kSmoke = Rgb(228, 228, 228, 210);

// Sizes (world units).
constexpr rt::Vector3 kMeat{0.64f, 0.16f, 0.58f};
constexpr rt::Vector3 kShrimp{0.6f, 0.2f, 0.34f};
constexpr float kPaprika = 0.42f;
constexpr float kTomato = 0.42f;

// How the twelve items of a kind lie in their crate: columns across, rows deep, layers.
struct Heap {
    int columns, rows;
    rt::Vector2 spacing;  // x, z
    float layerHeight;
};
constexpr Heap kMeatHeap{2, 2, {0.66f, 0.6f}, kMeat.y};
constexpr Heap kShrimpHeap{2, 3, {0.64f, 0.38f}, kShrimp.y};
constexpr Heap kRoundHeap{3, 2, {0.44f, 0.56f}, 0.42f};

rt::Vector3 HeapSpot(const Heap& heap, rt::Vector3 crate, int i) {
    const int perLayer = heap.columns * heap.rows;
    const int layer = i / perLayer, column = i % heap.columns, row = (i % perLayer) / heap.columns;
    return crate + rt::Vector3{(column - (heap.columns - 1) / 2.0f) * heap.spacing.x,
                               kCrateFloor + heap.layerHeight * (layer + 0.5f),
                               (row - (heap.rows - 1) / 2.0f) * heap.spacing.y};
}

// A puff of grey smoke rising from where it is spawned, gone once its particles are.
rt::Prefab SmokePuff() {
    return [](rt::Scene& scene, rt::GameObject* parent) -> rt::GameObject& {
        rt::GameObject& puff = scene.CreateObject("Smoke", parent);
        rt::ParticleSystem& smoke = puff.AddComponent<rt::ParticleSystem>();
        smoke.startColor = kSmoke;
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

// --- vegetables and shrimp ---------------------------------------------------------------------

struct Kind {
    FoodName name;
    float cookTime;
    rt::Color grillCol;
};

// The item: body and collider on the object, the model as child 0 at the object's origin.
FoodObject& AddFoodObject(rt::GameObject& item, const Kind& kind, rt::Vector3 colliderSize) {
    item.AddComponent<rt::Rigidbody>().mass = 0.3f;
    item.AddComponent<rt::BoxCollider>().size = colliderSize;
    FoodObject& food = item.AddComponent<FoodObject>();
    food.myName = kind.name;
    food.cookTime = kind.cookTime;
    food.grillCol = kind.grillCol;
    food.smokeEffect = SmokePuff();
    return food;
}

// A shrimp curled into an arc, its tail fanned at one end, as one mesh.
std::shared_ptr<rt::Mesh> ShrimpMesh(Shapes& shapes) {
    return shapes.Mesh("shrimp", [] {
        std::vector<std::shared_ptr<rt::Mesh>> parts;
        constexpr int kSegments = 6;
        for (int i = 0; i < kSegments; ++i) {
            const float t = i / (kSegments - 1.0f), angle = -130 + 200 * t;
            const float radius = 0.2f, thick = 0.19f - 0.09f * t;
            const rt::Vector3 at{radius * std::cos(angle * 3.14159f / 180), 0,
                                 radius * std::sin(angle * 3.14159f / 180)};
            parts.push_back(Transformed(*rt::MakeSphere(0.5f, 12, 8),
                                        rt::Matrix4x4::TRS(at, rt::Quaternion::Euler(0, -angle, 0),
                                                           {thick * 1.4f, thick, thick})));
        }
        const float tail = 70 * 3.14159f / 180;
        parts.push_back(Transformed(
            *rt::MakeCone(0.5f, 1, 12),
            rt::Matrix4x4::TRS({0.25f * std::cos(tail), 0, 0.25f * std::sin(tail)},
                               rt::Quaternion::Euler(0, -160, 90), {0.18f, 0.18f, 0.06f})));
        return Merged(parts);
    });
}

void BuildShrimp(Shapes& shapes, rt::GameObject& foods, std::string name, rt::Vector3 at) {
    rt::GameObject& item = shapes.Group(&foods, std::move(name), at);
    shapes.Shape(item, "Model", {}, ShrimpMesh(shapes), Shapes::OwnPaint(kShrimpRaw));
    rt::GameObject& fried = shapes.Capsule(
        item, "Fried", {{0, 0.02f, 0}, {0.2f, 0.5f, 0.2f}, {0, 0, 90}}, kShrimpFried);
    fried.SetActive(false);
    FoodObject& food = AddFoodObject(item, {FoodName::Shrimp, 0.01f, kShrimpGrilled}, kShrimp);
    food.lastStateNum = -1;
}

void BuildPaprika(Shapes& shapes, rt::GameObject& foods, std::string name, rt::Vector3 at) {
    rt::GameObject& item = shapes.Group(&foods, std::move(name), at);
    auto pepper = shapes.Lathe("paprika", {{0, -0.5f},
                                           {0.3f, -0.47f},
                                           {0.46f, -0.3f},
                                           {0.5f, 0},
                                           {0.47f, 0.3f},
                                           {0.34f, 0.47f},
                                           {0.1f, 0.5f},
                                           {0, 0.44f}});
    rt::GameObject& model = shapes.Shape(item, "Model", {{}, {kPaprika, kPaprika * 1.1f, kPaprika}},
                                         pepper, Shapes::OwnPaint(kPaprikaRaw));
    shapes.Cylinder(model, "Stem", {{0, 0.56f, 0}, {0.12f, 0.3f, 0.12f}}, kStem);
    AddFoodObject(item, {FoodName::Paprika, 0.01f, kPaprikaGrilled},
                  {kPaprika * 0.9f, kPaprika, kPaprika * 0.9f});
}

void BuildTomato(Shapes& shapes, rt::GameObject& foods, std::string name, rt::Vector3 at) {
    rt::GameObject& item = shapes.Group(&foods, std::move(name), at);
    rt::GameObject& model = shapes.Shape(item, "Model", {{}, {kTomato, kTomato * 0.86f, kTomato}},
                                         shapes.SphereMesh(), Shapes::OwnPaint(kTomatoRaw));
    shapes.Cylinder(model, "Calyx", {{0, 0.5f, 0}, {0.4f, 0.06f, 0.4f}}, kStem);
    AddFoodObject(item, {FoodName::Tomato, 0.01f, kTomatoGrilled},
                  {kTomato * 0.85f, kTomato * 0.8f, kTomato * 0.85f});
}

// --- meat --------------------------------------------------------------------------------------

// The rest pose of the rig's bones, as the meat's day reset restores it: bone 0 runs along its
// local y towards the piece's -x, bone 1 towards +x, bone 2 lies in the middle.
constexpr rt::Vector3 kBoneEuler[] = {{-90, 0, 90}, {-90, -90, 0}, {0, 0, 0}};
// The middle of the piece belongs to the main body; the end bones hold the parts beyond it.
constexpr float kCoreWidth = 0.2f;
constexpr float kEndLength = (kMeat.x - kCoreWidth) / 2;

// Lines across a texture: `streaks` bands of `ink` on white, at `slope` (change of the band's
// position per unit across), each `width` wide (shares of the texture).
std::shared_ptr<const rt::Texture> Streaks(rt::Color32 ink, int streaks, float slope, float width) {
    constexpr int kSize = 64;
    auto texture = std::make_shared<rt::Texture>();
    texture->image = rt::Picture(kSize, kSize, rt::Color32(255, 255, 255));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
            const float band = std::fmod((v + slope * u) * streaks + 8, 1.0f);
            if (band < width * streaks) texture->image.Set(x, y, ink);
        }
    return texture;
}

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

// The pictures every meat piece shares: the raw meat's fat marbling and the cooked meat's
// grill stripes.
struct MeatPictures {
    std::shared_ptr<const rt::Texture> marbling =
        Streaks(rt::Color32(255, 214, 214), 3, 0.6f, 0.08f);
    std::shared_ptr<const rt::Texture> grillMarks =
        Streaks(rt::Color32(70, 40, 26), 4, 1.0f, 0.09f);
};

void BuildMeat(BuildContext& build, const MeatPictures& pictures, rt::GameObject& foods,
               std::string name, rt::Vector3 at) {
    Shapes& shapes = build.shapes;
    rt::GameObject& piece = shapes.Group(&foods, std::move(name), at);
    rt::GameObject& rig = shapes.Group(&piece, "Rig");
    rt::GameObject& body = shapes.Group(&rig, "Body");
    rt::Rigidbody& main = body.AddComponent<rt::Rigidbody>();
    main.mass = 0.4f;
    body.AddComponent<rt::BoxCollider>().size = {kCoreWidth, kMeat.y, kMeat.z};
    std::vector<rt::Ref<rt::GameObject>> bones;
    for (int bone = 0; bone < 3; ++bone) {
        rt::GameObject& b =
            shapes.Group(&body, "Bone" + std::to_string(bone), {}, kBoneEuler[bone]);
        rt::BoxCollider& box = b.AddComponent<rt::BoxCollider>();
        if (bone < 2) {
            b.AddComponent<rt::Rigidbody>().mass = 0.2f;
            // Along the bone (local y), out from the core; local x is the piece's depth and
            // local z its thickness.
            box.center = {0, kCoreWidth / 2 + kEndLength / 2, 0};
            box.size = {kMeat.z, kEndLength, kMeat.y};
            JoinToBody(b, main);
        } else {
            box.size = {kCoreWidth * 0.8f, kMeat.y * 0.6f, kMeat.z * 0.8f};
        }
        bones.push_back(&b);
    }
    rt::GameObject& look = shapes.Group(&piece, "Look");
    rt::SkinnedMeshRenderer& skin = look.AddComponent<rt::SkinnedMeshRenderer>();
    skin.sharedMesh = shapes.Mesh("meatSlab", [] { return rt::MakeSkinnedSlab(kMeat, 12, 3); });
    // The slab's bones from -x to +x: the left end, the middle, the right end.
    skin.bones = {bones[0], &body, bones[1]};
    skin.SetBindPosesFromBones();
    auto raw = Shapes::OwnPaint(kMeatRaw);
    raw->mainTexture = pictures.marbling;
    skin.materials = {raw};
    FoodRealObject& meat = body.AddComponent<FoodRealObject>();
    meat.myName = FoodName::Meat;
    meat.grillMeatCol = kMeatCooking;
    meat.grillMeat = Shapes::OwnPaint(kMeatGrilled);
    meat.grillMeat->mainTexture = pictures.grillMarks;
    meat.smokeEffect = SmokePuff();
    meat.lastStateNum = -1;
}

// --- the box sets ------------------------------------------------------------------------------

void FillCrate(BuildContext& build, const MeatPictures& pictures, rt::GameObject& foods,
               rt::Vector3 crate, FoodName kind) {
    for (int i = 0; i < kItemsPerKind; ++i) {
        const std::string name = FoodInfo::ToString(kind) + std::to_string(i);
        switch (kind) {
            case FoodName::Meat:
                BuildMeat(build, pictures, foods, name, HeapSpot(kMeatHeap, crate, i));
                break;
            case FoodName::Shrimp:
                BuildShrimp(build.shapes, foods, name, HeapSpot(kShrimpHeap, crate, i));
                break;
            case FoodName::Paprika:
                BuildPaprika(build.shapes, foods, name, HeapSpot(kRoundHeap, crate, i));
                break;
            case FoodName::Tomato:
                BuildTomato(build.shapes, foods, name, HeapSpot(kRoundHeap, crate, i));
                break;
            default:
                break;
        }
    }
}

void FillBoxSet(BuildContext& build, const MeatPictures& pictures, rt::GameObject& set,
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
    const MeatPictures pictures;
    FillBoxSet(build, pictures, *stage.boxSets[0], {FoodName::Meat, FoodName::Shrimp});
    // The first day's meat grills within the tutorial's wait before it shows how to take the
    // meat off the grill.
    for (FoodRealObject* meat : stage.boxSets[0]->GetComponentsInChildren<FoodRealObject>(true))
        meat->cookTime = kFirstDayMeatCookTime;
    FillBoxSet(build, pictures, *stage.boxSets[1],
               {FoodName::Meat, FoodName::Shrimp, FoodName::Paprika, FoodName::Tomato});
}

}  // namespace scene
