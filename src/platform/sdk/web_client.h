#pragma once
// Posting web forms without blocking a frame. A WebClient sends each form in the background and
// hands its outcome back on the main thread: the engine polls the client once per frame, and
// every completion runs during such a poll, never inside PostForm.
//
// The engine starts with an OfflineWebClient (no network: every post fails); the desktop
// installs one that really posts (platform/desktop/curl_web_client.h). Only http:// and
// https:// addresses are posted; anything else fails as a network error at once.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// A form of text fields, posted in this order.
struct WebForm {
    std::vector<std::pair<std::string, std::string>> fields;

    void AddField(std::string name, std::string value) {
        fields.emplace_back(std::move(name), std::move(value));
    }
};

// How a post ended.
struct WebResponse {
    // No answer: no connection, a timeout, the server closed the connection, a refused address.
    bool networkError = false;
    // The server answered with a status of 400 or more.
    bool httpError = false;
    // The HTTP status, 0 when there was none.
    long responseCode = 0;
};

// The form as application/x-www-form-urlencoded text: name=value pairs joined by '&', each
// byte of the UTF-8 text other than letters, digits and "-._~" written as %XX, spaces as '+'.
std::string EncodeForm(const WebForm& form);

class WebClient {
public:
    using Done = std::function<void(const WebResponse&)>;

    virtual ~WebClient() = default;
    // Posts `form` to `url` in the background, giving up after `timeoutSeconds`; `done` runs on
    // the main thread during a later Poll. The response body is not read.
    virtual void PostForm(const std::string& url, const WebForm& form, double timeoutSeconds,
                          Done done) = 0;
    // Runs the completions that have arrived, in order. Called by the engine once per frame.
    virtual void Poll() = 0;
};

// A client without a network: each post fails as a network error at the next Poll.
class OfflineWebClient : public WebClient {
public:
    void PostForm(const std::string& url, const WebForm& form, double timeoutSeconds,
                  Done done) override;
    void Poll() override;

private:
    std::vector<Done> failed_;
};

}  // namespace rt
