#include "platform/render/mesh_slicer.h"

#include <algorithm>
#include <limits>

#include "platform/math/polygon.h"

namespace rt {
namespace {

// Vertices closer to the plane than this share of the mesh's size count as on the plane.
constexpr float kRelativeEpsilon = 1e-5f;
constexpr uint32_t kUnset = std::numeric_limits<uint32_t>::max();

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

struct Plane {
    Vector3 normal;  // unit length
    Vector3 point;
};

// The world plane in mesh space, or nullopt when that space or the plane is degenerate.
std::optional<Plane> PlaneInMeshSpace(const Matrix4x4& m, Vector3 point, Vector3 normal) {
    if (!IsFinite(point) || !IsFinite(normal)) return std::nullopt;
    const Vector3 c0{m.m[0][0], m.m[0][1], m.m[0][2]}, c1{m.m[1][0], m.m[1][1], m.m[1][2]},
        c2{m.m[2][0], m.m[2][1], m.m[2][2]};
    const float det = Vector3::Dot(c0, Vector3::Cross(c1, c2));
    if (!(std::fabs(det) > 1e-20f) || !std::isfinite(det)) return std::nullopt;
    // n . (A x + t - p) = (A^T n) . x - n . (p - t): normals map by the transposed linear part.
    const Vector3 local =
        Vector3{Vector3::Dot(c0, normal), Vector3::Dot(c1, normal), Vector3::Dot(c2, normal)}
            .Normalized();
    if (local == Vector3::Zero()) return std::nullopt;
    return Plane{local, m.Inverse().MultiplyPoint3x4(point)};
}

struct Vertex {
    Vector3 position, normal;
    Vector2 uv;
};

struct Edge {
    uint32_t from, to;
};

// Removes edges that cancel out (a -> b against b -> a): they lie inside the face, between
// triangles that touch the plane from the same side or lie in it.
void CancelOpposites(std::vector<Edge>& edges) {
    auto lo = [](const Edge& e) { return std::min(e.from, e.to); };
    auto hi = [](const Edge& e) { return std::max(e.from, e.to); };
    std::sort(edges.begin(), edges.end(), [&](const Edge& a, const Edge& b) {
        return lo(a) != lo(b) ? lo(a) < lo(b) : hi(a) < hi(b);
    });
    size_t out = 0;
    for (size_t i = 0; i < edges.size();) {
        size_t j = i, forward = 0;
        for (; j < edges.size() && lo(edges[j]) == lo(edges[i]) && hi(edges[j]) == hi(edges[i]);
             ++j)
            forward += edges[j].from < edges[j].to;
        const size_t backward = (j - i) - forward;
        const Edge kept = forward > backward ? Edge{lo(edges[i]), hi(edges[i])}
                                             : Edge{hi(edges[i]), lo(edges[i])};
        for (size_t k = std::min(forward, backward); k < std::max(forward, backward); ++k)
            edges[out++] = kept;
        i = j;
    }
    edges.resize(out);
}

// Chains directed edges into closed loops of point indices. Where several edges leave one
// point (loops touching there), the sharpest left turn keeps each loop around its own region.
// Chains that do not close (an open input mesh) are dropped.
std::vector<std::vector<uint32_t>> TraceLoops(std::vector<Edge>& edges,
                                              const std::vector<Vector2>& pts) {
    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return a.from < b.from; });
    std::vector<char> used(edges.size(), 0);
    auto pickNext = [&](const Edge& in) {
        size_t best = edges.size();
        float bestTurn = -std::numeric_limits<float>::infinity();
        const Vector2 dIn = pts[in.to] - pts[in.from];
        auto it = std::lower_bound(edges.begin(), edges.end(), in.to,
                                   [](const Edge& e, uint32_t p) { return e.from < p; });
        const size_t first = static_cast<size_t>(it - edges.begin());
        size_t end = first;
        while (end < edges.size() && edges[end].from == in.to)
            ++end;
        for (size_t k = first; k < end; ++k) {
            if (used[k]) continue;
            if (end - first == 1) return k;
            const Vector2 dOut = pts[edges[k].to] - pts[edges[k].from];
            const float turn =
                std::atan2(dIn.x * dOut.y - dIn.y * dOut.x, dIn.x * dOut.x + dIn.y * dOut.y);
            if (turn > bestTurn) {
                bestTurn = turn;
                best = k;
            }
        }
        return best;
    };
    std::vector<std::vector<uint32_t>> loops;
    for (size_t start = 0; start < edges.size(); ++start) {
        if (used[start]) continue;
        std::vector<uint32_t> loop;
        for (size_t e = start; e < edges.size(); e = pickNext(edges[e])) {
            used[e] = 1;
            loop.push_back(edges[e].from);
            if (edges[e].to == edges[start].from) {
                loops.push_back(std::move(loop));
                break;
            }
        }
    }
    return loops;
}

