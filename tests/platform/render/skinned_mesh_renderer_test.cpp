/*
 * Checks how a skinned mesh is bent by its bones. The fixture builds a turned and scaled piece
 * whose look and two bones are siblings, and the tests hand the renderer a mesh, take bind poses
 * from where the bones stand, move the bones and compare DeformedMesh() with positions worked out
 * separately. The bind poses have to be taken before a bone moves, since they fix the pose in
 * which the mesh is unbent. Further tests cover weights that name no usable bone and the changes
 * that raise the version of the bent mesh.
 */
#include "platform/render/skinned_mesh_renderer.h"

#include <gtest/gtest.h>

#include "platform/engine_fixture.h"
#include "platform/render/mesh_generators.h"

namespace rt {
namespace {

using testing::ExpectNear;

// Fills the slots from 0 upwards in list order and leaves the others at their defaults. The list
// must not be longer than the slots of a BoneWeight, as k is not checked.
BoneWeight Weights(std::initializer_list<std::pair<int, float>> bones) {
    BoneWeight w;
    int k = 0;
    for (auto [index, weight] : bones) {
        w.boneIndex[k] = index;
        w.weight[k++] = weight;
    }
    return w;
}

// A piece standing turned, moved and scaled in the world, its look on a child object and two
// bones beside it.
class SkinnedMeshRendererTest : public ::testing::Test, public testing::EngineFixture {
protected:
    void SetUp() override {
        Load([this](Scene& s) {
            GameObject& root = s.CreateObject("Piece");
            // The turn and the scale of 2 make world space and the look's space differ, so a
            // result left in the wrong space fails the comparisons.
            root.SetLocalPose({1, 2, 3}, Quaternion::Euler(0, 30, 0), {2, 2, 2});
            look = &s.CreateObject("Look", &root);
            look->SetLocalPosition({0.5f, 0, 0});
            bone0 = &s.CreateObject("Bone0", &root);
            bone0->SetLocalPosition({-1, 0, 0});
            bone1 = &s.CreateObject("Bone1", &root);
            bone1->SetLocalPosition({1, 0, 0});
            renderer = &look->AddComponent<SkinnedMeshRenderer>();
            renderer->bones = {bone0, bone1};
        });
    }
    // Three vertices: on bone 0, on bone 1, and a quarter of the way from one to the other.
    std::shared_ptr<Mesh> Triangle() {
        auto mesh = std::make_shared<Mesh>();
        // The look stands at 0.5 within the piece, so vertex 0 lies at -1.5 + 0.5 = -1, right on
        // bone 0, and vertex 1 at 0.5 + 0.5 = 1, right on bone 1.
        mesh->vertices = {{-1.5f, 0, 0}, {0.5f, 0, 0}, {0, 1, 0}};
        mesh->normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
        mesh->submeshes = {{0, 1, 2}};
        // The indices point into renderer->bones, and there must be one entry for each vertex.
        mesh->boneWeights = {Weights({{0, 1}}), Weights({{1, 1}}),
                             Weights({{0, 0.25f}, {1, 0.75f}})};
        return mesh;
    }
    // Where a point of the look's space goes when it rides on `bone` from its pose at `rest`.
    Vector3 Riding(const Vector3& point, const GameObject& bone, const Matrix4x4& rest) const {
        // Goes from the look to the world and into the bone's own space at rest, then out again
        // through the bone's present pose. The look's present pose serves both ways, so the look
        // must not have moved since `rest` was read.
        Vector3 onBone = rest.Inverse().MultiplyPoint3x4(look->TransformPoint(point));
        return look->InverseTransformPoint(bone.TransformPoint(onBone));
    }

