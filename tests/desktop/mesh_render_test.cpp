#include "desktop/render_fixture.h"

#include "platform/render/renderers.h"
#include "platform/render/sprite.h"

namespace rt::testing {
namespace {

TEST_F(RenderTest, ClearColourAtTheCornerAndARedUnlitBoxInTheMiddle) {
    Load([](Scene& s) {
        AddCamera(s, Color::FromBytes(20, 40, 200));
        AddBox(s, "Box", {0, 0, 0}, {2, 2, 2}, Color::Red(), ShaderKind::Unlit);
    });
    Draw();
    EXPECT_TRUE(Near(At(0, 0), 20, 40, 200)) << At(0, 0).r;
    EXPECT_TRUE(Near(At(kWidth - 1, kHeight - 1), 20, 40, 200));
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), 255, 0, 0));
}

// Without multisampling the picture is drawn into directly; its depth buffer must still hide
// the farther of two overlapping boxes, whichever is drawn last, and switching multisampling
// on and off between frames must keep the picture.
TEST_F(RenderTest, WithOrWithoutMultisamplingTheNearerOfTwoOverlappingBoxesShows) {
    const Color red = Color::Red(), green = Color::FromBytes(0, 255, 0);
    for (bool redNearer : {true, false}) {
        Load(
            [&](Scene& s) {
                AddCamera(s, Color::Black());
                AddBox(s, "Red", {-0.5f, 0, redNearer ? -2.0f : 2.0f}, {2, 2, 1}, red,
                       ShaderKind::Unlit);
                AddBox(s, "Green", {0.5f, 0, redNearer ? 2.0f : -2.0f}, {2, 2, 1}, green,
                       ShaderKind::Unlit);
            },
            redNearer ? 0 : 1);
        for (int samples : {0, 4, 0}) {
            renderer->SetSamples(samples);
            Draw();
            Rgba middle = At(kWidth / 2, kHeight / 2);
            EXPECT_TRUE(redNearer ? Near(middle, 255, 0, 0) : Near(middle, 0, 255, 0))
                << "red nearer " << redNearer << ", samples " << samples;
            // 40 pixels a unit: each box alone, a unit to either side.
            EXPECT_TRUE(Near(At(kWidth / 2 - 40, kHeight / 2), 255, 0, 0)) << samples;
            EXPECT_TRUE(Near(At(kWidth / 2 + 40, kHeight / 2), 0, 255, 0)) << samples;
        }
    }
}

}  // namespace
}  // namespace rt::testing

namespace rt::testing {
namespace {

// Seen from above: a floating box, the ground under it, and a sun shining down and to +x, so
// the box's shadow falls 2 units to the right of it.
class ShadowTest : public RenderTest {
protected:
    void Build(float shadowStrength) {
        Load([shadowStrength](Scene& s) {
            Camera& camera = AddCamera(s, Color::Black());
            camera.orthographicSize = 4;
            camera.Object().SetLocalPose(
                {0, 10, 0}, Quaternion::LookRotation({0, -1, 0}, {0, 0, 1}), Vector3::One());
            GameObject& ground = s.CreateObject("Ground");
            ground.AddComponent<MeshFilter>().mesh = MakePlane({12, 12}, 1);
            ground.AddComponent<MeshRenderer>().GetMaterial().SetColor(Color::White());
            AddBox(s, "Box", {0, 2, 0}, {1, 1, 1}, Color::FromBytes(200, 60, 40), ShaderKind::Lit);
            GameObject& sunObject = s.CreateObject("Sun");
            sunObject.SetLocalRotation(Quaternion::LookRotation(Vector3{1, -1, 0}.Normalized()));
            Light& sun = sunObject.AddComponent<Light>();
            sun.shadowStrength = shadowStrength;
        });
        Draw();
    }
    // Ground in the shadow (2 units right of the box) and in the open (2 units left).
    Rgba Shadowed() const { return At(kWidth / 2 + kWidth * 2 / 16 * 3 / 2, kHeight / 2); }
    Rgba Open() const { return At(kWidth / 2 - kWidth * 2 / 16 * 3 / 2, kHeight / 2); }
};

TEST_F(ShadowTest, AFullStrengthShadowDarkensTheGroundButAmbientLightRemains) {
    Build(1);
    Rgba open = Open(), shadowed = Shadowed();
    EXPECT_GT(open.r, shadowed.r + 60) << open.r << " vs " << shadowed.r;
    EXPECT_GT(shadowed.r, 40) << "the hemisphere light keeps shadows from going black";
}

TEST_F(ShadowTest, ShadowStrengthZeroCastsNoShadow) {
    Build(0);
    EXPECT_NEAR(Open().r, Shadowed().r, 3);
}

// Lit and unlit meshes of one frame each keep their own shading: an unlit box shows its plain
// colour, and a see-through box drawn after it is lit like its solid twin.
TEST_F(ShadowTest, UnlitMeshesAmongLitOnesShowTheirPlainColour) {
    Build(1);
    Scene& s = engine.ActiveScene();
    AddBox(s, "Plain", {-2, 2, 0}, {1, 1, 1}, Color::FromBytes(10, 200, 30), ShaderKind::Unlit);
    const Color blue = Color::FromBytes(40, 60, 200);
    AddBox(s, "Solid", {0, 2, -2}, {1, 1, 1}, blue, ShaderKind::Lit);
    AddBox(s, "Glass", {0, 2, 2}, {1, 1, 1}, blue, ShaderKind::Transparent);
    Draw();
    // 30 pixels a unit, +x to the right and +z up the picture.
    EXPECT_TRUE(Near(At(kWidth / 2 - 60, kHeight / 2), 10, 200, 30, 1));
    Rgba solid = At(kWidth / 2, kHeight / 2 - 60), glass = At(kWidth / 2, kHeight / 2 + 60);
    EXPECT_TRUE(Near(glass, solid.r, solid.g, solid.b, 1)) << glass.b << " vs " << solid.b;
    EXPECT_FALSE(Near(solid, 40, 60, 200, 3)) << "the sun and the sky shade the lit box";
}

}  // namespace
}  // namespace rt::testing

