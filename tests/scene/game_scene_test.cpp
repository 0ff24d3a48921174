// The game scene as built: what the managers are given, the children the station logic indexes,
// what each camera sees, and that the scene runs and draws without complaint.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "chopping/reset_slice_obj.h"
#include "chopping/slice_obj_move.h"
#include "chopping/slice_pooling_manager.h"
#include "chopping/slicer_plane.h"
#include "controls/ux_manager.h"
#include "core/event_manager.h"
#include "core/stage_manager.h"
#include "core/timer.h"
#include "core/truck_move.h"
#include "food/food_controller.h"
#include "food/food_object.h"
#include "food/food_real_object.h"
#include "food/grill_position_check.h"
#include "platform/frame/draw_list.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"
#include "scene/day_label.h"
#include "scene/game_scenes.h"
#include "scene/layout.h"
#include "services/facebook_manager.h"
#include "services/retention.h"
#include "support/game_fixture.h"

namespace {

using testsupport::GameFixture;
namespace layout = scene::layout;

// The instance is dereferenced unchecked, so a GameFixture has to exist before this is called.
// Fetch the reference again after a relaunch or an erase, as the tests below do, because it may
// then be a different stage manager.
StageManager& Stage() {
    return *StageManager::instance;
}

// The gtest ASSERT macros need a function returning void, so a lookup that returns a reference has
// to use EXPECT. The path is reported first and the dereference follows regardless, so the message
// is the clue to a wrong path.
rt::Camera& CameraAt(GameFixture& game, std::string_view path) {
    rt::GameObject* object = game.Scene().Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object->GetComponent<rt::Camera>();
}

// Gives pixels, the same unit as PixelRect and the tap distances. The depth in z is dropped, so
// callers compare places in the picture and not distance from the camera.
rt::Vector2 Screen(const rt::Camera& camera, const rt::Vector3& world) {
    rt::Vector3 p = camera.WorldToScreenPoint(world);
    return {p.x, p.y};
}

// Points exactly on the border count as inside. The test uses the camera's own pixel rectangle, so
// it holds for whatever part of the screen the camera draws to.
bool OnScreen(const rt::Camera& camera, const rt::Vector3& world) {
    rt::Vector2 p = Screen(camera, world);
    rt::Rect r = camera.PixelRect();
    return p.x >= r.x && p.x <= r.XMax() && p.y >= r.y && p.y <= r.YMax();
}

// World-space corners of every mesh drawn below `root`.
std::vector<rt::Vector3> MeshCorners(const rt::GameObject& root) {
    // These are the corners of each mesh's local bounding box carried through its matrix, not real
    // vertices. The box encloses the shape, so if the corners are on screen the mesh is too, while
    // a corner off screen need not mean that a vertex is.
    std::vector<rt::Vector3> corners;
    // Passing true takes in hidden objects as well, so parts that are switched off still count
    // towards the extent.
    for (const rt::MeshFilter* filter : root.GetComponentsInChildren<rt::MeshFilter>(true)) {
        rt::Bounds b = filter->mesh->GetBounds();
        const rt::Matrix4x4& m = filter->Object().LocalToWorldMatrix();
        // The three low bits of i choose max or min for x, y and z. For i = 5, binary 101, the
        // corner is (max x, min y, max z), and 0 to 7 cover each combination once.
        for (int i = 0; i < 8; ++i)
            corners.push_back(
                m.MultiplyPoint3x4({i & 1 ? b.Max().x : b.Min().x, i & 2 ? b.Max().y : b.Min().y,
                                    i & 4 ? b.Max().z : b.Min().z}));
    }
    return corners;
}

// The middle of the meshes drawn below `root`, in world space.
rt::Vector3 MeshCentre(const rt::GameObject& root) {
    // The box starts at the first corner with no size. Starting from a default box at the origin
    // would pull the centre towards (0, 0, 0). At least one mesh must lie below `root`, since
    // front() on an empty vector is undefined.
    rt::Bounds bounds{MeshCorners(root).front(), {}};
    for (const rt::Vector3& c : MeshCorners(root))
        bounds.Encapsulate(c);
    // This is the middle of the enclosing box, not an average over corners, so many small meshes
    // on one side do not shift it beyond the extent they add.
    return bounds.center;
}

TEST(GameSceneTest, TheStageManagerHoldsEveryStageObjectOnce) {
    GameFixture game("stage-objects");
    StageManager& s = Stage();
    std::vector<rt::GameObject*> all;
    // The parameter is generic so that one lambda can append containers of different types and
    // lengths.
    auto add = [&all](const auto& objects) {
        all.insert(all.end(), objects.begin(), objects.end());
    };
    add(s.plates), add(s.grill), add(s.board), add(s.fried), add(s.juice), add(s.boxSets);
    add(s.sakuraObj), add(s.themeBGObj), add(s.startThemeBGObj);
    all.insert(all.end(), {s.waffle, s.candy, s.trashTong});
    // Nulls are counted first because the next check alone would accept a single null as one more
    // distinct value. An object stored in two fields makes the set shorter than the vector, and
    // the fixed total notices a list that has grown or shrunk.
    EXPECT_EQ(std::count(all.begin(), all.end(), nullptr), 0);
    EXPECT_EQ(std::set<rt::GameObject*>(all.begin(), all.end()).size(), all.size());
    EXPECT_EQ(all.size(), 29u);

    // ASSERT ends the test here if the manager is absent, so the member accesses that follow never
    // go through a null instance.
    ASSERT_TRUE(UXManager::instance.Get());
    EXPECT_EQ(UXManager::instance->startBtn, game.Scene().Find("Interface/StartView/StartBtn"));
    EXPECT_EQ(UXManager::instance->breakTimeBtn,
              game.Scene().Find("Interface/StartView/BreakTimeBtn"));
    ASSERT_TRUE(FacebookManager::instance.Get());
    // The reference must be to the Retention on the manager's own object, so a second one
    // elsewhere in the scene would not satisfy this.
    EXPECT_EQ(FacebookManager::instance->retention,
              FacebookManager::instance->Object().GetComponent<Retention>());
}

TEST(GameSceneTest, EveryObjectHasItsOwnReadablePath) {
    GameFixture game("paths");
    const std::vector<rt::GameObject*> objects = game.Scene().AllObjects();
    for (rt::GameObject* object : objects) {
        const std::string& name = object->Name();
        EXPECT_FALSE(name.empty());
        // The runtime appends "_2", "_3"... to a name a sibling already has: a clash.
        EXPECT_EQ(name.find('_'), std::string::npos) << object->Path();
        // A round trip: the path is looked up and has to lead back to this same object. If two
        // objects shared a path, Find could return only one of them and the other would fail here.
        EXPECT_EQ(game.Scene().Find(object->Path()), object) << object->Path();
    }
    // A floor on the count, without which the loop above would also pass on an almost empty scene.
    EXPECT_GT(objects.size(), 500u);  // the stacks are there
}

TEST(GameSceneTest, TheDriveOffHoldsTheFourSceneriesThenTheTruckAndAFadeThatLetsTapsThrough) {
    GameFixture game("drive-off");
    ASSERT_TRUE(TruckMove::instance.Get());
    rt::GameObject& move = TruckMove::instance->Object();
    // The parent is hidden while the truck below it is active in itself, so activating the parent
    // alone brings the truck into view. The four sceneries are each hidden too and need their own
    // activation.
    EXPECT_FALSE(move.ActiveSelf());
    ASSERT_EQ(move.ChildCount(), 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(move.GetChild(i)->ActiveSelf()) << i;
    // The child order is a contract: 0 to 3 are the sceneries and 4 is the truck. Inserting a
    // child before it would shift the index that the next test also uses.
    EXPECT_EQ(move.GetChild(4)->Name(), "Truck");
    EXPECT_TRUE(move.GetChild(4)->ActiveSelf());

    rt::Image* fade = TruckMove::instance->moveFade;
    ASSERT_NE(fade, nullptr);
    EXPECT_FALSE(fade->raycastTarget);
    EXPECT_FALSE(fade->Object().ActiveSelf());
    rt::Rect covered = fade->GetRectTransform()->ScreenRect();
    // The rectangle is compared exactly, so the fade must cover the full 1080 by 1920 screen with
    // no margin.
    EXPECT_EQ(covered, rt::Rect(0, 0, 1080, 1920));
    // Above every other canvas.
    const auto canvases = game.Engine().Ui().CanvasesInDrawOrder();
    // back() needs a non-empty list, hence the ASSERT. The last canvas in draw order is painted
    // over the others.
    ASSERT_FALSE(canvases.empty());
    EXPECT_EQ(&canvases.back()->Object(), game.Scene().Find("FadeOverlay"));
}

TEST(GameSceneTest, TheTruckDrivesOffFromWhereTheStartViewShowsItAndLeavesThePicture) {
    GameFixture game("drive-path");
    game.Seconds(1.1);  // the start camera's intro sweep
    const rt::Camera& camera = CameraAt(game, scene::kStartCameraPath);
    rt::GameObject& truck = *TruckMove::instance->Object().GetChild(4);
    const rt::GameObject& parked = *game.Scene().Find("StartView/Truck");
    // There are two trucks, the parked one of the start view and the moving one. They must project
    // less than a pixel apart, or the truck would visibly jump when one takes over from the other.
    EXPECT_LT((Screen(camera, truck.Position()) - Screen(camera, parked.Position())).Magnitude(),
              1.0f);
    for (const rt::Vector3& corner : MeshCorners(parked))
        EXPECT_TRUE(OnScreen(camera, corner));

    // The theme number is set before the activation, so it is already in place when the drive
    // begins.
    TruckMove::instance->moveThemeNum = 0;
    TruckMove::instance->Object().SetActive(true);
    // Despite its name this ends up as the smallest value, over the frames, of the truck's right
    // edge. It starts far to the right so that the first frame replaces it.
    float furthestRight = 1e9f;
    // Runs for at most 180 frames and stops early once the drive-off object has hidden itself, so
    // a drive that never finishes cannot hang the test.
    for (int frame = 0; frame < 3 * 60 && TruckMove::instance->Object().ActiveSelf(); ++frame) {
        game.Frames(1);
        float right = -1e9f;
        // The rightmost corner stands for the whole truck: once it is left of pixel 0, so are all
        // the others. Right edges of 900, 300 and -40 in successive frames leave -40 in
        // `furthestRight`, which passes.
        for (const rt::Vector3& corner : MeshCorners(truck))
            right = std::max(right, Screen(camera, corner).x);
        furthestRight = std::min(furthestRight, right);
    }
    // At the end of its drive the whole truck is past the left edge.
    EXPECT_LT(furthestRight, 0.0f);
}

TEST(GameSceneTest, GrillSlotsLieWhereATapOverThemChoosesThem) {
    GameFixture game("grill");
    StageManager& s = Stage();
    const rt::Camera& camera = CameraAt(game, scene::kPlayCameraPath);
    // One row per grill: its index in StageManager, the fireCnt it must carry, how many of its
    // first children are slots, and the pixel distance to check them against.
    struct Case {
        int grill, fireCnt, slots;
        float nearPixels;  // the slot logic's "near the middle" distance
    };
    for (Case c : {Case{0, 0, 3, 132.5f}, Case{1, 1, 2, 50.5f}}) {
        rt::GameObject& grill = *s.grill[c.grill];
        SCOPED_TRACE(grill.Path());
        GrillPositionCheck* check = grill.GetComponent<GrillPositionCheck>();
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->fireCnt, c.fireCnt);
        EXPECT_EQ(check->subCam, &camera);
        // Offsets are taken in pixels from the grill's projected middle, because the distance they
        // are compared with is in pixels too. Moving the camera or changing its size therefore
        // affects this test even if the grill stays put.
        const float middle = Screen(camera, grill.Position()).x;
        std::vector<float> offsets;
        for (int i = 0; i < c.slots; ++i) {
            rt::GameObject* slot = grill.GetChild(i);
            // A slot at the world origin would be one that was never placed.
            EXPECT_NE(slot->Position(), rt::Vector3::Zero());
            offsets.push_back(Screen(camera, slot->Position()).x - middle);
        }
        // Left to right; the outer slots lie beyond the near distance, the middle one within it.
        EXPECT_TRUE(std::is_sorted(offsets.begin(), offsets.end()));
        // For the three-slot grill, offsets of -200, 10 and 200 pass, but a first slot at -120
        // fails: it lies within 132.5 of the middle, where a tap could not be told from one on the
        // centre slot.
        EXPECT_LT(offsets.front(), -c.nearPixels);
        EXPECT_GT(offsets.back(), c.nearPixels);
        // The two-slot grill has no centre slot, so offsets[1] is already its outer right one and
        // must not be held to the near distance.
        if (c.slots == 3) {
            EXPECT_LE(std::abs(offsets[1]), c.nearPixels);
        }
        // Food touches the grill on its cooking surface, a collider tagged "Grill".
        std::vector<rt::Collider*> surfaces;
        for (rt::Collider* collider : grill.GetComponentsInChildren<rt::Collider>(true))
            if (collider->Object().CompareTag("Grill")) surfaces.push_back(collider);
        // Exactly one surface is required, and it must be known to exist before surfaces[0] is
        // read. It has to be solid, and level with the slots to within 0.1, so that food placed at
        // a slot meets it.
        ASSERT_EQ(surfaces.size(), 1u);
        EXPECT_FALSE(surfaces[0]->isTrigger);
        EXPECT_NEAR(surfaces[0]->Object().Position().y, grill.GetChild(0)->Position().y, 0.1f);
    }
}

TEST(GameSceneTest, FryerBasketsTurnAboutTheFryerAndHangUnderTheFlightTargets) {
    GameFixture game("fryer");
    // One entry in targetX per basket, left to right, which also tells how many of the fryer's
    // first children are baskets.
    struct Case {
        int fryer;
        std::vector<float> targetX;
    };
    for (const Case& c : {Case{0, {3.06f}}, Case{1, {1.1f, 3.06f}}}) {
        rt::GameObject& fryer = *Stage().fried[c.fryer];
        SCOPED_TRACE(fryer.Path());
        for (size_t i = 0; i < c.targetX.size(); ++i) {
            rt::GameObject& basket = *fryer.GetChild(static_cast<int>(i));
            // The basket's pivot sits on the fryer's axis and only its wire mesh lies off to the
            // side, so rotating the basket swings the wire around the fryer. An offset in x or z
            // here would move the centre of that turn.
            EXPECT_EQ(basket.LocalPosition().x, 0);
            EXPECT_EQ(basket.LocalPosition().z, 0);
            // The wire's mesh centre is measured because the basket's own position is the shared
            // pivot and says nothing about where the food would land.
            rt::Vector3 look = MeshCentre(*basket.Find("Wire"));
            EXPECT_NEAR(look.x, c.targetX[i], 0.1f);
            EXPECT_NEAR(look.z, 4.5f, 0.3f);
            EXPECT_LT(look.y, 5.0f);
        }
        // A two-basket fryer stands one unit to the right of its first target. Fryer 1 is
        // therefore expected near x = 2.1, since 2.1 - 1 = 1.1, and fryer 0 near 3.06 with no
        // shift.
        EXPECT_NEAR(fryer.Position().x + (c.targetX.size() == 2 ? -1 : 0), c.targetX.front(), 0.1f);
    }
}

TEST(GameSceneTest, JuiceMachinesHaveTheirPartsAndARackOf24EmptyCups) {
    GameFixture game("juice");
    for (int m = 0; m < 2; ++m) {
        rt::GameObject& machine = *Stage().juice[m];
        SCOPED_TRACE(machine.Path());
        // Six children are the least that make the index 5 used for the rack valid.
        ASSERT_GE(machine.ChildCount(), 6);
        for (int part : {1, 2}) {
            rt::MeshRenderer* renderer = machine.GetChild(part)->GetComponent<rt::MeshRenderer>();
            ASSERT_NE(renderer, nullptr) << part;
            EXPECT_EQ(renderer->materials.size(), 1u);
        }
        // The two parts must not share a material object, or changing the colour of one would
        // change the other as well.
        EXPECT_NE(machine.GetChild(1)->GetComponent<rt::MeshRenderer>()->materials[0],
                  machine.GetChild(2)->GetComponent<rt::MeshRenderer>()->materials[0]);
        EXPECT_NE(machine.GetChild(2)->GetComponent<rt::MeshRenderer>()->materials[0]->mainTexture,
                  nullptr);
        EXPECT_NEAR(machine.GetChild(1)->LocalPosition().y, -0.7f, 1e-5f);  // the tank starts empty
        rt::GameObject& rack = *machine.GetChild(5);
        ASSERT_EQ(rack.ChildCount(), 24);
        // Collects material addresses, not colours. A set of 24 at the end proves that each cup's
        // juice has its own material, so tinting one drink leaves the rest of the rack alone.
        std::set<const rt::Material*> juices;
        for (int i = 0; i < 24; ++i) {
            rt::GameObject& cup = *rack.GetChild(i);
            // Only the first cup of the rack is showing at the start; the other 23 are present but
            // hidden.
            EXPECT_EQ(cup.ActiveSelf(), i == 0) << i;
            rt::GameObject* juice = cup.GetChild(1);
            ASSERT_NE(juice, nullptr);
            // An empty cup is one whose juice is scaled to nothing, while the juice object itself
            // still exists and can be indexed.
            EXPECT_EQ(juice->LocalScale(), rt::Vector3::Zero());
            juices.insert(juice->GetComponent<rt::MeshRenderer>()->materials[0].get());
            // The cup logic sides a cup by its x: from 2 on it is the right machine's.
            EXPECT_EQ(cup.Position().x >= 2, m == 1);
        }
        EXPECT_EQ(juices.size(), 24u);
    }
    // The two tanks need separate materials as well, so that each machine can show a different
    // juice.
    EXPECT_NE(Stage().juice[0]->GetChild(1)->GetComponent<rt::MeshRenderer>()->materials[0],
              Stage().juice[1]->GetChild(1)->GetComponent<rt::MeshRenderer>()->materials[0]);
}

TEST(GameSceneTest, WaffleStacksHold24HiddenWafflesOnTheirIronsInBothThemes) {
    GameFixture game("waffle");
    StageManager& s = Stage();
    rt::GameObject& station = *s.waffle;
    // Children come in left and right pairs: 2 and 3 are the batter, 4 and 5 the stacks, which is
    // why `side` is added to the first of each pair.
    ASSERT_GE(station.ChildCount(), 6);
    for (int side = 0; side < 2; ++side) {
        EXPECT_FALSE(station.GetChild(2 + side)->ActiveSelf());  // batter
        rt::GameObject& stack = *station.GetChild(4 + side);
        ASSERT_EQ(stack.ChildCount(), 24);
        for (rt::GameObject* waffle : stack.Children()) {
            EXPECT_FALSE(waffle->ActiveSelf());
            // With no offset of its own, each waffle takes its place from the stack, so the
            // stack's position checked below is also where its waffles lie.
            EXPECT_EQ(waffle->LocalPosition(), rt::Vector3::Zero());
        }
    }
    // The waffle logic frees the right iron for a waffle from x -2.11 on.
    for (const rt::Vector3& place : s.wafflePos) {
        // The station is moved by hand to each stored place because the left and right test uses
        // world x. The stacks are its children and follow, so each theme's place must keep -2.11
        // between them, with the boundary itself counting as the right side.
        station.SetPosition(place);
        EXPECT_LT(station.GetChild(4)->Position().x, -2.11f);
        EXPECT_GE(station.GetChild(5)->Position().x, -2.11f);
        // The bowl pours from (iron x, 2.89, 4.328): the iron lies under it.
        EXPECT_NEAR(station.GetChild(4)->Position().z, 4.328f, 0.1f);
        EXPECT_LT(station.GetChild(4)->Position().y, 2.89f);
    }
}

TEST(GameSceneTest, CandyHeadsHoldAHiddenEffectAndTenHiddenCandiesPerColour) {
    GameFixture game("candy");
    rt::GameObject& machine = *Stage().candy;
    for (int side = 0; side < 2; ++side) {
        rt::GameObject& head = *machine.GetChild(side);
        SCOPED_TRACE(head.Path());
        // Four children are needed for the fixed indices that follow: 2 is the effect and 3 the
        // pool.
        ASSERT_GE(head.ChildCount(), 4);
        EXPECT_FALSE(head.GetChild(2)->ActiveSelf());
        EXPECT_NE(head.GetChild(2)->GetComponent<rt::ParticleSystem>(), nullptr);
        rt::GameObject& pool = *head.GetChild(3);
        // Each holder stands for one colour, so a head has 2 x 10 candies and the machine 40.
        ASSERT_EQ(pool.ChildCount(), 2);
        for (rt::GameObject* holder : pool.Children()) {
            ASSERT_EQ(holder->ChildCount(), 10);
            for (rt::GameObject* candy : holder->Children()) {
                EXPECT_FALSE(candy->ActiveSelf());
                // Hidden and also scaled to zero: activating a candy does not yet give it a size,
                // so whatever shows it must scale it too. The floss two levels down starts the
                // same way.
                EXPECT_EQ(candy->LocalScale(), rt::Vector3::Zero());
                rt::GameObject* stick = candy->GetChild(0);
                // Checked before the next line goes through it to reach the floss.
                ASSERT_NE(stick, nullptr);
                ASSERT_NE(stick->GetChild(0), nullptr);  // the floss
                EXPECT_EQ(stick->GetChild(0)->LocalScale(), rt::Vector3::Zero());
            }
        }
    }
    // The left head's timer hangs to the left of the right one's.
    EXPECT_LT(machine.GetChild(0)->Position().x, machine.GetChild(1)->Position().x);
}

TEST(GameSceneTest, PlatesHaveAGuestSpotBehindThemAndFourLooksTheLandOneIgnoredByThePlate) {
    GameFixture game("plates");
    for (rt::GameObject* plate : Stage().plates) {
        SCOPED_TRACE(plate->Path());
        ASSERT_GE(plate->ChildCount(), 5);
        // Child 0 is a bare marker for a position. It lies at a greater z than the plate, which is
        // further back, and carries no renderer, so nothing is drawn there.
        rt::GameObject& spot = *plate->GetChild(0);
        EXPECT_GT(spot.Position().z, plate->Position().z);
        EXPECT_TRUE(spot.GetComponentsInChildren<rt::MeshRenderer>(true).empty());
        // Hidden looks are searched too, since they must all have something to draw whichever one
        // is showing.
        for (int look = 1; look <= 4; ++look)
            EXPECT_FALSE(
                plate->GetChild(look)->GetComponentsInChildren<rt::MeshRenderer>(true).empty());
        // Food rests on every look; the plate's logic ignores children 1..3 and the land look's
        // layer, so none of them is taken for food served.
        for (int look = 1; look <= 4; ++look) {
            rt::Collider* surface = plate->GetChild(look)->GetComponent<rt::Collider>();
            ASSERT_NE(surface, nullptr) << look;
            EXPECT_FALSE(surface->isTrigger);
        }
        // The renderers below the land look are checked as well as its root, because a layer
        // belongs to a single object and is not taken over by its children.
        EXPECT_EQ(plate->GetChild(4)->Layer(), layout::kPlateIgnoredLayer);
        for (rt::MeshRenderer* r :
             plate->GetChild(4)->GetComponentsInChildren<rt::MeshRenderer>(true))
            EXPECT_EQ(r->Object().Layer(), layout::kPlateIgnoredLayer);
        // The plate's own collider is a trigger and the looks' are solid: food comes to rest on a
        // look and is noticed by the plate as it overlaps the trigger.
        rt::Collider* catcher = plate->GetComponent<rt::Collider>();
        ASSERT_NE(catcher, nullptr);
        EXPECT_TRUE(catcher->isTrigger);
    }
}

TEST(GameSceneTest, EachCameraSeesItsOwnWorld) {
    GameFixture game("cameras");
    game.Seconds(1.1);  // the start camera's intro sweep
    rt::Camera& play = CameraAt(game, scene::kPlayCameraPath);
    rt::Camera& start = CameraAt(game, scene::kStartCameraPath);
    EXPECT_EQ(game.Engine().Cameras().size(), 2u);
    EXPECT_TRUE(play.orthographic);
    EXPECT_TRUE(start.orthographic);
    EXPECT_FLOAT_EQ(start.orthographicSize, 10);
    // Distance and angle are compared with a small tolerance because the camera arrives here
    // through an animation. The order matters: before the sweep has run it would not be in this
    // pose yet.
    EXPECT_LT(rt::Vector3::Distance(start.Object().Position(), {0, 32, -27}), 1e-4f);
    EXPECT_LT(rt::Quaternion::Angle(start.Object().Rotation(), rt::Quaternion::Euler(40, 0, 0)),
              0.01f);
    // The camera with the greater depth is drawn later, so while both are active the start view
    // covers the play field.
    EXPECT_GT(start.depth, play.depth);
    // A culling mask has one bit per layer. The start camera has this bit alone and the play
    // camera lacks it, so no layer is drawn by both.
    const uint32_t startLayer = 1u << layout::kStartViewLayer;
    EXPECT_EQ(start.cullingMask, startLayer);
    EXPECT_EQ(play.cullingMask & startLayer, 0u);

    const rt::GameObject* startView = game.Scene().Find("StartView");
    for (rt::GameObject* object : game.Scene().AllObjects()) {
        if (!object->GetComponent<rt::MeshRenderer>()) continue;
        // The comparison works both ways. A mesh of the start view on another layer would vanish
        // from its camera, and a foreign mesh on this layer would turn up in the start picture.
        EXPECT_EQ(object->IsChildOf(*startView), object->Layer() == layout::kStartViewLayer)
            << object->Path();
    }
    const rt::GameObject* canvas = game.Scene().Find("Interface");
    ASSERT_NE(canvas->GetComponent<rt::Canvas>(), nullptr);
    EXPECT_EQ(canvas->GetComponent<rt::Canvas>()->ReferenceResolution(), rt::Vector2(1080, 1920));
}

TEST(GameSceneTest, ThePlayFieldCameraFramesTheCounterThePlatesAndTheBubbles) {
    GameFixture game("framing");
    const rt::Camera& camera = CameraAt(game, scene::kPlayCameraPath);
    StageManager& s = Stage();
    // Both plate layouts are gathered into one list, since the camera stays the same whichever of
    // them a day uses.
    std::vector<rt::Vector3> places(s.platesPos.begin(), s.platesPos.end());
    places.insert(places.end(), s.TwoplatesPos.begin(), s.TwoplatesPos.end());
    for (const rt::Vector3& plate : places) {
        EXPECT_TRUE(OnScreen(camera, plate)) << rt::ToString(plate);
        // The bubble is placed 4.3 above the plate, the same offset that the guest scene test
        // projects to lay the bubbles out.
        EXPECT_TRUE(OnScreen(camera, plate + rt::Vector3{0, 4.3f, 0}))
            << "bubble over " << rt::ToString(plate);
        EXPECT_TRUE(OnScreen(camera, plate + layout::kGuestSpot))
            << "guest at " << rt::ToString(plate);
    }
    // The four combinations of x and z are the corners of the counter. With all of them in the
    // picture, and the camera orthographic, the flat area between them is in it too.
    for (float x : {-4.5f, 4.6f})
        for (float z : {-1.0f, 7.9f})
            EXPECT_TRUE(OnScreen(camera, {x, layout::kCounterTop, z})) << x;
    // The can's opening and every crate of the shelves, where the food lies.
    for (const rt::Vector3& corner : MeshCorners(*s.trashTong->Find("Lid")))
        EXPECT_TRUE(OnScreen(camera, corner));
    for (rt::GameObject* set : s.boxSets)
        for (rt::GameObject* part : set->Children()) {
            // The sets have other children, such as Foods, and only the crates themselves have to
            // be fully visible.
            if (!part->Name().starts_with("Crate")) continue;
            for (const rt::Vector3& corner : MeshCorners(*part))
                EXPECT_TRUE(OnScreen(camera, corner)) << part->Path();
        }
}

TEST(GameSceneTest, TheStartViewControlsKeepTheOrderTheViewLogicIndexes) {
    GameFixture game("controls");
    rt::GameObject& view = *game.Scene().Find(scene::kStartInterfacePath);
    ASSERT_GE(view.ChildCount(), 5);
    // Indices 3 and 4 are fixed positions that the view logic relies on, so a new control has to
    // go after them and before the last child.
    EXPECT_EQ(view.GetChild(3), UXManager::instance->startBtn);
    EXPECT_EQ(view.GetChild(4), UXManager::instance->breakTimeBtn);
    // Found as the last child rather than by a number, so it lies over its siblings. Once active,
    // its full-screen image takes the taps meant for them, and it must therefore be hidden at
    // rest.
    rt::GameObject& blocker = *view.GetChild(view.ChildCount() - 1);
    EXPECT_FALSE(blocker.ActiveSelf());
    rt::Image* image = blocker.GetComponent<rt::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->raycastTarget);
    EXPECT_EQ(image->GetRectTransform()->ScreenRect(), rt::Rect(0, 0, 1080, 1920));
    // A fresh start offers the day, not the break.
    EXPECT_TRUE(UXManager::instance->startBtn->ActiveSelf());
    EXPECT_FALSE(UXManager::instance->breakTimeBtn->ActiveSelf());
}

