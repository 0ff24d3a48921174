#include "desktop/render_fixture.h"

#include "platform/render/skinned_mesh_renderer.h"

namespace rt::testing {
namespace {

// A red slab across the view (x -1.8..1.8), bound to bones at x = -1.2, 0 and 1.2. The
// camera shows x -2..2 over 160 pixels and y -3..3 over 240.
class SkinnedMeshRenderTest : public RenderTest {
protected:
    void Build() {
        Load([this](Scene& s) {
            AddCamera(s, Color::Black());
            GameObject& look = s.CreateObject("Slab");
            slab = &look.AddComponent<SkinnedMeshRenderer>();
            slab->sharedMesh = MakeSkinnedSlab({3.6f, 0.4f, 0.4f}, 12, 3);
            slab->materials = {std::make_shared<Material>(Color::Red(), ShaderKind::Unlit)};
            for (int i = 0; i < 3; ++i) {
                GameObject& bone = s.CreateObject("Bone" + std::to_string(i), &look);
                bone.SetLocalPosition({-1.2f + 1.2f * i, 0, 0});
                slab->bones.push_back(&bone);
            }
            slab->SetBindPosesFromBones();
        });
    }
    bool Red(int x, int y) const { return Near(At(x, y), 255, 0, 0, 40); }

    SkinnedMeshRenderer* slab = nullptr;
};

constexpr int kEnd = 12;     // x = -1.7
constexpr int kMiddle = 80;  // x = 0
constexpr int kLevel = 120;  // y = 0
constexpr int kLow = 60;     // y = -1.5

TEST_F(SkinnedMeshRenderTest, ASlabBentByItsBonesIsDrawnWhereTheBentShapeIs) {
    Build();
    Draw();
    EXPECT_TRUE(Red(kEnd, kLevel));
    EXPECT_TRUE(Red(kMiddle, kLevel));
    EXPECT_FALSE(Red(kEnd, kLow));
    // Both ends down by 1.5: the slab sags into a U.
    for (int i : {0, 2})
        slab->bones[static_cast<size_t>(i)]->Translate({0, -1.5f, 0});
    Draw();
    EXPECT_TRUE(Red(kEnd, kLow));
    EXPECT_TRUE(Red(kWidth - 1 - kEnd, kLow));
    EXPECT_FALSE(Red(kEnd, kLevel));
    EXPECT_TRUE(Red(kMiddle, kLevel));
    EXPECT_FALSE(Red(kMiddle, kLow));
    // Half way between the middle and an end bone the slab is half way down.
    EXPECT_TRUE(Red(kMiddle - 24, (kLevel + kLow) / 2));
}

TEST_F(SkinnedMeshRenderTest, TheBentMeshIsUploadedAgainOnlyWhenABoneMoved) {
    Build();
    Draw();
    const uint64_t uploads = renderer->Stats().meshUploads;
    Draw();
    EXPECT_EQ(renderer->Stats().meshUploads, uploads);
    slab->bones[0]->Translate({0, -1, 0});
    Draw();
    EXPECT_EQ(renderer->Stats().meshUploads, uploads + 1);
}

}  // namespace
}  // namespace rt::testing
