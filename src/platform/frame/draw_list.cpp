/*
 * Turns the engine's registered renderers, cameras, canvases and lights into the ordered DrawList.
 * Build gathers one flat list of candidates, whatever the camera, then copies them into a pass per
 * visible camera, filtered by layer and sorted. Candidates must be complete before the shadow
 * casters and passes are filled, and passes before the canvases look for their camera. The list is
 * reused, so each Build overwrites the result of the one before.
 */
#include "platform/frame/draw_list.h"

#include <algorithm>
#include <tuple>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_registry.h"
#include "platform/render/renderers.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/ui_layout.h"

namespace rt {

namespace {

// A NaN in the matrix would end up in the depth, and BackToFront would then no longer be the
// strict weak ordering that std::sort requires.
bool IsFinite(const Matrix4x4& m) {
    for (const auto& column : m.m)
        for (float v : column)
            if (!std::isfinite(v)) return false;
    return true;
}

// Enabled, shown, and of the active scene: a scene still loading in the background is not drawn.
bool Visible(const Component& c, const Scene& active) {
    return c.Enabled() && c.Object().ActiveInHierarchy() && &c.Object().GetScene() == &active;
}

// The same for a mesh renderer, which knows whether its object is active: hidden ones are
// passed over without a visit to their objects.
bool Visible(const Renderer& r, const Scene& active) {
    return r.ObjectActive() && r.Enabled() && &r.Object().GetScene() == &active;
}

// How many renderers ahead a walk asks for the next ones' activity to be fetched, so that it
// does not wait on memory at each of them.
constexpr size_t kLookAhead = 8;

// Calls `f` with each renderer of `group` and its place in the group, fetching ahead.
template <class R, class F>
void Walk(const std::vector<R*>& group, F&& f) {
    for (size_t i = 0; i < group.size(); ++i) {
        // With 10 renderers only places 8 and 9 are fetched ahead, at steps 0 and 1; the first
        // eight are met without it.
        if (i + kLookAhead < group.size()) group[i + kLookAhead]->FetchObjectActive();
        f(*group[i]);
    }
}

bool OpaqueOrder(const DrawItem& a, const DrawItem& b) {
    // Pointers serve only to bring equal textures, materials and meshes together; which group
    // comes first depends on addresses. The sequence orders items that share all of them.
    auto key = [](const DrawItem& i) {
        return std::make_tuple(i.material->shader, i.material->mainTexture.get(), i.material,
                               i.mesh.get(), i.sequence);
    };
    return key(a) < key(b);
}

// Farther items come first, so nearer ones blend over them: depth 12 precedes depth 5. Depths are
// compared exactly, so the sorting order counts only when they are equal, where order 0 is drawn
// before order 2.
bool BackToFront(const DrawItem& a, const DrawItem& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.sequence < b.sequence;
}

}  // namespace

DrawListBuilder::DrawListBuilder(Engine& engine)
    : engine_(engine), problems_([&engine](std::string_view line) { engine.Log(line); }) {}

const DrawList& DrawListBuilder::Build() {
    list_.screenWidth = engine_.GetScreen().width;
    list_.screenHeight = engine_.GetScreen().height;
    CollectCandidates();
    list_.shadowCasters.clear();
    // Taken from the candidates before any culling mask applies, so a mesh that no camera shows
    // can still cast a shadow. Depth stays 0 in these items.
    for (const Candidate& c : candidates_)
        if (c.castShadows) list_.shadowCasters.push_back(c.item);

    cameras_.clear();
    for (const Camera* camera : engine_.Cameras())
        if (Visible(*camera, engine_.ActiveScene())) cameras_.push_back(camera);
    // Stable, so cameras of equal depth keep their order of registration.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Passes that remain keep their vectors' storage; FillPass clears the old contents.
    list_.passes.resize(cameras_.size());
    for (size_t i = 0; i < cameras_.size(); ++i)
        FillPass(list_.passes[i], *cameras_[i]);
    AssignCanvases();
    PickSun();
    return list_;
}

void DrawListBuilder::CollectCandidates() {
    candidates_.clear();
    CollectMeshes();
    CollectSprites();
    CollectParticles();
}

void DrawListBuilder::CollectMeshes() {
    const Scene& active = engine_.ActiveScene();
    uint32_t sequence = 0;
    Walk(engine_.Renderables().meshRenderers, [&](const MeshRenderer& renderer) {
        // Counted before the visibility test, so hiding one object does not renumber the others.
        // The skinned meshes below go on from the same count.
        ++sequence;
        if (!Visible(renderer, active)) return;
        const GameObject& object = renderer.Object();
        const MeshFilter* filter = object.GetComponent<MeshFilter>();
        if (!filter || !filter->mesh) {
            problems_.Report(RenderProblem::MissingMesh, "renderer: " + object.Path() +
                                                             " has a MeshRenderer without a mesh; "
                                                             "give it a MeshFilter with a mesh");
            return;
        }
        AddMesh(renderer, filter->mesh, sequence);
    });
    // Skinned meshes are bent here, so that runs which never draw never bend them.
    Walk(engine_.Renderables().skinnedMeshRenderers, [&](SkinnedMeshRenderer& renderer) {
        ++sequence;
        if (!Visible(renderer, active)) return;
        std::shared_ptr<const Mesh> mesh = renderer.DeformedMesh();
        if (!mesh) {
            const std::string path = renderer.Object().Path();
            // DeformedMesh gives null for two reasons; a sharedMesh that is set tells mismatched
            // arrays from a missing mesh.
            if (renderer.sharedMesh)
                problems_.Report(RenderProblem::InvalidMesh,
                                 "renderer: " + path +
                                     " has a skinned mesh with mismatched arrays; it is not drawn");
            else
                problems_.Report(
                    RenderProblem::MissingMesh,
                    "renderer: " + path + " has a SkinnedMeshRenderer without a mesh; give it one");
            return;
        }
        AddMesh(renderer, std::move(mesh), sequence);
    });
}

void DrawListBuilder::AddMesh(const Renderer& renderer, std::shared_ptr<const Mesh> mesh,
                              uint32_t sequence) {
    const GameObject& object = renderer.Object();
    const Matrix4x4* model = FiniteModel(object);
    if (!model) return;
    // Submeshes become separate candidates because each may have its own material. They share the
    // mesh through the shared_ptr, which keeps it alive while the list holds it. The first one
    // without a material ends the loop: with three submeshes and none for the second, only the
    // first is drawn.
    for (int s = 0; s < mesh->SubMeshCount(); ++s) {
        const Material* material = renderer.MaterialFor(s);
        if (!material) {
            problems_.Report(RenderProblem::MissingMaterial,
                             "renderer: " + object.Path() + " has no material; add one");
            return;
        }
        Candidate c;
        c.item.kind = DrawItemKind::Mesh;
        c.item.mesh = mesh;
        c.item.submesh = s;
        c.item.material = material;
        c.item.meshRenderer = &renderer;
        c.item.localToWorld = *model;
        c.item.sequence = sequence;
        c.layer = object.Layer();
        // Decided per submesh, so one renderer can have parts in both lists; a transparent part
        // never casts a shadow, whatever castShadows says.
        c.transparent = material->shader == ShaderKind::Transparent;
        c.castShadows = !c.transparent && renderer.castShadows;
        candidates_.push_back(std::move(c));
    }
}

const Matrix4x4* DrawListBuilder::FiniteModel(const GameObject& object) {
    const Matrix4x4& model = object.LocalToWorldMatrix();
    if (IsFinite(model)) return &model;
    problems_.Report(RenderProblem::NonFiniteTransform,
                     "renderer: " + object.Path() + " has a non-finite transform; skipped");
    return nullptr;
}

void DrawListBuilder::CollectSprites() {
    uint32_t sequence = 0;
    for (const SpriteRenderer* renderer : engine_.Renderables().spriteRenderers) {
        ++sequence;
        if (!Visible(*renderer, engine_.ActiveScene())) continue;
        const GameObject& object = renderer->Object();
        if (!renderer->sprite) {
            problems_.Report(
                RenderProblem::MissingSprite,
                "renderer: " + object.Path() + " has a SpriteRenderer without a sprite");
            continue;
        }
        const Matrix4x4* model = FiniteModel(object);
        if (!model) continue;
        Candidate c;
        c.item.kind = DrawItemKind::Sprite;
        c.item.sprite = renderer;
        c.item.localToWorld = *model;
        c.item.sortingOrder = renderer->sortingOrder;
        c.item.sequence = sequence;
        c.layer = object.Layer();
        c.transparent = true;
        candidates_.push_back(std::move(c));
    }
}

void DrawListBuilder::CollectParticles() {
    uint32_t sequence = 0;
    for (const ParticleSystem* system : engine_.Renderables().particleSystems) {
        ++sequence;
        // Most systems have nothing to show: that is told without a visit to their objects.
        if (system->Particles().empty() || !Visible(*system, engine_.ActiveScene())) continue;
        Candidate c;
        c.item.kind = DrawItemKind::Particles;
        c.item.particles = system;
        // Only the position is used: the object's rotation and scale do not reach the item.
        c.item.localToWorld = Matrix4x4::Translate(system->Object().Position());
        c.item.sequence = sequence;
        c.layer = system->Object().Layer();
        c.transparent = true;
        candidates_.push_back(std::move(c));
    }
}

void DrawListBuilder::FillPass(CameraPass& pass, const Camera& camera) {
    pass.camera = &camera;
    pass.pixelRect = camera.PixelRect();
    pass.worldToCamera = camera.WorldToCameraMatrix();
    pass.projection = camera.ProjectionMatrix();
    pass.opaque.clear();
    pass.transparent.clear();
    pass.canvases.clear();
    for (const Candidate& c : candidates_) {
        // Bit n of the mask stands for layer n. Mask 33 has bits 0 and 5 set, so layer 5 (1u << 5
        // = 32) passes and layer 3 (8) is skipped. The layer must lie within 0 to 31, or the shift
        // is undefined.
        if (!(camera.cullingMask & (1u << c.layer))) continue;
        if (c.transparent) {
            pass.transparent.push_back(c.item);
            // Measured on this pass's copy, as the same item can have another depth for another
            // camera. It takes the item's origin alone, so a large item is ordered by that point,
            // not by its nearest edge.
            pass.transparent.back().depth =
                pass.worldToCamera.MultiplyPoint3x4(c.item.localToWorld.GetPosition()).z;
        } else {
            pass.opaque.push_back(c.item);
        }
    }
    std::sort(pass.opaque.begin(), pass.opaque.end(), OpaqueOrder);
    std::sort(pass.transparent.begin(), pass.transparent.end(), BackToFront);
}

void DrawListBuilder::AssignCanvases() {
    list_.overlayCanvases.clear();
    for (const Canvas* canvas : engine_.Ui().CanvasesInDrawOrder()) {
        const Camera* camera = canvas->worldCamera.Get();
        if (canvas->renderMode != RenderMode::ScreenSpaceCamera || !camera) {
            list_.overlayCanvases.push_back(canvas);
            continue;
        }
        // A canvas whose camera draws nothing this frame is not drawn either.
        for (CameraPass& pass : list_.passes)
            if (pass.camera == camera) pass.canvases.push_back(canvas);
    }
}

void DrawListBuilder::PickSun() {
    // Cleared first, since the reused list would otherwise keep last frame's light when none is
    // visible.
    list_.sun = nullptr;
    for (const Light* light : engine_.Renderables().lights)
        if (Visible(*light, engine_.ActiveScene())) {
            list_.sun = light;
            return;
        }
}

}  // namespace rt
