// The juice machines, the waffle irons and the cotton-candy machine: stations with stacks of
// prepared pieces (24 cups per machine, 24 waffles per iron, 10 candies per colour and head).
// Pieces of a stack share their meshes; only the parts that logic recolours (the juice in a
// cup, the floss of a candy) have materials of their own.

#include "core/stage_manager.h"
#include "food/candy_machien_controller.h"
#include "food/food_object.h"
#include "food/juice_controller.h"
#include "food/waffle_controller.h"
#include "food/water_test.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_generators.h"
#include "platform/render/sprite.h"
#include "scene/layout.h"
#include "scene/stations.h"

namespace scene::stations {

namespace {

using namespace layout;

constexpr int kCupsPerRack = 24;
constexpr int kWafflesPerStack = 24;
constexpr int kCandiesPerColour = 10;
constexpr int kWaffleDish = 18;
constexpr int kPinkCandyDish = 19;
constexpr int kBlueCandyDish = 20;

const rt::Color kMachineBody = Rgb(255, 200, 90);
const rt::Color kMachineTrim = Rgb(240, 240, 236);
const rt::Color kMachineDark = Rgb(70, 74, 82);
const rt::Color kGlass = Rgb(220, 240, 255, 80);
const rt::Color kCupGlass = Rgb(235, 248, 255, 110);
const rt::Color kStrawRed = Rgb(232, 60, 70);
const rt::Color kJuiceStart = Rgb(255, 255, 255);
const rt::Color kIron = Rgb(214, 64, 56);
const rt::Color kIronPlate = Rgb(58, 58, 64);
const rt::Color kWaffleBase = Rgb(250, 238, 218);
const rt::Color kBatter = Rgb(250, 226, 150);
const rt::Color kWaffle = Rgb(226, 162, 62);
const rt::Color kSteam = Rgb(255, 255, 255, 200);
const rt::Color kCartPink = Rgb(255, 140, 190);
const rt::Color kCartWhite = Rgb(255, 246, 250);
const rt::Color kBowl = Rgb(205, 214, 224);
const rt::Color kStick = Rgb(250, 244, 228);
const rt::Color kPinkFloss = Rgb(255, 150, 205);
const rt::Color kBlueFloss = Rgb(130, 200, 255);
const rt::Color kSparkle = Rgb(255, 245, 160);

// --- juice machines ----------------------------------------------------------------------------

// A box collider that food stands or lands on; taps pass through it.
void AddSurface(rt::GameObject& object, rt::Vector3 center, rt::Vector3 size) {
    rt::BoxCollider& box = object.AddComponent<rt::BoxCollider>();
    box.center = center;
    box.size = size;
    object.SetLayer(kSurfaceLayer);
}

// A food item of a station's stack: a body and a collider of `size` standing on its origin.
FoodObject& AddStackFood(rt::GameObject& piece, FoodInfo::FoodName kind, FoodInfo::State state,
                         int dish, rt::Vector3 size) {
    piece.AddComponent<rt::Rigidbody>().mass = 0.3f;
    rt::BoxCollider& box = piece.AddComponent<rt::BoxCollider>();
    box.center = {0, size.y / 2, 0};
    box.size = size;
    FoodObject& food = piece.AddComponent<FoodObject>();
    food.myName = kind;
    food.state = state;
    food.lastStateNum = dish;
    return food;
}

// The stream's picture: opaque white down the middle of the texture, clear at both ends. The
// stream logic slides it along the stream: at offset -0.81 (rest) only the clear end shows, at
// -0.25 the stream pours, and sliding on to 3 lets it run out into the cup.
std::shared_ptr<const rt::Texture> StreamTexture() {
    constexpr int kWidth = 4, kHeight = 64;
    auto texture = std::make_shared<rt::Texture>();
    texture->image = rt::Picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const float t = static_cast<float>(y) / (kHeight - 1);
        const uint8_t alpha = t >= 0.03f && t <= 0.8f ? 235 : 0;
        for (int x = 0; x < kWidth; ++x)
            texture->image.Set(x, y, rt::Color32(255, 255, 255, alpha));
    }
    return texture;
}

// The stream hangs from the spout to below the counter: only its upper part (the share of the
// texture that pours) is seen, the rest runs on hidden inside the counter.
constexpr float kStreamVisible = 1.3f;
constexpr float kStreamHidden = 1.1f;
constexpr float kStreamRest = -0.81f;

void BuildCupRack(Shapes& shapes, rt::GameObject& machine) {
    rt::GameObject& rack = shapes.Group(&machine, "Cups", kJuiceCupOffset);
    auto glass = shapes.Lathe(
        "cupGlass",
        {{0, 0}, {0.26f, 0}, {0.32f, 0.76f}, {0.29f, 0.76f}, {0.24f, 0.06f}, {0, 0.06f}});
    auto juice =
        shapes.Lathe("cupJuice", {{0, 0.06f}, {0.245f, 0.06f}, {0.285f, 0.66f}, {0, 0.66f}});
    auto glassPaint = shapes.Paint(kCupGlass, rt::ShaderKind::Transparent);
    for (int i = 0; i < kCupsPerRack; ++i) {
        rt::GameObject& cup = shapes.Group(&rack, "Cup" + std::to_string(i));
        shapes.Shape(cup, "Glass", {}, glass, glassPaint);
        // Empty until the machine fills it: the juice grows from the cup's floor.
        shapes.Shape(cup, "Juice", {{0, 0, 0}, {0, 0, 0}}, juice, Shapes::OwnPaint(kJuiceStart))
            .AddComponent<WaterTest>()
            .myType = WaterTest::MyType::Last;
        AddStackFood(cup, FoodInfo::FoodName::Juice, FoodInfo::State::Move, 0,
                     {0.62f, 0.8f, 0.62f});
        shapes.Cylinder(cup, "Straw", {{0.12f, 0.75f, 0.05f}, {0.05f, 0.9f, 0.05f}, {0, 0, -12}},
                        kStrawRed);
        // Only the front cup waits under the spout; the next one shows when it is taken.
        cup.SetActive(i == 0);
    }
}

void BuildMachineBody(Shapes& shapes, rt::GameObject& machine) {
    rt::GameObject& body = shapes.Group(&machine, "Body");
    const float base = kCounterTop - kJuiceTankY, tankBottom = -0.33f;
    // The column hides the tank's juice while the tank is empty (down at local y -0.7).
    shapes.Box(body, "Column",
               {{0, (base + tankBottom) / 2, 0.15f}, {1.3f, tankBottom - base, 1.3f}},
               kMachineBody);
    shapes.Panel(body, "Front", {0, (base + tankBottom) / 2, -0.51f}, {1.3f, tankBottom - base},
                 kMachineBody);
    shapes.Box(body, "Arm", {{kJuiceCupOffset.x, -0.72f, -0.35f}, {0.5f, 0.26f, 0.8f}},
               kMachineBody);
    shapes.Cylinder(body, "Spout",
                    {{kJuiceCupOffset.x, -0.88f, kJuiceCupOffset.z}, {0.16f, 0.14f, 0.16f}},
                    kMachineDark);
    // The cup stands on the tray; the pressed fruit lands on the hopper under the lid.
    AddSurface(shapes.Box(body, "DripTray",
                          {{kJuiceCupOffset.x, base + 0.07f, kJuiceCupOffset.z - 0.05f},
                           {0.9f, 0.14f, 0.8f}},
                          kMachineDark),
               {}, {1, 1, 1});
    AddSurface(shapes.Group(&body, "Hopper", {0, 0.45f, 0}), {}, {1.0f, 0.1f, 1.0f});
    shapes.Torus(body, "TankRing", {{0, tankBottom, 0}, {1.16f, 1.16f, 1.16f}}, 0.1f, kMachineTrim);
}

rt::GameObject& BuildJuiceMachine(Shapes& shapes, rt::GameObject& parent, std::string name,
                                  rt::Vector3 position,
                                  const std::shared_ptr<const rt::Texture>& streamTexture) {
    rt::GameObject& machine = shapes.Group(&parent, std::move(name), position);
    // 0: the press lid, turning up about its back edge.
    rt::GameObject& lid = shapes.Group(&machine, "Lid", {0, 0.6f, 0.58f});
    shapes.Cylinder(lid, "Cover", {{0, 0.04f, -0.58f}, {1.22f, 0.1f, 1.22f}}, kMachineBody);
    shapes.Sphere(lid, "Dome", {{0, 0.09f, -0.58f}, {1.0f, 0.36f, 1.0f}}, kMachineBody);
    shapes.Sphere(lid, "Knob", {{0, 0.28f, -0.58f}, {0.24f, 0.16f, 0.24f}}, kMachineTrim);
    // 1: the juice in the tank, empty (down inside the column) until a fruit is pressed.
    shapes
        .Shape(machine, "Tank", {{0, -0.7f, 0}, {1.0f, 0.7f, 1.0f}}, shapes.CylinderMesh(),
               Shapes::OwnPaint(kJuiceStart))
        .AddComponent<WaterTest>()
        .myType = WaterTest::MyType::First;
    // 2: the stream from the spout into the cup.
    // The texture's v runs from the hidden lower end (0) up to the spout (1).
    auto streamMesh =
        shapes.Lathe("stream", {{0.07f, -(kStreamVisible + kStreamHidden)}, {0.07f, 0}});
    auto stream = Shapes::OwnPaint(rt::Color::White(), rt::ShaderKind::Transparent);
    stream->mainTexture = streamTexture;
    stream->SetTextureOffset("_MainTex", {0, kStreamRest});
    shapes
        .Shape(machine, "Stream", {{kJuiceCupOffset.x, -0.92f, kJuiceCupOffset.z}}, streamMesh,
               stream)
        .AddComponent<WaterTest>()
        .myType = WaterTest::MyType::Water;
    // 3: the glass of the tank; 4: the machine.
    shapes.Shape(machine, "Glass", {{0, 0.13f, 0}, {1.12f, 0.92f, 1.12f}}, shapes.CylinderMesh(),
                 shapes.Paint(kGlass, rt::ShaderKind::Transparent));
    BuildMachineBody(shapes, machine);
    // 5: the cups.
    BuildCupRack(shapes, machine);
    machine.SetActive(false);
    return machine;
}

// --- waffle irons ------------------------------------------------------------------------------

std::shared_ptr<rt::Mesh> WaffleMesh(Shapes& shapes) {
    return shapes.Mesh("waffle", [] {
        std::vector<std::shared_ptr<rt::Mesh>> parts{
            Transformed(*rt::MakeBox({1.2f, 0.1f, 1.2f}), rt::Matrix4x4::Translate({0, 0.05f, 0}))};
        constexpr int kGrid = 4;
        constexpr float kCell = 0.27f;
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j)
                parts.push_back(Transformed(
                    *rt::MakeBox({0.2f, 0.07f, 0.2f}),
                    rt::Matrix4x4::Translate({(i - 1.5f) * kCell, 0.13f, (j - 1.5f) * kCell})));
        return Merged(parts);
    });
}

