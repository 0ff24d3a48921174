#pragma once
// A mesh bent by bones: soft pieces whose rig of bodies flops when they land.
//
// Each vertex follows up to four bones (Mesh::boneWeights, indices into `bones`) by linear
// blend skinning: its position in this object's space is the weighted sum of
//   worldToLocal(this object) * localToWorld(bone i) * bindPoses[i] * vertex
// and its normal bends the same way. With the bind poses taken from the bones where they
// stand (SetBindPosesFromBones), the mesh keeps its own shape until a bone moves relative to
// this object. A weight whose bone index is out of range or whose bone is gone is ignored; a
// vertex left without any weight (or a mesh without weights) keeps its place; a bone without
// a bind pose counts as bound at identity.
//
// The bent mesh is computed on the CPU when the draw list asks for it (never in runs that do
// not draw), and again only when a bone moved relative to this object, the bind poses changed
// or the mesh changed.

#include <memory>
#include <vector>

#include "platform/render/mesh_renderer.h"

namespace rt {

class SkinnedMeshRenderer : public Renderer {
public:
    ~SkinnedMeshRenderer() override;

    // The mesh in its rest shape, in this object's space, with its bone weights; shared.
    std::shared_ptr<const Mesh> sharedMesh;
    // The objects whose poses bend the mesh.
    std::vector<Ref<GameObject>> bones;
    // For each bone, the matrix from this object's space into the bone's space at rest (the
    // inverse bind matrix).
    std::vector<Matrix4x4> bindPoses;

    // Binds the mesh to the bones as they stand now: one bind pose per bone, so that the
    // mesh is drawn unbent in this pose.
    void SetBindPosesFromBones();
    // The mesh as the bones bend it now, in this object's space (its Version() changes each
    // time it is bent anew); null without a shared mesh or when the shared mesh is not valid.
    // Called by the draw list once per drawn frame.
    std::shared_ptr<const Mesh> DeformedMesh();

protected:
    void OnAttach() override;

private:
    // One bone's move from rest to now, in this object's space; none when the bone is gone.
    struct BoneSkin {
        bool present = false;
        Matrix4x4 matrix;
        bool operator==(const BoneSkin&) const = default;
    };
    void ComputeSkin(std::vector<BoneSkin>& skin) const;
    // Bends deformed_ from source_ by skin_.
    void Skin();

    std::shared_ptr<Mesh> deformed_ = std::make_shared<Mesh>();
    // What deformed_ was last bent from, and by.
    std::shared_ptr<const Mesh> source_;
    uint64_t sourceVersion_ = 0;
    std::vector<BoneSkin> skin_, next_;
    bool bent_ = false;
};

}  // namespace rt
