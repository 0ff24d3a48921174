/*
 * Checks ParseOptions, which takes an argument list and a default data folder and returns a
 * ParseResult. An accepted line fills `options`; a refused one leaves `options` empty and puts the
 * reason in `error`. The first four tests cover mostly accepted lines and the values they yield,
 * along with the defaults and the options that exclude one another. The rest feed in bad values
 * and pin the wording of the refusal, since callers see nothing but that text.
 */
#include <gtest/gtest.h>

#include "app/options.h"
#include "platform/scene/clock.h"

namespace app {
namespace {

TEST(OptionsTest, GoodCommandLinesParse) {
    ParseResult r = ParseOptions(
        {"--headless", "--data-dir", "/tmp/x", "--seed", "42", "--seconds", "2.5"}, "/default");
    // ASSERT rather than EXPECT, because the lines below dereference `options` and must not run
    // when it is empty.
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->dataDir, "/tmp/x");
    EXPECT_EQ(r.options->seed, 42u);
    EXPECT_DOUBLE_EQ(r.options->seconds, 2.5);
    // With no --data-dir the second argument becomes the data folder, so an explicit option has to
    // win over it, as it does above.
    EXPECT_EQ(ParseOptions({}, "/default").options->dataDir, "/default");
    EXPECT_TRUE(ParseOptions({"--help"}, "").options->help);
    EXPECT_FALSE(ParseOptions({}, "").options->showDay);
    // 0 and 31 are the two ends of the accepted range. Their neighbours -1 and 32 sit in the list
    // of refused lines.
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
    // `sizeGiven` tells a requested size from the 540x960 default, which the numbers alone could
    // not do if someone asked for exactly that size.
    ParseResult plain = ParseOptions({}, "");
    EXPECT_EQ(plain.options->width, 540);
    EXPECT_EQ(plain.options->height, 960);
    EXPECT_FALSE(plain.options->sizeGiven);
}

TEST(OptionsTest, NowStartsTheWallClockAtAUtcMoment) {
    // The first entry is spelled as std::pair so that the list's type can be deduced; the others
    // convert to it. 2024 is a leap year, so its 29 February parses, while 2026-02-29 is refused
    // further down. The last row shows that tick 0 is the first instant of year 1, which makes 0 a
    // legal moment.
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

TEST(OptionsTest, TheMonkeyPlaysHeadlessInMemoryUnlessGivenAFolderAndAlone) {
    // The default folder is passed in on purpose: --monkey drops it and leaves `dataDir` empty,
    // and it switches `headless` on without --headless being given. The next call shows that a
    // folder named by the user is kept.
    ParseResult r = ParseOptions({"--monkey", "3", "--seed", "7"}, "/default");
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->monkeyDays, 3);
    EXPECT_TRUE(r.options->headless);
    EXPECT_TRUE(r.options->dataDir.empty());
    EXPECT_EQ(ParseOptions({"--monkey", "1", "--data-dir", "/tmp/m"}, "/default").options->dataDir,
              "/tmp/m");
    EXPECT_EQ(ParseOptions({}, "").options->monkeyDays, 0);
    // Every row starts with "--monkey 2", so args[2] is the option that clashes with it and serves
    // as the label on failure.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--monkey", "2", "--bot"},
                                                 {"--monkey", "2", "--script", "-"},
                                                 {"--monkey", "2", "--show-day", "3"},
                                                 {"--monkey", "2", "--days", "2"}}) {
        ParseResult refused = ParseOptions(args, "");
        EXPECT_FALSE(refused.options) << args[2];
        EXPECT_FALSE(refused.error.empty()) << args[2];
    }
}

// The --now rows each break one rule: no time part, a day or month that does not exist, a space
// for the T, hour 24, a trailing Z. "+026-06-02T08:00:00" has the right length, so checking length
// and separators alone would let the sign through.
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

