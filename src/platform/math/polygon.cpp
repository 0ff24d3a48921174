#include "platform/math/polygon.h"

#include <algorithm>
#include <array>
#include <limits>

namespace rt {
namespace {

constexpr size_t kNone = std::numeric_limits<size_t>::max();

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
// Twice the signed area of (a, b, c): positive when counter-clockwise.
float Area2(Vector2 a, Vector2 b, Vector2 c) {
    return Cross(b - a, c - a);
}

double SignedArea(const std::vector<Vector2>& pts, const std::vector<uint32_t>& loop) {
    double sum = 0;
    for (size_t i = 0; i < loop.size(); ++i)
        sum += Cross(pts[loop[i]], pts[loop[(i + 1) % loop.size()]]);
    return sum / 2;
}

bool InsideLoop(const std::vector<Vector2>& pts, const std::vector<uint32_t>& loop, Vector2 p) {
    bool inside = false;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        Vector2 a = pts[loop[i]], b = pts[loop[j]];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x))
            inside = !inside;
    }
    return inside;
}

// True when b lies on the line through a and c within rounding.
bool IsFlat(Vector2 a, Vector2 b, Vector2 c) {
    return std::fabs(Area2(a, b, c)) <=
           1e-5f * std::max({Dot(b - a, b - a), Dot(c - b, c - b), Dot(a - c, a - c)});
}

// True when p lies on the segment from a to c within rounding.
bool OnSegment(Vector2 a, Vector2 c, Vector2 p) {
    const float t = Dot(p - a, c - a);
    return IsFlat(a, p, c) && t >= 0 && t <= Dot(c - a, c - a);
}

// Inside or on the triangle, whatever its orientation.
bool InTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
    if (Area2(a, b, c) < 0) std::swap(b, c);
    return Area2(a, b, p) >= 0 && Area2(b, c, p) >= 0 && Area2(c, a, p) >= 0;
}

// A counter-clockwise polygon as a list of point indices; a point may appear more than once
// where holes are bridged in or loops touch.
struct Polygon {
    const std::vector<Vector2>& pts;
    std::vector<uint32_t> ring;

    Vector2 At(size_t i) const { return pts[ring[i % ring.size()]]; }
    Vector2 Prev(size_t i) const { return At(i + ring.size() - 1); }
    Vector2 Next(size_t i) const { return At(i + 1); }

    // For each ring position, whether the ring visits its point more than once.
    std::vector<char> VisitedTwice() const {
        std::vector<uint32_t> sorted = ring;
        std::sort(sorted.begin(), sorted.end());
        std::vector<char> twice(ring.size());
        for (size_t i = 0; i < ring.size(); ++i) {
            auto [lo, hi] = std::equal_range(sorted.begin(), sorted.end(), ring[i]);
            twice[i] = hi - lo > 1;
        }
        return twice;
    }

    // True when the direction from corner i towards `target` points into the polygon.
    bool LocallyInside(size_t i, Vector2 target) const {
        Vector2 a = At(i), d = target - a, toPrev = Prev(i) - a, toNext = Next(i) - a;
        if (Area2(Prev(i), a, Next(i)) >= 0) return Cross(toNext, d) >= 0 && Cross(d, toPrev) >= 0;
        return !(Cross(toPrev, d) > 0 && Cross(d, toNext) > 0);
    }