// The cooking face of an iron: a plate with a grid of square bosses on its +y side.
std::shared_ptr<rt::Mesh> IronGridMesh(Shapes& shapes) {
    return shapes.Mesh("ironGrid", [] {
        std::vector<std::shared_ptr<rt::Mesh>> parts{Transformed(
            *rt::MakeBox({1.36f, 0.04f, 1.36f}), rt::Matrix4x4::Translate({0, -0.02f, 0}))};
        constexpr int kGrid = 4;
        constexpr float kCell = 0.3f;
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j)
                parts.push_back(Transformed(
                    *rt::MakeBox({0.2f, 0.05f, 0.2f}),
                    rt::Matrix4x4::Translate({(i - 1.5f) * kCell, 0.025f, (j - 1.5f) * kCell})));
        return Merged(parts);
    });
}

// A lid standing open behind its iron; the waffle logic closes it by turning it to local
// (255, 0, 0), which lays the look flat over the iron.
void BuildWaffleLid(Shapes& shapes, rt::GameObject& station, int side, float x) {
    constexpr float kHalf = 0.75f;
    constexpr float kOpenTilt = 105;  // 360 - 255: the turn that closes the lid
    rt::GameObject& lid = shapes.Group(&station, side == 0 ? "LidLeft" : "LidRight",
                                       {x, 0.25f, kWaffleIronZ + kHalf});
    const rt::Quaternion open = rt::Quaternion::Euler(kOpenTilt, 0, 0);
    rt::GameObject& look =
        shapes.Group(&lid, "Look", open * rt::Vector3{0, 0, -kHalf}, {kOpenTilt, 0, 0});
    shapes.Box(look, "Shell", {{0, 0.1f, 0}, {1.5f, 0.16f, 1.5f}}, kIron);
    // The grid faces the iron when the lid is closed, and the camera while it stands open.
    shapes.Shape(look, "Grid", {{0, 0.02f, 0}, {1, 1, 1}, {180, 0, 0}}, IronGridMesh(shapes),
                 shapes.Paint(kIronPlate));
    shapes.Box(look, "Grip", {{0, 0.12f, -kHalf - 0.12f}, {0.5f, 0.1f, 0.25f}}, kMachineDark);
}

