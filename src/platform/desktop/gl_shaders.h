#pragma once
// GLSL 3.30 sources of the renderer's programs.

namespace rt::shaders {

// Meshes: the sun (directional, with a shadow map), a sky/ground hemisphere so that shaded
// sides are never black, then "_Color" x main texture + "_EmissionColor". The fragment stage
// comes in two builds, lit (after kMeshLit) and unlit (after kMeshUnlit): the software
// rasterizer would run the lighting and the shadow lookups of unlit pixels too if one build
// chose at run time.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightPosition;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUv = aUv;
    vLightPosition = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshLit = "#version 330 core\n#define LIT 1\n";
inline constexpr const char* kMeshUnlit = "#version 330 core\n#define LIT 0\n";
inline constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightPosition;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform vec4 uTextureScaleOffset;
uniform sampler2D uMainTexture;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform sampler2D uShadowMap;
uniform float uShadowStrength;
out vec4 fragColor;

// Percentage-closer filtering as nine bilinear depth-compare taps one texel apart would give:
// on each axis they weigh the four texels around the point by (1 - f, 1, 1, f). Fetching
// those sixteen texels once costs less than nine filtered taps of four each.
float SunVisibility() {
    if (uShadowStrength <= 0.0) return 1.0;
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
    float depth = clamp(p.z, 0.0, 1.0) - 0.0015;
    vec2 size = vec2(textureSize(uShadowMap, 0));
    vec2 texel = p.xy * size - 0.5;
    vec2 f = texel - floor(texel);
    // The centre of the first of the sixteen texels; the edge clamps as the taps would.
    vec2 first = (floor(texel) - 0.5) / size;
    vec4 wx = vec4(1.0 - f.x, 1.0, 1.0, f.x);
    vec4 wy = vec4(1.0 - f.y, 1.0, 1.0, f.y);
    float lit = 0.0;
    for (int y = 0; y < 4; ++y) {
        vec4 row;
        for (int x = 0; x < 4; ++x)
            row[x] = step(depth, textureLod(uShadowMap, first + vec2(x, y) / size, 0.0).r);
        lit += wy[y] * dot(wx, row);
    }
    return mix(1.0, lit / 9.0, uShadowStrength);
}

void main() {
    vec2 uv = vUv * uTextureScaleOffset.xy + uTextureScaleOffset.zw;
    vec4 base = uColor * texture(uMainTexture, vec2(uv.x, 1.0 - uv.y));
    vec3 rgb = base.rgb;
#if LIT
    vec3 n = normalize(vNormal);
    float direct = max(dot(n, uToSun), 0.0) * SunVisibility();
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    rgb = base.rgb * (ambient + uSunColor * direct);
#endif
    fragColor = vec4(rgb + uEmission.rgb, base.a);
}
)";

// Depth only, from the sun.
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// Flat textured, tinted triangles: sprites, particles and the interface.
inline constexpr const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace rt::shaders
