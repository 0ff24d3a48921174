/*
 * Computes bounds, normals, volume and closedness of triangle meshes. The triangle loops share
 * ForEachTriangle, which skips out-of-range indices, so damaged meshes can still be measured.
 * IsClosed builds on WeldPositions, which merges nearby points with a union-find, so vertices
 * duplicated for hard edges or texture seams count as one position.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <numeric>

namespace rt {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
    // Corners at 2 and 6 on an axis give centre 4 and extent 2.
    return {(min + max) * 0.5f, (max - min) * 0.5f};
}

bool Bounds::Contains(const Vector3& point) const {
    Vector3 lo = Min(), hi = Max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
           point.z >= lo.z && point.z <= hi.z;
}

// A zero-size box at the origin counts as a point, not as empty. To bound a set of points, start
// from the first of them.
void Bounds::Encapsulate(const Vector3& point) {
    *this = FromMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

int Mesh::TriangleCount() const {
    size_t indices = 0;
    for (const auto& sub : submeshes)
        indices += sub.size();
    // Indices are summed before dividing, so the count is exact when each submesh holds whole
    // triangles, as IsValid demands.
    return static_cast<int>(indices / 3);
}

Bounds Mesh::GetBounds() const {
    // Returning early matters because the first vertex seeds both corners below.
    if (vertices.empty()) return {};
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    return Bounds::FromMinMax(lo, hi);
}

namespace {

// Calls f(a, b, c) for every whole triangle of the mesh whose indices are all in range.
template <typename F>
void ForEachTriangle(const Mesh& mesh, F&& f) {
    const size_t count = mesh.vertices.size();
    for (const auto& sub : mesh.submeshes) {
        // Written as i + 2 < size because size() - 2 would wrap around for lists shorter than two.
        for (size_t i = 0; i + 2 < sub.size(); i += 3) {
            uint32_t a = sub[i], b = sub[i + 1], c = sub[i + 2];
            if (a < count && b < count && c < count) f(a, b, c);
        }
    }
}

bool IsFinite(const Vector3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// A root is its own parent. Each step also links the node to its grandparent, which shortens the
// path for later lookups.
uint32_t FindRoot(std::vector<uint32_t>& parent, uint32_t i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

int LongestAxis(const std::vector<Vector3>& points) {
    // Starting inverted lets the first finite point set both corners. Without one, the extents
    // compare equal and axis 0 is returned.
    Vector3 lo{INFINITY, INFINITY, INFINITY}, hi = -lo;
    for (const Vector3& p : points) {
        if (!IsFinite(p)) continue;
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    const Vector3 e = hi - lo;
    return e.x >= e.y && e.x >= e.z ? 0 : (e.y >= e.z ? 1 : 2);
}

}  // namespace

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::Zero());
    ForEachTriangle(*this, [&](uint32_t a, uint32_t b, uint32_t c) {
        const uint32_t corner[3] = {a, b, c};
        const Vector3 face =
            Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]).Normalized();
        // Weighting by the angle at each corner makes the result independent of how the faces
        // around a vertex happen to be split into triangles.
        for (int k = 0; k < 3; ++k) {
            const Vector3& p = vertices[corner[k]];
            Vector3 e1 = vertices[corner[(k + 1) % 3]] - p, e2 = vertices[corner[(k + 2) % 3]] - p;
            // atan2 needs no unit-length edges and gives 0 for a zero-length edge. A square's
            // corner gets 90 degrees in total, whether one triangle covers it or two with 45 each.
            float angle = std::atan2(Vector3::Cross(e1, e2).Magnitude(), Vector3::Dot(e1, e2));
            normals[corner[k]] += face * angle;
        }
    });
    for (Vector3& n : normals)
        n = n.Normalized();
    MarkChanged();
}

// The optional arrays may be empty, but a partly filled one is rejected because they are read with
// the same index as vertices.
bool Mesh::IsValid() const {
    const size_t count = vertices.size();
    if (!normals.empty() && normals.size() != count) return false;
    if (!uv.empty() && uv.size() != count) return false;
    if (!boneWeights.empty() && boneWeights.size() != count) return false;
    for (const auto& sub : submeshes) {
        if (sub.size() % 3 != 0) return false;
        for (uint32_t i : sub)
            if (i >= count) return false;
    }
    return true;
}

std::vector<uint32_t> WeldPositions(const std::vector<Vector3>& points, float distance) {
    const uint32_t n = static_cast<uint32_t>(points.size());
    std::vector<uint32_t> parent(n);
    std::iota(parent.begin(), parent.end(), 0u);
    // Sweep along the longest axis: only points within `distance` on that axis can weld.
    const int axis = LongestAxis(points);
    std::vector<uint32_t> order;
    order.reserve(n);
    // Non-finite points stay out of the sweep and remain their own roots; a NaN would also break
    // the ordering that std::sort requires.
    for (uint32_t i = 0; i < n; ++i)
        if (IsFinite(points[i])) order.push_back(i);
    std::sort(order.begin(), order.end(),
              [&](uint32_t a, uint32_t b) { return points[a][axis] < points[b][axis]; });
    const float sqrDistance = distance * distance;
    for (size_t i = 0; i < order.size(); ++i) {
        const Vector3& p = points[order[i]];
        // The order is sorted along the axis, so the first point too far away ends the search for
        // this p.
        for (size_t j = i + 1; j < order.size() && points[order[j]][axis] - p[axis] <= distance;
             ++j) {
            if ((points[order[j]] - p).SqrMagnitude() > sqrDistance) continue;
            // Joining roots makes welding transitive: with distance 1, points at 0, 0.8 and 1.6
            // share one id although the ends are 1.6 apart.
            uint32_t ra = FindRoot(parent, order[i]), rb = FindRoot(parent, order[j]);
            // The smaller index becomes the root, so ids are the first point of each cluster.
            if (ra < rb)
                parent[rb] = ra;
            else
                parent[ra] = rb;
        }
    }
    // Flattens the trees so that each entry holds its final id rather than an intermediate parent.
    for (uint32_t i = 0; i < n; ++i)
        parent[i] = FindRoot(parent, i);
    return parent;
}

float MeshVolume(const Mesh& mesh) {
    if (mesh.vertices.empty()) return 0;
    // Tetrahedra from a point near the mesh keep the terms small, so float input loses little.
    const Vector3 origin = mesh.GetBounds().center;
    double sum = 0;
    ForEachTriangle(mesh, [&](uint32_t a, uint32_t b, uint32_t c) {
        Vector3 pa = mesh.vertices[a] - origin, pb = mesh.vertices[b] - origin,
                pc = mesh.vertices[c] - origin;
        // Each term is six times a tetrahedron's signed volume, hence the division at the end: a
        // unit cube wound outward sums to 6 and gives 1.
        sum += Vector3::Dot(pa, Vector3::Cross(pb, pc));
    });
    return static_cast<float>(sum / 6.0);
}

bool IsClosed(const Mesh& mesh, float weldDistance) {
    if (!mesh.IsValid() || mesh.TriangleCount() == 0) return false;
    const std::vector<uint32_t> id = WeldPositions(mesh.vertices, weldDistance);
    std::vector<uint64_t> edges;  // directed: from << 32 | to
    edges.reserve(static_cast<size_t>(mesh.TriangleCount()) * 3);
    ForEachTriangle(mesh, [&](uint32_t a, uint32_t b, uint32_t c) {
        const uint32_t corner[3] = {id[a], id[b], id[c]};
        // A collapsed triangle would add an edge from a point to itself and fail the whole mesh.
        if (corner[0] == corner[1] || corner[1] == corner[2] || corner[2] == corner[0]) return;
        for (int k = 0; k < 3; ++k)
            edges.push_back(uint64_t{corner[k]} << 32 | corner[(k + 1) % 3]);
    });
    if (edges.empty()) return false;
    std::sort(edges.begin(), edges.end());
    for (size_t i = 0; i < edges.size(); ++i) {
        // Equal keys are adjacent after sorting. A direction used twice means a neighbour wound
        // the other way or more than two triangles on the edge.
        const bool repeated = (i > 0 && edges[i - 1] == edges[i]) ||
                              (i + 1 < edges.size() && edges[i + 1] == edges[i]);
        // Swapping the halves turns the edge 1 to 2 into 2 to 1, which the neighbouring triangle
        // must supply; an open border has no such entry.
        const uint64_t reverse = edges[i] << 32 | edges[i] >> 32;
        if (repeated || !std::binary_search(edges.begin(), edges.end(), reverse)) return false;
    }
    return true;
}

}  // namespace rt
