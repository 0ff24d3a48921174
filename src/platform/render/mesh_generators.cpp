#include "platform/render/mesh_generators.h"

#include <algorithm>

namespace rt {
namespace {

// Profile corners turning more than 55 degrees get hard edges (cylinder rims, cone bases);
// chosen away from 45, 60 and 90 so that common tessellations never sit on the threshold.
const float kCreaseCos = std::cos(55.0f * Mathf::Deg2Rad);

float Cross2(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}
float Dot2(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
Vector2 Normalized2(Vector2 v) {
    float m = v.Magnitude();
    return m > 0 ? v / m : Vector2{};
}

// Adds a grid of cellsU x cellsV quads spanning origin + uAxis * [0, 1] + vAxis * [0, 1],
// wound so that it faces `normal`.
void AddGrid(Mesh& mesh, Vector3 origin, Vector3 uAxis, Vector3 vAxis, Vector3 normal, int cellsU,
             int cellsV) {
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    for (int b = 0; b <= cellsV; ++b) {
        for (int a = 0; a <= cellsU; ++a) {
            float u = static_cast<float>(a) / cellsU, v = static_cast<float>(b) / cellsV;
            mesh.vertices.push_back(origin + uAxis * u + vAxis * v);
            mesh.normals.push_back(normal);
            mesh.uv.push_back({u, v});
        }
    }
    const bool flip = Vector3::Dot(Vector3::Cross(uAxis, vAxis), normal) < 0;
    auto& tris = mesh.submeshes[0];
    const uint32_t row = static_cast<uint32_t>(cellsU) + 1;
    for (uint32_t b = 0; b < static_cast<uint32_t>(cellsV); ++b) {
        for (uint32_t a = 0; a < static_cast<uint32_t>(cellsU); ++a) {
            uint32_t i00 = base + b * row + a, i10 = i00 + 1, i01 = i00 + row, i11 = i01 + 1;
            if (flip)
                tris.insert(tris.end(), {i00, i01, i10, i10, i01, i11});
            else
                tris.insert(tris.end(), {i00, i10, i01, i10, i11, i01});
        }
    }
}

// The six faces of a box of `size` centred at the origin, each face split into `xCells`
// along x.
void AddBoxFaces(Mesh& mesh, Vector3 size, int xCells) {
    const Vector3 half = Vector3{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)} * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        const int across = (axis + 1) % 3, up = (axis + 2) % 3;
        Vector3 u, v, n;
        u[across] = 2 * half[across];
        v[up] = 2 * half[up];
        for (float sign : {1.0f, -1.0f}) {
            n = {};
            n[axis] = sign;
            Vector3 center = n * half[axis];
            AddGrid(mesh, center - u * 0.5f - v * 0.5f, u, v, n, across == 0 ? xCells : 1,
                    up == 0 ? xCells : 1);
        }
    }
}

std::shared_ptr<Mesh> NewMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->submeshes.resize(1);
    return mesh;
}

// Clamps the profile to the right of the axis, snaps near-axis points onto it, drops repeats
// and, for an open profile, adds points on the axis so that the ends close with discs.
std::vector<Vector2> CleanProfile(const std::vector<Vector2>& profile, bool closed) {
    float scale = 0;
    for (Vector2 p : profile)
        if (std::isfinite(p.x) && std::isfinite(p.y))
            scale = std::max({scale, std::fabs(p.x), std::fabs(p.y)});
    const float tolerance = 1e-6f * scale;
    std::vector<Vector2> out;
    for (Vector2 p : profile) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (p.x <= tolerance) p.x = 0;
        if (out.empty() || (p - out.back()).Magnitude() > tolerance) out.push_back(p);
    }
    if (out.size() < 2) return {};
    if (!closed && out.front().x > 0) out.insert(out.begin(), Vector2{0, out.front().y});
    if (!closed && out.back().x > 0) out.push_back({0, out.back().y});
    return out;
}

// One circle of vertices of the surface of revolution.
struct Ring {
    Vector2 point;
    Vector2 normal;  // in the profile plane: x away from the axis, y up
    float v;
    uint32_t first;  // index of its first vertex
};

