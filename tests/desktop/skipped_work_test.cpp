// The renderer leaves out work that shows nowhere in the picture: meshes outside the view,
// passes that a later camera clears over, the shadow map while nothing it shows changed, and
// the parts of it that a change does not reach.
// Each case checks that the picture stays right, not only that less was drawn.
#include "desktop/render_fixture.h"

#include <functional>

#include "platform/render/renderers.h"

namespace rt::testing {
namespace {

TEST_F(RenderTest, AMeshOutsideTheViewIsNotDrawnButOneAcrossItsEdgeIs) {
    Load([](Scene& s) {
        AddCamera(s, Color::Black());  // sees x in -2..2 (size 3 at 160 x 240)
        AddBox(s, "Across", {2, 0, 0}, {1, 1, 1}, Color::Red(), ShaderKind::Unlit);
        AddBox(s, "Beyond", {6, 0, 0}, {1, 1, 1}, Color::FromBytes(0, 255, 0), ShaderKind::Unlit);
        AddBox(s, "Behind", {0, 0, -20}, {1, 1, 1}, Color::FromBytes(0, 255, 0), ShaderKind::Unlit);
    });
    Draw();
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
    EXPECT_TRUE(Near(At(kWidth - 1, kHeight / 2), 255, 0, 0));
    EXPECT_EQ(Count([](Rgba p) { return p.g > 100; }), 0);
}

TEST_F(RenderTest, APassIsSkippedOnlyWhenALaterCameraClearsAllOfIt) {
    struct Case {
        const char* what;
        CameraClearFlags clear;
        Rect rect;
        bool boxShows;
    } cases[] = {
        {"cleared over", CameraClearFlags::SolidColor, {0, 0, 1, 1}, false},
        {"depth cleared only", CameraClearFlags::Depth, {0, 0, 1, 1}, true},
        {"left half cleared", CameraClearFlags::SolidColor, {0, 0, 0.5f, 1}, true},
    };
    for (const Case& c : cases) {
        Load([&c](Scene& s) {
            AddCamera(s, Color::Black());
            AddBox(s, "Box", {1, 0, 0}, {1, 1, 1}, Color::Red(), ShaderKind::Unlit);
            Camera& top = AddCamera(s, Color::FromBytes(0, 0, 200));
            top.depth = 1;
            top.cullingMask = 0;
            top.clearFlags = c.clear;
            top.rect = c.rect;
        });
        Draw();
        bool red = Near(At(kWidth / 2 + 27, kHeight / 2), 255, 0, 0);
        EXPECT_EQ(red, c.boxShows) << c.what;
        EXPECT_EQ(renderer->Stats().drawCalls, c.boxShows ? 1 : 0) << c.what;
        if (c.clear == CameraClearFlags::SolidColor) {
            EXPECT_TRUE(Near(At(2, 2), 0, 0, 200)) << c.what;
        }
    }
}

// Seen from above: a floating box casting its shadow 2 units to the right on the ground.
class ShadowMapTest : public RenderTest {
protected:
    void Build() {
        Load([this](Scene& s) {
            Camera& camera = AddCamera(s, Color::Black());
            camera.orthographicSize = 4;
            camera.Object().SetLocalPose(
                {0, 10, 0}, Quaternion::LookRotation({0, -1, 0}, {0, 0, 1}), Vector3::One());
            GameObject& ground = s.CreateObject("Ground");
            ground.AddComponent<MeshFilter>().mesh = MakePlane({12, 12}, 1);
            ground.AddComponent<MeshRenderer>().GetMaterial().SetColor(Color::White());
            box = &AddBox(s, "Box", {0, 2, 0}, {1, 1, 1}, Color::White(), ShaderKind::Lit).Object();
            GameObject& sunObject = s.CreateObject("Sun");
            sunObject.SetLocalRotation(Quaternion::LookRotation(Vector3{1, -1, 0}.Normalized()));
            sunObject.AddComponent<Light>().shadowStrength = 1;
        });
    }
    // Red of the ground in the middle of the box's shadow (2 units right, 30 pixels a unit),
    // and of open ground 2 units left.
    int ShadowSpot() const { return At(kWidth / 2 + 60, kHeight / 2).r; }
    int OpenSpot() const { return At(kWidth / 2 - 60, kHeight / 2).r; }

