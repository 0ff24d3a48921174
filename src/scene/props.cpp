/*
 * Builds the scenery of a scene out of simple painted solids: plain ground, plants, street
 * furniture, landmarks, fairground pieces and sky. Except for the ground, which is a single shape,
 * a prop is a named group under the caller's parent with its pieces as children, placed in the
 * group's own coordinates with y 0 as its foot. Most groups come from one helper that applies the
 * spot's position, turn and scale; plants add a sway on top, and distant or sky pieces go through
 * a helper for unlit, shadowless shapes. Nothing is remembered between calls, so props can be
 * built in any order once their parent exists.
 */
#include "scene/props.h"

#include <cmath>

#include "core/bg_tween.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace scene::props {

namespace {

const rt::Color kTrunk = Rgb(124, 84, 52);
const rt::Color kLeafDark = Rgb(56, 150, 66);
const rt::Color kLeafLight = Rgb(100, 190, 80);
const rt::Color kBushGreen = Rgb(70, 165, 75);
const rt::Color kStem = Rgb(60, 140, 60);
const rt::Color kBenchWood = Rgb(170, 110, 60);
const rt::Color kIronBlack = Rgb(50, 52, 58);
const rt::Color kLampGlow = Rgb(255, 240, 170);
const rt::Color kBlossom = Rgb(255, 183, 206);
const rt::Color kBlossomDeep = Rgb(244, 140, 180);
const rt::Color kDarkTrunk = Rgb(90, 60, 54);
const rt::Color kToriiRed = Rgb(220, 50, 40);
const rt::Color kToriiBlack = Rgb(40, 34, 34);
const rt::Color kStone = Rgb(170, 170, 162);
const rt::Color kPagodaWall = Rgb(245, 236, 220);
const rt::Color kPagodaRoof = Rgb(120, 70, 60);
const rt::Color kMountain = Rgb(110, 130, 180);
const rt::Color kSnow = Rgb(250, 250, 255);
const rt::Color kPalmTrunk = Rgb(170, 120, 70);
const rt::Color kPalmLeaf = Rgb(50, 170, 80);
const rt::Color kCoconut = Rgb(110, 70, 40);
const rt::Color kPole = Rgb(240, 240, 240);
const rt::Color kBallRed = Rgb(240, 60, 60);
const rt::Color kBallWhite = Rgb(250, 250, 250);
const rt::Color kBallBlue = Rgb(60, 120, 230);
const rt::Color kFoam = Rgb(240, 250, 255);
const rt::Color kWheelFrame = Rgb(250, 250, 250);
const rt::Color kWheelStand = Rgb(120, 100, 200);
// Shared by the ferris wheel's cabins, the balloons and the bunting. They index it modulo its
// size, so colours can be added or removed as long as one remains.
const rt::Color kCabins[] = {Rgb(255, 90, 90),  Rgb(255, 200, 60),  Rgb(90, 200, 120),
                             Rgb(80, 160, 255), Rgb(200, 110, 230), Rgb(255, 140, 60)};
const rt::Color kTentWhite = Rgb(255, 250, 244);
const rt::Color kFlagGold = Rgb(255, 210, 60);
const rt::Color kString = Rgb(90, 90, 90);
const rt::Color kCloud = Rgb(255, 255, 255);

// The common base of the props that take a Spot. Pieces hung under it can use fixed sizes and
// heights, because the group carries the position, the turn about the vertical axis and the scale.
rt::GameObject& Root(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot) {
    rt::GameObject& root = shapes.Group(&parent, std::move(name), spot.at, {0, spot.turn, 0});
    // One factor on all three axes keeps proportions, and scaling about the group's origin keeps a
    // prop standing on its spot at any size.
    root.SetLocalScale({spot.scale, spot.scale, spot.scale});
    return root;
}

// A piece of foliage: it sways while it is shown.
rt::GameObject& Foliage(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot) {
    rt::GameObject& root = Root(shapes, parent, std::move(name), spot);
    // The tween sits on the root and not on a piece, so trunk and crown move together as its
    // children.
    root.AddComponent<BGTween>().myType = BGTween::MyType::Leaf;
    return root;
}

// For pieces that should show their plain colour whatever the lighting. The caller passes the
// mesh, so the same helper serves boxes, cones and spheres.
rt::GameObject& Flat(Shapes& shapes, rt::GameObject& parent, std::string name, const Place& place,
                     const std::shared_ptr<rt::Mesh>& mesh, rt::Color color) {
    rt::GameObject& object = shapes.Shape(parent, std::move(name), place, mesh,
                                          shapes.Paint(color, rt::ShaderKind::Unlit));
    RendererOf(object).castShadows = false;
    return object;
}

}  // namespace

