#include <gtest/gtest.h>

#include "app/options.h"

namespace app {
namespace {

TEST(OptionsTest, GoodCommandLinesParse) {
    ParseResult r = ParseOptions(
        {"--headless", "--data-dir", "/tmp/x", "--seed", "42", "--seconds", "2.5"}, "/default");
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->dataDir, "/tmp/x");
    EXPECT_EQ(r.options->seed, 42u);
    EXPECT_DOUBLE_EQ(r.options->seconds, 2.5);
    EXPECT_EQ(ParseOptions({}, "/default").options->dataDir, "/default");
    EXPECT_TRUE(ParseOptions({"--help"}, "").options->help);
    EXPECT_FALSE(ParseOptions({}, "").options->showDay);
    for (int day : {0, 17, 31}) {
        ParseResult shown = ParseOptions({"--show-day", std::to_string(day)}, "");
        ASSERT_TRUE(shown.options) << day;
        EXPECT_EQ(shown.options->showDay, day);
    }
}

TEST(OptionsTest, ScreenshotAndSizeOptionsParse) {
    ParseResult r =
        ParseOptions({"--screenshot", "shot.png", "--at", "2.5", "--size", "1080x1920"}, "");
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->screenshot, "shot.png");
    EXPECT_DOUBLE_EQ(r.options->screenshotAt, 2.5);
    EXPECT_EQ(r.options->width, 1080);
    EXPECT_EQ(r.options->height, 1920);
    EXPECT_TRUE(r.options->sizeGiven);
    ParseResult plain = ParseOptions({}, "");
    EXPECT_EQ(plain.options->width, 540);
    EXPECT_EQ(plain.options->height, 960);
    EXPECT_FALSE(plain.options->sizeGiven);
}

TEST(OptionsTest, BadCommandLinesAreRefusedWithAReason) {
    // clang-format off
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},           {"--seed"},          {"--seed", "-1"},     {"--seed", "12x"},
        {"--seed", "99999999999999999999999"},     {"--seconds", "abc"}, {"--seconds", "-3"},
        {"--seconds", "nan"},  {"--seconds", "inf"}, {"--data-dir"},      {"--data-dir", ""},
        {"headless"},          {"--show-day"},      {"--show-day", "32"}, {"--show-day", "-1"},
        {"--show-day", "3x"},
    };
    // clang-format on
    for (const auto& args : bad) {
        ParseResult r = ParseOptions(args, "");
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty()) << args[0];
    }
}

}  // namespace
}  // namespace app
