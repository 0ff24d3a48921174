#pragma once
// Opening external links (the publisher's pages, store pages) in the system browser.
//
// Only plain web addresses are ever opened: http:// or https:// (scheme in any case), a host
// of letters, digits, dots and hyphens with an optional port (at most 65535), no user name
// before the host, and nothing but URL characters after it: no spaces, no control characters,
// no quotes or angle brackets, at most kMaxLinkLength bytes. Anything else (javascript:, file:,
// a link with a line break) is refused with one log line. Accepted links are recorded, so that
// headless runs and tests can see them; the LinkOpener installed on the desktop also opens
// them. The addresses come from the engine's settings, never from outside input. Main thread
// only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Longest link accepted, in bytes.
inline constexpr size_t kMaxLinkLength = 2048;

// Whether `url` is a web address that may be opened (the rules above). Used by Links and again
// by every opener before it hands a link to the system.
bool IsAllowedExternalLink(std::string_view url);

// Hands an accepted link to the system browser.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // Opens an allowed link; false when the system could not open it. Called by Links only.
    virtual bool Open(const std::string& url) = 0;
};

class Links {
public:
    using LogFn = std::function<void(std::string_view line)>;

    // Created by the engine with its log; opens nothing until an opener is installed.
    explicit Links(LogFn log) : log_(std::move(log)) {}

    // Opens a link in the system browser. A refused link logs one line and returns false; an
    // accepted one is recorded and passed to the opener (if any): returns false only when the
    // opener failed. Called by the game when a link button is tapped.
    bool OpenExternalLink(std::string_view url);

    // Every accepted link, oldest first; read by tests and the scenario driver.
    const std::vector<std::string>& Requests() const { return requests_; }
    // How many links were refused.
    int RefusedCount() const { return refused_; }

    // Installs the opener (null: record only, as in headless runs). Called by the application
    // on the desktop.
    void SetOpener(std::unique_ptr<LinkOpener> opener) { opener_ = std::move(opener); }

private:
    LogFn log_;
    std::unique_ptr<LinkOpener> opener_;
    std::vector<std::string> requests_;
    int refused_ = 0;
};

}  // namespace rt
