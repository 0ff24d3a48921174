#pragma once
// Configuration of the build: a fixed set of keys with built-in defaults, each of which can be
// overridden by an environment variable named FOODTRUCK_ followed by the key in upper case with
// dots as underscores ("url.fb" -> FOODTRUCK_URL_FB). Only the keys listed in Defaults() exist;
// other variables are never read. The engine reads the environment once, when it is created.
//
// Keys:
//   url.fb   the publisher's page on a social network
//   url.you  the publisher's video channel
//   url.ins  the publisher's photo-sharing page
//   ads.sdk_key, ads.interstitial_unit, ads.rewarded_unit, ads.banner_unit
//            the ad mediation SDK's key and the ad unit ids
//   ads.interstitial_interval   least real seconds between two interstitials (60)
//   ads.interstitials_and_banner  "on", or "off" for no interstitials and no banner (rewarded
//            ads stay, as the player asks for them)
//   ads.load_failure_rate       chance 0..1 that the stand-in ad SDK fails a load (0)
//   access.url       the endpoint of the daily access report
//   access.timeout_seconds      how long one post of the report may take (10)
//   cp.1.ios, cp.1.android, cp.2.ios, cp.2.android
//            store links of the promoted games of the cross-promotion button, per platform

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

class Settings {
public:
    // Reads one environment variable by name; nullopt when it is not set.
    using Lookup = std::function<std::optional<std::string>(const std::string& name)>;

    // Every key with its built-in default.
    static const std::vector<std::pair<std::string, std::string>>& Defaults();
    // Environment variable that overrides a key ("url.fb" -> "FOODTRUCK_URL_FB").
    static std::string EnvironmentName(std::string_view key);

    // The defaults, overridden through `lookup` (null: the process environment). Created by
    // the engine at start-up; tests pass their own lookup.
    explicit Settings(const Lookup& lookup = {});

    // The value of a key; empty for a key that does not exist.
    std::string Get(std::string_view key) const;
    // The value of a key read as a finite number; nullopt when it is not one (or the key does
    // not exist).
    std::optional<double> GetNumber(std::string_view key) const;
    // Whether the key exists.
    bool Has(std::string_view key) const { return values_.count(key) > 0; }
    // Changes an existing key for the rest of the run (false, and no change, for an unknown
    // key). Called by tests and tools; the game only reads.
    bool Set(std::string_view key, std::string value);

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace rt
