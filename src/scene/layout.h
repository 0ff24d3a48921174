#pragma once
// Where the scene puts things: the positions, sizes and layers that the game logic leaves to
// the scene. The positions the logic fixes (plates, grill, waffle irons, flight targets) are
// in SCENE.md and in the logic itself; the ones here are chosen to fit around them.
//
// World units; x right, y up, z away from the viewer. The play field is the truck's kitchen
// seen from the front and above: the serving window with the plates at the back (y 5,
// z 7.91), the stations on the counter in front of it, the shelves low at the front. The start
// view is a world of its own far below and behind the play field (its own layer, its own
// camera), so that neither camera sees the other's objects and their shadows never meet.

#include <cstdint>

#include "platform/math/math.h"

namespace scene::layout {

// --- layers ------------------------------------------------------------------------------------
// Every start-view object (backdrops, truck, drive-off) lies on this layer: only the start
// camera draws it, the play-field camera leaves it out. The game logic reserves 0, 2, 8, 9,
// 11, 15, 16, 17, 19 and 20.
inline constexpr int kStartViewLayer = 12;
// The chopping boards' touch areas: boxes that hold a board's pile, so that a tap on the pile
// reaches the board. Nothing collides with them.
inline constexpr int kBoardTouchLayer = 10;
// The plates ignore colliders on this layer (the land plate's look lies on it).
inline constexpr int kPlateIgnoredLayer = 15;
// The tutorial's guards lie on this layer, which collides with nothing: they only catch taps.
inline constexpr int kTutorialGuardLayer = 14;

// --- play-field camera ------------------------------------------------------------------------
// Orthographic: every station keeps the same pixel size wherever it stands, which the grill's
// pixel thresholds for choosing a slot and the timers' fixed offsets rely on, and x -4.75..4.8
// stays in view at the front shelves as at the back plates.
inline constexpr float kPlayCameraPitch = 50;
inline constexpr float kPlayCameraSize = 8.45f;
// The point in the middle of the picture and the distance the camera stands back from it.
inline constexpr rt::Vector3 kPlayCameraTarget{0.025f, 1.2f, 7.6f};
inline constexpr float kPlayCameraDistance = 30;
// Pixels per world unit on the 1920-pixel-high reference screen.
inline constexpr float kPlayPixelsPerUnit = 1920 / (2 * kPlayCameraSize);

// --- truck kitchen ----------------------------------------------------------------------------
inline constexpr float kCounterTop = 1.2f;
inline constexpr float kCounterFront = 1.0f;
inline constexpr float kCounterBack = 7.6f;
inline constexpr float kKitchenHalfWidth = 5.6f;
// The floor in front of the counter, where the shelves and the trash can stand.
inline constexpr float kFloorY = -1.6f;
// The serving-window ledge that the plates stand on, and the wall below it.
inline constexpr float kLedgeTop = 4.95f;
inline constexpr float kLedgeFront = 7.3f;
inline constexpr float kLedgeBack = 8.7f;
inline constexpr float kWindowWallZ = 8.0f;
inline constexpr float kWindowPostX = 4.5f;
inline constexpr float kAwningBottom = 13.5f;

// --- outside the serving window ---------------------------------------------------------------
// The ground the guests stand on, seen through the window above the ledge.
inline constexpr float kOutsideGroundY = 3.4f;
// Where a guest stands, from its plate: behind it, feet on the outside ground.
inline constexpr rt::Vector3 kGuestSpot{0, kOutsideGroundY - 5, 2.2f};

// Each plate starts at its place in the three-plate layout (as the stage set-up places them).
inline constexpr rt::Vector3 kPlatePlaces[] = {{-3, 5, 7.91f}, {0, 5, 7.91f}, {3, 5, 7.91f}};

// --- stations ---------------------------------------------------------------------------------
// Grill 0 stands at its day-0 place until the stage set-up moves it; its three slots lie this
// far apart, so that the slot under a tap is more than the logic's 132.5 px from the middle.
inline constexpr rt::Vector3 kGrillThreePos{0, 1.712f, 2.9f};
inline constexpr float kGrillThreeSlotSpacing = 1.45f;
// Grill 1 (two slots) stays where it is put: back left of the sakura kitchen.
inline constexpr rt::Vector3 kGrillTwoPos{-2.45f, 1.712f, 5.3f};
inline constexpr float kGrillTwoSlotSpacing = 1.5f;
// Height of the slots above the grill's origin (on the grate).
inline constexpr float kGrillSlotHeight = 0.06f;
// The grill's buttons lie this far below the grill on the reference screen, over the counter's
// front: a tap on them never lands on a food lying on the grill. Only the tap's x chooses the
// slot.
inline constexpr float kGrillButtonDrop = -165;

// Chopping boards: their height and depth (the stage set-up keeps them and moves x only).
inline constexpr float kBoardY = 1.32f;
inline constexpr float kBoardZ = 2.45f;

// Fryers: the one-basket fryer under the right flight target (3.06, 5, 4.5), the two-basket
// fryer centred between both targets (1.1 and 3.06). Each basket turns and moves about a
// pivot at the fryer's local x and z 0, as the fryer logic expects; the two-basket fryer's
// basket looks sit this far to either side of their pivots.
inline constexpr rt::Vector3 kFryerOnePos{3.06f, 2.0f, 4.5f};
inline constexpr rt::Vector3 kFryerTwoPos{2.08f, 2.0f, 4.5f};
inline constexpr float kBasketSideOffset = 0.98f;
inline constexpr float kBasketRestY = 0.5f;

// Juice machines: under the fruit targets (1.1, 5, 4.9) and (3.15, 5, 4.9). The origin of a
// machine is the middle of its tank (the tank's level moves between local y 0 and -0.7); the
// cup stands under the spout, in front, near the timer anchors (1.38 / 3.35, 2.07, 4.5).
inline constexpr float kJuiceTankY = 3.55f;
inline constexpr rt::Vector3 kJuiceLeftPos{1.1f, kJuiceTankY, 5.05f};
inline constexpr rt::Vector3 kJuiceRightPos{3.15f, kJuiceTankY, 5.05f};
inline constexpr rt::Vector3 kJuiceCupOffset{0.24f, -2.2f, -0.55f};

// Waffle irons: each iron lies in front of the station's origin, under the bowl's pouring
// point (iron x, 2.89, 4.328); the stage set-up moves the station to its theme's place.
inline constexpr rt::Vector3 kWafflePos{-2.22f, 2.028f, 5.94f};
inline constexpr float kWaffleIronX = 1.0f;
inline constexpr float kWaffleIronZ = -1.6f;

// Cotton-candy machine: front middle of the land kitchen; the heads' timers hang below them at
// (head x, 0.4, 2.6).
inline constexpr rt::Vector3 kCandyPos{-0.95f, kCounterTop, 2.2f};
inline constexpr float kCandyHeadX = 1.15f;

// Sushi station (sakura): two boards at the front, the rice tub beside them.
inline constexpr rt::Vector3 kSushiBoardsPos{-1.3f, kCounterTop, 2.5f};
inline constexpr float kSushiBoardX = 1.3f;
inline constexpr rt::Vector3 kRiceTubPos{2.35f, kCounterTop, 2.3f};

// Trash can: front right, under the points food flies to before it drops in
// ((3.37, 5, 0.07), (3.1, 5, 0.2), (4.065, 5, -0.76)).
inline constexpr rt::Vector3 kTrashPos{3.6f, kFloorY, -0.3f};
// The scale of the can's own object (its looks are scaled back), chosen so that the lid's
// opening pose in the can's local space hangs it beside the rim.
inline constexpr float kTrashScale = 2;
// What the lid clears out of the can when it closes: pieces nothing else hides (cut pieces on
// their layers 8, 9 and 19, food that came to rest on the flight layer). Food on the default
// layer is left alone: each thrown-away food hides itself, and the shelf's right-hand crate
// reaches into the swept box.
inline constexpr uint32_t kTrashClearedLayers = (1u << 8) | (1u << 9) | (1u << 16) | (1u << 19);

// Ingredient shelves, low at the front, left of the trash can: a board at this height above
// the floor with open crates on it, one per ingredient. Crates, shelves and the kitchen's
// surfaces collide on the layer that taps pass through, so that a tap reaches the food lying
// in a crate rather than the crate's wall.
inline constexpr rt::Vector3 kShelfPos{-0.85f, kFloorY, -0.55f};
inline constexpr float kShelfHeight = 2.0f;
inline constexpr rt::Vector3 kCrateSize{1.5f, 0.45f, 1.35f};
inline constexpr float kCrateWall = 0.08f;
inline constexpr int kSurfaceLayer = 2;

// --- start view -------------------------------------------------------------------------------
// The start camera's intro pose, fixed by the game logic.
inline constexpr rt::Vector3 kStartCameraPos{0, 32, -27};
inline constexpr float kStartCameraPitch = 40;
// The start camera's pose at the counter, where a day start moves it: the pitch and size are
// the logic's; the position frames the truck's counter (see CounterCameraPos), which the
// logic's own position (40, 20, -8.3) would leave 40 units to the left, off the picture.
inline constexpr float kCounterCameraPitch = 25;
inline constexpr float kCounterCameraSize = 5;
// The middle of the serving window and its counter, from the truck's origin.
inline constexpr rt::Vector3 kTruckCounterView{1.0f, 3.3f, -1.8f};
// The start world's ground, and the truck on it: on the intro camera's line of sight, a little
// above the middle of the picture so that the start button fits over the road below it.
inline constexpr float kStartGroundY = -40;
inline constexpr rt::Vector3 kStartTruckPos{0, kStartGroundY, 57.5f};
// The drive-off scenery is the start world moved this far towards the start camera along its
// line of sight: it draws at the same place on the screen and covers the start world while the
// cut-scene plays (the start view may already show the new theme behind it).
inline constexpr float kDriveOffNearer = 20;
// Where the drive-off logic takes the truck, in its parent's space.
inline constexpr rt::Vector3 kDriveOffTarget{-51.25f, -0.12f, 93.18f};
// The drive-off parent is scaled and turned so that this local target lies off the left edge
// of the picture, straight along the road.
inline constexpr float kDriveOffScale = 0.12f;
// How far the truck dips when it bobs (the logic moves its local y to 0).
inline constexpr float kTruckBob = 0.15f;

}  // namespace scene::layout