TEST(GameSceneTest, TheResetControlAsksBeforeItErasesTheProgress) {
    GameFixture game("reset");
    // Written straight to the store so that there is progress to keep or lose: the 9 must survive
    // the first answer and be gone after the second.
    game.Store().SetInt("DayNum", 9);
    // Searches the scene on each call instead of holding on to buttons, and returns a reference
    // for Click, which is why a failed lookup is reported with EXPECT.
    auto button = [&](std::string_view path) -> rt::Button& {
        rt::GameObject* object = game.Scene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<rt::Button>();
    };
    rt::GameObject& confirm = *game.Scene().Find("Interface/ResetConfirm");
    EXPECT_FALSE(confirm.ActiveSelf());
    // Click reports whether the press got through to the button. That makes it usable both to
    // press a control and to prove that one is blocked.
    ASSERT_TRUE(game.Engine().Ui().Click(button("Interface/StartView/ResetBtn")));
    EXPECT_TRUE(confirm.ActiveSelf());
    // While it asks, the start button underneath cannot be pressed.
    EXPECT_FALSE(
        game.Engine().Ui().Click(*UXManager::instance->startBtn->GetComponent<rt::Button>()));
    ASSERT_TRUE(game.Engine().Ui().Click(button("Interface/ResetConfirm/Panel/KeepBtn")));
    EXPECT_FALSE(confirm.ActiveSelf());
    EXPECT_EQ(game.Store().GetInt("DayNum"), 9);

    game.Engine().Ui().Click(button("Interface/StartView/ResetBtn"));
    ASSERT_TRUE(game.Engine().Ui().Click(button("Interface/ResetConfirm/Panel/EraseBtn")));
    // The erase is given two frames to take effect. Afterwards the stage and the dialog are looked
    // up anew, not through `confirm`, which belongs to the scene as it was before.
    game.Frames(2);
    EXPECT_FALSE(game.Store().HasKey("DayNum"));
    EXPECT_EQ(Stage().dayNum, 0);
    EXPECT_FALSE(game.Scene().Find("Interface/ResetConfirm")->ActiveSelf());
}

