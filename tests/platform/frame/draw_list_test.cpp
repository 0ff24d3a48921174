/*
 * Builds small scenes in a headless engine, runs DrawListBuilder over them and checks the result:
 * camera passes with their opaque items, transparent items and canvases, and beside them the
 * shadow casters, overlay canvases and sun. A test loads its scene through the fixture, may change
 * objects or run frames, then builds and compares object names. The builder is kept in the
 * fixture, so a test can start afresh with Build or call the same builder again to see what holds
 * from one build to the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/engine_fixture.h"
#include "platform/frame/draw_list.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_generators.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_registry.h"
#include "platform/render/renderers.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_layout.h"

namespace rt {
namespace {

// The builder is a member here and the engine sits in a base class, so the builder is destroyed
// before the engine it was given.
class DrawListTest : public ::testing::Test, public testing::EngineFixture {
protected:
    static Camera& AddCamera(Scene& s, const std::string& name, float depth) {
        GameObject& o = s.CreateObject(name);
        o.SetLocalPosition({0, 0, -10});
        Camera& c = o.AddComponent<Camera>();
        c.depth = depth;
        return c;
    }
    static MeshRenderer& AddMesh(Scene& s, const std::string& name, Vector3 at,
                                 std::shared_ptr<Material> material) {
        GameObject& o = s.CreateObject(name);
        o.SetLocalPosition(at);
        o.AddComponent<MeshFilter>().mesh = MakeBox({1, 1, 1});
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.materials = {std::move(material)};
        return r;
    }
    // Keeps the list order. The three source pointers are tried in turn and the last is used
    // without a check, so an item must have one of them set.
    static std::vector<std::string> Names(const std::vector<DrawItem>& items) {
        std::vector<std::string> out;
        for (const DrawItem& i : items) {
            const Component* c = i.meshRenderer ? static_cast<const Component*>(i.meshRenderer)
                                 : i.sprite     ? static_cast<const Component*>(i.sprite)
                                                : static_cast<const Component*>(i.particles);
            out.push_back(c->Object().Name());
        }
        return out;
    }
    // Starts a new builder on every call. The old one is destroyed, so a list reference from an
    // earlier call must not be read after the next one.
    const DrawList& Build() {
        builder = std::make_unique<DrawListBuilder>(engine);
        return builder->Build();
    }
    std::unique_ptr<DrawListBuilder> builder;
};

// Creation order is 5, -1, 2, so the passes must be sorted to come out as -1, 2, 5. Off and Hidden
// have depths 0 and 1 and would show up between Bottom and Middle.
TEST_F(DrawListTest, CamerasDrawInDepthOrderAndHiddenOrDisabledOnesAreLeftOut) {
    Load([](Scene& s) {
        AddCamera(s, "Top", 5);
        AddCamera(s, "Bottom", -1);
        AddCamera(s, "Middle", 2);
        AddCamera(s, "Off", 0).SetEnabled(false);
        AddCamera(s, "Hidden", 1).Object().SetActive(false);
    });
    const DrawList& list = Build();
    std::vector<std::string> order;
    for (const CameraPass& pass : list.passes)
        order.push_back(pass.camera->Object().Name());
    EXPECT_EQ(order, (std::vector<std::string>{"Bottom", "Middle", "Top"}));
}

TEST_F(DrawListTest, OnlyVisibleRenderersOnCulledInLayersAreDrawn) {
    auto lit = std::make_shared<Material>(Color::White());
    Load([&](Scene& s) {
        AddCamera(s, "Camera", 0).cullingMask = ~(1u << 5);
        AddMesh(s, "Shown", {}, lit);
        AddMesh(s, "Culled", {}, lit).Object().SetLayer(5);
        AddMesh(s, "Disabled", {}, lit).SetEnabled(false);
        GameObject& parent = s.CreateObject("HiddenParent");
        // The child's own flag stays on; only the parent is switched off, after the two are
        // joined. The renderer must drop out through its ancestor.
        AddMesh(s, "UnderHidden", {}, lit).Object().SetParent(&parent);
        parent.SetActive(false);
    });
    const DrawList& list = Build();
    ASSERT_EQ(list.passes.size(), 1u);
    EXPECT_EQ(Names(list.passes[0].opaque), std::vector<std::string>{"Shown"});
    // Shadows come from every visible caster, whatever the camera culls.
    EXPECT_EQ(Names(list.shadowCasters), (std::vector<std::string>{"Shown", "Culled"}));
}

// The list follows every way an object's activity changes after the scene was built: its own
// flag, an ancestor's, a move under a hidden or a shown parent, a renderer added while hidden.
TEST_F(DrawListTest, ARendererIsDrawnExactlyWhileItsObjectIsActiveAsThatChangesInPlay) {
    auto lit = std::make_shared<Material>(Color::White());
    Load([&](Scene& s) {
        AddCamera(s, "Camera", 0);
        s.CreateObject("Shelf");
        s.CreateObject("Box", s.Find("Shelf"));
        AddMesh(s, "Food", {}, lit).Object().SetParent(s.Find("Shelf/Box"));
        s.CreateObject("Hidden").SetActive(false);
    });
    Scene& s = engine.ActiveScene();
    // Held by reference from here on, because the steps move the object and the path
    // Shelf/Box/Food stops leading to it.
    GameObject& food = *s.Find("Shelf/Box/Food");
    auto drawn = [&] {
        // One builder serves all the steps, so a builder that clung to an earlier state of the
        // scene would fail here.
        if (!builder) builder = std::make_unique<DrawListBuilder>(engine);
        return Names(builder->Build().passes.at(0).opaque);
    };
    const std::vector<std::string> shown{"Food"}, none{};
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> want;
    };
    // Each step starts from what the rows before it left behind, so their order matters: Food has
    // to be back under Shelf/Box before its own flag goes off. Find must return hidden objects
    // too, since the rows use it to switch them on again.
    const Step steps[] = {
        {"as built", [] {}, shown},
        {"its own flag off", [&] { food.SetActive(false); }, none},
        {"its own flag on", [&] { food.SetActive(true); }, shown},
        {"the grandparent off", [&] { s.Find("Shelf")->SetActive(false); }, none},
        {"the grandparent on", [&] { s.Find("Shelf")->SetActive(true); }, shown},
        {"moved under a hidden parent", [&] { food.SetParent(s.Find("Hidden")); }, none},
        {"that parent shown", [&] { s.Find("Hidden")->SetActive(true); }, shown},
        {"that parent hidden", [&] { s.Find("Hidden")->SetActive(false); }, none},
        {"moved back under a shown one", [&] { food.SetParent(s.Find("Shelf/Box")); }, shown},
        {"a second renderer added while hidden",
         [&] {
             // With Food switched off, Extra is the one renderer that can appear when Hidden is
             // shown in the last step.
             food.SetActive(false);
             GameObject& extra = s.CreateObject("Extra", s.Find("Hidden"));
             extra.AddComponent<MeshFilter>().mesh = MakeBox({1, 1, 1});
             extra.AddComponent<MeshRenderer>().materials = {lit};
         },
         none},
        {"its parent shown", [&] { s.Find("Hidden")->SetActive(true); },
         std::vector<std::string>{"Extra"}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(drawn(), step.want) << step.what;
    }
}

TEST_F(DrawListTest, ASceneLoadingInTheBackgroundIsNotDrawnUntilItTakesOver) {
    auto lit = std::make_shared<Material>(Color::White());
    Load([&](Scene& s) {
        AddCamera(s, "LoadingCamera", 0);
        AddMesh(s, "Splash", {}, lit);
    });
    // The light is only in this second scene, so a sun in the first list would mean that the
    // pending scene had leaked in.
    engine.Scenes().Register(1, "next", [&](Scene& s) {
        AddCamera(s, "GameCamera", 0);
        AddMesh(s, "Truck", {}, lit);
        s.CreateObject("Sun").AddComponent<Light>();
    });
    std::shared_ptr<AsyncOperation> load = engine.Scenes().LoadSceneAsync(1);
    ASSERT_NE(load, nullptr);
    load->allowSceneActivation = false;
    const DrawList& loading = Build();
    ASSERT_EQ(loading.passes.size(), 1u);
    EXPECT_EQ(loading.passes[0].camera->Object().Name(), "LoadingCamera");
    EXPECT_EQ(Names(loading.passes[0].opaque), std::vector<std::string>{"Splash"});
    EXPECT_EQ(Names(loading.shadowCasters), std::vector<std::string>{"Splash"});
    EXPECT_EQ(loading.sun, nullptr);
    // The switch is left to the engine, so a frame runs between lifting the hold and building the
    // second list.
    load->allowSceneActivation = true;
    Frames(1);
    const DrawList& game = Build();
    ASSERT_EQ(game.passes.size(), 1u);
    EXPECT_EQ(game.passes[0].camera->Object().Name(), "GameCamera");
    EXPECT_EQ(Names(game.passes[0].opaque), std::vector<std::string>{"Truck"});
    EXPECT_NE(game.sun, nullptr);
}

TEST_F(DrawListTest, TransparentItemsGoBackToFrontAfterOpaqueOnesGroupedByMaterial) {
    auto red = std::make_shared<Material>(Color::Red());
    auto blue = std::make_shared<Material>(Color(0, 0, 1));
    auto glass = std::make_shared<Material>(Color(1, 1, 1, 0.5f), ShaderKind::Transparent);
    auto texture = std::make_shared<Texture>();
    texture->image = decltype(texture->image)(2, 2, Color32(255, 255, 255));
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->rect = {0, 0, 2, 2};
    Load([&](Scene& s) {
        AddCamera(s, "Camera", 0);
        AddMesh(s, "Red1", {0, 0, 1}, red);
        AddMesh(s, "Blue", {0, 0, 2}, blue);
        AddMesh(s, "Red2", {0, 0, 3}, red);
        AddMesh(s, "GlassNear", {0, 0, 1}, glass);
        AddMesh(s, "GlassFar", {0, 0, 9}, glass);
        // The first element spells out std::tuple to fix the type of the list. Both sprites stand
        // at z = 5 and the one with the higher sortingOrder is created first, so creation order
        // cannot give the expected result.
        for (auto [name, z, order] :
             {std::tuple{"SpriteFront", 5.0f, 2}, {"SpriteBack", 5.0f, 1}}) {
            GameObject& o = s.CreateObject(name);
            o.SetLocalPosition({0, 0, z});
            SpriteRenderer& r = o.AddComponent<SpriteRenderer>();
            r.sprite = sprite;
            r.sortingOrder = order;
        }
        GameObject& smoke = s.CreateObject("Smoke");
        smoke.SetLocalPosition({0, 0, 7});
        ParticleSystem& p = smoke.AddComponent<ParticleSystem>();
        p.bursts = {{0, 3}};
    });
    Frames(1);  // the particle system emits its burst
    const DrawList& list = Build();
    // The scene creates Red1, Blue, Red2. In that order the reds would be two places apart;
    // grouping by material makes it one. Which colour comes first is left open.
    std::vector<std::string> opaque = Names(list.passes[0].opaque);
    ASSERT_EQ(opaque.size(), 3u);
    // The two red boxes share their material, so they sit next to each other.
    EXPECT_EQ(std::abs(std::find(opaque.begin(), opaque.end(), "Red1") -
                       std::find(opaque.begin(), opaque.end(), "Red2")),
              1);
    // From the camera at z = -10 the distances are 19 for GlassFar, 17 for Smoke, 15 for both
    // sprites and 11 for GlassNear. The farthest is drawn first so that nearer items blend over
    // it. sortingOrder only settles the tie between the sprites: 1, then 2.
    EXPECT_EQ(
        Names(list.passes[0].transparent),
        (std::vector<std::string>{"GlassFar", "Smoke", "SpriteBack", "SpriteFront", "GlassNear"}));
}

TEST_F(DrawListTest, CanvasesGoWithTheirCameraOrOverEverything) {
    Load([](Scene& s) {
        Camera& first = AddCamera(s, "First", 0);
        AddCamera(s, "Second", 1);
        Camera& off = AddCamera(s, "Off", 2);
        off.SetEnabled(false);
        auto canvas = [&](const std::string& name, RenderMode mode, Camera* camera, int order) {
            Canvas& c = s.CreateObject(name).AddComponent<Canvas>();
            c.renderMode = mode;
            c.worldCamera = camera;
            c.sortingOrder = order;
        };
        // One canvas for each route: Hud asks for the overlay, Backdrop follows an enabled camera,
        // NoCamera has the camera mode but no camera and falls back to the overlay, and OffCamera
        // belongs to a disabled camera and appears in no list.
        canvas("Hud", RenderMode::ScreenSpaceOverlay, nullptr, 1);
        canvas("Backdrop", RenderMode::ScreenSpaceCamera, &first, 0);
        canvas("NoCamera", RenderMode::ScreenSpaceCamera, nullptr, 0);
        canvas("OffCamera", RenderMode::ScreenSpaceCamera, &off, 0);
    });
    const DrawList& list = Build();
    ASSERT_EQ(list.passes.size(), 2u);
    ASSERT_EQ(list.passes[0].canvases.size(), 1u);
    EXPECT_EQ(list.passes[0].canvases[0]->Object().Name(), "Backdrop");
    EXPECT_TRUE(list.passes[1].canvases.empty());
    std::vector<std::string> overlay;
    for (const Canvas* c : list.overlayCanvases)
        overlay.push_back(c->Object().Name());
    // NoCamera has sortingOrder 0 and Hud has 1, so NoCamera comes first although it was created
    // later.
    EXPECT_EQ(overlay, (std::vector<std::string>{"NoCamera", "Hud"}));
}

TEST_F(DrawListTest, BrokenObjectsAreSkippedWithOneLineForEachKindOfProblem) {
    Load([](Scene& s) {
        AddCamera(s, "Camera", 0);
        s.CreateObject("NoMesh1").AddComponent<MeshRenderer>();
        s.CreateObject("NoMesh2").AddComponent<MeshRenderer>();
        AddMesh(s, "NoMaterial", {}, nullptr).materials.clear();
        constexpr float nan = std::numeric_limits<float>::quiet_NaN();
        AddMesh(s, "NaN", {nan, 0, 0}, std::make_shared<Material>());
        s.CreateObject("NoSprite").AddComponent<SpriteRenderer>();
        AddMesh(s, "Fine", {}, std::make_shared<Material>());
    });
    // Five broken objects over four builds would give 20 lines if each were reported each time.
    // Four are expected, one for each kind: no mesh, no material, a position that is not a number,
    // no sprite. NoMesh2 repeats a kind already reported and stays silent.
    Build();
    for (int frame = 0; frame < 3; ++frame)
        builder->Build();
    EXPECT_EQ(Names(builder->List().passes[0].opaque), std::vector<std::string>{"Fine"});
    ASSERT_EQ(logLines.size(), 4u);
    EXPECT_NE(logLines[0].find("NoMesh1"), std::string::npos);
    EXPECT_NE(logLines[1].find("NoMaterial"), std::string::npos);
    EXPECT_NE(logLines[2].find("NaN"), std::string::npos);
    EXPECT_NE(logLines[3].find("NoSprite"), std::string::npos);
}

TEST_F(DrawListTest, SkinnedMeshesAreDrawnAndCastShadowsAsTheirBonesBendThem) {
    SkinnedMeshRenderer* soft = nullptr;
    SkinnedMeshRenderer* flat = nullptr;
    GameObject* tip = nullptr;
    Load([&](Scene& s) {
        AddCamera(s, "Camera", 0);
        auto slab = MakeSkinnedSlab({2, 0.2f, 1}, 4, 2);
        for (auto [name, casts] : {std::pair{"Soft", true}, {"Flat", false}}) {
            GameObject& look = s.CreateObject(name);
            SkinnedMeshRenderer& r = look.AddComponent<SkinnedMeshRenderer>();
            r.sharedMesh = slab;
            // The result is dropped; the call is made for its effect on the renderer. The single
            // log line expected at the end shows that neither Soft nor Flat counts as lacking a
            // material.
            r.GetMaterial();
            r.castShadows = casts;
            r.receiveShadows = false;
            GameObject& base = s.CreateObject("Base", &look);
            GameObject& end = s.CreateObject("Tip", &look);
            base.SetLocalPosition({-0.5f, 0, 0});
            end.SetLocalPosition({0.5f, 0, 0});
            r.bones = {&base, &end};
            // The bind poses record where the bones stand now, so the bones must be placed and
            // listed first. Bone movement after this point bends the mesh.
            r.SetBindPosesFromBones();
            (casts ? soft : flat) = &r;
            if (casts) tip = &end;
        }
        s.CreateObject("Empty").AddComponent<SkinnedMeshRenderer>();
    });
    tip->Translate({0, -1, 0});
    const DrawList& list = Build();
    ASSERT_EQ(list.shadowCasters.size(), 1u);
    const DrawItem& item = list.shadowCasters[0];
    // A skinned renderer also arrives through meshRenderer, but the item's mesh is the deformed
    // one, not the shared slab.
    EXPECT_EQ(item.meshRenderer, soft);
    EXPECT_EQ(item.mesh, soft->DeformedMesh());
    // The slab is 0.2 high, so its underside rests at -0.1. The tip bone went down by 1, which
    // puts the lowest point at -1.1.
    EXPECT_NEAR(item.mesh->GetBounds().Min().y, -1.1f, 1e-5f) << "drawn bent";
    EXPECT_FALSE(item.meshRenderer->receiveShadows);
    // Opaque items are grouped by material and mesh, not in any one order.
    std::vector<const Mesh*> drawn;
    for (const DrawItem& i : list.passes[0].opaque)
        drawn.push_back(i.mesh.get());
    EXPECT_THAT(drawn, ::testing::UnorderedElementsAre(soft->DeformedMesh().get(),
                                                       flat->DeformedMesh().get()));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("Empty has a SkinnedMeshRenderer without a mesh"),
              std::string::npos);
}

TEST_F(DrawListTest, TheSunIsTheFirstEnabledLightOnAnActiveObject) {
    Load([](Scene& s) {
        // Created first but disabled, so taking the first light without looking at its state would
        // pick this one.
        s.CreateObject("Off").AddComponent<Light>().SetEnabled(false);
        s.CreateObject("Sun").AddComponent<Light>();
        s.CreateObject("Second").AddComponent<Light>();
    });
    EXPECT_EQ(Build().sun->Object().Name(), "Sun");
    engine.ActiveScene().Find("Sun")->SetActive(false);
    // The same builder runs again, so the sun must be looked up on each build and not remembered.
    EXPECT_EQ(builder->Build().sun->Object().Name(), "Second");
}

TEST_F(DrawListTest, DestroyedRenderersLeaveTheRegistry) {
    Load([](Scene& s) {
        AddCamera(s, "Camera", 0);
        AddMesh(s, "Box", {}, std::make_shared<Material>());
    });
    engine.ActiveScene().Destroy(*engine.ActiveScene().Find("Box"));
    // The registry is read after a frame has run, so the test leaves open whether Destroy acts at
    // once or later in the frame.
    Frames(1);
    EXPECT_TRUE(Build().passes[0].opaque.empty());
    EXPECT_TRUE(engine.Renderables().meshRenderers.empty());
    engine.ActiveScene().CreateObject("Soft").AddComponent<SkinnedMeshRenderer>();
    engine.ActiveScene().Destroy(*engine.ActiveScene().Find("Soft"));
    Frames(1);
    EXPECT_TRUE(engine.Renderables().skinnedMeshRenderers.empty());
}

}  // namespace
}  // namespace rt
