#pragma once
// Materials: the colours and texture placement a renderer draws with. Renderers hold them
// through shared pointers; copying a material makes an independent one.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"

namespace rt {

struct Texture;

enum class ShaderKind {
    Lit,          // lit by the sun, casts and receives shadows
    Unlit,        // flat colour (skies, backdrops)
    Transparent,  // lit, alpha blended
};

class Material {
public:
    Material() = default;
    explicit Material(Color color, ShaderKind shader = ShaderKind::Lit);

    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    std::shared_ptr<const Texture> mainTexture;

    // Named colour properties: "_Color" (main colour, white by default) and "_EmissionColor"
    // (black by default) are always there; other names read as clear until set.
    Color GetColor(std::string_view property = "_Color") const;
    void SetColor(std::string_view property, const Color& color);
    void SetColor(const Color& color) { SetColor("_Color", color); }
    // Texture offset and scale of a texture property ("_MainTex"): (0, 0) and (1, 1) by default.
    Vector2 GetTextureOffset(std::string_view property = "_MainTex") const;
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureScale(std::string_view property = "_MainTex") const;
    void SetTextureScale(std::string_view property, Vector2 scale);
    // Changes whenever a property changes, so renderers can cache.
    uint64_t Version() const { return version_; }

private:
    struct ColorProperty {
        std::string name;
        Color value;
    };
    struct TextureProperty {
        std::string name;
        Vector2 offset;
        Vector2 scale;
    };
    std::vector<ColorProperty> colors_{{"_Color", Color::White()},
                                       {"_EmissionColor", Color::Black()}};
    std::vector<TextureProperty> textures_{{"_MainTex", {0, 0}, {1, 1}}};
    const TextureProperty* FindTexture(std::string_view property) const;
    // The named texture property, added with the default offset and scale if missing.
    TextureProperty& EditTexture(std::string_view property);
    uint64_t version_ = 1;
};

}  // namespace rt
