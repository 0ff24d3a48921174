/*
 * Checks the curl-based web client against a small local HTTP server that can answer with a chosen
 * status, stay silent or hang up. A post returns at once, and its answer arrives later through a
 * callback run by polling the client, so most tests go through a helper that polls until then. The
 * remaining tests poll by hand or not at all, to see what happens to a post that is still waiting.
 */
#include "platform/desktop/curl_web_client.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "support/http_server.h"

namespace rt {
namespace {

using testsupport::HttpServer;

// Polls `client` on this thread until the post's answer arrives. The wait is for the network,
// with a generous bound; nothing here measures time.
std::optional<WebResponse> PostAndWait(CurlWebClient& client, const std::string& url,
                                       const WebForm& form, double timeoutSeconds) {
    std::optional<WebResponse> answer;
    std::thread::id answeredOn;
    client.PostForm(url, form, timeoutSeconds, [&](const WebResponse& r) {
        answer = r;
        answeredOn = std::this_thread::get_id();
    });
    EXPECT_FALSE(answer.has_value());  // never inside the call
    // At most 3000 rounds of 5 ms, about 15 s. If no answer comes by then the result is empty,
    // which callers must check before reading it.
    for (int i = 0; i < 3000 && !answer; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        client.Poll();
    }
    if (answer) {
        // The callback has to run inside Poll on the polling thread, not on a thread of the
        // client's own, so callers need no locking.
        EXPECT_EQ(answeredOn, std::this_thread::get_id());
    }
    return answer;
}

TEST(CurlWebClientTest, PostsTheFormUrlEncodedAndReportsTheStatus) {
    HttpServer server({200});
    CurlWebClient client;
    WebForm form;
    form.AddField("cc", "DE");
    // A space, & and = have a meaning of their own in a form body, and the last two bytes are one
    // UTF-8 character. The fields the server reads back must equal the ones sent.
    form.AddField("deeplink_content", "a b&c=d/\xC3\xA9");
    std::optional<WebResponse> answer = PostAndWait(client, server.Url(), form, 5);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->networkError);
    EXPECT_FALSE(answer->httpError);
    EXPECT_EQ(answer->responseCode, 200);
    ASSERT_EQ(server.Count(), 1u);
    HttpServer::Request request = server.Requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/client/access");
    EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(request.fields, form.fields);
}

TEST(CurlWebClientTest, EveryWayAPostCanGoWrongEndsAsAnErrorWithoutHanging) {
    struct Case {
        const char* what;
        // A status code or one of the server's special constants.
        int way;  // of the server; 0: no server listens
        bool networkError, httpError;
        long code;
        // How many requests must have reached the server.
        size_t received;
    };
    const Case cases[] = {
        {"a server error", 503, false, true, 503, 1},
        {"not found", 404, false, true, 404, 1},
        {"a redirect, not followed", 302, false, false, 302, 1},
        {"a server that never answers", HttpServer::kSilent, true, false, 0, 1},
        {"a server that hangs up", HttpServer::kHangUp, true, false, 0, 1},
        {"no server", 0, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the "no server" case this one still runs, but the address names another, free port,
        // so its count has to stay 0.
        HttpServer server({c.way == 0 ? 200 : c.way});
        std::string url =
            c.way == 0
                ? "http://127.0.0.1:" + std::to_string(HttpServer::FreePort()) + "/client/access"
                : server.Url();
        CurlWebClient client;
        // The short limit of 0.3 s is what ends the post to the silent server. It comes back as a
        // network error with code 0, as no status was ever received.
        std::optional<WebResponse> answer = PostAndWait(client, url, WebForm{}, 0.3);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->networkError, c.networkError);
        EXPECT_EQ(answer->httpError, c.httpError);
        EXPECT_EQ(answer->responseCode, c.code);
        EXPECT_EQ(server.Count(), c.received);
    }
}

TEST(CurlWebClientTest, OnlyWebAddressesArePosted) {
    HttpServer server({200});
    CurlWebClient client;
    // The ftp address carries the port of the running server, so a client that posted there
    // regardless could show up in the count below.
    for (const std::string& url :
         {std::string("file:///etc/passwd"), "ftp://127.0.0.1:" + std::to_string(server.Port()),
          std::string("not a url")}) {
        std::optional<WebResponse> answer = PostAndWait(client, url, WebForm{}, 1);
        ASSERT_TRUE(answer) << url;
        EXPECT_TRUE(answer->networkError) << url;
    }
    EXPECT_EQ(server.Count(), 0u);
}

TEST(CurlWebClientTest, GoingAwayWhileAPostWaitsOnASilentServerDoesNotWaitForIt) {
    HttpServer server({HttpServer::kSilent});
    auto client = std::make_unique<CurlWebClient>();
    bool answered = false;
    client->PostForm(server.Url(), WebForm{}, 600, [&](const WebResponse&) { answered = true; });
    // Waits up to 2 s for the request to arrive, so that the client is destroyed while the post is
    // truly under way.
    for (int i = 0; i < 400 && server.Count() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(server.Count(), 1u);
    client.reset();  // aborts the post; the test would hang here for ten minutes otherwise
    // An aborted post is dropped: its callback is not run with an error.
    EXPECT_FALSE(answered);
}

// A timeout setting of any size: one beyond what milliseconds can hold must still wait (a day at
// most), not wrap round into a moment that fails every post.
TEST(CurlWebClientTest, AHugeTimeoutWaitsOnASilentServerInsteadOfFailingAtOnce) {
    // In milliseconds 1e17 s is 1e20, beyond a 64-bit integer, although the seconds alone would
    // fit. 1e300 fits in neither unit.
    for (double seconds : {1e300, 1e17}) {
        SCOPED_TRACE(seconds);
        HttpServer server({HttpServer::kSilent});
        auto client = std::make_unique<CurlWebClient>();
        bool answered = false;
        client->PostForm(server.Url(), WebForm{}, seconds,
                         [&](const WebResponse&) { answered = true; });
        for (int i = 0; i < 400 && server.Count() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(server.Count(), 1u);
        // Polls for about 200 ms, time enough for a limit that had collapsed to almost nothing to
        // report its failure.
        for (int i = 0; i < 40 && !answered; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            client->Poll();
        }
        EXPECT_FALSE(answered);
    }
}

}  // namespace
}  // namespace rt
