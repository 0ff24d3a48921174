// The food trucks seen from outside (the start view and the drive-off): a van in its hull's
// colour with a stripe of its trim, cab at -x, the serving window with its striped awning on the
// -z side that faces the start camera, the door beside the window, and its sign on the roof.

#include <cmath>

#include "scene/scene_build.h"
#include "scene/truck_looks.h"

namespace scene {

namespace {

const rt::Color kTyre = Rgb(36, 36, 40);
const rt::Color kHub = Rgb(200, 204, 210);
const rt::Color kChassis = Rgb(60, 62, 68);
const rt::Color kWindowBlue = Rgb(150, 210, 240);
const rt::Color kInside = Rgb(80, 50, 40);
const rt::Color kCounterWood = Rgb(200, 140, 86);
const rt::Color kLightYellow = Rgb(255, 236, 150);
const rt::Color kBumper = Rgb(170, 174, 182);
const rt::Color kRoof = Rgb(214, 218, 224);
const rt::Color kDoor = Rgb(232, 230, 224);
const rt::Color kSignDots[] = {Rgb(230, 60, 50), Rgb(90, 180, 80), Rgb(60, 130, 230)};
const rt::Color kSignBoard = Rgb(255, 208, 60);

// The colours of one truck: its hull, a darker shade of it, and its trim.
struct Paints {
    rt::Color body, shade, trim;
};

rt::Color FromHex(uint32_t rgb) {
    return Rgb(static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
               static_cast<int>(rgb & 0xFF));
}

Paints PaintsOf(const TruckLook& look) {
    const rt::Color body = FromHex(look.body);
    return {body, rt::Color(body.r * 0.7f, body.g * 0.7f, body.b * 0.7f, 1), FromHex(look.trim)};
}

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
void BuildBody(Shapes& shapes, rt::GameObject& truck, const Paints& paint) {
    shapes.Box(truck, "Chassis", {{0.2f, 1.0f, 0}, {8.8f, 0.5f, kDepth - 0.4f}}, kChassis);
    shapes.Box(truck, "Box", {{1.4f, 3.4f, 0}, {6.2f, 4.4f, kDepth}}, paint.body);
    shapes.Box(truck, "Roof", {{1.4f, 5.68f, 0}, {6.3f, 0.16f, kDepth + 0.1f}}, kRoof);
    shapes.Box(truck, "Cab", {{-3.1f, 2.75f, 0}, {2.8f, 3.1f, kDepth - 0.1f}}, paint.shade);
    shapes.Box(truck, "CabRoof", {{-3.1f, 4.36f, 0}, {2.9f, 0.14f, kDepth}}, kRoof);
    shapes.Panel(truck, "BoxSide", {1.4f, 3.4f, kFrontZ - 0.01f}, {6.2f, 4.4f}, paint.body);
    shapes.Panel(truck, "Stripe", {1.4f, 1.75f, kFrontZ - 0.03f}, {6.2f, 0.9f}, paint.trim);
    shapes.Panel(truck, "CabSide", {-3.1f, 2.75f, kFrontZ + 0.04f}, {2.8f, 3.1f}, paint.shade);
    shapes.Panel(truck, "SideWindow", {-3.0f, 3.35f, kFrontZ + 0.02f}, {1.6f, 1.2f}, kWindowBlue);
    shapes.Box(truck, "Windscreen", {{-4.48f, 3.35f, 0}, {0.06f, 1.3f, kDepth - 0.5f}},
               kWindowBlue);
    shapes.Box(truck, "Bumper", {{-4.55f, 1.2f, 0}, {0.3f, 0.35f, kDepth - 0.2f}}, kBumper);
    for (float z : {-1.1f, 1.1f})
        shapes.Sphere(truck, z < 0 ? "LightNear" : "LightFar",
                      {{-4.5f, 1.85f, z}, {0.3f, 0.3f, 0.3f}}, kLightYellow);
    for (float x : {-0.9f, 3.7f})
        shapes.Box(truck, x < 0 ? "VentFront" : "VentBack", {{x, 5.9f, 0.4f}, {0.8f, 0.3f, 0.8f}},
                   kBumper);
}

// What stands on the sign (in the sign's space, above its board): the truck's emblem.
void BuildEmblem(Shapes& shapes, rt::GameObject& sign, TruckSign kind) {
    if (kind == TruckSign::None) {
        // Three coloured dots on the board instead.
        for (int i = 0; i < 3; ++i)
            shapes.Sphere(sign, "Dot" + std::to_string(i),
                          {{-1.3f + 1.3f * i, 0, -0.14f}, {0.6f, 0.6f, 0.12f}}, kSignDots[i]);
        return;
    }
    rt::GameObject& emblem = shapes.Group(&sign, "Emblem", {0, 1.35f, 0});
    switch (kind) {
        case TruckSign::None:
            break;
        case TruckSign::Cone:
            shapes.Cone(emblem, "Cone", {{0, -0.2f, 0}, {0.8f, 1.2f, 0.8f}, {180, 0, 0}},
                        Rgb(224, 164, 88));
            shapes.Sphere(emblem, "Scoop", {{0, 0.55f, 0}, {1.0f, 0.95f, 1.0f}},
                          Rgb(248, 187, 208));
            shapes.Sphere(emblem, "Cherry", {{0.1f, 1.1f, 0}, {0.28f, 0.28f, 0.28f}},
                          Rgb(229, 57, 53));
            break;
        case TruckSign::HotDog:
            shapes.Capsule(emblem, "Bun", {{0, 0, 0}, {0.75f, 2.4f, 0.75f}, {0, 0, 90}},
                           Rgb(245, 195, 107));
            shapes.Capsule(emblem, "Sausage", {{0, 0.25f, -0.1f}, {0.45f, 2.8f, 0.45f}, {0, 0, 90}},
                           Rgb(194, 69, 45));
            break;
        case TruckSign::Pizza:
            shapes.Cylinder(emblem, "Crust", {{0, 0.2f, 0.05f}, {1.9f, 0.12f, 1.9f}, {-90, 0, 0}},
                            Rgb(217, 145, 62));
            shapes.Cylinder(emblem, "Cheese", {{0, 0.2f, -0.02f}, {1.6f, 0.12f, 1.6f}, {-90, 0, 0}},
                            Rgb(255, 213, 79));
            for (int i = 0; i < 4; ++i)
                shapes.Cylinder(emblem, "Pepperoni" + std::to_string(i),
                                {{-0.4f + 0.8f * (i % 2), (i < 2 ? 0.55f : -0.15f), -0.1f},
                                 {0.42f, 0.08f, 0.42f},
                                 {-90, 0, 0}},
                                Rgb(211, 47, 47));
            break;
        case TruckSign::Burger:
            shapes.Cylinder(emblem, "BunBottom", {{0, -0.3f, 0}, {1.7f, 0.3f, 1.7f}},
                            Rgb(232, 168, 73));
            shapes.Cylinder(emblem, "Patty", {{0, -0.05f, 0}, {1.8f, 0.28f, 1.8f}},
                            Rgb(109, 59, 31));
            shapes.Cylinder(emblem, "Lettuce", {{0, 0.12f, 0}, {1.95f, 0.1f, 1.95f}},
                            Rgb(124, 194, 67));
            shapes.Sphere(emblem, "BunTop", {{0, 0.3f, 0}, {1.7f, 1.0f, 1.7f}}, Rgb(232, 168, 73));
            break;
        case TruckSign::Star:
            shapes.Sphere(emblem, "Middle", {{0, 0.2f, 0}, {0.8f, 0.8f, 0.35f}}, Rgb(255, 235, 59));
            for (int i = 0; i < 5; ++i) {
                const float turn = 72.0f * static_cast<float>(i);
                const float rad = turn * rt::Mathf::Deg2Rad;
                shapes.Cone(emblem, "Point" + std::to_string(i),
                            {{-0.55f * std::sin(rad), 0.2f + 0.55f * std::cos(rad), 0},
                             {0.55f, 0.75f, 0.3f},
                             {0, 0, turn}},
                            Rgb(255, 235, 59));
            }
            break;
    }
}

// The roof sign leans back, its face turned up towards the camera and the sun.
void BuildSign(Shapes& shapes, rt::GameObject& truck, const Paints& paint, TruckSign kind) {
    rt::GameObject& sign = shapes.Group(&truck, "Sign", {1.4f, 6.3f, 0.3f}, {40, 0, 0});
    shapes.Box(sign, "Board", {{0, 0, -0.06f}, {4.2f, 1.1f, 0.12f}},
               kind == TruckSign::None ? kSignBoard : paint.trim);
    shapes.Box(sign, "Frame", {{0, 0, 0.04f}, {4.5f, 1.35f, 0.12f}}, paint.shade);
    BuildEmblem(shapes, sign, kind);
}

void BuildServingWindow(Shapes& shapes, rt::GameObject& truck, const Paints& paint) {
    shapes.Panel(truck, "WindowInside", {1.0f, 3.7f, kFrontZ - 0.05f}, {4.0f, 1.8f}, kInside);
    shapes.Box(truck, "WindowCounter", {{1.0f, 2.75f, kFrontZ - 0.25f}, {4.3f, 0.14f, 0.6f}},
               kCounterWood);
    rt::GameObject& awning =
        shapes.Group(&truck, "Awning", {1.0f, 4.95f, kFrontZ - 0.55f}, {-28, 0, 0});
    const float stripe = 4.6f / kAwningStripes;
    for (int i = 0; i < kAwningStripes; ++i)
        shapes.Box(awning, "Stripe" + std::to_string(i),
                   {{-2.3f + stripe * (i + 0.5f), 0, 0}, {stripe, 0.08f, 1.2f}},
                   i % 2 ? paint.trim : paint.shade);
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

rt::GameObject& BuildTruck(Shapes& shapes, rt::GameObject& parent, std::string name,
                           int truckNumber) {
    const TruckLook& look = TruckLookOf(truckNumber);
    const Paints paint = PaintsOf(look);
    rt::GameObject& truck = shapes.Group(&parent, std::move(name));
    BuildWheels(shapes, truck);
    BuildBody(shapes, truck, paint);
    BuildSign(shapes, truck, paint, look.sign);
    BuildServingWindow(shapes, truck, paint);
    return truck;
}

rt::GameObject& BuildTruckSet(Shapes& shapes, rt::GameObject& parent, std::string name) {
    rt::GameObject& set = shapes.Group(&parent, std::move(name));
    for (int i = 0; i < kTruckLooks; ++i)
        BuildTruck(shapes, set, "Truck" + std::to_string(i), i).SetActive(i == 0);
    return set;
}

}  // namespace scene
