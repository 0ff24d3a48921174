/*
 * Plays the two sorting mini games, one where three boxes each take six pieces of their own number
 * and one where a single box takes ten pieces. Most steps put pieces in or out with the fixture's
 * DropInto and LiftOut and then read the box's count and the progress; the pointer tests queue
 * presses, moves and releases and run frames between them. The drag boxes share the static
 * clearCheck flags, and the win needs all three set, so those flags must be cleared whenever a
 * drag game is opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/check_box.h"
#include "minigames/drag_object.h"
#include "minigames/mini_game_fixture.h"
#include "platform/render/camera.h"
#include "ui/ui_manager.h"

namespace {

using namespace testsupport;

constexpr int kDragSlot = 1;
constexpr int kStackSlot = 4;

// Holds plain pointers to objects the scene owns, so it is good only for the slot it was read
// from.
struct DragGame {
    std::vector<rt::GameObject*> boxes;
    // The pieces of each box's number, in order.
    std::vector<std::vector<rt::GameObject*>> pieces{3};
};

// Groups the pieces by myNum, which must be 0 to 2 because it indexes the three groups without a
// check. The tests rely on boxes[i] being the box that accepts pieces[i].
DragGame SeeDragGame(GameFixture& game, int slot) {
    DragGame seen;
    for (rt::GameObject* box : At(game, SlotPath(slot) + "/Boxes").Children())
        seen.boxes.push_back(box);
    for (rt::GameObject* piece : At(game, SlotPath(slot) + "/Pieces").Children())
        seen.pieces[static_cast<size_t>(piece->GetComponent<DragObject>()->myNum)].push_back(piece);
    return seen;
}

DragCheckBox& Box(rt::GameObject* box) {
    return *box->GetComponent<DragCheckBox>();
}

// A spot inside a box for the n-th piece dropped there.
rt::Vector3 Spread(int n) {
    // Three columns in x, two rows in z, and a height that rises with n so that pieces sharing a
    // column and row do not start inside each other. Piece 4 gets {0, 1.2, 0.45}; piece 6 is back
    // over piece 0, but 1.8 higher.
    return {static_cast<float>(n % 3 - 1) * 0.8f, static_cast<float>(n) * 0.3f,
            static_cast<float>(n / 3 % 2) * 0.9f - 0.45f};
}

TEST(DragGameTest, EachBoxCountsOnlyItsOwnPiecesAndTheEntryCompletingTheLastBoxWins) {
    GameFixture game("drag-win");
    OpenSlot(game, kDragSlot);
    EXPECT_TRUE(Flow().IsStarted());  // no start touch: the pieces answer at once
    DragGame seen = SeeDragGame(game, kDragSlot);
    ASSERT_EQ(seen.boxes.size(), 3u);
    // A piece of box 0 dropped into box 1 is ignored, coming and going.
    DropInto(game, *seen.pieces[0][0], *seen.boxes[1]);
    EXPECT_EQ(Box(seen.boxes[1]).checkCnt, 0);
    EXPECT_FLOAT_EQ(Progress(), 0);
    // The way out is checked too: a box that ignored the piece coming in but subtracted it going
    // out would end up below zero.
    LiftOut(game, *seen.pieces[0][0], *seen.boxes[1]);
    EXPECT_FLOAT_EQ(Progress(), 0);
    // A piece that leaves a box before it is complete lowers the count and the bar.
    DropInto(game, *seen.pieces[2][0], *seen.boxes[2]);
    EXPECT_EQ(Box(seen.boxes[2]).checkCnt, 1);
    // A right piece is worth 0.056, slightly more than 1/18, so eighteen of them add up to 1.008
    // while the finished bar must still read 1.
    EXPECT_NEAR(Progress(), 0.056f, 1e-5f);
    LiftOut(game, *seen.pieces[2][0], *seen.boxes[2]);
    EXPECT_EQ(Box(seen.boxes[2]).checkCnt, 0);
    EXPECT_NEAR(Progress(), 0, 1e-5f);

    for (int b : {0, 1})
        for (int n = 0; n < DragCheckBox::kFull; ++n)
            DropInto(game, *seen.pieces[static_cast<size_t>(b)][static_cast<size_t>(n)],
                     *seen.boxes[static_cast<size_t>(b)], Spread(n));
    // A full box stops counting, which is why lifting a piece out of it below leaves both its
    // count of 6 and the bar at 12 x 0.056 = 0.672.
    EXPECT_FALSE(Box(seen.boxes[0]).isCount);
    EXPECT_TRUE(DragCheckBox::clearCheck[0] && DragCheckBox::clearCheck[1]);
    EXPECT_FALSE(ClearShown(game));  // two complete boxes do not win
    // A piece leaving a complete box changes nothing.
    LiftOut(game, *seen.pieces[0][5], *seen.boxes[0]);
    EXPECT_EQ(Box(seen.boxes[0]).checkCnt, DragCheckBox::kFull);
    EXPECT_NEAR(Progress(), 12 * 0.056f, 1e-4f);
    // Five of six go in first, so the win can be pinned to the very last piece.
    for (int n = 0; n < DragCheckBox::kFull - 1; ++n)
        DropInto(game, *seen.pieces[2][static_cast<size_t>(n)], *seen.boxes[2], Spread(n));
    EXPECT_FALSE(ClearShown(game));
    DropInto(game, *seen.pieces[2][5], *seen.boxes[2], Spread(5));
    EXPECT_TRUE(ClearShown(game));
    EXPECT_FLOAT_EQ(Progress(), 1);
    Claim(game);
    EXPECT_EQ(UIManager::instance.Get()->money, MiniGameManager::kReward);
}

TEST(DragGameTest, APieceDroppedIntoTheWrongBoxCanBePressedAndTakenOutAgain) {
    GameFixture game("drag-wrong-box");
    OpenSlot(game, kDragSlot);
    DragGame seen = SeeDragGame(game, kDragSlot);
    rt::GameObject& piece = *seen.pieces[0][0];
    DropInto(game, piece, *seen.boxes[1]);
    const rt::Camera& camera =
        *At(game, SlotPath(kDragSlot) + "/CameraRig").GetComponent<rt::Camera>();
    // The box's inside counts what lies in it but takes no press: the piece under the finger
    // does, or the game could never be won again.
    const rt::Vector3 at = camera.WorldToScreenPoint(piece.Position());
    game.Engine().GetInput().QueuePress({at.x, at.y});
    game.Frames(1);
    // Turning kinematic is the sign that the press reached the piece and that it is held; the
    // pointer tests all use it.
    EXPECT_TRUE(piece.GetComponent<rt::Rigidbody>()->isKinematic);
    game.Frames(1);  // held: it rides above the finger
    EXPECT_NEAR(piece.Position().y, 5.5f, 1e-4f);
    game.Engine().GetInput().QueueRelease({at.x, at.y});
    game.Frames(1);
}

TEST(DragGameTest, APieceDraggedFarBackStaysInFrontOfTheBoxesWhereItCanBePressedAgain) {
    GameFixture game("drag-far-back");
    OpenSlot(game, kDragSlot);
    DragGame seen = SeeDragGame(game, kDragSlot);
    rt::GameObject& piece = *seen.pieces[0][0];
    const rt::Camera& camera =
        *At(game, SlotPath(kDragSlot) + "/CameraRig").GetComponent<rt::Camera>();
    rt::Input& input = game.Engine().GetInput();
    const rt::Vector3 at = camera.WorldToScreenPoint(piece.Position());
    input.QueuePress({at.x, at.y});
    game.Frames(1);
    // Up to the top of the screen, far behind the boxes, and let go there.
    const float top = static_cast<float>(game.Engine().GetScreen().height) - 2;
    // The pointer travels in twenty equal steps with a frame after each, as a real drag would, and
    // the last step lands exactly on the top position.
    for (int i = 1; i <= 20; ++i) {
        input.QueueMove({at.x, at.y + (top - at.y) * static_cast<float>(i) / 20});
        game.Frames(1);
    }
    input.QueueRelease(input.PointerPosition());
    game.Seconds(2);
    // In front of the back walls (2.4 + 1.35 back), on the table: pressed, it is held again.
    EXPECT_LT(piece.LocalPosition().z, 3.75f);
    // The piece has fallen since its release, so the press is aimed at where it lies now.
    const rt::Vector3 again = camera.WorldToScreenPoint(piece.Position());
    input.QueuePress({again.x, again.y});
    game.Frames(2);
    EXPECT_TRUE(piece.GetComponent<rt::Rigidbody>()->isKinematic);
    input.QueueRelease({again.x, again.y});
    game.Frames(1);
}

TEST(DragGameTest, APressedPieceRidesAboveThePointerKeepingItsOffsetAndFallsWhereReleased) {
    GameFixture game("drag-pointer");
    OpenSlot(game, kDragSlot);
    DragGame seen = SeeDragGame(game, kDragSlot);
    rt::GameObject& piece = *seen.pieces[1][0];
    const rt::Camera& camera =
        *At(game, SlotPath(kDragSlot) + "/CameraRig").GetComponent<rt::Camera>();
    // Grabbed a little off its middle.
    const rt::Vector3 grab = camera.WorldToScreenPoint(piece.Position() + rt::Vector3{0.15f, 0, 0});
    rt::Input& input = game.Engine().GetInput();
    input.QueuePress({grab.x, grab.y});
    game.Frames(1);
    ASSERT_TRUE(piece.GetComponent<rt::Rigidbody>()->isKinematic);
    const DragObject& drag = *piece.GetComponent<DragObject>();
    EXPECT_FLOAT_EQ(drag.mOffset.y, 1);
    // Towards the piece's box, at the pointer's depth, a frame at a time.
    const rt::Vector3 target = seen.boxes[1]->Position();
    // The offset is taken off so that the piece, not the pointer, ends over the box. The pointer's
    // height of 4.5 plus the offset of 1 gives the ride height of 5.5 checked at each step. The
    // offset is valid here because the press frame has already run.
    rt::Vector3 aim =
        camera.WorldToScreenPoint({target.x - drag.mOffset.x, 4.5f, target.z - drag.mOffset.z});
    for (int i = 1; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20;
        input.QueueMove({grab.x + (aim.x - grab.x) * t, grab.y + (aim.y - grab.y) * t});
        game.Frames(1);
        EXPECT_NEAR(piece.Position().y, 5.5f, 1e-4f);
    }
    // Takes the pointer back into the world at the depth stored in mZCoord; adding the offset must
    // give the piece's x and z.
    const rt::Vector3 pointer = camera.ScreenToWorldPoint(
        {input.PointerPosition().x, input.PointerPosition().y, drag.mZCoord});
    EXPECT_NEAR(piece.Position().x, pointer.x + drag.mOffset.x, 1e-3f);
    EXPECT_NEAR(piece.Position().z, pointer.z + drag.mOffset.z, 1e-3f);
    input.QueueRelease(input.PointerPosition());
    game.Seconds(1.5);
    EXPECT_FALSE(piece.GetComponent<rt::Rigidbody>()->isKinematic);
    EXPECT_LT(piece.Position().y, 2.5f);
    EXPECT_EQ(Box(seen.boxes[1]).checkCnt, 1);
}

TEST(DragGameTest, ADragGamePlayedAgainStartsEmptyAndIsNotWonAtItsFirstPiece) {
    GameFixture game("drag-again");
    OpenSlot(game, kDragSlot);
    DragGame seen = SeeDragGame(game, kDragSlot);
    // Noted before any piece is moved, to compare with the same slot when it is opened again.
    const rt::Vector3 home = seen.pieces[0][0]->Position();
    for (int b = 0; b < 3; ++b)
        for (int n = 0; n < DragCheckBox::kFull; ++n)
            DropInto(game, *seen.pieces[static_cast<size_t>(b)][static_cast<size_t>(n)],
                     *seen.boxes[static_cast<size_t>(b)], Spread(n));
    ASSERT_TRUE(ClearShown(game));
    Claim(game);
    // Another drag world, then this one again after the cycle has come round.
    for (int slot : {5, kDragSlot}) {
        SCOPED_TRACE(slot);
        OpenSlot(game, slot);
        // Read afresh on each pass, since slot 5 has its own boxes and pieces.
        DragGame again = SeeDragGame(game, slot);
        EXPECT_FLOAT_EQ(Progress(), 0);
        for (rt::GameObject* box : again.boxes) {
            EXPECT_EQ(Box(box).checkCnt, 0);
            EXPECT_TRUE(Box(box).isCount);
        }
        // A flag left set by the finished round would let this one be won too early, even in
        // another slot, as the flags are static.
        for (bool complete : DragCheckBox::clearCheck)
            EXPECT_FALSE(complete);
        // The noted place belongs to this slot's pieces and says nothing about those of slot 5.
        if (slot == kDragSlot) {
            EXPECT_LT(rt::Vector3::Distance(again.pieces[0][0]->Position(), home), 0.05f);
        }
        DropInto(game, *again.pieces[0][0], *again.boxes[0]);
        EXPECT_EQ(Box(again.boxes[0]).checkCnt, 1);
        EXPECT_FALSE(ClearShown(game));
        // With one piece in, the round is not won, so the clear handler is called directly to
        // finish it before the next slot is opened.
        Flow().OnClearBtn();
        Claim(game);
    }
}

TEST(StackGameTest, TheTenthPieceInTheBoxWinsAndABoxWithoutAPlaceTakesNumberThree) {
    for (int slot : {kStackSlot, 12}) {
        SCOPED_TRACE(slot);
        // A new game for each slot starts the money afresh, so one reward is the exact amount
        // expected at the end of both passes.
        GameFixture game("stack-win");
        OpenSlot(game, slot);
        // The box is found by its component, not by a path, so the same code serves both slots; it
        // stays null if no child has one.
        rt::GameObject* box = nullptr;
        for (rt::GameObject* child : At(game, SlotPath(slot)).Children())
            if (child->GetComponent<StackCheckBox>()) box = child;
        ASSERT_NE(box, nullptr);
        const StackCheckBox& stack = *box->GetComponent<StackCheckBox>();
        EXPECT_EQ(stack.checkNum, slot == kStackSlot ? 0 : 3);
        const auto& pieces = At(game, SlotPath(slot) + "/Pieces").Children();
        // Nine pieces at 0.1 each bring the bar to 0.9. The spots are spread 1.4 times wider and
        // higher than in the drag game, as more pieces share the box.
        for (int n = 0; n < StackCheckBox::kFull - 1; ++n)
            DropInto(game, *pieces[static_cast<size_t>(n)], *box, Spread(n) * 1.4f);
        EXPECT_EQ(stack.checkCnt, 9);
        EXPECT_NEAR(Progress(), 0.9f, 1e-4f);
        EXPECT_FALSE(ClearShown(game));
        // The tenth goes in at the middle from height 3, just above the spot of piece 7 at {0,
        // 2.94, -0.63}.
        DropInto(game, *pieces[9], *box, {0, 3, 0});
        EXPECT_TRUE(ClearShown(game));
        EXPECT_FALSE(stack.isCount);
        Claim(game);
        EXPECT_EQ(UIManager::instance.Get()->money, MiniGameManager::kReward);
    }
}

}  // namespace
