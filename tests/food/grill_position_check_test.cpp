// The grill's slot choice: from where the player taps relative to the grill's middle, on the
// three-slot and the two-slot grill, at any window size.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/stage_manager.h"
#include "food/grill_position_check.h"
#include "support/play_field.h"

namespace {

using testsupport::GameFixture;

struct Layout {
    int day;  // a day index that shows the grill
    int fireCnt;
    int slots;
};
constexpr Layout kThreeSlots{0, 0, 3};
constexpr Layout kTwoSlots{4, 1, 2};

struct Size {
    int width, height;
};
// The reference screen, a smaller one of the same shape and a wider one.
constexpr Size kSizes[] = {{1080, 1920}, {540, 960}, {900, 1200}};

class GrillSlotTest : public ::testing::Test {
protected:
    GrillSlotTest() : game("grill-slots") {}

    // The grill of `layout` laid out on a screen of `size`, every slot free.
    GrillPositionCheck& Show(const Layout& layout, Size size) {
        game.Engine().SetScreenSize(size.width, size.height);
        EXPECT_TRUE(scene::ShowDay(game.Engine(), layout.day));
        game.Frames(1);
        GrillPositionCheck& grill = *GrillPositionCheck::instance;
        EXPECT_EQ(grill.fireCnt, layout.fireCnt);
        return grill;
    }
    // The slot chosen for a pointer `offset` pixels of the reference screen right of the
    // grill's middle.
    int ChooseAt(GrillPositionCheck& grill, float offset, Size size) {
        const float middle = testsupport::OnScreen(game, grill.Object().Position()).x;
        PointAt({middle + offset * size.height / 1920.0f, size.height / 2.0f});
        return grill.GetGrillPosNum();
    }
    void PointAt(rt::Vector2 at) {
        game.Engine().GetInput().QueueMove(at);
        game.Frames(1);
    }

    GameFixture game;
};

TEST_F(GrillSlotTest, TheTapOffsetChoosesTheSlotOnBothGrillsAtAnyWindowSize) {
    struct Case {
        const Layout* layout;
        std::vector<int> taken;
        float offset;  // reference pixels right of the middle
        int slot;
    };
    const Case cases[] = {
        {&kThreeSlots, {}, -200, 0},     {&kThreeSlots, {}, -100, 1},
        {&kThreeSlots, {}, 0, 1},        {&kThreeSlots, {}, 100, 1},
        {&kThreeSlots, {}, 200, 2},      {&kThreeSlots, {1}, 100, 2},
        {&kThreeSlots, {1}, -100, 0},    {&kThreeSlots, {2}, 200, 1},
        {&kThreeSlots, {0, 1}, -200, 2}, {&kThreeSlots, {0, 1, 2}, 0, -1},
        {&kTwoSlots, {}, 30, 0},         {&kTwoSlots, {}, 80, 1},
        {&kTwoSlots, {}, -30, 1},        {&kTwoSlots, {}, -80, 0},
        {&kTwoSlots, {}, 0, 1},          {&kTwoSlots, {0}, 30, 1},
        {&kTwoSlots, {1}, -30, 0},       {&kTwoSlots, {0, 1}, 80, -1},
    };
    for (Size size : kSizes)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << ", "
                                            << c.layout->slots << " slots, offset " << c.offset);
            GrillPositionCheck& grill = Show(*c.layout, size);
            for (int slot : c.taken)
                grill.SetGrillPosZero(slot);
            EXPECT_EQ(ChooseAt(grill, c.offset, size), c.slot);
            EXPECT_EQ(grill.GrillCheck(), c.slot >= 0);
        }
}

TEST_F(GrillSlotTest, ATapOverASlotChoosesThatSlot) {
    for (Size size : kSizes)
        for (const Layout* layout : {&kThreeSlots, &kTwoSlots}) {
            GrillPositionCheck& grill = Show(*layout, size);
            for (int i = 0; i < layout->slots; ++i) {
                SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << ", slot "
                                                << i << " of " << layout->slots);
                const rt::Vector3 slot = grill.Object().GetChild(i)->Position();
                PointAt(testsupport::OnScreen(game, slot));
                EXPECT_EQ(grill.GetGrillPosNum(), i);
                EXPECT_EQ(grill.SlotPosition(i), slot);
            }
        }
}

TEST_F(GrillSlotTest, ASlotIsTakenUntilFreedAndNumbersOutsideTheLayoutChangeNothing) {
    GrillPositionCheck& grill = Show(kTwoSlots, kSizes[0]);
    const std::vector<rt::Vector3> recorded(grill.Slots().begin(), grill.Slots().end());
    for (int outside : {-1, 2, 3, 99}) {
        grill.SetGrillPos(outside);
        grill.SetGrillPosZero(outside);
        EXPECT_EQ(grill.SlotPosition(outside), rt::Vector3::Zero());
    }
    EXPECT_EQ(std::vector<rt::Vector3>(grill.Slots().begin(), grill.Slots().end()), recorded);
    grill.SetGrillPosZero(0);
    grill.SetGrillPosZero(1);
    EXPECT_FALSE(grill.GrillCheck());
    EXPECT_EQ(grill.SlotPosition(1), rt::Vector3::Zero());
    grill.SetGrillPos(1);
    EXPECT_TRUE(grill.GrillCheck());
    EXPECT_EQ(grill.SlotPosition(1), recorded[1]);
    // The two-slot layout is the one in use: the three-slot list is left alone.
    EXPECT_EQ(grill.grillPos[2], rt::Vector3::Zero());
}

}  // namespace
