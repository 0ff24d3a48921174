#include "platform/render/mesh_slicer.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/math/polygon.h"
#include "platform/render/mesh_generators.h"

namespace rt {
namespace {

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Area of the cap (the last submesh).
float CapArea(const Mesh& m) {
    double area = 0;
    const auto& cap = m.submeshes.back();
    for (size_t i = 0; i < cap.size(); i += 3)
        area += Vector3::Cross(m.vertices[cap[i + 1]] - m.vertices[cap[i]],
                               m.vertices[cap[i + 2]] - m.vertices[cap[i]])
                    .Magnitude() /
                2;
    return static_cast<float>(area);
}

// Checks one hull of a cut of `input`: closed, finite, one submesh more than the input, on its
// side of the world plane, with a cap whose normals point out of it in world space.
void ExpectHull(const Mesh& hull, const Mesh& input, const Matrix4x4& localToWorld,
                Vector3 planePoint, Vector3 planeNormal, float side) {
    ASSERT_TRUE(hull.IsValid());
    EXPECT_EQ(hull.normals.size(), hull.vertices.size());
    EXPECT_EQ(hull.uv.size(), hull.vertices.size());
    // Welding only equal positions: copies of a cut point are bit-identical, so any gap,
    // however thin, is a real one.
    EXPECT_TRUE(IsClosed(hull, 0));
    EXPECT_GT(MeshVolume(hull), 0);
    ASSERT_EQ(hull.SubMeshCount(), input.SubMeshCount() + 1);
    const Vector3 n = planeNormal.Normalized();
    const float tolerance = 1e-4f;  // the slicer's own tolerance is 1e-5 of these unit meshes
    for (size_t i = 0; i < hull.vertices.size(); ++i) {
        ASSERT_TRUE(IsFinite(hull.vertices[i]) && IsFinite(hull.normals[i]));
        ASSERT_TRUE(std::isfinite(hull.uv[i].x) && std::isfinite(hull.uv[i].y));
        const Vector3 world = localToWorld.MultiplyPoint3x4(hull.vertices[i]);
        ASSERT_GE(side * Vector3::Dot(world - planePoint, n), -tolerance) << ToString(world);
    }
    // Normals go to world space by the inverse transpose.
    const Matrix4x4 normalToWorld = localToWorld.Inverse().Transposed();
    for (uint32_t i : hull.submeshes.back()) {
        const Vector3 worldNormal = normalToWorld.MultiplyVector(hull.normals[i]).Normalized();
        ASSERT_GT(Vector3::Dot(worldNormal, n * -side), 0.9999f) << ToString(worldNormal);
        ASSERT_GE(hull.uv[i].x, 0);
        ASSERT_LE(hull.uv[i].x, 1);
        ASSERT_GE(hull.uv[i].y, 0);
        ASSERT_LE(hull.uv[i].y, 1);
    }
}

// Cuts and checks both hulls; the volumes must add up to the input's within 0.1%.
SlicedHull ExpectCut(const Mesh& input, const Matrix4x4& localToWorld, Vector3 planePoint,
                     Vector3 planeNormal) {
    std::optional<SlicedHull> cut = SliceMesh(input, localToWorld, planePoint, planeNormal);
    EXPECT_TRUE(cut.has_value());
    if (!cut) return {};
    {
        SCOPED_TRACE("upper hull");
        ExpectHull(*cut->upper, input, localToWorld, planePoint, planeNormal, 1);
    }
    {
        SCOPED_TRACE("lower hull");
        ExpectHull(*cut->lower, input, localToWorld, planePoint, planeNormal, -1);
    }
    const float volume = MeshVolume(input);
    EXPECT_NEAR(MeshVolume(*cut->upper) + MeshVolume(*cut->lower), volume, volume * 1e-3f);
    return *cut;
}

struct CutCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Matrix4x4 localToWorld;
    Vector3 point, normal;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << c.name;
}

class SliceCutTest : public testing::TestWithParam<CutCase> {};

TEST_P(SliceCutTest, GivesTwoClosedHullsWhoseVolumesAddUp) {
    const CutCase& c = GetParam();
    SlicedHull cut = ExpectCut(*c.make(), c.localToWorld, c.point, c.normal);
    ASSERT_TRUE(cut.upper);
    EXPECT_FALSE(cut.upper->submeshes.back().empty());
    EXPECT_FALSE(cut.lower->submeshes.back().empty());
}

auto Box() {
    return MakeBox({1, 1, 1});
}
auto Sphere() {
    return MakeSphere(0.5f, 24, 12);
}
auto Cylinder() {
    return MakeCylinder(0.5f, 1.5f, 32);
}
auto Capsule() {
    return MakeCapsule(0.3f, 1.6f, 16);
}
const Matrix4x4 kIdentity = Matrix4x4::Identity();
const Matrix4x4 kTilted =
    Matrix4x4::TRS({2, -1, 0.5f}, Quaternion::Euler(30, -50, 70), {1.5f, 0.6f, 2.2f});

INSTANTIATE_TEST_SUITE_P(
    Planes, SliceCutTest,
    testing::Values(
        CutCase{"BoxThroughCentre", Box, kIdentity, {0, 0, 0}, {0, 1, 0}},
        CutCase{"BoxOffCentre", Box, kIdentity, {0.3f, 0, 0}, {1, 0, 0}},
        CutCase{"BoxOblique", Box, kIdentity, {0.1f, 0, 0}, {1, 1, 1}},
        // Through two opposite edges: corners and face diagonals lie on the plane.
        CutCase{"BoxThroughOppositeEdges", Box, kIdentity, {0, 0, 0}, {1, 0, -1}},
        CutCase{"BoxCornerOff", Box, kIdentity, {0.4f, 0.4f, 0.4f}, {1, 1, 1}},
        CutCase{"BoxTransformed", Box, kTilted, {2.2f, -1, 0.4f}, {0.3f, 1, -0.2f}},
        // The equator ring lies exactly on the plane.
        CutCase{"SphereAtEquator", Sphere, kIdentity, {0, 0, 0}, {0, 1, 0}},
        CutCase{"SphereOblique", Sphere, kIdentity, {0.1f, 0.05f, 0}, {1, 2, 0.5f}},
        CutCase{"SphereNearItsPole", Sphere, kIdentity, {0, 0.47f, 0}, {0, 1, 0.05f}},
        CutCase{"SphereTransformed", Sphere, kTilted, {2, -1, 0.5f}, {-1, 0.2f, 0.4f}},
        // Along the axis: both cap centres and two side columns lie on the plane.
        CutCase{"CylinderAlongItsAxis", Cylinder, kIdentity, {0, 0, 0}, {1, 0, 0}},
        CutCase{"CylinderAcross", Cylinder, kIdentity, {0, 0.2f, 0}, {0, -1, 0}},
        CutCase{"CylinderOblique", Cylinder, kIdentity, {0, 0, 0}, {0.4f, 1, 0.3f}},
        CutCase{"CapsuleThroughAHemisphere", Capsule, kIdentity, {0, 0.65f, 0}, {0, 1, 0}},
        CutCase{"CapsuleTransformed", Capsule, kTilted, {2.1f, -0.9f, 0.5f}, {0.6f, -0.5f, 1}},
        CutCase{"ConeThroughItsApex",
                [] { return MakeCone(0.5f, 1, 16); },
                kIdentity,
                {0.1f, 0.5f, 0},
                {1, 0.2f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SliceMeshTest, PlanesThatMissOrOnlyTouchGiveNothing) {
    std::shared_ptr<Mesh> box = Box();
    const std::vector<std::pair<Vector3, Vector3>> planes = {
        {{0, 2, 0}, {0, 1, 0}},                 // above
        {{0, 2, 0}, {0, -1, 0}},                // above, facing down
        {{0, 0.5f, 0}, {0, 1, 0}},              // on the top face
        {{0, 0.5f, 0}, {0, -1, 0}},             // on the top face, facing down
        {{0.5f, 0.5f, 0}, {1, 1, 0}},           // along an edge
        {{0.5f, 0.5f, 0.5f}, {1, 1, 1}},        // at a corner
        {{0, 0.5f + 2e-6f, 0}, {0, 1, 1e-6f}},  // within the tolerance of the top face
    };
    for (const auto& [point, normal] : planes)
        EXPECT_FALSE(SliceMesh(*box, kIdentity, point, normal))
            << ToString(point) << ToString(normal);
    // Bad planes and transforms.
    EXPECT_FALSE(SliceMesh(*box, kIdentity, {}, {}));
    EXPECT_FALSE(SliceMesh(*box, kIdentity, {NAN, 0, 0}, {0, 1, 0}));
    EXPECT_FALSE(SliceMesh(*box, kIdentity, {}, {0, INFINITY, 0}));
    EXPECT_FALSE(SliceMesh(*box, Matrix4x4::Scale({1, 0, 1}), {}, {0, 1, 0}));
    EXPECT_FALSE(SliceMesh(Mesh{}, kIdentity, {}, {0, 1, 0}));
}

TEST(SliceMeshTest, PlanesBarelyCrossingAFaceGiveValidHullsOrNothing) {
    std::shared_ptr<Mesh> box = Box();
    for (float tilt : {0.0f, 1e-6f, 1e-4f, 1e-2f})
        for (float depth : {1e-7f, 1e-5f, 1e-3f, 1e-1f}) {
            SCOPED_TRACE(testing::Message() << "tilt " << tilt << " depth " << depth);
            Vector3 point{0.1f, 0.5f - depth, 0}, normal{tilt, 1, 0};
            if (SliceMesh(*box, kIdentity, point, normal))
                ExpectCut(*box, kIdentity, point, normal);
        }
    // Deep enough, a cut always happens.
    EXPECT_TRUE(SliceMesh(*box, kIdentity, {0, 0.5f - 1e-3f, 0}, {1e-4f, 1, 0}));
}

TEST(SliceMeshTest, BrokenInputIsSkippedNotACrash) {
    Mesh box = *Box();
    auto& tris = box.submeshes[0];
    Mesh withBadTriangles = box;
    withBadTriangles.submeshes[0].insert(withBadTriangles.submeshes[0].end(),
                                         {0, 1, 9999, 2, 3});  // out of range, then partial
    Mesh withNaN = box;
    withNaN.vertices.push_back({NAN, 0, 0});
    withNaN.normals.push_back({});
    withNaN.uv.push_back({});
    withNaN.submeshes[0].insert(withNaN.submeshes[0].end(), {0, 1, 24});
    Mesh withoutAttributes = box;
    withoutAttributes.normals.resize(3);
    withoutAttributes.uv.clear();
    // A collapsed triangle across the plane adds nothing but must not spoil the hulls.
    Mesh withCollapsed = box;
    withCollapsed.submeshes[0].insert(withCollapsed.submeshes[0].end(),
                                      {tris[0], tris[0], tris[2]});
    for (const Mesh* m : {&withBadTriangles, &withNaN, &withoutAttributes, &withCollapsed}) {
        std::optional<SlicedHull> cut = SliceMesh(*m, kIdentity, {0.1f, 0.1f, 0}, {1, 2, 3});
        ASSERT_TRUE(cut);
        for (const Mesh* hull : {cut->upper.get(), cut->lower.get()}) {
            EXPECT_TRUE(hull->IsValid());
            EXPECT_TRUE(IsClosed(*hull, 0));
            EXPECT_EQ(hull->normals.size(), hull->vertices.size());
        }
        EXPECT_NEAR(MeshVolume(*cut->upper) + MeshVolume(*cut->lower), 1, 1e-3f);
    }
}

TEST(SliceMeshTest, HullsKeepTheInputSubmeshesAndAppendOneCap) {
    // The box's six faces as three submeshes (two faces each).
    Mesh box = *Box();
    std::vector<uint32_t> all = box.submeshes[0];
    box.submeshes.assign(3, {});
    for (size_t i = 0; i < all.size(); ++i)
        box.submeshes[i / 12].push_back(all[i]);
    SlicedHull cut = ExpectCut(box, kIdentity, {0, 0.2f, 0}, {0.2f, 1, 0.1f});
    ASSERT_TRUE(cut.upper);
    // Submesh k holds the two faces across axis k, and its split triangles stay in it.
    for (const Mesh* hull : {cut.upper.get(), cut.lower.get()})
        for (int sub = 0; sub < 3; ++sub)
            for (uint32_t i : hull->submeshes[sub])
                EXPECT_EQ(std::fabs(hull->normals[i][sub]), 1);
    // Cutting a hull again appends another cap and keeps the first one as it is.
    SlicedHull again = ExpectCut(*cut.lower, kIdentity, {0.2f, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(again.lower);
    EXPECT_EQ(again.lower->SubMeshCount(), 5);
}

// A chopping run: the knife cuts the same piece eight times, 0.175 apart along x, tilted
// 20..30 degrees about y, each time cutting the lower hull left by the stroke before.
TEST(SliceMeshTest, EightStrokesOfTheKnifeKeepEveryPieceClosed) {
    std::shared_ptr<Mesh> ingredient = MakeCapsule(0.35f, 2, 24);
    const Matrix4x4 pose =
        Matrix4x4::TRS({0.1f, 0.2f, 0}, Quaternion::Euler(5, 10, 90), {1, 0.8f, 1.2f});
    const float knifeAngles[8] = {-22, -27, -20, -29, -24, -21, -26, -23};
    const float total = MeshVolume(*ingredient);
    std::shared_ptr<Mesh> piece = ingredient;
    float slices = 0;
    for (int stroke = 0; stroke < 8; ++stroke) {
        SCOPED_TRACE(testing::Message() << "stroke " << stroke);
        const Vector3 knife{-0.5f + 0.175f * stroke, 0.2f, 0};
        const Vector3 up = Quaternion::Euler(0, knifeAngles[stroke], 90) * Vector3::Up();
        SlicedHull cut = ExpectCut(*piece, pose, knife, up);
        if (!cut.upper) return;
        EXPECT_EQ(cut.lower->SubMeshCount(), 2 + stroke);
        slices += MeshVolume(*cut.upper);
        piece = cut.lower;
    }
    EXPECT_NEAR(slices + MeshVolume(*piece), total, total * 1e-3f);
}

// Planes at random through non-convex and curved shapes, a third of them axis-aligned through
// grid points so that they run through vertices, and runs of six cuts that each cut the lower
// hull again at random. Seeded, so a failure repeats.
TEST(SliceMeshTest, RandomPlanesAndRepeatedCutsKeepHullsClosed) {
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<float> any(-1, 1);
    auto randomPlane = [&](int i, const Matrix4x4& pose) {
        Vector3 point{any(rng) * 0.4f, any(rng) * 0.4f, any(rng) * 0.4f};
        Vector3 normal{any(rng), any(rng), any(rng)};
        if (i % 3 == 0) {
            normal = {std::round(normal.x), std::round(normal.y), std::round(normal.z)};
            if (normal == Vector3::Zero()) normal = Vector3::Up();
            point = {std::round(point.x * 8) / 8, std::round(point.y * 8) / 8, 0};
        }
        return std::pair{pose.MultiplyPoint3x4(point), normal};
    };
    const std::vector<std::shared_ptr<Mesh>> shapes = {
        MakeTorus(0.5f, 0.2f, 24, 12), MakeCapsule(0.3f, 1.2f, 16),
        MakeLathe(
            {{0, -0.5f}, {0.4f, -0.5f}, {0.5f, 0.5f}, {0.45f, 0.5f}, {0.35f, -0.4f}, {0, -0.4f}},
            16)};
    for (size_t s = 0; s < shapes.size(); ++s) {
        for (int i = 0; i < 40; ++i) {
            SCOPED_TRACE(testing::Message() << "shape " << s << " plane " << i);
            const Matrix4x4 pose = i % 2 ? kTilted : kIdentity;
            auto [point, normal] = randomPlane(i, pose);
            if (SliceMesh(*shapes[s], pose, point, normal))
                ExpectCut(*shapes[s], pose, point, normal);
        }
        for (int run = 0; run < 4; ++run) {
            std::shared_ptr<Mesh> piece = shapes[s];
            for (int i = 0; i < 6; ++i) {
                SCOPED_TRACE(testing::Message() << "shape " << s << " run " << run << " cut " << i);
                auto [point, normal] = randomPlane(i + 1, kTilted);
                if (!SliceMesh(*piece, kTilted, point, normal)) continue;
                SlicedHull cut = ExpectCut(*piece, kTilted, point, normal);
                if (!cut.lower) return;
                piece = cut.lower;
            }
        }
    }
}

// Adds the other mesh's triangles to the first submesh of `into`.
void Append(Mesh& into, const Mesh& other) {
    const uint32_t base = static_cast<uint32_t>(into.vertices.size());
    into.vertices.insert(into.vertices.end(), other.vertices.begin(), other.vertices.end());
    into.normals.insert(into.normals.end(), other.normals.begin(), other.normals.end());
    into.uv.insert(into.uv.end(), other.uv.begin(), other.uv.end());
    for (uint32_t i : other.submeshes[0])
        into.submeshes[0].push_back(base + i);
}

// A closed prism: a counter-clockwise polygon in the XY plane extruded from z = 0 to `depth`.
Mesh Prism(const std::vector<Vector2>& outline, float depth) {
    Mesh m;
    m.submeshes.resize(1);
    const uint32_t n = static_cast<uint32_t>(outline.size());
    for (float z : {0.0f, depth})
        for (Vector2 p : outline)
            m.vertices.push_back({p.x, p.y, z});
    auto& t = m.submeshes[0];
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t j = (i + 1) % n;
        t.insert(t.end(), {i, j, n + j, i, n + j, n + i});
    }
    std::vector<uint32_t> loop(n);
    for (uint32_t i = 0; i < n; ++i)
        loop[i] = i;
    const std::vector<uint32_t> face = TriangulateLoops(outline, {loop});
    for (size_t i = 0; i < face.size(); i += 3)  // counter-clockwise seen from +z
        t.insert(t.end(), {face[i], face[i + 2], face[i + 1], n + face[i], n + face[i + 1],
                           n + face[i + 2]});
    m.uv.resize(m.vertices.size());
    m.RecalculateNormals();
    return m;
}

TEST(SliceMeshTest, CapsOfNonConvexMeshesHaveSeveralLoopsAndHoles) {
    const float ring = 1, tube = 0.25f;
    std::shared_ptr<Mesh> torus = MakeTorus(ring, tube, 32, 16);
    // A regular n-gon's area; the cuts below run through vertex rings, so the cap outlines
    // are exactly such polygons.
    auto polygon = [](int n, float r) { return n / 2.0f * std::sin(2 * Mathf::PI / n) * r * r; };
    {
        SCOPED_TRACE("torus cut through its hole: two separate loops");
        SlicedHull cut = ExpectCut(*torus, kIdentity, {0, 0, 0}, {1, 0, 0});
        ASSERT_TRUE(cut.upper);
        EXPECT_NEAR(CapArea(*cut.upper), 2 * polygon(16, tube), 1e-4f);
        EXPECT_NEAR(CapArea(*cut.lower), 2 * polygon(16, tube), 1e-4f);
    }
    {
        SCOPED_TRACE("torus cut along its ring: a cap with a hole");
        SlicedHull cut = ExpectCut(*torus, kIdentity, {0, 0, 0}, {0, 1, 0});
        ASSERT_TRUE(cut.upper);
        const float annulus = polygon(32, ring + tube) - polygon(32, ring - tube);
        EXPECT_NEAR(CapArea(*cut.upper), annulus, 1e-3f);
        EXPECT_NEAR(CapArea(*cut.lower), annulus, 1e-3f);
    }
    {
        SCOPED_TRACE("sphere inside the torus' hole: an island inside the hole");
        Mesh nested = *torus;
        Append(nested, *MakeSphere(0.5f, 32, 16));
        SlicedHull cut = ExpectCut(nested, kIdentity, {0, 0, 0}, {0, 1, 0});
        ASSERT_TRUE(cut.upper);
        const float area = polygon(32, ring + tube) - polygon(32, ring - tube) + polygon(32, 0.5f);
        EXPECT_NEAR(CapArea(*cut.upper), area, 1e-3f);
    }
    {
        SCOPED_TRACE("U shape cut across both arms");
        Mesh u = Prism({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 1);
        ASSERT_TRUE(IsClosed(u));
        ASSERT_NEAR(MeshVolume(u), 7, 1e-5f);
        SlicedHull cut = ExpectCut(u, kIdentity, {0, 2, 0}, {0, 1, 0});
        ASSERT_TRUE(cut.upper);
        EXPECT_NEAR(CapArea(*cut.upper), 2, 1e-4f);
        EXPECT_NEAR(MeshVolume(*cut.upper), 2, 1e-4f);
    }
}

TEST(SliceMeshTest, AFaceLyingInThePlaneGoesToTheHullItBounds) {
    // An L-shaped step: a full-width slab up to y = 1 and a column on its left up to y = 3.
    // Cut exactly at the step, the step's top face lies in the plane and belongs to the slab.
    Mesh step = Prism({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 1);
    ASSERT_TRUE(IsClosed(step));
    for (Vector3 normal : {Vector3{0, 1, 0}, Vector3{0, -1, 0}}) {
        SCOPED_TRACE(ToString(normal));
        SlicedHull cut = ExpectCut(step, kIdentity, {0, 1, 0}, normal);
        ASSERT_TRUE(cut.upper);
        const Mesh& column = normal.y > 0 ? *cut.upper : *cut.lower;
        const Mesh& slab = normal.y > 0 ? *cut.lower : *cut.upper;
        EXPECT_NEAR(MeshVolume(column), 2, 1e-4f);
        EXPECT_NEAR(MeshVolume(slab), 3, 1e-4f);
        // Only the column's cross-section is cut; the step face was already there.
        EXPECT_NEAR(CapArea(column), 1, 1e-4f);
        EXPECT_NEAR(CapArea(slab), 1, 1e-4f);
    }
}

}  // namespace
}  // namespace rt