// Lays a slab whose top face, not its middle, is at centre.y: the box is 0.2 thick and its middle
// is lowered by 0.1. Props placed at the same height therefore stand on it. size.y is the extent
// along z.
rt::GameObject& Ground(Shapes& shapes, rt::GameObject& parent, std::string name, rt::Vector3 centre,
                       rt::Vector2 size, rt::Color color, bool unlit) {
    const Place place{{centre.x, centre.y - 0.1f, centre.z}, {size.x, 0.2f, size.y}};
    rt::GameObject& ground =
        unlit ? Flat(shapes, parent, std::move(name), place, shapes.BoxMesh(), color)
              : shapes.Box(parent, std::move(name), place, color);
    // Flat ground only receives shadows; casting would only stretch the sun's shadow box.
    RendererOf(ground).castShadows = false;
    return ground;
}

// The trunk ends at 2.0 while the main crown starts at 1.6, so the foliage hides the trunk's top.
// Keep that overlap when changing either height.
void Tree(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot) {
    rt::GameObject& tree = Foliage(shapes, parent, std::move(name), spot);
    shapes.Cylinder(tree, "Trunk", {{0, 1.0f, 0}, {0.4f, 2.0f, 0.4f}}, kTrunk);
    shapes.Sphere(tree, "Crown", {{0, 2.6f, 0}, {2.2f, 2.0f, 2.2f}}, kLeafDark);
    shapes.Sphere(tree, "CrownLeft", {{-0.6f, 2.2f, -0.3f}, {1.4f, 1.3f, 1.4f}}, kLeafLight);
    shapes.Sphere(tree, "CrownRight", {{0.65f, 2.35f, -0.2f}, {1.3f, 1.2f, 1.3f}}, kLeafLight);
}

// The three blobs overlap sideways, and the middle one reaches from -0.05 to 0.75, slightly below
// the foot, so that no gap shows under its curve.
void Bush(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot) {
    rt::GameObject& bush = Foliage(shapes, parent, std::move(name), spot);
    shapes.Sphere(bush, "Middle", {{0, 0.35f, 0}, {1.1f, 0.8f, 0.9f}}, kBushGreen);
    shapes.Sphere(bush, "Left", {{-0.5f, 0.25f, 0}, {0.7f, 0.55f, 0.7f}}, kLeafLight);
    shapes.Sphere(bush, "Right", {{0.5f, 0.25f, 0.05f}, {0.7f, 0.5f, 0.7f}}, kLeafDark);
}

void Flowers(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot, rt::Color petal) {
    rt::GameObject& bed = Root(shapes, parent, std::move(name), spot);
    constexpr int kCount = 5;
    for (int i = 0; i < kCount; ++i) {
        // Each flower turns 2.4 radians (about 137 degrees) further and stands 0.09 further out,
        // which scatters them without visible rows: radius 0.15 for the first, 0.51 for the fifth.
        const float a = i * 2.4f, r = 0.15f + 0.09f * i;
        const rt::Vector3 at{r * std::cos(a), 0, r * std::sin(a)};
        shapes.Cylinder(bed, "Stem" + std::to_string(i),
                        {at + rt::Vector3{0, 0.15f, 0}, {0.05f, 0.3f, 0.05f}}, kStem);
        // The bloom spans 0.26 to 0.40 and so covers the stem's end at 0.30.
        shapes.Sphere(bed, "Bloom" + std::to_string(i),
                      {at + rt::Vector3{0, 0.33f, 0}, {0.2f, 0.14f, 0.2f}}, petal);
    }
}

void Bench(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot) {
    rt::GameObject& bench = Root(shapes, parent, std::move(name), spot);
    shapes.Box(bench, "Seat", {{0, 0.45f, 0}, {1.6f, 0.08f, 0.5f}}, kBenchWood);
    // The backrest is on the +z side, so at turn 0 the bench faces -z.
    shapes.Box(bench, "Back", {{0, 0.8f, 0.24f}, {1.6f, 0.35f, 0.06f}}, kBenchWood);
    for (float x : {-0.65f, 0.65f})
        shapes.Box(bench, x < 0 ? "LegLeft" : "LegRight", {{x, 0.22f, 0}, {0.08f, 0.44f, 0.45f}},
                   kIronBlack);
}

