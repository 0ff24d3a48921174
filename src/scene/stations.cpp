// The stations on the counter (grills, chopping boards, fryers; the juice, sweets and sushi
// stations in their own files), the pool of cut pieces and the trash can at the front right.

#include "scene/stations.h"

#include "chopping/slice_obj_move.h"
#include "chopping/slice_pooling_manager.h"
#include "chopping/slicer_plane.h"
#include "core/stage_manager.h"
#include "food/fried_controller.h"
#include "food/grill_position_check.h"
#include "guests/guest_tween.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_generators.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "scene/layout.h"

namespace scene {

namespace stations {

rt::GameObject& AddEffect(Shapes& shapes, rt::GameObject& parent, std::string name,
                          rt::Vector3 position, rt::Color color, bool rising) {
    rt::GameObject& object = shapes.Group(&parent, std::move(name), position);
    rt::ParticleSystem& particles = object.AddComponent<rt::ParticleSystem>();
    particles.startColor = color;
    particles.startSize = 0.22f;
    particles.startLifetime = 0.7f;
    particles.startSpeed = rising ? 1.2f : 2.5f;
    particles.gravityModifier = rising ? -0.15f : 0.6f;
    particles.coneAngle = rising ? 20.0f : 45.0f;
    particles.emissionRate = 14;
    object.SetActive(false);
    return object;
}

}  // namespace stations

namespace {

using namespace layout;

const rt::Color kGrillBody = Rgb(58, 60, 66);
// Steel bars over dark embers: raw, cooked and burnt food all stand out against them.
const rt::Color kGrate = Rgb(118, 120, 128);
const rt::Color kCoals = Rgb(120, 34, 20);
const rt::Color kCoalsGlow = Rgb(70, 14, 0);
const rt::Color kHandle = Rgb(30, 30, 34);
const rt::Color kBoardWood = Rgb(226, 186, 134);
const rt::Color kBoardEdge = Rgb(186, 138, 88);
const rt::Color kBlade = Rgb(214, 220, 228);
const rt::Color kKnifeHandle = Rgb(92, 56, 34);
const rt::Color kJuiceSplash = Rgb(255, 255, 255);
const rt::Color kFryerBody = Rgb(176, 184, 194);
const rt::Color kFryerPanel = Rgb(245, 196, 40);
const rt::Color kOil = Rgb(232, 172, 44);
const rt::Color kOilGlow = Rgb(60, 36, 0);
const rt::Color kBasket = Rgb(120, 126, 134);
const rt::Color kBubble = Rgb(255, 236, 170);
const rt::Color kSparkle = Rgb(255, 250, 200);
const rt::Color kTrashBody = Rgb(72, 152, 96);
const rt::Color kTrashRim = Rgb(52, 112, 70);

constexpr float kGrillDepth = 1.7f;
constexpr int kGrateBars = 11;
// The knife's stroke effects, one per stroke (the knife logic uses 8 of its 20 slots).
constexpr int kKnifeEffects = 20;
// Where the knife logic puts the effects back (knife-local), and where the blade's edge lies:
// the knife turns 90 degrees about z, so its local x points up.
constexpr rt::Vector3 kKnifeEffectSpot{1.6f, 0, 0};
constexpr float kKnifeEdge = 1.2f;
constexpr float kBoardWidth = 2.5f;
constexpr float kBoardDepth = 1.6f;
// A board's touch area over its top, high enough to hold the pile that lies on it.
constexpr float kBoardTouchHeight = 0.8f;
// Layers: what a knife cuts (the ingredient's model and the piece left after each stroke), and
// what a board collects as its pile (every cut piece).
constexpr uint32_t kKnifeMask = 1u << SlicerPlane::kLowerLayer;
constexpr uint32_t kPileMask = (1u << SlicerPlane::kFoodSliceLayer) |
                               (1u << SlicerPlane::kLowerLayer) | (1u << SlicerPlane::kSliceLayer);
// Fryer-local height of the oil vat's floor.
constexpr float kVatFloor = 0.2f;

// --- grills ------------------------------------------------------------------------------------

std::shared_ptr<rt::Mesh> GrateMesh(Shapes& shapes, float width) {
    const std::string key = "grate" + std::to_string(static_cast<int>(width * 100));
    return shapes.Mesh(key, [width] {
        std::vector<std::shared_ptr<rt::Mesh>> bars;
        const float gap = (kGrillDepth - 0.3f) / (kGrateBars - 1);
        for (int i = 0; i < kGrateBars; ++i) {
            const rt::Vector3 at{0, 0, -(kGrillDepth - 0.3f) / 2 + gap * i};
            bars.push_back(Transformed(
                *rt::MakeCylinder(0.035f, width, 8),
                rt::Matrix4x4::TRS(at, rt::Quaternion::Euler(0, 0, 90), rt::Vector3::One())));
        }
        return Merged(bars);
    });
}

rt::GameObject& BuildGrill(BuildContext& build, rt::GameObject& parent, std::string name,
                           rt::Vector3 position, int slots, float spacing, int fireCnt) {
    Shapes& shapes = build.shapes;
    rt::GameObject& grill = shapes.Group(&parent, std::move(name), position);
    for (int i = 0; i < slots; ++i)
        shapes.Group(&grill, "Slot" + std::to_string(i),
                     {(i - (slots - 1) / 2.0f) * spacing, kGrillSlotHeight, 0});
    const float width = slots * spacing + 0.4f;
    shapes.Box(grill, "Body", {{0, -0.33f, 0}, {width, 0.56f, kGrillDepth}}, kGrillBody);
    auto glow = Shapes::OwnPaint(kCoals);
    glow->SetColor("_EmissionColor", kCoalsGlow);
    shapes.Shape(grill, "Coals", {{0, -0.08f, 0}, {width - 0.3f, 0.06f, kGrillDepth - 0.3f}},
                 shapes.BoxMesh(), glow);
    // The cooking surface: food that lands on it touches the grill.
    rt::GameObject& grate =
        shapes.Shape(grill, "Grate", {}, GrateMesh(shapes, width - 0.2f), shapes.Paint(kGrate));
    grate.SetTag("Grill");
    rt::BoxCollider& surface = grate.AddComponent<rt::BoxCollider>();
    surface.size = {width - 0.2f, 0.08f, kGrillDepth - 0.3f};
    for (float side : {-1.0f, 1.0f})
        shapes.Capsule(grill, side < 0 ? "HandleLeft" : "HandleRight",
                       {{side * (width / 2 + 0.12f), -0.2f, 0}, {0.14f, 0.9f, 0.14f}, {90, 0, 0}},
                       kHandle);
    GrillPositionCheck& check = grill.AddComponent<GrillPositionCheck>();
    check.fireCnt = fireCnt;
    check.subCam = build.refs.playCamera;
    grill.SetActive(false);
    return grill;
}

// --- chopping boards ---------------------------------------------------------------------------

rt::GameObject& BuildKnifeLook(Shapes& shapes, rt::GameObject& parent, const Place& place) {
    rt::GameObject& knife = shapes.Group(&parent, "IdleKnife", place.position, place.euler);
    shapes.Box(knife, "Blade", {{0, 0.02f, 0}, {1.1f, 0.03f, 0.28f}}, kBlade);
    shapes.Box(knife, "Grip", {{0.8f, 0.05f, 0}, {0.55f, 0.1f, 0.16f}}, kKnifeHandle);
    return knife;
}

// The cutting knife: hidden until a cut runs. Its own renderer is the blade (the knife logic
// recolours that material per ingredient); child 0 is the handle, children 1..20 the stroke
// effects.
rt::GameObject& BuildCuttingKnife(Shapes& shapes, rt::GameObject& board) {
    auto blade = shapes.Mesh("knifeBlade", [] {
        return Transformed(*rt::MakeBox({0.8f, 0.03f, 1.3f}),
                           rt::Matrix4x4::Translate({kKnifeEdge + 0.4f, 0, -0.15f}));
    });
    rt::GameObject& knife = shapes.Group(&board, "Knife", {-0.7f, -kKnifeEdge, 0}, {0, -22, 90});
    knife.AddComponent<rt::MeshFilter>().mesh = blade;
    knife.AddComponent<rt::MeshRenderer>().materials = {Shapes::OwnPaint(kBlade)};
    shapes.Box(knife, "Handle", {{kKnifeEdge + 0.65f, 0, 0.85f}, {0.3f, 0.16f, 0.7f}},
               kKnifeHandle);
    for (int i = 1; i <= kKnifeEffects; ++i) {
        rt::GameObject& effect = stations::AddEffect(shapes, knife, "Effect" + std::to_string(i),
                                                     kKnifeEffectSpot, kJuiceSplash, false);
        rt::ParticleSystem& splash = *effect.GetComponent<rt::ParticleSystem>();
        splash.looping = false;
        splash.emissionRate = 0;
        splash.duration = 0.4f;
        splash.bursts = {{0, 10}};
        splash.startSize = 0.1f;
    }
    knife.SetActive(false);
    return knife;
}

// A board: its object is the touch area that picks its pile up (SliceObjMove), the slab what
// the ingredient and the pieces lie on.
rt::GameObject& BuildBoard(BuildContext& build, rt::GameObject& parent, std::string name, float x) {
    Shapes& shapes = build.shapes;
    rt::GameObject& board = shapes.Group(&parent, std::move(name), {x, kBoardY, kBoardZ});
    board.SetLayer(kBoardTouchLayer);
    rt::BoxCollider& touch = board.AddComponent<rt::BoxCollider>();
    touch.isTrigger = true;
    touch.size = {kBoardWidth, kBoardTouchHeight, kBoardDepth};
    touch.center = {0, kBoardTouchHeight / 2, 0};
    SliceObjMove& pile = board.AddComponent<SliceObjMove>();
    pile.mask = kPileMask;
    rt::GameObject& slab =
        shapes.Box(board, "Slab", {{0, -0.07f, 0}, {kBoardWidth, 0.14f, kBoardDepth}}, kBoardWood);
    slab.AddComponent<rt::BoxCollider>();
    slab.SetLayer(kSurfaceLayer);
    shapes.Box(board, "Groove", {{0, -0.005f, 0}, {kBoardWidth - 0.3f, 0.02f, kBoardDepth - 0.3f}},
               kBoardEdge);
    shapes.Box(board, "Top", {{0, 0.0f, 0}, {kBoardWidth - 0.42f, 0.02f, kBoardDepth - 0.42f}},
               kBoardWood);
    rt::GameObject& knife = BuildCuttingKnife(shapes, board);
    SlicerPlane& plane = knife.AddComponent<SlicerPlane>();
    plane.sliceObj = &pile;
    plane.idleKnife =
        &BuildKnifeLook(shapes, board, {{0.45f, 0.01f, kBoardDepth / 2 + 0.05f}, {}, {0, 0, 0}});
    plane.mat = RendererOf(knife).materials.front();
    plane.mask = kKnifeMask;
    board.SetActive(false);
    return board;
}

// The pool of cut pieces, each hidden until a knife hands it a hull.
void BuildSlicePool(Shapes& shapes, rt::GameObject& playField) {
    rt::GameObject& pool = shapes.Group(&playField, "SlicePool");
    for (int i = 0; i < SlicePoolingManager::kPoolSize; ++i) {
        rt::GameObject& piece = shapes.Group(&pool, "Piece" + std::to_string(i));
        piece.AddComponent<rt::MeshFilter>();
        piece.AddComponent<rt::MeshRenderer>();
        piece.AddComponent<rt::MeshCollider>().convex = true;
        piece.AddComponent<rt::Rigidbody>();
        piece.AddComponent<SliceObjectReset>();
        piece.SetActive(false);
    }
    pool.AddComponent<SlicePoolingManager>();
}

// --- fryers ------------------------------------------------------------------------------------

// A basket: a pivot at the fryer's local x and z 0 (the fryer logic moves and turns it about
// that point), its wire look `lookX` to the side, and a handle towards the front. The wire's
// floor and walls are colliders without a body, so that the food resting in the basket wakes
// whenever the basket moves, and is lifted and shaken with it.
void BuildBasket(Shapes& shapes, rt::GameObject& fryer, int index, float lookX) {
    static constexpr rt::Vector3 kWire{1.45f, 0.6f, 1.35f};
    constexpr float kWall = 0.06f;
    rt::GameObject& pivot =
        shapes.Group(&fryer, "Basket" + std::to_string(index), {0, kBasketRestY, 0});
    auto wire = shapes.Mesh("basket", [] { return MakeOpenBox(kWire, kWall); });
    rt::GameObject& look =
        shapes.Shape(pivot, "Wire", {{lookX, -kWire.y / 2, 0}}, wire, shapes.Paint(kBasket));
    // The floor's collider reaches far below the wire: the basket comes up 0.08 a physics step,
    // and a thin floor would pass through the food it lifts.
    constexpr float kFloorDepth = 0.5f;
    const float x = kWire.x / 2 - kWall / 2, z = kWire.z / 2 - kWall / 2;
    const struct {
        rt::Vector3 center, size;
    } parts[] = {
        {{0, kWall - kFloorDepth / 2, 0}, {kWire.x, kFloorDepth, kWire.z}},
        {{-x, kWire.y / 2, 0}, {kWall, kWire.y, kWire.z}},
        {{x, kWire.y / 2, 0}, {kWall, kWire.y, kWire.z}},
        {{0, kWire.y / 2, -z}, {kWire.x, kWire.y, kWall}},
        {{0, kWire.y / 2, z}, {kWire.x, kWire.y, kWall}},
    };
    for (const auto& part : parts) {
        rt::BoxCollider& box = look.AddComponent<rt::BoxCollider>();
        box.center = part.center;
        box.size = part.size;
    }
    look.SetLayer(kSurfaceLayer);
    shapes.Capsule(pivot, "Handle", {{lookX, 0.45f, -0.95f}, {0.12f, 0.9f, 0.12f}, {-60, 0, 0}},
                   kHandle);
}

rt::GameObject& BuildFryer(BuildContext& build, rt::GameObject& parent, std::string name,
                           rt::Vector3 position, int baskets) {
    Shapes& shapes = build.shapes;
    rt::GameObject& fryer = shapes.Group(&parent, std::move(name), position);
    auto side = [baskets](int i) {
        return baskets == 1 ? 0.0f : (i == 0 ? -1 : 1) * kBasketSideOffset;
    };
    for (int i = 0; i < baskets; ++i)
        BuildBasket(shapes, fryer, i, side(i));
    FriedController& logic = fryer.AddComponent<FriedController>();
    logic.myType = baskets == 2 ? FriedController::FriedType::Two : FriedController::FriedType::One;
    for (int i = 0; i < baskets; ++i) {
        rt::GameObject& effect = stations::AddEffect(shapes, fryer, "Bubbles" + std::to_string(i),
                                                     {side(i), 0.62f, 0}, kBubble, true);
        // The oil glitters while it fries.
        rt::GameObject& glitter =
            stations::AddEffect(shapes, effect, "Sparkle", {}, kSparkle, true);
        rt::ParticleSystem& sparkle = *glitter.GetComponent<rt::ParticleSystem>();
        sparkle.startSize = 0.09f;
        sparkle.startLifetime = 0.35f;
        sparkle.startSpeed = 2.2f;
        sparkle.coneAngle = 60;
        sparkle.emissionRate = 40;
        glitter.SetActive(true);
        logic.friedEffect[static_cast<size_t>(i)] = &effect;
    }
    const float width = baskets * 1.96f + 0.3f;
    const float bottom = kCounterTop - position.y, top = 0.72f;
    shapes.Box(fryer, "Body", {{0, (kVatFloor + bottom) / 2, 0}, {width, kVatFloor - bottom, 1.9f}},
               kFryerBody);
    // An open vat, so that the oil shows round the baskets.
    const std::string vatKey = "fryerVat" + std::to_string(baskets);
    auto vat = shapes.Mesh(vatKey, [width, top] {
        return MakeOpenBox({width, top - kVatFloor, 1.9f}, 0.12f);
    });
    shapes.Shape(fryer, "Vat", {{0, kVatFloor, 0}}, vat, shapes.Paint(kFryerBody));
    auto oil = Shapes::OwnPaint(kOil);
    oil->SetColor("_EmissionColor", kOilGlow);
    shapes.Shape(fryer, "Oil", {{0, 0.6f, 0}, {width - 0.3f, 0.06f, 1.6f}}, shapes.BoxMesh(), oil);
    shapes.Panel(fryer, "Front", {0, (bottom + top) / 2, -0.96f}, {width, top - bottom},
                 kFryerBody);
    shapes.Panel(fryer, "Label", {0, (bottom + 0.35f) / 2, -0.98f}, {width - 0.4f, 0.55f},
                 kFryerPanel);
    for (int i = 0; i < baskets; ++i)
        shapes.Cylinder(fryer, "Knob" + std::to_string(i),
                        {{side(i), (bottom + 0.35f) / 2, -1.0f}, {0.22f, 0.08f, 0.22f}, {90, 0, 0}},
                        kHandle);
    fryer.SetActive(false);
    return fryer;
}

// --- trash can ---------------------------------------------------------------------------------

// The can's object is scaled up twice (its looks below are scaled back to world size), so that
// its lid (child 0), which opens by moving to the can's local point (0.5, 1, 0) and turning on
// its side, hangs beside the rim.
rt::GameObject& BuildTrashCan(Shapes& shapes, rt::GameObject& parent) {
    rt::GameObject& can = shapes.Group(&parent, "TrashCan", kTrashPos);
    can.SetLocalScale({kTrashScale, kTrashScale, kTrashScale});
    const float height = 2.85f;
    const rt::Vector3 unscale{1 / kTrashScale, 1 / kTrashScale, 1 / kTrashScale};
    rt::GameObject& lid = shapes.Group(&can, "Lid", {0, (height + 0.05f) / kTrashScale, 0});
    lid.SetLocalScale(unscale);
    shapes.Cylinder(lid, "Cover", {{0, 0, 0}, {1.56f, 0.1f, 1.56f}}, kTrashRim);
    shapes.Box(lid, "Knob", {{0, 0.1f, -0.46f}, {0.4f, 0.1f, 0.14f}}, kHandle);
    rt::GameObject& body = shapes.Group(&can, "Can");
    body.SetLocalScale(unscale);
    auto lathe = shapes.Lathe("trashBody", {{0, 0}, {0.62f, 0}, {0.74f, height}, {0.66f, height}});
    shapes.Shape(body, "Body", {}, lathe, shapes.Paint(kTrashBody));
    shapes.Torus(body, "Rim", {{0, height, 0}, {1.48f, 1.48f, 1.48f}}, 0.08f, kTrashRim);
    // What thrown-away food lands on inside the can.
    rt::GameObject& bottom = shapes.Group(&body, "Bottom");
    bottom.AddComponent<rt::BoxCollider>().size = {1.1f, 0.1f, 1.1f};
    bottom.SetLayer(kSurfaceLayer);
    GuestTween& tween = can.AddComponent<GuestTween>();
    tween.myState = GuestTween::TargetState::Trash;
    tween.mask = kTrashClearedLayers;
    can.SetActive(false);
    return can;
}

}  // namespace

void BuildStations(BuildContext& build) {
    Shapes& shapes = build.shapes;
    SceneRefs& refs = build.refs;
    rt::GameObject& stationsRoot = shapes.Group(build.roots.playField, "Stations");
    refs.stage->grill[0] =
        &BuildGrill(build, stationsRoot, "Grill0", kGrillThreePos, 3, kGrillThreeSlotSpacing, 0);
    refs.stage->grill[1] =
        &BuildGrill(build, stationsRoot, "Grill1", kGrillTwoPos, 2, kGrillTwoSlotSpacing, 1);
    refs.stage->board[0] = &BuildBoard(build, stationsRoot, "Board0", 0);
    refs.stage->board[1] = &BuildBoard(build, stationsRoot, "Board1", 0.1f);
    refs.stage->fried[0] = &BuildFryer(build, stationsRoot, "Fryer0", kFryerOnePos, 1);
    refs.stage->fried[1] = &BuildFryer(build, stationsRoot, "Fryer1", kFryerTwoPos, 2);
    stations::BuildJuiceMachines(build, stationsRoot);
    stations::BuildWaffleIrons(build, stationsRoot);
    stations::BuildCandyMachine(build, stationsRoot);
    stations::BuildSushiStation(build, stationsRoot);
    BuildSlicePool(shapes, *build.roots.playField);
    refs.stage->trashTong = &BuildTrashCan(shapes, *build.roots.playField);
    // The boards' touch areas only catch taps.
    rt::PhysicsWorld& physics = shapes.GetScene().GetEngine().Physics();
    for (int layer = 0; layer < 32; ++layer)
        physics.IgnoreLayerCollision(kBoardTouchLayer, layer);
}

}  // namespace scene