TEST(GameSceneTest, TheDayLabelShowsTheDayNumberAndFollowsTheDayClear) {
    GameFixture game("day-label");
    // The stored values are handed to a fresh launch, and the label is looked up only after it, so
    // the text reflects what was loaded.
    game.LaunchWith({{"FBDayNum", 7}, {"DayNum", 6}});
    rt::Text* label =
        game.Scene().Find("Interface/StartView/DayLabel/Number")->GetComponent<rt::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "DAY 7");
    EventManager::instance->OnClearEvent(true);
    // The label is read once 1.6 seconds have passed, so it may change with a delay after the
    // event and still pass.
    game.Seconds(1.6);
    EXPECT_EQ(label->text, "DAY 8");
}

TEST(GameSceneTest, ShowDayLaysOutTheDayAndShowsThePlayField) {
    GameFixture game("show-day");
    ASSERT_TRUE(scene::ShowDay(game.Engine(), 8));
    // This reference serves the checks up to the next launch; after that the test calls Stage()
    // again.
    StageManager& s = Stage();
    EXPECT_EQ(s.dayNum, 8);
    EXPECT_TRUE(s.juice[0]->ActiveSelf());
    EXPECT_TRUE(s.themeBGObj[2]->ActiveSelf());
    EXPECT_FALSE(game.Scene().Find(scene::kStartCameraPath)->ActiveSelf());
    EXPECT_FALSE(game.Scene().Find(scene::kStartInterfacePath)->ActiveSelf());
    // A first day shows the park even when another theme was stored.
    game.LaunchWith({{"ThemeNum", 3}});
    // ThemeNum 3 is in the store at this point, yet theme 0 must be showing: the day decides here,
    // not the saved value.
    ASSERT_TRUE(scene::ShowDay(game.Engine(), 2));
    EXPECT_TRUE(Stage().themeBGObj[0]->ActiveSelf());
    EXPECT_TRUE(Stage().fried[0]->ActiveSelf());

    std::vector<std::string> lines;
    // An engine without the game scene: ShowDay must refuse with false and explain itself in a
    // single log line. The sink refers to `lines`, which is declared earlier and so outlives the
    // engine.
    rt::EngineConfig empty;
    empty.logSink = [&lines](std::string_view line) { lines.emplace_back(line); };
    rt::Engine bare(empty);
    // Taken after the engine is built, so anything it logged on starting up is not counted against
    // ShowDay.
    const size_t before = lines.size();
    EXPECT_FALSE(scene::ShowDay(bare, 3));
    EXPECT_EQ(lines.size(), before + 1);
}

