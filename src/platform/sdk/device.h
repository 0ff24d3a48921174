#pragma once
// What the device says about itself: region, platform, the app's package identifier, the
// device's unique identifier and the advertising identifier with the tracking flag. The engine
// gets these from its configuration (the desktop reads its own, tests give fixed ones).
// The identifiers are personal data: nothing in the runtime logs them.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// The operating system family the game runs on.
enum class PlatformKind { Android, IPhone, Desktop };

struct DeviceInfo {
    // Two-letter region code, e.g. "US"; empty when unknown.
    std::string regionCode;
    PlatformKind platform = PlatformKind::Desktop;
    // The app's package identifier.
    std::string packageName = "com.kestrel.foodtruck";
    // The device's unique identifier, stable across starts of the app.
    std::string deviceId;
    // The advertising identifier; none on platforms that have no such thing (the desktop).
    std::optional<std::string> advertisingId;
    // Whether the user allows ad tracking (only meaningful with an advertising identifier).
    bool trackingEnabled = false;
};

class Device {
public:
    // The answer to an advertising-identifier request.
    using AdvertisingIdAnswer =
        std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;

    // Made by the engine from its configuration.
    explicit Device(DeviceInfo info) : info_(std::move(info)) {}

    // What the device says about itself.
    const DeviceInfo& Info() const { return info_; }
    // Asks for the advertising identifier. Returns false, without calling `answer`, when the
    // platform has none; otherwise `answer` runs during a later Poll, on the main thread.
    bool RequestAdvertisingId(AdvertisingIdAnswer answer);
    // Delivers pending answers. Called by the engine once per frame.
    void Poll();

private:
    DeviceInfo info_;
    std::vector<AdvertisingIdAnswer> pending_;
};

}  // namespace rt