// One hull under construction.
struct HullBuilder {
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    std::vector<uint32_t> fromSource;    // input vertex -> hull vertex
    std::vector<uint32_t> fromCrossing;  // crossing edge -> hull vertex
    std::vector<Edge> capEdges;          // on-plane edges of the hull's triangles, as wound

    HullBuilder(size_t sourceVertices, size_t submeshCount, size_t crossings)
        : fromSource(sourceVertices, kUnset), fromCrossing(crossings, kUnset) {
        mesh->submeshes.resize(submeshCount + 1);
        const size_t expected = sourceVertices + crossings * 2;
        mesh->vertices.reserve(expected);
        mesh->normals.reserve(expected);
        mesh->uv.reserve(expected);
    }

    uint32_t Add(const Vertex& v) {
        mesh->vertices.push_back(v.position);
        mesh->normals.push_back(v.normal);
        mesh->uv.push_back(v.uv);
        return static_cast<uint32_t>(mesh->vertices.size() - 1);
    }

    void AddTriangle(size_t sub, uint32_t a, uint32_t b, uint32_t c) {
        auto& tris = mesh->submeshes[sub];
        tris.push_back(a);
        tris.push_back(b);
        tris.push_back(c);
    }

    // Fills the cut face from the on-plane edges. `frame` spans the plane so that
    // Cross(frame[0], frame[1]) is the plane normal; the lower hull's face looks along it,
    // the upper hull's against it.
    void BuildCap(const Plane& plane, const Vector3 (&frame)[2], bool isUpper) {
        std::vector<Vector3> ends;
        ends.reserve(capEdges.size() * 2);
        for (const Edge& e : capEdges) {
            ends.push_back(mesh->vertices[e.from]);
            ends.push_back(mesh->vertices[e.to]);
        }
        // Exactly equal positions only: copies of one cut point are bit-identical (see
        // FromCrossing), and any tolerance would merge distinct points of tiny features that
        // repeated cuts leave, opening the hull there.
        const std::vector<uint32_t> weldId = WeldPositions(ends, 0);
        std::vector<uint32_t> pointOf(ends.size(), kUnset);
        std::vector<Vector3> points;
        std::vector<Vector2> flat;
        for (uint32_t id : weldId) {
            if (pointOf[id] != kUnset) continue;
            pointOf[id] = static_cast<uint32_t>(points.size());
            points.push_back(ends[id]);
            const Vector3 d = ends[id] - plane.point;
            flat.push_back({Vector3::Dot(d, frame[0]), Vector3::Dot(d, frame[1])});
        }
        // The face's boundary runs against the hull's own edges. Seen along the plane normal
        // that is counter-clockwise for the lower hull; the upper hull's edges already are.
        std::vector<Edge> boundary;
        boundary.reserve(capEdges.size());
        for (size_t i = 0; i < capEdges.size(); ++i) {
            uint32_t from = pointOf[weldId[2 * i]], to = pointOf[weldId[2 * i + 1]];
            if (from == to) continue;
            boundary.push_back(isUpper ? Edge{from, to} : Edge{to, from});
        }
        CancelOpposites(boundary);
        const std::vector<uint32_t> tris = TriangulateLoops(flat, TraceLoops(boundary, flat));
        AddCapTriangles(tris, points, flat, isUpper ? -plane.normal : plane.normal, isUpper);
    }

