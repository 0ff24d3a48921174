/*
 * Expands particles into camera-facing quads, and quads into six vertices with no index list,
 * appending to the caller's list without clearing it.
 */
#include "platform/quad_geometry.h"

#include "platform/particle_system.h"

namespace rt {

void AppendQuad(const Quad& quad, const Color& color, std::vector<QuadVertex>& out) {
    // Two triangles, clockwise on screen like every front face of the renderer.
    for (int i : {0, 3, 2, 0, 2, 1}) out.push_back({quad.corners[i], quad.uvs[i], color});
}

void AppendParticleQuads(const ParticleSystem& system, const Vector3& cameraRight,
                         const Vector3& cameraUp, std::vector<QuadVertex>& out) {
    for (const Particle& p : system.Particles()) {
        // Half sizes on both sides of the position: with unit camera axes, a particle of size 2
        // reaches 1 unit each way.
        Vector3 right = cameraRight * (p.size * 0.5f), up = cameraUp * (p.size * 0.5f);
        Quad quad{{p.position - right - up, p.position + right - up, p.position + right + up,
                   p.position - right + up},
                  {{0, 1}, {1, 1}, {1, 0}, {0, 0}}};
        AppendQuad(quad, p.color, out);
    }
}

}  // namespace rt