void Lamp(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot) {
    rt::GameObject& lamp = Root(shapes, parent, std::move(name), spot);
    shapes.Cylinder(lamp, "Post", {{0, 1.2f, 0}, {0.12f, 2.4f, 0.12f}}, kIronBlack);
    // The globe starts at 2.35, just under the post's end at 2.4. The glow is only its paint; no
    // light is added here.
    shapes.Sphere(lamp, "Light", {{0, 2.55f, 0}, {0.4f, 0.4f, 0.4f}}, kLampGlow);
}

void CherryTree(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot) {
    rt::GameObject& tree = Foliage(shapes, parent, std::move(name), spot);
    shapes.Cylinder(tree, "Trunk", {{0, 0.9f, 0}, {0.34f, 1.8f, 0.34f}, {0, 0, 6}}, kDarkTrunk);
    // Tilted against the trunk's lean: its lower end is buried in the trunk and its upper end,
    // near x 0.64 and y 2.04, disappears into the right crown.
    shapes.Cylinder(tree, "Branch", {{0.35f, 1.7f, 0}, {0.16f, 0.9f, 0.16f}, {0, 0, -40}},
                    kDarkTrunk);
    shapes.Sphere(tree, "Crown", {{0, 2.4f, 0}, {2.4f, 1.6f, 2.2f}}, kBlossom);
    shapes.Sphere(tree, "CrownLeft", {{-0.8f, 2.1f, -0.2f}, {1.3f, 1.0f, 1.3f}}, kBlossomDeep);
    shapes.Sphere(tree, "CrownRight", {{0.85f, 2.2f, 0.1f}, {1.4f, 1.1f, 1.4f}}, kBlossomDeep);
    shapes.Sphere(tree, "CrownTop", {{0.1f, 3.0f, 0.1f}, {1.3f, 0.9f, 1.3f}}, kBlossom);
}

void Torii(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot) {
    rt::GameObject& gate = Root(shapes, parent, std::move(name), spot);
    for (float x : {-1.1f, 1.1f})
        shapes.Cylinder(gate, x < 0 ? "PillarLeft" : "PillarRight",
                        {{x, 1.3f, 0}, {0.28f, 2.6f, 0.28f}}, kToriiRed);
    // The tie is 2.7 wide, so it passes through both pillars and sticks out a little beyond them.
    shapes.Box(gate, "Tie", {{0, 2.2f, 0}, {2.7f, 0.18f, 0.2f}}, kToriiRed);
    // The beam starts at 2.59, just below the pillar tops at 2.6, and the cap in turn starts just
    // below the beam's top. These small overlaps keep the joints closed.
    shapes.Box(gate, "Beam", {{0, 2.7f, 0}, {3.3f, 0.22f, 0.34f}}, kToriiRed);
    shapes.Box(gate, "Cap", {{0, 2.86f, 0}, {3.5f, 0.12f, 0.4f}}, kToriiBlack);
}

void StoneLantern(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot) {
    rt::GameObject& lantern = Root(shapes, parent, std::move(name), spot);
    shapes.Cylinder(lantern, "Foot", {{0, 0.1f, 0}, {0.6f, 0.2f, 0.6f}}, kStone);
    shapes.Cylinder(lantern, "Post", {{0, 0.5f, 0}, {0.22f, 0.7f, 0.22f}}, kStone);
    shapes.Box(lantern, "Light", {{0, 0.98f, 0}, {0.46f, 0.34f, 0.46f}}, kLampGlow);
    // The cone's base is at 1.15, exactly the top of the light box, and its 0.8 width overhangs
    // the box on all sides.
    shapes.Cone(lantern, "Roof", {{0, 1.3f, 0}, {0.8f, 0.3f, 0.8f}}, kStone);
}

void Pagoda(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot) {
    rt::GameObject& pagoda = Root(shapes, parent, std::move(name), spot);
    constexpr int kFloors = 3;
    for (int i = 0; i < kFloors; ++i) {
        // Storeys are 0.9 apart and each is 0.3 narrower: widths 1.6, 1.3 and 1.0 at heights 0,
        // 0.9 and 1.8. The wall is 0.7 high, and the roof fills the rest up to the next floor.
        const float width = 1.6f - 0.3f * i, y = 0.9f * i;
        shapes.Box(pagoda, "Floor" + std::to_string(i), {{0, y + 0.35f, 0}, {width, 0.7f, width}},
                   kPagodaWall);
        shapes.Cone(pagoda, "Roof" + std::to_string(i),
                    {{0, y + 0.8f, 0}, {width + 0.9f, 0.35f, width + 0.9f}}, kPagodaRoof);
    }
    // The height is fixed for three floors: the top roof peaks at about 2.78 and the spire runs
    // from 2.6 to 3.4. A different floor count needs a new height here.
    shapes.Cylinder(pagoda, "Spire", {{0, 3.0f, 0}, {0.08f, 0.8f, 0.08f}}, kToriiBlack);
}

