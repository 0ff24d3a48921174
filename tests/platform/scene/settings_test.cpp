/*
 * Checks how settings take their values: built-in defaults first, then overrides from a lookup
 * function passed to the constructor, then changes made through Set. The tests pass a lambda as
 * that lookup, so the real process environment plays no part. Throughout, the set of keys is fixed
 * by the defaults, and an unknown key reads as an empty string.
 */
#include "platform/scene/settings.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/sdk/links.h"

namespace rt {
namespace {

TEST(Settings, PublisherPagesHaveDistinctOpenableDefaults) {
    // A lookup that finds nothing leaves each key at its default.
    Settings settings([](const std::string&) { return std::nullopt; });
    std::set<std::string> seen;
    for (const char* key : {"url.fb", "url.you", "url.ins"}) {
        std::string url = settings.Get(key);
        EXPECT_TRUE(IsAllowedExternalLink(url)) << key << " = " << url;
        EXPECT_TRUE(seen.insert(url).second) << key << " repeats " << url;
    }
    EXPECT_EQ(settings.Get("url.unknown"), "");
    EXPECT_FALSE(settings.Has("url.unknown"));
}

TEST(Settings, EnvironmentOverridesKnownKeysOnly) {
    EXPECT_EQ(Settings::EnvironmentName("url.fb"), "FOODTRUCK_URL_FB");
    EXPECT_EQ(Settings::EnvironmentName("url.ins"), "FOODTRUCK_URL_INS");

    std::map<std::string, std::string> env = {{"FOODTRUCK_URL_YOU", "https://v.example.org/k"},
                                              {"FOODTRUCK_URL_INS", ""},
                                              {"FOODTRUCK_URL_OTHER", "https://x.example/"}};
    std::set<std::string> asked;
    Settings settings([&](const std::string& name) -> std::optional<std::string> {
        // Recording the names shows which variables were read. The set is compared before the
        // first Get, so the reads must already have happened during construction.
        asked.insert(name);
        auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    });
    // Exactly the variables of the known keys are read, no others.
    std::set<std::string> known;
    for (const auto& [key, value] : Settings::Defaults())
        known.insert(Settings::EnvironmentName(key));
    EXPECT_EQ(asked, known);
    EXPECT_TRUE(known.count("FOODTRUCK_URL_YOU"));
    EXPECT_FALSE(asked.count("FOODTRUCK_URL_OTHER"));
    EXPECT_EQ(settings.Get("url.you"), "https://v.example.org/k");
    EXPECT_EQ(settings.Get("url.ins"), "");  // set but empty: that page is switched off
    // Relies on url.fb being the first entry of the defaults; reordering that table breaks this
    // line.
    EXPECT_EQ(settings.Get("url.fb"), Settings::Defaults()[0].second);
    EXPECT_FALSE(settings.Has("url.other"));
}

TEST(Settings, SetChangesKnownKeysAndRefusesNewOnes) {
    Settings settings([](const std::string&) { return std::nullopt; });
    EXPECT_TRUE(settings.Set("url.fb", "https://fb.example.net/"));
    EXPECT_EQ(settings.Get("url.fb"), "https://fb.example.net/");
    // Refusal is reported by the return value, and the key must not appear as a side effect.
    EXPECT_FALSE(settings.Set("url.new", "https://n.example/"));
    EXPECT_FALSE(settings.Has("url.new"));
}

}  // namespace
}  // namespace rt
