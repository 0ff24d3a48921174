/*
 * Plays the knife mini-game in the running game scene and checks its timed win, the cutting while
 * the press is held, the block after a fork, and what is reset or given back afterwards. Each test
 * opens a slot through the fixture and touches its start overlay before it presses or lets time
 * run. Results are read from three places: the slot's scene objects, the progress fill and the
 * piece pool that the slots share.
 */
#include <gtest/gtest.h>

#include <string>

#include "chopping/slice_pooling_manager.h"
#include "minigames/mini_game_fixture.h"
#include "minigames/slice_mini_game.h"
#include "minigames/slicer_plane_mini_game.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "ui/ui_manager.h"

namespace {

using namespace testsupport;

// Looks the component up by scene path on each call, and needs the slot to hold a child named
// Plane that carries it.
SlicerPlaneMiniGame& Plane(GameFixture& game, int slot) {
    return *At(game, SlotPath(slot) + "/Plane").GetComponent<SlicerPlaneMiniGame>();
}

SliceMiniGame& Knife(GameFixture& game, int slot) {
    return *At(game, SlotPath(slot)).GetComponent<SliceMiniGame>();
}

rt::Camera& MiniCamera(GameFixture& game, int slot) {
    return *At(game, SlotPath(slot) + "/CameraRig").GetComponent<rt::Camera>();
}

// The press is put in the input queue at the screen centre, so the tests run frames after it
// before they check its effect.
void Press(GameFixture& game) {
    const rt::Screen& screen = game.Engine().GetScreen();
    game.Engine().GetInput().QueuePress({screen.width / 2.0f, screen.height / 2.0f});
}

void Release(GameFixture& game) {
    const rt::Screen& screen = game.Engine().GetScreen();
    game.Engine().GetInput().QueueRelease({screen.width / 2.0f, screen.height / 2.0f});
}

// Looks at the direct children's own active flags, so the count does not depend on whether a
// parent is hidden. Forks share the row with the foods and are told apart by name.
int ShownRowFoods(GameFixture& game, int slot) {
    int shown = 0;
    for (const rt::GameObject* item : At(game, SlotPath(slot) + "/Row").Children())
        if (item->ActiveSelf() && !item->Name().starts_with("Fork")) ++shown;
    return shown;
}

// The pooled pieces shown on the hull layer, and one of them.
int ShownHulls(rt::GameObject** one = nullptr) {
    // With several pieces shown, `one` ends up as the last of them in pool order. With none it
    // keeps the caller's value.
    int shown = 0;
    for (rt::GameObject* piece : SlicePoolingManager::instance.Get()->poolingObj)
        if (piece->ActiveSelf() && piece->Layer() == SlicerPlaneMiniGame::kHullLayer) {
            ++shown;
            if (one) *one = piece;
        }
    return shown;
}

TEST(KnifeGameTest, TheSweepWinsAfterTwelvePointEightSecondsEvenWithNothingCut) {
    GameFixture game("knife-sweep");
    OpenSlot(game, 0);
    const float startX = Plane(game, 0).Object().Position().x;
    TouchStart(game, 0);
    EXPECT_TRUE(Flow().IsStarted());
    EXPECT_FALSE(At(game, OverlayPath(0) + "/Start").ActiveSelf());
    EXPECT_TRUE(At(game, SlotPath(0) + "/CutLine").ActiveSelf());
    // The plane moves 5 units a second: 63 units in 12.6 s, and 64 at the 12.8 s of the win. The
    // checks at 12.6 s and 13 s stand on either side of it.
    game.Seconds(12.6);
    EXPECT_FALSE(ClearShown(game));
    EXPECT_NEAR(Plane(game, 0).Object().Position().x, startX + 63, 0.2f);
    game.Seconds(0.4);
    EXPECT_TRUE(ClearShown(game));
    EXPECT_FALSE(Knife(game, 0).Enabled());
    // The fill is still empty, so the win came from the end of the sweep and not from progress.
    EXPECT_FLOAT_EQ(Progress(), 0);
    Claim(game);
    EXPECT_EQ(UIManager::instance.Get()->money, MiniGameManager::kReward);
    EXPECT_EQ(ShownHulls(), 0);
}

TEST(KnifeGameTest, HoldingCutsTheRowIntoPooledPiecesWithTheSlotsCutFace) {
    // Slot 0 is the first look, slot 2 the second: its cut faces take the plane's other material.
    for (int slot : {0, 2}) {
        SCOPED_TRACE(slot);
        // A new game for each slot keeps the pool and the progress of the first pass out of the
        // second.
        GameFixture game("knife-hold");
        OpenSlot(game, slot);
        TouchStart(game, slot);
        SlicerPlaneMiniGame& plane = Plane(game, slot);
        const int whole = ShownRowFoods(game, slot);
        Press(game);
        game.Seconds(0.3);
        EXPECT_TRUE(Knife(game, slot).IsChopping());
        EXPECT_NEAR(MiniCamera(game, slot).fieldOfView, SliceMiniGame::kChopFieldOfView, 0.01f);
        game.Seconds(1.7);  // the first fork stands further on
        Release(game);
        game.Seconds(0.3);
        EXPECT_FALSE(Knife(game, slot).IsChopping());
        EXPECT_NEAR(MiniCamera(game, slot).fieldOfView, SliceMiniGame::kRestFieldOfView, 0.01f);
        // A food that has been cut no longer counts as shown in the row; its pieces are counted on
        // the hull layer instead.
        EXPECT_LT(ShownRowFoods(game, slot), whole);
        EXPECT_GT(Progress(), 0.3f);
        rt::GameObject* piece = nullptr;
        EXPECT_GT(ShownHulls(&piece), 4);
        EXPECT_GT(plane.effectCnt, 0);
        ASSERT_NE(piece, nullptr);
        // The cut face is the last entry of the piece's material list, so the slot's look is read
        // from there.
        const auto& materials = piece->GetComponent<rt::MeshRenderer>()->materials;
        EXPECT_EQ(materials.back(), slot == 2 ? plane.subMat : plane.mat);
        EXPECT_EQ(plane.IsSecondLook(), slot == 2);
    }
}

TEST(KnifeGameTest, AForkInThePlaneIsKnockedAwayAndBlocksTheKnifeForOnePointSixSeconds) {
    GameFixture game("knife-fork");
    OpenSlot(game, 0);
    TouchStart(game, 0);
    SliceMiniGame& knife = Knife(game, 0);
    rt::GameObject& fork = At(game, SlotPath(0) + "/Row/Fork3");
    const rt::Vector3 before = fork.Position();
    game.Frames(1);
    // Puts the fork right at the plane's x before the press, so the test need not wait for the
    // sweep to reach one.
    fork.SetPosition({Plane(game, 0).Object().Position().x, before.y, before.z});
    game.Frames(1);
    Press(game);
    game.Frames(2);
    EXPECT_FALSE(knife.isTrue);
    EXPECT_FALSE(knife.IsChopping());
    EXPECT_FLOAT_EQ(Progress(), 0);
    Release(game);
    // The block lasts 1.6 s from the first press. After about 1.4 s a press must still fail; the
    // further 0.3 s brings the total past 1.7 s, and the knife is free.
    game.Seconds(1.4);
    EXPECT_GT(rt::Vector3::Distance(fork.Position(), before), 1);
    // Still blocked: a press now chops nothing.
    Press(game);
    game.Frames(2);
    EXPECT_FALSE(knife.IsChopping());
    Release(game);
    game.Seconds(0.3);
    EXPECT_TRUE(knife.isTrue);
    Press(game);
    game.Frames(2);
    EXPECT_TRUE(knife.IsChopping());
}

TEST(KnifeGameTest, TheEffectSlotsWrapAroundAfterTheLastOne) {
    GameFixture game("knife-effects");
    OpenSlot(game, 0);
    TouchStart(game, 0);
    SlicerPlaneMiniGame& plane = Plane(game, 0);
    rt::GameObject& piece = *SlicePoolingManager::instance.Get()->poolingObj[0];
    // No cut is made here, so the pooled piece is shown by hand before it is passed in.
    piece.SetActive(true);
    for (int i = 0; i < SlicerPlaneMiniGame::kEffectCount + 5; ++i)
        plane.BilesenEkle(piece, true);
    // The first kEffectCount calls use each slot once, and the five more use slots 0 to 4 again.
    // The counter then stands at 5 and slot 4 is the latest one used.
    EXPECT_EQ(plane.effectCnt, 5);
    EXPECT_TRUE(plane.effects[4]->ActiveSelf());
    EXPECT_EQ(plane.effects[4]->Parent(), &At(game, SlotPath(0)));
}

TEST(KnifeGameTest, APieceHeldInTheRowIsFreeAgainWhenThePoolTakesItBack) {
    GameFixture game("knife-pool");
    OpenSlot(game, 0);
    TouchStart(game, 0);
    rt::GameObject& piece = *SlicePoolingManager::instance.Get()->poolingObj[0];
    piece.SetActive(true);
    Plane(game, 0).BilesenEkle(piece, false);
    auto* body = piece.GetComponent<rt::Rigidbody>();
    EXPECT_EQ(body->constraints, rt::RigidbodyConstraints::FreezePositionZ);
    EXPECT_EQ(piece.Layer(), SlicerPlaneMiniGame::kHullLayer);
    // The boards' knives take pieces from the same pool: theirs must fall freely.
    SlicePoolingManager::instance.Get()->OffAllObjects();
    // The frozen z axis stays on the pooled body until the pool resets it, so this must happen
    // before another knife takes the piece.
    EXPECT_EQ(body->constraints, rt::RigidbodyConstraints::None);
}

TEST(KnifeGameTest, ASlotPlayedAgainStartsWithTheRowWholeAndTheCountersBack) {
    GameFixture game("knife-again");
    OpenSlot(game, 0);
    TouchStart(game, 0);
    // This reference is used again after the slot was closed and reopened, so the slot must reset
    // its objects in place and not build new ones.
    rt::GameObject& fork = At(game, SlotPath(0) + "/Row/Fork3");
    const rt::Vector3 forkPlace = fork.Position();
    const int whole = ShownRowFoods(game, 0);
    Press(game);
    game.Seconds(2);
    Release(game);
    game.Seconds(2);
    Press(game);  // past local x 18, where the burst grows stronger
    game.Seconds(1);
    Release(game);
    // With the 5 s before it this makes 13.3 s, past the end of the sweep at 12.8 s.
    game.Seconds(8.3);
    SlicerPlaneMiniGame& plane = Plane(game, 0);
    ASSERT_TRUE(ClearShown(game));
    EXPECT_EQ(plane.forceX, SlicerPlaneMiniGame::kLateForce);
    Claim(game);
    // The claim has moved the stored counter on to the next slot, so slot 0 is stored again here.
    OpenSlot(game, 0);
    EXPECT_FLOAT_EQ(Progress(), 0);
    EXPECT_EQ(ShownRowFoods(game, 0), whole);
    EXPECT_LT(rt::Vector3::Distance(fork.Position(), forkPlace), 1e-3f);
    EXPECT_FALSE(At(game, SlotPath(0) + "/CutLine").ActiveSelf());
    TouchStart(game, 0);
    EXPECT_EQ(plane.effectCnt, 0);
    EXPECT_FLOAT_EQ(plane.forceX, 600);
    EXPECT_TRUE(Knife(game, 0).isTrue);
    game.Seconds(13);
    EXPECT_TRUE(ClearShown(game));
}

}  // namespace
