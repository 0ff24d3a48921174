#pragma once
// Components that draw a triangle mesh: the filter holds the shape, the renderer its looks.
// (Meshes bent by bones have their own renderer, skinned_mesh_renderer.h.)

#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/object.h"

namespace rt {

// Holds the mesh that the object's MeshRenderer draws (and mesh colliders may use).
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

// The looks every mesh-drawing renderer shares: one material per submesh (when there are
// fewer materials than submeshes, the last one repeats) and its shadow settings. Disabled
// renderers draw nothing.
class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    // The first material; a default white lit one is created when there is none, so that
    // scene code can always set a colour.
    Material& GetMaterial();
    // Material drawn for submesh `index`, or null when the renderer has no material.
    const Material* MaterialFor(int index) const;
    // Whether the object is active in the hierarchy, kept up to date by the object's change
    // notices: the draw list reads it for every renderer of the scene, most of them hidden,
    // without visiting their objects.
    bool ObjectActive() const { return objectActive_; }
    // Asks for what ObjectActive reads to be fetched ahead, for walks over many renderers.
    void FetchObjectActive() const { __builtin_prefetch(&objectActive_); }

protected:
    Renderer() = default;
    // Starts keeping ObjectActive; called by each kind of renderer once attached.
    void KeepObjectActive();
    void OnObjectChanged() override;

private:
    bool objectActive_ = false;
};

// Draws the mesh of the object's MeshFilter.
class MeshRenderer : public Renderer {
public:
    ~MeshRenderer() override;

protected:
    void OnAttach() override;
};

}  // namespace rt
