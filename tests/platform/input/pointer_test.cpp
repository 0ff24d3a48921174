/*
 * Sends queued presses, moves and releases through the engine's input and checks which objects
 * hear of them. A world point is turned into a pixel by a camera, the engine casts a ray back from
 * that pixel, and probes on the box that was hit append their names to the shared calls list.
 * Queued input takes effect only when a frame runs, and calls keeps growing until a test clears
 * it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/physics_fixture.h"
#include "platform/render/camera.h"

namespace rt {
namespace {

using testing::Calls;

// Orthographic cameras at z = -10 looking along +z, showing 10 world units of height.
class PointerTest : public ::testing::Test, public testing::PhysicsFixture {
protected:
    Camera& MakeCamera(const std::string& name, float depth,
                       uint32_t cullingMask = PhysicsWorld::kAllLayers) {
        GameObject& o = ActiveScene().CreateObject(name);
        o.SetPosition({0, 0, -10});
        Camera& c = o.AddComponent<Camera>();
        c.orthographic = true;
        c.orthographicSize = 5;
        c.depth = depth;
        c.cullingMask = cullingMask;
        return c;
    }
    // The pixel depends on the camera's rect as well as its position, so pass the camera whose
    // view is meant.
    static Vector2 PixelOf(const Camera& c, const Vector3& world) {
        return c.WorldToScreenPoint(world).XY();
    }
    // A press and release over `pixel` in two frames.
    void Tap(Vector2 pixel) {
        // The press is handled in the first frame and the release in the second, so the probes
        // report a down and an up with no drag between.
        engine.GetInput().QueuePress(pixel);
        Frames(1);
        engine.GetInput().QueueRelease(pixel);
        Frames(1);
    }
};

TEST_F(PointerTest, DragAndReleaseGoToThePressedObjectWhereverThePointerGoes) {
    Camera& cam = MakeCamera("Camera", 0);
    GameObject& piece = Box("Piece", {0, 0, 0}, {1, 1, 1});
    ProbeOn(piece);
    ProbeOn(piece);
    ProbeOn(Box("Other", {2, 2, 0}, {1, 1, 1}));
    Input& input = engine.GetInput();
    input.QueuePress(PixelOf(cam, {0, 0, 0}));
    Frames(1);
    EXPECT_EQ(calls, (Calls{"Piece.PointerDown", "Piece.PointerDown"}));
    calls.clear();
    Frames(1);  // held still: the drag still comes, once per frame
    input.QueueMove(PixelOf(cam, {2, 2, 0}));
    Frames(1);
    // Two frames with the button held, one still and one moved, times two probes on Piece make
    // four calls. Other lies under the pointer in the second frame and hears nothing.
    EXPECT_EQ(calls, (Calls(4, "Piece.PointerDrag")));
    calls.clear();
    input.QueueRelease(PixelOf(cam, {2, 2, 0}));
    Frames(2);
    EXPECT_EQ(calls, (Calls{"Piece.PointerUp", "Piece.PointerUp"}));
    calls.clear();
    // Press and release in one frame: no drag in between.
    input.QueuePress(PixelOf(cam, {0, 0, 0}));
    // No box stands at (3, -3), so the release is delivered without anything under the pointer.
    input.QueueRelease(PixelOf(cam, {3, -3, 0}));
    Frames(2);
    EXPECT_EQ(calls, (Calls{"Piece.PointerDown", "Piece.PointerDown", "Piece.PointerUp",
                            "Piece.PointerUp"}));
}

TEST_F(PointerTest, PressesSkipIgnoreRaycastLayerDisabledAndHiddenCollidersButHitTriggers) {
    Camera& cam = MakeCamera("Camera", 0);
    GameObject& front = Box("Front", {0, 0, 0}, {1, 1, 1});
    GameObject& back = Box("Back", {0, 0, 5}, {1, 1, 1});
    ProbeOn(front);
    ProbeOn(back);
    auto* collider = front.GetComponent<BoxCollider>();
    struct Case {
        const char* name;
        std::function<void(bool)> set;  // true: apply, false: undo
        const char* receiver;
    };
    // Front at z = 0 covers Back at z = 5 as seen from z = -10. A row that takes Front out of the
    // ray therefore shows as a call on Back, not as silence.
    std::vector<Case> cases{
        {"plain", [](bool) {}, "Front"},
        {"ignore raycast layer", [&](bool on) { front.SetLayer(on ? 2 : 0); }, "Back"},
        {"trigger", [&](bool on) { collider->isTrigger = on; }, "Front"},
        {"disabled", [&](bool on) { collider->SetEnabled(!on); }, "Back"},
        {"hidden", [&](bool on) { front.SetActive(!on); }, "Back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(true);
        calls.clear();
        Tap(PixelOf(cam, {0, 0, 0}));
        EXPECT_EQ(calls, (Calls{std::string(c.receiver) + ".PointerDown",
                                std::string(c.receiver) + ".PointerUp"}));
        c.set(false);
    }
    // A layer-2 collider alone is not pressed.
    back.SetActive(false);
    front.SetLayer(2);
    calls.clear();
    Tap(PixelOf(cam, {0, 0, 0}));
    EXPECT_TRUE(calls.empty());
}

TEST_F(PointerTest, TheHighestDepthCameraWhoseRayHitsWins) {
    Camera& low = MakeCamera("LowCamera", 0);
    Camera& high = MakeCamera("HighCamera", 5, 1u << 5);
    high.rect = {0, 0, 0.5f, 1};  // the left half of the screen
    GameObject& world = Box("World", {0, 0, 5}, {20, 20, 1});
    GameObject& ui = Box("Ui", {-1, 0, 0}, {1, 1, 1});
    ui.SetLayer(5);
    Box("UiRight", {1, 0, 0}, {1, 1, 1}).SetLayer(5);
    ProbeOn(world);
    ProbeOn(ui);
    ProbeOn(*ActiveScene().Find("UiRight"));
    auto down = [&](const Camera& c, const Vector3& at) {
        calls.clear();
        Tap(PixelOf(c, at));
        return calls.empty() ? std::string() : calls.front();
    };
    EXPECT_EQ(down(high, {-1, 0, 0}), "Ui.PointerDown");
    // Outside the high camera's rect the low camera answers, though it sees UiRight too.
    EXPECT_EQ(down(low, {1, 0, 0}), "UiRight.PointerDown");
    // Now only layer 0 is visible to the low camera, so its ray passes UiRight on layer 5 and
    // reaches World behind it.
    low.cullingMask = 1u << 0;
    EXPECT_EQ(down(low, {1, 0, 0}), "World.PointerDown");
    // Where the high camera's ray misses, the next camera down answers.
    EXPECT_EQ(down(high, {-0.5f, 3, 0}), "World.PointerDown");
    // A disabled or hidden camera is not asked.
    high.SetEnabled(false);
    // The low camera still sees layer 0 only, so the press falls through Ui to World.
    // Ui.PointerDown here would mean the disabled camera had been asked.
    EXPECT_EQ(down(high, {-1, 0, 0}), "World.PointerDown");
    high.SetEnabled(true);
    high.Object().SetActive(false);
    EXPECT_EQ(down(high, {-1, 0, 0}), "World.PointerDown");
}

TEST_F(PointerTest, APressedObjectHiddenOrDestroyedMeanwhileIsSkipped) {
    Camera& cam = MakeCamera("Camera", 0);
    GameObject& hidden = Box("Hidden", {-2, 0, 0}, {1, 1, 1});
    ProbeOn(hidden);
    Input& input = engine.GetInput();
    input.QueuePress(PixelOf(cam, {-2, 0, 0}));
    Frames(1);
    hidden.SetActive(false);
    Frames(1);
    input.QueueRelease(PixelOf(cam, {-2, 0, 0}));
    Frames(1);
    EXPECT_EQ(calls, (Calls{"Hidden.PointerDown"}));

    calls.clear();
    GameObject& doomed = Box("Doomed", {2, 0, 0}, {1, 1, 1});
    // The first probe destroys its own object while the press is being delivered. The second probe
    // must still get its PointerDown, but no drag or up may follow. The reference doomed must not
    // be used once the frames have run.
    ProbeOn(doomed).onPointerDown = [&] { ActiveScene().Destroy(doomed); };
    ProbeOn(doomed);
    input.QueuePress(PixelOf(cam, {2, 0, 0}));
    Frames(2);
    input.QueueRelease(PixelOf(cam, {2, 0, 0}));
    Frames(1);
    EXPECT_EQ(calls, (Calls{"Doomed.PointerDown", "Doomed.PointerDown"}));
}

}  // namespace
}  // namespace rt
