/*
 * Runs the game binary with one argument string per case and judges it from outside, by exit code,
 * printed text and files left on disk. Cases that need storage take a path unique to the test and
 * process, pass it as the data dir and delete it at the end.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/run_binary.h"

namespace {

using testsupport::Outcome;

Outcome Launch(const std::string& args) {
    return testsupport::RunFoodtruck("", args);
}

// Only clears the path and never creates it, so a caller may put a directory or a plain file
// there.
std::filesystem::path FreshDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("foodtruck-cli-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

TEST(CliTest, HelpExitsZeroWithTheUsage) {
    Outcome r = Launch("--help");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.output.find("Usage: foodtruck"), std::string::npos);
}

TEST(CliTest, ABadFlagOrValueExitsTwoWithTheUsage) {
    // Covers an unknown flag, a non-number, a missing value, day 32, and number forms such as 0x10
    // and +1 that strtol could accept.
    for (const char* args : {"--frobnicate", "--seed banana", "--seconds", "--show-day 32",
                             "--headless --seconds 0x10", "--headless --seconds +1"}) {
        Outcome r = Launch(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.output.find("Usage: foodtruck"), std::string::npos) << args;
    }
}

TEST(CliTest, AHeadlessRunLeavesTheStoreInTheDataDir) {
    auto dir = FreshDir("store");
    Outcome r = Launch("--headless --seconds 5 --data-dir " + dir.string());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "store.dat"));
    std::filesystem::remove_all(dir);
}

TEST(CliTest, AShownDayRunsHeadlessWithoutComplaint) {
    auto dir = FreshDir("show-day");
    Outcome r = Launch("--headless --seconds 2 --show-day 12 --data-dir " + dir.string());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;  // only the summary line
    std::filesystem::remove_all(dir);
}

TEST(CliTest, AnUnwritableDataDirGivesOneLineAndTheGameRunsOn) {
    // A plain file as the parent makes creating "inside" fail even for root, which permission bits
    // would not.
    auto file = FreshDir("blocker");
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        ASSERT_TRUE(f);
        std::fclose(f);
    }
    Outcome r = Launch("--headless --seconds 1 --data-dir " + (file / "inside").string());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("in memory only"), std::string::npos) << r.output;
    std::filesystem::remove(file);
}

}  // namespace
