#pragma once
// What to draw this frame, in order, without any graphics API: one pass per active camera
// (in increasing depth), each with its opaque meshes (grouped by shader, texture and material
// to save state changes) and its transparent items back to front (transparent materials,
// sprites, particles), then the canvases drawn through it; overlay canvases come after every
// camera. A back end walks the list as it is.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/render_problems.h"

namespace rt {

class Camera;
class Canvas;
class Engine;
class GameObject;
class Light;
class Material;
class Mesh;
class ParticleSystem;
class Renderer;
class SpriteRenderer;

enum class DrawItemKind { Mesh, Sprite, Particles };

struct DrawItem {
    DrawItemKind kind = DrawItemKind::Mesh;
    // Mesh items: the shape, the submesh drawn and its material.
    std::shared_ptr<const Mesh> mesh;
    int submesh = 0;
    const Material* material = nullptr;
    // The mesh item's renderer (a MeshRenderer or a SkinnedMeshRenderer).
    const Renderer* meshRenderer = nullptr;
    const SpriteRenderer* sprite = nullptr;
    const ParticleSystem* particles = nullptr;
    Matrix4x4 localToWorld;
    // Distance from the camera plane (view-space z) of the item's origin.
    float depth = 0;
    // Sprite sorting order; ties in depth draw the larger order later.
    int sortingOrder = 0;
    // Registration order, the last tie-breaker so that the order is deterministic.
    uint32_t sequence = 0;
};

struct CameraPass {
    const Camera* camera = nullptr;
    Rect pixelRect;
    Matrix4x4 worldToCamera;
    Matrix4x4 projection;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    // Camera-mode canvases of this camera, back to front, drawn at their plane distance.
    std::vector<const Canvas*> canvases;
};

struct DrawList {
    std::vector<CameraPass> passes;
    // Overlay canvases (and camera-mode ones without a camera), back to front, over everything.
    std::vector<const Canvas*> overlayCanvases;
    // Every visible shadow-casting opaque mesh, whatever camera draws it.
    std::vector<DrawItem> shadowCasters;
    // The sun: the first enabled light on an active object, or null.
    const Light* sun = nullptr;
    int screenWidth = 0;
    int screenHeight = 0;
};

// Builds the draw list from the engine's registries once per frame, reusing its storage.
// Objects inactive in the hierarchy or of a scene still loading in the background, disabled
// renderers and culled layers are left out;
// missing meshes, materials or sprites and non-finite transforms are skipped with one log
// line per kind of problem. Skinned meshes are bent as the list is built.
class DrawListBuilder {
public:
    explicit DrawListBuilder(Engine& engine);

    // Rebuilds the list for the engine's current scene, cameras and screen size.
    const DrawList& Build();
    const DrawList& List() const { return list_; }
    RenderProblems& Problems() { return problems_; }

private:
    void CollectCandidates();
    void CollectMeshes();
    // Adds one item per submesh of `mesh` as `renderer` draws it.
    void AddMesh(const Renderer& renderer, std::shared_ptr<const Mesh> mesh, uint32_t sequence);
    void CollectSprites();
    // The object's world matrix, or null (reported once) when it is not finite.
    const Matrix4x4* FiniteModel(const GameObject& object);
    void CollectParticles();
    void FillPass(CameraPass& pass, const Camera& camera);
    void PickSun();
    void AssignCanvases();

    struct Candidate {
        DrawItem item;
        int layer = 0;
        bool transparent = false;
        bool castShadows = false;
    };

    Engine& engine_;
    RenderProblems problems_;
    std::vector<Candidate> candidates_;
    std::vector<const Camera*> cameras_;
    DrawList list_;
};

}  // namespace rt