// Revolves the profile about the y axis; a closed profile (torus) wraps around to its start.
std::shared_ptr<Mesh> Revolve(const std::vector<Vector2>& profile, bool closed, int segments) {
    auto mesh = NewMesh();
    std::vector<Vector2> pts = CleanProfile(profile, closed);
    if (pts.size() < (closed ? 3u : 2u)) return mesh;
    if (closed) pts.push_back(pts.front());  // the seam, with its own V of 1
    // Counter-clockwise in the profile plane puts the solid on the left of the walk, so the
    // outward normal is on the right; the axis closing an open profile adds no area.
    float area = 0;
    for (size_t k = 0; k + 1 < pts.size(); ++k)
        area += Cross2(pts[k], pts[k + 1]);
    if (area < 0) std::reverse(pts.begin(), pts.end());

    const size_t segCount = pts.size() - 1;
    std::vector<Vector2> segNormal(segCount);
    std::vector<float> length(pts.size(), 0);
    for (size_t k = 0; k < segCount; ++k) {
        Vector2 d = pts[k + 1] - pts[k];
        segNormal[k] = Normalized2({d.y, -d.x});
        length[k + 1] = length[k] + d.Magnitude();
    }
    // An open end lies on the axis: it joins its segment's mirror image across the axis.
    auto mirror = [](Vector2 n) { return Vector2{-n.x, n.y}; };
    std::vector<Ring> rings;
    std::vector<size_t> segStart(segCount), segEnd(segCount);
    auto addRing = [&](size_t k, Vector2 normal) {
        rings.push_back({pts[k], normal, length[k] / length.back(), 0});
        return rings.size() - 1;
    };
    for (size_t k = 0; k <= segCount; ++k) {
        Vector2 in = k > 0 ? segNormal[k - 1] : (closed ? segNormal.back() : mirror(segNormal[0]));
        Vector2 out = k < segCount ? segNormal[k] : (closed ? segNormal[0] : mirror(in));
        if (Dot2(in, out) >= kCreaseCos) {
            size_t r = addRing(k, Normalized2(in + out));
            if (k > 0) segEnd[k - 1] = r;
            if (k < segCount) segStart[k] = r;
        } else {
            if (k > 0) segEnd[k - 1] = addRing(k, in);
            if (k < segCount) segStart[k] = addRing(k, out);
        }
    }

    const float step = 2.0f * Mathf::PI / static_cast<float>(segments);
    for (Ring& ring : rings) {
        ring.first = static_cast<uint32_t>(mesh->vertices.size());
        const bool pole = ring.point.x == 0;
        // A pole has one vertex per wedge, turned half a step so its normal and U sit mid-wedge.
        const int count = pole ? segments : segments + 1;
        for (int j = 0; j < count; ++j) {
            // The seam repeats angle 0 exactly, so its positions match the first column.
            float angle = pole ? (static_cast<float>(j) + 0.5f) * step
                               : static_cast<float>(j % segments) * step;
            float c = std::cos(angle), s = std::sin(angle);
            mesh->vertices.push_back({ring.point.x * c, ring.point.y, ring.point.x * s});
            mesh->normals.push_back(
                Vector3{ring.normal.x * c, ring.normal.y, ring.normal.x * s}.Normalized());
            mesh->uv.push_back({(pole ? j + 0.5f : static_cast<float>(j)) / segments, ring.v});
        }
    }

    auto& tris = mesh->submeshes[0];
    for (size_t k = 0; k < segCount; ++k) {
        const Ring& a = rings[segStart[k]];
        const Ring& b = rings[segEnd[k]];
        const bool poleA = a.point.x == 0, poleB = b.point.x == 0;
        if (poleA && poleB) continue;
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            // A quad (a0, b0, b1, a1) around the band; at a pole it shrinks to one triangle.
            uint32_t a0 = a.first + j, a1 = a0 + 1, b0 = b.first + j, b1 = b0 + 1;
            if (poleA)
                tris.insert(tris.end(), {a0, b0, b1});
            else if (poleB)
                tris.insert(tris.end(), {a0, b0, a1});
            else
                tris.insert(tris.end(), {a0, b0, a1, b0, b1, a1});
        }
    }
    return mesh;
}