namespace rt::testing {
namespace {

TEST_F(RenderTest, MeshesAndTexturesUploadAgainOnlyWhenTheirVersionChanges) {
    auto texture = std::make_shared<Texture>();
    texture->image = decltype(texture->image)(2, 2, Color32(255, 255, 255));
    std::shared_ptr<Mesh> mesh;
    Load([&](Scene& s) {
        AddCamera(s, Color::Black());
        MeshRenderer& box = AddBox(s, "Box", {}, {2, 2, 2}, Color::White(), ShaderKind::Unlit);
        box.GetMaterial().mainTexture = texture;
        mesh = box.Object().GetComponent<MeshFilter>()->mesh;
    });
    Draw();
    Draw();
    RenderStats first = renderer->Stats();
    EXPECT_EQ(first.meshUploads, 1u);
    EXPECT_EQ(first.textureUploads, 1u);
    mesh->MarkChanged();
    ++texture->version;
    Draw();
    Draw();
    EXPECT_EQ(renderer->Stats().meshUploads, 2u);
    EXPECT_EQ(renderer->Stats().textureUploads, 2u);
}

TEST_F(RenderTest, BrokenDataDrawsNothingAndLogsOncePerKind) {
    Load([](Scene& s) {
        AddCamera(s, Color::Black());
        MeshRenderer& bad = AddBox(s, "Bad", {}, {2, 2, 2}, Color::Red(), ShaderKind::Unlit);
        bad.Object().GetComponent<MeshFilter>()->mesh->submeshes[0][0] = 9999;
        MeshRenderer& blank = AddBox(s, "Blank", {}, {1, 1, 1}, Color::Red(), ShaderKind::Unlit);
        blank.GetMaterial().mainTexture = std::make_shared<Texture>();  // no pixels
        s.CreateObject("NoSprite").AddComponent<SpriteRenderer>();
    });
    engine.SetScreenSize(0, 0);  // a minimised window
    Draw();
    engine.SetScreenSize(kWidth, kHeight);
    Draw();
    Draw();
    // The blank texture draws as plain white; the out-of-range mesh not at all.
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), 255, 0, 0));
    EXPECT_TRUE(Near(At(kWidth / 2 + 45, kHeight / 2), 0, 0, 0));
    int invalid = 0, texture = 0;
    for (const std::string& line : logLines) {
        invalid += line.find("out-of-range") != std::string::npos;
        texture += line.find("texture has no pixels") != std::string::npos;
    }
    EXPECT_EQ(invalid, 1);
    EXPECT_EQ(texture, 1);
}

}  // namespace
}  // namespace rt::testing
