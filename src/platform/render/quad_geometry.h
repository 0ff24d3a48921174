#pragma once
// Textured, coloured triangles for flat things (sprites, particles, interface widgets), built
// on the CPU without any graphics API so that their shape can be tested; a back end draws
// them as triangle lists of one texture.

#include <vector>

#include "platform/math/math.h"

namespace rt {

class ParticleSystem;
class SpriteRenderer;

// One corner: world (or screen-pixel) position, texture coordinate with v = 0 at the TOP of
// the texture (as images are stored), and a tint.
struct QuadVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

// Corners of a quad in the order bottom-left, bottom-right, top-right, top-left.
struct Quad {
    Vector3 corners[4];
    Vector2 uvs[4];
};

// Appends the quad's two triangles (6 vertices) with the same tint.
void AppendQuad(const Quad& quad, const Color& color, std::vector<QuadVertex>& out);

// Appends the quad of a sprite renderer's sprite in the object's XY plane (one world unit per
// 100 sprite pixels, placed by the sprite's pivot), tinted by the renderer's colour. Adds
// nothing when the sprite or its texture is missing.
void AppendSpriteQuad(const SpriteRenderer& renderer, const Matrix4x4& localToWorld,
                      std::vector<QuadVertex>& out);

// Appends one quad per live particle, facing the camera whose right and up axes are given.
void AppendParticleQuads(const ParticleSystem& system, const Vector3& cameraRight,
                         const Vector3& cameraUp, std::vector<QuadVertex>& out);

}  // namespace rt
