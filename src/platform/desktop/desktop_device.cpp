/*
 * Reads the environment and the file system afresh on each call and fills one device record. The
 * first locale variable with a value gives the region, and the first readable machine id file
 * gives the text that is salted and hashed into the device id. What cannot be found ends as an
 * empty string, not as an error.
 */
#include "platform/desktop/desktop_device.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace rt {

namespace {

constexpr uint64_t kFnvPrime = 0x100000001b3ull;

// FNV-1a over `text`, from `basis`.
uint64_t Fnv1a(std::string_view text, uint64_t basis) {
    uint64_t hash = basis;
    for (char c : text) {
        // The cast keeps a negative char from being sign-extended into the upper bits of the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= kFnvPrime;
    }
    return hash;
}

std::string MachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream file(path);
        std::string id;
        if (file >> id && !id.empty()) return id;
    }
    return {};
}

// 32 hexadecimal digits that stand for the machine, without giving its id away.
std::string DeviceIdOf(const std::string& machineId) {
    if (machineId.empty()) return {};
    std::string salted = "foodtruck-device:" + machineId;
    char text[40];
    // The same text is hashed from two bases, each result padded to 16 digits, so 32 characters
    // and the terminator fit the 40.
    std::snprintf(text, sizeof text, "%016llx%016llx",
                  static_cast<unsigned long long>(Fnv1a(salted, 0xcbf29ce484222325ull)),
                  static_cast<unsigned long long>(Fnv1a(salted, 0x84222325cbf29ce4ull)));
    return text;
}

}  // namespace

std::string RegionOfLocale(std::string_view locale) {
    size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos) return {};
    std::string_view rest = locale.substr(underscore + 1);
    std::string region;
    for (char c : rest) {
        if (c < 'A' || c > 'Z') break;
        region += c;
    }
    return region.size() == 2 ? region : std::string();
}

DeviceInfo DesktopDeviceInfo() {
    DeviceInfo info;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            info.regionCode = RegionOfLocale(value);
            // The first variable with a value decides even without a region: LC_ALL=C gives an
            // empty code although LANG says de_DE.
            break;
        }
    }
    info.platform = PlatformKind::Desktop;
    info.deviceId = DeviceIdOf(MachineId());
    return info;
}

}  // namespace rt
