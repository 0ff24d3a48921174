/*
 * Lists mesh renderers in the engine's registry from attachment to destruction, caches their
 * object's active state and picks materials by submesh.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/engine.h"
#include "platform/render/render_registry.h"

namespace rt {

MeshRenderer::~MeshRenderer() {
    RenderRegistry::Leave(GetEngine().Renderables().meshRenderers, this);
}

void MeshRenderer::OnAttach() {
    GetEngine().Renderables().meshRenderers.push_back(this);
    KeepObjectActive();
}

void Renderer::KeepObjectActive() {
    ListenToObjectChanges();
    // The flag starts false, so read it now rather than at the first change.
    objectActive_ = Object().ActiveInHierarchy();
}

void Renderer::OnObjectChanged() {
    objectActive_ = Object().ActiveInHierarchy();
}

Material& Renderer::GetMaterial() {
    if (materials.empty() || !materials.front()) {
        if (materials.empty()) materials.resize(1);
        materials.front() = std::make_shared<Material>();
    }
    return *materials.front();
}

const Material* Renderer::MaterialFor(int index) const {
    // Keeps size() - 1 below from wrapping around.
    if (materials.empty()) return nullptr;
    // With two materials, index 5 gives entry 1 and -1 entry 0.
    size_t i = std::min(static_cast<size_t>(index < 0 ? 0 : index), materials.size() - 1);
    return materials[i].get();
}

}  // namespace rt
