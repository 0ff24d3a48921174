#include "platform/scene/settings.h"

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
    };
    return defaults;
}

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
        if (lookup) {
            over = lookup(name);
        } else if (const char* env = std::getenv(name.c_str())) {
            over = std::string(env);
        }
        values_[key] = over ? *over : value;
    }
}

std::string Settings::Get(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

bool Settings::Set(std::string_view key, std::string value) {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    it->second = std::move(value);
    return true;
}

}  // namespace rt
