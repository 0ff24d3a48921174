#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/character_joint.h"
#include "platform/physics_fixture.h"
#include "platform/tween/tween_targets.h"

namespace rt {
namespace {

using testing::Calls;
using testing::ExpectNear;

// A kinematic post with an arm hanging on its right face: the arm (2 long) reaches out along
// +x from the pivot at (0.5, 5, 0), so gravity turns it down about +z. The joint twists about
// the arm and swings down by 20 at most (swing 1 about z).
class CharacterJointTest : public ::testing::Test, public testing::PhysicsFixture {
protected:
    static constexpr Vector3 kPivot{0.5f, 5, 0};

    // The arm is a child of the post unless `sibling`.
    void Hang(bool sibling = false) {
        post = &Box("Post", {0, 5, 0}, {1, 1, 1});
        postBody = &Body(*post);
        postBody->isKinematic = true;
        arm = &Box("Arm", {1.5f, 5, 0}, {2, 0.2f, 0.2f}, sibling ? nullptr : post);
        armBody = &Body(*arm);
        joint = &Join(*arm, *postBody);
        joint->axis = {1, 0, 0};
        joint->swingAxis = {0, 0, 1};
        joint->lowTwistLimit = -10;
        joint->highTwistLimit = 10;
        joint->swing1Limit = 20;
        joint->swing2Limit = 20;
    }
    CharacterJoint& Join(GameObject& o, Rigidbody& to) {
        CharacterJoint& j = o.AddComponent<CharacterJoint>();
        j.connectedBody = &to;
        j.anchor = {-1, 0, 0};
        return j;
    }
    // Where the pivot is on the arm, and where it should be on the post.
    Vector3 ArmPivot() const { return arm->TransformPoint({-1, 0, 0}); }
    Vector3 PostPivot() const { return post->TransformPoint({0.5f, 0, 0}); }
    // The arm's turn about +z relative to the post, in degrees (down is negative).
    float Droop() const {
        Vector3 along = post->Rotation().Inverse() * arm->Right();
        return std::atan2(along.y, along.x) / Mathf::Deg2Rad;
    }

