#include <gtest/gtest.h>

#include "app/options.h"
#include "platform/scene/clock.h"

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

TEST(OptionsTest, NowStartsTheWallClockAtAUtcMoment) {
    for (auto [text, ticks] :
         {std::pair{"2026-06-02T08:30:05", rt::DateTimeTicks(2026, 6, 2, 8, 30, 5)},
          {"2024-02-29T23:59:59", rt::DateTimeTicks(2024, 2, 29, 23, 59, 59)},
          {"0001-01-01T00:00:00", int64_t{0}}}) {
        ParseResult r = ParseOptions({"--now", text}, "");
        ASSERT_TRUE(r.options) << text << ": " << r.error;
        EXPECT_EQ(r.options->nowTicks, ticks) << text;
    }
    EXPECT_FALSE(ParseOptions({}, "").options->nowTicks);
}

TEST(OptionsTest, BadCommandLinesAreRefusedWithAReason) {
    // clang-format off
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},           {"--seed"},          {"--seed", "-1"},     {"--seed", "12x"},
        {"--seed", "99999999999999999999999"},     {"--seconds", "abc"}, {"--seconds", "-3"},
        {"--seconds", "nan"},  {"--seconds", "inf"}, {"--data-dir"},      {"--data-dir", ""},
        {"headless"},          {"--show-day"},      {"--show-day", "32"}, {"--show-day", "-1"},
        {"--show-day", "3x"},  {"--now"},           {"--now", "2026-06-02"},
        {"--now", "2026-02-29T10:00:00"},          {"--now", "2026-06-02 08:00:00"},
        {"--now", "2026-13-01T00:00:00"},          {"--now", "2026-06-02T24:00:00"},
        {"--now", "2026-06-02T08:00:00Z"},         {"--now", "+026-06-02T08:00:00"},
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