// Only plain decimal numbers: anything that a lenient reader would turn into another number.
TEST(OptionsTest, SecondsArePlainDecimalNumbersAndABadOneIsNamed) {
    // A lenient reader would take "0x10" as 16 and let "1e-400" underflow to 0. Zero is a legal
    // value here, so a refusal is marked by a negative number instead. 86400 is the largest value
    // accepted, and 86400.5 is already too much.
    const struct {
        const char* text;
        double seconds;  // < 0: refused
    } cases[] = {
        {"0", 0},     {"16", 16},      {"2.5", 2.5},   {"007.25", 7.25}, {"86400", 86400},
        {"0x10", -1}, {"1e3", -1},     {"1e-400", -1}, {"+1", -1},       {" 1", -1},
        {"1 ", -1},   {"-0", -1},      {".5", -1},     {"5.", -1},       {"1,5", -1},
        {"inf", -1},  {"86400.5", -1}, {"", -1},       {"1.2.3", -1},    {"--1", -1},
    };
    const struct {
        std::string name;
        std::vector<std::string> partner;  // what the option needs beside it
        // A pointer to member lets one table of numbers check both options, each against the field
        // it fills.
        double Options::*field;
    } options[] = {
        {"--seconds", {}, &Options::seconds},
        {"--at", {"--screenshot", "x.png"}, &Options::screenshotAt},
    };
    for (const auto& c : cases) {
        for (const auto& option : options) {
            std::vector<std::string> args = option.partner;
            // The partner goes first. Without it --at could be refused for lacking --screenshot,
            // and the number would not be what was tested.
            args.insert(args.end(), {option.name, c.text});
            ParseResult r = ParseOptions(args, "");
            SCOPED_TRACE(option.name + " \"" + c.text + "\"");
            if (c.seconds < 0) {
                ASSERT_FALSE(r.options);
                // rfind with position 0 can match at the very start only, so a result of 0 means
                // "begins with". The empty value must still be quoted, as `not ""`.
                EXPECT_EQ(r.error.rfind(option.name + " needs", 0), 0u) << r.error;
                EXPECT_TRUE(r.error.ends_with(std::string(", not \"") + c.text + "\"")) << r.error;
            } else {
                ASSERT_TRUE(r.options) << r.error;
                EXPECT_DOUBLE_EQ((*r.options).*option.field, c.seconds);
            }
        }
    }
}

// Every option that takes a value, with values out of range, of the wrong type, huge or empty:
// each is refused with a message that starts with the option and quotes at most a short piece.
TEST(OptionsTest, EveryOptionRefusesBadValuesWithAShortMessageNamingIt) {
    // Far longer than the 200 characters allowed for a message, so a refusal that echoed the whole
    // value would fail the size check.
    const std::string huge(100000, '9');
    const struct {
        std::string option;
        std::vector<std::string> partner;  // what the option needs beside it
        std::vector<std::string> bad;
    } rows[] = {
        {"--seed", {}, {"", "-1", "1.5", "abc", huge, "18446744073709551616"}},
        {"--seconds", {}, {"", "-1", "abc", huge, "86401"}},
        {"--at", {"--screenshot", "x.png"}, {"", "-0.5", "abc", huge, "1e9"}},
        {"--size",
         {},
         {"", "0x960", "540x0", "8193x960", "540x8193", "540", "x", "540x960x2", "-540x960",
          "540X960", huge + "x" + huge, "540x" + huge}},
        {"--show-day", {}, {"", "-1", "32", "abc", huge, "1.0"}},
        {"--days", {"--bot"}, {"", "0", "-1", "1001", "abc", huge, "2.5"}},
        {"--monkey", {}, {"", "0", "-1", "1001", "abc", huge, "2.5"}},
        {"--now", {}, {"", "abc", huge, "2026-00-01T00:00:00", "9999-12-31T23:59:60"}},
        {"--data-dir", {}, {""}},
        {"--screenshot", {"--at", "1"}, {""}},
        {"--script", {}, {""}},
    };
    for (const auto& row : rows) {
        for (const std::string& value : row.bad) {
            std::vector<std::string> args = row.partner;
            args.insert(args.end(), {row.option, value});
            // The trace is cut to 40 characters so that a failure on the huge value stays
            // readable.
            SCOPED_TRACE(row.option + " \"" + value.substr(0, 40) + "\"");
            ParseResult r = ParseOptions(args, "");
            ASSERT_FALSE(r.options);
            EXPECT_EQ(r.error.rfind(row.option + " needs", 0), 0u) << r.error;
            EXPECT_LT(r.error.size(), 200u) << r.error;
        }
        // An option given last without its value is refused the same way.
        std::vector<std::string> args = row.partner;
        args.push_back(row.option);
        ParseResult r = ParseOptions(args, "");
        ASSERT_FALSE(r.options) << row.option;
        EXPECT_EQ(r.error.rfind(row.option + " needs", 0), 0u) << r.error;
    }
}

}  // namespace
}  // namespace app
