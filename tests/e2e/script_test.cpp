#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

// Runs the game headless with `script` on standard input (stderr joins stdout).
using testsupport::Outcome;

Outcome RunScript(const std::string& script, const std::filesystem::path& dataDir,
                  const std::string& extra = "") {
    auto scriptFile = dataDir.parent_path() / (dataDir.filename().string() + ".script");
    std::ofstream(scriptFile) << script;
    // The daily access report goes to a port where nothing listens, whatever runs on the
    // machine's development port.
    Outcome o =
        testsupport::RunFoodtruck("env FOODTRUCK_ACCESS_URL=http://127.0.0.1:1/client/access",
                                  "--headless --script - --data-dir " + dataDir.string() + " " +
                                      extra + " < " + scriptFile.string());
    std::filesystem::remove(scriptFile);
    return o;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(ScriptEndToEnd, AFreshStoreStartsOnDayZeroInTheParkAndTheWipeControlErasesProgress) {
    testsupport::TempDir dir("e2e-script");
    auto data = dir.Path() / "data";
    // The publisher's splash comes first: the game scene takes over after 3 s.
    Outcome first = RunScript(
        "wait 4\n"
        "state\n"
        "list Interface/StartView/StartBtn\n",
        data);
    ASSERT_EQ(first.code, 0) << first.output;
    EXPECT_TRUE(Has(first.output, R"("dayNum":0,"fBDayNum":1,"themeNum":0)")) << first.output;
    EXPECT_TRUE(
        Has(first.output, R"("shown":["PlayField/Backgrounds/Park","StartView/Backdrops/Park"])"))
        << first.output;
    EXPECT_TRUE(Has(first.output,
                    R"({"event":"clear","valueToSum":1,"parameters":{"retention":0,"stage":0}})"))
        << first.output;
    EXPECT_TRUE(Has(first.output, "Interface/StartView/StartBtn active=1")) << first.output;
    EXPECT_TRUE(Has(first.output, R"("showing":null,"bannerShown":false})")) << first.output;
    EXPECT_TRUE(Has(first.output, R"("access":{"lastDate":null,)")) << first.output;

    // A later launch carries on from the stored progress; the reset control wipes it.
    Outcome second = RunScript(
        "wait 3.1\n"
        "state\n"
        "wait 2.1\n"  // the title stands over the start view until its loading bar is full
        "click Interface/StartView/ResetBtn\n"
        "click Interface/ResetConfirm/Panel/EraseBtn\n"
        "wait 0.1\n"
        "state\n",
        data);
    ASSERT_EQ(second.code, 0) << second.output;
    size_t firstLine = second.output.find('\n');
    EXPECT_FALSE(Has(second.output.substr(0, firstLine), R"("event":"clear")")) << second.output;
    EXPECT_TRUE(Has(second.output.substr(firstLine), R"("event":"clear")")) << second.output;
}

TEST(ScriptEndToEnd, BadCommandsExitTwoAndUnknownPathsExitThree) {
    testsupport::TempDir dir("e2e-errors");
    Outcome bad = RunScript("wait 1\nfly 3 4\n", dir.Path() / "a");
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(Has(bad.output, "line 2: unknown command fly")) << bad.output;
    Outcome missing = RunScript("click Interface/NoSuchButton\n", dir.Path() / "b");
    EXPECT_EQ(missing.code, 3);
    EXPECT_TRUE(Has(missing.output, "line 1: no object at Interface/NoSuchButton"))
        << missing.output;
}

// A folder cannot be read as a script; /dev/zero never ends its first line.
TEST(ScriptEndToEnd, AScriptThatCannotBeReadOrHasNoLineEndExitsTwoWithOneLine) {
    testsupport::TempDir dir("e2e-unreadable");
    const struct {
        std::string script;
        std::string output;
    } cases[] = {
        {dir.Path().string(), "line 1: cannot read the script: Is a directory\n"},
        {"/dev/zero", "line 1: longer than 65536 bytes\n"},
    };
    for (const auto& c : cases) {
        Outcome o = testsupport::RunFoodtruck(
            "", "--script " + c.script + " --data-dir " + (dir.Path() / "data").string());
        EXPECT_EQ(o.code, 2) << c.script;
        EXPECT_EQ(o.output, c.output) << c.script;
    }
}

TEST(ScriptEndToEnd, TheDeveloperDayViewLaysOutTheDay) {
    testsupport::TempDir dir("e2e-show-day");
    Outcome o = RunScript("state\n", dir.Path() / "data", "--show-day 8");
    ASSERT_EQ(o.code, 0) << o.output;
    EXPECT_TRUE(Has(o.output, "PlayField/Stations/Juice0")) << o.output;
    EXPECT_TRUE(Has(o.output, "PlayField/Backgrounds/Beach")) << o.output;
}

}  // namespace