void Mountain(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot) {
    rt::GameObject& mountain = Root(shapes, parent, std::move(name), spot);
    Flat(shapes, mountain, "Body", {{0, 2.5f, 0}, {9, 5, 2}}, shapes.ConeMesh(), kMountain);
    // The cap has the body's slope and peak: at height 3 the body is 9 * 2/5 = 3.6 wide, the cap's
    // own base width, so the outline stays one straight line. The shift of -0.3 brings the snow in
    // front of the body on the -z side, the side meant to be seen.
    Flat(shapes, mountain, "Snow", {{0, 4.0f, -0.3f}, {3.6f, 2.0f, 0.9f}}, shapes.ConeMesh(),
         kSnow);
}

void Palm(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot) {
    rt::GameObject& palm = Foliage(shapes, parent, std::move(name), spot);
    constexpr int kSegments = 4;
    // The running joint: the foot of the next trunk segment and, after the loop, the top from
    // which leaves and coconuts are placed.
    rt::Vector3 at{0, 0, 0};
    for (int i = 0; i < kSegments; ++i) {
        // Segments lean 8, 13, 18 and 23 degrees, which bends the trunk into a curve.
        const float lean = 8.0f + 5 * i;
        const rt::Vector3 up = rt::Quaternion::Euler(0, 0, lean) * rt::Vector3{0, 0.85f, 0};
        // Placed by its middle, half a step up from the joint. It is 0.9 long against a step of
        // 0.85, so neighbours overlap and the bend shows no gaps.
        shapes.Cylinder(
            palm, "Trunk" + std::to_string(i),
            {at + up * 0.5f, {0.32f - 0.03f * i, 0.9f, 0.32f - 0.03f * i}, {0, 0, lean}},
            kPalmTrunk);
        at = at + up;
    }
    constexpr int kLeaves = 6;
    for (int i = 0; i < kLeaves; ++i) {
        const float turn = i * 60.0f;
        // The leaf's middle lies 0.75 out, less than half its 1.7 length, so the inner ends meet
        // over the trunk. The tilt of -18 lets the outer end droop.
        const rt::Vector3 out = rt::Quaternion::Euler(0, turn, 0) * rt::Vector3{0.75f, -0.15f, 0};
        shapes.Sphere(palm, "Leaf" + std::to_string(i),
                      {at + out, {1.7f, 0.12f, 0.45f}, {0, turn, -18}}, kPalmLeaf);
    }
    for (int i = 0; i < 3; ++i)
        shapes.Sphere(palm, "Coconut" + std::to_string(i),
                      {at + rt::Quaternion::Euler(0, i * 120.0f, 0) * rt::Vector3{0.18f, -0.25f, 0},
                       {0.26f, 0.26f, 0.26f}},
                      kCoconut);
}

void Umbrella(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot,
              rt::Color cloth) {
    rt::GameObject& umbrella = Root(shapes, parent, std::move(name), spot);
    shapes.Cylinder(umbrella, "Pole", {{0, 1.0f, 0}, {0.08f, 2.0f, 0.08f}}, kPole);
    // The cloth spans 1.75 to 2.35, so the pole's end at 2.0 is hidden inside it, and the tip
    // covers the peak.
    shapes.Cone(umbrella, "Cloth", {{0, 2.05f, 0}, {2.4f, 0.6f, 2.4f}}, cloth);
    shapes.Sphere(umbrella, "Tip", {{0, 2.38f, 0}, {0.14f, 0.14f, 0.14f}}, kPole);
}

void BeachBall(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot) {
    rt::GameObject& ball = Root(shapes, parent, std::move(name), spot);
    shapes.Sphere(ball, "Ball", {{0, 0.3f, 0}, {0.6f, 0.6f, 0.6f}}, kBallWhite);
    // Flattened spheres slightly larger than the ball: they stand out by 0.01 only around their
    // wide rim and show as coloured bands. At an equal size the surfaces would coincide and
    // flicker.
    shapes.Sphere(ball, "Red", {{0, 0.3f, 0}, {0.62f, 0.62f, 0.25f}}, kBallRed);
    shapes.Sphere(ball, "Blue", {{0, 0.3f, 0}, {0.25f, 0.62f, 0.62f}}, kBallBlue);
}