    GameObject* look = nullptr;
    GameObject* bone0 = nullptr;
    GameObject* bone1 = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(SkinnedMeshRendererTest, VerticesFollowTheirBonesAndBlendedOnesInterpolate) {
    std::shared_ptr<Mesh> mesh = Triangle();
    renderer->sharedMesh = mesh;
    renderer->SetBindPosesFromBones();
    // Read before the bones move below; afterwards the rest pose could no longer be had from them.
    const Matrix4x4 rest0 = bone0->LocalToWorldMatrix(), rest1 = bone1->LocalToWorldMatrix();
    bone0->SetLocalPose({-1, -0.5f, 0.25f}, Quaternion::Euler(0, 0, -40), {1, 1, 1});
    bone1->SetLocalRotation(Quaternion::Euler(25, 0, 10));
    std::shared_ptr<const Mesh> bent = renderer->DeformedMesh();
    ASSERT_TRUE(bent);
    ExpectNear(bent->vertices[0], Riding(mesh->vertices[0], *bone0, rest0));
    ExpectNear(bent->vertices[1], Riding(mesh->vertices[1], *bone1, rest1));
    // The blend is a straight weighted sum of the two places the vertex would reach if it rode on
    // one bone alone.
    ExpectNear(bent->vertices[2], Riding(mesh->vertices[2], *bone0, rest0) * 0.25f +
                                      Riding(mesh->vertices[2], *bone1, rest1) * 0.75f);
    // Normals turn with their bone.
    Vector3 turned = look->Rotation().Inverse() * bone0->Rotation() *
                     (rest0.Inverse().MultiplyVector(look->TransformDirection({0, 1, 0})));
    // The rest matrix holds the piece's scale of 2, so its inverse shortens the direction; the
    // expected normal is brought back to length 1 first.
    ExpectNear(bent->normals[0], turned.Normalized());
    // Two unit normals that point different ways add up to less than length 1 when blended, so the
    // renderer has to normalize the sum.
    EXPECT_NEAR(bent->normals[2].Magnitude(), 1, 1e-5f);
    // The shared mesh itself is left alone.
    ExpectNear(mesh->vertices[0], {-1.5f, 0, 0});
    EXPECT_EQ(bent->submeshes, mesh->submeshes);
}

TEST_F(SkinnedMeshRendererTest, BoundWhereTheBonesStandTheMeshIsDrawnAsItIs) {
    std::shared_ptr<Mesh> slab = MakeSkinnedSlab({2, 0.2f, 1}, 8, 2);
    renderer->sharedMesh = slab;
    renderer->SetBindPosesFromBones();
    // No bone has moved since binding, so each bone's present pose cancels its bind pose.
    std::shared_ptr<const Mesh> bent = renderer->DeformedMesh();
    for (size_t v = 0; v < slab->vertices.size(); ++v) {
        ExpectNear(bent->vertices[v], slab->vertices[v]);
        ExpectNear(bent->normals[v], slab->normals[v]);
    }
    // Identity bind poses with the bones at the look's own origin leave it as it is too.
    bone0->SetParent(look, false);
    bone1->SetParent(look, false);
    // With no offset, turn or scale of its own a bone coincides with the look, which is the one
    // place where an identity bind pose changes nothing.
    bone0->SetLocalPosition({});
    bone1->SetLocalPosition({});
    renderer->bindPoses = {Matrix4x4::Identity(), Matrix4x4::Identity()};
    bent = renderer->DeformedMesh();
    for (size_t v = 0; v < slab->vertices.size(); ++v)
        ExpectNear(bent->vertices[v], slab->vertices[v]);
}

TEST_F(SkinnedMeshRendererTest, WeightsWithoutABoneAreIgnoredAndTheRestScaledUp) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}};
    mesh->submeshes = {{0, 1, 2, 1, 3, 2}};
    // Vertex 0 keeps 0.5 and is scaled by 2, vertex 1 keeps 0.2 and is scaled by 5, and vertex 3
    // adds up to 4 and is divided by 4. All three then follow bone 1 in full; unscaled, vertex 1
    // would go only a fifth of the way.
    mesh->boneWeights = {Weights({{5, 0.5f}, {1, 0.5f}}),  // bone 5 does not exist
                         Weights({{-1, 1}, {1, 0.2f}}),    // nor does bone -1
                         Weights({{0, 1}}),                // bone 0 is destroyed below
                         Weights({{1, 3}, {1, 1}})};       // weights above 1 are scaled down
    renderer->sharedMesh = mesh;
    renderer->SetBindPosesFromBones();
    bone1->Translate({0, 0, 1});
    // Bone 0 moves before it goes, so vertex 2 would visibly shift if the destroyed bone still
    // counted.
    bone0->Translate({0, 0, 1});
    look->GetScene().Destroy(*bone0);
    // Destroying takes effect at the end of a frame, so one has to run before the bone is gone.
    engine.RunFrame(Engine::kHeadlessFrame);
    std::shared_ptr<const Mesh> bent = renderer->DeformedMesh();
    // Bone 1 moved one world unit: half a unit of the look's space, which is scaled by 2.
    const Vector3 moved = look->Rotation().Inverse() * Vector3{0, 0, 0.5f};
    ExpectNear(bent->vertices[0], mesh->vertices[0] + moved);
    ExpectNear(bent->vertices[1], mesh->vertices[1] + moved);
    // A vertex with no bone left stays where the mesh has it.
    ExpectNear(bent->vertices[2], mesh->vertices[2]);
    ExpectNear(bent->vertices[3], mesh->vertices[3] + moved);
    EXPECT_TRUE(bent->normals.empty());
}

TEST_F(SkinnedMeshRendererTest, BendsAgainOnlyWhenABoneTheBindPosesOrTheMeshChange) {
    std::shared_ptr<Mesh> mesh = Triangle();
    renderer->sharedMesh = mesh;
    renderer->SetBindPosesFromBones();
    std::shared_ptr<const Mesh> bent = renderer->DeformedMesh();
    const uint64_t first = bent->Version();
    EXPECT_EQ(renderer->DeformedMesh()->Version(), first) << "nothing moved";
    // Writing an equal scale leaves the bones' matrices as they were, which must not count as a
    // change.
    look->GetScene().Find("Piece")->SetLocalScale({2, 2, 2});  // as it was
    EXPECT_EQ(renderer->DeformedMesh()->Version(), first);

    bone1->Translate({0, 1, 0});
    EXPECT_GT(renderer->DeformedMesh()->Version(), first);
    // `bent` is the very mesh the renderer bends again in place, so the old pointer already shows
    // the new version.
    uint64_t moved = bent->Version();
    // Written straight into the public list with no call to announce it; the next DeformedMesh()
    // has to notice by itself.
    renderer->bindPoses[0] = Matrix4x4::Translate({0, 1, 0});
    EXPECT_GT(renderer->DeformedMesh()->Version(), moved);
    moved = bent->Version();
    mesh->vertices[0] = {-2, 0, 0};
    // Edits to the mesh's arrays, unlike those to the bind poses, are announced with
    // MarkChanged().
    mesh->MarkChanged();
    EXPECT_GT(renderer->DeformedMesh()->Version(), moved);
    EXPECT_EQ(renderer->DeformedMesh().get(), bent.get()) << "one mesh, bent in place";

    renderer->sharedMesh = nullptr;
    EXPECT_FALSE(renderer->DeformedMesh());
    // Leaves two weights for three vertices, and the renderer then gives no mesh at all.
    mesh->boneWeights.pop_back();
    renderer->sharedMesh = mesh;
    EXPECT_FALSE(renderer->DeformedMesh()) << "weights must match the vertices";
}

}  // namespace
}  // namespace rt