    GameObject* box = nullptr;
};

TEST_F(ShadowMapTest, AStillFrameReusesTheShadowMapAndDrawsTheSamePicture) {
    Build();
    Draw();
    std::vector<uint8_t> first = pixels;
    int firstCalls = renderer->Stats().drawCalls;
    Draw();
    EXPECT_EQ(renderer->Stats().drawCalls, firstCalls - 2);  // the ground and the box cast
    EXPECT_EQ(pixels, first);
    EXPECT_LT(ShadowSpot() + 60, OpenSpot());
}

TEST_F(ShadowMapTest, TheShadowFollowsACasterThatMovesOrChangesShape) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> change;
    } cases[] = {
        // Out of the camera's sight, but still casting: its shadow leaves the ground in view.
        {"moved",
         [](GameObject& b) {
             b.SetLocalPosition({4, 2, 0});
         }},
        // Folded flat onto its diagonal: the same bounds, so only the mesh's version tells.
        {"folded",
         [](GameObject& b) {
             Mesh& mesh = *b.GetComponent<MeshFilter>()->mesh;
             Vector3 lo = mesh.GetBounds().Min(), hi = mesh.GetBounds().Max();
             for (Vector3& v : mesh.vertices)
                 v = v.x + v.y + v.z > 0 ? hi : lo;
             mesh.MarkChanged();
         }},
    };
    for (const Case& c : cases) {
        Build();
        Draw();
        ASSERT_LT(ShadowSpot() + 60, OpenSpot()) << c.what;
        c.change(*box);
        Draw();
        EXPECT_NEAR(ShadowSpot(), OpenSpot(), 3) << c.what << ": the old shadow is gone";
    }
}

TEST_F(ShadowMapTest, ASmallChangeRedrawsOnlyItsPartOfTheMapGivingTheSamePicture) {
    struct Case {
        const char* what;
        std::function<void(Scene&, GameObject& box, GameObject& lamp)> change;
    } cases[] = {
        {"moved a little",
         [](Scene&, GameObject& b, GameObject&) {
             b.SetLocalPosition({0.3f, 2, 0.2f});
         }},
        // The lamp reaches furthest across the sun's rays: it sets an edge of the sun's box.
        {"swollen a little at the edge",
         [](Scene&, GameObject&, GameObject& lamp) {
             lamp.SetLocalScale({1.02f, 1.02f, 1.02f});
         }},
        {"gone", [](Scene&, GameObject& b, GameObject&) { b.SetActive(false); }},
        {"joined by another",
         [](Scene& s, GameObject&, GameObject&) {
             AddBox(s, "New", {-1, 1, -1}, {0.5f, 0.5f, 0.5f}, Color::White(), ShaderKind::Lit);
         }},
    };
    for (const Case& c : cases) {
        Build();
        Scene& s = engine.ActiveScene();
        // Posts at the corners, far from every change, whose shadows need no redraw.
        for (float x : {-5.0f, 5.0f})
            for (float z : {-5.0f, 5.0f})
                AddBox(s, "Post", {x, 0.5f, z}, {0.3f, 1, 0.3f}, Color::White(), ShaderKind::Lit);
        GameObject& lamp =
            AddBox(s, "Lamp", {0, 6, 0}, {0.3f, 0.3f, 0.3f}, Color::White(), ShaderKind::Lit)
                .Object();
        Draw();
        c.change(s, *box, lamp);
        Draw();
        const int partialCalls = renderer->Stats().drawCalls;

        std::string error;
        GlRenderer fresh(builder->Problems(), error);
        ASSERT_TRUE(fresh.Ready()) << error;
        fresh.Render(builder->Build());
        EXPECT_EQ(pixels, fresh.ReadPixels()) << c.what;
        // The posts' shadows stay as they are: at least four casters fewer than a whole redraw.
        EXPECT_LE(partialCalls, fresh.Stats().drawCalls - 4) << c.what;
    }
}

}  // namespace
}  // namespace rt::testing
