/*
 * Runs small physics scenes and compares the outcome with values worked out by hand: where bodies
 * end up, which callbacks were recorded, what queries return. A test builds objects with the
 * fixture's helpers, advances time with Seconds, Steps or Frames, then reads positions,
 * velocities, bounds or the shared calls and logLines lists. Those lists grow throughout a test,
 * so one with several phases either clears calls in between or expects the whole sequence. Many
 * tests let bodies fall asleep before changing something, because a change that fails to wake them
 * would leave them hanging in the air. Parameterised suites run one test body over a table of
 * cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics_fixture.h"
#include "platform/render/mesh_generators.h"

namespace rt {
namespace {

using testing::Calls;
using testing::ExpectNear;
using testing::Probe;

// gtest builds a new instance for each test, so scene helpers, calls and logLines come from a
// fixture no other test has touched. The suites driven by a table of shapes, settings or pairs
// inherit PhysicsFixture directly, as they need neither of the helpers below.
class PhysicsTest : public ::testing::Test, public testing::PhysicsFixture {
protected:
    // Keeps the order of the query result and any duplicates, so a comparison with a literal list
    // checks the order of the hits as well as which ones there are.
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (Collider* c : colliders)
            names.push_back(c->Object().Name());
        return names;
    }
    // The flag is set before the caller can run a step, so the box takes part in the simulation as
    // a trigger from its first step and never pushes anything as a solid.
    GameObject& Trigger(const std::string& name, const Vector3& position, const Vector3& size) {
        GameObject& o = Box(name, position, size);
        o.GetComponent<BoxCollider>()->isTrigger = true;
        return o;
    }
};

// --- falling, resting, shapes -----------------------------------------------------------------

TEST_F(PhysicsTest, DroppedBodyLandsWhenTheFallFormulaSaysAndComesToRest) {
    Floor();
    // The box's centre starts at 5.5, so its lower face is 5 above the floor's top at y = 0. The
    // expected landing is sqrt(2 * 5 / 9.81), about 1.01 s, with two fixed steps of slack because
    // contact can only be noticed on a step. Three seconds leave time to settle at half the box's
    // height.
    const float height = 5;  // from the body's bottom face to the floor
    GameObject& box = Box("Box", {0, height + 0.5f, 0}, {1, 1, 1});
    Body(box);
    Probe& probe = ProbeOn(box);
    Seconds(3);
    EXPECT_NEAR(probe.collisionTime, std::sqrt(2 * height / 9.81), 2 * Time::kFixedDeltaTime);
    EXPECT_NEAR(box.Position().y, 0.5f, 0.02f);
    EXPECT_EQ(calls, (Calls{"Box.CollisionEnter(Floor)"}));
}

// Gives the object a collider that a moving body can use: a mesh collider that is not convex works
// only on static objects. The collider shares the mesh with the caller, so later edits to its
// vertices concern this shape too. The returned reference is to a component that belongs to the
// object.
MeshCollider& ConvexMesh(GameObject& o, std::shared_ptr<const Mesh> mesh) {
    MeshCollider& c = o.AddComponent<MeshCollider>();
    c.convex = true;
    c.sharedMesh = std::move(mesh);
    return c;
}

// One shape with the scale of its object. restY is the distance from the object's origin down to
// the lowest point of the scaled shape, and turns negative when the whole shape lies above the
// origin.
struct RestCase {
    const char* name;
    std::function<void(GameObject&)> addCollider;
    Vector3 scale;
    float restY;  // the object's height when resting on the floor
};

// gtest finds this by argument-dependent lookup when it prints a parameter. Without it a failing
// case would be shown as raw bytes, since the struct holds a std::function and has no stream
// operator.
void PrintTo(const RestCase& c, std::ostream* os) {
    *os << c.name;
}

class RestingHeightTest : public ::testing::TestWithParam<RestCase>,
                          public testing::PhysicsFixture {};

TEST_P(RestingHeightTest, ShapeCentreAndWorldScaleDecideWhereABodyRests) {
    const RestCase& c = GetParam();
    Floor();
    GameObject& o = ActiveScene().CreateObject("Piece");
    o.SetLocalScale(c.scale);
    // Starting one unit above the expected height gives every shape the same short drop of about
    // 0.45 s, so three seconds are plenty to settle. The pose and scale are set before the
    // collider is added.
    o.SetPosition({0, c.restY + 1, 0});
    c.addCollider(o);
    Body(o).constraints = RigidbodyConstraints::FreezeRotation;  // capsules must not tip over
    Seconds(3);
    EXPECT_NEAR(o.Position().y, c.restY, 0.03f);
}

// The heights follow from half extents and scale. A sphere of radius 0.5 scaled by {2, 1, 1} rests
// at 1.0, because its largest scale counts on all axes although y is unscaled. A default capsule
// is 2 tall with radius 0.5, so it rests at 1.0 upright, 0.5 lying along x and 2.0 when stretched
// twofold in y.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RestingHeightTest,
    ::testing::Values(
        RestCase{"Box",
                 [](GameObject& o) {
                     o.AddComponent<BoxCollider>().size = {1, 2, 1};
                 },
                 {1, 1, 1},
                 1.0f},
        RestCase{
            "ScaledBox", [](GameObject& o) { o.AddComponent<BoxCollider>(); }, {1, 3, 1}, 1.5f},
        RestCase{"BoxCentreAbove",
                 [](GameObject& o) {
                     // The box then spans y from 0.5 to 1.5 relative to its object, so the
                     // object's origin has to sink to -0.5 for the lower face to touch the floor.
                     o.AddComponent<BoxCollider>().center = {0, 1, 0};
                 },
                 {1, 1, 1},
                 -0.5f},
        RestCase{
            "Sphere", [](GameObject& o) { o.AddComponent<SphereCollider>(); }, {1, 1, 1}, 0.5f},
        RestCase{"SphereTakesTheLargestScale",
                 [](GameObject& o) { o.AddComponent<SphereCollider>(); },
                 {2, 1, 1},
                 1.0f},
        RestCase{"UprightCapsule",
                 [](GameObject& o) { o.AddComponent<CapsuleCollider>(); },
                 {1, 1, 1},
                 1.0f},
        RestCase{"LyingCapsule",
                 [](GameObject& o) { o.AddComponent<CapsuleCollider>().direction = 0; },
                 {1, 1, 1},
                 0.5f},
        RestCase{"StretchedCapsule",
                 [](GameObject& o) { o.AddComponent<CapsuleCollider>(); },
                 {1, 2, 1},
                 2.0f},
        RestCase{"ConvexMesh",
                 [](GameObject& o) {
                     ConvexMesh(o, MakeBox({1, 2, 1}));
                 },
                 {1, 1, 1},
                 1.0f},
        RestCase{"ScaledConvexMesh",
                 [](GameObject& o) { ConvexMesh(o, MakeSphere(0.5f, 16, 8)); },
                 {1, 2, 1},
                 1.0f},
        RestCase{"OffCentreConvexMesh",
                 [](GameObject& o) {
                     // Like a slice: the hull lies away from its object's origin.
                     std::shared_ptr<Mesh> mesh = MakeBox({1, 1, 1});
                     // The vertices are moved before a collider has seen the mesh, so no
                     // MarkChanged is needed here. The hull now reaches from 0.5 to 1.5 above the
                     // origin, which gives the same rest height of -0.5 as the box with a raised
                     // centre.
                     for (Vector3& v : mesh->vertices)
                         v.y += 1;
                     ConvexMesh(o, mesh);
                 },
                 {1, 1, 1},
                 -0.5f},
        RestCase{"CapsuleOnAParentsScale",
                 [](GameObject& o) {
                     // The parent's scale reaches the shape through the world scale.
                     GameObject& child = o.GetScene().CreateObject("Child", &o);
                     // The child has no body of its own; its capsule belongs to the body on the
                     // parent. The parent's y scale of 0.5 shortens the capsule from 2 to 1, so
                     // half of that, 0.5, is the rest height.
                     child.AddComponent<CapsuleCollider>();
                 },
                 {1, 0.5f, 1},
                 0.5f}),
    [](const ::testing::TestParamInfo<RestCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, FastSmallPiecesDoNotPassThroughThinBoards) {
    // The board's top is at y = 0 and it is only 0.05 thick. Together with the pea's 0.1 that is
    // 0.15 of travel in which the two overlap, less than half of what the pea covers in one step,
    // so testing poses only at the ends of steps could miss the board altogether.
    Box("Board", {0, -0.025f, 0}, {4, 0.05f, 4});
    GameObject& pea = Box("Pea", {0, 20, 0}, {0.1f, 0.1f, 0.1f});
    Body(pea);
    Seconds(3);  // about 20 m/s at the board: 0.4 m per step
    EXPECT_NEAR(pea.Position().y, 0.05f, 0.02f);
}

// A collider to add, one setting to change on it, and the bounds expected afterwards. The object
// stays at the origin with unit scale, so the centre of the bounds equals the shape's own offset.
struct ShapeChange {
    const char* name;
    std::function<Collider&(GameObject&)> add;
    std::function<void(Collider&)> change;
    Vector3 sizeAfter;  // of the bounds, from a unit shape
    Vector3 centerAfter;
};

void PrintTo(const ShapeChange& c, std::ostream* os) {
    *os << c.name;
}

class ShapeChangeTest : public ::testing::TestWithParam<ShapeChange>,
                        public testing::PhysicsFixture {};

// Every setting of a shape, changed on a collider that has been still for long, counts at the
// next step.
TEST_P(ShapeChangeTest, AChangedSettingOfAStillColliderCountsAtTheNextStep) {
    const ShapeChange& c = GetParam();
    GameObject& o = ActiveScene().CreateObject("Piece");
    Collider& collider = c.add(o);
    // The collider has been built and synced many times over by now, and it has no body that would
    // keep it moving. The change below must therefore be noticed from the setting itself, not from
    // a new pose.
    Seconds(1);
    c.change(collider);
    // A single step is the whole allowance: a rebuild that came any later would leave the old
    // bounds in place for the checks below.
    Steps(1);
    Bounds b = collider.GetBounds();
    ExpectNear(b.Size(), c.sizeAfter, 1e-3f);
    ExpectNear(b.center, c.centerAfter, 1e-3f);
}

// Wraps AddComponent for one collider type so the table can hold them all under one signature. The
// explicit return type matters: deduction would drop the reference and yield a T by value instead
// of the component on the object.
template <class T>
std::function<Collider&(GameObject&)> Add() {
    return [](GameObject& o) -> Collider& { return o.AddComponent<T>(); };
}

// Adapts a function on a concrete collider type to the table's signature. The static_cast is
// unchecked, so a case has to pair it with an add function that creates the same T. T must be
// spelled out at the call, because it cannot be deduced from a lambda.
template <class T>
std::function<void(Collider&)> Change(std::function<void(T&)> change) {
    return [change](Collider& c) { change(static_cast<T&>(c)); };
}

// A capsule's height includes its round ends: height 4 with radius 0.5 gives bounds 4 tall, not 5,
// and a radius of 0.25 narrows the bounds to 0.5 while the height stays 2. Direction 2 lays the
// long axis along z, hence {1, 1, 2}.
INSTANTIATE_TEST_SUITE_P(
    Settings, ShapeChangeTest,
    ::testing::Values(
        ShapeChange{"BoxCentre",
                    Add<BoxCollider>(),
                    Change<BoxCollider>([](BoxCollider& c) {
                        c.center = {0, 2, 0};
                    }),
                    {1, 1, 1},
                    {0, 2, 0}},
        ShapeChange{"BoxSize",
                    Add<BoxCollider>(),
                    Change<BoxCollider>([](BoxCollider& c) {
                        c.size = {1, 3, 1};
                    }),
                    {1, 3, 1},
                    {0, 0, 0}},
        ShapeChange{"SphereCentre",
                    Add<SphereCollider>(),
                    Change<SphereCollider>([](SphereCollider& c) {
                        c.center = {2, 0, 0};
                    }),
                    {1, 1, 1},
                    {2, 0, 0}},
        ShapeChange{"SphereRadius",
                    Add<SphereCollider>(),
                    Change<SphereCollider>([](SphereCollider& c) { c.radius = 1; }),
                    {2, 2, 2},
                    {0, 0, 0}},
        ShapeChange{"CapsuleCentre",
                    Add<CapsuleCollider>(),
                    Change<CapsuleCollider>([](CapsuleCollider& c) {
                        c.center = {0, 0, 2};
                    }),
                    {1, 2, 1},
                    {0, 0, 2}},
        ShapeChange{"CapsuleRadius",
                    Add<CapsuleCollider>(),
                    Change<CapsuleCollider>([](CapsuleCollider& c) { c.radius = 0.25f; }),
                    {0.5f, 2, 0.5f},
                    {0, 0, 0}},
        ShapeChange{"CapsuleHeight",
                    Add<CapsuleCollider>(),
                    Change<CapsuleCollider>([](CapsuleCollider& c) { c.height = 4; }),
                    {1, 4, 1},
                    {0, 0, 0}},
        ShapeChange{"CapsuleDirection",
                    Add<CapsuleCollider>(),
                    Change<CapsuleCollider>([](CapsuleCollider& c) { c.direction = 2; }),
                    {1, 1, 2},
                    {0, 0, 0}},
        ShapeChange{"MeshReassigned",
                    [](GameObject& o) -> Collider& {
                        // Uses ConvexMesh rather than Add, since a mesh collider needs its mesh
                        // and the convex flag before it has a shape to measure.
                        return ConvexMesh(o, MakeBox({1, 1, 1}));
                    },
                    Change<MeshCollider>([](MeshCollider& c) {
                        c.sharedMesh = MakeBox({3, 1, 1});
                    }),
                    {3.02f, 1.02f, 1.02f},  // the hull's margin each side
                    {0, 0, 0}}),
    [](const ::testing::TestParamInfo<ShapeChange>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ChangingSizeOrScaleRebuildsTheShape) {
    Floor();
    GameObject& box = Box("Box", {0, 1.5f, 0}, {1, 3, 1});
    Body(box).constraints = RigidbodyConstraints::FreezeRotation;
    Seconds(3);  // long enough to fall asleep
    EXPECT_NEAR(box.Position().y, 1.5f, 0.02f);
    // The box shrinks around its centre at 1.5, which puts its lower face at 1.0 with nothing
    // beneath it. The sleeping body has to wake and fall one unit, which takes about 0.45 s of the
    // second given.
    box.GetComponent<BoxCollider>()->size = {1, 1, 1};
    Seconds(1);
    EXPECT_NEAR(box.Position().y, 0.5f, 0.02f);
    // Collider size and object scale multiply: a size of 1 with a y scale of 0.5 is half a unit
    // tall and rests at 0.25.
    box.SetLocalScale({1, 0.5f, 1});
    Seconds(1);
    EXPECT_NEAR(box.Position().y, 0.25f, 0.02f);
}

TEST_F(PhysicsTest, MeshCollidersRebuildWhenTheMeshChangesOrIsReassigned) {
    Floor();
    GameObject& piece = ActiveScene().CreateObject("Piece");
    piece.SetPosition({0, 2, 0});
    std::shared_ptr<Mesh> mesh = MakeBox({1, 3, 1});
    MeshCollider& collider = ConvexMesh(piece, mesh);
    // Rotation is frozen so that a height of y can only mean an upright piece; a hull 3 tall and 1
    // wide that tipped over would rest at another height for reasons that have nothing to do with
    // rebuilding.
    Body(piece).constraints = RigidbodyConstraints::FreezeRotation;
    Seconds(3);
    EXPECT_NEAR(piece.Position().y, 1.5f, 0.03f);
    for (Vector3& v : mesh->vertices)
        v.y *= 2.0f / 3;
    // The collider still holds the same mesh pointer, so the edit in place has to be announced.
    // The vertices shrank from 3 to 2 units tall, which lowers the rest height from 1.5 to 1.0.
    mesh->MarkChanged();
    Seconds(1);
    EXPECT_NEAR(piece.Position().y, 1.0f, 0.03f);
    collider.sharedMesh = MakeBox({1, 1, 1});
    Seconds(1);
    EXPECT_NEAR(piece.Position().y, 0.5f, 0.03f);
    // How the knife hands a slice its new hull: convex off, new mesh, convex on.
    collider.convex = false;
    collider.sharedMesh = MakeBox({1, 0.5f, 1});
    // No step runs while convex is off, so the simulation never meets a moving body with a mesh
    // that is not convex. That is why the log is expected to stay empty at the end.
    collider.convex = true;
    Seconds(1);
    EXPECT_NEAR(piece.Position().y, 0.25f, 0.03f);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(PhysicsTest, MeshesThatAreNotConvexOrInvalidAreStaticOnlyAndSaySo) {
    GameObject& floor = ActiveScene().CreateObject("Floor");
    floor.SetPosition({0, -0.5f, 0});
    // Not convex and without a body, which is the permitted use: it carries the crate and adds
    // nothing to the log.
    floor.AddComponent<MeshCollider>().sharedMesh = MakeBox({20, 1, 20});
    GameObject& crate = Box("Crate", {0, 2, 0}, {1, 1, 1});
    Body(crate);
    GameObject& loose = ActiveScene().CreateObject("Loose");
    loose.SetPosition({4, 2, 0});
    // Convex is left off while the object gets a body, so the piece has no shape to collide with.
    // It starts above the floor, which reaches to x = 10, and still has to fall through it.
    loose.AddComponent<MeshCollider>().sharedMesh = MakeBox({1, 1, 1});
    Body(loose);
    auto broken = std::make_shared<Mesh>(*MakeBox({1, 1, 1}));
    // Points a triangle at a vertex the box does not have. The mesh is a copy, and the index is
    // changed before the collider receives it.
    broken->submeshes[0][0] = 999;
    GameObject& shelf = ActiveScene().CreateObject("Shelf");
    shelf.SetPosition({-4, 1, 0});
    ConvexMesh(shelf, broken);
    // A working shelf would have its top at 1.5 and hold the jar at 2.0. The expected 0.5
    // therefore shows that the shelf has no shape at all, rather than a partly built one.
    GameObject& jar = Box("Jar", {-4, 3, 0}, {1, 1, 1});
    Body(jar);
    Seconds(2);
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.02f);  // on the triangles of the static mesh
    EXPECT_LT(loose.Position().y, -2.0f);
    EXPECT_NEAR(jar.Position().y, 0.5f, 0.02f);  // through the broken shelf, onto the floor
    // Two seconds are 100 steps, so exactly two lines also means that each collider is reported
    // once and not again at every step. The order is that of creation.
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_NE(logLines[0].find("Loose"), std::string::npos);
    EXPECT_NE(logLines[1].find("Shelf"), std::string::npos);
}

TEST_F(PhysicsTest, BoundsCoverTheBuiltShapeAtTheObjectsPose) {
    GameObject& crate = Box("Crate", {1, 2, 3}, {2, 1, 1});
    crate.SetLocalScale({1, 2, 1});
    crate.SetRotation(Quaternion::Euler(0, 90, 0));
    Steps(1);
    // A size of {2, 1, 1} scaled by {1, 2, 1} is {2, 2, 1}, and the quarter turn about y swaps x
    // and z to give {1, 2, 2}.
    Bounds b = crate.GetComponent<BoxCollider>()->GetBounds();
    EXPECT_NEAR((b.center - Vector3{1, 2, 3}).Magnitude(), 0, 1e-4f);
    EXPECT_NEAR((b.Size() - Vector3{1, 2, 2}).Magnitude(), 0, 1e-4f);
    // A turned hull's box is tight: a cube turned 45 degrees spans sqrt(2) across.
    GameObject& cube = ActiveScene().CreateObject("Cube");
    cube.SetRotation(Quaternion::Euler(0, 45, 0));
    ConvexMesh(cube, MakeBox({1, 1, 1}));
    Steps(1);
    Bounds hull = cube.GetComponent<MeshCollider>()->GetBounds();
    EXPECT_NEAR(hull.Size().x, std::sqrt(2.0f), 0.03f);  // the hull's 0.01 margin each side
    EXPECT_NEAR(hull.Size().y, 1, 0.03f);
    // A disabled collider has no built shape, so its bounds shrink to a point at the object's
    // position. Both checks are exact, as nothing is computed from a shape.
    crate.GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(1);
    b = crate.GetComponent<BoxCollider>()->GetBounds();
    EXPECT_EQ(b.center, crate.Position());
    EXPECT_EQ(b.Size(), Vector3::Zero());
}

TEST_F(PhysicsTest, BodiesAsleepOnAColliderFallWhenItMovesAwayOrIsHidden) {
    GameObject& floor = Floor();
    GameObject& support = Box("Support", {0, 0.5f, 0}, {2, 1, 2});
    GameObject& crate = Box("Crate", {0, 1.5f, 0}, {1, 1, 1});
    Body(crate);
    Seconds(4);
    EXPECT_NEAR(crate.Position().y, 1.5f, 0.02f);
    // The support had held the crate with its top at 1.0. Once it is gone the crate has one unit
    // to fall, but being asleep it has to be woken by the move of a collider that has no body
    // itself.
    support.SetPosition({10, 0.5f, 0});
    Seconds(1);
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.02f);
    Seconds(4);
    // The crate has been given four seconds to fall asleep again, now on the floor. Hiding is a
    // different path from moving, since the collider leaves the simulation instead of changing its
    // pose.
    floor.SetActive(false);
    Seconds(1);
    EXPECT_LT(crate.Position().y, -2.0f);
}

// A crate asleep on a raised shelf whose collider sits on a child of a stand object; once
// everything has settled, one change to the shelf or its stand must reach the simulation.
struct SettledChange {
    const char* name;
    std::function<void(GameObject& stand, GameObject& shelf, GameObject& crate)> change;
    float crateY;  // where the crate comes to rest
};

// PhysicsTest already derives from ::testing::Test, so the parameter comes through
// WithParamInterface. TestWithParam would bring in a second Test base.
class SettledChangeTest : public PhysicsTest,
                          public ::testing::WithParamInterface<SettledChange> {};

TEST_P(SettledChangeTest, ReachesTheSimulationAfterEverythingFellAsleep) {
    // Set up before anything settles, so that in the layer case the shelf's change of layer is the
    // only thing that happens late. The other cases put nothing on layer 9 and are not affected.
    World().IgnoreLayerCollision(0, 9);
    Floor();
    GameObject& stand = ActiveScene().CreateObject("Stand");
    stand.SetPosition({0, 2, 0});
    // The position is in world space although the shelf is a child, so its offset from the stand
    // is 0.5. The shelf's top is at 3.0, which holds the crate's centre at 3.5.
    GameObject& shelf = Box("Shelf", {0, 2.5f, 0}, {2, 1, 2}, &stand);
    GameObject& crate = Box("Crate", {0, 3.5f, 0}, {1, 1, 1});
    Body(crate);
    Seconds(4);
    ASSERT_NEAR(crate.Position().y, 3.5f, 0.02f);
    GetParam().change(stand, shelf, crate);
    Seconds(2);
    EXPECT_NEAR(crate.Position().y, GetParam().crateY, 0.03f);
}

// Where the shelf stops holding the crate, it lands on the floor at 0.5. When the shelf is moved
// onto the crate it keeps its world pose, one unit below the crate's centre and reaching half a
// unit further down, so the joined body rests with the crate at 1.5.
INSTANTIATE_TEST_SUITE_P(
    Changes, SettledChangeTest,
    ::testing::Values(
        SettledChange{"StandMovedAway",
                      [](GameObject& stand, GameObject&, GameObject&) {
                          stand.SetPosition({10, 2, 0});
                      },
                      0.5f},
        SettledChange{"StandHidden",
                      [](GameObject& stand, GameObject&, GameObject&) { stand.SetActive(false); },
                      0.5f},
        SettledChange{"ShelfOnALayerTheCrateIgnores",
                      [](GameObject&, GameObject& shelf, GameObject&) { shelf.SetLayer(9); }, 0.5f},
        SettledChange{"ShelfTurnedTrigger",
                      [](GameObject&, GameObject& shelf, GameObject&) {
                          shelf.GetComponent<BoxCollider>()->isTrigger = true;
                      },
                      0.5f},
        SettledChange{"ShelfShapeMovedAside",
                      [](GameObject&, GameObject& shelf, GameObject&) {
                          // The shelf's object stays where it is; only its shape moves and now
                          // covers x from 4 to 6, clear of the crate.
                          shelf.GetComponent<BoxCollider>()->center = {5, 0, 0};
                      },
                      0.5f},
        // Part of the crate's body now: the two fall together until the shelf meets the floor.
        SettledChange{
            "ShelfMovedOntoTheCrate",
            [](GameObject&, GameObject& shelf, GameObject& crate) { shelf.SetParent(&crate); },
            1.5f},
        SettledChange{"StandScaledDown",
                      [](GameObject& stand, GameObject&, GameObject&) {
                          // The shelf's offset from the stand shrinks from 0.5 to 0.25 and its
                          // height from 1 to 0.5. Its centre is then at 2.25 and its top at 2.5,
                          // so the crate comes to rest at 3.0.
                          stand.SetLocalScale({1, 0.5f, 1});  // the shelf's top sinks to 2.5
                      },
                      3.0f}),
    [](const ::testing::TestParamInfo<SettledChange>& info) { return info.param.name; });

// A hidden collider is passed over by the syncs; moved while hidden (its own pose, then its
// parent's, across full syncs that bodies starting and stopping bring), it must take part
// where it stands once it is shown.
TEST_F(PhysicsTest, AColliderMovedWhileHiddenTakesPartWhereItStandsOnceShown) {
    Floor();
    GameObject& stand = ActiveScene().CreateObject("Stand");
    GameObject& shelf = Box("Shelf", {20, 2.5f, 0}, {2, 1, 2}, &stand);
    shelf.SetActive(false);
    Seconds(0.5f);
    // With the stand at the origin this makes the shelf's local x 10, a value set while its
    // collider takes no part.
    shelf.SetPosition({10, 2.5f, 0});
    GameObject& passer = Box("Passer", {-20, 0.5f, 0}, {1, 1, 1});
    Body(passer);  // a body that starts taking part: everything is synced
    Seconds(0.5f);
    // Moves the shelf from x = 10 to x = 0 through its parent only. Either earlier place, 20 or
    // 10, would leave the crate below without support, so the final height shows which pose was
    // used.
    stand.SetPosition({-10, 0, 0});
    passer.SetActive(false);  // and one that stops
    Seconds(0.5f);
    shelf.SetActive(true);
    // The shelf's top is at 3.0, so the crate drops half a unit and stops at 3.5. Had the shelf
    // come back at a stale place, the crate would go on down to the floor.
    GameObject& crate = Box("Crate", {0, 4, 0}, {1, 1, 1});
    Body(crate);
    Seconds(3);
    EXPECT_NEAR(shelf.Position().x, 0, 1e-4f);
    EXPECT_NEAR(crate.Position().y, 3.5f, 0.02f);
}

TEST_F(PhysicsTest, ABodyAtRestOnAStillKinematicBodyFallsWhenTheKinematicOneMovesAway) {
    Floor();
    GameObject& lift = Box("Lift", {0, 2.5f, 0}, {2, 1, 2});
    Body(lift).isKinematic = true;
    GameObject& crate = Box("Crate", {0, 3.5f, 0}, {1, 1, 1});
    Body(crate);
    Seconds(5);  // long enough for both to fall asleep
    ASSERT_NEAR(crate.Position().y, 3.5f, 0.02f);
    lift.SetPosition({0, 2.0f, 0});  // half a unit down: the crate follows onto it
    Seconds(1);
    EXPECT_NEAR(crate.Position().y, 3.0f, 0.02f);
    Seconds(4);
    // The crate has had time to fall asleep once more. This time the lift goes sideways and leaves
    // it without any support, so it must drop from 3.0 to the floor.
    lift.SetPosition({10, 2.0f, 0});
    Seconds(2);
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.02f);
}

// --- bodies -----------------------------------------------------------------------------------

TEST_F(PhysicsTest, ExplosionPushesAwayByDistanceAndMassForOneStepOnly) {
    // The speed gained is force * (1 - distance / radius) * step / mass, with the distance
    // measured to the body's centre. At distance 1 that is 300 * 0.8 * 0.02 = 4.8; at distance 3
    // it is 2.4, or 1.2 for the target with mass 2.
    const float force = 300, radius = 5;
    const Vector3 centre{0, 0, 0};
    struct Target {
        Vector3 position;
        float mass;
        Vector3 expected;
    };
    std::vector<Target> targets{
        {{1, 0, 0}, 1, {force * (1 - 1 / radius) * 0.02f, 0, 0}},
        {{0, 3, 0}, 1, {0, force * (1 - 3 / radius) * 0.02f, 0}},
        {{0, 0, -3}, 2, {0, 0, -force * (1 - 3 / radius) * 0.02f / 2}},
        {{6, 0, 0}, 1, {0, 0, 0}},  // beyond the radius
    };
    std::vector<Rigidbody*> bodies;
    for (const Target& t : targets) {
        // The bodies are made without gravity, so the explosion is the only source of speed and
        // the expected y of zero holds over all the steps.
        Rigidbody& rb = Body(Box("T", t.position, {0.5f, 0.5f, 0.5f}), false);
        rb.mass = t.mass;
        bodies.push_back(&rb);
    }
    Steps(1);
    for (Rigidbody* rb : bodies)
        rb->AddExplosionForce(force, centre, radius);
    // Checked after each of three steps. A force that lingered would show at the second one, where
    // the first target would have 9.6 instead of 4.8.
    for (int step = 0; step < 3; ++step) {
        Steps(1);
        for (size_t i = 0; i < targets.size(); ++i) {
            SCOPED_TRACE(i);
            Vector3 v = bodies[i]->Velocity();
            EXPECT_NEAR(v.x, targets[i].expected.x, 1e-3f);
            EXPECT_NEAR(v.y, targets[i].expected.y, 1e-3f);
            EXPECT_NEAR(v.z, targets[i].expected.z, 1e-3f);
        }
    }
}

TEST_F(PhysicsTest, SettingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
    GameObject& box = Box("Box", {0, 10, 0}, {1, 1, 1});
    Rigidbody& rb = Body(box);
    Seconds(0.5);
    float falling = rb.Velocity().y;
    ASSERT_LT(falling, -4.0f);
    // The new pose must not reset the motion. The next step first adds gravity to the speed and
    // then moves by the new speed: from about -4.9 to -5.1, and so from 30 to about 29.9. The
    // formulas below follow that order.
    box.SetPosition({5, 30, 0});
    Steps(1);
    EXPECT_FLOAT_EQ(box.Position().x, 5);
    EXPECT_NEAR(box.Position().y, 30 + (falling - 9.81f * 0.02f) * 0.02f, 1e-3f);
    EXPECT_NEAR(rb.Velocity().y, falling - 9.81f * 0.02f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodiesFollowTheirTransformAndIgnoreVelocity) {
    GameObject& box = Box("Box", {0, 10, 0}, {1, 1, 1});
    Rigidbody& rb = Body(box);
    rb.isKinematic = true;
    // Given to a kinematic body, so it must have no effect: the box is still at exactly 10 after a
    // second.
    rb.SetVelocity({0, 5, 0});
    Seconds(1);
    EXPECT_FLOAT_EQ(box.Position().y, 10);
    box.SetPosition({3, 4, 0});
    // No step lies between the move and this query, so the query itself has to take account of the
    // new transform.
    EXPECT_EQ(Names(World().OverlapBox({3, 4, 0}, {0.1f, 0.1f, 0.1f})),
              std::vector<std::string>{"Box"});
    // Turned dynamic and thrown in the same frame: the throw counts.
    rb.isKinematic = false;
    rb.SetVelocity({0, 5, 0});
    // Gravity takes 0.196 off the throw's 5, and 0.02 s at that speed lifts the box by about
    // 0.096, past the limit of 4.05. Had the throw been lost, the box would have dropped below 4.
    Steps(1);
    EXPECT_GT(box.Position().y, 4.05f);
}

TEST_F(PhysicsTest, FrozenAxesNeitherMoveNorTurn) {
    GameObject& box = Box("Box", {0, 10, 0}, {1, 1, 1});
    Rigidbody& rb = Body(box);
    rb.constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation;
    // Gives speed along both a frozen and a free axis. In half a second z should advance by about
    // 1 and y fall by about 1.2, which shows that freezing x and the rotation does not hold the
    // other axes back.
    rb.SetVelocity({3, 0, 2});
    rb.SetAngularVelocity({1, 2, 3});
    Seconds(0.5);
    EXPECT_FLOAT_EQ(box.Position().x, 0);
    EXPECT_GT(box.Position().z, 0.9f);
    EXPECT_LT(box.Position().y, 9.0f);
    EXPECT_LT(Quaternion::Angle(box.Rotation(), Quaternion::Identity()), 1e-3f);
}

TEST_F(PhysicsTest, BodiesAddedAndRemovedAtRunTimeJoinAndLeaveTheWorld) {
    GameObject& crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
    Seconds(0.5);
    EXPECT_FLOAT_EQ(crate.Position().y, 3);  // a static collider
    Rigidbody& rb = Body(crate);
    Seconds(0.3);
    float y = crate.Position().y;
    EXPECT_LT(y, 2.8f);
    // rb must not be used after this. The crate loses its speed along with the body and stays at
    // the height it had reached, which is why y was read beforehand and is compared exactly.
    crate.DestroyComponent(rb);
    Seconds(1);
    EXPECT_FLOAT_EQ(crate.Position().y, y);
    // Its collider stays, static again: a body dropped on it lands on it.
    GameObject& lid = Box("Lid", {0, y + 2, 0}, {1, 1, 1});
    Body(lid);
    Seconds(2);
    EXPECT_NEAR(lid.Position().y, y + 1, 0.02f);
}

TEST_F(PhysicsTest, HiddenBodiesStayPutAndComeBackAtRest) {
    GameObject& box = Box("Box", {0, 10, 0}, {1, 1, 1});
    Rigidbody& rb = Body(box);
    Seconds(0.5);
    box.SetActive(false);
    float y = box.Position().y;
    Seconds(0.5);
    EXPECT_FLOAT_EQ(box.Position().y, y);
    box.SetActive(true);
    Steps(1);
    // One step of gravity from rest gives -0.196. The box was falling at about -4.9 when it was
    // hidden, so any speed kept across the hiding would be far outside the tolerance.
    EXPECT_NEAR(rb.Velocity().y, -9.81f * 0.02f, 1e-4f);
}

TEST_F(PhysicsTest, InterpolatedBodiesMoveEveryFrameOthersOnlyOnFramesWithAStep) {
    GameObject& plain = Box("Plain", {0, 50, 0}, {1, 1, 1});
    GameObject& smooth = Box("Smooth", {5, 50, 0}, {1, 1, 1});
    Body(plain);
    Body(smooth).interpolation = RigidbodyInterpolation::Interpolate;
    // Lets both bodies take several steps before the counting begins, so that the smooth one has
    // simulated poses to move between.
    Frames(6);
    int plainStill = 0, smoothStill = 0;
    for (int i = 0; i < 60; ++i) {
        float p = plain.Position().y, s = smooth.Position().y;
        Frames(1);
        // Adds one for each frame that left the height exactly as it was. Exact equality is meant:
        // a frame without a step must not touch the plain body's transform at all.
        plainStill += plain.Position().y == p;
        smoothStill += smooth.Position().y == s;
        // The shown pose trails the simulated one by less than a step.
        EXPECT_GE(smooth.Position().y, plain.Position().y);
    }
    EXPECT_EQ(plainStill, 10);  // 60 frames of 1/60 s hold 50 steps of 0.02 s
    EXPECT_EQ(smoothStill, 0);
}

// --- compound bodies --------------------------------------------------------------------------

TEST_F(PhysicsTest, ChildCollidersBelongToTheAncestorsBody) {
    Floor();
    GameObject& rig = ActiveScene().CreateObject("Rig");
    rig.SetPosition({0, 3, 0});
    Rigidbody& rb = Body(rig);
    rb.constraints = RigidbodyConstraints::FreezeRotation;
    // The foot's world position is one unit below the rig, so the rig comes to rest at 1.5 with
    // the foot at 0.5.
    GameObject& foot = Box("Foot", {0, 2, 0}, {1, 1, 1}, &rig);
    ProbeOn(rig);
    ProbeOn(foot);
    // Asked before any step has run, so the link from collider to body must be found through the
    // hierarchy without waiting for the simulation.
    EXPECT_EQ(foot.GetComponent<BoxCollider>()->AttachedRigidbody(), &rb);
    Seconds(2);
    EXPECT_NEAR(rig.Position().y, 1.5f, 0.02f);
    EXPECT_NEAR(foot.Position().y, 0.5f, 0.02f);
    // The rig has no collider itself, yet it hears of the contact as the owner of the body. The
    // object with the collider is told first, then the body's.
    EXPECT_EQ(calls, (Calls{"Foot.CollisionEnter(Floor)", "Rig.CollisionEnter(Floor)"}));
    std::optional<RaycastHit> hit = World().Raycast({{0, 10, 0}, {0, -1, 0}});
    ASSERT_TRUE(hit);
    // The hit names the child's collider, not the rig that carries the body. The foot's top is at
    // 1.0, which is 9 below the ray's start.
    EXPECT_EQ(hit->collider, foot.GetComponent<BoxCollider>());
    EXPECT_NEAR(hit->distance, 9, 0.03f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-3f);
}

TEST_F(PhysicsTest, CompoundChildrenCollideByTheirOwnLayers) {
    World().IgnoreLayerCollision(8, 9);
    Floor().SetLayer(9);
    GameObject& rig = ActiveScene().CreateObject("Rig");
    rig.SetPosition({0, 3, 0});
    Body(rig).constraints = RigidbodyConstraints::FreezeRotation;
    Box("Keel", {0, 2, 0}, {0.5f, 2, 0.5f}, &rig).SetLayer(8);  // reaches 2 below the rig
    Box("Hull", {0, 3, 0}, {2, 1, 2}, &rig);                    // reaches 0.5 below
    Seconds(2);
    // If the keel met the floor, the rig would be held at 2.0. One body's shapes are therefore
    // filtered one by one and not by a layer shared across the compound.
    EXPECT_NEAR(rig.Position().y, 0.5f, 0.03f);  // resting on the hull, the keel in the floor
}

// --- bodies on child objects -----------------------------------------------------------------

TEST_F(PhysicsTest, ABodyOnAChildObjectMovesInWorldSpaceNotWithItsParentsBody) {
    for (RigidbodyInterpolation mode :
         {RigidbodyInterpolation::None, RigidbodyInterpolation::Interpolate}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Starts each mode in a newly loaded scene with nothing in it, so bodies from the mode
        // before are not there to collide with.
        Load([](Scene&) {});
        GameObject& parent = Box("Parent", {0, 5, 0}, {1, 1, 1});
        Rigidbody& parentBody = Body(parent, false);
        parentBody.interpolation = mode;
        parentBody.SetVelocity({2, 0, 0});
        // Spins and carries the parent. A child that followed its parent's transform would circle
        // it at a radius of 3 and drift along x, so a constant x of 3 and an unchanged rotation
        // show that the child's body is independent.
        parentBody.SetAngularVelocity({0, 3, 0});
        GameObject& child = Box("Child", {3, 5, 0}, {1, 1, 1}, &parent);
        Rigidbody& childBody = Body(child, false);
        childBody.interpolation = mode;
        childBody.SetVelocity({0, 0, 1});
        for (int frame = 1; frame <= 60; ++frame) {
            Frames(1);
            float t = static_cast<float>(frame) / 60;
            // Shown poses lag the simulation by less than a step.
            EXPECT_NEAR(child.Position().x, 3, 1e-3f);
            // At speed 1 a lag of less than one step is less than 0.02, which the tolerance
            // covers. The parent moves twice as fast and gets a wider one below.
            EXPECT_NEAR(child.Position().z, t, 0.03f);
            EXPECT_LT(Quaternion::Angle(child.Rotation(), Quaternion::Identity()), 0.1f);
        }
        EXPECT_NEAR(parent.Position().x, 2, 0.05f);
        EXPECT_NEAR(childBody.Velocity().z, 1, 1e-4f);
    }
}

TEST_F(PhysicsTest, ChildBodiesLandOnTheirOwnAndRideAlongWhenTheParentIsMovedByCode) {
    Floor();
    GameObject& parent = Box("Parent", {0, 3, 0}, {1, 1, 1});
    Rigidbody& parentBody = Body(parent);
    GameObject& child = Box("Child", {3, 6, 0}, {1, 1, 1}, &parent);
    Body(child);
    Seconds(2);
    EXPECT_NEAR(parent.Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(child.Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(child.Position().x, 3, 0.02f);
    // Moving the parent's object moves the child's with it, as any child object.
    parentBody.isKinematic = true;
    parent.SetPosition({0, 3, 5});
    Steps(1);
    EXPECT_NEAR(child.Position().z, 5, 1e-3f);
    // The move raises the parent by 2.5 and the child with it, from 0.5 to 3. The child's own body
    // has already fallen for one step by now, about 0.004, which the tolerance allows for.
    EXPECT_NEAR(child.Position().y, 3, 0.01f);
    Seconds(1);
    EXPECT_NEAR(child.Position().y, 0.5f, 0.02f) << "fell again on its own";
    EXPECT_NEAR(parent.Position().y, 3, 1e-4f);
}

// --- callbacks --------------------------------------------------------------------------------

enum class Side { Static, Kinematic, Dynamic };

// Two boxes that overlap, described by the kind of body on each. fires says whether the enter
// callback is expected, and when it is, both sides must receive it.
struct PairCase {
    const char* name;
    Side a, b;
    bool aIsTrigger;
    bool fires;
};

void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

class CallbackRuleTest : public ::testing::TestWithParam<PairCase>, public testing::PhysicsFixture {
protected:
    // A static box gets no body at all. The other two kinds get one without gravity, so nothing
    // but the overlap itself can move them.
    GameObject& Make(const char* name, Side side, float x) {
        GameObject& o = Box(name, {x, 0, 0}, {1, 1, 1});
        if (side != Side::Static) Body(o, false).isKinematic = side == Side::Kinematic;
        ProbeOn(o);
        return o;
    }
};

TEST_P(CallbackRuleTest, CollisionsNeedADynamicBodyAndTriggersAnyBody) {
    const PairCase& c = GetParam();
    GameObject& a = Make("A", c.a, 0);
    a.GetComponent<BoxCollider>()->isTrigger = c.aIsTrigger;
    // The boxes are 1 wide and 0.9 apart, so they overlap by 0.1 from the first step and no motion
    // is needed to bring them together.
    Make("B", c.b, 0.9f);
    Steps(3);
    const char* hook = c.aIsTrigger ? "TriggerEnter" : "CollisionEnter";
    Calls expected;
    // A is created first and is told first. In the cases that do not fire, expected stays empty,
    // so a callback of any recorded kind fails the test.
    if (c.fires) expected = {std::string("A.") + hook + "(B)", std::string("B.") + hook + "(A)"};
    EXPECT_EQ(calls, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, CallbackRuleTest,
    ::testing::Values(
        PairCase{"DynamicOnStatic", Side::Dynamic, Side::Static, false, true},
        PairCase{"DynamicOnKinematic", Side::Dynamic, Side::Kinematic, false, true},
        PairCase{"DynamicOnDynamic", Side::Dynamic, Side::Dynamic, false, true},
        PairCase{"KinematicOnStatic", Side::Kinematic, Side::Static, false, false},
        PairCase{"KinematicOnKinematic", Side::Kinematic, Side::Kinematic, false, false},
        PairCase{"StaticTriggerOnStatic", Side::Static, Side::Static, true, false},
        PairCase{"StaticTriggerOnKinematic", Side::Static, Side::Kinematic, true, true},
        PairCase{"StaticTriggerOnDynamic", Side::Static, Side::Dynamic, true, true},
        PairCase{"KinematicTriggerOnStatic", Side::Kinematic, Side::Static, true, true}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// Each side hears of the contact with the normal pointing toward itself, whichever of the two
// was made first.
TEST_F(PhysicsTest, CollisionEnterGivesTheContactPointAndANormalTowardTheReceiver) {
    for (bool floorFirst : {true, false}) {
        SCOPED_TRACE(floorFirst ? "floor made first" : "box made first");
        // The rounds stand 10 apart: the first floor covers x from -2 to 2 and the second from 8
        // to 12, so the two setups cannot touch.
        const float x = floorFirst ? 0 : 10;
        auto makeFloor = [&] { return &Box("Floor", {x, -0.5f, 0}, {4, 1, 4}); };
        GameObject* floor = floorFirst ? makeFloor() : nullptr;
        GameObject& box = Box("Box", {x, 2.5f, 0}, {1, 1, 1});
        Body(box).constraints = RigidbodyConstraints::FreezeRotation;
        // In the second round the floor is created after the box, which reverses the order of the
        // pair. The lambda hands out a pointer because a null floor marks that it has not been
        // made yet.
        if (!floor) floor = makeFloor();
        std::vector<Collision> heard;
        for (GameObject* o : {&box, floor})
            ProbeOn(*o).onCollisionEnter = [&heard](const Collision& c) { heard.push_back(c); };
        Seconds(2);
        ASSERT_EQ(heard.size(), 2u);
        for (const Collision& c : heard) {
            // gameObject is the other party of the contact, so the record that names the floor is
            // the one the box received. Its normal must point up, toward the box, and the floor's
            // must point down.
            bool atBox = c.gameObject == floor;
            EXPECT_NEAR(c.point.y, 0, 0.05f);
            EXPECT_NEAR(c.point.x, x, 0.51f);
            ExpectNear(c.normal, atBox ? Vector3{0, 1, 0} : Vector3{0, -1, 0}, 1e-3f);
        }
        // The hooks hold a reference to this round's heard list, which ends with the loop body.
        // Hidden objects get no further callbacks, so no hook runs on a list that is gone.
        for (GameObject* o : {&box, floor})
            o->SetActive(false);
    }
}

TEST_F(PhysicsTest, TriggerEnterAndExitFireOncePerPairToEveryBehaviour) {
    GameObject& zone = Trigger("Zone", {0, 2, 0}, {4, 1, 4});
    ProbeOn(zone);
    ProbeOn(zone);
    GameObject& ball = Box("Ball", {0, 5, 0}, {0.5f, 0.5f, 0.5f});
    Body(ball);
    ProbeOn(ball);
    Seconds(2);  // falls through; there is no floor
    // The ball stays inside the zone for several steps, yet each probe hears one enter and one
    // exit. Both probes on the zone are called before the ball's, since the zone was created
    // first.
    EXPECT_EQ(calls, (Calls{"Zone.TriggerEnter(Ball)", "Zone.TriggerEnter(Ball)",
                            "Ball.TriggerEnter(Zone)", "Zone.TriggerExit(Ball)",
                            "Zone.TriggerExit(Ball)", "Ball.TriggerExit(Zone)"}));
}

TEST_F(PhysicsTest, HidingOrDisablingInsideATriggerSendsNoExitAndComingBackANewEnter) {
    GameObject& zone = Trigger("Zone", {0, 0, 0}, {4, 4, 4});
    ProbeOn(zone);
    GameObject& piece = Box("Piece", {0, 0, 0}, {1, 1, 1});
    // Kinematic, so the piece stays inside the zone without support and still counts as the body
    // that a trigger needs.
    Body(piece).isKinematic = true;
    ProbeOn(piece);
    const Calls enter{"Zone.TriggerEnter(Piece)", "Piece.TriggerEnter(Zone)"};
    Steps(2);
    EXPECT_EQ(calls, enter);
    // Three ways of taking part of the pair out: hiding the piece, disabling only its collider,
    // and hiding the zone. Each ends switched on again, so the next one starts from the same
    // overlap.
    std::vector<std::function<void(bool)>> toggles{
        [&](bool on) { piece.SetActive(on); },
        [&](bool on) { piece.GetComponent<BoxCollider>()->SetEnabled(on); },
        [&](bool on) { zone.SetActive(on); },
    };
    for (size_t i = 0; i < toggles.size(); ++i) {
        SCOPED_TRACE(i);
        calls.clear();
        toggles[i](false);
        Steps(3);
        // Three steps go by without an exit, so code that counts what is inside a trigger cannot
        // rely on enters and exits balancing when objects are hidden.
        EXPECT_TRUE(calls.empty());
        toggles[i](true);
        Steps(2);
        EXPECT_EQ(calls, enter);
    }
}

// Nothing awake anywhere: a trigger that comes or moves around the sleeping crate (neither
// wakes it) must still tell it.
TEST_F(PhysicsTest, TriggersPlacedOrMovedAroundASleepingBodyStillReportIt) {
    Floor();
    GameObject& crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Body(crate);
    Seconds(3);  // long enough to fall asleep
    // Only the zone has a probe, so calls shows its side alone.
    const Calls enter{"Zone.TriggerEnter(Crate)"}, exit{"Zone.TriggerExit(Crate)"};
    GameObject& zone = Trigger("Zone", {0, 0.5f, 0}, {2, 2, 2});
    ProbeOn(zone);
    Steps(2);
    EXPECT_EQ(calls, enter);
    calls.clear();
    // The zone is 2 wide and now covers x from 4 to 6, well away from the crate. It is the trigger
    // that leaves here, and the exit has to be found although the crate never moved.
    zone.SetPosition({5, 0.5f, 0});
    Steps(2);
    EXPECT_EQ(calls, exit);
    calls.clear();
    zone.SetPosition({0, 0.5f, 0});
    Steps(2);
    EXPECT_EQ(calls, enter);
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, IgnoredLayerPairsNeitherCollideNorTrigger) {
    World().IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, because an ignored pair holds in both orders. The next line
    // checks that layer 8 still collides with itself.
    EXPECT_TRUE(World().GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(World().GetIgnoreLayerCollision(8, 8));
    GameObject& floor = Floor();
    floor.SetLayer(9);
    Trigger("Zone", {0, 2, 0}, {20, 1, 20}).SetLayer(9);
    // Small and fast enough for the swept test: it must honour the matrix as well.
    GameObject& ghost = Box("Ghost", {-3, 6, 0}, {0.2f, 0.2f, 0.2f});
    // By the time it reaches the floor the ghost falls at nearly 11 m/s, about 0.21 per step,
    // which is more than its own size of 0.2.
    ghost.SetLayer(8);
    Body(ghost);
    ProbeOn(ghost);
    GameObject& solid = Box("Solid", {3, 4, 0}, {1, 1, 1});
    Body(solid);
    ProbeOn(solid);
    Seconds(2);
    EXPECT_LT(ghost.Position().y, -2.0f);
    EXPECT_NEAR(solid.Position().y, 0.5f, 0.02f);
    // The solid passes through the same zone and lands on the same floor, so both were in working
    // order and only the ghost's layer kept it out. The ghost has a probe too, and its silence is
    // part of the check.
    EXPECT_EQ(calls, (Calls{"Solid.TriggerEnter(Zone)", "Solid.TriggerExit(Zone)",
                            "Solid.CollisionEnter(Floor)"}));
    // Changes at run time count at once: the matrix, and an object's layer.
    World().IgnoreLayerCollision(8, 9, false);
    GameObject& late = Box("Late", {-3, 2, 0}, {1, 1, 1});
    late.SetLayer(8);
    Body(late);
    Seconds(4);  // both fall asleep: they must still notice
    EXPECT_NEAR(late.Position().y, 0.5f, 0.02f);
    // Takes the floor from under the late box through the matrix, while the next line does the
    // same to the solid by changing its layer. Neither touches a transform, so the sleeping bodies
    // must be woken for the change itself.
    World().IgnoreLayerCollision(8, 9);
    solid.SetLayer(8);
    Seconds(1);
    EXPECT_LT(late.Position().y, -1.0f);
    EXPECT_LT(solid.Position().y, -1.0f);
}

TEST_F(PhysicsTest, CallbacksMayHideOrDestroyTheOtherObjectDuringDispatch) {
    GameObject& zone = Trigger("Zone", {0, 0, 0}, {10, 1, 10});
    // Runs in the middle of dispatch, while further receivers of the same contact are still due.
    // The zone's second probe and the piece's own probe come later and must be skipped, which
    // leaves one call for each piece.
    ProbeOn(zone).onTriggerEnter = [&](Collider& other) {
        other.Object().SetActive(false);
        ActiveScene().Destroy(other.Object());
    };
    ProbeOn(zone);  // must not see the hidden pieces
    for (int i = 0; i < 3; ++i) {
        // The pieces are 2 apart and 1 wide, so they never touch one another. They fall side by
        // side into the zone and are reported in the order of creation.
        GameObject& piece = Box("Piece" + std::to_string(i), {i * 2.0f, 2, 0}, {1, 1, 1});
        Body(piece);
        ProbeOn(piece);
    }
    Seconds(1);
    EXPECT_EQ(calls, (Calls{"Zone.TriggerEnter(Piece0)", "Zone.TriggerEnter(Piece1)",
                            "Zone.TriggerEnter(Piece2)"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ActiveScene().Find("Piece" + std::to_string(i)), nullptr);
}

TEST_F(PhysicsTest, CallbacksMayChangeTheSceneAndQueryDuringDispatch) {
    // The piece comes first, so its side of the contact is dispatched first.
    GameObject& piece = Box("Piece", {0, 1, 0}, {1, 1, 1});
    GameObject& floor = Floor();
    GameObject& shelf = ActiveScene().CreateObject("Shelf");
    Rigidbody& rb = Body(piece);
    std::vector<std::string> seen;
    bool first = true;
    ProbeOn(piece).onCollisionEnter = [&](const Collision& c) {
        // exchange returns true on the first call only. The guard also protects rb, which is
        // destroyed further down and must not be used a second time.
        if (!std::exchange(first, false)) return;  // later the spawned body lands on it
        // Queries from inside a callback, before anything is changed, so the floor is still found.
        // The box reaches from -1 to 1 in y and covers both objects.
        seen = Names(World().OverlapBox({0, 0, 0}, {5, 1, 5}));
        c.gameObject->SetActive(false);  // the floor
        piece.SetParent(&shelf);
        // Without its body the piece becomes a static collider, resting at about 0.5 although the
        // floor under it has just been hidden. It is what the spawned box lands on.
        piece.DestroyComponent(rb);
        GameObject& spawned = Box("Spawned", {0, 3, 0}, {1, 1, 1});
        Body(spawned);
    };
    ProbeOn(floor);  // skipped: its object was hidden by the piece's callback
    Seconds(1);
    EXPECT_EQ(calls, (Calls{"Piece.CollisionEnter(Floor)", "Piece.CollisionEnter(Spawned)"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"Piece", "Floor"}));
    // The floor returns beneath the piece. Both are static, so they cause no callback, and the
    // spawned box stays on top of the piece at 1.5.
    floor.SetActive(true);
    Seconds(1.5);
    EXPECT_NEAR(ActiveScene().Find("Spawned")->Position().y, 1.5f, 0.03f);  // on the piece
    // With the piece gone, the spawned box has to wake and fall the last unit to the floor that
    // was shown again, which shows that the scene still works after all the changes made during
    // dispatch.
    ActiveScene().Destroy(piece);
    Seconds(1);
    EXPECT_NEAR(ActiveScene().Find("Spawned")->Position().y, 0.5f, 0.03f);
}

// --- queries ----------------------------------------------------------------------------------

TEST_F(PhysicsTest, OverlapBoxIsExactAndTurnsWithItsOrientation) {
    Box("Above", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
    // Half extents of a nearly flat blade. Lying level at y = 0 it stays below the box, which
    // begins at 1.75; turned a quarter about z its long side reaches up to 5 and cuts through it.
    const Vector3 knife{5, 0.0001f, 0.5f};
    EXPECT_TRUE(World().OverlapBox({0, 0, 0}, knife).empty());
    EXPECT_EQ(Names(World().OverlapBox({0, 0, 0}, knife, Quaternion::Euler(0, 0, 90))),
              std::vector<std::string>{"Above"});
    // Both spheres touch the box's bounds; only one reaches the box.
    ActiveScene().CreateObject("Near").AddComponent<SphereCollider>();
    // The nearest edge of the box is at x = y = 1. This sphere's centre is 0.34 away on both axes,
    // a distance of 0.481, which is within its radius of 0.5. For the far one, 0.365 gives 0.516.
    ActiveScene().Find("Near")->SetPosition({1.34f, 1.34f, 10});
    ActiveScene().CreateObject("Far").AddComponent<SphereCollider>();
    ActiveScene().Find("Far")->SetPosition({1.365f, 1.365f, 10});  // 0.016 short
    EXPECT_EQ(Names(World().OverlapBox({0, 0, 10}, {1, 1, 1})), std::vector<std::string>{"Near"});
}

TEST_F(PhysicsTest, OverlapBoxFiltersByLayerTriggerAndActivityInCreationOrder) {
    Box("Wall", {1, 0, 0}, {1, 1, 1});
    Trigger("Zone", {0, 0, 0}, {1, 1, 1});
    Box("Piece", {-1, 0, 0}, {1, 1, 1}).SetLayer(9);
    GameObject& hidden = Box("Hidden", {0, 0, 0}, {1, 1, 1});
    hidden.SetActive(false);
    GameObject& off = Box("Off", {0, 0, 0}, {1, 1, 1});
    off.GetComponent<BoxCollider>()->SetEnabled(false);
    const Vector3 half{2, 2, 2};
    using List = std::vector<std::string>;
    // The wall stands furthest to the right and still comes first, so the order is that of
    // creation and not of position. The hidden object and the disabled collider lie in the middle
    // of the box and must be missing.
    EXPECT_EQ(Names(World().OverlapBox({}, half)), (List{"Wall", "Zone", "Piece"}));
    // The mask has one bit per layer: clearing bit 9 leaves the piece out, and setting bit 9
    // alone, as below, returns nothing else. The last argument of the call after that drops
    // triggers.
    EXPECT_EQ(Names(World().OverlapBox({}, half, {}, ~(1u << 9))), (List{"Wall", "Zone"}));
    EXPECT_EQ(Names(World().OverlapBox({}, half, {}, 1u << 9)), (List{"Piece"}));
    EXPECT_EQ(Names(World().OverlapBox({}, half, {}, PhysicsWorld::kAllLayers, false)),
              (List{"Wall", "Piece"}));
    // Transforms set by code count at once, without a step in between.
    ActiveScene().Find("Wall")->SetPosition({20, 0, 0});
    EXPECT_EQ(Names(World().OverlapBox({20, 0, 0}, half)), (List{"Wall"}));
}

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderOnTheMask) {
    Box("Near", {0, 0, 2}, {1, 1, 1}).SetLayer(4);
    Box("Far", {0, 0, 5}, {1, 1, 1});
    Ray ray{{0, 0, -5}, {0, 0, 1}};
    std::optional<RaycastHit> hit = World().Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Object().Name(), "Near");
    // The near box's front face is at z = 1.5 and the ray starts at -5, so the distance is 6.5.
    // The normal points back against the ray.
    EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 1.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
    // Leaving out layer 4 must make the ray pass through the near box and find the one behind it,
    // not stop there with no result.
    hit = World().Raycast(ray, PhysicsWorld::kMaxRayDistance, ~(1u << 4));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Object().Name(), "Far");
    // The closest face is 6.5 away, beyond the limit of 5, so nothing is returned even though the
    // ray points straight at a box.
    EXPECT_FALSE(World().Raycast(ray, 5));
}

}  // namespace
}  // namespace rt
