// A break through the executable: a scenario on a store where the break after day index 1 is
// pending taps BREAK TIME, starts the knife game of slot 0, holds the knife down, lets go and
// claims the reward, and follows the mini-game, its sounds and pulses in the state line.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/io/store.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(MiniGameScript, TheStateLineFollowsABreakFromTheButtonToTheReward) {
    testsupport::TempDir dir("e2e-mini");
    const auto file = dir.Path() / "script";
    std::ofstream(file) << "wait 6\nstate\n"
                           "click Interface/StartView/BreakTimeBtn\nwait 2\nstate\n"
                           "click Interface/MiniGames/Slot0/Start\n"
                           "press 540 960\nwait 1\nrelease 540 960\nstate\n"
                           "wait 12.5\nstate\n"
                           "click Interface/MiniGames/ClearBtn\nwait 3\nstate\n";
    auto store = rt::Store::Open(dir.Path() / "data", {});
    store->SetInt("DayNum", 2);
    store->Flush();
    testsupport::Outcome run = testsupport::RunFoodtruck(
        "", "--script " + file.string() + " --data-dir " + (dir.Path() / "data").string());
    ASSERT_EQ(run.code, 0) << run.output;
    std::vector<std::string> lines;
    std::istringstream out(run.output);
    for (std::string line; std::getline(out, line);)
        if (line.starts_with("{")) lines.push_back(line);
    ASSERT_EQ(lines.size(), 5u) << run.output;
    EXPECT_TRUE(Has(lines[0], "\"miniGame\":null,\"MiniGameCnt\":0")) << lines[0];
    EXPECT_TRUE(Has(lines[1], "\"view\":\"minigame\"")) << lines[1];
    EXPECT_TRUE(Has(lines[1],
                    "\"miniGame\":{\"slot\":0,\"kind\":\"knife\",\"started\":false,"
                    "\"progress\":0,\"cleared\":false}"))
        << lines[1];
    EXPECT_TRUE(Has(lines[2], "\"started\":true")) << lines[2];
    // The start touch's sound, the knife's, and ten pulses a second while it chops.
    EXPECT_TRUE(Has(lines[2], "\"tap\",\"knife\"]")) << lines[2];
    EXPECT_TRUE(Has(lines[2], "\"haptics\":{\"medium\":11,\"heavy\":0}")) << lines[2];
    EXPECT_FALSE(Has(lines[2], "\"progress\":0,")) << lines[2];  // the knife cut
    EXPECT_TRUE(Has(lines[3], "\"cleared\":true")) << lines[3];
    EXPECT_TRUE(Has(lines[3], "\"sounds\":[\"clear\"]")) << lines[3];
    EXPECT_TRUE(Has(lines[4], "\"view\":\"start\"")) << lines[4];
    EXPECT_TRUE(Has(lines[4], "\"money\":50")) << lines[4];
    EXPECT_TRUE(Has(lines[4], "\"cash\"")) << lines[4];
    EXPECT_TRUE(Has(lines[4], "\"miniGame\":null,\"MiniGameCnt\":1")) << lines[4];
}

}  // namespace