TEST(GameSceneTest, TheShelvesHoldTwelveOfEachIngredientAndTwoOfEachToolInItsOwnCrate) {
    GameFixture game("shelves");
    using FoodInfo::FoodName;
    struct Case {
        int boxSet, day;
        std::vector<FoodName> crates;  // crate i holds this kind
    };
    // Each row pairs a shelf set with a day that puts it on show. The order of the crates matters,
    // since entry i is compared with the object named Crate plus i.
    const Case cases[] = {
        {0, 0, {FoodName::Meat, FoodName::Shrimp}},
        {1, 1, {FoodName::Meat, FoodName::Shrimp, FoodName::Paprika, FoodName::Tomato}},
        {2, 5, {FoodName::Salmon, FoodName::Shrimp, FoodName::Onion, FoodName::Egg}},
        {3, 8, {FoodName::Manggo, FoodName::Kiwi, FoodName::Strawberry, FoodName::Dough}},
        {4, 12, {FoodName::Doughnut, FoodName::Dough, FoodName::PinkSugar, FoodName::BlueSugar}},
    };
    // The tools go back to their crate after each use: two of each, used side by side.
    auto countOf = [](FoodName kind) {
        // With these counts set 3 expects 12 + 12 + 12 + 2 = 38 items and set 4 expects 12 + 2 + 2
        // + 2 = 18.
        return kind == FoodName::Dough || kind == FoodName::PinkSugar || kind == FoodName::BlueSugar
                   ? 2
                   : 12;
    };
    for (const Case& c : cases) {
        rt::GameObject& set = *Stage().boxSets[static_cast<size_t>(c.boxSet)];
        SCOPED_TRACE(set.Path());
        rt::GameObject* foods = set.Find("Foods");
        ASSERT_NE(foods, nullptr);
        EXPECT_NE(foods->GetComponent<FoodController>(), nullptr);
        // The day is shown before the items are gathered, because the search below leaves out
        // inactive objects and would miss a set that is still hidden.
        ASSERT_TRUE(scene::ShowDay(game.Engine(), c.day));
        game.Seconds(3);  // the heaps settle
        std::vector<FoodInfo::AllFoodInfo*> items =
            foods->GetComponentsInChildren<FoodInfo::AllFoodInfo>();
        std::vector<int> expected;
        for (FoodName kind : c.crates)
            expected.push_back(countOf(kind));
        int total = 0;
        for (int n : expected)
            total += n;
        // Compared on its own as well as per crate: a surplus item lying outside the crates would
        // not show up in `perCrate`.
        EXPECT_EQ(items.size(), static_cast<size_t>(total));
        std::vector<int> perCrate(c.crates.size());
        for (FoodInfo::AllFoodInfo* food : items) {
            SCOPED_TRACE(food->Object().Path());
            // Every item shows again at the day clear: its piece is a child of Foods.
            EXPECT_EQ(food->PieceObject()->Parent(), foods);
            // An equivalence: these three kinds must be FoodRealObject and no other kind may be,
            // so a wrong class fails in either direction.
            EXPECT_EQ(dynamic_cast<FoodRealObject*>(food) != nullptr,
                      food->myName == FoodName::Meat || food->myName == FoodName::Salmon ||
                          food->myName == FoodName::Egg);
            EXPECT_EQ(food->state, FoodInfo::State::Real);
            EXPECT_EQ(food->lastStateNum, -1);
            ASSERT_NE(food->Object().GetComponent<rt::Rigidbody>(), nullptr);
            ASSERT_NE(food->Object().GetComponent<rt::BoxCollider>(), nullptr);
            const rt::Vector3 p = food->Object().Position();
            // The item is assigned to a crate by where it came to rest, looking only at x and z
            // within half the crate's size. One that rolled out matches no crate and leaves that
            // count short in the final comparison.
            for (size_t i = 0; i < c.crates.size(); ++i) {
                const rt::Vector3 crate = set.Find("Crate" + std::to_string(i))->Position();
                if (std::abs(p.x - crate.x) > layout::kCrateSize.x / 2 ||
                    std::abs(p.z - crate.z) > layout::kCrateSize.z / 2)
                    continue;
                EXPECT_EQ(food->myName, c.crates[i]);
                EXPECT_GT(p.y, crate.y);  // lying in it, not fallen through
                ++perCrate[i];
            }
        }
        EXPECT_EQ(perCrate, expected);
    }
}