    // Index of the corner that the hole point `m` can see along the ray towards +x (Eberly's
    // bridge), or kNone when the ray leaves through no edge.
    size_t BridgeCorner(Vector2 m) const {
        size_t edge = kNone;
        float hitX = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < ring.size(); ++i) {
            Vector2 a = At(i), b = Next(i);
            // Seen from inside, the ray leaves through edges that run upward.
            if (!(a.y <= m.y && m.y <= b.y && a.y < b.y)) continue;
            float x = a.x + (m.y - a.y) / (b.y - a.y) * (b.x - a.x);
            if (x >= m.x && x < hitX) {
                hitX = x;
                edge = i;
            }
        }
        if (edge == kNone) return edge;
        const size_t far = At(edge).x > Next(edge).x ? edge : (edge + 1) % ring.size();
        // Corners inside the triangle (m, hit, far end) could hide the far end; the one seen
        // at the smallest angle from the ray cannot be hidden.
        const Vector2 hit{hitX, m.y};
        size_t best = far;
        float bestTan = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < ring.size(); ++i) {
            Vector2 r = At(i);
            // The x range matters when the triangle is flat: then it is the segment to `far`.
            if (r.x < m.x || r.x > At(far).x || !InTriangle(m, hit, At(far), r)) continue;
            if (!LocallyInside(i, m)) continue;
            float dx = r.x - m.x, dy = std::fabs(r.y - m.y);
            float tan = dx > 0 ? dy / dx : (dy == 0 ? 0 : std::numeric_limits<float>::infinity());
            if (tan < bestTan || (tan == bestTan && dx < At(best).x - m.x)) {
                bestTan = tan;
                best = i;
            }
        }
        return best;
    }

    // Position in the ring of a point the hole shares with it (loops touching there), and the
    // point's position in the hole; kNone when they share none. Prefers a visit of the point
    // whose corner opens towards the hole.
    std::pair<size_t, size_t> SharedPoint(const std::vector<uint32_t>& hole) const {
        std::pair<size_t, size_t> found{kNone, kNone};
        for (size_t h = 0; h < hole.size(); ++h)
            for (size_t r = 0; r < ring.size(); ++r) {
                if (ring[r] != hole[h]) continue;
                if (LocallyInside(r, pts[hole[(h + 1) % hole.size()]])) return {r, h};
                if (found.first == kNone) found = {r, h};
            }
        return found;
    }

    // Splices a clockwise hole into the ring: at a point they share if there is one, else
    // through a doubled bridge edge. A hole that no ray can join (it is not really inside) is
    // left out.
    void AddHole(const std::vector<uint32_t>& hole) {
        auto [corner, m] = SharedPoint(hole);
        std::vector<uint32_t> splice;
        splice.reserve(hole.size() + 2);
        if (corner != kNone) {
            // The ring already visits hole[m]: walk the hole from there back to it.
            for (size_t i = 1; i <= hole.size(); ++i)
                splice.push_back(hole[(m + i) % hole.size()]);
        } else {
            m = 0;
            for (size_t i = 1; i < hole.size(); ++i)
                if (pts[hole[i]].x > pts[hole[m]].x) m = i;
            corner = BridgeCorner(pts[hole[m]]);
            if (corner == kNone) return;
            for (size_t i = 0; i <= hole.size(); ++i)
                splice.push_back(hole[(m + i) % hole.size()]);
            splice.push_back(ring[corner]);
        }
        ring.insert(ring.begin() + static_cast<std::ptrdiff_t>(corner) + 1, splice.begin(),
                    splice.end());
    }
};

// Ear clipping over a linked ring; appends triangles as positions in the ring. When no proper
// ear is left (rounding, zero-width features) it accepts flat ears, then any corner, so that
// it always ends with the ring's topology.
class EarClipper {
public:
    explicit EarClipper(const Polygon& poly)
        : poly_(poly), n_(poly_.ring.size()), prev_(n_), next_(n_), twice_(poly_.VisitedTwice()) {
        for (size_t i = 0; i < n_; ++i) {
            prev_[i] = (i + n_ - 1) % n_;
            next_[i] = (i + 1) % n_;
        }
    }

    void Run(std::vector<uint32_t>& out) {
        if (n_ < 3) return;
        size_t cur = 0, remaining = n_, tried = 0;
        int strictness = 0;
        while (remaining > 3) {
            if (IsEar(cur, strictness)) {
                Emit(cur, out);
                next_[prev_[cur]] = next_[cur];
                prev_[next_[cur]] = prev_[cur];
                cur = next_[cur];
                --remaining;
                tried = 0;
                strictness = 0;
            } else {
                cur = next_[cur];
                if (++tried >= remaining) {
                    ++strictness;
                    tried = 0;
                }
            }
        }
        Emit(cur, out);
    }

private:
    Vector2 At(size_t i) const { return poly_.pts[poly_.ring[i]]; }

    void Emit(size_t i, std::vector<uint32_t>& out) {
        out.insert(out.end(), {static_cast<uint32_t>(prev_[i]), static_cast<uint32_t>(i),
                               static_cast<uint32_t>(next_[i])});
        if (TouchesTwiceVisited(i))
            for (auto edge : EdgesOf(i))
                usedAtTwiceVisited_.push_back(edge);
    }

    bool TouchesTwiceVisited(size_t i) const {
        return twice_[prev_[i]] || twice_[i] || twice_[next_[i]];
    }

    // The three edges, as point pairs, of the triangle that clipping corner i would make.
    std::array<std::pair<uint32_t, uint32_t>, 3> EdgesOf(size_t i) const {
        const uint32_t a = poly_.ring[prev_[i]], b = poly_.ring[i], c = poly_.ring[next_[i]];
        return {{{a, b}, {b, c}, {c, a}}};
    }

    // Where a point is visited twice, two corners at it could each join the same other point,
    // doubling an edge; rounding in zero-width features lets that pass the geometric tests, so
    // such an ear is refused until nothing else is left. Triangles that collapse onto one
    // point are never emitted, so they cannot double anything.
    bool DoublesAnEdge(size_t i) const {
        if (!TouchesTwiceVisited(i)) return false;
        const auto edges = EdgesOf(i);
        if (edges[0].first == edges[1].second) return false;
        for (auto edge : edges)
            if (std::find(usedAtTwiceVisited_.begin(), usedAtTwiceVisited_.end(), edge) !=
                usedAtTwiceVisited_.end())
                return true;
        return false;
    }