// Appends `steps` + 1 points of a circular arc in the profile plane.
void AddArc(std::vector<Vector2>& out, Vector2 center, float radius, float from, float to,
            int steps) {
    for (int k = 0; k <= steps; ++k) {
        float a = from + (to - from) * static_cast<float>(k) / static_cast<float>(steps);
        out.push_back(center + Vector2{std::cos(a), std::sin(a)} * radius);
    }
}

}  // namespace

std::shared_ptr<Mesh> MakeBox(Vector3 size) {
    auto mesh = NewMesh();
    AddBoxFaces(*mesh, size, 1);
    return mesh;
}

std::shared_ptr<Mesh> MakeSkinnedSlab(Vector3 size, int segments, int boneCount) {
    auto mesh = NewMesh();
    AddBoxFaces(*mesh, size, std::max(segments, 1));
    boneCount = std::max(boneCount, 1);
    const float length = std::fabs(size.x);
    for (const Vector3& p : mesh->vertices) {
        // Where the vertex lies among the bone centres, 0 at the first and boneCount - 1 at
        // the last; it blends the two centres around it.
        float at = length > 0 ? (p.x / length + 0.5f) * boneCount - 0.5f : 0;
        at = std::clamp(at, 0.0f, static_cast<float>(boneCount - 1));
        int first = std::min(static_cast<int>(at), boneCount - 1);
        float toNext = at - first;
        BoneWeight w;
        w.boneIndex = {first, std::min(first + 1, boneCount - 1), 0, 0};
        w.weight = {1 - toNext, toNext, 0, 0};
        mesh->boneWeights.push_back(w);
    }
    return mesh;
}

std::shared_ptr<Mesh> MakeSphere(float radius, int segments, int rings) {
    std::vector<Vector2> profile;
    AddArc(profile, {}, std::fabs(radius), -Mathf::PI / 2, Mathf::PI / 2, std::max(rings, 2));
    return Revolve(profile, false, std::max(segments, 3));
}

std::shared_ptr<Mesh> MakeCylinder(float radius, float height, int segments) {
    const float r = std::fabs(radius), h = std::fabs(height) / 2;
    return Revolve({{0, -h}, {r, -h}, {r, h}, {0, h}}, false, std::max(segments, 3));
}

std::shared_ptr<Mesh> MakeCapsule(float radius, float height, int segments) {
    const float r = std::fabs(radius);
    const float half = std::max(std::fabs(height), 2 * r) / 2 - r;
    segments = std::max(segments, 3);
    const int steps = std::max(segments / 4, 2);
    std::vector<Vector2> profile;
    AddArc(profile, {0, -half}, r, -Mathf::PI / 2, 0, steps);
    AddArc(profile, {0, half}, r, 0, Mathf::PI / 2, steps);
    return Revolve(profile, false, segments);
}

std::shared_ptr<Mesh> MakeCone(float radius, float height, int segments) {
    const float r = std::fabs(radius), h = std::fabs(height) / 2;
    return Revolve({{0, -h}, {r, -h}, {0, h}}, false, std::max(segments, 3));
}

std::shared_ptr<Mesh> MakeTorus(float radius, float tubeRadius, int segments, int tubeSegments) {
    const float ring = std::fabs(radius), tube = std::min(std::fabs(tubeRadius), ring);
    tubeSegments = std::max(tubeSegments, 3);
    std::vector<Vector2> profile;
    AddArc(profile, {ring, 0}, tube, 0, 2 * Mathf::PI, tubeSegments);
    profile.pop_back();  // the arc's end repeats its start; the closed profile wraps by itself
    return Revolve(profile, true, std::max(segments, 3));
}

std::shared_ptr<Mesh> MakePlane(Vector2 size, int subdivisions) {
    auto mesh = NewMesh();
    const float sx = std::fabs(size.x), sz = std::fabs(size.y);
    const int cells = std::max(subdivisions, 1);
    AddGrid(*mesh, {-sx / 2, 0, -sz / 2}, {sx, 0, 0}, {0, 0, sz}, Vector3::Up(), cells, cells);
    return mesh;
}

std::shared_ptr<Mesh> MakeLathe(const std::vector<Vector2>& profile, int segments) {
    return Revolve(profile, false, std::max(segments, 3));
}

}  // namespace rt