TEST(GameSceneTest, WhatTheBoardsCutIsAClosedMeshAlongTheKnifesWayThatReturnsToItsItem) {
    GameFixture game("cut-models");
    int checked = 0;
    // No day is shown in this test, so passing true is what reaches the items of the hidden sets.
    for (rt::GameObject* set : Stage().boxSets)
        for (FoodObject* food : set->GetComponentsInChildren<FoodObject>(true)) {
            if (!food->IsPossibleSlice()) continue;
            SCOPED_TRACE(food->Object().Path());
            // Only the model: when it comes back to its item it is child 0 again.
            ASSERT_EQ(food->Object().ChildCount(), 1);
            // The model hangs below the item as its only child. A second child could take index 0
            // while the model is away on the board, and this lookup would then find the wrong
            // object.
            rt::GameObject& model = *food->Object().GetChild(0);
            EXPECT_NE(model.GetComponent<ResetSliceObj>(), nullptr);
            const rt::Mesh& mesh = *model.GetComponent<rt::MeshFilter>()->mesh;
            EXPECT_TRUE(rt::IsClosed(mesh));
            // One material per submesh, so that no part of the model is left without one.
            EXPECT_EQ(model.GetComponent<rt::MeshRenderer>()->materials.size(),
                      static_cast<size_t>(mesh.SubMeshCount()));
            // Long enough along x for three of the knife's strokes, 0.175 apart.
            EXPECT_GT(mesh.GetBounds().Size().x * model.LossyScale().x, 0.35f);
            ++checked;
        }
    // Sixty in all, five kinds with twelve items each. This also keeps the test from passing when
    // the filter lets nothing through.
    EXPECT_EQ(checked, 12 * 5);
}

