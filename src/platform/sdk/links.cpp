/*
 * Checks external links, records the accepted ones and passes them to the installed opener.
 * IsAllowedExternalLink takes a link apart from left to right: scheme, host, port, then the rest.
 * Links counts and logs what it refuses, with the link passed through Printable so that it cannot
 * break the log line.
 */
#include "platform/sdk/links.h"

#include <cstdio>

namespace rt {

namespace {

constexpr long kMaxPort = 65535;

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The prefix must be in lower case already; only the text is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i]) return false;
    return true;
}

bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsHostChar(char c) {
    return IsAlnum(c) || c == '.' || c == '-';
}

// Characters a URL may carry after its host (RFC 3986: unreserved, reserved and '%').
bool IsUrlChar(char c) {
    if (IsAlnum(c)) return true;
    constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=%";
    return allowed.find(c) != std::string_view::npos;
}

// The link as it may appear in a log line: printable ASCII, other bytes as \xNN, cut short.
std::string Printable(std::string_view url) {
    std::string out;
    for (char c : url.substr(0, 80)) {
        // Unsigned, so that a byte above 0x7F compares and prints as 0x80 to 0xFF. The backslash
        // is escaped as well, which keeps a literal "\x0A" distinct from an escaped line break.
        auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && c != '\\') {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        }
    }
    if (url.size() > 80) out += "...";
    return out;
}

}  // namespace

bool IsAllowedExternalLink(std::string_view url) {
    if (url.empty() || url.size() > kMaxLinkLength) return false;
    size_t schemeLength;
    if (StartsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return false;
    std::string_view rest = url.substr(schemeLength);
    size_t hostEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, hostEnd);
    std::string_view host = authority.substr(0, authority.find(':'));
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (char c : host)
        if (!IsHostChar(c)) return false;
    if (host.size() < authority.size()) {
        std::string_view port = authority.substr(host.size() + 1);
        // A colon with nothing after it is refused. Five digits at most keep the sum below within
        // a long, so it cannot overflow before the range check.
        if (port.empty() || port.size() > 5) return false;
        long number = 0;
        for (char c : port) {
            if (c < '0' || c > '9') return false;
            number = number * 10 + (c - '0');
        }
        if (number > kMaxPort) return false;
    }
    // Must come before the substr below, which throws when its start lies past the end.
    if (hostEnd == std::string_view::npos) return true;
    for (char c : rest.substr(hostEnd))
        if (!IsUrlChar(c)) return false;
    return true;
}

bool Links::OpenExternalLink(std::string_view url) {
    if (!IsAllowedExternalLink(url)) {
        ++refused_;
        if (log_)
            log_("OpenExternalLink refused \"" + Printable(url) +
                 "\": only http:// and https:// links without spaces or control characters");
        return false;
    }
    requests_.emplace_back(url);
    if (!opener_) return true;
    if (opener_->Open(requests_.back())) return true;
    if (log_) log_("OpenExternalLink: the system could not open " + requests_.back());
    return false;
}

}  // namespace rt
