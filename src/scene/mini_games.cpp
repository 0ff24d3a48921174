// The sixteen mini-game worlds, side by side behind the cameras of the play field and the
// start view, each hidden until its break. Slot i's world, by child index (the flow logic
// relies on 0..3):
//   0 CameraRig  its camera (drawn over the play field while the slot shows); its child 0 is
//                the clear effect. A knife slot's rig pans with the cutting plane.
//   1 Plane      knife slots: the cutting plane (child 0 the knife, 1..120 the bursts);
//                the other slots: the table
//   2            knife slots: the cutting line, shown when the game starts; others: the backdrop
//   3            candy slots: the arrow over the big candy, hidden when the game starts;
//                others: the backdrop or a decoration
//   then the game's own objects (row of food, boxes and pieces, the candies).
// The knife game's first look is in slots 0 and 8, its second look in 2, 6, 10 and 14; the
// drag game in 1, 5, 9 and 13; the stack game in 4 and 12; the candy game in 3, 7, 11, 15.
// Every slot has its own foods, colours and table.

#include <array>
#include <string>

#include "core/camera_test_move.h"
#include "guests/guest_tween.h"
#include "minigames/check_box.h"
#include "minigames/drag_object.h"
#include "minigames/mini_game_manager.h"
#include "minigames/mini_game_slot.h"
#include "minigames/slice_mini_game.h"
#include "minigames/slicer_plane_mini_game.h"
#include "minigames/small_candy_controller.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_generators.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "scene/layout.h"
#include "scene/scene_build.h"