TEST(GameSceneTest, EachBoardHasItsPileKnifeAndTouchAreaAndThePoolHoldsFourHundredPieces) {
    GameFixture game("boards");
    UXManager& ux = *UXManager::instance;
    rt::PhysicsWorld& physics = game.Engine().Physics();
    for (size_t k = 0; k < 2; ++k) {
        rt::GameObject& board = *Stage().board[k];
        SCOPED_TRACE(board.Path());
        SliceObjMove* pile = board.GetComponent<SliceObjMove>();
        ASSERT_NE(pile, nullptr);
        // The board's pile and the UX manager's entry with the same index must be one component,
        // or a tap would work on the other board's pile.
        EXPECT_EQ(ux.sliceObj[k], pile);
        // The mask has exactly bits 8, 9 and 19 set; an additional layer fails as surely as one
        // left out.
        EXPECT_EQ(pile->mask, (1u << 8) | (1u << 9) | (1u << 19));
        // The touch area holds the pile and takes the tap, and nothing collides with it.
        rt::BoxCollider* touch = board.GetComponent<rt::BoxCollider>();
        ASSERT_NE(touch, nullptr);
        EXPECT_TRUE(touch->isTrigger);
        EXPECT_GT(touch->size.y, 0.5f);
        // All 32 layers are tried, the board's own included. Collisions are off throughout, but
        // the layer must still not be the one that raycasts skip, or the touch area could not be
        // tapped.
        for (int layer = 0; layer < 32; ++layer)
            EXPECT_TRUE(physics.GetIgnoreLayerCollision(board.Layer(), layer)) << layer;
        EXPECT_NE(board.Layer(), rt::PhysicsWorld::kIgnoreRaycastLayer);
        rt::GameObject& knife = *ux.choppingKnife[k];
        EXPECT_EQ(knife.Parent(), &board);
        EXPECT_FALSE(knife.ActiveSelf());
        auto* plane = knife.GetComponent<SlicerPlane>();
        ASSERT_NE(plane, nullptr);
        // The knife must cut the pile of the board it hangs on. Its mask is narrower than the
        // pile's: layer 9 alone.
        EXPECT_EQ(plane->sliceObj, pile);
        EXPECT_EQ(plane->mask, 1u << 9);
        EXPECT_EQ(plane->mat, knife.GetComponent<rt::MeshRenderer>()->materials.front());
        ASSERT_NE(plane->idleKnife, nullptr);
        // Child 0 is followed by the effects, so these fill the indices from 1 up, which is where
        // the loop begins.
        EXPECT_EQ(knife.ChildCount(), 1 + SlicerPlane::kEffectCount);
        for (int i = 1; i < knife.ChildCount(); ++i)
            EXPECT_NE(knife.GetChild(i)->GetComponent<rt::ParticleSystem>(), nullptr) << i;
    }
    rt::GameObject* pool = game.Scene().Find("PlayField/SlicePool");
    ASSERT_NE(pool, nullptr);
    // The pool must have its exact size, and each piece starts hidden with its components already
    // attached, so a cut can fill in a piece without adding anything to it.
    ASSERT_EQ(pool->ChildCount(), SlicePoolingManager::kPoolSize);
    for (rt::GameObject* piece : pool->Children()) {
        SCOPED_TRACE(piece->Path());
        EXPECT_FALSE(piece->ActiveSelf());
        EXPECT_NE(piece->GetComponent<rt::MeshFilter>(), nullptr);
        EXPECT_NE(piece->GetComponent<rt::MeshRenderer>(), nullptr);
        EXPECT_NE(piece->GetComponent<rt::MeshCollider>(), nullptr);
        EXPECT_NE(piece->GetComponent<rt::Rigidbody>(), nullptr);
        EXPECT_NE(piece->GetComponent<SliceObjectReset>(), nullptr);
    }
}

