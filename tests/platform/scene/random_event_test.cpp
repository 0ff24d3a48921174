/*
 * Checks random ranges and event listeners. The range tests draw from generators with fixed seeds,
 * so a failure repeats on the next run. The event tests judge Invoke by its side effects: which
 * callbacks ran, in what order, and whether one survives the object it was bound to, for which a
 * scene is loaded and run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/engine_fixture.h"
#include "platform/scene/event.h"
#include "platform/scene/random.h"

namespace rt {
namespace {

TEST(RandomTest, IntegerRangesFollowTheirBoundsInBothOrders) {
    Random r(7);
    struct Case {
        int a, b, lo, hi;
    };
    // The second bound is excluded whichever way the range runs: 0 to 3 gives 0..2, and -20 down
    // to -26 gives -25..-20. Equal bounds give that one value.
    for (Case c : {Case{0, 3, 0, 2}, Case{-20, -26, -25, -20}, Case{-20, -30, -29, -20},
                   Case{300, 360, 300, 359}, Case{5, 5, 5, 5}}) {
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            int v = r.Range(c.a, c.b);
            ASSERT_GE(v, c.lo) << c.a << "," << c.b;
            ASSERT_LE(v, c.hi) << c.a << "," << c.b;
            seen.insert(v);
        }
        // Every value in the range must turn up. The widest case has 60 values, so 4000 draws
        // leave practically no chance of missing one.
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << c.a << "," << c.b;
    }
}

TEST(RandomTest, FloatRangesAreInclusiveAndRunsAreReproducible) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        float v = a.Range(0.8f, 1.0f);
        EXPECT_GE(v, 0.8f);
        EXPECT_LE(v, 1.0f);
        EXPECT_EQ(v, b.Range(0.8f, 1.0f));
        differs |= c.Range(0.8f, 1.0f) != v;
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, AFloatRangeStaysInsideItsBoundsWhenTheUnitValueIsOne) {
    // The first unit value of this seed is exactly 1, where a + (b - a) rounds one float step
    // past b for these bounds.
    constexpr uint64_t kSeedOfOne = 8280086;
    ASSERT_EQ(Random(kSeedOfOne).Value(), 1.0f);
    ASSERT_GT(-3.3f + (1.1f - -3.3f), 1.1f);
    struct Case {
        float a, b;
    };
    for (Case c : {Case{-3.3f, 1.1f}, Case{1.1f, -3.3f}, Case{0.1f, 0.7f}, Case{2.5f, 2.5f}}) {
        // A fresh generator for each case, since it is the first draw of this seed that is known
        // to be 1.
        Random r(kSeedOfOne);
        float v = r.Range(c.a, c.b);
        EXPECT_GE(v, std::min(c.a, c.b)) << c.a << "," << c.b;
        EXPECT_LE(v, std::max(c.a, c.b)) << c.a << "," << c.b;
        EXPECT_EQ(v, c.b) << "a unit value of 1 gives the far bound";
    }
}

class Owner : public Behaviour {};

TEST(EventTest, ListenersRunOnceEachInTheOrderAdded) {
    Event e;
    std::vector<int> order;
    e.AddListener([&] { order.push_back(1); });
    e.AddListener([&] {
        order.push_back(2);
        e.AddListener([&] { order.push_back(3); });  // waits for the next invocation
    });
    e.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    order.clear();
    // This call adds another listener that again has to wait, so 3 appears once and not twice.
    e.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(EventTest, ListenerBoundToADestroyedOwnerIsDropped) {
    testing::EngineFixture f;
    Scene& s = f.Load([](Scene& s) { s.CreateObject("O").AddComponent<Owner>(); });
    Event e;
    int calls = 0;
    e.AddListener(*s.Find("O")->GetComponent<Owner>(), [&] { ++calls; });
    e.Invoke();
    s.Destroy(*s.Find("O"));
    f.Frames(1);
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.ListenerCount(), 0u);
}

}  // namespace
}  // namespace rt