// Takes a centre instead of a Spot, so there is no turn or scale: width and depth are in the
// parent's units.
void Waves(Shapes& shapes, rt::GameObject& parent, std::string name, rt::Vector3 centre,
           float width, float depth) {
    rt::GameObject& waves = shapes.Group(&parent, std::move(name), centre);
    constexpr int kRows = 3;
    for (int i = 0; i < kRows; ++i) {
        // Puts each strip in the middle of its third of the depth: a depth of 6 gives z -2, 0 and
        // 2. Strips are shifted by 0.4 to alternating sides so their ends don't line up.
        const float z = -depth / 2 + depth * (i + 0.5f) / kRows;
        rt::GameObject& foam =
            shapes.Box(waves, "Foam" + std::to_string(i),
                       {{(i % 2) * 0.8f - 0.4f, 0.02f, z}, {width * 0.8f, 0.02f, 0.14f}}, kFoam);
        RendererOf(foam).castShadows = false;
    }
}

void FerrisWheel(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot) {
    rt::GameObject& ride = Root(shapes, parent, std::move(name), spot);
    // The two belong together: the lowest cabin's middle is at 3.6 - 3.0 - 0.3 = 0.3, which leaves
    // its underside 0.05 above the ground. A larger radius needs a higher hub.
    constexpr float kRadius = 3.0f, kHub = 3.6f;
    // x is roughly where a leg meets the ground. The leg's middle is at half of it, and the 22
    // degree tilt brings both tops together close to the hub.
    for (float x : {-1.6f, 1.6f})
        shapes.Cylinder(
            ride, x < 0 ? "StandLeft" : "StandRight",
            {{x * 0.5f, kHub / 2, 0.3f}, {0.2f, kHub + 0.4f, 0.2f}, {0, 0, x < 0 ? -22.0f : 22.0f}},
            kWheelStand);
    // Rim and spokes are laid out flat around the local y axis; the quarter turn about x stands
    // them upright.
    rt::GameObject& wheel = shapes.Group(&ride, "Wheel", {0, kHub, 0}, {90, 0, 0});
    shapes.Torus(wheel, "Rim", {{}, {2 * kRadius, 2 * kRadius, 2 * kRadius}}, 0.04f, kWheelFrame);
    constexpr int kSpokes = 6;
    // A spoke runs the full diameter, so six of them 30 degrees apart make twelve arms.
    for (int i = 0; i < kSpokes; ++i)
        shapes.Box(wheel, "Spoke" + std::to_string(i),
                   {{}, {2 * kRadius, 0.08f, 0.08f}, {0, i * 30.0f, 0}}, kWheelFrame);
    // One cabin per arm end, 30 degrees apart. They hang under the ride and not under the wheel,
    // so they stay upright; their positions therefore add the hub height themselves. Rotating only
    // the wheel group would leave them behind.
    for (int i = 0; i < 2 * kSpokes; ++i) {
        const float a = i * rt::Mathf::PI / kSpokes;
        shapes.Box(ride, "Cabin" + std::to_string(i),
                   {{kRadius * std::cos(a), kHub + kRadius * std::sin(a) - 0.3f, -0.1f},
                    {0.55f, 0.5f, 0.5f}},
                   kCabins[i % std::size(kCabins)]);
    }
}

void Tent(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot, rt::Color stripe) {
    rt::GameObject& tent = Root(shapes, parent, std::move(name), spot);
    constexpr int kPanels = 8;
    // The walls form an octagon 1.2 from the middle, whose sides would be about 0.99 long, so
    // panels 1.0 wide just close it. The even count lets stripe and white alternate all the way
    // round. Count, 45 degree step, width and distance must change together.
    for (int i = 0; i < kPanels; ++i)
        shapes.Box(tent, "Wall" + std::to_string(i),
                   {rt::Quaternion::Euler(0, i * 45.0f, 0) * rt::Vector3{0, 0.8f, -1.2f},
                    {1.0f, 1.6f, 0.08f},
                    {0, i * 45.0f, 0}},
                   i % 2 ? kTentWhite : stripe);
    shapes.Cone(tent, "Roof", {{0, 2.2f, 0}, {3.2f, 1.4f, 3.2f}}, stripe);
    shapes.Cylinder(tent, "Mast", {{0, 3.1f, 0}, {0.06f, 0.6f, 0.06f}}, kIronBlack);
    // Turned on its side, the cone points to +x with its base on the mast, from x 0 to 0.3.
    shapes.Cone(tent, "Pennant", {{0.15f, 3.3f, 0}, {0.2f, 0.3f, 0.06f}, {0, 0, -90}}, kFlagGold);
}