namespace scene {

namespace {

using namespace layout;

constexpr uint32_t Bit(int layer) {
    return 1u << layer;
}
constexpr uint32_t kMiniCameraMask = Bit(kMiniGameLayer) | Bit(kMiniGameFoodLayer) |
                                     Bit(SlicerPlaneMiniGame::kHullLayer) |
                                     Bit(SlicerPlaneMiniGame::kObstacleLayer);
constexpr uint32_t kPlaneMask = Bit(kMiniGameFoodLayer) | Bit(SlicerPlaneMiniGame::kHullLayer) |
                                Bit(SlicerPlaneMiniGame::kObstacleLayer);

// The tables of the drag, stack and candy games fill the width of a portrait screen.
constexpr float kTableFieldOfView = 55;

// One slot's look: its colours and the foods its game uses.
struct Look {
    rt::Color sky, table, backdrop, accent;
};

// The slots' looks, slot i at index i.
const std::array<Look, MiniGameManager::kSlotCount> kLooks{{
    {Rgb(170, 220, 250), Rgb(196, 138, 86), Rgb(120, 190, 110), Rgb(250, 250, 240)},
    {Rgb(255, 224, 178), Rgb(150, 110, 80), Rgb(240, 170, 110), Rgb(255, 255, 255)},
    {Rgb(255, 205, 225), Rgb(235, 220, 200), Rgb(250, 170, 200), Rgb(200, 60, 110)},
    {Rgb(200, 180, 255), Rgb(120, 200, 230), Rgb(150, 120, 230), Rgb(255, 120, 190)},
    {Rgb(210, 240, 200), Rgb(220, 180, 120), Rgb(110, 170, 90), Rgb(230, 90, 60)},
    {Rgb(250, 215, 230), Rgb(90, 70, 60), Rgb(230, 150, 180), Rgb(255, 240, 200)},
    {Rgb(120, 200, 240), Rgb(240, 220, 170), Rgb(70, 160, 210), Rgb(255, 200, 60)},
    {Rgb(255, 240, 190), Rgb(250, 180, 200), Rgb(255, 200, 120), Rgb(120, 200, 255)},
    {Rgb(190, 210, 230), Rgb(170, 120, 80), Rgb(110, 120, 140), Rgb(240, 240, 240)},
    {Rgb(170, 240, 230), Rgb(200, 200, 205), Rgb(80, 190, 170), Rgb(255, 110, 80)},
    {Rgb(250, 200, 160), Rgb(120, 90, 70), Rgb(230, 120, 80), Rgb(255, 230, 120)},
    {Rgb(60, 60, 110), Rgb(90, 80, 160), Rgb(40, 40, 80), Rgb(255, 230, 90)},
    {Rgb(255, 230, 230), Rgb(245, 245, 245), Rgb(240, 130, 130), Rgb(90, 170, 240)},
    {Rgb(200, 230, 255), Rgb(110, 160, 90), Rgb(150, 200, 240), Rgb(250, 230, 90)},
    {Rgb(255, 190, 170), Rgb(250, 240, 230), Rgb(220, 110, 100), Rgb(80, 60, 60)},
    {Rgb(180, 255, 220), Rgb(255, 220, 240), Rgb(120, 220, 180), Rgb(250, 100, 150)},
}};

// A food of a game: its name (which the bot reads, as a person reads the shape and colour),
// its shape and colours.
enum class Form { Long, Round, Block, Disc };
struct Food {
    const char* name;
    Form form;
    rt::Color color;
};

rt::GameObject& FoodShape(Shapes& shapes, rt::GameObject& parent, const std::string& name,
                          const Food& food, const Place& place) {
    switch (food.form) {
        case Form::Long:
        case Form::Disc:
            return shapes.Cylinder(parent, name, place, food.color);
        case Form::Round:
            return shapes.Sphere(parent, name, place, food.color);
        case Form::Block:
            return shapes.Box(parent, name, place, food.color);
    }
    return shapes.Box(parent, name, place, food.color);
}

rt::ParticleSystem& Burst(Shapes& shapes, rt::GameObject& parent, const std::string& name,
                          rt::Vector3 position, rt::Color color, int count, float size) {
    rt::GameObject& object = shapes.Group(&parent, name, position);
    rt::ParticleSystem& particles = object.AddComponent<rt::ParticleSystem>();
    particles.startColor = color;
    particles.startSize = size;
    particles.startLifetime = 0.8f;
    particles.startSpeed = 4;
    particles.gravityModifier = 0.8f;
    particles.coneAngle = 60;
    particles.looping = false;
    particles.emissionRate = 0;
    particles.duration = 0.5f;
    particles.bursts = {{0, count}};
    object.SetActive(false);
    return particles;
}

// The rig looking at `target` from `distance` away at `pitch` degrees, and its clear effect.
rt::Camera& CameraRig(Shapes& shapes, rt::GameObject& slot, const Look& look, rt::Vector3 target,
                      float pitch, float distance, int typeCnt,
                      float fieldOfView = SliceMiniGame::kRestFieldOfView) {
    const rt::Quaternion turn = rt::Quaternion::Euler(pitch, 0, 0);
    rt::GameObject& rig = shapes.Group(
        &slot, "CameraRig", target - turn * rt::Vector3::Forward() * distance, {pitch, 0, 0});
    rt::Camera& camera = rig.AddComponent<rt::Camera>();
    camera.fieldOfView = fieldOfView;
    camera.farClipPlane = 200;
    // Over the play field, which still draws beneath while a mini-game shows.
    camera.depth = 2;
    camera.cullingMask = kMiniCameraMask;
    camera.backgroundColor = look.sky;
    rig.AddComponent<CameraTestMove>().typeCnt = typeCnt;
    Burst(shapes, rig, "ClearEffect", {0, 2, 10}, look.accent, 80, 0.35f).startSpeed = 7;
    return camera;
}

rt::GameObject& Solid(rt::GameObject& object, int layer = kMiniGameLayer) {
    object.AddComponent<rt::BoxCollider>();
    object.SetLayer(layer);
    return object;
}

rt::GameObject& Table(Shapes& shapes, rt::GameObject& slot, const Look& look, rt::Vector3 centre,
                      rt::Vector3 size, const char* name = "Table") {
    return Solid(
        shapes.Box(slot, name, {centre - rt::Vector3{0, size.y / 2, 0}, size}, look.table));
}

rt::GameObject& Backdrop(Shapes& shapes, rt::GameObject& slot, const Look& look, float y,
                         float x = 0, float width = 60) {
    rt::GameObject& backdrop = shapes.Group(&slot, "Backdrop");
    shapes.Box(backdrop, "Ground", {{x, y - 1.5f, 8}, {width, 0.5f, 40}}, look.backdrop);
    shapes.Box(backdrop, "Wall", {{x, y + 6, 9}, {width, 14, 0.5f}}, look.backdrop);
    SetLayerRecursively(backdrop, kMiniGameLayer);
    return backdrop;
}

// --- knife game --------------------------------------------------------------------------------

constexpr float kPlaneHeight = 3.2f;
constexpr float kRowStart = 4, kRowEnd = 62;

struct KnifeLook {
    std::array<Food, 3> foods;
    rt::Color cutFace;
};

KnifeLook KnifeFoods(int slot) {
    using F = Form;
    switch (slot) {
        case 0:
            return {{{{"Cucumber", F::Long, Rgb(60, 140, 50)},
                      {"Carrot", F::Long, Rgb(245, 130, 30)},
                      {"Sausage", F::Long, Rgb(170, 70, 50)}}},
                    Rgb(240, 240, 200)};
        case 8:
            return {{{{"Leek", F::Long, Rgb(150, 200, 90)},
                      {"Zucchini", F::Long, Rgb(40, 110, 50)},
                      {"Baguette", F::Long, Rgb(220, 160, 80)}}},
                    Rgb(250, 235, 200)};
        case 2:
            return {{{{"Orange", F::Round, Rgb(255, 150, 20)},
                      {"Apple", F::Round, Rgb(210, 30, 40)},
                      {"Lime", F::Round, Rgb(120, 200, 40)}}},
                    Rgb(255, 240, 180)};
        case 6:
            return {{{{"Melon", F::Round, Rgb(170, 220, 110)},
                      {"Peach", F::Round, Rgb(255, 170, 140)},
                      {"Plum", F::Round, Rgb(120, 40, 110)}}},
                    Rgb(255, 200, 150)};
        case 10:
            return {{{{"Onion", F::Round, Rgb(200, 120, 170)},
                      {"Tomato", F::Round, Rgb(230, 40, 30)},
                      {"Pepper", F::Round, Rgb(250, 210, 30)}}},
                    Rgb(250, 120, 110)};
        default:
            return {{{{"Donut", F::Round, Rgb(240, 150, 190)},
                      {"Cake", F::Block, Rgb(250, 230, 200)},
                      {"Cheese", F::Block, Rgb(250, 210, 60)}}},
                    Rgb(255, 250, 230)};
    }
}

GuestTween& BuildKnife(Shapes& shapes, rt::GameObject& plane) {
    // In the plane's turned frame: above the row, tilted, the blade across it.
    auto blade = shapes.Mesh("miniKnifeBlade", [] { return rt::MakeBox({0.06f, 0.9f, 2.6f}); });
    rt::GameObject& knife =
        shapes.Shape(plane, "Knife", {{-0.6f, 0.8f, -0.1f}, {1, 1, 1}, {0, 0, -70}}, blade,
                     Shapes::OwnPaint(Rgb(215, 220, 228)));
    shapes.Cylinder(knife, "Handle", {{0, 0.1f, 1.9f}, {0.28f, 1.2f, 0.28f}, {90, 0, 0}},
                    Rgb(90, 55, 35));
    GuestTween& role = knife.AddComponent<GuestTween>();
    role.myState = GuestTween::TargetState::MinigameKnife;
    return role;
}

SlicerPlaneMiniGame& BuildPlane(Shapes& shapes, rt::GameObject& slot, const KnifeLook& look,
                                int slot_) {
    rt::GameObject& plane = shapes.Group(&slot, "Plane", {0, kPlaneHeight, 0}, {0, 0, 90});
    // A sheet seen edge-on from the camera, drawn in the cut face of the first look (the cut
    // faces take the plane's material).
    plane.AddComponent<rt::MeshFilter>().mesh = shapes.Mesh("miniPlaneSheet", [] {
        return rt::MakeBox({4, 0.01f, 1.2f});
    });
    plane.AddComponent<rt::MeshRenderer>().materials = {Shapes::OwnPaint(look.cutFace)};
    BuildKnife(shapes, plane);
    for (int i = 1; i <= SlicerPlaneMiniGame::kEffectCount; ++i)
        Burst(shapes, plane, "Effect" + std::to_string(i), {}, look.foods[i % 3].color, 12, 0.16f);
    SlicerPlaneMiniGame& logic = plane.AddComponent<SlicerPlaneMiniGame>();
    logic.mask = kPlaneMask;
    logic.subMat = Shapes::OwnPaint(kLooks[static_cast<size_t>(slot_)].accent);
    logic.SetEnabled(false);
    return logic;
}

// The row along the table: three foods, then a fork standing in the way, and so on.
void BuildRow(Shapes& shapes, rt::GameObject& slot, const KnifeLook& look) {
    rt::GameObject& row = shapes.Group(&slot, "Row");
    int n = 0;
    for (float x = kRowStart; x < kRowEnd; x += 3.1f, ++n) {
        const std::string index = std::to_string(n);
        if (n % 4 == 3) {
            rt::GameObject& fork = shapes.Box(
                row, "Fork" + index, {{x, kMiniGameTableTop + 0.9f, 0}, {0.35f, 1.8f, 0.35f}},
                Rgb(150, 155, 165));
            shapes.Box(fork, "Tines", {{0, 0.55f, 0}, {2.2f, 0.1f, 2.2f}}, Rgb(200, 40, 40));
            Solid(fork, SlicerPlaneMiniGame::kObstacleLayer).AddComponent<rt::Rigidbody>();
            continue;
        }
        const Food& food = look.foods[static_cast<size_t>(n % 4 % 3)];
        const bool round = food.form == Form::Round;
        const float size = round ? 1.3f : 0.8f;
        const Place place =
            food.form == Form::Long
                ? Place{{x, kMiniGameTableTop + 0.4f, 0}, {0.8f, 2.6f, 0.8f}, {0, 0, 90}}
                : Place{{x, kMiniGameTableTop + size / 2, 0}, {size * 1.6f, size, size}};
        Solid(FoodShape(shapes, row, food.name + index, food, place), kMiniGameFoodLayer);
    }
}

void BuildKnifeGame(Shapes& shapes, rt::GameObject& slot, int index) {
    const Look& look = kLooks[static_cast<size_t>(index)];
    const KnifeLook foods = KnifeFoods(index);
    rt::Camera& camera = CameraRig(shapes, slot, look, {1, kMiniGameTableTop + 0.2f, 0}, 30, 20, 4);
    SlicerPlaneMiniGame& plane = BuildPlane(shapes, slot, foods, index);
    shapes
        .Box(slot, "CutLine",
             {{kRowEnd / 2, kMiniGameTableTop + 0.01f, -1.3f}, {kRowEnd + 4, 0.02f, 0.12f}},
             look.accent)
        .SetActive(false);
    Backdrop(shapes, slot, look, kMiniGameTableTop, kRowEnd / 2, kRowEnd + 60);
    rt::GameObject& table =
        Table(shapes, slot, look, {kRowEnd / 2, kMiniGameTableTop, 0}, {kRowEnd + 16, 1, 4});
    shapes.Box(table, "Board", {{0, 0.51f, 0}, {1, 0.02f, 0.6f}}, look.accent);
    BuildRow(shapes, slot, foods);
    SetLayerRecursively(*slot.Find("CutLine"), kMiniGameLayer);
    SliceMiniGame& game = slot.AddComponent<SliceMiniGame>();
    game.slicer = &plane;
    game.knife = plane.Object().Find("Knife")->GetComponent<GuestTween>();
    game.miniCam = &camera;
    game.SetEnabled(false);
    SetLayerRecursively(*plane.Object().Find("Knife"), kMiniGameLayer);
}

// --- drag and stack games ----------------------------------------------------------------------

constexpr float kBoxWall = 0.12f;

// An open box whose walls hold what falls in, and whose inside is a trigger of its object.
rt::GameObject& OpenBox(Shapes& shapes, rt::GameObject& parent, const std::string& name,
                        rt::Vector3 position, rt::Vector3 size, rt::Color color) {
    rt::GameObject& box = shapes.Group(&parent, name, position);
    auto mesh = shapes.Mesh("miniBox" + std::to_string(size.x) + "x" + std::to_string(size.z),
                            [size] { return MakeOpenBox(size, kBoxWall); });
    shapes.Shape(box, "Look", {}, mesh, shapes.Paint(color));
    auto wall = [&](const char* wallName, rt::Vector3 centre, rt::Vector3 extent) {
        rt::GameObject& w = shapes.Group(&box, wallName, centre);
        rt::BoxCollider& c = w.AddComponent<rt::BoxCollider>();
        c.size = extent;
    };
    wall("Floor", {0, kBoxWall / 2, 0}, {size.x, kBoxWall, size.z});
    wall("Left", {-size.x / 2, size.y / 2, 0}, {kBoxWall, size.y, size.z});
    wall("Right", {size.x / 2, size.y / 2, 0}, {kBoxWall, size.y, size.z});
    wall("Back", {0, size.y / 2, size.z / 2}, {size.x, size.y, kBoxWall});
    wall("Front", {0, size.y / 2, -size.z / 2}, {size.x, size.y, kBoxWall});
    rt::BoxCollider& inside = box.AddComponent<rt::BoxCollider>();
    inside.isTrigger = true;
    // Up to twice the rim, so that a pile above it still counts.
    inside.center = {0, size.y, 0};
    inside.size = {size.x - 2 * kBoxWall, 2 * size.y, size.z - 2 * kBoxWall};
    SetLayerRecursively(box, kMiniGameLayer);
    // The inside takes no taps (layer 2): a press on a piece lying in the box reaches the piece,
    // so that one dropped into the wrong box can be taken out again.
    box.SetLayer(rt::PhysicsWorld::kIgnoreRaycastLayer);
    return box;
}

rt::Rigidbody& Body(rt::GameObject& object, float mass) {
    rt::Rigidbody& body = object.AddComponent<rt::Rigidbody>();
    body.mass = mass;
    body.drag = 0.5f;
    body.angularDrag = 1;
    return body;
}

// Where piece `i` of `count` waits on the table: rows across the front half.
rt::Vector3 PieceSpot(int i, int count, float y) {
    const int perRow = count <= 12 ? 4 : 6;
    const int row = i / perRow, column = i % perRow;
    const float jitter = static_cast<float>((i * 37) % 7) * 0.08f - 0.24f;
    return {-4 + column * 8.0f / static_cast<float>(perRow - 1) + jitter, y,
            -1.2f - row * 1.15f + jitter};
}

std::array<Food, 3> DragFoods(int slot) {
    using F = Form;
    switch (slot) {
        case 1:
            return {{{"Tomato", F::Round, Rgb(230, 40, 30)},
                     {"Cheese", F::Block, Rgb(250, 200, 50)},
                     {"Lettuce", F::Disc, Rgb(110, 200, 70)}}};
        case 5:
            return {{{"Maki", F::Disc, Rgb(30, 50, 40)},
                     {"Tamago", F::Block, Rgb(255, 220, 80)},
                     {"Onigiri", F::Round, Rgb(250, 250, 250)}}};
        case 9:
            return {{{"Kiwi", F::Round, Rgb(130, 160, 60)},
                     {"Mango", F::Block, Rgb(255, 180, 40)},
                     {"Berry", F::Round, Rgb(200, 20, 60)}}};
        default:
            return {{{"Cookie", F::Disc, Rgb(190, 130, 70)},
                     {"Fudge", F::Block, Rgb(110, 60, 40)},
                     {"Gum", F::Round, Rgb(255, 120, 200)}}};
    }
}

void BuildDragGame(Shapes& shapes, rt::GameObject& slot, int index) {
    const Look& look = kLooks[static_cast<size_t>(index)];
    rt::Camera& camera =
        CameraRig(shapes, slot, look, {0, kMiniGameTableTop, 0}, 55, 21, 0, kTableFieldOfView);
    Table(shapes, slot, look, {0, kMiniGameTableTop, 0}, {11.5f, 1, 9.5f});
    Backdrop(shapes, slot, look, kMiniGameTableTop);
    shapes
        .Box(slot, "Rug", {{0, kMiniGameTableTop + 0.01f, -2.3f}, {10.5f, 0.02f, 3.6f}},
             look.accent)
        .SetLayer(kMiniGameLayer);
    const std::array<Food, 3> foods = DragFoods(index);
    rt::GameObject& boxes = shapes.Group(&slot, "Boxes");
    for (int b = 0; b < DragCheckBox::kBoxes; ++b) {
        const Food& food = foods[static_cast<size_t>(b)];
        rt::GameObject& box =
            OpenBox(shapes, boxes, std::string(food.name) + "Box",
                    {(b - 1) * 3.6f, kMiniGameTableTop, 2.4f}, {3.1f, 1.1f, 2.7f}, look.accent);
        box.AddComponent<DragCheckBox>().myPos = b;
        // The picture on the box: one of its foods on the front rim.
        FoodShape(shapes, box, "Label", food, {{0, 1.3f, -1.35f}, {0.5f, 0.5f, 0.5f}})
            .SetLayer(kMiniGameLayer);
    }
    rt::GameObject& pieces = shapes.Group(&slot, "Pieces");
    constexpr int kPieces = DragCheckBox::kBoxes * DragCheckBox::kFull;
    for (int i = 0; i < kPieces; ++i) {
        const int kind = (i * 7) % 3;
        const Food& food = foods[static_cast<size_t>(kind)];
        const float size = food.form == Form::Disc ? 0.35f : 0.7f;
        rt::GameObject& piece = Solid(FoodShape(
            shapes, pieces, food.name + std::to_string(i), food,
            {PieceSpot(i, kPieces, kMiniGameTableTop + size / 2 + 0.02f), {0.7f, size, 0.7f}}));
        Body(piece, 1);
        DragObject& drag = piece.AddComponent<DragObject>();
        drag.miniCam = &camera;
        drag.myNum = kind;
        // Held, it stays in front of the boxes' back walls (a box lies 2.4 back, 2.7 deep).
        drag.farthestZ = 2.4f + 2.7f / 2 - kBoxWall - 0.7f / 2;
    }
}

// A loose part lying on a stack piece (in the piece's scaled frame), a body of its own. It
// takes no taps (layer 2), so that a press on it reaches the piece beneath.
void LoosePart(Shapes& shapes, rt::GameObject& piece, const char* name, const Food& food,
               rt::Vector3 position, rt::Vector3 size) {
    rt::GameObject& part = shapes.Group(&piece, name, position);
    part.SetLayer(rt::PhysicsWorld::kIgnoreRaycastLayer);
    part.AddComponent<rt::BoxCollider>().size = size;
    Body(part, 0.3f);
    FoodShape(shapes, part, "Look", food, {{}, size}).SetLayer(kMiniGameLayer);
}

struct StackFood {
    Food body, middle, top;
};

StackFood StackFoods(int slot) {
    using F = Form;
    if (slot == 4)
        return {{"Burger", F::Disc, Rgb(225, 160, 80)},
                {"Patty", F::Disc, Rgb(110, 60, 40)},
                {"Bun", F::Round, Rgb(235, 170, 90)}};
    return {{"Cake", F::Disc, Rgb(250, 225, 190)},
            {"Cream", F::Disc, Rgb(255, 255, 255)},
            {"Cherry", F::Round, Rgb(210, 20, 40)}};
}

void BuildStackGame(Shapes& shapes, rt::GameObject& slot, int index) {
    const Look& look = kLooks[static_cast<size_t>(index)];
    rt::Camera& camera =
        CameraRig(shapes, slot, look, {0, kMiniGameTableTop, 0}, 55, 21, 0, kTableFieldOfView);
    Table(shapes, slot, look, {0, kMiniGameTableTop, 0}, {11.5f, 1, 9.5f});
    Backdrop(shapes, slot, look, kMiniGameTableTop);
    shapes
        .Cylinder(slot, "Plant", {{-4.8f, kMiniGameTableTop + 0.6f, 4}, {0.8f, 1.2f, 0.8f}},
                  look.backdrop)
        .SetLayer(kMiniGameLayer);
    const StackFood food = StackFoods(index);
    // Slot 4's box takes pieces numbered 0; slot 12's has no place of its own and takes 3.
    const int place = index == 4 ? 0 : -1;
    const int number = index == 4 ? 0 : 3;
    rt::GameObject& box = OpenBox(shapes, slot, std::string(food.body.name) + "Box",
                                  {0, kMiniGameTableTop, 2.3f}, {5.2f, 1.3f, 3.6f}, look.accent);
    box.AddComponent<StackCheckBox>().myPos = place;
    FoodShape(shapes, box, "Label", food.body, {{0, 1.5f, -1.8f}, {0.6f, 0.3f, 0.6f}})
        .SetLayer(kMiniGameLayer);
    rt::GameObject& pieces = shapes.Group(&slot, "Pieces");
    constexpr int kPieces = 12;
    for (int i = 0; i < kPieces; ++i) {
        const rt::Vector3 spot = PieceSpot(i, kPieces, kMiniGameTableTop + 0.17f);
        rt::GameObject& piece = Solid(FoodShape(shapes, pieces, food.body.name + std::to_string(i),
                                                food.body, {spot, {0.9f, 0.3f, 0.9f}}));
        Body(piece, 1);
        LoosePart(shapes, piece, "Middle", food.middle, {0, 1, 0}, {0.95f, 0.8f, 0.95f});
        LoosePart(shapes, piece, "Top", food.top, {0, 2.1f, 0}, {0.6f, 1.6f, 0.6f});
        piece.AddComponent<DragRealFood>().miniCam = &camera;
        piece.AddComponent<CheckDragFood>().myNum = number;
    }
}

// --- candy game --------------------------------------------------------------------------------

constexpr float kCandyHeight = 8;

void BuildBigCandy(Shapes& shapes, rt::GameObject& slot, const Look& look, rt::Camera& camera) {
    rt::GameObject& candy = shapes.Group(&slot, "BigCandy", {0, kCandyHeight, -1});
    candy.SetLayer(kMiniGameLayer);
    candy.AddComponent<rt::SphereCollider>().radius = 0.45f;
    rt::Rigidbody& body = candy.AddComponent<rt::Rigidbody>();
    // Moved only by the finger; a body that never moves by itself still meets the candies.
    body.useGravity = false;
    body.constraints = rt::RigidbodyConstraints::FreezeAll;
    candy.AddComponent<CandyDrag>().miniCam = &camera;
    // The swallowing part takes no taps (layer 2): a press always reaches the handle.
    rt::GameObject& swallow = shapes.Group(&candy, "Swallow");
    swallow.SetLayer(rt::PhysicsWorld::kIgnoreRaycastLayer);
    rt::SphereCollider& trigger = swallow.AddComponent<rt::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 0.3f;
    // Cotton candy round a stick, spinning with its part.
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 72 * 3.14159265f / 180;
        shapes
            .Sphere(swallow, "Puff" + std::to_string(i),
                    {{0.15f * std::cos(a), 0.04f * static_cast<float>(i % 2), 0.15f * std::sin(a)},
                     {0.34f, 0.34f, 0.34f}},
                    look.accent)
            .SetLayer(kMiniGameLayer);
    }
    shapes.Sphere(swallow, "Core", {{}, {0.44f, 0.44f, 0.44f}}, look.table)
        .SetLayer(kMiniGameLayer);
    swallow.AddComponent<GrowCandy>();
}

void BuildSmallCandies(Shapes& shapes, rt::GameObject& slot, const Look& look) {
    rt::GameObject& holder = shapes.Group(&slot, "SmallCandies");
    holder.AddComponent<SmallCandyController>();
    const rt::Color colors[] = {look.accent, look.backdrop, Rgb(255, 255, 255), Rgb(255, 120, 170)};
    uint32_t seed = 12345u + static_cast<uint32_t>(slot.ChildCount());
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
    };
    for (int i = 0; i < SmallCandyController::kCandyCount; ++i) {
        const rt::Vector3 spot{-4.3f + 8.6f * next(), kCandyTableTop + 0.25f,
                               -3.3f + 6.6f * next()};
        rt::GameObject& candy = shapes.Sphere(holder, "Candy" + std::to_string(i),
                                              {spot, {0.01f, 0.01f, 0.01f}}, colors[i % 4]);
        candy.SetLayer(kMiniGameLayer);
        candy.AddComponent<rt::SphereCollider>().SetEnabled(false);
        candy.AddComponent<SmallCandy>();
        candy.SetActive(false);
    }
}