    // Strictness 0: a convex corner, clearly not flat, with no reflex or flat corner in its
    // triangle or on its new edge; 1: flat corners allowed too; 2: any corner that doubles no
    // edge; 3: any corner. Keeping flat corners for last clips runs of collinear points
    // together with a point off their line instead of into slivers, which would leave
    // degenerate triangles for the next cut.
    bool IsEar(size_t i, int strictness) const {
        if (strictness >= 3) return true;
        if (DoublesAnEdge(i)) return false;
        if (strictness == 2) return true;
        const size_t p = prev_[i], x = next_[i];
        const Vector2 a = At(p), b = At(i), c = At(x);
        const float area = Area2(a, b, c);
        if (strictness == 0 ? !(area > 0) || IsFlat(a, b, c) : !(area >= 0)) return false;
        const Vector2 lo{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y})};
        const Vector2 hi{std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})};
        for (size_t v = next_[x]; v != p; v = next_[v]) {
            const Vector2 r = At(v);
            if (r.x < lo.x || r.x > hi.x || r.y < lo.y || r.y > hi.y) continue;
            // Only reflex corners can lie inside an ear candidate without an edge crossing it;
            // flat ones count as reflex, since rounding may put them on either side. A second
            // visit of a corner's point (a bridge, touching loops) counts too: if it is reflex
            // there, the ring folds back through that corner.
            const Vector2 before = At(prev_[v]), after = At(next_[v]);
            if (Area2(before, r, after) > 0 && !IsFlat(before, r, after)) continue;
            if (InTriangle(a, b, c, r) || OnSegment(a, c, r)) return false;
        }
        return true;
    }

    const Polygon& poly_;
    size_t n_;
    std::vector<size_t> prev_, next_;
    std::vector<char> twice_;
    std::vector<std::pair<uint32_t, uint32_t>> usedAtTwiceVisited_;  // edges emitted there
};

// Triangulates a counter-clockwise ring in three steps: points where the ring runs straight on
// (runs of collinear cut points) are set aside, the remaining corners are ear-clipped, and each
// set-aside point is fanned back in from the corner facing its edge. That keeps collinear runs
// from turning into slivers, and keeps the clipping small.
class RingTriangulator {
public:
    explicit RingTriangulator(const Polygon& poly) : poly_(poly), n_(poly_.ring.size()) {}

    void Run(std::vector<uint32_t>& out) {
        if (n_ < 3) return;
        const std::vector<char> aside = SetAsideStraightPoints();
        Polygon corners{poly_.pts, {}};
        std::vector<size_t> cornerAt;  // ring position of each corner
        for (size_t i = 0; i < n_; ++i) {
            if (aside[i]) continue;
            corners.ring.push_back(poly_.ring[i]);
            cornerAt.push_back(i);
        }
        const size_t m = cornerAt.size();
        std::vector<uint32_t> tris;
        EarClipper(corners).Run(tris);
        // The points set aside after corner j lie on the edge from corner j to corner j + 1.
        auto sideAfter = [&](uint32_t j, uint32_t k) {
            if ((j + 1) % m != k) return Side{};
            return Side{cornerAt[j] + 1, (cornerAt[k] + n_ - cornerAt[j] - 1) % n_};
        };
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            const uint32_t a = tris[t], b = tris[t + 1], c = tris[t + 2];
            Fan(corners.ring[a], corners.ring[b], corners.ring[c], sideAfter(a, b), sideAfter(b, c),
                sideAfter(c, a), out);
        }
    }

