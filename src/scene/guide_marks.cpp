// The guide marks: one over every place a selected food may go, standing on that place's
// object so that it follows the station wherever the day puts it, and out of sight with it.
// A mark is a ring on the spot and an arrow bobbing above it, drawn unlit so that it reads in
// any light: gold over the stations, green over the plates, red over the trash can.
//
// Each mark is the last child of its place, named GuideMark: the grill slots (Grill0/Slot0..2,
// Grill1/Slot0..1), the chopping boards, the fryers (Fryer0: one basket and the churros,
// Fryer1: both baskets), the sushi boards, the juice machines, the waffle irons (the station,
// over each iron), the candy machine's heads, the plates and the trash can.

#include <string>

#include "controls/touch_manager.h"
#include "core/stage_manager.h"
#include "platform/render/mesh_renderer.h"
#include "scene/guide_mark.h"
#include "scene/layout.h"
#include "scene/scene_build.h"

namespace scene {

namespace {

const rt::Color kStationGold = Rgb(255, 206, 40);
const rt::Color kPlateGreen = Rgb(90, 220, 90);
const rt::Color kTrashRed = Rgb(255, 80, 64);

// The arrow hovers this high over its spot (world units), the ring lies this wide on it.
constexpr float kArrowHeight = 1.5f;
constexpr float kRingSize = 1.1f;

struct Spot {
    rt::GameObject* place;
    rt::Vector3 at;
    rt::Color colour = kStationGold;
    float ring = kRingSize;
    std::string name = "GuideMark";
};

void NoShadow(rt::GameObject& shape) {
    RendererOf(shape).castShadows = false;
}

// A mark on `spot`, hidden; null when the place is missing. Sizes are kept in world units
// under a scaled place.
rt::GameObject* Mark(Shapes& shapes, const Spot& spot) {
    if (!spot.place) return nullptr;
    rt::GameObject& mark = shapes.Group(spot.place, spot.name, spot.at);
    const rt::Vector3 scale = spot.place->LossyScale();
    mark.SetLocalScale({1 / scale.x, 1 / scale.y, 1 / scale.z});
    auto paint = shapes.Paint(spot.colour, rt::ShaderKind::Unlit);
    // Child 0 the arrow (GuideMark bobs it), child 1 the ring.
    rt::GameObject& arrow = shapes.Group(&mark, "Arrow", {0, kArrowHeight, 0});
    NoShadow(shapes.Shape(arrow, "Head", {{0, 0, 0}, {0.6f, 0.55f, 0.6f}, {180, 0, 0}},
                          shapes.ConeMesh(), paint));
    NoShadow(shapes.Shape(arrow, "Shaft", {{0, 0.5f, 0}, {0.22f, 0.5f, 0.22f}},
                          shapes.CylinderMesh(), paint));
    NoShadow(shapes.Torus(mark, "Ring", {{0, 0.03f, 0}, {spot.ring, spot.ring, spot.ring}}, 0.12f,
                          spot.colour));
    RendererOf(*mark.Find("Ring")).materials = {paint};
    mark.AddComponent<GuideMark>();
    mark.SetActive(false);
    return &mark;
}

rt::GameObject* ChildOf(rt::GameObject* parent, int index) {
    return parent ? parent->GetChild(index) : nullptr;
}

}  // namespace

void BuildGuideMarks(BuildContext& build, TouchManager& touch) {
    Shapes& shapes = build.shapes;
    const StageManager& stage = *build.refs.stage;
    for (int i = 0; i < 3; ++i)
        touch.grillGuide[static_cast<size_t>(i)] =
            Mark(shapes, {ChildOf(stage.grill[0], i), {}, kStationGold, 0.9f});
    for (int i = 0; i < 2; ++i) {
        const size_t s = static_cast<size_t>(i);
        touch.smallGrillGuide[s] =
            Mark(shapes, {ChildOf(stage.grill[1], i), {}, kStationGold, 0.9f});
        touch.ChoppingGuide[s] = Mark(shapes, {stage.board[s], {0, 0.05f, 0}, kStationGold, 1.5f});
        touch.sushiGuide[s] = Mark(shapes, {ChildOf(stage.sakuraObj[0], i), {0, 0.1f, 0}});
        touch.juiceGuide[s] = Mark(shapes, {stage.juice[s], {0, 1.1f, 0}, kStationGold, 1.2f});
        // On the station over its iron: the batter the iron shows is scaled to nothing at rest.
        touch.waffleGuide[s] =
            Mark(shapes, {stage.waffle,
                          {(i == 0 ? -1 : 1) * layout::kWaffleIronX, 0.2f, layout::kWaffleIronZ},
                          kStationGold,
                          kRingSize,
                          i == 0 ? "GuideMarkLeft" : "GuideMarkRight"});
        touch.candyGuide[s] = Mark(shapes, {ChildOf(stage.candy, i), {0, 0.5f, 0}});
        touch.friedGuide[s + 1] =
            Mark(shapes, {stage.fried[1],
                          {(i == 0 ? -1 : 1) * layout::kBasketSideOffset, 0.7f, 0},
                          kStationGold,
                          1.3f,
                          i == 0 ? "GuideMarkLeft" : "GuideMarkRight"});
    }
    touch.friedGuide[0] = Mark(shapes, {stage.fried[0], {0, 0.7f, 0}, kStationGold, 1.3f});
    touch.chuFriedGuide =
        Mark(shapes, {stage.fried[0], {0, 0.7f, -0.2f}, kStationGold, 1.3f, "GuideMarkChurros"});
    for (size_t i = 0; i < touch.plateGuide.size(); ++i)
        touch.plateGuide[i] = Mark(shapes, {stage.plates[i], {0, 0.1f, 0}, kPlateGreen, 1.4f});
    touch.trashGuide = Mark(shapes, {stage.trashTong, {0, 1.45f, 0}, kTrashRed, 1.6f});
}

}  // namespace scene
