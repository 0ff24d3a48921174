// The ingredient shelves (five box sets, one shown per day) low at the front of the kitchen,
// and the three serving plates on the window ledge.
//
// A plate's children: 0 the spot behind it where its guest stands, 1..4 its looks for the
// park, sakura, beach and land themes. The plate logic ignores colliders on children 1..3 and
// on its ignored layer, so the land look (child 4) lies on that layer.

#include "core/stage_manager.h"
#include "guests/guest_plate.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "scene/layout.h"
#include "scene/scene_build.h"

namespace scene {

namespace {

using namespace layout;

// One look per box set: how many crates it holds (one per ingredient of its days) and their
// colours. Sets 0 and 1 are the park's, 2 sakura's, 3 beach's and 4 land's.
struct BoxSetLook {
    int crates;
    rt::Color crate;
    rt::Color trim;
};
constexpr BoxSetLook kBoxSets[std::tuple_size_v<decltype(StageManager::boxSets)>] = {
    {2, Rgb(206, 150, 92), Rgb(150, 100, 56)},  {4, Rgb(206, 150, 92), Rgb(150, 100, 56)},
    {4, Rgb(170, 40, 44), Rgb(30, 26, 28)},     {4, Rgb(80, 190, 200), Rgb(250, 250, 245)},
    {4, Rgb(250, 140, 190), Rgb(140, 90, 200)},
};

// What food lands on: every plate look carries a collider of this size, its top at the look's
// surface.
constexpr rt::Vector3 kPlateSurface{1.44f, 0.12f, 1.0f};
// The plate's trigger, which notices the food that comes to rest on it.
constexpr rt::Vector3 kPlateCatch{1.5f, 0.9f, 1.1f};
constexpr float kShelfWidth = 6.3f;
constexpr float kShelfDepth = 1.7f;

const rt::Color kShelfBoard = Rgb(240, 232, 220);
const rt::Color kShelfFront = Rgb(150, 44, 42);

// The colliders of an open crate (floor and four walls) on a child of its own, on the layer
// that taps pass through.
void AddCrateWalls(rt::GameObject& crate) {
    rt::GameObject& walls = crate.GetScene().CreateObject("Walls", &crate);
    walls.SetLayer(kSurfaceLayer);
    const float h = kCrateSize.y, x = kCrateSize.x / 2, z = kCrateSize.z / 2, w = kCrateWall;
    const struct {
        rt::Vector3 center, size;
    } parts[] = {
        {{0, w / 2, 0}, {kCrateSize.x, w, kCrateSize.z}},
        {{-x + w / 2, h / 2, 0}, {w, h, kCrateSize.z}},
        {{x - w / 2, h / 2, 0}, {w, h, kCrateSize.z}},
        {{0, h / 2, -z + w / 2}, {kCrateSize.x, h, w}},
        {{0, h / 2, z - w / 2}, {kCrateSize.x, h, w}},
    };
    for (const auto& part : parts) {
        rt::BoxCollider& box = walls.AddComponent<rt::BoxCollider>();
        box.center = part.center;
        box.size = part.size;
    }
}

rt::GameObject& BuildBoxSet(Shapes& shapes, rt::GameObject& parent, int index) {
    const BoxSetLook& look = kBoxSets[index];
    rt::GameObject& set = shapes.Group(&parent, "BoxSet" + std::to_string(index), kShelfPos);
    shapes.Box(set, "Shelf", {{0, kShelfHeight - 0.09f, 0}, {kShelfWidth, 0.18f, kShelfDepth}},
               kShelfBoard);
    shapes.Panel(set, "Front", {0, (kShelfHeight - 0.18f) / 2, -kShelfDepth / 2},
                 {kShelfWidth, kShelfHeight - 0.18f}, kShelfFront);
    auto crate = shapes.Mesh("crate", [] { return MakeOpenBox(kCrateSize, kCrateWall); });
    const float step = kShelfWidth / look.crates;
    for (int i = 0; i < look.crates; ++i) {
        const float x = -kShelfWidth / 2 + step * (i + 0.5f);
        rt::GameObject& box = shapes.Shape(set, "Crate" + std::to_string(i), {{x, kShelfHeight, 0}},
                                           crate, shapes.Paint(look.crate));
        shapes.Box(box, "Label",
                   {{0, kCrateSize.y * 0.55f, -kCrateSize.z / 2 - 0.01f}, {0.7f, 0.16f, 0.02f}},
                   look.trim);
        AddCrateWalls(box);
    }
    set.SetActive(false);
    return set;
}

// --- plates ------------------------------------------------------------------------------------

const rt::Color kPorcelain = Rgb(252, 252, 250);
const rt::Color kPorcelainRim = Rgb(52, 112, 200);
const rt::Color kLacquer = Rgb(28, 24, 26);
const rt::Color kLacquerRed = Rgb(190, 30, 40);
const rt::Color kLeaf = Rgb(60, 170, 80);
const rt::Color kLeafRib = Rgb(200, 230, 150);
const rt::Color kHibiscus = Rgb(255, 90, 130);
const rt::Color kBoatRed = Rgb(230, 50, 50);
const rt::Color kBoatWhite = Rgb(255, 250, 240);

void BuildParkPlate(Shapes& shapes, rt::GameObject& plate) {
    rt::GameObject& look = shapes.Group(&plate, "ParkPlate");
    auto dish = shapes.Lathe("parkPlate", {{0, 0},
                                           {0.5f, 0},
                                           {0.7f, 0.1f},
                                           {0.72f, 0.13f},
                                           {0.66f, 0.13f},
                                           {0.5f, 0.05f},
                                           {0, 0.05f}});
    shapes.Shape(look, "Dish", {}, dish, shapes.Paint(kPorcelain));
    shapes.Torus(look, "Rim", {{0, 0.125f, 0}, {1.38f, 1.38f, 1.38f}}, 0.03f, kPorcelainRim);
}

void BuildSakuraPlate(Shapes& shapes, rt::GameObject& plate) {
    rt::GameObject& look = shapes.Group(&plate, "SakuraTray");
    shapes.Box(look, "Tray", {{0, 0.05f, 0}, {1.5f, 0.1f, 1.1f}}, kLacquer);
    shapes.Box(look, "Inlay", {{0, 0.105f, 0}, {1.3f, 0.01f, 0.9f}}, kLacquerRed);
}

void BuildBeachPlate(Shapes& shapes, rt::GameObject& plate) {
    rt::GameObject& look = shapes.Group(&plate, "BeachLeaf");
    shapes.Sphere(look, "Leaf", {{0, 0.03f, 0}, {1.8f, 0.06f, 1.0f}}, kLeaf);
    shapes.Box(look, "Rib", {{0, 0.06f, 0}, {1.6f, 0.02f, 0.05f}}, kLeafRib);
    shapes.Sphere(look, "Flower", {{0.72f, 0.1f, 0.25f}, {0.26f, 0.12f, 0.26f}}, kHibiscus);
}

void BuildLandPlate(Shapes& shapes, rt::GameObject& plate) {
    rt::GameObject& look = shapes.Group(&plate, "LandBoat");
    auto boat = shapes.Mesh("paperBoat", [] { return MakeOpenBox({1.4f, 0.22f, 0.9f}, 0.04f); });
    shapes.Shape(look, "Boat", {}, boat, shapes.Paint(kBoatRed));
    shapes.Box(look, "Liner", {{0, 0.05f, 0}, {1.3f, 0.02f, 0.8f}}, kBoatWhite);
    for (float z : {-0.2f, 0.2f})
        shapes.Box(look, z < 0 ? "StripeFront" : "StripeBack",
                   {{0, 0.12f, z * 2.3f}, {1.42f, 0.05f, 0.02f}}, kBoatWhite);
    SetLayerRecursively(look, kPlateIgnoredLayer);
}

rt::GameObject& BuildPlate(Shapes& shapes, rt::GameObject& parent, int index,
                           const rt::Vector3& position,
                           const std::shared_ptr<const rt::Sprite>& tick) {
    rt::GameObject& plate = shapes.Group(&parent, "Plate" + std::to_string(index), position);
    rt::BoxCollider& catcher = plate.AddComponent<rt::BoxCollider>();
    catcher.isTrigger = true;
    catcher.size = kPlateCatch;
    catcher.center = {0, kPlateCatch.y / 2, 0};
    shapes.Group(&plate, "GuestSpot", kGuestSpot);
    BuildParkPlate(shapes, plate);
    BuildSakuraPlate(shapes, plate);
    BuildBeachPlate(shapes, plate);
    BuildLandPlate(shapes, plate);
    for (int look = 1; look < plate.ChildCount(); ++look) {
        rt::BoxCollider& surface = plate.GetChild(look)->AddComponent<rt::BoxCollider>();
        surface.size = kPlateSurface;
        surface.center = {0, kPlateSurface.y / 2, 0};
    }
    GuestPlate& logic = plate.AddComponent<GuestPlate>();
    logic.plateNum = index;
    logic.saleCheckImage = tick;
    plate.SetActive(false);
    return plate;
}

}  // namespace

void BuildShelves(BuildContext& build) {
    rt::GameObject& shelves = build.shapes.Group(build.roots.playField, "Shelves");
    for (size_t i = 0; i < build.refs.stage->boxSets.size(); ++i)
        build.refs.stage->boxSets[i] = &BuildBoxSet(build.shapes, shelves, static_cast<int>(i));
}

void BuildPlates(BuildContext& build) {
    rt::GameObject& plates = build.shapes.Group(build.roots.playField, "Plates");
    static_assert(std::size(kPlatePlaces) == std::tuple_size_v<decltype(build.refs.stage->plates)>);
    const std::shared_ptr<const rt::Sprite> tick = build.sprites ? build.sprites("tick") : nullptr;
    for (size_t i = 0; i < build.refs.stage->plates.size(); ++i)
        build.refs.stage->plates[i] =
            &BuildPlate(build.shapes, plates, static_cast<int>(i), kPlatePlaces[i], tick);
}

}  // namespace scene
