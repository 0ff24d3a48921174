// The food truck seen from outside (the start view and the drive-off): a red and white van,
// cab at -x, the serving window with its striped awning on the -z side that faces the start
// camera, the door beside the window.

#include "scene/scene_build.h"

namespace scene {

namespace {

const rt::Color kRed = Rgb(214, 52, 50);
const rt::Color kWhite = Rgb(250, 248, 242);
const rt::Color kTyre = Rgb(36, 36, 40);
const rt::Color kHub = Rgb(200, 204, 210);
const rt::Color kChassis = Rgb(60, 62, 68);
const rt::Color kWindowBlue = Rgb(150, 210, 240);
const rt::Color kInside = Rgb(80, 50, 40);
const rt::Color kCounterWood = Rgb(200, 140, 86);
const rt::Color kSign = Rgb(255, 208, 60);
const rt::Color kLightYellow = Rgb(255, 236, 150);
const rt::Color kBumper = Rgb(170, 174, 182);
const rt::Color kRoof = Rgb(214, 218, 224);
const rt::Color kDoor = Rgb(232, 230, 224);
const rt::Color kSignDots[] = {Rgb(230, 60, 50), Rgb(90, 180, 80), Rgb(60, 130, 230)};

constexpr float kDepth = 3.4f;
constexpr float kFrontZ = -kDepth / 2;
constexpr float kWheelRadius = 0.65f;
constexpr int kAwningStripes = 8;

void BuildWheels(Shapes& shapes, rt::GameObject& truck) {
    for (float x : {-2.9f, 2.9f})
        for (float z : {-1.45f, 1.45f}) {
            const std::string name =
                std::string(x < 0 ? "Front" : "Back") + (z < 0 ? "Near" : "Far");
            rt::GameObject& wheel = shapes.Cylinder(
                truck, "Wheel" + name,
                {{x, kWheelRadius, z}, {2 * kWheelRadius, 0.5f, 2 * kWheelRadius}, {90, 0, 0}},
                kTyre);
            shapes.Cylinder(wheel, "Hub", {{0, z < 0 ? -0.52f : 0.52f, 0}, {0.5f, 0.04f, 0.5f}},
                            kHub);
        }
}

// The side facing the start camera is drawn with panels in their own colours: the sun stands
// high above the truck and would leave that side in shade.
void BuildBody(Shapes& shapes, rt::GameObject& truck) {
    shapes.Box(truck, "Chassis", {{0.2f, 1.0f, 0}, {8.8f, 0.5f, kDepth - 0.4f}}, kChassis);
    shapes.Box(truck, "Box", {{1.4f, 3.4f, 0}, {6.2f, 4.4f, kDepth}}, kWhite);
    shapes.Box(truck, "Roof", {{1.4f, 5.68f, 0}, {6.3f, 0.16f, kDepth + 0.1f}}, kRoof);
    shapes.Box(truck, "Cab", {{-3.1f, 2.75f, 0}, {2.8f, 3.1f, kDepth - 0.1f}}, kRed);
    shapes.Box(truck, "CabRoof", {{-3.1f, 4.36f, 0}, {2.9f, 0.14f, kDepth}}, kRoof);
    shapes.Panel(truck, "BoxSide", {1.4f, 3.4f, kFrontZ - 0.01f}, {6.2f, 4.4f}, kWhite);
    shapes.Panel(truck, "Stripe", {1.4f, 1.75f, kFrontZ - 0.03f}, {6.2f, 0.9f}, kRed);
    shapes.Panel(truck, "CabSide", {-3.1f, 2.75f, kFrontZ + 0.04f}, {2.8f, 3.1f}, kRed);
    shapes.Panel(truck, "SideWindow", {-3.0f, 3.35f, kFrontZ + 0.02f}, {1.6f, 1.2f}, kWindowBlue);
    shapes.Box(truck, "Windscreen", {{-4.48f, 3.35f, 0}, {0.06f, 1.3f, kDepth - 0.5f}},
               kWindowBlue);
    shapes.Box(truck, "Bumper", {{-4.55f, 1.2f, 0}, {0.3f, 0.35f, kDepth - 0.2f}}, kBumper);
    for (float z : {-1.1f, 1.1f})
        shapes.Sphere(truck, z < 0 ? "LightNear" : "LightFar",
                      {{-4.5f, 1.85f, z}, {0.3f, 0.3f, 0.3f}}, kLightYellow);
    // The roof sign leans back, its face turned up towards the camera and the sun.
    rt::GameObject& sign = shapes.Group(&truck, "Sign", {1.4f, 6.3f, 0.3f}, {40, 0, 0});
    shapes.Box(sign, "Board", {{0, 0, -0.06f}, {4.2f, 1.1f, 0.12f}}, kSign);
    shapes.Box(sign, "Frame", {{0, 0, 0.04f}, {4.5f, 1.35f, 0.12f}}, kRed);
    for (int i = 0; i < 3; ++i)
        shapes.Sphere(sign, "Dot" + std::to_string(i),
                      {{-1.3f + 1.3f * i, 0, -0.14f}, {0.6f, 0.6f, 0.12f}}, kSignDots[i]);
    for (float x : {-0.9f, 3.7f})
        shapes.Box(truck, x < 0 ? "VentFront" : "VentBack", {{x, 5.9f, 0.4f}, {0.8f, 0.3f, 0.8f}},
                   kBumper);
}

void BuildServingWindow(Shapes& shapes, rt::GameObject& truck) {
    shapes.Panel(truck, "WindowInside", {1.0f, 3.7f, kFrontZ - 0.05f}, {4.0f, 1.8f}, kInside);
    shapes.Box(truck, "WindowCounter", {{1.0f, 2.75f, kFrontZ - 0.25f}, {4.3f, 0.14f, 0.6f}},
               kCounterWood);
    rt::GameObject& awning =
        shapes.Group(&truck, "Awning", {1.0f, 4.95f, kFrontZ - 0.55f}, {-28, 0, 0});
    const float stripe = 4.6f / kAwningStripes;
    for (int i = 0; i < kAwningStripes; ++i)
        shapes.Box(awning, "Stripe" + std::to_string(i),
                   {{-2.3f + stripe * (i + 0.5f), 0, 0}, {stripe, 0.08f, 1.2f}},
                   i % 2 ? kWhite : kRed);
    // The door swings out about its left edge when the truck opens. The door's animation turns
    // it about its local x axis, so the hinge lays that axis upright (turned 90 degrees about z)
    // and the door's look turns back to stand as built.
    // Behind it, the dark doorway that shows while it is open.
    shapes.Panel(truck, "Doorway", {4.0f, 2.85f, kFrontZ - 0.03f}, {0.9f, 3.0f}, kInside);
    rt::GameObject& hinge =
        shapes.Group(&truck, "DoorHinge", {3.55f, 1.35f, kFrontZ - 0.06f}, {0, 0, 90});
    rt::GameObject& door = shapes.Group(&hinge, "Door");
    rt::GameObject& look = shapes.Group(&door, "Look", {}, {0, 0, -90});
    shapes.Panel(look, "Panel", {0.45f, 1.5f, 0}, {0.9f, 3.0f}, kDoor);
    shapes.Panel(look, "Window", {0.45f, 2.35f, -0.02f}, {0.55f, 0.7f}, kWindowBlue);
    shapes.Box(look, "Handle", {{0.78f, 1.4f, -0.05f}, {0.08f, 0.3f, 0.05f}}, kChassis);
}

}  // namespace

rt::GameObject& BuildTruck(Shapes& shapes, rt::GameObject& parent, std::string name) {
    rt::GameObject& truck = shapes.Group(&parent, std::move(name));
    BuildWheels(shapes, truck);
    BuildBody(shapes, truck);
    BuildServingWindow(shapes, truck);
    return truck;
}

}  // namespace scene
