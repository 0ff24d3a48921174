// The daily access report as the app sends it: starts of the game from the loading scene on,
// posting with the desktop's web client to an HTTP server of the test on 127.0.0.1.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/curl_web_client.h"
#include "platform/engine.h"
#include "platform/scene/clock.h"
#include "scene/game_scenes.h"
#include "services/wickline.h"
#include "support/http_server.h"
#include "support/temp_dir.h"

namespace {

using testsupport::HttpServer;

// One start of the app against the data dir, the clock and the report's endpoint.
class AppStart {
public:
    AppStart(const std::filesystem::path& dir, std::shared_ptr<rt::FakeClock> clock,
             const std::string& url, const char* timeoutSeconds = "10")
        : engine_([&] {
              rt::EngineConfig c;
              c.dataDir = dir;
              c.clock = std::move(clock);
              c.device.regionCode = "DE";
              c.device.deviceId = "device-0815";
              c.logSink = [this](std::string_view l) { log.emplace_back(l); };
              return c;
          }()) {
        engine_.GetSettings().Set("access.url", url);
        engine_.GetSettings().Set("access.timeout_seconds", timeoutSeconds);
        engine_.SetWebClient(std::make_unique<rt::CurlWebClient>());
        scene::RegisterGameScenes(engine_, {});
        engine_.Scenes().LoadScene(scene::kLoadingScene);
        engine_.Scenes().ProcessPending();
    }
    ~AppStart() { engine_.GetStore().Flush(); }

    // Runs frames until the report has been decided and, if posted, has ended (retries
    // included). The frames wait for the network between them; nothing measures time.
    void RunReport() {
        Frames(2);
        for (int i = 0; i < 4000 && Accessor().IsPosting(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(Accessor().IsPosting());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_.RunFrame(rt::Engine::kHeadlessFrame);
    }
    Kestrel::Accessor& Accessor() { return *Kestrel::Wickline::instance->accessor; }
    std::string LastDate() {
        return engine_.GetStore().GetString("PREF_LAST_ACCESS_DATE", "(none)");
    }
    rt::Engine& Engine() { return engine_; }

    std::vector<std::string> log;

private:
    rt::Engine engine_;
};

std::shared_ptr<rt::FakeClock> UtcClock(int year, int month, int day, int hour, int offsetHours) {
    return std::make_shared<rt::FakeClock>(rt::DateTimeTicks(year, month, day, hour),
                                           offsetHours * rt::kTicksPerHour);
}

TEST(AccessReportTest, AFreshInstallPostsInstallThenOneAccessRecordPerUtcDay) {
    testsupport::TempDir dir("access-days");
    HttpServer server({200});
    // Tokyo: 20:00 UTC is already the next day there, and the report goes by UTC.
    auto clock = UtcClock(2026, 6, 1, 20, 9);
    {
        AppStart first(dir.Path(), clock, server.Url());
        first.RunReport();
        EXPECT_EQ(first.LastDate(), "2026-06-01");
        EXPECT_NE(std::find(first.log.begin(), first.log.end(), "[WICKLINE] SUCCESSFUL: 200"),
                  first.log.end());
    }
    ASSERT_EQ(server.Count(), 1u);
    HttpServer::Request install = server.Requests()[0];
    EXPECT_EQ(install.path, "/client/access");
    std::vector<std::string> names;
    for (const auto& [name, value] : install.fields)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"cc", "platform", "package_name", "cuid", "idfv",
                                               "access_type"}));
    EXPECT_EQ(install.Field("cc"), "DE");
    EXPECT_EQ(install.Field("platform"), "unknown");
    EXPECT_EQ(install.Field("package_name"), "com.kestrel.foodtruck");
    EXPECT_EQ(install.Field("cuid").size(), 32u);
    EXPECT_EQ(install.Field("idfv"), "device-0815");
    EXPECT_EQ(install.Field("access_type"), "install");

    clock->Advance(3 * rt::kTicksPerHour);  // 23:00 UTC: the same day
    {
        AppStart again(dir.Path(), clock, server.Url());
        again.RunReport();
        again.Frames(300);  // through the splash into the game
    }
    EXPECT_EQ(server.Count(), 1u);

    clock->Advance(2 * rt::kTicksPerHour);  // 01:00 UTC on the next day
    {
        AppStart nextDay(dir.Path(), clock, server.Url());
        nextDay.RunReport();
        EXPECT_EQ(nextDay.LastDate(), "2026-06-02");
    }
    ASSERT_EQ(server.Count(), 2u);
    HttpServer::Request access = server.Requests()[1];
    EXPECT_EQ(access.Field("access_type"), "access");
    EXPECT_EQ(access.Field("cuid"), install.Field("cuid"));
}

TEST(AccessReportTest, AFailedPostIsRetriedOnceAndAfterThatTheNextStartTriesAgain) {
    struct Case {
        const char* what;
        std::vector<int> ways;  // the server's answers in turn; empty: no server listens
        size_t received;
        std::vector<std::string> log;
        std::string date;
    };
    const Case cases[] = {
        {"a retry that succeeds",
         {503, 200},
         2,
         {"[WICKLINE] INIT", "[WICKLINE] ERROR: 503", "[WICKLINE] SUCCESSFUL: 200"},
         "2026-06-01"},
        {"server errors", {500}, 2, {"[WICKLINE] INIT", "[WICKLINE] ERROR: 500"}, "(none)"},
        {"a server that never answers",
         {HttpServer::kSilent},
         2,
         {"[WICKLINE] INIT", "[WICKLINE] ERROR: 0"},
         "(none)"},
        {"a server that hangs up",
         {HttpServer::kHangUp},
         2,
         {"[WICKLINE] INIT", "[WICKLINE] ERROR: 0"},
         "(none)"},
        {"a server that is down", {}, 0, {"[WICKLINE] INIT", "[WICKLINE] ERROR: 0"}, "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir("access-retry");
        auto clock = UtcClock(2026, 6, 1, 12, 0);
        HttpServer server(c.ways.empty() ? std::vector<int>{200} : c.ways);
        std::string url =
            c.ways.empty()
                ? "http://127.0.0.1:" + std::to_string(HttpServer::FreePort()) + "/client/access"
                : server.Url();
        {
            // A server that never answers is given up on after the (lowered) timeout.
            AppStart start(dir.Path(), clock, url, "0.3");
            start.RunReport();
            EXPECT_EQ(start.log, c.log);
            EXPECT_EQ(start.Accessor().retryCount, 1);
            EXPECT_EQ(start.LastDate(), c.date);
            start.Frames(240);  // the game goes on: through the splash into the game scene
            EXPECT_EQ(start.Engine().ActiveScene().Name(), scene::kGameSceneName);
        }
        EXPECT_EQ(server.Count(), c.received);
        if (c.date != "(none)") continue;
        // The next start of the same day posts again, still as an install.
        HttpServer working({200});
        AppStart next(dir.Path(), clock, working.Url());
        next.RunReport();
        ASSERT_EQ(working.Count(), 1u);
        EXPECT_EQ(working.Requests()[0].Field("access_type"), "install");
        EXPECT_EQ(next.LastDate(), "2026-06-01");
    }
}

}  // namespace