    void AddCapTriangles(const std::vector<uint32_t>& tris, const std::vector<Vector3>& points,
                         const std::vector<Vector2>& flat, Vector3 normal, bool flip) {
        if (tris.empty()) return;
        Vector2 lo = flat[tris[0]], hi = lo;
        for (uint32_t p : tris) {
            lo = {std::min(lo.x, flat[p].x), std::min(lo.y, flat[p].y)};
            hi = {std::max(hi.x, flat[p].x), std::max(hi.y, flat[p].y)};
        }
        const Vector2 size{hi.x - lo.x > 0 ? hi.x - lo.x : 1, hi.y - lo.y > 0 ? hi.y - lo.y : 1};
        std::vector<uint32_t> vertexOf(points.size(), kUnset);
        auto capVertex = [&](uint32_t p) {
            if (vertexOf[p] == kUnset) {
                const Vector2 uv{(flat[p].x - lo.x) / size.x, (flat[p].y - lo.y) / size.y};
                vertexOf[p] = Add({points[p], normal, uv});
            }
            return vertexOf[p];
        };
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            uint32_t a = capVertex(tris[t]), b = capVertex(tris[t + 1]), c = capVertex(tris[t + 2]);
            // Swapping two corners turns the face around for the upper hull.
            if (flip) std::swap(b, c);
            AddTriangle(mesh->submeshes.size() - 1, a, b, c);
        }
    }
};

// One cut of one mesh.
class Slicer {
public:
    Slicer(const Mesh& mesh, const Plane& plane) : source_(mesh), plane_(plane) {
        distance_.reserve(mesh.vertices.size());
        Vector3 lo{}, hi{};
        bool first = true;
        for (const Vector3& v : mesh.vertices) {
            distance_.push_back(Vector3::Dot(v - plane_.point, plane_.normal));
            if (!IsFinite(v)) continue;
            lo = first ? v : Vector3::Min(lo, v);
            hi = first ? v : Vector3::Max(hi, v);
            first = false;
        }
        epsilon_ =
            std::max((hi - lo).Magnitude() * kRelativeEpsilon, std::numeric_limits<float>::min());
    }

    std::optional<SlicedHull> Run() {
        if (!StraddlesPlane()) return std::nullopt;
        CollectCrossings();
        upper_.emplace(source_.vertices.size(), source_.submeshes.size(), crossings_.size());
        lower_.emplace(source_.vertices.size(), source_.submeshes.size(), crossings_.size());
        for (size_t sub = 0; sub < source_.submeshes.size(); ++sub)
            SplitSubmesh(sub);
        if (upper_->mesh->TriangleCount() == 0 || lower_->mesh->TriangleCount() == 0)
            return std::nullopt;
        Vector3 helper = std::fabs(plane_.normal.x) < 0.9f ? Vector3::Right() : Vector3::Up();
        Vector3 e1 = Vector3::Cross(helper, plane_.normal).Normalized();
        const Vector3 frame[2] = {e1, Vector3::Cross(plane_.normal, e1)};
        upper_->BuildCap(plane_, frame, true);
        lower_->BuildCap(plane_, frame, false);
        return SlicedHull{upper_->mesh, lower_->mesh};
    }

private:
    int Side(uint32_t i) const {
        return distance_[i] > epsilon_ ? 1 : (distance_[i] < -epsilon_ ? -1 : 0);
    }
    HullBuilder& HullOf(uint32_t i) { return Side(i) > 0 ? *upper_ : *lower_; }
    bool Usable(uint32_t i) const { return i < distance_.size() && std::isfinite(distance_[i]); }