void Balloons(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot) {
    rt::GameObject& bunch = Root(shapes, parent, std::move(name), spot);
    constexpr int kCount = 5;
    for (int i = 0; i < kCount; ++i) {
        const float a = i * 1.3f;
        // Heights repeat in threes, 2.2, 2.45 and 2.7, so that neighbouring balloons don't form a
        // level ring.
        const rt::Vector3 top{0.35f * std::cos(a), 2.2f + 0.25f * (i % 3), 0.3f * std::sin(a)};
        shapes.Sphere(bunch, "Balloon" + std::to_string(i), {top, {0.5f, 0.6f, 0.5f}},
                      kCabins[i % std::size(kCabins)]);
        // The string stands upright at half the balloon's offset from the middle, from the foot to
        // the balloon's middle height. The remaining offset is at most 0.175, within the balloon's
        // 0.25 half width, so the end stays hidden.
        shapes.Cylinder(bunch, "String" + std::to_string(i), {top * 0.5f, {0.02f, top.y, 0.02f}},
                        kString);
    }
}

// Hangs pennants between two points given in the parent's coordinates and sets a pole under each
// point. groundY must lie below both ends, since the difference is the pole's height. With no
// flags, just the poles are built.
void Bunting(Shapes& shapes, rt::GameObject& parent, std::string name, rt::Vector3 from,
             rt::Vector3 to, int flags, float groundY) {
    rt::GameObject& line = shapes.Group(&parent, std::move(name));
    const rt::Vector3 span = to - from;
    for (int i = 0; i < flags; ++i) {
        // Centres each flag in its share of the span, clear of the poles: four flags sit at 0.125,
        // 0.375, 0.625 and 0.875. The sine makes the sag 0 at the ends and 0.4 in the middle.
        const float t = (i + 0.5f) / flags;
        const float sag = 0.4f * std::sin(t * rt::Mathf::PI);
        // Pennants hang point down and lean back a little, towards the camera and the sun.
        shapes.Cone(
            line, "Flag" + std::to_string(i),
            {from + span * t - rt::Vector3{0, sag + 0.3f, 0}, {0.55f, 0.6f, 0.08f}, {150, 0, 0}},
            kCabins[i % std::size(kCabins)]);
    }
    const rt::Vector3 ends[] = {from, to};
    const char* poles[] = {"PoleLeft", "PoleRight"};
    for (int i = 0; i < 2; ++i) {
        // An end at y 3 over ground at 0.5 gives a pole 2.5 high with its middle at 1.75.
        const float height = ends[i].y - groundY;
        shapes.Cylinder(line, poles[i],
                        {{ends[i].x, groundY + height / 2, ends[i].z}, {0.1f, height, 0.1f}},
                        kPole);
    }
}

// Three overlapping spheres squashed to 0.2 along z. Being unlit and of one colour, they merge
// into a single silhouette when seen along z.
void Cloud(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot) {
    rt::GameObject& cloud = Root(shapes, parent, std::move(name), spot);
    Flat(shapes, cloud, "Middle", {{0, 0.3f, 0}, {1.6f, 0.9f, 0.2f}}, shapes.SphereMesh(), kCloud);
    Flat(shapes, cloud, "Left", {{-0.8f, 0.1f, 0}, {1.1f, 0.6f, 0.2f}}, shapes.SphereMesh(),
         kCloud);
    Flat(shapes, cloud, "Right", {{0.85f, 0.15f, 0}, {1.2f, 0.7f, 0.2f}}, shapes.SphereMesh(),
         kCloud);
}

// A sphere flattened along z, so it looks round only from the front or back; the spot's turn has
// to face it to the viewer.
void SkySun(Shapes& shapes, rt::GameObject& parent, std::string name, Spot spot, rt::Color color) {
    rt::GameObject& sun = Root(shapes, parent, std::move(name), spot);
    Flat(shapes, sun, "Disc", {{}, {1.6f, 1.6f, 0.2f}}, shapes.SphereMesh(), color);
}

}  // namespace scene::props
