/*
 * Keeps colours and texture placements in short lists searched by name. Reading a missing name
 * returns a default without adding it; setting one adds it and raises the version, even if the
 * value stays the same.
 */
#include "platform/render/material.h"

#include <algorithm>

namespace rt {

Material::Material(Color color, ShaderKind kind) : shader(kind) {
    // Overwrites the "_Color" entry made by the member initialiser, so no second one is added.
    SetColor(color);
}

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

const Material::TextureProperty* Material::FindTexture(std::string_view property) const {
    for (const TextureProperty& p : textures_)
        if (p.name == property) return &p;
    return nullptr;
}

// The version rises before the caller writes through the reference. Use the reference at once:
// adding another property may move the entries and leave it dangling.
Material::TextureProperty& Material::EditTexture(std::string_view property) {
    ++version_;
    for (TextureProperty& p : textures_)
        if (p.name == property) return p;
    return textures_.emplace_back(TextureProperty{std::string(property), {0, 0}, {1, 1}});
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    const TextureProperty* p = FindTexture(property);
    return p ? p->offset : Vector2{0, 0};
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    EditTexture(property).offset = offset;
}

Vector2 Material::GetTextureScale(std::string_view property) const {
    const TextureProperty* p = FindTexture(property);
    return p ? p->scale : Vector2{1, 1};
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) {
    EditTexture(property).scale = scale;
}

}  // namespace rt
