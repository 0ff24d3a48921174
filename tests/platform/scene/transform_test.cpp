/*
 * Checks rotations built from Euler angles and the poses of objects in a hierarchy. The Euler
 * tests fix the order and direction of the turns and the way back from a quaternion to angles. The
 * transform tests share a small scene in which Child sits under a moved, turned and scaled Parent,
 * with Other as a second root; they then move, reparent or hide objects and compare world and
 * local values.
 */
#include <gtest/gtest.h>

#include "platform/engine_fixture.h"

namespace rt {
namespace {

using testing::ExpectNear;

TEST(EulerTest, RotationTurnsAboutZThenXThenYAboutFixedAxes) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // Left-handed, y up: +90 about y takes +x to -z; +90 about x takes +y to +z;
    // +90 about z takes +x to +y.
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        // z first (x -> y), then x (y -> z), then y (z -> x).
        {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases)
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
}

TEST(EulerTest, EulerAnglesRoundTripIntoZeroTo360) {
    // The inputs include negative angles, more than a full turn, and an x beyond 90, for which
    // another triple can describe the same rotation.
    const Vector3 angles[] = {{10, 20, 30},    {-30, -150, 0}, {80, -150, 0},  {0, 0, -90},
                              {141, -90, -90}, {359, 1, 180},  {45, 400, -720}};
    for (const Vector3& e : angles) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Compares the rotations and not the angles, because the triple that comes back may differ
        // from the one put in.
        EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(back)), 0.01f) << ToString(e);
    }
    Vector3 simple = Quaternion::Euler(10, 20, 30).EulerAngles();
    ExpectNear(simple, {10, 20, 30}, 1e-3f);
    ExpectNear(Quaternion::Euler(0, 0, -90).EulerAngles(), {0, 0, 270}, 1e-3f);
}

TEST(EulerTest, GimbalLockFoldsZIntoY) {
    // With x at 90 the y and z turns share one axis, so only their difference counts: (90, 30, 20)
    // is the same rotation as (90, 10, 0). That is why y and z are not compared one by one.
    Quaternion q = Quaternion::Euler(90, 30, 20);
    Vector3 e = q.EulerAngles();
    EXPECT_NEAR(e.x, 90, 1e-2f);
    EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(e)), 0.05f);
}

class TransformTest : public ::testing::Test, public testing::EngineFixture {
protected:
    void SetUp() override {
        scene = &Load([](Scene& s) {
            GameObject& parent = s.CreateObject("Parent");
            parent.SetLocalPose({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
            s.CreateObject("Child", &parent).SetLocalPosition({1, 0, 0});
            s.CreateObject("Other").SetLocalPosition({-5, 0, 0});
        });
    }
    Scene* scene = nullptr;
};

TEST_F(TransformTest, WorldPoseComposesParentAndLocal) {
    GameObject* child = scene->Find("Parent/Child");
    ExpectNear(child->Position(), {1, 2, 1});  // (1,0,0) scaled 2, turned to -z, moved
    EXPECT_LT(Quaternion::Angle(child->Rotation(), Quaternion::Euler(0, 90, 0)), 1e-3f);
    ExpectNear(child->LossyScale(), {2, 2, 2});
    child->SetPosition({0, 0, 0});
    ExpectNear(child->Position(), {0, 0, 0});
    scene->Find("Parent")->SetLocalPosition({0, 0, 0});  // children follow their parent
    // The child was at the origin while its parent stood at (1, 2, 3), so moving the parent to the
    // origin shifts the child by (-1, -2, -3).
    ExpectNear(child->Position(), {-1, -2, -3});
}

TEST_F(TransformTest, WorldToLocalFollowsEveryMoveOfTheObjectAndItsAncestors) {
    GameObject* parent = scene->Find("Parent");
    GameObject* child = scene->Find("Parent/Child");
    GameObject& leaf = scene->CreateObject("Leaf", child);
    // Setting a world position on the leaf goes through the inverse of the whole chain above it.
    // Calling this before the first change and again after each one would expose an inverse that
    // was kept from an earlier pose.
    auto check = [&](const char* after) {
        SCOPED_TRACE(after);
        leaf.SetPosition({4, 5, 6});
        ExpectNear(leaf.Position(), {4, 5, 6});
        ExpectNear(child->InverseTransformPoint(child->TransformPoint({1, 2, 3})), {1, 2, 3});
        ExpectNear(child->WorldToLocalMatrix().MultiplyPoint3x4(child->Position()), {0, 0, 0});
    };
    check("the first look");
    // The uneven scale matters: once the child is turned below it, the combined matrix is sheared,
    // and the round trips must still hold.
    parent->SetLocalPose({0, 0, 0}, Quaternion::Euler(0, 0, 90), {1, 3, 1});
    check("a move of the parent");
    child->SetLocalRotation(Quaternion::Euler(30, 0, 0));
    check("a turn of the object itself");
    child->SetParent(scene->Find("Other"));
    check("a new parent");
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseAndAppends) {
    GameObject* child = scene->Find("Parent/Child");
    GameObject* other = scene->Find("Other");
    Vector3 before = child->Position();
    child->SetParent(other);
    ExpectNear(child->Position(), before);
    // Other was given no scale, so the factor of 2 that came from Parent has to move into the
    // child's own scale.
    ExpectNear(child->LossyScale(), {2, 2, 2});
    EXPECT_EQ(child->Path(), "Other/Child");
    // Moving to the grandparent: here, back to being a root.
    child->SetParent(nullptr);
    ExpectNear(child->Position(), before);
    // A new root goes to the end of the list, after Parent and Other.
    EXPECT_EQ(scene->Roots().back(), child);
}

TEST_F(TransformTest, ReparentingWithoutWorldStaysKeepsLocalValues) {
    GameObject* child = scene->Find("Parent/Child");
    child->SetParent(scene->Find("Other"), false);
    ExpectNear(child->LocalPosition(), {1, 0, 0});
    // The untouched local (1, 0, 0) is now measured from Other at (-5, 0, 0).
    ExpectNear(child->Position(), {-4, 0, 0});
}

TEST_F(TransformTest, ReAddingEveryPieceRestoresTheStartOrder) {
    GameObject* rack = scene->Find("Other");
    std::vector<GameObject*> cups;
    for (int i = 0; i < 4; ++i)
        cups.push_back(&scene->CreateObject("Cup" + std::to_string(i), rack));
    cups[0]->SetParent(nullptr);
    cups[2]->SetParent(nullptr);
    // Setting the parent an object already has must still move it to the end. The rack holds 1 3
    // at first, then 1 3 0, then 3 0 1, then 3 0 1 2, and finally 0 1 2 3.
    for (GameObject* cup : cups)
        cup->SetParent(rack);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rack->GetChild(i), cups[i]);
}

TEST_F(TransformTest, AParentCannotMoveBelowItsOwnChild) {
    GameObject* parent = scene->Find("Parent");
    parent->SetParent(scene->Find("Parent/Child"));
    // The move would make a cycle, so it is refused: Parent stays a root, and one log line reports
    // it.
    EXPECT_EQ(parent->Parent(), nullptr);
    EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(TransformTest, HidingAParentHidesTheSubtreeAndReparentingFollowsTheNewParent) {
    GameObject* parent = scene->Find("Parent");
    GameObject* child = scene->Find("Parent/Child");
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    child->SetParent(scene->Find("Other"));
    // Hiding Parent did not change the child's own flag, so under the active Other it counts as
    // active again.
    EXPECT_TRUE(child->ActiveInHierarchy());
}

}  // namespace
}  // namespace rt
