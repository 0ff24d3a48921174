#pragma once
// Primitive shapes for the scene's looks. Every generator returns a new mesh with one submesh,
// unit outward normals and UVs, wound as mesh.h states. All are centred at the origin and
// closed, except the plane (one-sided) and the lathe (placed where its profile says).
// Sizes are taken as absolute values; segment counts below the minimum are raised to it.

#include <memory>
#include <vector>

#include "platform/render/mesh.h"

namespace rt {

// Box with the given edge lengths; each face has its own vertices (flat normals) and UVs 0..1.
std::shared_ptr<Mesh> MakeBox(Vector3 size);

// UV sphere: `segments` (>= 3) around the y axis, `rings` (>= 2) from pole to pole.
std::shared_ptr<Mesh> MakeSphere(float radius, int segments, int rings);

// Cylinder along y with flat caps; `segments` (>= 3) around.
std::shared_ptr<Mesh> MakeCylinder(float radius, float height, int segments);

// Capsule along y; `height` is the whole length including both hemispheres (raised to at
// least 2 * radius); `segments` (>= 3) around, and segments / 4 (>= 2) rings per hemisphere.
std::shared_ptr<Mesh> MakeCapsule(float radius, float height, int segments);

// Cone along y: base disc of `radius` at -height / 2, apex at +height / 2; `segments` >= 3.
std::shared_ptr<Mesh> MakeCone(float radius, float height, int segments);

// Torus around the y axis: ring `radius` to the tube centre, `tubeRadius` (at most `radius`),
// `segments` (>= 3) around the ring and `tubeSegments` (>= 3) around the tube.
std::shared_ptr<Mesh> MakeTorus(float radius, float tubeRadius, int segments, int tubeSegments);

// A box for soft pieces, bent by `boneCount` (>= 1) bones lined up along x: its long faces are
// split into `segments` (>= 1) cells along x, and each vertex is weighted to the bones by its
// x (Mesh::boneWeights). Bone i sits at x = size.x * ((i + 0.5) / boneCount - 0.5); a vertex
// between two bone positions blends those two linearly, one beyond the outer ones follows
// that bone alone. Bind it to bone objects at those places (SkinnedMeshRenderer).
std::shared_ptr<Mesh> MakeSkinnedSlab(Vector3 size, int segments, int boneCount);

// Flat square grid in the XZ plane facing +y: size.x along x, size.y along z, split into
// `subdivisions` (>= 1) cells per side. UV (0, 0) at the -x, -z corner.
std::shared_ptr<Mesh> MakePlane(Vector2 size, int subdivisions);

// Surface of revolution about the y axis (bowls, cups, buns, fruit). Each profile point is
// (distance from the axis, height); negative distances count as 0. The profile runs from one
// end to the other in either direction; an end off the axis is closed with a flat disc.
// Corners sharper than 55 degrees get hard edges, the rest is shaded smooth. U runs around,
// V along the profile. A profile with fewer than two distinct points gives an empty mesh.
std::shared_ptr<Mesh> MakeLathe(const std::vector<Vector2>& profile, int segments);

}  // namespace rt
