/*
 * Sprites and lights put a raw pointer to themselves in their registry group when attached, and
 * their destructors take it out so that it never dangles.
 */
#include "platform/render/renderers.h"

#include "platform/engine.h"
#include "platform/render/render_registry.h"

namespace rt {

SpriteRenderer::~SpriteRenderer() {
    RenderRegistry::Leave(GetEngine().Renderables().spriteRenderers, this);
}

void SpriteRenderer::OnAttach() {
    GetEngine().Renderables().spriteRenderers.push_back(this);
}

Light::~Light() {
    RenderRegistry::Leave(GetEngine().Renderables().lights, this);
}

void Light::OnAttach() {
    GetEngine().Renderables().lights.push_back(this);
}

}  // namespace rt
