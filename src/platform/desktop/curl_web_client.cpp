#include "platform/desktop/curl_web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// A post of at least this long is allowed however small the timeout asked for.
constexpr long kMinimumTimeoutMs = 1;
// And at most this long (a day) however large: a larger number of seconds would not fit a long.
constexpr long kMaximumTimeoutMs = 24L * 3600 * 1000;

long TimeoutMs(double seconds) {
    const double ms = seconds * 1000;
    if (std::isnan(ms) || ms < kMinimumTimeoutMs) return kMinimumTimeoutMs;
    if (ms > kMaximumTimeoutMs) return kMaximumTimeoutMs;
    return static_cast<long>(ms);
}

size_t DiscardBody(char*, size_t size, size_t count, void*) {
    return size * count;
}

// Asked by libcurl about once a second and on every transfer step: non-zero aborts.
int AbortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

void GlobalInit() {
    // libcurl's global set-up is not thread-safe: done once, from the first client's thread.
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)done;
}

}  // namespace

CurlWebClient::CurlWebClient() {
    GlobalInit();
    worker_ = std::thread([this] { Work(); });
}

CurlWebClient::~CurlWebClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void CurlWebClient::PostForm(const std::string& url, const WebForm& form, double timeoutSeconds,
                             Done done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({url, EncodeForm(form), timeoutSeconds, std::move(done)});
    }
    wake_.notify_one();
}

void CurlWebClient::Poll() {
    std::vector<Finished> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        due.swap(finished_);
    }
    for (Finished& f : due)
        if (f.done) f.done(f.response);
}

void CurlWebClient::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        WebResponse response = Perform(job);
        lock.lock();
        finished_.push_back({response, std::move(job.done)});
    }
}

WebResponse CurlWebClient::Perform(const Job& job) {
    WebResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.networkError = true;
        return response;
    }
    const long timeoutMs = TimeoutMs(job.timeoutSeconds);
    curl_slist* headers = curl_slist_append(
        nullptr, "Content-Type: application/x-www-form-urlencoded; charset=utf-8");
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(job.body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Threads and signals do not mix: name lookups must not time out through SIGALRM.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping_);
    CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    response.networkError = result != CURLE_OK;
    response.httpError = status >= 400;
    response.responseCode = status;
    return response;
}

}  // namespace rt