private:
    // Ring positions first, first + 1, ... (wrapping) of the points set aside along one edge.
    struct Side {
        size_t first = 0, count = 0;
    };

    Vector2 At(size_t i) const { return poly_.pts[poly_.ring[i]]; }

    // Marks the points where the ring runs straight on between its neighbours, rechecking the
    // neighbours of each one taken out; at least three corners stay. A point the ring visits
    // twice (a bridge, touching loops) stays a corner: fanning it in could join it to the same
    // corner twice.
    std::vector<char> SetAsideStraightPoints() const {
        const std::vector<char> twice = poly_.VisitedTwice();
        std::vector<size_t> prev(n_), next(n_), todo(n_);
        for (size_t i = 0; i < n_; ++i) {
            prev[i] = (i + n_ - 1) % n_;
            next[i] = (i + 1) % n_;
            todo[i] = i;
        }
        std::vector<char> aside(n_, 0);
        for (size_t kept = n_; !todo.empty() && kept > 3;) {
            const size_t v = todo.back();
            todo.pop_back();
            if (aside[v] || twice[v]) continue;
            const Vector2 a = At(prev[v]), b = At(v), c = At(next[v]);
            if (!IsFlat(a, b, c) || !(Dot(b - a, c - b) > 0)) continue;
            aside[v] = 1;
            --kept;
            next[prev[v]] = next[v];
            prev[next[v]] = prev[v];
            todo.insert(todo.end(), {prev[v], next[v]});
        }
        return aside;
    }

    // Emits triangle (a, b, c) with the points set aside along its edges fanned in: those on
    // a-b from c, the pieces at either end taking along the points of the other two edges.
    void Fan(uint32_t a, uint32_t b, uint32_t c, Side ab, Side bc, Side ca,
             std::vector<uint32_t>& out) const {
        if (ab.count == 0 && bc.count == 0 && ca.count == 0) return Emit(a, b, c, out);
        if (ab.count == 0) return Fan(b, c, a, bc, ca, ab, out);
        uint32_t from = a;
        for (size_t k = 0; k <= ab.count; ++k) {
            const uint32_t to = k < ab.count ? poly_.ring[(ab.first + k) % n_] : b;
            Fan(from, to, c, {}, k == ab.count ? bc : Side{}, k == 0 ? ca : Side{}, out);
            from = to;
        }
    }

    // A triangle that visits one point twice has edges that cancel out; it is left out.
    static void Emit(uint32_t a, uint32_t b, uint32_t c, std::vector<uint32_t>& out) {
        if (a != b && b != c && c != a) out.insert(out.end(), {a, b, c});
    }

    const Polygon& poly_;
    size_t n_;
};

// True when the hole lies inside the outer loop, judged at its first point that is not on that
// loop; a hole made only of the loop's points lies inside.
bool HoleInside(const std::vector<Vector2>& pts, const std::vector<uint32_t>& outer,
                const std::vector<uint32_t>& hole) {
    for (uint32_t p : hole)
        if (std::find(outer.begin(), outer.end(), p) == outer.end())
            return InsideLoop(pts, outer, pts[p]);
    return true;
}

// Fills a clockwise loop on its own: clips its reverse and turns the triangles back, so that
// they still use each of its edges once, in its direction.
void FillReversed(const std::vector<Vector2>& pts, const std::vector<uint32_t>& loop,
                  std::vector<uint32_t>& out) {
    const Polygon poly{pts, {loop.rbegin(), loop.rend()}};
    const size_t first = out.size();
    RingTriangulator(poly).Run(out);
    for (size_t i = first; i < out.size(); i += 3)
        std::swap(out[i + 1], out[i + 2]);
}

float MaxX(const std::vector<Vector2>& pts, const std::vector<uint32_t>& loop) {
    float x = -std::numeric_limits<float>::infinity();
    for (uint32_t i : loop)
        x = std::max(x, pts[i].x);
    return x;
}

}  // namespace

std::vector<uint32_t> TriangulateLoops(const std::vector<Vector2>& points,
                                       const std::vector<std::vector<uint32_t>>& loops) {
    std::vector<double> area(loops.size());
    for (size_t i = 0; i < loops.size(); ++i)
        area[i] = loops[i].size() < 3 ? 0 : SignedArea(points, loops[i]);
    auto isOuter = [&](size_t i) { return loops[i].size() >= 3 && area[i] >= 0; };
    auto isHole = [&](size_t i) { return loops[i].size() >= 3 && area[i] < 0; };
    std::vector<std::vector<size_t>> holesOf(loops.size());
    std::vector<uint32_t> triangles;
    for (size_t h = 0; h < loops.size(); ++h) {
        if (!isHole(h)) continue;
        size_t parent = kNone;
        for (size_t o = 0; o < loops.size(); ++o)
            if (isOuter(o) && (parent == kNone || area[o] < area[parent]) &&
                HoleInside(points, loops[o], loops[h]))
                parent = o;
        // A hole in no outer loop only comes from inconsistent input; filling it on its own
        // still closes its edges.
        if (parent == kNone)
            FillReversed(points, loops[h], triangles);
        else
            holesOf[parent].push_back(h);
    }
    for (size_t o = 0; o < loops.size(); ++o) {
        if (!isOuter(o)) continue;
        // Bridging from the rightmost hole first keeps later bridges from crossing earlier ones.
        std::sort(holesOf[o].begin(), holesOf[o].end(), [&](size_t a, size_t b) {
            return MaxX(points, loops[a]) > MaxX(points, loops[b]);
        });
        Polygon poly{points, loops[o]};
        for (size_t h : holesOf[o])
            poly.AddHole(loops[h]);
        RingTriangulator(poly).Run(triangles);
    }
    return triangles;
}

}  // namespace rt