rt::GameObject& BuildWaffleStack(Shapes& shapes, rt::GameObject& station, int side, float x) {
    rt::GameObject& stack =
        shapes.Group(&station, side == 0 ? "StackLeft" : "StackRight", {x, 0, kWaffleIronZ});
    auto mesh = WaffleMesh(shapes);
    auto paint = shapes.Paint(kWaffle);
    for (int i = 0; i < kWafflesPerStack; ++i) {
        // Named by its iron: once taken it leaves the stack for the station.
        rt::GameObject& waffle =
            shapes.Group(&stack, (side == 0 ? "WaffleL" : "WaffleR") + std::to_string(i));
        shapes.Shape(waffle, "Model", {}, mesh, paint);
        AddStackFood(waffle, FoodInfo::FoodName::Waffle, FoodInfo::State::Waffle, kWaffleDish,
                     {1.2f, 0.2f, 1.2f});
        waffle.SetActive(false);
    }
    return stack;
}

void BuildWaffleBody(Shapes& shapes, rt::GameObject& station) {
    rt::GameObject& body = shapes.Group(&station, "Body");
    const float base = kCounterTop - kWafflePos.y;
    const float baseDepth = 2.6f, baseZ = kWaffleIronZ + 0.4f;
    shapes.Box(body, "Base", {{0, (base - 0.25f) / 2, baseZ}, {3.8f, -0.25f - base, baseDepth}},
               kWaffleBase);
    shapes.Panel(body, "Front", {0, (base - 0.25f) / 2, baseZ - baseDepth / 2 - 0.01f},
                 {3.8f, -0.25f - base}, kWaffleBase);
    for (float x : {-kWaffleIronX, kWaffleIronX}) {
        // The waffle lies on its iron.
        AddSurface(shapes.Box(body, x < 0 ? "IronLeft" : "IronRight",
                              {{x, -0.13f, kWaffleIronZ}, {1.6f, 0.26f, 1.6f}}, kIron),
                   {}, {1, 1, 1});
        shapes.Shape(body, x < 0 ? "GridLeft" : "GridRight", {{x, -0.05f, kWaffleIronZ}},
                     IronGridMesh(shapes), shapes.Paint(kIronPlate));
    }
}

