/*
 * Checks the mesh generators against volumes and bounds worked out separately, then the mesh
 * operations that those checks rely on. For the round shapes, a profile of radius and height pairs
 * is summed into the exact volume of the flat-faceted solid, and a table of cases feeds that
 * number, the smooth volume and the expected bounds to one parameterised test. Tests for the slab,
 * plane and lathe cover what the table can't express, such as bone weights and hard edges. The
 * remaining tests start mostly from a known good box, change it or a copy of it, and look at how
 * validity, closedness, normals, volume or welding respond.
 */
#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/render/mesh_generators.h"

namespace rt {
namespace {

const double kPi = 3.14159265358979323846;

using Profile = std::vector<std::pair<double, double>>;  // (distance from the y axis, height)

// Volume enclosed by a profile revolved with `segments` flat facets: each profile segment
// sweeps a frustum of a regular polygon, whose area is a fixed share of the circle's.
double RevolvedVolume(int segments, const Profile& profile, bool closed = false) {
    // A regular n-gon of radius r has area n/2 * r^2 * sin(2 pi / n); dividing by pi * r^2 leaves
    // a share that doesn't depend on r, so one factor serves the whole profile. For 32 segments it
    // is about 0.9936, for 3 about 0.4135.
    const double share = segments / (2 * kPi) * std::sin(2 * kPi / segments);
    double sum = 0;
    // An open profile stops one segment early, while a closed one also joins the last point to the
    // first. Adding to k rather than subtracting from size() keeps an empty profile from wrapping
    // around.
    for (size_t k = 0; k + (closed ? 0 : 1) < profile.size(); ++k) {
        auto [r0, y0] = profile[k];
        auto [r1, y1] = profile[(k + 1) % profile.size()];
        // A horizontal segment adds nothing, and one that runs downward subtracts, which is how an
        // inner wall hollows out a solid.
        sum += (y1 - y0) * (r0 * r0 + r0 * r1 + r1 * r1);
    }
    // The absolute value makes the result independent of the direction in which the profile is
    // walked.
    return std::fabs(sum) * kPi / 3 * share;
}

// Gives steps + 1 points, both ends included. A full turn therefore repeats its first point up to
// rounding, and the closing segment that RevolvedVolume adds for it is practically zero.
Profile Arc(double cx, double cy, double radius, double from, double to, int steps) {
    Profile out;
    for (int k = 0; k <= steps; ++k) {
        double a = from + (to - from) * k / steps;
        // Rounding at a pole must not give a radius below zero, so it is clamped to the axis.
        out.push_back({std::max(0.0, cx + radius * std::cos(a)), cy + radius * std::sin(a)});
    }
    return out;
}

// The last point of a and the first of b become neighbours, so RevolvedVolume sees a segment
// between them. For the capsule that is the straight wall from (0.5, -0.5) to (0.5, 0.5).
Profile Concat(Profile a, const Profile& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Not normalized: the length is twice the triangle's area, so a degenerate triangle gives a zero
// vector and fails the strict comparison in ExpectNormalsAgreeWithWinding.
Vector3 FaceNormal(const Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    return Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
}

// Vertex normals are unit length and lie on the outer side of every face they belong to.
void ExpectNormalsAgreeWithWinding(const Mesh& m) {
    // A failing ASSERT here leaves only this helper, and the calling test goes on. The mesh needs
    // one normal per vertex and whole triangles, since nothing below checks the indices.
    for (const Vector3& n : m.normals)
        ASSERT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
    for (const auto& sub : m.submeshes)
        for (size_t i = 0; i < sub.size(); i += 3) {
            Vector3 face = FaceNormal(m, sub[i], sub[i + 1], sub[i + 2]);
            for (int k = 0; k < 3; ++k)
                ASSERT_GT(Vector3::Dot(face, m.normals[sub[i + k]]), 0) << "triangle " << i / 3;
        }
}

// One row of the shape table. The mesh is made through a function, so the generator runs inside
// the test and not while the table is being built.
struct GeneratorCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    double tessellatedVolume;  // of the flat-faceted solid, exact
    double analyticVolume;     // of the smooth shape it approximates
    Vector3 extents;           // expected half size of the bounds
    // Zero unless a row says otherwise; a shape with an odd number of segments isn't symmetric
    // along x and needs its own value.
    Vector3 center = {};
};

// gtest finds this overload by argument lookup and uses it to print the parameter; without it the
// struct would show up as raw bytes.
void PrintTo(const GeneratorCase& c, std::ostream* os) {
    *os << c.name;
}

class GeneratorTest : public testing::TestWithParam<GeneratorCase> {};

TEST_P(GeneratorTest, GivesAClosedOutwardSolidOfTheRightVolumeAroundTheOrigin) {
    const GeneratorCase& c = GetParam();
    std::shared_ptr<Mesh> mesh = c.make();
    // Has to stop the test on failure, because the steps below use the indices to reach into the
    // vertex and normal arrays.
    ASSERT_TRUE(mesh->IsValid());
    EXPECT_EQ(mesh->SubMeshCount(), 1);
    EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
    EXPECT_EQ(mesh->uv.size(), mesh->vertices.size());
    EXPECT_TRUE(IsClosed(*mesh));
    // The tight check is against the faceted solid, so a wrong tessellation can't hide behind the
    // loose one that follows. The torus shows why that one needs room: 16 steps around the tube
    // keep 0.9745 of the area and 32 around the ring 0.9936, together about 3.2% under the smooth
    // volume.
    EXPECT_NEAR(MeshVolume(*mesh), c.tessellatedVolume, c.tessellatedVolume * 1e-4);
    // These tessellations stay within 4% of the smooth shape.
    EXPECT_NEAR(MeshVolume(*mesh), c.analyticVolume, c.analyticVolume * 0.04);
    ExpectNormalsAgreeWithWinding(*mesh);
    for (Vector2 uv : mesh->uv) {
        EXPECT_GE(uv.x, 0);
        EXPECT_LE(uv.x, 1);
        EXPECT_GE(uv.y, 0);
        EXPECT_LE(uv.y, 1);
    }
    // Extents are half sizes, so a box of {1, 2, 3} is expected to report {0.5, 1, 1.5}.
    Bounds b = mesh->GetBounds();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(b.center[axis], c.center[axis], 1e-5f) << "axis " << axis;
        EXPECT_NEAR(b.extents[axis], c.extents[axis], 1e-3f) << "axis " << axis;
    }
}

const double kHalfPi = kPi / 2;

// In the minimum sphere row both volumes are those of the pyramids, 2 * pi / 3 * 0.4135 = 0.866,
// as a three-sided solid is far outside 4% of a real sphere. Its triangular ring has corners at x
// = 1 and x = -0.5, hence centre 0.25 and half size 0.75, and z reaches 0.866 either way.
INSTANTIATE_TEST_SUITE_P(
    Shapes, GeneratorTest,
    testing::Values(
        GeneratorCase{"Box",
                      [] {
                          return MakeBox({1, 2, 3});
                      },
                      6.0,
                      6.0,
                      {0.5f, 1, 1.5f}},
        GeneratorCase{"BoxFromNegativeSize",
                      [] {
                          // Signs in the size must have no effect: the expected volume is still +6
                          // and the half sizes stay positive, as for {1, 2, 3}.
                          return MakeBox({-1, 2, -3});
                      },
                      6.0,
                      6.0,
                      {0.5f, 1, 1.5f}},
        GeneratorCase{"Cylinder",
                      [] { return MakeCylinder(0.5f, 2, 32); },
                      RevolvedVolume(32, {{0, -1}, {0.5, -1}, {0.5, 1}, {0, 1}}),
                      kPi * 0.25 * 2,
                      {0.5f, 1, 0.5f}},
        GeneratorCase{"Cone",
                      [] { return MakeCone(1, 2, 24); },
                      RevolvedVolume(24, {{0, -1}, {1, -1}, {0, 1}}),
                      kPi * 2 / 3,
                      {1, 1, 1}},
        GeneratorCase{"Sphere",
                      [] { return MakeSphere(1, 32, 16); },
                      RevolvedVolume(32, Arc(0, 0, 1, -kHalfPi, kHalfPi, 16)),
                      4 * kPi / 3,
                      {1, 1, 1}},
        // Three segments and two rings make two triangular pyramids back to back.
        GeneratorCase{"SphereRaisedToMinimumTessellation",
                      [] { return MakeSphere(-1, 0, 0); },
                      RevolvedVolume(3, {{0, -1}, {1, 0}, {0, 1}}),
                      0.866,
                      {0.75f, 1, 0.866f},
                      {0.25f, 0, 0}},
        GeneratorCase{"Capsule",
                      [] { return MakeCapsule(0.5f, 2, 32); },
                      RevolvedVolume(32, Concat(Arc(0, -0.5, 0.5, -kHalfPi, 0, 8),
                                                Arc(0, 0.5, 0.5, 0, kHalfPi, 8))),
                      kPi * 0.25 + 4 * kPi / 3 * 0.125,
                      {0.5f, 1, 0.5f}},
        GeneratorCase{"CapsuleShorterThanItsWidthIsASphere",
                      [] { return MakeCapsule(0.5f, 0.2f, 32); },
                      RevolvedVolume(32, Arc(0, 0, 0.5, -kHalfPi, kHalfPi, 16)),
                      4 * kPi / 3 * 0.125,
                      {0.5f, 0.5f, 0.5f}},
        GeneratorCase{"SkinnedSlab",
                      [] { return MakeSkinnedSlab({3, 0.2f, 1}, 6, 3); },
                      0.6,
                      0.6,
                      {1.5f, 0.1f, 0.5f}},
        GeneratorCase{"Torus",
                      [] { return MakeTorus(1, 0.25f, 32, 16); },
                      RevolvedVolume(32, Arc(1, 0, 0.25, 0, 2 * kPi, 16), true),
                      2 * kPi* kPi * 0.0625,
                      {1.25f, 0.25f, 1.25f}},
        // A cup: outer wall, rim, inner wall down to a floor above the base.
        GeneratorCase{
            "LatheCup",
            [] {
                // The inner wall runs downward and so subtracts from the outer one: 1.0 * 0.61 -
                // 0.9 * 0.4825 = 0.17575, times pi / 3 is about 0.184.
                return MakeLathe({{0, -0.5f},
                                  {0.4f, -0.5f},
                                  {0.5f, 0.5f},
                                  {0.45f, 0.5f},
                                  {0.35f, -0.4f},
                                  {0, -0.4f}},
                                 48);
            },
            RevolvedVolume(
                48, {{0, -0.5}, {0.4, -0.5}, {0.5, 0.5}, {0.45, 0.5}, {0.35, -0.4}, {0, -0.4}}),
            kPi / 3 * (1.0 * (0.16 + 0.2 + 0.25) - 0.9 * (0.1225 + 0.1575 + 0.2025)),
            {0.5f, 0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshGeneratorsTest, SkinnedSlabWeightsBlendTheBonesAroundEachVertexAlongX) {
    // Bones at x = -1, 0 and 1.
    std::shared_ptr<Mesh> slab = MakeSkinnedSlab({3, 0.2f, 1}, 12, 3);
    // Must hold before the loop below, which reads both arrays with the same index.
    ASSERT_EQ(slab->boneWeights.size(), slab->vertices.size());
    // Twelve segments over a length of 3 put vertices 0.25 apart, so each x listed here falls on a
    // column. Between two bones the weights are linear: 0.75 lies three quarters of the way from
    // bone 1 to bone 2. Beyond the outermost bones the nearest one takes all the weight.
    const struct {
        float x;
        float weights[3];
    } cases[] = {{-1.5f, {1, 0, 0}},         {-1, {1, 0, 0}},
                 {-0.5f, {0.5f, 0.5f, 0}},   {0, {0, 1, 0}},
                 {0.75f, {0, 0.25f, 0.75f}}, {1.5f, {0, 0, 1}}};
    for (const auto& c : cases) {
        int seen = 0;
        for (size_t v = 0; v < slab->vertices.size(); ++v) {
            if (std::fabs(slab->vertices[v].x - c.x) > 1e-5f) continue;
            ++seen;
            // Weights are summed per bone, so neither the order of the four slots nor a bone named
            // in several of them matters.
            float per[3] = {0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const BoneWeight& w = slab->boneWeights[v];
                // The range is asserted first because the index is then used to write into per.
                ASSERT_GE(w.boneIndex[k], 0);
                ASSERT_LT(w.boneIndex[k], 3);
                per[w.boneIndex[k]] += w.weight[k];
            }
            for (int b = 0; b < 3; ++b)
                EXPECT_NEAR(per[b], c.weights[b], 1e-5f) << "x " << c.x << " bone " << b;
        }
        // Without this count, an x that matched no vertex would pass with nothing checked.
        EXPECT_GT(seen, 0) << "no vertex at x " << c.x;
    }
    // The long faces are split along x only; each end is one quad.
    EXPECT_EQ(slab->TriangleCount(), 4 * 12 * 2 + 2 * 2);
    // Zero segments and zero bones must still give a usable slab, with the full weight in the
    // first slot.
    EXPECT_EQ(MakeSkinnedSlab({1, 1, 1}, 0, 0)->boneWeights[0].weight[0], 1);
}

TEST(MeshGeneratorsTest, PlaneIsAOneSidedGridFacingUp) {
    std::shared_ptr<Mesh> plane = MakePlane({2, 4}, 3);
    ASSERT_TRUE(plane->IsValid());
    // Three cells per side need 4 * 4 vertices and 3 * 3 * 2 triangles.
    EXPECT_EQ(plane->vertices.size(), 16u);
    EXPECT_EQ(plane->TriangleCount(), 18);
    EXPECT_FALSE(IsClosed(*plane));
    for (const auto& sub : plane->submeshes)
        for (size_t i = 0; i < sub.size(); i += 3) {
            // Once the normal has unit length, y close to 1 is enough to show that x and z are
            // close to 0.
            Vector3 n = FaceNormal(*plane, sub[i], sub[i + 1], sub[i + 2]).Normalized();
            EXPECT_NEAR(n.y, 1, 1e-6f);
        }
    for (const Vector3& n : plane->normals)
        EXPECT_EQ(n, Vector3::Up());
    Bounds b = plane->GetBounds();
    EXPECT_EQ(b.center, Vector3::Zero());
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(b.extents, (Vector3{1, 0, 2}));
    // UV (0, 0) sits at the -x, -z corner and (1, 1) at the opposite one.
    for (size_t i = 0; i < plane->vertices.size(); ++i) {
        // Width 2 maps x from -1..1 to 0..1, and the next line does the same for depth 4 and z
        // from -2..2.
        EXPECT_NEAR(plane->uv[i].x, plane->vertices[i].x / 2 + 0.5f, 1e-6f);
        EXPECT_NEAR(plane->uv[i].y, plane->vertices[i].z / 4 + 0.5f, 1e-6f);
    }
    // Zero subdivisions count as one cell, not as an empty mesh.
    EXPECT_EQ(MakePlane({1, 1}, 0)->TriangleCount(), 2);
}

TEST(MeshGeneratorsTest, LatheProfileDirectionDoesNotMatterAndOpenEndsGetDiscs) {
    // A cylinder given as its side only, walked downward: the ends must be closed with discs.
    std::shared_ptr<Mesh> side = MakeLathe({{1, 1}, {1, -1}}, 16);
    // Same radius, height and segment count, so both solids have the same facets and their volumes
    // can be compared closely.
    std::shared_ptr<Mesh> full = MakeCylinder(1, 2, 16);
    EXPECT_TRUE(IsClosed(*side));
    EXPECT_NEAR(MeshVolume(*side), MeshVolume(*full), 1e-5f);
    ExpectNormalsAgreeWithWinding(*side);
    // The rim turns 90 degrees: a hard edge, so normals are either straight up/down or level.
    for (const Vector3& n : side->normals)
        EXPECT_TRUE(std::fabs(n.y) < 1e-6f || std::fabs(std::fabs(n.y) - 1) < 1e-6f) << ToString(n);
}

TEST(MeshGeneratorsTest, LatheSmoothsGentleTurnsAndSkipsBadPoints) {
    // A sphere-like profile with a non-finite and a repeated point: normals follow the radius.
    std::vector<Vector2> profile;
    // Steps of 15 degrees from the bottom pole to the top one, a turn small enough to be expected
    // smooth.
    for (int k = 0; k <= 12; ++k) {
        float a = -Mathf::PI / 2 + Mathf::PI * k / 12;
        profile.push_back({std::cos(a), std::sin(a)});
        // The repeat would form a segment of no length, which has no direction to take a normal
        // from.
        if (k == 5) profile.push_back(profile.back());
        if (k == 7) profile.push_back({NAN, 0});
    }
    std::shared_ptr<Mesh> mesh = MakeLathe(profile, 24);
    ASSERT_TRUE(IsClosed(*mesh));
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        // The rings next to the poles are at sin(75 degrees) = 0.966, so this skips the poles
        // alone.
        if (std::fabs(mesh->vertices[i].y) > 0.99f) continue;  // pole vertices sit mid-wedge
        // The profile has radius 1 around the origin, so the position itself is the ideal normal;
        // 0.999 allows about 2.6 degrees.
        EXPECT_GT(Vector3::Dot(mesh->normals[i], mesh->vertices[i].Normalized()), 0.999f);
    }
    // Too few points for a surface still give a mesh object, only one without triangles.
    EXPECT_EQ(MakeLathe({{1, 0}}, 8)->TriangleCount(), 0);
    EXPECT_EQ(MakeLathe({}, 8)->TriangleCount(), 0);
}

// A box with its eight corners shared between faces.
Mesh SharedCornerCube() {
    // The bits of i choose the signs of x, y and z: corner 5 is binary 101, so (0.5, -0.5, 0.5).
    Mesh m;
    for (int i = 0; i < 8; ++i)
        m.vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    std::shared_ptr<Mesh> box = MakeBox(Vector3::One());
    std::vector<uint32_t> tris;
    for (uint32_t i : box->submeshes[0]) {
        Vector3 p = box->vertices[i];
        // Turns a position back into its corner number by the same bits, which keeps the winding
        // of the box while its split vertices collapse into eight.
        tris.push_back((p.x > 0 ? 1 : 0) | (p.y > 0 ? 2 : 0) | (p.z > 0 ? 4 : 0));
    }
    m.submeshes = {tris};
    return m;
}

TEST(MeshTest, RecalculateNormalsIsFlatOnSplitFacesAndSmoothOnSharedCorners) {
    std::shared_ptr<Mesh> box = MakeBox({1, 2, 3});
    // A copy, since the normals are overwritten with junk before being recalculated.
    const std::vector<Vector3> expected = box->normals;
    for (Vector3& n : box->normals)
        n = {0.3f, -0.2f, 0.1f};
    const uint64_t version = box->Version();
    box->RecalculateNormals();
    EXPECT_GT(box->Version(), version);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(box->normals[i], expected[i]);

    Mesh cube = SharedCornerCube();
    ASSERT_TRUE(IsClosed(cube));
    // Comes after the IsClosed check, because an index past the end makes IsClosed return false.
    cube.submeshes[0].insert(cube.submeshes[0].end(), {0, 1, 99});  // ignored, not a crash
    cube.RecalculateNormals();
    ASSERT_EQ(cube.normals.size(), 8u);
    // The diagonal results only if the three faces at a corner count equally, however many
    // triangles each has there. If one face had two triangles and the others one, adding plain
    // triangle normals would give a dot product of about 0.943.
    for (int i = 0; i < 8; ++i)
        EXPECT_GT(Vector3::Dot(cube.normals[i], cube.vertices[i].Normalized()), 0.99999f);
}

TEST(MeshTest, IsValidChecksIndicesTrianglesAndArrayLengths) {
    std::shared_ptr<Mesh> good = MakeBox(Vector3::One());
    EXPECT_TRUE(good->IsValid());
    // Empty normals and uv arrays mean that the attribute is absent, which is valid; the faults
    // below have arrays of the wrong length instead.
    Mesh noAttributes = *good;
    noAttributes.normals.clear();
    noAttributes.uv.clear();
    EXPECT_TRUE(noAttributes.IsValid());

    // The box has four vertices on each of six faces, so 24 is the first index out of range.
    const std::vector<std::pair<const char*, std::function<void(Mesh&)>>> faults = {
        {"index past the end", [](Mesh& m) { m.submeshes[0][4] = 24; }},
        {"partial triangle", [](Mesh& m) { m.submeshes[0].push_back(0); }},
        {"short normals", [](Mesh& m) { m.normals.pop_back(); }},
        {"long uv", [](Mesh& m) { m.uv.push_back({}); }},
        {"short bone weights", [](Mesh& m) { m.boneWeights.resize(m.vertices.size() - 1); }},
    };
    for (const auto& [name, spoil] : faults) {
        // A fresh copy per fault, so that each one is tested alone.
        Mesh m = *good;
        spoil(m);
        EXPECT_FALSE(m.IsValid()) << name;
        EXPECT_FALSE(IsClosed(m)) << name;
    }
}

TEST(MeshTest, IsClosedFindsHolesFlipsAndDoubledFaces) {
    std::shared_ptr<Mesh> box = MakeBox(Vector3::One());
    ASSERT_TRUE(IsClosed(*box));
    const std::vector<std::pair<const char*, std::function<void(Mesh&)>>> faults = {
        {"missing triangle", [](Mesh& m) { m.submeshes[0].resize(m.submeshes[0].size() - 3); }},
        {"flipped triangle", [](Mesh& m) { std::swap(m.submeshes[0][0], m.submeshes[0][1]); }},
        {"doubled triangle",
         [](Mesh& m) {
             // The added triangle and its reverse cancel out: edge directions stay balanced and
             // the signed volume is unchanged. Only counting how often an edge is used reveals
             // them.
             auto& t = m.submeshes[0];
             t.insert(t.end(), {t[0], t[1], t[2], t[2], t[1], t[0]});
         }},
        {"no triangles", [](Mesh& m) { m.submeshes.clear(); }},
        {"face moved off by more than the weld distance",
         [](Mesh& m) {
             // Faces don't share vertices, so moving the first four shifts one face and leaves its
             // neighbours behind.
             for (int i = 0; i < 4; ++i)
                 m.vertices[i] += Vector3{1e-3f, 0, 0};
         }},
    };
    for (const auto& [name, spoil] : faults) {
        Mesh m = *box;
        spoil(m);
        EXPECT_FALSE(IsClosed(m)) << name;
    }
    // The same gap closes when the weld distance is larger than it.
    Mesh moved = *box;
    for (int i = 0; i < 4; ++i)
        moved.vertices[i] += Vector3{1e-3f, 0, 0};
    // The gap is 1e-3, half of the distance given here.
    EXPECT_TRUE(IsClosed(moved, 2e-3f));
    // Triangles split over several submeshes still form one closed surface.
    Mesh split = *box;
    split.submeshes = {{}, {}};
    // i / 3 is the triangle number, so whole triangles alternate between the two submeshes and
    // neither holds the full surface.
    for (size_t i = 0; i < box->submeshes[0].size(); ++i)
        split.submeshes[(i / 3) % 2].push_back(box->submeshes[0][i]);
    EXPECT_TRUE(IsClosed(split));
}

TEST(MeshTest, VolumeSignFollowsWindingAndIgnoresPosition) {
    std::shared_ptr<Mesh> box = MakeBox({1, 2, 3});
    Mesh moved = *box;
    for (Vector3& v : moved.vertices)
        v += Vector3{100, -50, 25};
    // The tolerance is wider than for the box at the origin, as larger coordinates bring larger
    // rounding errors.
    EXPECT_NEAR(MeshVolume(moved), 6, 1e-4f);
    Mesh inverted = *box;
    // Swapping two indices of each triangle reverses its winding, which turns 6 into -6.
    for (size_t i = 0; i < inverted.submeshes[0].size(); i += 3)
        std::swap(inverted.submeshes[0][i + 1], inverted.submeshes[0][i + 2]);
    EXPECT_NEAR(MeshVolume(inverted), -6, 1e-5f);
    EXPECT_EQ(MeshVolume(Mesh{}), 0);
}

TEST(MeshTest, WeldPositionsJoinsChainsWithinTheDistanceOnly) {
    // Points 0 and 3 are 1.2 apart and join only through point 2. Each result entry is the lowest
    // index in its group, so a point that joins nothing before it keeps its own.
    const std::vector<Vector3> points = {{0, 0, 0},    {5, 5, 5},   {0.6f, 0, 0}, {1.2f, 0, 0},
                                         {5, 5, 5.7f}, {NAN, 0, 0}, {NAN, 0, 0}};
    // 0-2-3 chain within 0.7 of each step; 1 and 4 are 0.7 apart; NaNs stay apart.
    EXPECT_EQ(WeldPositions(points, 0.65f), (std::vector<uint32_t>{0, 1, 0, 0, 4, 5, 6}));
    EXPECT_EQ(WeldPositions(points, 0.75f), (std::vector<uint32_t>{0, 1, 0, 0, 1, 5, 6}));
    EXPECT_TRUE(WeldPositions({}, 1).empty());
}

TEST(BoundsTest, EncapsulateGrowsToHoldPointsAndBoxes) {
    // Center (0, 1, 0) and no thickness in z: points on the border count as inside, but z = 0.1 is
    // already out.
    Bounds b = Bounds::FromMinMax({-1, 0, 0}, {1, 2, 0});
    EXPECT_EQ(b.center, (Vector3{0, 1, 0}));
    EXPECT_TRUE(b.Contains({1, 2, 0}));
    EXPECT_FALSE(b.Contains({0, 1, 0.1f}));
    b.Encapsulate(Vector3{0, 0, -3});
    EXPECT_EQ(b.Min(), (Vector3{-1, 0, -3}));
    // This box spans 4..6, 0..2 and -1..1, so it raises the maximum and leaves the minimum alone.
    b.Encapsulate(Bounds{{5, 1, 0}, {1, 1, 1}});
    EXPECT_EQ(b.Min(), (Vector3{-1, 0, -3}));
    EXPECT_EQ(b.Max(), (Vector3{6, 2, 1}));
    EXPECT_EQ(b.Size(), (Vector3{7, 2, 4}));
    EXPECT_EQ(Mesh{}.GetBounds().extents, Vector3::Zero());
}

}  // namespace
}  // namespace rt
