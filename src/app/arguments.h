#pragma once
// Arguments typed on the command line and in scripts: plain decimal numbers only, so that a typo
// such as "0x10", "1e3" or "+1" is refused instead of read as something else, and the form in
// which a bad argument is quoted back.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The most characters of an argument that a message quotes.
inline constexpr size_t kMaxQuoted = 80;

// The value of `text` when it is a plain decimal number: digits with an optional fraction
// ("12", "0.5", "007.25"), led by '-' only when `allowNegative`. Anything else is refused: a
// '+', spaces, hexadecimal, an exponent, "inf", "nan", ".5", "5.", or a value beyond a double.
std::optional<double> ParseDecimal(std::string_view text, bool allowNegative);

// `text` as a message quotes it: at most its first kMaxQuoted characters, "..." marking a cut,
// so that a huge argument cannot flood the terminal.
std::string Clip(std::string_view text);

}  // namespace app
