/*
 * Steps the tween engine in frames of 1/60 s and checks the values it writes to scene objects,
 * materials and plain variables. A factory returns a handle, chained setters configure the tween,
 * and later frames advance it, writing its value and firing the start, update and completion
 * callbacks. Sequences take tweens over and run them on one timeline. Many tests choose the Linear
 * ease so that a value halfway through is proportional to the elapsed time and can be worked out
 * by hand.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderers.h"
#include "platform/tween/tween_targets.h"

namespace rt {
namespace {

using testing::ExpectNear;

// Direction an Euler rotation turns the forward axis to: compares rotations of any turn count.
Vector3 Facing(const Vector3& euler) {
    return Quaternion::Euler(euler) * Vector3::Forward();
}

// Counts the callbacks of one tween.
struct Calls {
    int start = 0;
    int update = 0;
    int complete = 0;
    // The callbacks capture this object, so it must stay in place and outlive the tween's last
    // callback. A later OnUpdate on the same tween replaces the counter set here.
    Tween& Watch(Tween& t) {
        return t.OnStart([this] { ++start; }).OnUpdate([this] { ++update; }).OnComplete([this] {
            ++complete;
        });
    }
};

// Runs a hook once, in its next frame update (to create tweens during the update phase).
class Hook : public Behaviour {
public:
    std::function<void()> once;

protected:
    void Update() override {
        if (!once) return;
        // The function is moved out and the member cleared before the call, so the call may store
        // a new function in it. The explicit null is needed because a moved-from std::function is
        // left in an unspecified state.
        auto call = std::move(once);
        once = nullptr;
        call();
    }
};

class TweenTest : public ::testing::Test, public testing::EngineFixture {
protected:
    void SetUp() override {
        // The parent is both offset and turned by 90 degrees, so that local and world coordinates
        // of the child differ and a test can tell a world tween from a local one.
        Scene& s = Load([](Scene& s) {
            s.CreateObject("Box").AddComponent<Hook>();
            GameObject& parent = s.CreateObject("Parent");
            parent.SetLocalPosition({10, 0, 0});
            parent.SetLocalEulerAngles({0, 90, 0});
            s.CreateObject("Child", &parent);
            s.CreateObject("Other").AddComponent<SpriteRenderer>();
        });
        box = s.Find("Box");
        child = s.Find("Parent/Child");
        other = s.Find("Other");
    }
    // Whole 1/60 s frames covering `seconds`.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
    float X() const { return box->LocalPosition().x; }
    TweenEngine& Tweens() { return engine.Tweens(); }

    // Plain pointers into the loaded scene, looked up once in SetUp; a test that destroys one of
    // these objects must not use its pointer afterwards.
    GameObject* box = nullptr;
    GameObject* child = nullptr;
    GameObject* other = nullptr;
};

// --- timing ---------------------------------------------------------------------------------

TEST_F(TweenTest, ATweenFirstAdvancesInTheFrameAfterTheOneItWasCreatedIn) {
    tween::LocalMoveX(*box, 6, 1).SetEase(Ease::Linear);  // before the first frame
    Frames(1);
    // One frame of a 6 unit per second move: 6 / 60 = 0.1.
    EXPECT_NEAR(X(), 0.1f, 1e-5);

    // Created during a frame update: that frame's tween phase leaves it alone.
    box->GetComponent<Hook>()->once = [this] {
        tween::LocalMoveY(*box, 6, 1).SetEase(Ease::Linear);
    };
    Frames(1);
    EXPECT_EQ(box->LocalPosition().y, 0);
    Frames(1);
    EXPECT_NEAR(box->LocalPosition().y, 0.1f, 1e-5);
}

TEST_F(TweenTest, ADurationZeroTweenJumpsAndCompletesOnItsFirstAdvanceNotAtCreation) {
    Calls calls;
    Tween t = tween::LocalMoveX(*box, 4, 0);
    calls.Watch(t);
    // Creation alone writes nothing, even with no duration; the jump, the start and the completion
    // all fall in the first frame.
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(calls.complete, 0);
    Frames(1);
    EXPECT_EQ(X(), 4);
    EXPECT_EQ(calls.start, 1);
    EXPECT_EQ(calls.complete, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ADelayedTweenReadsItsStartWhenTheDelayEnds) {
    Calls calls;
    Tween t = tween::LocalMoveX(*box, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    calls.Watch(t);
    Seconds(0.25);
    EXPECT_EQ(calls.start, 0);
    EXPECT_EQ(X(), 0);
    box->SetLocalPosition({5, 0, 0});  // moved during the delay: the tween starts from here
    Seconds(0.25);
    EXPECT_EQ(calls.start, 1);
    // The delay ends exactly here after 30 frames, so the tween has started but not yet moved.
    // Half a second later it is halfway from 5 to 10, at 7.5; had it read its start at creation it
    // would be at 5.
    EXPECT_NEAR(X(), 5, 1e-4);
    Seconds(0.5);
    EXPECT_NEAR(X(), 7.5f, 1e-3);
    Seconds(0.5);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(calls.start, 1);
    EXPECT_EQ(calls.complete, 1);
}

TEST_F(TweenTest, RelativeEndIsTheStartPlusTheChangeTakenWhenTheTweenStarts) {
    box->SetLocalPosition({3, 0, 0});
    tween::LocalMoveX(*box, 2, 0.5f).SetRelative().SetDelay(0.2f);
    Seconds(0.1);
    box->SetLocalPosition({5, 0, 0});
    Seconds(1);
    // The start is read at 0.2 s, after the second move, so the end is 5 + 2 = 7 and not 3 + 2 =
    // 5.
    EXPECT_EQ(X(), 7);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPausedAndOthersWait) {
    engine.GetTime().SetTimeScale(0);
    tween::LocalMoveX(*box, 6, 1).SetEase(Ease::Linear).SetRealTime();
    Calls delayed;
    Tween t = tween::LocalMoveY(*box, 6, 1).SetEase(Ease::Linear).SetDelay(0.1f);
    delayed.Watch(t);
    Seconds(0.5);
    // The real-time tween covers 6 * 0.5 = 3 units although the time scale is 0.
    EXPECT_NEAR(X(), 3, 1e-3);
    EXPECT_EQ(box->LocalPosition().y, 0);
    EXPECT_EQ(delayed.start, 0);  // its delay is game time too

    engine.GetTime().SetTimeScale(1);
    // 0.1 s of this goes to the delay, which did not run down during the pause, and the remaining
    // 0.5 s moves y halfway to 6.
    Seconds(0.6);
    EXPECT_NEAR(box->LocalPosition().y, 3, 1e-3);
}

TEST_F(TweenTest, TweensKeepRunningOnHiddenObjects) {
    tween::LocalMoveX(*box, 6, 1).SetEase(Ease::Linear);
    // Deactivating the object is not destroying it: the tween goes on writing the position.
    box->SetActive(false);
    Seconds(0.5);
    EXPECT_NEAR(X(), 3, 1e-3);
}

// --- loops ----------------------------------------------------------------------------------

TEST_F(TweenTest, LoopsReplayBounceOrAddTheChangeAndCompleteOnceAfterTheLast) {
    struct Check {
        double time;
        float x;
    };
    struct Case {
        // Worked values: at 0.25 s a 0.2 s loop is a quarter into its second pass, which gives
        // 0.25 for Restart, 0.75 for PingPong and 1.25 for Incremental. With InQuad the leg back
        // runs the progress backwards through the same curve, so it yields 0.75 squared = 0.5625
        // and not 1 - 0.0625.
        const char* name;
        LoopType type;
        int loops;
        Ease ease;
        std::vector<Check> checks;  // cumulative times; the last is the end of the last loop
    };
    // Each loop is 0.2 s of a local x tween from 0 to 1.
    const Case cases[] = {
        {"restart", LoopType::Restart, 3, Ease::Linear, {{0.1, 0.5f}, {0.25, 0.25f}, {0.6, 1}}},
        {"4 ping-pong end at the start",
         LoopType::PingPong,
         4,
         Ease::Linear,
         {{0.1, 0.5f}, {0.25, 0.75f}, {0.45, 0.25f}, {0.8, 0}}},
        {"3 ping-pong end at the end",
         LoopType::PingPong,
         3,
         Ease::Linear,
         {{0.5, 0.5f}, {0.6, 1}}},
        {"ping-pong eases each leg played back",
         LoopType::PingPong,
         2,
         Ease::InQuad,
         {{0.05, 0.0625f}, {0.25, 0.5625f}, {0.4, 0}}},
        {"incremental",
         LoopType::Incremental,
         3,
         Ease::Linear,
         {{0.25, 1.25f}, {0.5, 2.5f}, {0.6, 3}}},
        {"0 loops count as 1", LoopType::Restart, 0, Ease::Linear, {{0.1, 0.5f}, {0.2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->SetLocalPosition({0, 0, 0});
        Calls calls;
        Tween t = tween::LocalMoveX(*box, 1, 0.2f).SetEase(c.ease).SetLoops(c.loops, c.type);
        calls.Watch(t);
        double now = 0;
        for (const Check& check : c.checks) {
            // Stops one frame short of the check time, so that the completion can be shown not to
            // come early; the last frame is stepped separately. For a check at 0.1 s that is 5
            // frames and then 1.
            Seconds(check.time - now - 1.0 / 60);
            EXPECT_EQ(calls.complete, 0) << "one frame before " << check.time;
            Frames(1);
            now = check.time;
            EXPECT_NEAR(X(), check.x, 1e-4) << "at " << check.time;
        }
        EXPECT_EQ(calls.complete, 1);
        const float end = X();
        Seconds(0.5);
        // Half a second more shows that a finished tween neither moves the box nor fires again.
        EXPECT_EQ(X(), end);
        EXPECT_EQ(calls.complete, 1);
        EXPECT_EQ(calls.start, 1);
    }
}

TEST_F(TweenTest, IncrementalRotationKeepsTurningByTheSameChangeEveryLoop) {
    Calls calls;
    // 179 degrees is just below a half turn, so the short way is still the positive one. The
    // change must be kept from loop to loop: taking the short way to the running total again would
    // reverse the turn once it passed 180.
    Tween t = tween::LocalRotate(*box, {0, 179, 0}, 0.2f)
                  .SetEase(Ease::Linear)
                  .SetLoops(10, LoopType::Incremental);
    calls.Watch(t);
    Seconds(0.1);
    ExpectNear(box->Forward(), Facing({0, 89.5f, 0}));
    Seconds(0.9);  // five loops: 895 degrees
    ExpectNear(box->Forward(), Facing({0, 895, 0}), 1e-3f);
    Seconds(0.5);
    // 1.5 s is seven and a half loops: 7.5 * 179 = 1342.5 degrees. Directions are compared because
    // angles that differ by whole turns face the same way.
    ExpectNear(box->Forward(), Facing({0, 1342.5f, 0}), 1e-3f);
    EXPECT_EQ(calls.complete, 0);
    Seconds(0.5);
    ExpectNear(box->Forward(), Facing({0, 1790, 0}), 1e-3f);
    EXPECT_EQ(calls.complete, 1);
}

// --- rotation -------------------------------------------------------------------------------

TEST_F(TweenTest, RotationsTurnEachAxisTheShortWay) {
    struct Case {
        Vector3 from;
        Vector3 to;
        Vector3 halfway;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 360, 0}, {0, 0, 0}},    // to 360 from 0: no turn at all
        {{0, 350, 0}, {0, 10, 0}, {0, 0, 0}},   // +20 through 0, not -340
        {{0, 10, 0}, {0, 350, 0}, {0, 0, 0}},   // -20
        {{0, 0, 0}, {0, 0, -90}, {0, 0, -45}},  // negative targets
        {{30, 0, 0}, {-30, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.from) + " to " + ToString(c.to));
        // Sets the start for each row; the previous tween has run its full second by then, so
        // nothing else is still turning the box.
        box->SetLocalEulerAngles(c.from);
        tween::LocalRotate(*box, c.to, 1).SetEase(Ease::Linear);
        Seconds(0.5);
        // Compares the angle between the rotations and not the Euler numbers, since 360 and 0
        // degrees are the same orientation and must count as equal.
        EXPECT_LT(Quaternion::Angle(box->LocalRotation(), Quaternion::Euler(c.halfway)), 0.05f);
        Seconds(0.5);
        EXPECT_LT(Quaternion::Angle(box->LocalRotation(), Quaternion::Euler(c.to)), 0.05f);
    }
}

TEST_F(TweenTest, WorldRotationReachesTheWorldTargetUnderARotatedParent) {
    // The parent is turned by 90 degrees about y, so writing the target straight into the local
    // rotation would miss the world target.
    tween::Rotate(*child, {0, 180, 30}, 0.5f);
    Seconds(0.5);
    EXPECT_LT(Quaternion::Angle(child->Rotation(), Quaternion::Euler(0, 180, 30)), 0.05f);
}

// --- paths ----------------------------------------------------------------------------------

TEST_F(TweenTest, PathsRunAtConstantSpeedOverUnevenSegmentsAndEaseTheWholeProgress) {
    // From (0,0,0): 1 unit along x, then 3 along y; a quarter of the time is the corner.
    tween::LocalPath(*box, {{1, 0, 0}, {1, 3, 0}}, 1).SetEase(Ease::Linear);
    // World points, from the child's world position (10, 0, 0) under its turned parent.
    tween::Path(*child, {{10, 0, 2}, {10, 2, 2}}, 1).SetEase(Ease::OutQuad);
    // The local path is 1 + 3 = 4 units long and takes 1 s, so a quarter of the time covers the
    // first unit. Splitting the time equally between the segments would put the corner at 0.5 s
    // instead.
    Seconds(0.25);
    ExpectNear(box->LocalPosition(), {1, 0, 0});
    Seconds(0.25);
    ExpectNear(box->LocalPosition(), {1, 1, 0});
    // 0.75 of 4 units is 3: 2 along z and then 1 up y.
    ExpectNear(child->Position(), {10, 1, 2}, 1e-3f);  // OutQuad(0.5) = 0.75 of 4 units
    Seconds(0.5);
    ExpectNear(box->LocalPosition(), {1, 3, 0});
    ExpectNear(child->Position(), {10, 2, 2});
}

// --- kills ----------------------------------------------------------------------------------

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesToTheFinalValue) {
    struct Case {
        // The endless rows are killed at 0.5 s, that is after 2.5 loops. Completing then finishes
        // the third loop only, which leaves 3 for Incremental and 1 for Restart. With a fixed loop
        // count, completing goes to the end of the last loop, so an even PingPong lands back on 0.
        const char* name;
        int loops;
        LoopType type;
        float delay;
        double killAt;
        bool complete;
        float x;  // value right after the kill
    };
    // Local x from 0 to 1 in 0.2 s loops, Linear.
    const Case cases[] = {
        {"kill stays", 1, LoopType::Restart, 0, 0.1, false, 0.5f},
        {"complete jumps to the end", 1, LoopType::Restart, 0, 0.1, true, 1},
        {"2 ping-pong complete at the start", 2, LoopType::PingPong, 0, 0.1, true, 0},
        {"3 ping-pong complete at the end", 3, LoopType::PingPong, 0, 0.1, true, 1},
        {"incremental completes all loops", 3, LoopType::Incremental, 0, 0.1, true, 3},
        {"endless completes its current loop", -1, LoopType::Incremental, 0, 0.5, true, 3},
        {"endless restart", -1, LoopType::Restart, 0, 0.5, true, 1},
        {"during the delay", 1, LoopType::Restart, 1, 0.1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->SetLocalPosition({0, 0, 0});
        Calls calls;
        Tween t = tween::LocalMoveX(*box, 1, 0.2f)
                      .SetEase(Ease::Linear)
                      .SetDelay(c.delay)
                      .SetLoops(c.loops, c.type);
        calls.Watch(t);
        Seconds(c.killAt);
        // Taken before the kill, since completing writes a final value and may bring one more
        // update; nothing beyond that one is accepted.
        const int updates = calls.update;
        t.Kill(c.complete);
        EXPECT_NEAR(X(), c.x, 1e-4);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(calls.complete, c.complete ? 1 : 0);
        EXPECT_EQ(calls.start, 1);  // completing a tween still in its delay starts it first
        t.Kill(true);               // a second kill does nothing
        Seconds(0.5);
        EXPECT_NEAR(X(), c.x, 1e-4);
        EXPECT_EQ(calls.complete, c.complete ? 1 : 0);
        EXPECT_LE(calls.update, updates + 1);
    }
    // Ended tweens must also leave the engine's count, not just report themselves inactive.
    EXPECT_EQ(Tweens().Count(), 0u);
}

TEST_F(TweenTest, KillTweensOfEndsOnlyThatOwnersTweens) {
    Calls boxCalls, otherCalls;
    Tween a = tween::LocalMoveX(*box, 1, 1);
    Tween b = tween::Scale(*box, 2, 1);
    Tween c = tween::LocalMoveX(*other, 1, 1);
    Tween d = tween::SpriteFade(*other->GetComponent<SpriteRenderer>(), 0, 1);
    boxCalls.Watch(a);
    otherCalls.Watch(c);
    Seconds(0.5);
    // The owner is what the factory was given: a and b belong to the box, c to the other object
    // and d to that object's sprite component. Ending the sprite's tweens therefore leaves c
    // running although both sit on one object.
    EXPECT_EQ(Tweens().KillTweensOf(*box, true), 2);
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(box->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(boxCalls.complete, 1);
    EXPECT_TRUE(c.IsActive());
    EXPECT_EQ(Tweens().KillTweensOf(*other->GetComponent<SpriteRenderer>()), 1);
    EXPECT_FALSE(d.IsActive());
    EXPECT_TRUE(c.IsActive());
    Tweens().KillAll();
    EXPECT_FALSE(c.IsActive());
    // KillAll without an argument stops tweens where they are and fires no completion.
    EXPECT_EQ(otherCalls.complete, 0);
    EXPECT_EQ(Tweens().Count(), 0u);
}

// --- owners ---------------------------------------------------------------------------------

TEST_F(TweenTest, DestroyingTheOwnerEndsItsTweensSilently) {
    auto& sprite = *other->GetComponent<SpriteRenderer>();
    Calls move, fade, custom;
    Tween m = tween::Move(*box, {5, 5, 5}, 1);
    Tween f = tween::SpriteFade(sprite, 0, 1);
    // A generic tween writing through its owner: it must never run after the owner is gone.
    Tween g = tween::FloatTo(
        sprite, [&sprite] { return sprite.color.g; }, [&sprite](float v) { sprite.color.g = v; }, 0,
        1);
    move.Watch(m);
    fade.Watch(f);
    custom.Watch(g);
    Seconds(0.25);
    // Ends the tweens in two ways: m goes with its game object, while f and g go with a single
    // component whose object lives on.
    engine.ActiveScene().Destroy(*box);
    other->DestroyComponent(sprite);
    Seconds(1);
    for (const Calls* c : {&move, &fade, &custom}) {
        EXPECT_EQ(c->complete, 0);
        EXPECT_LE(c->update, 16);  // 15 frames, plus the frame of the destroy request
    }
    EXPECT_FALSE(m.IsActive());
    EXPECT_FALSE(f.IsActive());
    EXPECT_FALSE(g.IsActive());
    EXPECT_EQ(Tweens().Count(), 0u);
}

TEST_F(TweenTest, MaterialTweensHoldTheirMaterialUntilTheyEnd) {
    // Once the shared pointer is reset below, the tweens are the remaining holders of the
    // material, and the weak pointer shows when the last of them lets go.
    auto material = std::make_shared<Material>(Color{0, 0, 0, 1});
    std::weak_ptr<Material> watch = material;
    tween::MaterialColor(engine, material, {1, 0.5f, 0.25f, 0.5f}, 0.5f).SetEase(Ease::Linear);
    tween::MaterialColor(engine, material, {0.2f, 0.4f, 0.6f, 1}, 0.5f, "_EmissionColor");
    tween::TextureOffset(engine, material, {0, -0.25f}, 0.5f).SetEase(Ease::Linear);
    Tween fade = tween::MaterialFade(*box, material, 0.5f, 0.5f, "_EmissionColor").SetDelay(1);
    material.reset();
    Seconds(0.25);
    ASSERT_FALSE(watch.expired());
    EXPECT_NEAR(watch.lock()->GetColor().g, 0.25f, 1e-4);  // all four channels move
    EXPECT_NEAR(watch.lock()->GetColor().a, 0.75f, 1e-4);
    Seconds(0.25);
    EXPECT_EQ(watch.lock()->GetColor(), Color(1, 0.5f, 0.25f, 0.5f));
    EXPECT_EQ(watch.lock()->GetColor("_EmissionColor"), Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(watch.lock()->GetTextureOffset(), Vector2(0, -0.25f));
    ASSERT_FALSE(watch.expired());  // the fade still waits for its delay
    // The fade waits 1 s and runs 0.5 s, so it ends 1.5 s after creation; this stops one frame
    // before that, at 89 of 90 frames.
    Seconds(1 - 1 / 60.0);
    ASSERT_FALSE(watch.expired());
    // Copies the color out, so the temporary shared pointer from lock is gone at the end of this
    // line and does not itself keep the material alive for the check below.
    const Color fading = watch.lock()->GetColor("_EmissionColor");
    EXPECT_EQ(Color(fading.r, fading.g, fading.b), Color(0.2f, 0.4f, 0.6f));  // alpha only
    // A Linear fade from 1 to 0.5 would be at about 0.517 after 29 of its 30 frames, so this bound
    // also relies on the default ease slowing down towards its end.
    EXPECT_LT(fading.a, 0.51f);
    Frames(1);
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(fade.IsActive());
}

// --- every target ---------------------------------------------------------------------------

TEST_F(TweenTest, EveryFactoryDrivesItsOwnValueToItsEnd) {
    auto& sprite = *other->GetComponent<SpriteRenderer>();
    auto& camera = other->AddComponent<Camera>();
    box->SetLocalPosition({1, 2, 3});
    box->SetLocalScale({1, 2, 3});
    child->SetLocalPosition({0, 1, 0});
    float custom = 0;
    Vector2 custom2{};
    Vector3 custom3{};
    Color customColor{};

    // Two axes of one value at once: each tween sets only its own axis.
    tween::MoveX(*box, 7, 0.5f);
    // The paired tweens have different durations on purpose: the one that ends first must not have
    // its axis overwritten by the other. The untouched components, y = 2 in the position and z = 3
    // in the scale, must survive.
    tween::MoveZ(*box, 9, 0.3f);
    tween::ScaleY(*box, 5, 0.5f);
    tween::ScaleX(*box, 4, 0.4f);
    tween::LocalMoveY(*child, 4, 0.5f);
    tween::LocalMove(*other, {1, 1, 1}, 0.5f);
    tween::SpriteColor(sprite, {0.5f, 0.5f, 0.5f, 0.5f}, 0.5f);
    tween::OrthoSize(camera, 10, 0.5f);
    tween::FieldOfView(camera, 30, 0.5f);
    // With the engine as owner no scene object ends these tweens, so the locals captured by
    // reference have to last until the tweens finish.
    tween::FloatTo(
        engine, [&] { return custom; }, [&](float v) { custom = v; }, 2, 0.5f);
    tween::Vector2To(
        engine, [&] { return custom2; }, [&](Vector2 v) { custom2 = v; }, {1, 2}, 0.5f);
    tween::Vector3To(
        engine, [&] { return custom3; }, [&](const Vector3& v) { custom3 = v; }, {1, 2, 3}, 0.5f);
    tween::ColorTo(
        engine, [&] { return customColor; }, [&](const Color& c) { customColor = c; }, {1, 1, 1, 1},
        0.5f);
    Seconds(0.5);
    ExpectNear(box->Position(), {7, 2, 9});
    ExpectNear(box->LocalScale(), {4, 5, 3});
    ExpectNear(child->LocalPosition(), {0, 4, 0});
    ExpectNear(other->LocalPosition(), {1, 1, 1});
    // Exact comparisons hold because the final advance sets the end value itself, with no rounding
    // left from interpolation.
    EXPECT_EQ(sprite.color, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(camera.orthographicSize, 10);
    EXPECT_EQ(camera.fieldOfView, 30);
    EXPECT_EQ(custom, 2);
    EXPECT_EQ(custom2, Vector2(1, 2));
    EXPECT_EQ(custom3, Vector3(1, 2, 3));
    EXPECT_EQ(customColor, Color(1, 1, 1, 1));
}

TEST_F(TweenTest, AClampKeepsAnOvershootingCurveInRange) {
    float fill = 0.5f, free = 0.5f;
    float highestFill = 0, highestFree = 0;
    // OutBack runs past its end before settling, at its usual peak by about a tenth of the change.
    // From 0.5 to 1 that gives 0.5 + 0.5 * 1.1 = 1.05, which the clamp cuts to 1 and the second
    // tween shows unclamped.
    tween::FloatTo(
        engine, [&] { return fill; }, [&](float v) { fill = v; }, 1, 1)
        .SetEase(Ease::OutBack)
        .SetClamp(0, 1)
        .OnUpdate([&] { highestFill = std::max(highestFill, fill); });
    tween::FloatTo(
        engine, [&] { return free; }, [&](float v) { free = v; }, 1, 1)
        .SetEase(Ease::OutBack)
        .OnUpdate([&] { highestFree = std::max(highestFree, free); });
    Seconds(1);
    EXPECT_EQ(highestFill, 1);
    EXPECT_GT(highestFree, 1.04f);
}

// --- sequences ------------------------------------------------------------------------------

TEST_F(TweenTest, SequencesPlaceAppendJoinInsertIntervalsAndCallbacksOnOneTimeline) {
    std::vector<double> callbackAt;
    Calls calls, c3;
    Tween last = tween::LocalMoveX(*box, 3, 1).SetEase(Ease::Linear);  // starts from 1, not 0
    c3.Watch(last);
    // The timeline is: x from 0 to 1 s, y joined at 0 s, a gap until 1.5 s, the last tween until
    // 2.5 s and the callback there. The inserted scale runs from 0.25 to 0.75 s and does not move
    // the point where the next item is appended.
    Sequence s = tween::NewSequence(engine);
    s.Append(tween::LocalMoveX(*box, 1, 1).SetEase(Ease::Linear))
        .Join(tween::LocalMoveY(*box, 1, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .Append(last)
        .Insert(0.25f, tween::ScaleX(*other, 2, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { callbackAt.push_back(engine.GetTime().GameTime()); });
    calls.Watch(s);
    Seconds(0.5);
    ExpectNear(box->LocalPosition(), {0.5f, 1, 0});
    EXPECT_NEAR(other->LocalScale().x, 1.5f, 1e-4);
    Seconds(0.75);
    EXPECT_NEAR(X(), 1, 1e-4);  // the interval
    EXPECT_EQ(c3.start, 0);
    Seconds(0.75);
    EXPECT_EQ(c3.start, 1);
    // At 2 s the last tween is halfway from 1 to 3. Had it read its start when created, it would
    // be halfway from 0, at 1.5.
    EXPECT_NEAR(X(), 2, 1e-4);
    EXPECT_TRUE(callbackAt.empty());
    Seconds(0.5);
    EXPECT_EQ(X(), 3);
    ASSERT_EQ(callbackAt.size(), 1u);
    EXPECT_NEAR(callbackAt[0], 2.5, 1e-6);
    EXPECT_EQ(c3.complete, 1);
    EXPECT_EQ(calls.complete, 1);
    // A tween handed to a sequence ends along with it, so both handles go dead.
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(last.IsActive());
    Seconds(0.5);
    EXPECT_EQ(calls.complete, 1);
    EXPECT_EQ(callbackAt.size(), 1u);
    EXPECT_EQ(Tweens().Count(), 0u);
}

TEST_F(TweenTest, ItemsInsertedOutOfOrderRunInTimeOrder) {
    // The second tween of x reads its start from what the first left, in the frame both meet.
    Sequence s = tween::NewSequence(engine);
    s.Insert(0.5f, tween::LocalMoveX(*box, 3, 0.5f).SetEase(Ease::Linear))
        .Insert(0, tween::LocalMoveX(*box, 1, 0.5f).SetEase(Ease::Linear));
    Seconds(0.75);
    // At 0.75 s the later item is halfway from 1 to 3. If the items ran in the order they were
    // inserted, it would start from 0 in the frame at 0.5 s and the value here would be 1.5.
    EXPECT_NEAR(X(), 2, 1e-4);
}

TEST_F(TweenTest, ASequenceWaitsForItsDelayAndReplaysItsTimelineOnRestartLoops) {
    int callbacks = 0;
    Calls calls;
    Sequence s = tween::NewSequence(*box);
    s.Append(tween::LocalMoveX(*box, 1, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] {
        ++callbacks;
    });
    // The delay passes once, before the first loop, so the whole run takes 0.5 + 3 * 0.5 = 2 s.
    s.SetDelay(0.5f).SetLoops(3);
    calls.Watch(s);
    Seconds(0.5);
    EXPECT_EQ(calls.start, 1);
    EXPECT_NEAR(X(), 0, 1e-5);
    Seconds(0.75);  // 0.25 into the second loop: replayed from the start value 0
    EXPECT_NEAR(X(), 0.5f, 1e-4);
    EXPECT_EQ(callbacks, 1);
    Seconds(0.75);
    EXPECT_EQ(X(), 1);
    // The appended callback belongs to the timeline and fires in each of the 3 loops, while the
    // completion of the sequence comes once at the end.
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(calls.complete, 1);
}

TEST_F(TweenTest, KillingASequenceCompletesOrStopsEverythingInIt) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "stop");
        box->SetLocalPosition({0, 0, 0});
        Calls calls, first, second;
        int callbacks = 0;
        Tween a = tween::LocalMoveX(*box, 1, 0.5f).SetEase(Ease::Linear);
        Tween b = tween::LocalMoveY(*box, 1, 0.5f).SetEase(Ease::Linear);
        first.Watch(a);
        second.Watch(b);
        Sequence s = tween::NewSequence(engine);
        s.Append(a).AppendCallback([&] { ++callbacks; }).Append(b);
        calls.Watch(s);
        // Halfway through the first tween, with the callback and the second tween still ahead.
        // Completing must therefore also carry out items that have not started.
        Seconds(0.25);
        s.Kill(complete);
        ExpectNear(box->LocalPosition(), complete ? Vector3{1, 1, 0} : Vector3{0.5f, 0, 0});
        // The four events are the completions of the sequence and its two tweens plus the timeline
        // callback; a plain stop fires none of them.
        EXPECT_EQ(calls.complete + first.complete + second.complete + callbacks, complete ? 4 : 0);
        EXPECT_FALSE(a.IsActive());
        EXPECT_FALSE(b.IsActive());
        Seconds(1);
        EXPECT_EQ(calls.complete, complete ? 1 : 0);
        EXPECT_EQ(Tweens().Count(), 0u);
    }
}

TEST_F(TweenTest, ATweenWhoseTargetDiesLeavesItsSequenceRunning) {
    Calls calls;
    Sequence s = tween::NewSequence(engine);
    s.Append(tween::LocalMoveX(*box, 1, 1)).Join(tween::LocalMoveX(*other, 1, 1));
    calls.Watch(s);
    Seconds(0.5);
    // The sequence is owned by the engine, so destroying the box ends only the tween that the box
    // owns; the joined tween keeps its place and finishes at 1 s.
    engine.ActiveScene().Destroy(*box);
    Seconds(0.5);
    EXPECT_EQ(other->LocalPosition().x, 1);
    EXPECT_EQ(calls.complete, 1);
}

TEST_F(TweenTest, SequencesRefuseTweensThatAlreadyRanAndItemsAfterTheyStarted) {
    Tween running = tween::LocalMoveX(*box, 1, 1).SetEase(Ease::Linear);
    // One advance is enough to make the tween count as already run, so the Append below refuses
    // it.
    Frames(1);
    Sequence s = tween::NewSequence(engine);
    s.Append(running).Append(tween::LocalMoveY(*box, 1, 0.5f));
    Frames(1);
    s.Append(tween::LocalMoveZ(*box, 1, 0.1f));
    EXPECT_EQ(logLines.size(), 2u);
    // Refused tweens run on their own; the sequence holds only the tween it took.
    Seconds(0.5);
    // The refused x tween was never interrupted: 1 + 1 + 30 = 32 frames of a 1 s move.
    EXPECT_NEAR(X(), 32 / 60.0f, 1e-4);
    EXPECT_EQ(box->LocalPosition().y, 1);
    EXPECT_EQ(box->LocalPosition().z, 1);
    EXPECT_FALSE(s.IsActive());
}

// --- callbacks that change the tween set while it is walked -------------------------------

TEST_F(TweenTest, ACompletionCanStartTheNextTweenOnTheSameTarget) {
    std::vector<float> startedFrom;
    tween::LocalMoveX(*box, 1, 0.5f).OnComplete([&] {
        // Created inside the completion of a tween on the same axis, so the old tween must write
        // nothing more after this point or it would disturb the new one.
        tween::LocalMoveX(*box, 0, 0.5f).SetEase(Ease::Linear).OnStart([&] {
            startedFrom.push_back(X());
        });
    });
    Seconds(0.5);
    EXPECT_EQ(X(), 1);
    EXPECT_TRUE(startedFrom.empty());  // it waits for the next frame
    Frames(1);
    ASSERT_EQ(startedFrom.size(), 1u);
    // OnStart fires before the first value is written, so the callback still sees the 1 left by
    // the first tween.
    EXPECT_EQ(startedFrom[0], 1);
    Seconds(0.5);
    EXPECT_EQ(X(), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringTheAdvance) {
    Calls victim, self;
    std::vector<Tween> spawned;
    Tween killer = tween::LocalMoveX(*box, 1, 1);
    Tween selfKiller = tween::LocalMoveY(*box, 1, 1);
    Tween target = tween::LocalMoveZ(*box, 1, 1);
    victim.Watch(target);
    self.Watch(selfKiller);
    int frames = 0;
    // The expectations rely on tweens advancing in creation order: killer, then selfKiller, then
    // target. In frame 3 the target is thus ended before its turn and keeps 2 updates.
    killer.OnUpdate([&] {
        if (++frames != 3) return;
        target.Kill();
        // Enough new tweens to grow the pool while it is being walked.
        for (int i = 0; i < 300; ++i)
            spawned.push_back(tween::LocalMoveX(*other, 1, 0.1f));
        spawned.back().OnComplete([&] { Tweens().KillAll(true); });
    });
    selfKiller.OnUpdate([&] {
        // The killer has already counted the current frame, so this is true in frame 2. The
        // replacement of OnUpdate left the completion counter in place, and Kill(true) fires it
        // once.
        if (frames == 2) {
            selfKiller.Kill(true);
            selfKiller.OnComplete([] { FAIL() << "a dead handle must not take callbacks"; });
        }
    });
    Frames(3);
    EXPECT_EQ(victim.update, 2);  // killed before its turn in frame 3
    EXPECT_EQ(victim.complete, 0);
    EXPECT_EQ(self.complete, 1);
    EXPECT_FALSE(selfKiller.IsActive());
    EXPECT_EQ(other->LocalPosition().x, 0);  // the new ones wait for the next frame
    // The spawned tweens end together after 6 frames. The last one's completion then ends the
    // killer, well short of its full second, and takes it to its end value.
    Seconds(0.1);
    EXPECT_EQ(other->LocalPosition().x, 1);
    EXPECT_FALSE(killer.IsActive());  // completed by the KillAll(true) of the last new tween
    EXPECT_EQ(box->LocalPosition().x, 1);
    EXPECT_EQ(Tweens().Count(), 0u);
}

TEST_F(TweenTest, ASequenceCallbackMayKillItsOwnSequence) {
    Calls calls;
    Sequence s = tween::NewSequence(engine);
    s.Append(tween::LocalMoveX(*box, 1, 0.2f))
        .AppendCallback([&] { s.Kill(); })
        .Append(tween::LocalMoveY(*box, 1, 0.2f))
        .AppendCallback([] { FAIL() << "the killed sequence ran on"; });
    calls.Watch(s);
    // Runs well past the 0.4 s timeline, so a sequence that carried on after its own kill would
    // reach the second move and the failing callback.
    Seconds(1);
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(box->LocalPosition().y, 0);
    EXPECT_EQ(calls.complete, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, ACallbackMayReplaceItselfWhileItRuns) {
    int first = 0, second = 0;
    Tween t = tween::LocalMoveX(*box, 1, 1);
    t.OnUpdate([&] {
        ++first;
        // Replaces the function that is running at this moment, so the engine has to keep the old
        // one alive until it returns. The new one takes over from the next frame, which gives 1
        // and 2 calls in 3 frames.
        t.OnUpdate([&] { ++second; });
    });
    Frames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

// --- handles --------------------------------------------------------------------------------

TEST_F(TweenTest, HandlesOfNoTweenOrAnEndedTweenOrAGoneEngineDoNothing) {
    Tween none;
    EXPECT_FALSE(none.IsActive());
    // Setters on an empty handle still return something that can be chained, so callers need no
    // check before configuring.
    none.SetDelay(1).SetLoops(2).OnComplete([] { FAIL(); }).Kill(true);

    Tween done = tween::LocalMoveX(*box, 1, 0);
    Frames(1);
    Tween reused = tween::LocalMoveY(*box, 1, 1);  // may take the ended tween's slot
    // The old handle must not reach a newer tween that happens to occupy the same slot.
    done.SetDelay(5).Kill();
    EXPECT_TRUE(reused.IsActive());

    // A missing getter is reported in one log line and yields an inactive handle instead of a
    // tween that would fail when it reads its start.
    Tween broken = tween::FloatTo(
        engine, nullptr, [](float) {}, 1, 1);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_EQ(logLines.size(), 1u);
    Frames(1);

    Tween orphan;
    {
        EngineConfig config;
        config.logSink = [](std::string_view) {};
        // This local engine hides the fixture's object of the same name. It is destroyed at the
        // end of the block while the handle outlives it, so the handle has to notice that its
        // engine is gone without touching it.
        Engine other(std::move(config));
        orphan = tween::FloatTo(
            other, [] { return 0.0f; }, [](float) {}, 1, 1);
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.Kill(true);
}

}  // namespace
}  // namespace rt