// --- cotton-candy machine ------------------------------------------------------------------------

std::shared_ptr<rt::Mesh> StickMesh(Shapes& shapes) {
    // Along local +z from the candy's origin: the candy logic turns the stick so that, once it
    // has spun, +z points up.
    return shapes.Mesh("candyStick", [] {
        return Transformed(
            *rt::MakeCylinder(0.035f, 0.9f, 8),
            rt::Matrix4x4::TRS({0, 0, 0.45f}, rt::Quaternion::Euler(90, 0, 0), rt::Vector3::One()));
    });
}

void BuildCandyHolder(Shapes& shapes, rt::GameObject& pool, const std::string& name,
                      const std::string& side, rt::Color floss, int dish) {
    rt::GameObject& holder = shapes.Group(&pool, name);
    for (int i = 0; i < kCandiesPerColour; ++i) {
        // Hidden and shrunk to nothing until the machine grows it; named by colour and head, as
        // a grown candy leaves its holder for the play field.
        rt::GameObject& candy = shapes.Group(&holder, "Candy" + name + side + std::to_string(i));
        rt::GameObject& stick = shapes.Shape(candy, "Stick", {{}, {1, 1, 1}, {0, 45, 90}},
                                             StickMesh(shapes), shapes.Paint(kStick));
        shapes.Shape(stick, "Floss", {{0, 0, 0.9f}, {0, 0, 0}, {90, 0, 0}}, shapes.SphereMesh(),
                     Shapes::OwnPaint(floss));
        // Busy until it has spun and popped; it stands on its kinematic body over the head.
        FoodObject& food = AddStackFood(candy, FoodInfo::FoodName::Candy, FoodInfo::State::Move,
                                        dish, {0.9f, 1.4f, 0.9f});
        candy.GetComponent<rt::Rigidbody>()->isKinematic = true;
        food.smokeEffect = {};
        candy.SetLocalScale(rt::Vector3::Zero());
        candy.SetActive(false);
    }
}

