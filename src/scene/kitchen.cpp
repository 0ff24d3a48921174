// The sun, the play-field camera and the truck's kitchen: the counter the stations stand on,
// the wall and ledge of the serving window, the window posts and the awning above it.

#include <iterator>
#include <string>

#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderers.h"
#include "platform/render/sprite.h"
#include "scene/layout.h"
#include "scene/scene_build.h"

namespace scene {

namespace {

using namespace layout;

// The sun of the play field, as the view logic sets it back after a mini-game.
constexpr rt::Vector3 kSunEuler{80, -150, 0};
constexpr float kSunShadowStrength = 0.4f;
// Softer than full strength: the sun falls almost straight onto the tops the camera looks at.
constexpr float kSunIntensity = 0.45f;

const rt::Color kSky = Rgb(150, 205, 240);
const rt::Color kSteel = Rgb(160, 168, 178);
const rt::Color kSteelDark = Rgb(150, 158, 168);
const rt::Color kTruckRed = Rgb(214, 52, 50);
const rt::Color kCabinetFront = Rgb(176, 58, 54);
const rt::Color kTruckWhite = Rgb(250, 248, 242);
const rt::Color kTile = Rgb(222, 236, 230);
const rt::Color kTileBand = Rgb(98, 182, 196);
const rt::Color kWood = Rgb(196, 138, 86);
const rt::Color kFloor = Rgb(120, 110, 104);

constexpr float kAwningDepth = 1.3f;
constexpr float kAwningDrop = 1.1f;
constexpr int kAwningStripes = 14;

// A box shape that food can land on (taps pass through it).
void AddSurface(rt::GameObject& box) {
    box.AddComponent<rt::BoxCollider>();
    box.SetLayer(kSurfaceLayer);
}

void BuildCounter(Shapes& shapes, rt::GameObject& kitchen) {
    const float width = 2 * kKitchenHalfWidth, depth = kCounterBack - kCounterFront;
    const float midZ = (kCounterBack + kCounterFront) / 2;
    AddSurface(shapes.Box(kitchen, "CounterTop",
                          {{0, kCounterTop - 0.1f, midZ}, {width, 0.2f, depth}}, kSteel));
    const float cabinetTop = kCounterTop - 0.2f, cabinetHeight = cabinetTop - kFloorY;
    shapes.Box(kitchen, "Cabinet",
               {{0, kFloorY + cabinetHeight / 2, kCounterFront + 0.5f}, {width, cabinetHeight, 1}},
               kTruckRed);
    shapes.Panel(kitchen, "CabinetFront", {0, kFloorY + cabinetHeight / 2, kCounterFront - 0.01f},
                 {width, cabinetHeight}, kCabinetFront);
    shapes.Cylinder(kitchen, "CounterEdge",
                    {{0, kCounterTop - 0.1f, kCounterFront}, {0.26f, width, 0.26f}, {0, 0, 90}},
                    kSteelDark);
    AddSurface(
        shapes.Box(kitchen, "Floor", {{0, kFloorY - 0.1f, -1.5f}, {width, 0.2f, 5}}, kFloor));
}

// The back wall's tiles: a grid of square tiles with grout between them, one picture across
// the whole wall (textures do not repeat).
std::shared_ptr<const rt::Texture> TileTexture(float width, float height) {
    constexpr int kTilePixels = 16;
    constexpr float kTileSize = 0.5f;
    const int columns = static_cast<int>(width / kTileSize),
              rows = static_cast<int>(height / kTileSize);
    auto texture = std::make_shared<rt::Texture>();
    texture->image = rt::Picture(columns * kTilePixels, rows * kTilePixels);
    for (int y = 0; y < texture->image.height; ++y)
        for (int x = 0; x < texture->image.width; ++x) {
            const bool grout = x % kTilePixels == 0 || y % kTilePixels == 0;
            texture->image.Set(x, y,
                               grout ? rt::Color32(190, 204, 200) : rt::Color32(255, 255, 255));
        }
    return texture;
}

// Frame pieces above the counter cast no shadow: the sun would lay them across the stations.
void NoShadow(rt::GameObject& object) {
    RendererOf(object).castShadows = false;
}

void BuildWindow(Shapes& shapes, rt::GameObject& kitchen) {
    const float width = 2 * kKitchenHalfWidth;
    // The wall stops under the ledge, so that their tops never meet in one plane.
    const float wallTop = kLedgeTop - 0.24f, wallHeight = wallTop - kCounterTop;
    // Tiles drawn in their own colours: the wall faces the camera, away from the high sun.
    auto tiles = Shapes::OwnPaint(kTile, rt::ShaderKind::Unlit);
    tiles->mainTexture = TileTexture(width, wallHeight);
    shapes.Shape(
        kitchen, "BackWall",
        {{0, kCounterTop + wallHeight / 2, kWindowWallZ - 0.2f}, {width, wallHeight, 0.4f}},
        shapes.BoxMesh(), tiles);
    shapes.Shape(
        kitchen, "TileBand",
        {{0, kCounterTop + wallHeight * 0.62f, kWindowWallZ - 0.41f}, {width, 0.25f, 0.02f}},
        shapes.BoxMesh(), shapes.Paint(kTileBand, rt::ShaderKind::Unlit));
    NoShadow(shapes.Box(kitchen, "Ledge",
                        {{0, kLedgeTop - 0.12f, (kLedgeFront + kLedgeBack) / 2},
                         {width, 0.24f, kLedgeBack - kLedgeFront}},
                        kWood));
    // The posts frame the opening the guests are seen through, at the picture's edges.
    const float postHeight = kAwningBottom + 1 - kLedgeTop, postWidth = 1.0f;
    for (float side : {-1.0f, 1.0f})
        NoShadow(shapes.Box(
            kitchen, side < 0 ? "PostLeft" : "PostRight",
            {{side * (kWindowPostX + postWidth / 2), kLedgeTop + postHeight / 2, kWindowWallZ},
             {postWidth, postHeight, 0.5f}},
            kTruckRed));
}

// Red and white stripes sloping down from the top of the window.
void BuildAwning(Shapes& shapes, rt::GameObject& kitchen) {
    rt::GameObject& awning = shapes.Group(
        &kitchen, "Awning", {0, kAwningBottom + kAwningDrop / 2, kWindowWallZ - 0.6f}, {-35, 0, 0});
    const float stripe = 2 * kKitchenHalfWidth / kAwningStripes;
    for (int i = 0; i < kAwningStripes; ++i) {
        const float x = -kKitchenHalfWidth + stripe * (i + 0.5f);
        const rt::Color color = i % 2 ? kTruckWhite : kTruckRed;
        NoShadow(shapes.Box(awning, "Stripe" + std::to_string(i),
                            {{x, 0, 0}, {stripe, 0.08f, kAwningDepth}}, color));
        NoShadow(shapes.Sphere(awning, "Scallop" + std::to_string(i),
                               {{x, 0, -kAwningDepth / 2}, {stripe, 0.08f, 0.5f}}, color));
    }
}

// Confetti over the receipt of a day with served guests: three colours bursting from the top
// of the picture and falling. It hangs in front of the play-field camera, nearer than the
// interface drawn through that camera while the receipt is open, so it falls over the receipt.
rt::GameObject& BuildCelebration(Shapes& shapes, rt::GameObject& camera) {
    rt::GameObject& celebration = shapes.Group(&camera, "Celebration", {0, 5.5f, 4});
    const rt::Color colours[] = {Rgb(255, 204, 40), Rgb(255, 90, 140), Rgb(70, 180, 255)};
    for (size_t i = 0; i < std::size(colours); ++i) {
        rt::GameObject& burst = shapes.Group(&celebration, "Confetti" + std::to_string(i),
                                             {(static_cast<float>(i) - 1) * 2.5f, 0, 0});
        rt::ParticleSystem& confetti = burst.AddComponent<rt::ParticleSystem>();
        confetti.startColor = colours[i];
        confetti.startSize = 0.32f;
        confetti.startLifetime = 2.6f;
        confetti.startSpeed = 4.5f;
        confetti.gravityModifier = 0.35f;
        confetti.shape = rt::ParticleShape::Sphere;
        confetti.sphereRadius = 0.6f;
        confetti.emissionRate = 0;
        confetti.bursts = {{0, 40}, {0.35f, 25}};
        confetti.duration = 2;
        confetti.looping = false;
    }
    celebration.SetActive(false);
    return celebration;
}

}  // namespace

void BuildSun(BuildContext& build) {
    rt::GameObject& sun = *build.roots.sun;
    sun.SetLocalEulerAngles(kSunEuler);
    rt::Light& light = sun.AddComponent<rt::Light>();
    light.shadowStrength = kSunShadowStrength;
    light.intensity = kSunIntensity;
    build.refs.sun = &light;
}

void BuildKitchen(BuildContext& build) {
    Shapes& shapes = build.shapes;
    rt::GameObject& field = *build.roots.playField;
    const rt::Quaternion pitch = rt::Quaternion::Euler(kPlayCameraPitch, 0, 0);
    rt::GameObject& cameraObject = shapes.Group(&field, "PlayCamera");
    cameraObject.SetLocalPose(
        kPlayCameraTarget - pitch * rt::Vector3::Forward() * kPlayCameraDistance, pitch,
        rt::Vector3::One());
    rt::Camera& camera = cameraObject.AddComponent<rt::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = kPlayCameraSize;
    camera.farClipPlane = 200;
    camera.backgroundColor = kSky;
    camera.cullingMask = ~(1u << kStartViewLayer);
    build.refs.playCamera = &camera;
    build.refs.celebration = &BuildCelebration(shapes, cameraObject);

    rt::GameObject& kitchen = shapes.Group(&field, "Kitchen");
    BuildCounter(shapes, kitchen);
    BuildWindow(shapes, kitchen);
    BuildAwning(shapes, kitchen);
}

}  // namespace scene