    bool StraddlesPlane() const {
        bool above = false, below = false;
        for (uint32_t i = 0; i < distance_.size(); ++i) {
            if (!std::isfinite(distance_[i])) continue;
            above |= Side(i) > 0;
            below |= Side(i) < 0;
        }
        return above && below;
    }

    template <typename F>
    void ForEachUsableTriangle(size_t sub, F&& f) const {
        const auto& tris = source_.submeshes[sub];
        for (size_t t = 0; t + 2 < tris.size(); t += 3)
            if (Usable(tris[t]) && Usable(tris[t + 1]) && Usable(tris[t + 2]))
                f(tris[t], tris[t + 1], tris[t + 2]);
    }

    static uint64_t Key(uint32_t i, uint32_t j) {
        return uint64_t{std::min(i, j)} << 32 | std::max(i, j);
    }

    // Every edge with ends strictly on opposite sides gets one cut point, shared by the two
    // triangles along it.
    void CollectCrossings() {
        for (size_t sub = 0; sub < source_.submeshes.size(); ++sub) {
            ForEachUsableTriangle(sub, [&](uint32_t a, uint32_t b, uint32_t c) {
                const uint32_t v[3] = {a, b, c};
                for (int k = 0; k < 3; ++k)
                    if (Side(v[k]) * Side(v[(k + 1) % 3]) < 0)
                        crossings_.push_back(Key(v[k], v[(k + 1) % 3]));
            });
        }
        std::sort(crossings_.begin(), crossings_.end());
        crossings_.erase(std::unique(crossings_.begin(), crossings_.end()), crossings_.end());
    }

    Vertex SourceVertex(uint32_t i) const {
        return {source_.vertices[i], i < source_.normals.size() ? source_.normals[i] : Vector3{},
                i < source_.uv.size() ? source_.uv[i] : Vector2{}};
    }

    uint32_t FromSource(HullBuilder& hull, uint32_t i) const {
        if (hull.fromSource[i] == kUnset) hull.fromSource[i] = hull.Add(SourceVertex(i));
        return hull.fromSource[i];
    }

    // The cut point on edge (i, j), always interpolated from its upper end, so that every
    // copy of an edge (UV seams, repeated cuts) gives bit-identical points. Only called for
    // edges with ends on opposite sides, which CollectCrossings listed.
    uint32_t FromCrossing(HullBuilder& hull, uint32_t i, uint32_t j) const {
        const size_t k = static_cast<size_t>(
            std::lower_bound(crossings_.begin(), crossings_.end(), Key(i, j)) - crossings_.begin());
        if (hull.fromCrossing[k] != kUnset) return hull.fromCrossing[k];
        if (Side(i) < 0) std::swap(i, j);
        const float t = distance_[i] / (distance_[i] - distance_[j]);
        const Vertex a = SourceVertex(i), b = SourceVertex(j);
        hull.fromCrossing[k] = hull.Add({Vector3::Lerp(a.position, b.position, t),
                                         Vector3::Lerp(a.normal, b.normal, t).Normalized(),
                                         Vector2::Lerp(a.uv, b.uv, t)});
        return hull.fromCrossing[k];
    }

    void SplitSubmesh(size_t sub) {
        ForEachUsableTriangle(sub, [&](uint32_t a, uint32_t b, uint32_t c) {
            const uint32_t v[3] = {a, b, c};
            const int s[3] = {Side(a), Side(b), Side(c)};
            const bool anyAbove = s[0] > 0 || s[1] > 0 || s[2] > 0;
            const bool anyBelow = s[0] < 0 || s[1] < 0 || s[2] < 0;
            if (!anyAbove || !anyBelow) return AddWhole(sub, v, s, anyAbove, anyBelow);
            int r = 0;
            if (s[0] == 0 || s[1] == 0 || s[2] == 0) {
                while (s[r] != 0)
                    ++r;
                SplitThroughCorner(sub, v[r], v[(r + 1) % 3], v[(r + 2) % 3]);
            } else {
                while (s[r] == s[(r + 1) % 3] || s[r] == s[(r + 2) % 3])
                    ++r;
                SplitTwoEdges(sub, v[r], v[(r + 1) % 3], v[(r + 2) % 3]);
            }
        });
    }

