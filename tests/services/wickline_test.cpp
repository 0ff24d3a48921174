/*
 * Checks the reporting client's form, its user id, its retries and its log, together with the MD5
 * digest the id is made of. `Start` stands for one launch of the app: it builds an engine over a
 * data dir, swaps in a `FakeWeb`, loads a scene with the client and advances 0.1 s, by when the
 * first post has been sent. `FakeWeb` keeps each form and hands back scripted answers at the next
 * poll, so no network is needed. Launches over the same data dir share what the client stored,
 * because `Start` flushes the store when it is destroyed.
 */
#include "services/wickline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/prefs.h"
#include "platform/engine.h"
#include "platform/scene/clock.h"
#include "services/md5.h"
#include "support/temp_dir.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// A web client that records each post and answers it at the next poll, with the answers it
// is given in turn (then 200).
class FakeWeb : public rt::WebClient {
public:
    struct Post {
        std::string url;
        Fields fields;
        double timeout;
    };
    void PostForm(const std::string& url, const rt::WebForm& form, double timeout,
                  Done done) override {
        posts.push_back({url, form.fields, timeout});
        rt::WebResponse answer;
        answer.responseCode = 200;
        // The answer is tied to the post when it is sent, so answers follow the order of posts.
        // Once the script runs out, a post gets the plain 200.
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        pending_.emplace_back(std::move(done), answer);
    }
    void Poll() override {
        // The list is moved out before any callback runs: a callback may post again, which would
        // otherwise grow the vector being looped over. Such a post waits for the next poll.
        auto due = std::move(pending_);
        pending_.clear();
        for (auto& [done, answer] : due)
            done(answer);
    }

    std::vector<Post> posts;
    std::deque<rt::WebResponse> answers;

private:
    std::vector<std::pair<Done, rt::WebResponse>> pending_;
};

// Only codes from 400 up count as HTTP errors, so a 302 passes for a success. A connection that
// failed is marked by `networkError` instead, which is not set here.
rt::WebResponse Status(long code) {
    rt::WebResponse r;
    r.httpError = code >= 400;
    r.responseCode = code;
    return r;
}

// One start of the app with the reporting client on its own object, on a device and a clock.
struct Start {
    Start(const std::filesystem::path& dir, rt::DeviceInfo device,
          std::shared_ptr<rt::FakeClock> clock, std::deque<rt::WebResponse> answers = {},
          bool askIdFirst = false)
        : engine([&] {
              rt::EngineConfig c;
              c.dataDir = dir;
              c.clock = clock;
              c.device = std::move(device);
              c.logSink = [this](std::string_view l) { log.emplace_back(l); };
              return c;
          }()) {
        auto client = std::make_unique<FakeWeb>();
        // The engine takes ownership of the client, so this raw pointer is kept for the test to
        // read the posts; it must not be used after the engine is gone.
        web = client.get();
        // The answers have to be in place before the scene loads, since the client posts without
        // further prompting.
        web->answers = std::move(answers);
        engine.SetWebClient(std::move(client));
        engine.Scenes().Register(0, "loading", [](rt::Scene& s) {
            s.CreateObject("Kestrel").AddComponent<Kestrel::Wickline>();
        });
        engine.Scenes().LoadScene(0);
        engine.Scenes().ProcessPending();
        // As the ads manager does when it wakes before the client has started.
        if (askIdFirst) customUserId = Kestrel::Wickline::instance->CustomUserID();
        engine.Advance(0.1);
    }
    // Writes the stored id and date to the data dir, where a later `Start` over the same dir finds
    // them.
    ~Start() { engine.GetStore().Flush(); }
    Kestrel::Wickline& Client() { return *Kestrel::Wickline::instance; }
    std::string Stored(const char* key) { return engine.GetStore().GetString(key); }

    // Has to outlive the engine, whose log sink writes to it, and so is declared first.
    std::vector<std::string> log;
    rt::Engine engine;
    FakeWeb* web = nullptr;
    // Stays empty unless `askIdFirst` was given.
    std::string customUserId;
};

std::shared_ptr<rt::FakeClock> ClockAt(int year, int month, int day, int hour = 12) {
    return std::make_shared<rt::FakeClock>(rt::DateTimeTicks(year, month, day, hour), 0);
}

rt::DeviceInfo Device(rt::PlatformKind platform, std::optional<std::string> advertisingId = {},
                      bool tracking = false) {
    rt::DeviceInfo d;
    d.regionCode = "JP";
    d.platform = platform;
    d.deviceId = "device-4711";
    d.advertisingId = std::move(advertisingId);
    d.trackingEnabled = tracking;
    return d;
}

