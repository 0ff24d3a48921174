// The food items of the FoodObject kinds in the crates: shrimp, paprika, tomato, onion and
// doughnut (grilled or fried), mango, kiwi and strawberry (cut on the boards), and the station
// tools that go back to their crate: the dough bowl (waffles, churros) and the sugars (cotton
// candy).
//
// The kinds the boards cut lie along x in their crates and on the boards, so that the knife,
// which moves along x, cuts them into rounds. Their models are closed meshes (the cut pieces
// must be closed too); a stem or leaves are a part of their own, a hair above the fruit, drawn
// with a material of their own (submesh 1): the cooking recolours only the fruit's.

#include <cmath>
#include <string>
#include <vector>

#include "chopping/reset_slice_obj.h"
#include "food/all_food_info.h"
#include "food/churros_reset.h"
#include "food/food_object.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_generators.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite.h"
#include "scene/foods.h"
#include "scene/layout.h"

namespace scene::foods {

namespace {

using FoodInfo::FoodName;

constexpr float kPi = 3.14159265f;
constexpr int kSegments = 24;

const rt::Color kShrimpRaw = Rgb(168, 176, 196);
const rt::Color kShrimpGrilled = Rgb(255, 96, 58);
const rt::Color kFriedGold = Rgb(232, 166, 56);
const rt::Color kPaprikaRaw = Rgb(206, 30, 44);
const rt::Color kPaprikaGrilled = Rgb(72, 34, 18);
const rt::Color kTomatoRaw = Rgb(246, 88, 44);
const rt::Color kTomatoGrilled = Rgb(86, 40, 14);
const rt::Color kOnionRaw = Rgb(158, 59, 140);
const rt::Color kOnionGrilled = Rgb(84, 40, 56);
const rt::Color kDough = Rgb(240, 214, 160);
const rt::Color kDoughFrying = Rgb(206, 132, 52);
const rt::Color kChocolate = Rgb(94, 48, 28);
const rt::Color kStem = Rgb(70, 150, 50);
const rt::Color kLeaf = Rgb(52, 150, 58);
// Fruit drawn by its skin picture: the material is white, its fill light the fruit's hue.
const rt::Color kMangoHue = Rgb(240, 150, 50);
const rt::Color kKiwiHue = Rgb(140, 100, 60);
const rt::Color kStrawberryHue = Rgb(220, 34, 50);
const rt::Color kBowl = Rgb(110, 170, 230);
const rt::Color kWhisk = Rgb(200, 206, 214);
const rt::Color kNozzle = Rgb(236, 236, 240);
const rt::Color kChurroRaw = Rgb(244, 214, 150);
const rt::Color kChurroFried = Rgb(200, 120, 40);
const rt::Color kCinnamonSugar = Rgb(250, 236, 210);
const rt::Color kPinkSugar = Rgb(255, 120, 190);
const rt::Color kBlueSugar = Rgb(90, 170, 255);
const rt::Color kShakerCap = Rgb(250, 250, 250);
const rt::Color kSprinkles[] = {Rgb(255, 111, 168), Rgb(255, 225, 77), Rgb(92, 200, 255),
                                Rgb(255, 255, 255), Rgb(123, 224, 123)};

// Sizes (world units): each kind's length along x, height and depth.
constexpr rt::Vector3 kShrimp{0.6f, 0.2f, 0.34f};
constexpr float kRound = 0.42f;
constexpr rt::Vector3 kDoughnut{0.56f, 0.18f, 0.56f};
constexpr rt::Vector3 kPaprika{kRound, kRound, kRound * 0.95f};
constexpr rt::Vector3 kTomato{kRound * 0.86f, kRound, kRound};
constexpr rt::Vector3 kMango{0.5f, 0.36f, 0.38f};
constexpr rt::Vector3 kKiwi{0.44f, 0.34f, 0.34f};
constexpr rt::Vector3 kStrawberry{kRound, kRound * 0.86f, kRound * 0.86f};

// Lays a shape made upright (along y) on its side, its top towards -x, at `size` (x the length).
rt::Matrix4x4 OnItsSide(rt::Vector3 size) {
    return rt::Matrix4x4::TRS({}, rt::Quaternion::Euler(0, 0, 90), {size.y, size.x, size.z});
}

// A lathe's top `part` (a stem, leaves) a hair above its tip, as its own closed mesh.
std::shared_ptr<rt::Mesh> Above(const rt::Mesh& part, float y) {
    return Transformed(part, rt::Matrix4x4::Translate({0, y + 0.002f, 0}));
}

// The item: body and collider on the object, the model as child 0 at the object's origin.
FoodObject& AddFoodObject(rt::GameObject& item, FoodName kind, rt::Color grillCol,
                          rt::Vector3 colliderSize) {
    item.AddComponent<rt::Rigidbody>().mass = 0.3f;
    item.AddComponent<rt::BoxCollider>().size = colliderSize;
    FoodObject& food = item.AddComponent<FoodObject>();
    food.myName = kind;
    food.cookTime = 0.01f;
    food.grillCol = grillCol;
    food.smokeEffect = SmokePuff();
    food.lastStateNum = -1;
    return food;
}

// A model with its own body material (recoloured as it cooks) and shared materials for its
// other submeshes.
rt::GameObject& Model(rt::GameObject& item, std::shared_ptr<rt::Mesh> mesh,
                      std::vector<std::shared_ptr<rt::Material>> materials) {
    rt::GameObject& model = item.GetScene().CreateObject("Model", &item);
    model.AddComponent<rt::MeshFilter>().mesh = std::move(mesh);
    model.AddComponent<rt::MeshRenderer>().materials = std::move(materials);
    return model;
}

// A cuttable model: it goes back to its item when the knife has cut it.
void Cuttable(rt::GameObject& model) {
    model.AddComponent<ResetSliceObj>();
}

std::shared_ptr<rt::Material> SkinPaint(rt::Color hue, std::shared_ptr<const rt::Texture> skin) {
    auto paint = Shapes::OwnPaint(hue);
    paint->SetColor("_Color", rt::Color::White());
    paint->mainTexture = std::move(skin);
    return paint;
}

// Crumbs of fried batter over white, for the golden looks.
std::shared_ptr<const rt::Texture> Batter() {
    return Skin(64, 64, [](float u, float v) {
        const int cell = static_cast<int>(u * 24) * 13 + static_cast<int>(v * 24) * 7;
        return cell % 5 == 0 ? rt::Color32(196, 150, 100) : rt::Color32(255, 255, 255);
    });
}

// The golden look of fried food: its own material, so that each fried item keeps its shine.
std::shared_ptr<rt::Material> FriedPaint(Shapes& shapes) {
    auto paint = Shapes::OwnPaint(kFriedGold);
    paint->mainTexture = shapes.Texture("batter", Batter);
    return paint;
}

// --- grilled and fried -------------------------------------------------------------------------

// A shrimp curled into an arc, its tail fanned at one end, as one mesh.
std::shared_ptr<rt::Mesh> ShrimpMesh(Shapes& shapes) {
    return shapes.Mesh("shrimp", [] {
        std::vector<std::shared_ptr<rt::Mesh>> parts;
        constexpr int kBodySegments = 6;
        for (int i = 0; i < kBodySegments; ++i) {
            const float t = i / (kBodySegments - 1.0f), angle = -130 + 200 * t;
            const float radius = 0.2f, thick = 0.19f - 0.09f * t;
            const rt::Vector3 at{radius * std::cos(angle * kPi / 180), 0,
                                 radius * std::sin(angle * kPi / 180)};
            parts.push_back(Transformed(*rt::MakeSphere(0.5f, 12, 8),
                                        rt::Matrix4x4::TRS(at, rt::Quaternion::Euler(0, -angle, 0),
                                                           {thick * 1.4f, thick, thick})));
        }
        const float tail = 70 * kPi / 180;
        parts.push_back(Transformed(
            *rt::MakeCone(0.5f, 1, 12),
            rt::Matrix4x4::TRS({0.25f * std::cos(tail), 0, 0.25f * std::sin(tail)},
                               rt::Quaternion::Euler(0, -160, 90), {0.18f, 0.18f, 0.06f})));
        return Merged(parts);
    });
}

void BuildShrimp(Shapes& shapes, rt::GameObject& item) {
    Model(item, ShrimpMesh(shapes), {Shapes::OwnPaint(kShrimpRaw)});
    // Fried: the same shrimp in a thick golden batter coat.
    rt::GameObject& fried = shapes.Shape(item, "Fried", {{0, 0.01f, 0}, {1.14f, 1.3f, 1.14f}},
                                         ShrimpMesh(shapes), FriedPaint(shapes));
    fried.SetActive(false);
    AddFoodObject(item, FoodName::Shrimp, kShrimpGrilled, kShrimp);
}

void BuildOnion(Shapes& shapes, rt::GameObject& item) {
    auto onion = shapes.Mesh("onion", [] {
        return Transformed(*rt::MakeLathe({{0, -0.5f},
                                           {0.16f, -0.47f},
                                           {0.4f, -0.3f},
                                           {0.5f, -0.04f},
                                           {0.45f, 0.2f},
                                           {0.28f, 0.4f},
                                           {0.1f, 0.52f},
                                           {0.04f, 0.64f},
                                           {0, 0.64f}},
                                          kSegments),
                           rt::Matrix4x4::Scale({kRound, kRound * 0.9f, kRound}));
    });
    auto paint = Shapes::OwnPaint(kOnionRaw);
    // Paler lines along the layers.
    paint->mainTexture = shapes.Texture("onionLayers", [] {
        return Skin(64, 8, [](float u, float) {
            return std::fmod(u * 12, 1.0f) < 0.12f ? rt::Color32(240, 200, 236)
                                                   : rt::Color32(255, 255, 255);
        });
    });
    Model(item, onion, {paint});
    // Fried: three golden onion rings leaning on one another.
    rt::GameObject& rings = shapes.Group(&item, "Fried");
    auto ring = shapes.Mesh("onionRing", [] { return rt::MakeTorus(0.17f, 0.055f, 20, 8); });
    const std::shared_ptr<rt::Material> gold = FriedPaint(shapes);
    const Place places[] = {{{-0.08f, -0.1f, 0.02f}, {1, 1, 1}, {0, 0, 8}},
                            {{0.09f, -0.04f, -0.05f}, {0.92f, 1, 0.92f}, {14, 0, -6}},
                            {{0, 0.05f, 0.06f}, {0.86f, 1, 0.86f}, {-10, 0, 12}}};
    for (size_t i = 0; i < std::size(places); ++i)
        shapes.Shape(rings, "Ring" + std::to_string(i), places[i], ring, gold);
    rings.SetActive(false);
    AddFoodObject(item, FoodName::Onion, kOnionGrilled, {kRound * 0.9f, kRound, kRound * 0.9f});
}

void BuildDoughnut(Shapes& shapes, rt::GameObject& item) {
    auto ring = shapes.Mesh("doughnut", [] {
        return rt::MakeTorus(kDoughnut.x * 0.34f, kDoughnut.y * 0.5f, kSegments, 12);
    });
    Model(item, ring, {Shapes::OwnPaint(kDough)});
    // Fried: golden brown, glazed with chocolate on top and sprinkled.
    rt::GameObject& fried = shapes.Group(&item, "Fried");
    shapes.Shape(fried, "Dough", {{}, {1.05f, 1.05f, 1.05f}}, ring, shapes.Paint(kDoughFrying));
    shapes.Shape(fried, "Glaze", {{0, 0.05f, 0}, {1.07f, 0.6f, 1.07f}}, ring,
                 shapes.Paint(kChocolate));
    for (int i = 0; i < 12; ++i) {
        const float angle = i * 2 * kPi / 12 + 0.3f * (i % 3);
        const float r = kDoughnut.x * (0.26f + 0.1f * (i % 2));
        shapes.Box(fried, "Sprinkle" + std::to_string(i),
                   {{r * std::cos(angle), 0.11f, r * std::sin(angle)},
                    {0.06f, 0.015f, 0.018f},
                    {0, static_cast<float>(i * 47), 0}},
                   kSprinkles[static_cast<size_t>(i) % std::size(kSprinkles)]);
    }
    fried.SetActive(false);
    AddFoodObject(item, FoodName::Doughnut, kDoughFrying, kDoughnut);
}

// --- station tools -----------------------------------------------------------------------------

constexpr float kBowlRadius = 0.36f;
constexpr float kChurroLength = 1.3f;
// A churro waits in its holder squeezed to this share of its length; pressing grows it out.
constexpr float kChurroSqueezed = 0.05f;
// The churros' holder lies behind the bowl, so that, as the bowl draws back towards the front
// over the fryer, the churro it leaves behind lies over the basket.
constexpr rt::Vector3 kChurrosHolder{0, -0.1f, 1.45f};

// A churro: a ridged stick of dough along +z from its origin; fried, golden and sugared.
void BuildChurro(Shapes& shapes, rt::GameObject& holder, int index) {
    rt::GameObject& churro = shapes.Group(&holder, "Churros" + std::to_string(index));
    churro.SetLocalScale({1, 1, kChurroSqueezed});
    auto stick = shapes.Mesh("churro", [] {
        return Transformed(*rt::MakeCylinder(0.09f, kChurroLength, 8),
                           rt::Matrix4x4::TRS({0, 0, kChurroLength / 2},
                                              rt::Quaternion::Euler(90, 0, 0), rt::Vector3::One()));
    });
    Model(churro, stick, {Shapes::OwnPaint(kChurroRaw)});
    rt::GameObject& fried = shapes.Group(&churro, "Fried");
    shapes.Shape(fried, "Dough", {{}, {1.15f, 1.15f, 1.0f}}, stick, FriedPaint(shapes));
    for (int i = 0; i < 5; ++i)
        shapes.Box(fried, "Sugar" + std::to_string(i),
                   {{0.04f * (i % 2 ? 1 : -1), 0.1f, 0.15f + 0.24f * i}, {0.05f, 0.02f, 0.05f}},
                   kCinnamonSugar);
    fried.SetActive(false);
    churro.AddComponent<rt::Rigidbody>().mass = 0.2f;
    rt::BoxCollider& box = churro.AddComponent<rt::BoxCollider>();
    box.center = {0, 0, kChurroLength / 2};
    box.size = {0.22f, 0.22f, kChurroLength};
    FoodObject& food = churro.AddComponent<FoodObject>();
    food.myName = FoodName::Churros;
    // Busy until the fryer has fried it.
    food.state = FoodInfo::State::Move;
    food.lastStateNum = -1;
    churro.SetActive(false);
}

// The dough bowl: 0 the bowl (its child 0 the dough in it), 1 the whisk (child 0 its handle),
// 2 the piping nozzle, 3 the holder of its 24 churros.
void BuildDough(Shapes& shapes, rt::GameObject& item) {
    auto bowl = shapes.Lathe("doughBowl", {{0, 0},
                                           {kBowlRadius * 0.7f, 0},
                                           {kBowlRadius, 0.26f},
                                           {kBowlRadius * 0.92f, 0.26f},
                                           {kBowlRadius * 0.64f, 0.04f},
                                           {0, 0.04f}});
    rt::GameObject& model = Model(item, bowl, {Shapes::OwnPaint(kBowl)});
    model.SetLocalPosition({0, -0.13f, 0});
    shapes.Sphere(model, "Dough", {{0, 0.2f, 0}, {0.6f, 0.14f, 0.6f}}, kDough);
    rt::GameObject& whisk = shapes.Group(&item, "Whisk", {0.12f, 0.12f, 0.05f}, {0, 0, -25});
    shapes.Cylinder(whisk, "Handle", {{0, 0.18f, 0}, {0.05f, 0.36f, 0.05f}}, kWhisk);
    shapes.Cylinder(item, "Nozzle", {{0, -0.02f, kBowlRadius}, {0.1f, 0.1f, 0.1f}, {90, 0, 0}},
                    kNozzle);
    rt::GameObject& holder = shapes.Group(&item, "Churros", kChurrosHolder);
    for (int i = 0; i < ChurrosReset::kChurros; ++i)
        BuildChurro(shapes, holder, i);
    holder.AddComponent<ChurrosReset>();
    AddFoodObject(item, FoodName::Dough, kDough, {2 * kBowlRadius, 0.26f, 2 * kBowlRadius});
}

// A sugar shaker: 0 the shaker (its child 0 the cap, child 1 the sugar it pours, with a body of
// its own), lying in its crate on its kinematic body.
void BuildSugar(Shapes& shapes, rt::GameObject& item, FoodName kind) {
    const rt::Color colour = kind == FoodName::PinkSugar ? kPinkSugar : kBlueSugar;
    auto jar = shapes.Mesh("sugarJar", [] { return rt::MakeCylinder(0.16f, 0.5f, kSegments); });
    rt::GameObject& model = Model(item, jar, {Shapes::OwnPaint(colour)});
    shapes.Cylinder(model, "Cap", {{0, 0.28f, 0}, {0.34f, 0.08f, 0.34f}}, kShakerCap);
    rt::GameObject& pour =
        shapes.Cylinder(model, "Pour", {{0.003f, -0.01f, 0.85f}, {0.08f, 0.6f, 0.08f}}, colour);
    rt::Rigidbody& grains = pour.AddComponent<rt::Rigidbody>();
    grains.isKinematic = true;
    grains.useGravity = false;
    pour.SetActive(false);
    FoodObject& food = AddFoodObject(item, kind, colour, {0.34f, 0.56f, 0.34f});
    item.GetComponent<rt::Rigidbody>()->isKinematic = true;
    food.lastStateNum = -1;
}

// --- cut on the boards -------------------------------------------------------------------------

void BuildPaprika(Shapes& shapes, rt::GameObject& item) {
    const rt::Vector3 size = kPaprika;
    auto pepper = shapes.Mesh("paprika", [size] {
        auto body = rt::MakeLathe({{0, -0.5f},
                                   {0.3f, -0.47f},
                                   {0.46f, -0.3f},
                                   {0.5f, 0},
                                   {0.47f, 0.3f},
                                   {0.34f, 0.47f},
                                   {0.1f, 0.5f},
                                   {0, 0.5f}},
                                  kSegments);
        auto stem = Above(*rt::MakeCylinder(0.07f, 0.26f, 10), 0.5f + 0.13f);
        return Layered({Transformed(*body, OnItsSide(size)), Transformed(*stem, OnItsSide(size))});
    });
    Cuttable(Model(item, pepper, {Shapes::OwnPaint(kPaprikaRaw), shapes.Paint(kStem)}));
    AddFoodObject(item, FoodName::Paprika, kPaprikaGrilled, {size.x, size.y * 0.9f, size.z * 0.9f});
}

void BuildTomato(Shapes& shapes, rt::GameObject& item) {
    const rt::Vector3 size = kTomato;
    auto tomato = shapes.Mesh("tomato", [size] {
        auto body = rt::MakeSphere(0.5f, kSegments, 12);
        auto calyx = Above(*rt::MakeCylinder(0.22f, 0.05f, 10), 0.5f + 0.025f);
        return Layered({Transformed(*body, OnItsSide(size)), Transformed(*calyx, OnItsSide(size))});
    });
    Cuttable(Model(item, tomato, {Shapes::OwnPaint(kTomatoRaw), shapes.Paint(kStem)}));
    AddFoodObject(item, FoodName::Tomato, kTomatoGrilled,
                  {size.x * 0.85f, size.y * 0.8f, size.z * 0.85f});
}

void BuildMango(Shapes& shapes, rt::GameObject& item) {
    const rt::Vector3 size = kMango;
    auto mango = shapes.Mesh("mango", [size] {
        return Transformed(*rt::MakeSphere(0.5f, kSegments, 12), OnItsSide(size));
    });
    // From green at the stalk's end through yellow to a red blush.
    auto skin = shapes.Texture("mangoSkin", [] {
        return Skin(8, 64, [](float, float v) {
            const rt::Color green = Rgb(120, 170, 50), yellow = Rgb(250, 190, 40),
                            red = Rgb(236, 84, 44);
            const rt::Color c = v > 0.5f ? rt::Color::Lerp(yellow, green, (v - 0.5f) * 2)
                                         : rt::Color::Lerp(red, yellow, v * 2);
            return c.ToColor32();
        });
    });
    Cuttable(Model(item, mango, {SkinPaint(kMangoHue, skin)}));
    AddFoodObject(item, FoodName::Manggo, rt::Color::Black(), size * 0.9f);
}

void BuildKiwi(Shapes& shapes, rt::GameObject& item) {
    const rt::Vector3 size = kKiwi;
    auto kiwi = shapes.Mesh("kiwi", [size] {
        return Transformed(*rt::MakeSphere(0.5f, kSegments, 12), OnItsSide(size));
    });
    // Brown with darker fuzz.
    auto skin = shapes.Texture("kiwiSkin", [] {
        return Skin(32, 32, [](float u, float v) {
            const int cell = static_cast<int>(u * 32) * 7 + static_cast<int>(v * 32) * 5;
            return cell % 3 == 0 ? rt::Color32(150, 110, 72) : rt::Color32(196, 156, 110);
        });
    });
    Cuttable(Model(item, kiwi, {SkinPaint(kKiwiHue, skin)}));
    AddFoodObject(item, FoodName::Kiwi, rt::Color::Black(), size * 0.9f);
}

void BuildStrawberry(Shapes& shapes, rt::GameObject& item) {
    const rt::Vector3 size = kStrawberry;
    auto berry = shapes.Mesh("strawberry", [size] {
        auto body = rt::MakeLathe({{0, -0.5f},
                                   {0.18f, -0.38f},
                                   {0.36f, -0.1f},
                                   {0.46f, 0.18f},
                                   {0.42f, 0.36f},
                                   {0.25f, 0.47f},
                                   {0, 0.5f}},
                                  kSegments);
        auto leaves = Above(*rt::MakeCone(0.36f, 0.08f, 8), 0.5f + 0.04f);
        return Layered(
            {Transformed(*body, OnItsSide(size)), Transformed(*leaves, OnItsSide(size))});
    });
    // Red, dotted with yellow seeds.
    auto skin = shapes.Texture("strawberrySkin", [] {
        return Skin(48, 48, [](float u, float v) {
            const float du = std::fmod(u * 16 + 0.5f * (static_cast<int>(v * 12) % 2), 1.0f);
            const float dv = std::fmod(v * 12, 1.0f);
            const bool seed = std::abs(du - 0.5f) < 0.12f && std::abs(dv - 0.5f) < 0.16f;
            return seed ? rt::Color32(255, 226, 120) : rt::Color32(226, 30, 46);
        });
    });
    Cuttable(Model(item, berry, {SkinPaint(kStrawberryHue, skin), Shapes::OwnPaint(kLeaf)}));
    AddFoodObject(item, FoodName::Strawberry, rt::Color::Black(), size * 0.9f);
}

}  // namespace

void BuildProduce(BuildContext& build, rt::GameObject& foods, FoodInfo::FoodName kind,
                  std::string name, rt::Vector3 at) {
    Shapes& shapes = build.shapes;
    rt::GameObject& item = shapes.Group(&foods, std::move(name), at);
    switch (kind) {
        case FoodName::Shrimp:
            BuildShrimp(shapes, item);
            break;
        case FoodName::Paprika:
            BuildPaprika(shapes, item);
            break;
        case FoodName::Tomato:
            BuildTomato(shapes, item);
            break;
        case FoodName::Onion:
            BuildOnion(shapes, item);
            break;
        case FoodName::Doughnut:
            BuildDoughnut(shapes, item);
            break;
        case FoodName::Manggo:
            BuildMango(shapes, item);
            break;
        case FoodName::Kiwi:
            BuildKiwi(shapes, item);
            break;
        case FoodName::Strawberry:
            BuildStrawberry(shapes, item);
            break;
        case FoodName::Dough:
            BuildDough(shapes, item);
            break;
        case FoodName::PinkSugar:
        case FoodName::BlueSugar:
            BuildSugar(shapes, item, kind);
            break;
        default:
            break;
    }
}

}  // namespace scene::foods
