#pragma once
// Triangle meshes of the runtime, shared by renderers, colliders and the slicer.
//
// Winding convention (the renderer, physics and every mesh producer agree on it): for a
// triangle (a, b, c) the outward normal is Vector3::Cross(b - a, c - a). In this left-handed
// system (y up, z away from the viewer) such a triangle is clockwise when seen from outside.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/math.h"

namespace rt {

// Axis-aligned box given by its centre and half size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    // The box spanning two corners (min must not exceed max on any axis).
    static Bounds FromMinMax(const Vector3& min, const Vector3& max);
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    // True when the point lies inside or on the box.
    bool Contains(const Vector3& point) const;
    // Grows the box so that it holds the point.
    void Encapsulate(const Vector3& point);
    // Grows the box so that it holds the other box.
    void Encapsulate(const Bounds& other);
};

// The bones that bend one vertex of a skinned mesh (SkinnedMeshRenderer): indices into the
// renderer's bone list and their weights. Slots with a weight of 0 are unused; the weights
// that count are scaled to add up to 1.
struct BoneWeight {
    std::array<int, 4> boneIndex{};
    std::array<float, 4> weight{};
};

// Triangle mesh: shared vertex arrays and one index list per submesh (one material each).
// Shared between renderers as std::shared_ptr<Mesh>; whoever edits the arrays calls
// MarkChanged() so that renderers and colliders rebuild what they cached.
class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;                  // one per vertex, unit length, or empty
    std::vector<Vector2> uv;                       // one per vertex, or empty
    std::vector<std::vector<uint32_t>> submeshes;  // triangles, 3 indices each
    std::vector<BoneWeight> boneWeights;           // one per vertex, or empty (not skinned)

    // Number of index lists (materials).
    int SubMeshCount() const { return static_cast<int>(submeshes.size()); }
    // Number of triangles over all submeshes.
    int TriangleCount() const;
    // Axis-aligned bounds of the vertices in mesh space; zero size at the origin when empty.
    Bounds GetBounds() const;
    // Replaces the normals by the angle-weighted average of the faces around each vertex:
    // smooth where triangles share a vertex, flat where each face has its own vertices.
    // Triangles with out-of-range indices are ignored. Marks the mesh changed.
    void RecalculateNormals();
    // True when every index is in range, every submesh holds whole triangles, and normals, uv
    // and bone weights are each empty or as long as vertices. Renderers and colliders check it
    // before use.
    bool IsValid() const;
    // Call after editing the arrays; bumps Version() so caches know to rebuild.
    void MarkChanged() { ++version_; }
    // Edit counter, starting at 0 for a new mesh.
    uint64_t Version() const { return version_; }

private:
    uint64_t version_ = 0;
};

// For each point, the index of the first point within `distance` of it (transitively), so
// that equal ids mean "the same position". Non-finite points are never welded.
std::vector<uint32_t> WeldPositions(const std::vector<Vector3>& points, float distance);

// Enclosed volume by the divergence theorem: positive for a closed mesh wound outward,
// negative when wound inward. Triangles with out-of-range indices are ignored.
float MeshVolume(const Mesh& mesh);

// True when the mesh is a closed, consistently wound surface: after welding positions within
// `weldDistance`, every edge is used by exactly two triangles, once in each direction, across
// all submeshes. Triangles collapsed by welding are ignored; a mesh without triangles or with
// an out-of-range index is not closed.
bool IsClosed(const Mesh& mesh, float weldDistance = 1e-5f);

}  // namespace rt
