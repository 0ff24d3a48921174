/*
 * Builds a table of string values when a Settings object is constructed and answers lookups from
 * it afterwards. The constructor walks the default list, turns each key into a variable name and
 * lets a value found under that name replace the default. Only the constructor adds keys, so the
 * reads and Set work on a fixed key set and differ in how they report an unknown key.
 */
#include "platform/scene/settings.h"

#include <cmath>
#include <cstdlib>

namespace rt {

const std::vector<std::pair<std::string, std::string>>& Settings::Defaults() {
    static const std::vector<std::pair<std::string, std::string>> defaults = {
        {"url.fb", "https://www.example.com/kestrel/social"},
        {"url.you", "https://www.example.com/kestrel/videos"},
        {"url.ins", "https://www.example.com/kestrel/photos"},
        // The ad mediation SDK's key and ad unit ids: configuration of the build, never
        // written into the logic. Our stand-in SDK accepts any value.
        {"ads.sdk_key",
         "standin-sdk-key-00000000000000000000000000000000000000000000000000000000000000"},
        {"ads.interstitial_unit", "0000000000000001"},
        {"ads.rewarded_unit", "0000000000000002"},
        {"ads.banner_unit", "0000000000000003"},
        {"ads.interstitial_interval", "60"},
        {"ads.interstitials_and_banner", "on"},
        {"ads.load_failure_rate", "0"},
        // The publisher's local development endpoint; a release build points it at the
        // publisher's secure one.
        {"access.url", "http://localhost:3000/client/access"},
        {"access.timeout_seconds", "10"},
        // "off" leaves the first day without its tutorial, for testing the rest of the game.
        {"tutorial", "on"},
        {"cp.1.ios", "https://www.example.com/kestrel/store/ios/sushi-stand"},
        {"cp.1.android", "https://www.example.com/kestrel/store/android/sushi-stand"},
        {"cp.2.ios", "https://www.example.com/kestrel/store/ios/truck-parade"},
        {"cp.2.android", "https://www.example.com/kestrel/store/android/truck-parade"},
    };
    return defaults;
}

// Only a to z and dots are changed; digits and underscores pass through, so "cp.1.ios" gives
// FOODTRUCK_CP_1_IOS. Two keys that differ only in a dot against an underscore would share one
// variable.
std::string Settings::EnvironmentName(std::string_view key) {
    std::string name = "FOODTRUCK_";
    for (char c : key) {
        if (c >= 'a' && c <= 'z')
            name += static_cast<char>(c - 'a' + 'A');
        else if (c == '.')
            name += '_';
        else
            name += c;
    }
    return name;
}

Settings::Settings(const Lookup& lookup) {
    for (const auto& [key, value] : Defaults()) {
        std::string name = EnvironmentName(key);
        std::optional<std::string> over;
        // A supplied lookup replaces the process environment entirely: where it returns nullopt
        // the default applies and getenv is not asked.
        if (lookup) {
            over = lookup(name);
        } else if (const char* env = std::getenv(name.c_str())) {
            over = std::string(env);
        }
        // A variable that is set but empty still counts as an override and blanks the default.
        values_[key] = over ? *over : value;
    }
}

std::string Settings::Get(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

std::optional<double> Settings::GetNumber(std::string_view key) const {
    auto it = values_.find(key);
    // Empty text must be caught here: strtod would consume nothing, the end check below would
    // still hold, and the result would be 0.
    if (it == values_.end() || it->second.empty()) return std::nullopt;
    const std::string& text = it->second;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // The whole text must be consumed: "60" gives 60, but "60s" stops at the s and gives nullopt.
    // strtod also accepts infinity and NaN, hence the finite check.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool Settings::Set(std::string_view key, std::string value) {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    it->second = std::move(value);
    return true;
}

}  // namespace rt
