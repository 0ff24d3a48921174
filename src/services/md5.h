#pragma once
// The MD5 message digest (RFC 1321), for the custom user id of the access report. Not for
// anything that needs a secure hash.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Kestrel {

// The 16-byte MD5 digest of `bytes`.
std::array<uint8_t, 16> Md5Digest(std::string_view bytes);
// The digest as 32 lower-case hexadecimal digits, each byte as two.
std::string Md5Hex(std::string_view bytes);

}  // namespace Kestrel
