/*
 * Checks a slot that holds the one manager in use and reports when it is empty. Take fills only an
 * empty slot, Replace fills it in either case, and a destroyed manager leaves it without a call.
 * Require returns the manager or logs a line, once for each time the slot has become empty. As the
 * tests share a single slot, each begins with Replace to reach a known state.
 */
#include "platform/scene/instance_slot.h"

#include <gtest/gtest.h>

#include "platform/engine_fixture.h"

namespace rt {
namespace {

class Manager : public Behaviour {};
class Caller : public Behaviour {};

// Shared by the tests, as a manager's slot is by every scene: each test fills it first.
InstanceSlot<Manager> slot{"Manager"};

class InstanceSlotTest : public ::testing::Test, public testing::EngineFixture {
protected:
    void SetUp() override {
        Scene& s = Load([](Scene& s) {
            s.CreateObject("First").AddComponent<Manager>();
            s.CreateObject("Second").AddComponent<Manager>();
            s.CreateObject("Hud").AddComponent<Caller>();
        });
        first = s.Find("First")->GetComponent<Manager>();
        second = s.Find("Second")->GetComponent<Manager>();
        caller = s.Find("Hud")->GetComponent<Caller>();
    }
    // Runs a frame as well, since the object and with it the manager are gone only when the frame
    // ends.
    void Destroy(Manager* m) {
        engine.ActiveScene().Destroy(m->Object());
        Frames(1);
    }
    Manager* first = nullptr;
    Manager* second = nullptr;
    Caller* caller = nullptr;
};

TEST_F(InstanceSlotTest, TakeKeepsTheFirstManagerReplaceTakesOverAndADestroyedOneLeaves) {
    // Replace and not Take, which would keep a manager that was already there.
    slot.Replace(*first);
    slot.Take(*second);
    EXPECT_EQ(slot.Get(), first);
    slot.Replace(*second);
    EXPECT_EQ(slot.Get(), second);
    Destroy(second);
    EXPECT_EQ(slot.Get(), nullptr);
    slot.Take(*first);
    EXPECT_EQ(slot.Get(), first);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(InstanceSlotTest, AnEmptySlotSaysOnceWhoIsMissingWhoAskedAndWhatWasSkipped) {
    // Filling and emptying the slot makes it ready to report again, in case an earlier test had
    // used up its one report.
    slot.Replace(*second);
    Destroy(second);
    EXPECT_EQ(slot.Require(*caller, "drawing the score"), nullptr);
    EXPECT_EQ(slot.Require(*caller, "drawing the score"), nullptr);
    // Another caller with another task is not reported either: the single report belongs to the
    // slot, not to the caller.
    EXPECT_EQ(slot.Require(*first, "something else"), nullptr);
    ASSERT_EQ(logLines.size(), 1u);
    // The first name is the slot's own text, "Hud" is the name of the caller's object and the rest
    // is the text handed to Require.
    EXPECT_EQ(logLines[0], "Manager is missing: Hud skipped drawing the score");
    // Taken again and emptied again: the next empty call reports again.
    slot.Take(*first);
    EXPECT_EQ(slot.Require(*caller, "drawing the score"), first);
    Destroy(first);
    slot.Require(*caller, "drawing the score");
    EXPECT_EQ(logLines.size(), 2u);
}

}  // namespace
}  // namespace rt
