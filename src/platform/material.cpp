/*
 * Keeps a material's colours and texture placements in lists searched by property name. A getter
 * falls back to a neutral value for a name not yet set, and a setter overwrites the matching entry
 * or appends one, so the setters keep one entry per name. Every setter also raises the version
 * counter, even when the new value equals the old.
 */
#include "platform/material.h"

#include <algorithm>

namespace rt {

Material::Material(Color color, ShaderKind kind) : shader(kind) { SetColor(color); }

Color Material::GetColor(std::string_view property) const {
    for (const ColorProperty& p : colors_)
        if (p.name == property) return p.value;
    return Color::Clear();
}

void Material::SetColor(std::string_view property, const Color& color) {
    ++version_;
    for (ColorProperty& p : colors_)
        if (p.name == property) {
            p.value = color;
            return;
        }
    colors_.push_back({std::string(property), color});
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    for (const TextureProperty& p : textures_)
        if (p.name == property) return p.offset;
    return {0, 0};
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    ++version_;
    for (TextureProperty& p : textures_)
        if (p.name == property) {
            p.offset = offset;
            return;
        }
    // The new entry's scale is the one GetTextureScale reports for an absent name, so setting an
    // offset leaves the scale unchanged.
    textures_.push_back({std::string(property), offset, {1, 1}});
}

Vector2 Material::GetTextureScale(std::string_view property) const {
    for (const TextureProperty& p : textures_)
        if (p.name == property) return p.scale;
    return {1, 1};
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) {
    ++version_;
    for (TextureProperty& p : textures_)
        if (p.name == property) {
            p.scale = scale;
            return;
        }
    textures_.push_back({std::string(property), {0, 0}, scale});
}

}  // namespace rt
