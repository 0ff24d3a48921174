// The start view: the start camera, the truck parked on a road, and behind it one backdrop
// per theme (park, sakura, beach, land) with its ground, scenery and sky. Everything here is
// on the start layer, in the start world below and behind the play field.
//
// A backdrop is built in the truck's frame (the truck stands at its origin, the road runs
// along x under it). The intro camera sees x -5.6..5.6 of it, the ground from about z -14
// (bottom of the screen) to the sky wall at z 10.5; the middle of the ground in front of the
// truck stays clear for the start button drawn over it.

#include <cmath>

#include "core/camera_test_move.h"
#include "core/stage_manager.h"
#include "guests/guest_tween.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "scene/layout.h"
#include "scene/props.h"
#include "scene/scene_build.h"

namespace scene {

namespace {

using namespace layout;
using props::Spot;

constexpr float kSkyWallZ = 10.5f;
constexpr rt::Vector2 kGroundSize{24, 27};
constexpr float kGroundMidZ = -2.5f;
constexpr float kRoadHalfDepth = 2.7f;
// Where the confetti of a newly chosen truck bursts from: over its roof, towards the camera.
constexpr rt::Vector3 kConfettiSpot{0.5f, 6, -2};

rt::Vector3 At(float x, float z) {
    return {x, 0, z};
}

struct StreetLook {
    rt::Color ground, road, kerb, sky;
};

void Street(Shapes& shapes, rt::GameObject& bg, const StreetLook& look) {
    props::Ground(shapes, bg, "Ground", At(0, kGroundMidZ), kGroundSize, look.ground);
    props::Ground(shapes, bg, "Road", {0, 0.02f, 0}, {kGroundSize.x, 2 * kRoadHalfDepth},
                  look.road);
    for (float z : {-kRoadHalfDepth, kRoadHalfDepth})
        props::Ground(shapes, bg, z < 0 ? "KerbNear" : "KerbFar", {0, 0.06f, z},
                      {kGroundSize.x, 0.3f}, look.kerb);
    // The sky: a flat, unlit wall behind the scenery.
    rt::GameObject& sky =
        shapes.Shape(bg, "Sky", {{0, 10, kSkyWallZ + 0.1f}, {kGroundSize.x, 20, 0.2f}},
                     shapes.BoxMesh(), shapes.Paint(look.sky, rt::ShaderKind::Unlit));
    RendererOf(sky).castShadows = false;
}

void ParkBackdrop(Shapes& shapes, rt::GameObject& bg) {
    Street(shapes, bg,
           {Rgb(120, 196, 92), Rgb(112, 114, 122), Rgb(214, 214, 206), Rgb(150, 208, 244)});
    props::Cloud(shapes, bg, "CloudLeft", {{-3.2f, 3.2f, kSkyWallZ - 0.3f}, 1.2f});
    props::Cloud(shapes, bg, "CloudRight", {{3.4f, 4.3f, kSkyWallZ - 0.3f}, 0.9f});
    props::Tree(shapes, bg, "TreeFarLeft", {At(-4.6f, 5.2f), 1.35f});
    props::Tree(shapes, bg, "TreeLeft", {At(-1.6f, 7.4f), 1.2f});
    props::Tree(shapes, bg, "TreeRight", {At(2.2f, 6.8f), 1.3f});
    props::Tree(shapes, bg, "TreeFarRight", {At(4.9f, 4.6f), 1.4f});
    props::Bush(shapes, bg, "BushLeft", {At(-3.0f, 3.6f), 1.2f});
    props::Bush(shapes, bg, "BushRight", {At(3.6f, 3.4f), 1.1f});
    props::Lamp(shapes, bg, "Lamp", {At(-4.9f, -3.6f), 1.2f});
    props::Bench(shapes, bg, "Bench", {At(3.9f, -4.0f), 1.2f, 180});
    props::Flowers(shapes, bg, "FlowersA", {At(-4.4f, -7.8f), 1.6f}, Rgb(255, 90, 90));
    props::Flowers(shapes, bg, "FlowersB", {At(4.5f, -9.2f), 1.6f}, Rgb(255, 220, 60));
    props::Bush(shapes, bg, "BushFront", {At(-4.6f, -12.0f), 1.3f});
    props::Flowers(shapes, bg, "FlowersC", {At(4.2f, -12.8f), 1.6f}, Rgb(200, 110, 230));
}

void SakuraBackdrop(Shapes& shapes, rt::GameObject& bg) {
    Street(shapes, bg,
           {Rgb(176, 206, 146), Rgb(196, 186, 170), Rgb(150, 140, 128), Rgb(255, 226, 236)});
    props::Mountain(shapes, bg, "Mountain", {{1.5f, 0, kSkyWallZ - 0.4f}, 1.2f});
    props::CherryTree(shapes, bg, "TreeFarLeft", {At(-4.5f, 4.8f), 1.45f});
    props::CherryTree(shapes, bg, "TreeRight", {At(4.6f, 5.4f), 1.5f});
    props::Torii(shapes, bg, "Torii", {At(-2.6f, 7.4f), 1.3f});
    props::Pagoda(shapes, bg, "Pagoda", {At(4.3f, 8.6f), 1.1f});
    props::StoneLantern(shapes, bg, "LanternLeft", {At(-3.8f, -4.0f), 1.4f});
    props::StoneLantern(shapes, bg, "LanternRight", {At(3.9f, -4.2f), 1.4f});
    shapes.Cylinder(bg, "Pond", {{-3.6f, 0.03f, -10.5f}, {3.6f, 0.04f, 2.6f}}, Rgb(90, 160, 210));
    props::CherryTree(shapes, bg, "TreeFront", {At(4.6f, -11.5f), 1.3f});
}

void BeachBackdrop(Shapes& shapes, rt::GameObject& bg) {
    Street(shapes, bg,
           {Rgb(244, 222, 164), Rgb(186, 130, 80), Rgb(150, 100, 60), Rgb(120, 212, 250)});
    props::Ground(shapes, bg, "Sea", {0, 0.01f, 7.4f}, {kGroundSize.x, 6.2f}, Rgb(52, 164, 220));
    props::Waves(shapes, bg, "Waves", {0, 0.01f, 6.6f}, 12, 3.6f);
    props::SkySun(shapes, bg, "Sun", {{-3.4f, 3.6f, kSkyWallZ - 0.3f}, 1.1f}, Rgb(255, 230, 90));
    props::Cloud(shapes, bg, "Cloud", {{3.0f, 4.2f, kSkyWallZ - 0.3f}, 0.9f});
    props::Palm(shapes, bg, "PalmLeft", {At(-4.6f, 3.6f), 1.5f, 200});
    props::Palm(shapes, bg, "PalmRight", {At(4.8f, 3.2f), 1.4f, -20});
    props::Umbrella(shapes, bg, "UmbrellaLeft", {At(-4.1f, -7.2f), 1.3f}, Rgb(255, 110, 60));
    props::Umbrella(shapes, bg, "UmbrellaRight", {At(4.4f, -11.6f), 1.2f}, Rgb(80, 200, 170));
    props::BeachBall(shapes, bg, "Ball", {At(3.6f, -6.8f), 1.3f});
}

void LandBackdrop(Shapes& shapes, rt::GameObject& bg) {
    Street(shapes, bg,
           {Rgb(196, 176, 228), Rgb(252, 214, 110), Rgb(240, 160, 60), Rgb(255, 196, 160)});
    props::FerrisWheel(shapes, bg, "FerrisWheel", {At(2.6f, 7.4f), 1.15f});
    props::Tent(shapes, bg, "Tent", {At(-3.4f, 5.6f), 1.3f}, Rgb(230, 50, 60));
    props::Bunting(shapes, bg, "Bunting", {-5.2f, 5.8f, 3.4f}, {5.2f, 5.8f, 3.4f}, 16, 0);
    props::Balloons(shapes, bg, "BalloonsLeft", {At(-4.3f, -5.0f), 1.3f});
    props::Balloons(shapes, bg, "BalloonsRight", {At(4.4f, -9.5f), 1.2f});
    props::Tent(shapes, bg, "Kiosk", {At(-4.4f, -12.0f), 0.8f}, Rgb(60, 140, 230));
}

// Confetti bursting from the truck when a newly chosen one drives up; hidden, it plays each
// time it is shown.
rt::GameObject& BuildTruckEffect(Shapes& shapes, rt::GameObject& view) {
    rt::GameObject& effect = shapes.Group(&view, "TruckEffect", kStartTruckPos + kConfettiSpot);
    const rt::Color colours[] = {Rgb(255, 214, 64), Rgb(255, 90, 120), Rgb(80, 200, 255),
                                 Rgb(120, 220, 90)};
    for (size_t i = 0; i < std::size(colours); ++i) {
        rt::GameObject& burst = shapes.Group(&effect, "Confetti" + std::to_string(i));
        rt::ParticleSystem& particles = burst.AddComponent<rt::ParticleSystem>();
        particles.startColor = colours[i];
        particles.shape = rt::ParticleShape::Sphere;
        particles.sphereRadius = 1.5f;
        particles.startSize = 0.45f;
        particles.startSpeed = 7;
        particles.startLifetime = 1.4f;
        particles.gravityModifier = 0.5f;
        particles.emissionRate = 0;
        particles.bursts = {{0, 14}};
        particles.duration = 1.5f;
        particles.looping = false;
    }
    effect.SetActive(false);
    return effect;
}

}  // namespace

void BuildStartBackdrop(Shapes& shapes, rt::GameObject& parent, int theme) {
    void (*const themes[])(Shapes&, rt::GameObject&) = {ParkBackdrop, SakuraBackdrop, BeachBackdrop,
                                                        LandBackdrop};
    // An unknown theme gets the park, as the stage set-up shows it.
    const bool known = theme >= 0 && theme < static_cast<int>(std::size(themes));
    themes[known ? theme : 0](shapes, parent);
}

rt::Vector3 CounterCameraPos() {
    // The counter seen from as far along the line of sight as the intro pose sees it from: the
    // camera dollies in, tilts and zooms in one line, the counter steady in the middle.
    const rt::Vector3 counter = kStartTruckPos + kTruckCounterView;
    const rt::Vector3 introLine =
        rt::Quaternion::Euler(kStartCameraPitch, 0, 0) * rt::Vector3::Forward();
    const rt::Vector3 counterLine =
        rt::Quaternion::Euler(kCounterCameraPitch, 0, 0) * rt::Vector3::Forward();
    const float distance = rt::Vector3::Dot(counter - kStartCameraPos, introLine);
    return counter - counterLine * distance;
}

rt::Vector3 DriveOffScenerySpot() {
    const rt::Vector3 line =
        rt::Quaternion::Euler(kStartCameraPitch, 0, 0) * rt::Vector3::Forward();
    return kStartTruckPos - line * kDriveOffNearer;
}

void BuildStartView(BuildContext& build) {
    Shapes& shapes = build.shapes;
    rt::GameObject& view = *build.roots.startView;
    // The camera rests framing the counter; each time the start view is shown its intro sweep
    // pulls back from there to the whole truck (and a day start moves it back in).
    rt::GameObject& cameraObject =
        shapes.Group(&view, "StartCamera", CounterCameraPos(), {kCounterCameraPitch, 0, 0});
    rt::Camera& camera = cameraObject.AddComponent<rt::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = kCounterCameraSize;
    camera.farClipPlane = 300;
    // Drawn after the play field and over all of it, while the start view is shown.
    camera.depth = 1;
    camera.cullingMask = 1u << kStartViewLayer;
    camera.backgroundColor = Rgb(150, 208, 244);
    build.refs.startCamera = &camera;
    cameraObject.AddComponent<CameraTestMove>().typeCnt = 1;

    rt::GameObject& backdrops = shapes.Group(&view, "Backdrops", kStartTruckPos);
    const char* names[] = {"Park", "Sakura", "Beach", "Land"};
    for (size_t i = 0; i < build.refs.stage->startThemeBGObj.size(); ++i) {
        rt::GameObject& bg = shapes.Group(&backdrops, names[i]);
        BuildStartBackdrop(shapes, bg, static_cast<int>(i));
        bg.SetActive(false);
        build.refs.stage->startThemeBGObj[i] = &bg;
    }
    // The six trucks; the one driven is shown. Only the start view's trucks open their door
    // when a day starts (the drive-off's stay shut): the shown one's door takes the slot.
    rt::GameObject& trucks = BuildTruckSet(shapes, view, "Truck");
    trucks.SetLocalPosition(kStartTruckPos);
    for (rt::GameObject* truck : trucks.Children())
        truck->Find("DoorHinge/Door")->AddComponent<GuestTween>().myState =
            GuestTween::TargetState::TruckDoor;
    build.refs.truckSet = &trucks;
    rt::GameObject& effect = BuildTruckEffect(shapes, view);
    build.refs.menus.truckEffect = &effect;
    SetLayerRecursively(backdrops, kStartViewLayer);
    SetLayerRecursively(trucks, kStartViewLayer);
    SetLayerRecursively(effect, kStartViewLayer);
}

}  // namespace scene
