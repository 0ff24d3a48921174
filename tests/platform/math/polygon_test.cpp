#include "platform/math/polygon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace rt {
namespace {

using Loop = std::vector<Vector2>;

struct LoopsCase {
    const char* name;
    std::vector<Loop> loops;   // outer loops counter-clockwise, holes clockwise
    double area;               // of the region they bound, counter-clockwise
    double clockwiseArea = 0;  // only a hole inside no outer loop is filled clockwise
};

void PrintTo(const LoopsCase& c, std::ostream* os) {
    *os << c.name;
}

Loop Square(float x0, float y0, float size, bool clockwise = false) {
    Loop l = {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
    if (clockwise) std::reverse(l.begin(), l.end());
    return l;
}

Loop Circle(float radius, int n, bool clockwise = false) {
    Loop l;
    for (int i = 0; i < n; ++i) {
        float a = 2 * Mathf::PI * i / n * (clockwise ? -1.0f : 1.0f);
        l.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return l;
}

// A comb: a bar along the bottom with narrow teeth pointing up (many reflex corners).
Loop Comb(int teeth) {
    Loop l = {{0, 0}, {2.0f * teeth - 1, 0}};
    for (int t = teeth - 1; t >= 0; --t) {
        float x = 2.0f * t;
        l.insert(l.end(), {{x + 1, 1}, {x + 1, 3}, {x, 3}, {x, 1}});
    }
    return l;
}

class TriangulateLoopsTest : public testing::TestWithParam<LoopsCase> {};

// The triangles must tile the region: all counter-clockwise, their areas adding up to the
// region's, each loop edge used once, and every other edge shared by two triangles in opposite
// directions (no gaps, overlaps or T-junctions).
TEST_P(TriangulateLoopsTest, TilesTheRegionWithoutGapsOrOverlaps) {
    const LoopsCase& c = GetParam();
    std::vector<Vector2> points;
    std::vector<std::vector<uint32_t>> loops;
    std::map<std::pair<float, float>, uint32_t> index;  // a point shared by loops is one index
    for (const Loop& loop : c.loops) {
        loops.emplace_back();
        for (Vector2 p : loop) {
            auto [it, added] = index.try_emplace({p.x, p.y}, static_cast<uint32_t>(points.size()));
            if (added) points.push_back(p);
            loops.back().push_back(it->second);
        }
    }
    const std::vector<uint32_t> tris = TriangulateLoops(points, loops);
    ASSERT_EQ(tris.size() % 3, 0u);
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    double area = 0, clockwiseArea = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
        Vector2 a = points[tris[i]], b = points[tris[i + 1]], c2 = points[tris[i + 2]];
        double half = ((b.x - a.x) * (c2.y - a.y) - (b.y - a.y) * (c2.x - a.x)) / 2;
        (half >= 0 ? area : clockwiseArea) += std::fabs(half);
        for (int k = 0; k < 3; ++k)
            ++edges[{tris[i + k], tris[i + (k + 1) % 3]}];
    }
    EXPECT_NEAR(area, c.area, 1e-4 * std::max(1.0, c.area));
    EXPECT_NEAR(clockwiseArea, c.clockwiseArea, 1e-6);
    for (const auto& loop : loops)
        for (size_t i = 0; i < loop.size(); ++i) {
            auto it = edges.find({loop[i], loop[(i + 1) % loop.size()]});
            ASSERT_NE(it, edges.end()) << "loop edge not used";
            EXPECT_EQ(it->second, 1);
            --it->second;
        }
    for (const auto& [edge, count] : edges) {
        if (count == 0) continue;
        EXPECT_EQ(count, 1);
        auto back = edges.find({edge.second, edge.first});
        ASSERT_NE(back, edges.end()) << "edge " << edge.first << "-" << edge.second << " unmatched";
        EXPECT_EQ(back->second, 1);
    }
}

const double kCircle40 = 20 * std::sin(2 * Mathf::PI / 40);  // a unit 40-gon

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriangulateLoopsTest,
    testing::Values(
        LoopsCase{"Square", {Square(0, 0, 2)}, 4}, LoopsCase{"Comb", {Comb(6)}, 11 + 6 * 2},
        LoopsCase{"CollinearPointsAlongEdges",
                  {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {1.5f, 2}, {0, 2}, {0, 1}}},
                  6},
        LoopsCase{"SquareWithHole", {Square(0, 0, 4), Square(1, 1, 2, true)}, 12},
        LoopsCase{
            "TwoHoles", {Square(0, 0, 5), Square(1, 1, 1, true), Square(3, 2.5f, 1, true)}, 23},
        LoopsCase{"HolesSideBySideOnTheSameRay",
                  {Square(0, 0, 7), Square(1, 1, 2, true), Square(4, 1, 2, true)},
                  41},
        LoopsCase{"RingWithIslandInItsHole",
                  {Circle(3, 40), Circle(2, 40, true), Circle(1, 40)},
                  kCircle40 * 6},
        LoopsCase{"SeparateRegions", {Square(0, 0, 1), Square(3, 0, 2)}, 5},
        LoopsCase{"HoleTouchingTheOuterAtAPoint",
                  {{{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}, {{2, 0}, {1, 1}, {2, 2}, {3, 1}}},
                  14},
        LoopsCase{
            "HoleInsideNoOuterIsFilledOnItsOwn", {Square(0, 0, 1), Square(5, 5, 1, true)}, 1, 1},
        // The ray from the hole's rightmost point runs through outer corners on both sides.
        LoopsCase{
            "HoleLevelWithOuterCorners",
            {{{0, 0}, {4, 0}, {5, 2}, {4, 4}, {0, 4}, {-1, 2}}, {{2, 1}, {1, 2}, {2, 3}, {3, 2}}},
            18},
        // A sliver hole whose points all but touch the outer boundary, sharing one corner.
        LoopsCase{"SliverHoleOnTheBoundary",
                  {Square(0, 0, 2), {{2, 1}, {2, 1.5f}, {2 - 1e-7f, 1.25f}}},
                  4},
        LoopsCase{"CollinearLoopGivesFlatTriangles", {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rt
