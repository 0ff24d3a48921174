#include "platform/scene/animator.h"

#include <gtest/gtest.h>

#include "platform/engine_fixture.h"

namespace rt {
namespace {

using testing::ExpectNear;

// A figure with an animator whose body hops and whose arm swings while "IsClear" is on, and a
// hat that nods while "IsWaving" is on. One cycle lasts 0.4 s: 24 frames of 1/60 s.
class AnimatorTest : public ::testing::Test, public testing::EngineFixture {
protected:
    void SetUp() override {
        Scene& s = Load([](Scene& s) {
            GameObject& figure = s.CreateObject("Figure");
            s.CreateObject("Body", &figure).SetLocalPosition({0, 1, 0});
            s.CreateObject("Arm", &figure).SetLocalEulerAngles({0, 0, 10});
            s.CreateObject("Hat", &figure).SetLocalPosition({0, 2, 0});
            figure.AddComponent<Animator>();
        });
        figure = s.Find("Figure");
        body = s.Find("Figure/Body");
        arm = s.Find("Figure/Arm");
        hat = s.Find("Figure/Hat");
        anim = figure->GetComponent<Animator>();
        anim->motions = {{"IsClear", body, {0, 0.5f, 0}, {}, 0.4f},
                         {"IsClear", arm, {}, {40, 0, 0}, 0.4f},
                         {"IsWaving", hat, {0.2f, 0, 0}, {}, 0.4f}};
        Frames(1);
    }
    float ArmSwing() const {
        return Quaternion::Angle(arm->LocalRotation(), Quaternion::Euler(0, 0, 10));
    }

    GameObject* figure = nullptr;
    GameObject* body = nullptr;
    GameObject* arm = nullptr;
    GameObject* hat = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, AParameterDrivesOnlyItsOwnMotionsFromTheRestPoseAndBackToIt) {
    EXPECT_FALSE(anim->GetBool("IsClear"));
    EXPECT_FALSE(anim->GetBool("Unknown"));
    Frames(10);
    ExpectNear(body->LocalPosition(), {0, 1, 0});

    // The rest pose is where the target is when the parameter turns on.
    body->SetLocalPosition({0, 1.5f, 0});
    anim->SetBool("IsClear", true);
    EXPECT_TRUE(anim->GetBool("IsClear"));
    Frames(6);  // a quarter cycle: top of the hop, one end of the swing
    ExpectNear(body->LocalPosition(), {0, 2, 0}, 1e-3f);
    EXPECT_NEAR(ArmSwing(), 40, 0.1f);
    ExpectNear(hat->LocalPosition(), {0, 2, 0});
    Frames(6);  // half a cycle: down on the rest pose, the arm passing through it
    ExpectNear(body->LocalPosition(), {0, 1.5f, 0}, 1e-3f);
    EXPECT_LT(ArmSwing(), 0.1f);
    Frames(6);  // the second hop of the cycle, the arm at the other end
    ExpectNear(body->LocalPosition(), {0, 2, 0}, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(arm->LocalRotation(),
                                  Quaternion::Euler(0, 0, 10) * Quaternion::Euler(-40, 0, 0)),
                0, 0.1f);

    Frames(2);
    anim->SetBool("IsClear", false);
    ExpectNear(body->LocalPosition(), {0, 1.5f, 0});
    EXPECT_LT(ArmSwing(), 0.01f);
    Frames(6);
    ExpectNear(body->LocalPosition(), {0, 1.5f, 0});
}

TEST_F(AnimatorTest, MotionsRunOnGameTimeAndHidingPutsEveryTargetBackAtRest) {
    anim->SetBool("IsClear", true);
    anim->SetBool("IsWaving", true);
    engine.GetTime().SetTimeScale(0);
    Frames(6);
    ExpectNear(body->LocalPosition(), {0, 1, 0});
    engine.GetTime().SetTimeScale(1);
    Frames(3);
    EXPECT_GT(body->LocalPosition().y, 1.2f);
    EXPECT_GT(hat->LocalPosition().x, 0.1f);

    figure->SetActive(false);
    EXPECT_FALSE(anim->GetBool("IsClear"));
    EXPECT_FALSE(anim->GetBool("IsWaving"));
    ExpectNear(body->LocalPosition(), {0, 1, 0});
    ExpectNear(hat->LocalPosition(), {0, 2, 0});
    EXPECT_LT(ArmSwing(), 0.01f);
    // Shown again, it stands still until a parameter turns on.
    figure->SetActive(true);
    Frames(6);
    ExpectNear(body->LocalPosition(), {0, 1, 0});
}

}  // namespace
}  // namespace rt
