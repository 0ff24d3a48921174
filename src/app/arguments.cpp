/*
 * Checks the form of a number by hand before std::from_chars converts it, because from_chars alone
 * would also take "inf" or ".5", and shortens text for messages.
 */
#include "app/arguments.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace app {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips the digits at `at`; false when there are none.
bool SkipDigits(std::string_view text, size_t& at) {
    size_t start = at;
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at > start;
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text, bool allowNegative) {
    size_t at = 0;
    if (allowNegative && !text.empty() && text[0] == '-') ++at;
    if (!SkipDigits(text, at)) return std::nullopt;
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (!SkipDigits(text, at)) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    double value = 0;
    // A leading minus stays in the text, since from_chars reads it itself.
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // A well-formed number can still fail here: 400 nines in a row are out of a double's range.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string Clip(std::string_view text) {
    if (text.size() <= kMaxQuoted) return std::string(text);
    return std::string(text.substr(0, kMaxQuoted)) + "...";
}

}  // namespace app
