/*
 * Tests the day count since the first launch, the analytics events that carry it, and the app
 * activations and time scale the analytics manager drives. Each launch builds an engine on a data
 * directory and a fake clock, then loads one scene holding the retention object and the manager
 * that points to it. Launches sharing a directory act as successive starts of one install: the
 * stored stamp passes from one to the next through the store, flushed when a launch ends. Two
 * tests go below the launch, to the binary date-time conversion and to the SDK with its events
 * file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "core/prefs.h"
#include "platform/engine.h"
#include "platform/scene/clock.h"
#include "services/facebook_manager.h"
#include "services/retention.h"
#include "support/temp_dir.h"

namespace {

// One launch of the game's analytics objects against a data dir and a fake clock.
struct Launch {
    // The config comes from a lambda called on the spot, so the engine is built with its
    // directory, clock and log sink already set. The sink holds this launch's address, so a launch
    // must stay where it was built.
    Launch(const std::filesystem::path& dir, std::shared_ptr<rt::FakeClock> clock)
        : engine([&] {
              rt::EngineConfig c;
              c.dataDir = dir;
              c.clock = clock;
              c.logSink = [this](std::string_view l) { log.emplace_back(l); };
              return c;
          }()) {
        // The scene is registered as a recipe rather than built once, so loading scene 0 again
        // creates a fresh pair of objects.
        engine.Scenes().Register(0, "services", [](rt::Scene& s) {
            rt::GameObject& o = s.CreateObject("Services");
            Retention& r = o.AddComponent<Retention>();
            o.AddComponent<FacebookManager>().retention = &r;
        });
        engine.Scenes().LoadScene(0);
        engine.Scenes().ProcessPending();
    }
    // Runs before the members are destroyed, while the store still exists. A later launch on the
    // same directory depends on this flush to find the stamp.
    ~Launch() { engine.GetStore().Flush(); }
    FacebookManager& Facebook() { return *FacebookManager::instance; }
    // Declared before the engine so that it is constructed first and destroyed last; the engine's
    // log sink appends to it.
    std::vector<std::string> log;
    rt::Engine engine;
};

constexpr int64_t kHour = rt::kTicksPerHour;

// The fake clock takes UTC ticks plus an offset, so the offset is subtracted here: local 15:42:17
// with one hour of offset becomes 14:42:17 UTC.
std::shared_ptr<rt::FakeClock> ClockAtLocal(int64_t localTicks, int64_t offset) {
    return std::make_shared<rt::FakeClock>(localTicks - offset, offset);
}

TEST(RetentionTest, FirstLaunchStampsLocalMidnightKeepingTheSecondsAndReportsDayZero) {
    testsupport::TempDir dir("retention");
    auto clock = ClockAtLocal(rt::DateTimeTicks(2026, 3, 10, 15, 42, 17), kHour);
    Launch first(dir.Path(), clock);
    std::string stamp = first.engine.GetStore().GetString("retentionStamp");
    int64_t binary = std::stoll(stamp);
    EXPECT_LT(binary, 0);  // bit 63: a local date-time
    // Bits 0..61 hold the UTC ticks of local 00:00:17.
    EXPECT_EQ(binary & 0x3FFFFFFFFFFFFFFFll, rt::DateTimeTicks(2026, 3, 10, 0, 0, 17) - kHour);
    // Reading the stamp back adds the clock's offset again: 23:00:17 UTC on 9 March returns to
    // 00:00:17 local on the 10th.
    EXPECT_EQ(rt::FromBinaryLocal(binary, *clock), rt::DateTimeTicks(2026, 3, 10, 0, 0, 17));
    first.Facebook().ClearStage(0);
    ASSERT_EQ(first.engine.Analytics().Events().size(), 1u);
    EXPECT_EQ(first.engine.Analytics().Events()[0].parameters,
              (rt::AnalyticsSdk::Parameters{{"retention", 0}, {"stage", 0}}));
}

TEST(RetentionTest, DaysCountFromTheStoredMidnightAndTheStampIsNeverRewritten) {
    testsupport::TempDir dir("retention-days");
    auto clock = ClockAtLocal(rt::DateTimeTicks(2026, 3, 10, 23, 59, 30), 2 * kHour);
    std::string stamp;
    {
        // The inner block ends this launch, and so flushes its stamp, before the later launches
        // open the same directory.
        Launch first(dir.Path(), clock);
        stamp = first.engine.GetStore().GetString("retentionStamp");
    }
    struct Case {
        int64_t local;
        int day;
    };
    // The stamp is 10 March 00:00:30, the launch's seconds kept. 9 April 12:00:00 lies 30 days, 11
    // hours, 59 minutes and 30 seconds after it, which counts as 30.
    const Case cases[] = {
        {rt::DateTimeTicks(2026, 3, 10, 23, 59, 59), 0},
        {rt::DateTimeTicks(2026, 3, 11, 0, 0, 10), 0},  // not yet a whole day past 00:00:30
        {rt::DateTimeTicks(2026, 3, 11, 0, 5, 0), 1},   // the next calendar day
        {rt::DateTimeTicks(2026, 4, 9, 12, 0, 0), 30},
    };
    for (const Case& c : cases) {
        clock->SetUtcTicks(c.local - 2 * kHour);
        Launch later(dir.Path(), clock);
        auto& retention = *later.engine.ActiveScene().FindObjectOfType<Retention>();
        EXPECT_EQ(retention.Day(), c.day);
        EXPECT_EQ(later.engine.GetStore().GetString("retentionStamp"), stamp);
    }
}

TEST(RetentionTest, AnUnreadableStampIsReplacedByTodaysWithOneLogLine) {
    testsupport::TempDir dir("retention-bad");
    auto clock = ClockAtLocal(rt::DateTimeTicks(2026, 5, 1, 9, 0, 0), 0);
    {
        Launch first(dir.Path(), clock);
        // Overwrites the good stamp after the launch has used it; the flush at the end of the
        // block hands the bad text to the next launch.
        first.engine.GetStore().SetString("retentionStamp", "yesterday-ish");
    }
    Launch again(dir.Path(), clock);
    auto& retention = *again.engine.ActiveScene().FindObjectOfType<Retention>();
    EXPECT_EQ(retention.Day(), 0);
    EXPECT_EQ(again.log.size(), 1u);
    int64_t restamped = std::stoll(again.engine.GetStore().GetString("retentionStamp"));
    // The launch at 09:00:00 has no seconds to keep, so the new stamp is exactly midnight.
    EXPECT_EQ(rt::FromBinaryLocal(restamped, *clock), rt::DateTimeTicks(2026, 5, 1, 0, 0, 0));
}

TEST(BinaryDateTimeTest, NegativeUtcMomentsWrapInto62Bits) {
    rt::FakeClock clock(0, 5 * kHour);
    int64_t local = 2 * kHour;  // 0001-01-01 02:00 local is before the epoch in UTC
    int64_t binary = rt::ToBinaryLocal(local, clock);
    // Local 02:00 less the offset of 5 hours is minus 3 hours in UTC, stored as 2^62 minus 3
    // hours. Reading it back must undo the wrap before adding the offset, or the local time would
    // not return to 02:00.
    EXPECT_EQ(static_cast<uint64_t>(binary) & 0x3FFFFFFFFFFFFFFFull,
              static_cast<uint64_t>(0x4000000000000000ll - 3 * kHour));
    EXPECT_EQ(rt::FromBinaryLocal(binary, clock), local);
}

TEST(AnalyticsTest, EveryEventCarriesRetentionThenStageAndGoesToTheEventsFile) {
    testsupport::TempDir dir("analytics");
    auto clock = ClockAtLocal(rt::DateTimeTicks(2026, 1, 2, 10, 0, 0), 0);
    Launch launch(dir.Path(), clock);
    FacebookManager& fb = launch.Facebook();
    fb.TryStage(3);
    fb.ClearStage(3);
    fb.MiniTryStage(1);
    fb.MiniClearStage(1);
    fb.Ads_IS(2, 1);
    fb.Ads_RV(2, 5);
    const auto& events = launch.engine.Analytics().Events();
    ASSERT_EQ(events.size(), 6u);
    const char* names[] = {"try", "clear", "mini_try", "mini_clear", "Ads_IS", "Ads_RV"};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].name, names[i]);
        EXPECT_EQ(events[i].valueToSum, 1.0f);
        ASSERT_GE(events[i].parameters.size(), 2u);
        EXPECT_EQ(events[i].parameters[0].first, "retention");
        EXPECT_EQ(events[i].parameters[1].first, "stage");
    }
    // The advert events append their running total after the two common parameters, so position 2
    // holds the count and the stage keeps position 1.
    EXPECT_EQ(events[4].parameters.size(), 3u);
    EXPECT_EQ(events[5].parameters[2], (std::pair<std::string, int>{"RV_totalCount", 5}));
    // Read while the launch is still alive, so the events must reach the file as they are logged
    // and not only at shutdown.
    std::ifstream file(dir.Path() / "events.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(
        lines[4],
        R"({"event":"Ads_IS","valueToSum":1,"parameters":{"retention":0,"stage":2,"IS_totalCount":1}})");
    EXPECT_EQ(launch.engine.Analytics().Activations(), 1);
}

TEST(AnalyticsTest, ComingBackToTheAppActivatesItAgainButLeavingDoesNot) {
    testsupport::TempDir dir("analytics-pause");
    Launch launch(dir.Path(), ClockAtLocal(rt::DateTimeTicks(2026, 1, 2, 10, 0, 0), 0));
    ASSERT_EQ(launch.engine.Analytics().Activations(), 1);
    launch.engine.SetApplicationPaused(true);
    EXPECT_EQ(launch.engine.Analytics().Activations(), 1);
    launch.engine.SetApplicationPaused(false);
    EXPECT_EQ(launch.engine.Analytics().Activations(), 2);
}

// The SDK keeps the visibility handler of the first manager for its whole life; the wipe
// reloads the scene and destroys that manager.
TEST(AnalyticsTest, TheSdkTellingWhetherTheGameIsShownNeverReachesADestroyedManager) {
    testsupport::TempDir dir("analytics-visibility");
    Launch launch(dir.Path(), ClockAtLocal(rt::DateTimeTicks(2026, 1, 2, 10, 0, 0), 0));
    rt::Time& time = launch.engine.GetTime();
    launch.engine.Analytics().SetGameShown(false);
    EXPECT_EQ(time.TimeScale(), 0);
    launch.engine.Analytics().SetGameShown(true);
    EXPECT_EQ(time.TimeScale(), 1);
    launch.engine.Scenes().LoadScene(0);
    launch.engine.Scenes().ProcessPending();
    ASSERT_NE(FacebookManager::instance.Get(), nullptr);
    launch.engine.Analytics().SetGameShown(false);  // the first manager is gone
    // The time scale would drop to 0 if the old handler still acted, as it did before the reload.
    EXPECT_EQ(time.TimeScale(), 1);
    EXPECT_EQ(launch.engine.Analytics().Activations(), 2);  // the new manager activated the app
}

TEST(AnalyticsTest, AnUnwritableEventsFileKeepsEventsInMemoryWithOneLine) {
    std::vector<std::string> log;
    // No file can be created under this path, so both events below meet the same failure, yet only
    // one log line may result.
    rt::AnalyticsSdk sdk("/proc/definitely/not/writable/events.jsonl",
                         [&](std::string_view l) { log.emplace_back(l); });
    sdk.LogAppEvent("try", 1, {{"retention", 0}, {"stage", 1}});
    sdk.LogAppEvent("try", 1, {{"retention", 0}, {"stage", 2}});
    EXPECT_EQ(sdk.Events().size(), 2u);
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
