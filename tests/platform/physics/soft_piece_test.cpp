// A soft piece as the game builds one: a main body with two jointed end bodies and a skinned
// slab bent by the three, dropped onto a block.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/character_joint.h"
#include "platform/physics_fixture.h"
#include "platform/render/mesh_generators.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/tween/tween_targets.h"

namespace rt {
namespace {

class SoftPieceTest : public ::testing::Test, public testing::PhysicsFixture {
protected:
    static constexpr float kLength = 1.5f, kThickness = 0.15f, kWidth = 0.6f;
    static constexpr float kPart = kLength / 3;  // each body's share of the slab

    // The piece's root holds the rig (child 0, with the main body) and the look (child 1).
    void BuildPiece(const Vector3& at) {
        Scene& s = ActiveScene();
        GameObject& root = s.CreateObject("Piece");
        root.SetPosition(at);
        GameObject& rig = s.CreateObject("Rig", &root);
        main = &Box("Main", at, {kPart, kThickness, kWidth}, &rig);
        mainBody = &Body(*main);
        ends[0] = &End("End0", -1);
        ends[1] = &End("End1", 1);
        Box("Crust", at + Vector3{0, kThickness / 2, 0}, {kPart, 0.02f, kWidth}, main);
        GameObject& look = s.CreateObject("Look", &root);
        look.SetPosition(at);
        slab = &look.AddComponent<SkinnedMeshRenderer>();
        slab->sharedMesh = MakeSkinnedSlab({kLength, kThickness, kWidth}, 15, 3);
        slab->bones = {ends[0], main, ends[1]};
        slab->SetBindPosesFromBones();
    }
    GameObject& End(const std::string& name, float side) {
        GameObject& end = Box(name, main->Position() + Vector3{side * kPart, 0, 0},
                              {kPart, kThickness, kWidth}, main);
        Body(end).mass = 0.5f;
        CharacterJoint& joint = end.AddComponent<CharacterJoint>();
        joint.connectedBody = mainBody;
        joint.anchor = {-side * kPart / 2, 0, 0};
        joint.axis = {side, 0, 0};  // along the slab, away from the middle
        joint.swingAxis = {0, 0, 1};
        joint.lowTwistLimit = -10;
        joint.highTwistLimit = 10;
        joint.swing1Limit = 40;
        joint.swing2Limit = 10;
        joint.spring = 2;
        joint.damper = 0.05f;
        return end;
    }
    // How far an end bone is turned away from the main body, in degrees.
    float Bend(int end) const { return Quaternion::Angle(main->Rotation(), ends[end]->Rotation()); }
    void SetKinematic(bool kinematic) {
        for (GameObject* o : {main, ends[0], ends[1]})
            o->GetComponent<Rigidbody>()->isKinematic = kinematic;
    }
    // Each end's pivot as its own body and as the main body place it.
    float PivotGap(int end) const {
        float side = end == 0 ? -1.0f : 1.0f;
        return Vector3::Distance(ends[end]->TransformPoint({-side * kPart / 2, 0, 0}),
                                 main->TransformPoint({side * kPart / 2, 0, 0}));
    }
    float Speed() const {
        float fastest = 0;
        for (const GameObject* o : {main, ends[0], ends[1]})
            fastest = std::max(fastest, o->GetComponent<Rigidbody>()->Velocity().Magnitude());
        return fastest;
    }

    GameObject* main = nullptr;
    Rigidbody* mainBody = nullptr;
    GameObject* ends[2] = {};
    SkinnedMeshRenderer* slab = nullptr;
};

struct Landing {
    const char* name;
    float blockWidth;  // along the slab; the middle body is 0.5 long
    float flopAtLeast;
    float restingBendAtLeast, restingBendAtMost;
};

void PrintTo(const Landing& c, std::ostream* os) {
    *os << c.name;
}

class SoftLandingTest : public SoftPieceTest, public ::testing::WithParamInterface<Landing> {};

TEST_P(SoftLandingTest, TheEndsFlopWhenThePieceLandsAndItComesToRest) {
    const Landing& c = GetParam();
    Box("Block", {0, -0.5f, 0}, {c.blockWidth, 1, 2});  // top face at y = 0
    BuildPiece({0, 1.5f, 0});
    float widest = 0;
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        widest = std::max({widest, Bend(0), Bend(1)});
    }
    EXPECT_GT(widest, c.flopAtLeast);
    float resting = std::max(Bend(0), Bend(1));
    EXPECT_GE(resting, c.restingBendAtLeast);
    EXPECT_LE(resting, c.restingBendAtMost);
    EXPECT_LT(Speed(), 0.02f);
    EXPECT_NEAR(main->Position().y, kThickness / 2, 0.01f);
    EXPECT_NEAR(main->Position().x, 0, 0.1f);

    // The look, which never moved, is drawn where the bodies lie: its middle on the block,
    // an end that hangs over an edge below the block's top.
    std::shared_ptr<const Mesh> drawn = slab->DeformedMesh();
    const GameObject& look = slab->Object();
    float middle = 1e9f, lowest = 1e9f;
    for (const Vector3& v : drawn->vertices) {
        Vector3 world = look.TransformPoint(v);
        if (std::fabs(world.x - main->Position().x) < 0.2f) middle = std::min(middle, world.y);
        lowest = std::min(lowest, world.y);
    }
    EXPECT_NEAR(middle, 0, 0.02f);
    float hang = kPart * std::sin(resting * Mathf::Deg2Rad);  // an end's tip below its pivot
    EXPECT_NEAR(lowest, std::min(0.0f, -hang), 0.05f + 0.1f * hang);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, SoftLandingTest,
    ::testing::Values(
        // Wider than the piece: the ends flop on impact, then lie flat.
        Landing{"Wide", 4, 4, 0, 3},
        // Just wider than the middle body: the ends hang over both edges on their springs.
        Landing{"Narrow", 0.6f, 20, 15, 40}),
    [](const ::testing::TestParamInfo<Landing>& info) { return std::string(info.param.name); });

TEST_F(SoftPieceTest, PickedUpMovedAndDroppedAgainItStaysInOnePiece) {
    Floor();
    BuildPiece({0, 0.5f, 0});
    Seconds(2);
    // Picked up: every body kinematic, the main body lifted and flown elsewhere.
    SetKinematic(true);
    main->SetPosition(main->Position() + Vector3{0, 4.5f, 0});
    Frames(1);
    tween::Move(*main, {3, 2, 1}, 0.5f);
    Seconds(0.7);
    EXPECT_LT(std::max(PivotGap(0), PivotGap(1)), 1e-3f);
    // Let go: it falls, lands and rests whole.
    SetKinematic(false);
    Seconds(3);
    EXPECT_LT(std::max(PivotGap(0), PivotGap(1)), 0.01f);
    EXPECT_NEAR(main->Position().x, 3, 0.3f);
    EXPECT_NEAR(main->Position().y, kThickness / 2, 0.01f);
    EXPECT_LT(std::max(Bend(0), Bend(1)), 3);
    EXPECT_LT(Speed(), 0.02f);
}

}  // namespace
}  // namespace rt
