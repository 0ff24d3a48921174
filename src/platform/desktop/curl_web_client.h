#pragma once
// The desktop's web client: posts forms with libcurl on one worker thread, one post at a time
// in the order asked, and hands each outcome back to the main thread at the next Poll.
//
// A post never blocks a frame and never outlives its timeout (connecting included). A server
// that is down, slow, closes the connection or answers garbage ends as a network error; an
// answer of 400 or more as an HTTP error with its status. Only http and https are spoken and
// redirects are not followed. Destroying the client aborts the post under way (within a
// fraction of a second) and drops the outcomes not yet delivered.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdk/web_client.h"

namespace rt {

class CurlWebClient : public WebClient {
public:
    CurlWebClient();
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    void PostForm(const std::string& url, const WebForm& form, double timeoutSeconds,
                  Done done) override;
    void Poll() override;

private:
    struct Job {
        std::string url;
        std::string body;
        double timeoutSeconds;
        Done done;
    };
    struct Finished {
        WebResponse response;
        Done done;
    };
    void Work();
    WebResponse Perform(const Job& job);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<Finished> finished_;
    // Read by libcurl's progress callback on the worker, hence atomic.
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace rt
