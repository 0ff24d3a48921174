#pragma once
// Cuts a mesh by a plane into two closed hulls with the cut face filled (the chopping board
// and the knife mini-game).

#include <memory>
#include <optional>

#include "platform/render/mesh.h"

namespace rt {

// The two pieces of a cut, both in the cut mesh's own space.
struct SlicedHull {
    std::shared_ptr<Mesh> upper;  // the side the plane normal points to
    std::shared_ptr<Mesh> lower;  // the other side
};

// Cuts `mesh` (in its own space) by the plane through `planePoint` with normal `planeNormal`,
// both given in WORLD space and brought into mesh space with `localToWorld`. Called once per
// knife stroke for every mesh the stroke touches.
//
// Each hull keeps the input's submeshes in order (triangles split along the plane, normals and
// UVs interpolated) and gets ONE extra, last submesh that closes the cut face: the cap, with the
// plane's normal pointing out of the hull and UVs projected onto the plane and scaled to 0..1
// over the face. So a hull always has input submesh count + 1 submeshes; cutting a hull again
// appends another cap (the old cap stays a submesh of its own), and the caller appends one
// cut-face material per cut to match. Points along the cut are shared, so a closed input gives
// closed hulls, also where the cut face has several loops or holes. A plane that passes between
// separate parts of a mesh without touching them splits the parts with empty caps.
//
// Returns nullopt when the plane misses the mesh: every vertex lies on one side or on the plane
// (within 1e-5 of the mesh's size), which includes a plane that only touches a face, an edge or
// a corner. Also nullopt for a zero or non-finite normal or a singular `localToWorld`.
// Triangles with out-of-range indices or non-finite vertices are left out; missing normals or
// UVs read as zero.
std::optional<SlicedHull> SliceMesh(const Mesh& mesh, const Matrix4x4& localToWorld,
                                    Vector3 planePoint, Vector3 planeNormal);

}  // namespace rt