TEST(GameSceneTest, TheTimerRowsHoldAnElementPerSlotWithItsFillImageAsChildOne) {
    GameFixture game("timer-rows");
    UXManager& ux = *UXManager::instance;
    // Fixed row lengths, because a slot's number is used as the child index of its element.
    ASSERT_EQ(ux.timer->ChildCount(), 16);
    ASSERT_EQ(ux.fireTimer->ChildCount(), 3);
    for (rt::GameObject* row : {ux.timer, ux.fireTimer})
        for (int i = 0; i < row->ChildCount(); ++i) {
            rt::GameObject& element = *row->GetChild(i);
            SCOPED_TRACE(element.Path());
            EXPECT_FALSE(element.ActiveSelf());
            rt::Image* fill = element.GetChild(1)->GetComponent<rt::Image>();
            ASSERT_NE(fill, nullptr);
            EXPECT_EQ(fill->type, rt::ImageType::Filled);
            // Starts empty and does not take taps, so a timer lying over a station cannot swallow
            // a press meant for what is below.
            EXPECT_EQ(fill->FillAmount(), 0);
            EXPECT_FALSE(fill->raycastTarget);
            // Only the station timers fill by themselves; the grill's timers are driven.
            const bool station = row == ux.timer && i >= UXManager::kGrillSlots;
            // Elements of the timer row from kGrillSlots on must have a Timer; the earlier ones
            // and the whole fire row must not, or they would be filled by two sources at once.
            EXPECT_EQ(element.GetChild(1)->GetComponent<Timer>() != nullptr, station);
        }
    EXPECT_EQ(ux.selectPanelBG->GetComponent<rt::Button>()->interactable, false);
    EXPECT_EQ(ux.plateSelectPanel->ChildCount(), 3);
    EXPECT_EQ(ux.cookSelectPanel->ChildCount(), 2);
}

TEST(GameSceneTest, TheSceneRunsTenSecondsAndDrawsThroughBothCamerasWithoutALogLine) {
    GameFixture game("quiet");
    game.Seconds(10);
    rt::DrawListBuilder builder(game.Engine());
    // One pass per active camera is expected, and each must have opaque geometry, so a camera that
    // looks at nothing is caught even though it logs no error.
    const rt::DrawList& list = builder.Build();
    ASSERT_EQ(list.passes.size(), 2u);
    for (const rt::CameraPass& pass : list.passes)
        EXPECT_FALSE(pass.opaque.empty());
    EXPECT_NE(list.sun, nullptr);
    // Showing a day hides the start camera, so the second build must come down to a single pass.
    ASSERT_TRUE(scene::ShowDay(game.Engine(), 26));
    game.Seconds(1);
    EXPECT_EQ(builder.Build().passes.size(), 1u);  // the start camera is hidden
    // The log covers the entire test, from the launch to the late day. front() is evaluated only
    // when the check fails, and then there is a line to print.
    EXPECT_TRUE(game.log.empty()) << game.log.front();
}

}  // namespace
