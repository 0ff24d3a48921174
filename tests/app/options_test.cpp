#include <gtest/gtest.h>

#include "app/options.h"

namespace app {
namespace {

TEST(OptionsTest, GoodCommandLinesParse) {
    ParseResult r = ParseOptions({"--headless", "--data-dir", "/tmp/x", "--seed", "42",
                                  "--seconds", "2.5"},
                                 "/default");
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->dataDir, "/tmp/x");
    EXPECT_EQ(r.options->seed, 42u);
    EXPECT_DOUBLE_EQ(r.options->seconds, 2.5);
    EXPECT_EQ(ParseOptions({}, "/default").options->dataDir, "/default");
    EXPECT_TRUE(ParseOptions({"--help"}, "").options->help);
}

TEST(OptionsTest, BadCommandLinesAreRefusedWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},           {"--seed"},          {"--seed", "-1"},     {"--seed", "12x"},
        {"--seed", "99999999999999999999999"},     {"--seconds", "abc"}, {"--seconds", "-3"},
        {"--seconds", "nan"},  {"--seconds", "inf"}, {"--data-dir"},      {"--data-dir", ""},
        {"headless"},
    };
    for (const auto& args : bad) {
        ParseResult r = ParseOptions(args, "");
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty()) << args[0];
    }
}

}  // namespace
}  // namespace app