    // A triangle on one side (possibly touching the plane). One lying in the plane belongs to
    // the hull it faces away from: facing along the normal it is the top of the lower hull.
    void AddWhole(size_t sub, const uint32_t (&v)[3], const int (&s)[3], bool anyAbove,
                  bool anyBelow) {
        bool toUpper = anyAbove;
        if (!anyAbove && !anyBelow) {
            const Vector3& a = source_.vertices[v[0]];
            const Vector3 n =
                Vector3::Cross(source_.vertices[v[1]] - a, source_.vertices[v[2]] - a);
            toUpper = Vector3::Dot(n, plane_.normal) < 0;
        }
        HullBuilder& hull = toUpper ? *upper_ : *lower_;
        const uint32_t h[3] = {FromSource(hull, v[0]), FromSource(hull, v[1]),
                               FromSource(hull, v[2])};
        hull.AddTriangle(sub, h[0], h[1], h[2]);
        for (int k = 0; k < 3; ++k)
            if (s[k] == 0 && s[(k + 1) % 3] == 0) hull.capEdges.push_back({h[k], h[(k + 1) % 3]});
    }

    // Corner z lies on the plane, p and q on opposite sides: two triangles meeting at the cut
    // point on edge (p, q).
    void SplitThroughCorner(size_t sub, uint32_t z, uint32_t p, uint32_t q) {
        HullBuilder& hp = HullOf(p);
        const uint32_t zp = FromSource(hp, z), xp = FromCrossing(hp, p, q);
        hp.AddTriangle(sub, zp, FromSource(hp, p), xp);
        hp.capEdges.push_back({xp, zp});
        HullBuilder& hq = HullOf(q);
        const uint32_t zq = FromSource(hq, z), xq = FromCrossing(hq, p, q);
        hq.AddTriangle(sub, zq, xq, FromSource(hq, q));
        hq.capEdges.push_back({zq, xq});
    }

    // Corner l alone on its side: a triangle on its side and a quad (two triangles) on the
    // other, split along the cut points on edges (l, o1) and (l, o2).
    void SplitTwoEdges(size_t sub, uint32_t l, uint32_t o1, uint32_t o2) {
        HullBuilder& hl = HullOf(l);
        const uint32_t xl = FromCrossing(hl, l, o1), yl = FromCrossing(hl, l, o2);
        hl.AddTriangle(sub, FromSource(hl, l), xl, yl);
        hl.capEdges.push_back({xl, yl});
        HullBuilder& ho = HullOf(o1);
        const uint32_t xo = FromCrossing(ho, l, o1), yo = FromCrossing(ho, l, o2);
        const uint32_t p1 = FromSource(ho, o1), p2 = FromSource(ho, o2);
        ho.AddTriangle(sub, xo, p1, p2);
        ho.AddTriangle(sub, xo, p2, yo);
        ho.capEdges.push_back({yo, xo});
    }

    const Mesh& source_;
    const Plane plane_;
    std::vector<float> distance_;  // signed, along the plane normal
    float epsilon_ = 0;
    std::vector<uint64_t> crossings_;  // sorted edge keys
    std::optional<HullBuilder> upper_, lower_;
};

}  // namespace

std::optional<SlicedHull> SliceMesh(const Mesh& mesh, const Matrix4x4& localToWorld,
                                    Vector3 planePoint, Vector3 planeNormal) {
    const std::optional<Plane> plane = PlaneInMeshSpace(localToWorld, planePoint, planeNormal);
    if (!plane) return std::nullopt;
    return Slicer(mesh, *plane).Run();
}

}  // namespace rt
