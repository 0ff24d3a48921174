/*
 * Turns sprites and particles into plain triangle vertices. Both builders fill a Quad in its fixed
 * corner order and pass it to AppendQuad, which appends to the caller's list without clearing it,
 * so many objects can share one list.
 */
#include "platform/render/quad_geometry.h"

#include "platform/render/particle_system.h"
#include "platform/render/renderers.h"
#include "platform/render/sprite.h"

namespace rt {

void AppendQuad(const Quad& quad, const Color& color, std::vector<QuadVertex>& out) {
    // Two triangles, clockwise on screen like every front face of the renderer.
    for (int i : {0, 3, 2, 0, 2, 1})
        out.push_back({quad.corners[i], quad.uvs[i], color});
}

void AppendSpriteQuad(const SpriteRenderer& renderer, const Matrix4x4& localToWorld,
                      std::vector<QuadVertex>& out) {
    constexpr float kUnitsPerPixel = 0.01f;
    const Sprite* sprite = renderer.sprite.get();
    if (!sprite || !sprite->texture) return;
    const float tw = static_cast<float>(sprite->texture->image.width);
    const float th = static_cast<float>(sprite->texture->image.height);
    // Both sizes are divisors for the texture coordinates below.
    if (tw <= 0 || th <= 0) return;
    const Rect& r = sprite->rect;
    const float w = r.width * kUnitsPerPixel, h = r.height * kUnitsPerPixel;
    // Puts the pivot at the local origin: a 200 by 100 pixel sprite is 2 by 1 units, and pivot
    // (0.5, 0.5) starts it at (-1, -0.5).
    const float x0 = -sprite->pivot.x * w, y0 = -sprite->pivot.y * h;
    Quad quad;
    const Vector3 local[4] = {{x0, y0, 0}, {x0 + w, y0, 0}, {x0 + w, y0 + h, 0}, {x0, y0 + h, 0}};
    for (int i = 0; i < 4; ++i)
        quad.corners[i] = localToWorld.MultiplyPoint3x4(local[i]);
    // Rect y counts downward, so r.y is the top edge and gives the smaller v.
    const float u0 = r.x / tw, u1 = r.XMax() / tw, vTop = r.y / th, vBottom = r.YMax() / th;
    quad.uvs[0] = {u0, vBottom};
    quad.uvs[1] = {u1, vBottom};
    quad.uvs[2] = {u1, vTop};
    quad.uvs[3] = {u0, vTop};
    AppendQuad(quad, renderer.color, out);
}

void AppendParticleQuads(const ParticleSystem& system, const Vector3& cameraRight,
                         const Vector3& cameraUp, std::vector<QuadVertex>& out) {
    for (const Particle& p : system.Particles()) {
        // Half the size each way from the centre gives an edge of p.size, provided the camera axes
        // have unit length.
        Vector3 right = cameraRight * (p.size * 0.5f), up = cameraUp * (p.size * 0.5f);
        Quad quad{{p.position - right - up, p.position + right - up, p.position + right + up,
                   p.position - right + up},
                  {{0, 1}, {1, 1}, {1, 0}, {0, 0}}};
        AppendQuad(quad, p.color, out);
    }
}

}  // namespace rt