void BuildCandyGame(Shapes& shapes, rt::GameObject& slot, int index) {
    const Look& look = kLooks[static_cast<size_t>(index)];
    // Farther back than the other tables: the candy grows to 26 times its size.
    rt::Camera& camera =
        CameraRig(shapes, slot, look, {0, kCandyTableTop, 0}, 60, 26, 0, kTableFieldOfView);
    Table(shapes, slot, look, {0, kCandyTableTop, 0}, {11, 1, 8.5f});
    Backdrop(shapes, slot, look, kCandyTableTop);
    // The arrow pointing at the big candy until the game starts.
    rt::GameObject& arrow =
        shapes.Cone(slot, "Arrow", {{0, kCandyHeight + 1.3f, -1}, {0.5f, 0.8f, 0.5f}, {180, 0, 0}},
                    look.accent);
    arrow.SetLayer(kMiniGameLayer);
    BuildBigCandy(shapes, slot, look, camera);
    BuildSmallCandies(shapes, slot, look);
}

void BuildSlot(BuildContext& build, rt::GameObject& root, int index) {
    Shapes& shapes = build.shapes;
    rt::GameObject& slot =
        shapes.Group(&root, "Slot" + std::to_string(index),
                     kMiniGameFirstSlot + rt::Vector3{index * kMiniGameSlotSpacing, 0, 0});
    if (MiniGameManager::IsCandySlot(index))
        BuildCandyGame(shapes, slot, index);
    else if (index % 4 == 1)
        BuildDragGame(shapes, slot, index);
    else if (index == 4 || index == 12)
        BuildStackGame(shapes, slot, index);
    else
        BuildKnifeGame(shapes, slot, index);
    slot.AddComponent<MiniGameSlot>();
    slot.SetActive(false);
    build.refs.miniGames.slots[static_cast<size_t>(index)] = &slot;
}

}  // namespace

void BuildMiniGames(BuildContext& build) {
    for (int slot = 0; slot < MiniGameManager::kSlotCount; ++slot)
        BuildSlot(build, *build.roots.miniGames, slot);
}

}  // namespace scene
