/*
 * Bends a mesh by its bones on request and caches the result. DeformedMesh computes the current
 * bone matrices into next_, compares them and the source mesh with what the cached mesh was built
 * from, and calls Skin only when something differs. Skin reads skin_, so the swap must come before
 * it.
 */
#include "platform/render/skinned_mesh_renderer.h"

#include "platform/engine.h"
#include "platform/render/render_registry.h"

namespace rt {

SkinnedMeshRenderer::~SkinnedMeshRenderer() {
    RenderRegistry::Leave(GetEngine().Renderables().skinnedMeshRenderers, this);
}

void SkinnedMeshRenderer::OnAttach() {
    GetEngine().Renderables().skinnedMeshRenderers.push_back(this);
    KeepObjectActive();
}

void SkinnedMeshRenderer::SetBindPosesFromBones() {
    const Matrix4x4& toWorld = Object().LocalToWorldMatrix();
    // A missing bone keeps an identity entry, so that the indices of bindPoses stay aligned with
    // bones.
    bindPoses.assign(bones.size(), Matrix4x4::Identity());
    for (size_t i = 0; i < bones.size(); ++i)
        if (GameObject* bone = bones[i].Get()) bindPoses[i] = bone->WorldToLocalMatrix() * toWorld;
}

std::shared_ptr<const Mesh> SkinnedMeshRenderer::DeformedMesh() {
    if (!sharedMesh || !sharedMesh->IsValid()) return nullptr;
    ComputeSkin(next_);
    bool same =
        bent_ && source_ == sharedMesh && sourceVersion_ == sharedMesh->Version() && next_ == skin_;
    if (!same) {
        // The old matrices move to next_, whose storage the following call reuses.
        std::swap(skin_, next_);
        Skin();
    }
    // The same Mesh object is returned every time and rewritten in place by a later bend.
    return deformed_;
}

void SkinnedMeshRenderer::ComputeSkin(std::vector<BoneSkin>& skin) const {
    const Matrix4x4 toLocal = Object().WorldToLocalMatrix();
    skin.assign(bones.size(), BoneSkin{});
    for (size_t i = 0; i < bones.size(); ++i) {
        const GameObject* bone = bones[i].Get();
        if (!bone) continue;
        skin[i].present = true;
        // Read right to left, a vertex goes to bone space at rest, to the world by the bone's
        // present pose, then back to this object's space.
        skin[i].matrix = toLocal * bone->LocalToWorldMatrix();
        if (i < bindPoses.size()) skin[i].matrix = skin[i].matrix * bindPoses[i];
    }
}

void SkinnedMeshRenderer::Skin() {
    const Mesh& source = *sharedMesh;
    Mesh& out = *deformed_;
    if (source_ != sharedMesh || sourceVersion_ != source.Version() || !bent_) {
        out.uv = source.uv;
        out.submeshes = source.submeshes;
        source_ = sharedMesh;
        sourceVersion_ = source.Version();
    }
    // Starting from the rest shape leaves vertices skipped below in their rest place, not in the
    // previous bend.
    out.vertices = source.vertices;
    out.normals = source.normals;
    const bool hasNormals = !source.normals.empty();
    for (size_t v = 0; v < source.boneWeights.size(); ++v) {
        const BoneWeight& w = source.boneWeights[v];
        Vector3 position, normal;
        float total = 0;
        for (size_t k = 0; k < w.boneIndex.size(); ++k) {
            int index = w.boneIndex[k];
            float weight = w.weight[k];
            // Written as a negation so that a NaN weight is skipped too.
            if (!(weight > 0) || index < 0 || index >= static_cast<int>(skin_.size()) ||
                !skin_[static_cast<size_t>(index)].present)
                continue;
            const Matrix4x4& m = skin_[static_cast<size_t>(index)].matrix;
            position += m.MultiplyPoint3x4(source.vertices[v]) * weight;
            if (hasNormals) normal += m.MultiplyVector(source.normals[v]) * weight;
            total += weight;
        }
        if (!(total > 0)) continue;
        // Dividing makes up for ignored weights: if 0.5 and 0.25 remain because a third bone is
        // gone, the sum is divided by 0.75.
        out.vertices[v] = position / total;
        if (hasNormals) out.normals[v] = normal.Normalized();
    }
    out.MarkChanged();
    bent_ = true;
}

}  // namespace rt
