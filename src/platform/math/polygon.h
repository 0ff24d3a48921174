#pragma once
// Triangulation of plane regions bounded by closed loops; the mesh slicer fills cut faces
// with it.

#include <cstdint>
#include <vector>

#include "platform/math/math.h"

namespace rt {

// Triangulates the region bounded by `loops`, each a closed list of indices into `points`.
// Counter-clockwise loops are outer boundaries; clockwise loops are holes, each cut out of the
// smallest outer loop around it (an island inside a hole is an outer loop of its own). Returns
// triangles, 3 indices each, counter-clockwise over the region, that use only loop points and
// every loop edge exactly once, in its direction, so they join the loops without gaps or
// T-junctions. Degenerate input (touching loops, collinear runs) still yields that topology; a
// hole inside no outer loop (inconsistent input) is filled on its own with clockwise triangles.
std::vector<uint32_t> TriangulateLoops(const std::vector<Vector2>& points,
                                       const std::vector<std::vector<uint32_t>>& loops);

}  // namespace rt