rt::GameObject& BuildCandyHead(Shapes& shapes, rt::GameObject& machine, int side) {
    rt::GameObject& head = shapes.Group(&machine, side == 0 ? "HeadLeft" : "HeadRight",
                                        {(side == 0 ? -1 : 1) * kCandyHeadX, 0.62f, 0});
    auto bowl = shapes.Lathe(
        "candyBowl",
        {{0, 0}, {0.72f, 0.08f}, {0.8f, 0.56f}, {0.74f, 0.56f}, {0.66f, 0.13f}, {0, 0.06f}});
    shapes.Shape(head, "Bowl", {}, bowl, shapes.Paint(kBowl));                               // 0
    shapes.Cylinder(head, "Spinner", {{0, 0.12f, 0}, {0.36f, 0.14f, 0.36f}}, kMachineDark);  // 1
    AddEffect(shapes, head, "Sparkles", {0, 0.5f, 0}, kSparkle, true);                       // 2
    rt::GameObject& pool = shapes.Group(&head, "Pool", {0, 0.18f, 0});                       // 3
    const std::string letter = side == 0 ? "L" : "R";
    BuildCandyHolder(shapes, pool, "Pink", letter, kPinkFloss, kPinkCandyDish);
    BuildCandyHolder(shapes, pool, "Blue", letter, kBlueFloss, kBlueCandyDish);
    return head;
}

void BuildCandyCart(Shapes& shapes, rt::GameObject& machine) {
    rt::GameObject& cart = shapes.Group(&machine, "Cart");
    shapes.Box(cart, "Top", {{0, 0.55f, 0}, {3.7f, 0.14f, 1.6f}}, kCartWhite);
    shapes.Box(cart, "Body", {{0, 0.24f, 0}, {3.7f, 0.48f, 1.5f}}, kCartWhite);
    constexpr int kStripes = 8;
    for (int i = 0; i < kStripes; ++i)
        shapes.Panel(cart, "Stripe" + std::to_string(i),
                     {-1.85f + 3.7f * (i + 0.5f) / kStripes, 0.24f, -0.76f},
                     {3.7f / kStripes, 0.48f}, i % 2 ? kCartWhite : kCartPink);
}

}  // namespace

void BuildJuiceMachines(BuildContext& build, rt::GameObject& parent) {
    auto texture = StreamTexture();
    build.refs.stage->juice[0] =
        &BuildJuiceMachine(build.shapes, parent, "Juice0", kJuiceLeftPos, texture);
    build.refs.stage->juice[1] =
        &BuildJuiceMachine(build.shapes, parent, "Juice1", kJuiceRightPos, texture);
    // The machines' logic stays awake while they are hidden, for the day reset.
    build.shapes.Group(&parent, "JuiceMachines").AddComponent<JuiceController>().juiceMachien =
        build.refs.stage->juice;
}

void BuildWaffleIrons(BuildContext& build, rt::GameObject& parent) {
    Shapes& shapes = build.shapes;
    rt::GameObject& station = shapes.Group(&parent, "WaffleIrons", kWafflePos);
    const float irons[2] = {-kWaffleIronX, kWaffleIronX};
    for (int side = 0; side < 2; ++side)
        BuildWaffleLid(shapes, station, side, irons[side]);
    auto batter = shapes.Mesh("batter", [] { return rt::MakeCylinder(0.425f, 0.5f, 24); });
    for (int side = 0; side < 2; ++side)
        shapes
            .Shape(station, side == 0 ? "BatterLeft" : "BatterRight",
                   {{irons[side], 0.06f, kWaffleIronZ}, {0, 0.234f, 0}}, batter,
                   shapes.Paint(kBatter))
            .SetActive(false);
    for (int side = 0; side < 2; ++side)
        BuildWaffleStack(shapes, station, side, irons[side]);
    // The four steam puffs of the lids' reopening: two per iron.
    WaffleController& logic = station.AddComponent<WaffleController>();
    for (int side = 0; side < 2; ++side)
        for (float dx : {-0.45f, 0.45f})
            logic.makeEffect.push_back(
                &AddEffect(shapes, station, "Steam" + std::to_string(side) + (dx < 0 ? "A" : "B"),
                           {irons[side] + dx, 0.3f, kWaffleIronZ}, kSteam, true));
    BuildWaffleBody(shapes, station);
    station.SetActive(false);
    build.refs.stage->waffle = &station;
}

void BuildCandyMachine(BuildContext& build, rt::GameObject& parent) {
    Shapes& shapes = build.shapes;
    rt::GameObject& machine = shapes.Group(&parent, "CandyMachine", kCandyPos);
    BuildCandyHead(shapes, machine, 0);
    BuildCandyHead(shapes, machine, 1);
    // 2, 3: where a sugar pours over head 0 and head 1.
    for (int side = 0; side < 2; ++side)
        shapes.Group(&machine, side == 0 ? "PourLeft" : "PourRight",
                     {(side == 0 ? -1 : 1) * kCandyHeadX, 2.2f, -0.3f});
    BuildCandyCart(shapes, machine);
    machine.AddComponent<CandyMachienController>();
    machine.SetActive(false);
    build.refs.stage->candy = &machine;
}

}  // namespace scene::stations