TEST(Md5Test, MatchesTheTestSuiteOfRfc1321) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : vectors)
        EXPECT_EQ(Kestrel::Identifier::HashMd5(text), digest) << '"' << text << '"';
    // Lengths around the 56-byte padding edge and over one block fill the padding correctly.
    EXPECT_EQ(Kestrel::Md5Hex(std::string(55, 'a')), "ef1772b6dff9a122358552954ad0df65");
    // The padding is one marker byte and an 8-byte length: 55 + 1 + 8 = 64 just fills one block,
    // 56 already needs a second one, and a full 64 bytes are followed by a block of padding alone.
    EXPECT_EQ(Kestrel::Md5Hex(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
    EXPECT_EQ(Kestrel::Md5Hex(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
}

TEST(WicklineTest, TheFormSaysWhichAppPlatformRegionDeviceAndUserInItsFixedOrder) {
    struct Case {
        const char* what;
        rt::DeviceInfo device;
        std::optional<int> referrer;
        // The advertising id is expected only when tracking is allowed, and the network fields
        // only for referrer 1; referrer 7 adds nothing.
        Fields extra;  // after "access_type"
        const char* platform;
        int retries;
    };
    const Case cases[] = {
        {"desktop", Device(rt::PlatformKind::Desktop), {}, {}, "unknown", 1},
        {"android tracked",
         Device(rt::PlatformKind::Android, "ad-77", true),
         {},
         {{"idfa", "ad-77"}},
         "android",
         10},
        {"iphone untracked", Device(rt::PlatformKind::IPhone, "ad-78", false), {}, {}, "ios", 10},
        {"facebook referrer",
         Device(rt::PlatformKind::Desktop),
         1,
         {{"network", "facebook"}, {"deeplink_content", ""}},
         "unknown",
         1},
        {"other referrer", Device(rt::PlatformKind::Desktop), 7, {}, "unknown", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir("wickline-form");
        // A separate engine plays the earlier run that left the referrer. It is flushed and
        // destroyed at the end of this block, before `Start` opens the same directory.
        if (c.referrer) {
            rt::EngineConfig config;
            config.dataDir = dir.Path();
            rt::Engine before(config);
            before.GetStore().SetInt("PREF_REFERRER", *c.referrer);
            before.GetStore().Flush();
        }
        auto clock = ClockAt(2026, 6, 1);
        Start start(dir.Path(), c.device, clock);
        ASSERT_EQ(start.web->posts.size(), 1u);
        const FakeWeb::Post& post = start.web->posts[0];
        EXPECT_EQ(post.url, "http://localhost:3000/client/access");
        EXPECT_EQ(post.timeout, 10);
        // The id is the MD5 of the device id followed directly by the Unix time in seconds, so the
        // test keeps the clock to compute it again.
        std::string cuid = Kestrel::Md5Hex("device-4711" + std::to_string(clock->UnixSeconds()));
        Fields expected = {
            {"cc", "JP"},   {"platform", c.platform}, {"package_name", "com.kestrel.foodtruck"},
            {"cuid", cuid}, {"idfv", "device-4711"},  {"access_type", "install"}};
        expected.insert(expected.end(), c.extra.begin(), c.extra.end());
        // `Fields` is a vector, so this compares the order of the fields as well as their values.
        EXPECT_EQ(post.fields, expected);
        EXPECT_EQ(start.Stored("PREF_IDCU"), cuid);
        EXPECT_EQ(start.Client().accessor->RETRY_THRESHOLD, c.retries);
        EXPECT_EQ(start.Stored("PREF_LAST_ACCESS_DATE"), "2026-06-01");
    }
}

TEST(WicklineTest, TheCustomUserIdIsMadeOncePerInstallAndTheClientStartsOncePerStart) {
    testsupport::TempDir dir("wickline-once");
    auto clock = ClockAt(2026, 6, 1);
    std::string first;
    {
        // The ads manager asks for the id before the first scene has finished loading.
        Start start(dir.Path(), Device(rt::PlatformKind::Desktop), clock, {}, true);
        first = start.customUserId;
        // A second call must neither post again nor log another INIT.
        start.Client().AfterSceneLoad();
        start.engine.Advance(1);
        EXPECT_EQ(start.web->posts.size(), 1u);
        EXPECT_EQ(std::count(start.log.begin(), start.log.end(), "[WICKLINE] INIT"), 1);
    }
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Three days later a newly made id would hash another time, so getting the same id back shows
    // that it came from the store.
    clock->Advance(3 * rt::kTicksPerDay);
    Start later(dir.Path(), Device(rt::PlatformKind::Desktop), clock);
    EXPECT_EQ(later.Client().CustomUserID(), first);
    ASSERT_EQ(later.web->posts.size(), 1u);
    // Index 5 is the sixth field, after cc, platform, package_name, cuid and idfv. It says
    // "install" on the first start and "access" here.
    EXPECT_EQ(later.web->posts[0].fields[5],
              (std::pair<std::string, std::string>{"access_type", "access"}));
}

TEST(WicklineTest, AFailedPostIsRetriedASecondLaterUntilTheThresholdThenLeftForTheNextStart) {
    struct Case {
        rt::PlatformKind platform;
        std::deque<rt::WebResponse> answers;
        size_t posts;
        std::vector<std::string> log;
        bool stored;
    };
    rt::WebResponse down;
    down.networkError = true;
    // Ten lines for eleven failed posts: an error is logged when another try follows, and the
    // failure that ends the retries writes nothing.
    const std::vector<std::string> tenErrors(10, "[WICKLINE] ERROR: 503");
    std::vector<std::string> phoneGivesUp = {"[WICKLINE] INIT"};
    phoneGivesUp.insert(phoneGivesUp.end(), tenErrors.begin(), tenErrors.end());
    // The threshold counts the posts after the first one: desktop has 1 and so sends at most 2,
    // Android has 10 and sends at most 11. In the first case the script ends after the 500, so the
    // second post gets the default 200. A network error has no status and is logged as 0.
    const Case cases[] = {
        {rt::PlatformKind::Desktop,
         {Status(500)},
         2,
         {"[WICKLINE] INIT", "[WICKLINE] ERROR: 500", "[WICKLINE] SUCCESSFUL: 200"},
         true},
        {rt::PlatformKind::Desktop,
         {down, Status(404)},
         2,
         {"[WICKLINE] INIT", "[WICKLINE] ERROR: 0"},
         false},
        {rt::PlatformKind::Android, std::deque<rt::WebResponse>(11, Status(503)), 11, phoneGivesUp,
         false},
        {rt::PlatformKind::Android,
         {Status(503), down, Status(302)},
         3,
         {"[WICKLINE] INIT", "[WICKLINE] ERROR: 503", "[WICKLINE] ERROR: 0",
          "[WICKLINE] SUCCESSFUL: 302"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.posts);
        testsupport::TempDir dir("wickline-retry");
        Start start(dir.Path(), Device(c.platform), ClockAt(2026, 6, 1), c.answers);
        Kestrel::Accessor& accessor = *start.Client().accessor;
        EXPECT_TRUE(accessor.IsPosting());
        // Each re-post waits one second of real time.
        start.engine.Advance(0.9);
        // Every case sends at least two posts, so this expects exactly one: the retry must not
        // have gone out yet.
        EXPECT_EQ(start.web->posts.size(), std::min<size_t>(c.posts, 1));
        // Long enough for the longest case, ten retries a second apart.
        start.engine.Advance(12);
        EXPECT_EQ(start.web->posts.size(), c.posts);
        EXPECT_EQ(start.log, c.log);
        EXPECT_FALSE(accessor.IsPosting());
        // The access date is written only after a success; when the client gives up, the key stays
        // absent.
        EXPECT_EQ(start.engine.GetStore().HasKey("PREF_LAST_ACCESS_DATE"), c.stored);
        for (const FakeWeb::Post& post : start.web->posts)
            EXPECT_EQ(post.fields, start.web->posts[0].fields);  // the same form each time
    }
}

TEST(WicklineTest, NoIdentifierEverReachesTheLog) {
    testsupport::TempDir dir("wickline-private");
    // Tracking is on so that the advertising id is really in use, and the 500 before the 200 makes
    // the client write both its error and its success line.
    Start start(dir.Path(), Device(rt::PlatformKind::Android, "ad-secret-99", true),
                ClockAt(2026, 6, 1), {Status(500), Status(200)});
    start.engine.Advance(3);
    ASSERT_EQ(start.web->posts.size(), 2u);
    std::string cuid = start.Stored("PREF_IDCU");
    // An empty id would be found at position 0 of every line and fail the loop below for the wrong
    // reason.
    ASSERT_FALSE(cuid.empty());
    for (const std::string& line : start.log)
        for (const std::string& secret :
             {std::string("device-4711"), std::string("ad-secret-99"), cuid})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

}  // namespace
