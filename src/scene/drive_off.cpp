// The drive-off cut-scene played when the theme changes: the TruckMove object with the
// scenery of the four themes (children 0..3) and the six trucks (child 4, the one driven
// shown).
//
// The scenery is the start view's backdrop of the theme being left, moved towards the start
// camera along its line of sight: with an orthographic camera it draws exactly where the start
// backdrop does, in front of it, so the old theme stays on screen while the start view behind
// it already shows the new one. The truck stands where the start view's truck is seen.
//
// The drive-off logic moves the truck to a fixed local target and bobs it down to local y 0.
// The TruckMove object is scaled and turned so that the target lies straight along the road,
// off the left edge of the picture, and its origin lies a bob below the road.

#include <cmath>

#include "core/truck_move.h"
#include "scene/layout.h"
#include "scene/scene_build.h"

namespace scene {

namespace {

using namespace layout;

// The turn about y that points the drive target along -x (the road, towards the cab).
float DriveYaw() {
    const float heading = std::atan2(kDriveOffTarget.x, kDriveOffTarget.z) * rt::Mathf::Rad2Deg;
    return -90 - heading;
}

// Puts a child of the scaled, turned drive-off object back into the world's frame at `at`.
void Unturn(rt::GameObject& child, const rt::Vector3& at) {
    child.SetPosition(at);
    child.SetRotation(rt::Quaternion::Identity());
    child.SetLocalScale(rt::Vector3::One() * (1 / kDriveOffScale));
}

}  // namespace

void BuildDriveOff(BuildContext& build) {
    Shapes& shapes = build.shapes;
    const rt::Vector3 spot = DriveOffScenerySpot();
    rt::GameObject& driveOff = shapes.Group(
        build.roots.startView, "DriveOff", spot - rt::Vector3{0, kTruckBob, 0}, {0, DriveYaw(), 0});
    driveOff.SetLocalScale(rt::Vector3::One() * kDriveOffScale);
    // Children 0..3: the scenery of the theme being left, by theme number.
    const char* names[] = {"Park", "Sakura", "Beach", "Land"};
    for (size_t theme = 0; theme < std::size(names); ++theme) {
        rt::GameObject& scenery = shapes.Group(&driveOff, names[theme]);
        Unturn(scenery, spot);
        BuildStartBackdrop(shapes, scenery, static_cast<int>(theme));
        scenery.SetActive(false);
    }
    // Child 4: the trucks, the one driven shown.
    rt::GameObject& truck = BuildTruckSet(shapes, driveOff, "Truck");
    Unturn(truck, spot);
    build.refs.moveTruckSet = &truck;
    SetLayerRecursively(driveOff, kStartViewLayer);

    // Stays shown until it wakes: it takes its instance slot then and hides itself.
    TruckMove& move = driveOff.AddComponent<TruckMove>();
    move.moveFade = build.refs.moveFade;
}

}  // namespace scene
