#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace {

struct Outcome {
    int code;
    std::string out;
};

// Runs the game headless with `script` on standard input (stderr joins stdout).
Outcome RunScript(const std::string& script, const std::filesystem::path& dataDir,
                  const std::string& extra = "") {
    auto scriptFile = dataDir.parent_path() / (dataDir.filename().string() + ".script");
    std::ofstream(scriptFile) << script;
    std::string command = std::string(FOODTRUCK_BINARY) + " --headless --script - --data-dir " +
                          dataDir.string() + " " + extra + " < " + scriptFile.string() + " 2>&1";
    Outcome o{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return o;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) o.out.append(buf.data(), n);
    int status = pclose(pipe);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove(scriptFile);
    return o;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(ScriptEndToEnd, AFreshStoreStartsOnDayZeroInTheParkAndTheWipeControlErasesProgress) {
    testsupport::TempDir dir("e2e-script");
    auto data = dir.Path() / "data";
    Outcome first = RunScript(
        "wait 1\n"
        "state\n"
        "list Interface/StartView/StartBtn\n",
        data);
    ASSERT_EQ(first.code, 0) << first.out;
    EXPECT_TRUE(Has(first.out, R"("dayNum":0,"fBDayNum":1,"themeNum":0)")) << first.out;
    EXPECT_TRUE(Has(first.out, R"("shown":["PlayField/Backgrounds/Park","StartView/Backdrops/Park"])"))
        << first.out;
    EXPECT_TRUE(Has(first.out, R"({"event":"clear","valueToSum":1,"parameters":{"retention":0,"stage":0}})"))
        << first.out;
    EXPECT_TRUE(Has(first.out, "Interface/StartView/StartBtn active=1")) << first.out;

    // A later launch carries on from the stored progress; the reset control wipes it.
    Outcome second = RunScript(
        "state\n"
        "click Interface/StartView/ResetBtn\n"
        "click Interface/ResetConfirm/Panel/EraseBtn\n"
        "wait 0.1\n"
        "state\n",
        data);
    ASSERT_EQ(second.code, 0) << second.out;
    size_t firstLine = second.out.find('\n');
    EXPECT_FALSE(Has(second.out.substr(0, firstLine), R"("event":"clear")")) << second.out;
    EXPECT_TRUE(Has(second.out.substr(firstLine), R"("event":"clear")")) << second.out;
}

TEST(ScriptEndToEnd, BadCommandsExitTwoAndUnknownPathsExitThree) {
    testsupport::TempDir dir("e2e-errors");
    Outcome bad = RunScript("wait 1\nfly 3 4\n", dir.Path() / "a");
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(Has(bad.out, "line 2: unknown command fly")) << bad.out;
    Outcome missing = RunScript("click Interface/NoSuchButton\n", dir.Path() / "b");
    EXPECT_EQ(missing.code, 3);
    EXPECT_TRUE(Has(missing.out, "line 1: no object at Interface/NoSuchButton")) << missing.out;
}

TEST(ScriptEndToEnd, TheDeveloperDayViewLaysOutTheDay) {
    testsupport::TempDir dir("e2e-show-day");
    Outcome o = RunScript("state\n", dir.Path() / "data", "--show-day 8");
    ASSERT_EQ(o.code, 0) << o.out;
    EXPECT_TRUE(Has(o.out, "PlayField/Stations/Juice0")) << o.out;
    EXPECT_TRUE(Has(o.out, "PlayField/Backgrounds/Beach")) << o.out;
}

}  // namespace