    GameObject* post = nullptr;
    GameObject* arm = nullptr;
    Rigidbody* postBody = nullptr;
    Rigidbody* armBody = nullptr;
    CharacterJoint* joint = nullptr;
};

// --- limits -----------------------------------------------------------------------------------

struct LimitCase {
    const char* name;
    Vector3 axis, swingAxis;
    float lowTwist, highTwist, swing1, swing2;
    float droop;  // where the arm comes to rest, degrees about +z
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class JointLimitTest : public CharacterJointTest,
                       public ::testing::WithParamInterface<LimitCase> {};

TEST_P(JointLimitTest, TheArmHangsAtThePivotAndStopsAtTheLimitOfTheAxisItTurnsAbout) {
    const LimitCase& c = GetParam();
    Hang();
    joint->axis = c.axis;
    joint->swingAxis = c.swingAxis;
    joint->lowTwistLimit = c.lowTwist;
    joint->highTwistLimit = c.highTwist;
    joint->swing1Limit = c.swing1;
    joint->swing2Limit = c.swing2;
    Seconds(4);
    EXPECT_NEAR(Droop(), c.droop, 2);
    ExpectNear(ArmPivot(), kPivot, 0.01f);
    EXPECT_NEAR(arm->Position().z, 0, 1e-3f);
    EXPECT_LT(armBody->AngularVelocity().Magnitude(), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, JointLimitTest,
    ::testing::Values(
        // A droop about +z is a negative twist: the low limit holds it.
        LimitCase{"LowTwist", {0, 0, 1}, {0, 1, 0}, -45, 20, 0, 0, -45},
        // About -z the same droop is a positive twist: the high limit holds it.
        LimitCase{"HighTwist", {0, 0, -1}, {0, 1, 0}, -45, 20, 0, 0, -20},
        LimitCase{"TwistLimitsInEitherOrder", {0, 0, 1}, {0, 1, 0}, 20, -45, 0, 0, -45},
        LimitCase{"Swing1AboutTheSwingAxis", {1, 0, 0}, {0, 0, 1}, 0, 0, 25, 0, -25},
        LimitCase{"Swing2AboutTheThirdAxis", {1, 0, 0}, {0, 1, 0}, 0, 0, 0, 35, -35},
        LimitCase{"SwingAxisMadePerpendicular", {1, 0, 0}, {1, 0, 1}, 0, 0, 25, 0, -25},
        LimitCase{"ZeroLocks", {1, 0, 0}, {0, 0, 1}, 0, 0, 0, 60, 0},
        LimitCase{"Swing1HeldBelowARightAngle", {1, 0, 0}, {0, 0, 1}, 0, 0, 120, 0, -85}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST_F(CharacterJointTest, ASpringHoldsTheArmNearItsRestPoseAndTheDamperSettlesIt) {
    Hang();
    joint->swing1Limit = 80;
    joint->spring = 30;
    joint->damper = 5;
    Seconds(4);
    // Spring torque 30 * a balances the arm's weight, 1 kg at 1 from the pivot: 9.81 cos a.
    EXPECT_NEAR(Droop(), -17.9f, 1.5f);
    EXPECT_LT(armBody->AngularVelocity().Magnitude(), 0.02f);
    // Raised limits in the same run take effect at the next step.
    joint->spring = 0;
    Seconds(4);
    EXPECT_NEAR(Droop(), -80, 2);
}

TEST_F(CharacterJointTest, LimitsChangedOnAnArmAtRestTakeEffectAtTheNextStep) {
    Hang();
    Seconds(3);
    ASSERT_NEAR(Droop(), -20, 2);
    joint->swing1Limit = 40;
    Seconds(3);
    EXPECT_NEAR(Droop(), -40, 2);
    // Tightened, the limit lifts the arm back.
    joint->swing1Limit = 10;
    Seconds(3);
    EXPECT_NEAR(Droop(), -10, 2);
}

// --- bodies falling, touching, toggling -----------------------------------------------------

TEST_F(CharacterJointTest, TwoDynamicBodiesFallLandAndRestTogether) {
    Floor();
    Hang();
    postBody->isKinematic = false;
    Seconds(4);
    ExpectNear(ArmPivot(), PostPivot(), 0.01f);
    EXPECT_NEAR(post->Position().y, 0.5f, 0.03f);
    EXPECT_LT(armBody->Velocity().Magnitude(), 0.02f);
    EXPECT_LT(postBody->Velocity().Magnitude(), 0.02f);
}

TEST_F(CharacterJointTest, JointedBodiesCollideWithEachOtherOnlyWhenAllowed) {
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        calls.clear();
        Load([](Scene&) {});
        Hang();
        armBody->useGravity = false;
        joint->enableCollision = allowed;
        // The arm reaches back into the post.
        arm->SetLocalPosition({0.5f, 0, 0});
        joint->anchor = {0, 0, 0};
        ProbeOn(*arm);
        Seconds(0.5);
        EXPECT_EQ(calls, allowed ? Calls{"Arm.CollisionEnter(Post)"} : Calls{});
        if (!allowed) ExpectNear(arm->Position(), {0.5f, 5, 0}, 1e-3f);
    }
}

TEST_F(CharacterJointTest, KinematicTogglingOnEitherSideKeepsTheRestPose) {
    Floor();
    Hang();
    Seconds(3);
    ASSERT_NEAR(Droop(), -20, 2);
    // The arm held kinematic rides with the post as a child object does.
    armBody->isKinematic = true;
    post->SetPosition({0, 6, 0});
    Seconds(0.5);
    EXPECT_NEAR(Droop(), -20, 2);
    ExpectNear(ArmPivot(), PostPivot(), 0.01f);
    // Dynamic again, it hangs on at its limit.
    armBody->isKinematic = false;
    Seconds(1);
    EXPECT_NEAR(Droop(), -20, 2);
    ExpectNear(ArmPivot(), PostPivot(), 0.01f);
    // The post let go falls with the arm on it; held again, the arm swings back to its
    // limit. (A post that turned dynamic and back must hold as firmly.)
    postBody->isKinematic = false;
    Seconds(3);
    ExpectNear(ArmPivot(), PostPivot(), 0.01f);
    postBody->isKinematic = true;
    post->SetPosition({0, 6, 0});
    post->SetRotation(Quaternion::Identity());
    Seconds(3);
    EXPECT_NEAR(Droop(), -20, 2);
    ExpectNear(ArmPivot(), PostPivot(), 0.01f);
}

TEST_F(CharacterJointTest, TeleportingOrTweeningTheKinematicPostCarriesTheArmAlong) {
    Hang();
    Seconds(3);
    post->SetPosition({10, 2, 0});
    Steps(1);
    ExpectNear(ArmPivot(), PostPivot(), 0.01f);
    EXPECT_NEAR(Droop(), -20, 2);
    EXPECT_LT(armBody->Velocity().Magnitude(), 0.5f);
    tween::Move(*post, {10, 8, 5}, 0.5f);
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        ExpectNear(ArmPivot(), PostPivot(), 0.02f);
    }
    Seconds(1);
    EXPECT_NEAR(Droop(), -20, 2);
    EXPECT_LT(armBody->AngularVelocity().Magnitude(), 0.05f);
}

// --- joining and leaving ------------------------------------------------------------------------

TEST_F(CharacterJointTest, HiddenBodiesLeaveWithTheirJointsAndComeBackToTheSameRestPose) {
    Hang(/*sibling=*/true);
    Seconds(3);
    post->SetActive(false);
    Seconds(0.5);
    EXPECT_LT(arm->Position().y, 3.5f) << "the arm fell once the post was gone";
    post->SetActive(true);
    Seconds(3);
    ExpectNear(ArmPivot(), PostPivot(), 0.02f);
    EXPECT_NEAR(Droop(), -20, 3);
    // The arm itself hidden and shown comes back hanging where it was.
    arm->SetActive(false);
    Seconds(0.5);
    arm->SetActive(true);
    Seconds(1);
    ExpectNear(ArmPivot(), PostPivot(), 0.02f);
}

TEST_F(CharacterJointTest, JointsAddedAtRunTimeHoldFromWhereTheyStartAndLetGoWhenRemoved) {
    post = &Box("Post", {0, 5, 0}, {1, 1, 1});
    postBody = &Body(*post);
    postBody->isKinematic = true;
    arm = &Box("Arm", {1.5f, 5, 0}, {2, 0.2f, 0.2f});
    armBody = &Body(*arm);
    armBody->constraints = RigidbodyConstraints::FreezeRotation;
    Seconds(0.2);
    float y = arm->Position().y;
    ASSERT_LT(y, 4.9f);
    CharacterJoint& added = Join(*arm, *postBody);
    Seconds(1);
    EXPECT_NEAR(arm->Position().y, y, 0.02f) << "held where it was when the joint came";
    arm->DestroyComponent(added);
    Seconds(0.5);
    EXPECT_LT(arm->Position().y, y - 0.5f);
}

TEST_F(CharacterJointTest, AJointMissingABodyHoldsNothingAndSaysWhyOnce) {
    GameObject& loose = Box("Loose", {0, 5, 0}, {1, 1, 1});
    Body(loose);
    loose.AddComponent<CharacterJoint>();  // no connected body
    GameObject& bare = Box("Bare", {3, 5, 0}, {1, 1, 1});
    bare.AddComponent<CharacterJoint>().connectedBody = loose.GetComponent<Rigidbody>();
    Seconds(0.5);
    EXPECT_EQ(logLines,
              (std::vector<std::string>{
                  "CharacterJoint on Loose holds nothing: its connectedBody is not set (or was "
                  "destroyed)",
                  "CharacterJoint on Bare holds nothing: it needs a Rigidbody on its own object"}));
    EXPECT_LT(loose.Position().y, 4);
}

}  // namespace
}  // namespace rt
