// The cooking loop through the executable: a scenario starts day index 3 (a park day of 40 s,
// long enough for a meat to burn while the day's guests still wait), grills a meat until it
// burns and taps it away, then grills a second one and throws it away; another fries a shrimp
// and cuts a paprika on a board, and follows the basket and the board in the state line.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/io/store.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kFirst = "PlayField/Shelves/BoxSet1/Foods/Meat11/Rig/Body";
constexpr const char* kSecond = "PlayField/Shelves/BoxSet1/Foods/Meat10/Rig/Body";
constexpr int kDayNum = 3;

// The state lines of a script run on a data folder that holds only the day index.
std::vector<std::string> StateLines(const std::string& script, testsupport::Outcome& run,
                                    int dayNum = kDayNum) {
    testsupport::TempDir dir("e2e-cooking");
    const auto file = dir.Path() / "script";
    std::ofstream(file) << script;
    auto store = rt::Store::Open(dir.Path() / "data", {});
    store->SetInt("DayNum", dayNum);
    store->Flush();
    run = testsupport::RunFoodtruck(
        "", "--script " + file.string() + " --data-dir " + (dir.Path() / "data").string());
    std::vector<std::string> lines;
    std::istringstream out(run.output);
    for (std::string line; std::getline(out, line);)
        if (line.starts_with("{")) lines.push_back(line);
    return lines;
}

// The entry of the food at `path` in a state line ("" when it is not shown).
std::string FoodEntry(const std::string& line, const std::string& path) {
    const size_t at = line.find("{\"path\":\"" + path + "\"");
    if (at == std::string::npos) return "";
    return line.substr(at, line.find('}', at) - at + 1);
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(CookingScriptTest, MeatCooksOnATakenSlotBurnsAndGoesAndAGrilledOneGoesToTheTrash) {
    const std::string first = kFirst, second = kSecond;
    testsupport::Outcome run;
    const std::vector<std::string> lines = StateLines(
        "start-day\n"
        "wait 2\n"
        "tap-object " +
            first +
            "\n"
            "click Interface/InGame/GrillPanel/ThreeSlots\n"
            "wait 1\n"
            "state\n"
            "wait 14\n"
            "state\n"
            "wait 21\n"
            "state\n"
            "tap-object " +
            first +
            "\n"
            "state\n"
            "tap-object " +
            second +
            "\n"
            "click Interface/InGame/GrillPanel/ThreeSlots\n"
            "wait 15\n"
            "tap-object " +
            second +
            "\n"
            "state\n"
            "click Interface/InGame/TrashBtn\n"
            "wait 1.9\n"
            "state\n"
            "wait 0.2\n"
            "state\n",
        run);
    ASSERT_EQ(run.code, 0) << run.output;
    ASSERT_EQ(lines.size(), 7u) << run.output;
    // The tap in the middle of the grill's button takes the middle slot.
    EXPECT_TRUE(Has(FoodEntry(lines[0], first), "\"state\":\"Real\",\"dish\":-1,\"cookNum\":1"))
        << lines[0];
    EXPECT_TRUE(Has(lines[0], "\"grillSlots\":[false,true,false]"));
    EXPECT_TRUE(Has(lines[0], "\"isPlay\":true,\"clock\":{\"left\":38,\"running\":true}"));
    EXPECT_TRUE(Has(FoodEntry(lines[1], first), "\"name\":\"Meat\",\"state\":\"Grill\",\"dish\":0"))
        << lines[1];
    EXPECT_TRUE(Has(FoodEntry(lines[2], first), "\"state\":\"Burn\",\"dish\":0")) << lines[2];
    EXPECT_TRUE(Has(lines[2], "\"grillSlots\":[false,true,false]"));
    // Tapped away: hidden, its slot free.
    EXPECT_EQ(FoodEntry(lines[3], first), "");
    EXPECT_TRUE(Has(lines[3], "\"grillSlots\":[false,false,false]"));
    // The second meat, picked up grilled: the plate and the trash buttons.
    EXPECT_TRUE(Has(lines[4], "\"selected\":\"" + second + "\"")) << lines[4];
    EXPECT_TRUE(Has(lines[4], "\"number\":0}")) << lines[4];
    EXPECT_TRUE(Has(lines[4], "{\"path\":\"Interface/InGame/TrashBtn\",\"number\":-1}"));
    EXPECT_TRUE(Has(FoodEntry(lines[4], second), "\"state\":\"Grill\"")) << lines[4];
    // Thrown away: the slot is free at once, the piece goes 2 s later.
    EXPECT_TRUE(Has(lines[5], "\"selected\":null,\"buttons\":[]"));
    EXPECT_TRUE(Has(lines[5], "\"grillSlots\":[false,false,false]"));
    EXPECT_NE(FoodEntry(lines[5], second), "");
    EXPECT_EQ(FoodEntry(lines[6], second), "");
}

TEST(CookingScriptTest, AShrimpFriesAPaprikaIsCutAndTheStateFollowsTheBasketAndTheBoard) {
    const std::string shrimp = "PlayField/Shelves/BoxSet1/Foods/Shrimp11";
    testsupport::Outcome run;
    const std::vector<std::string> lines = StateLines(
        "start-day\n"
        "wait 2\n"
        "tap-object " +
            shrimp +
            "\n"
            "click Interface/InGame/FriedBtn0/Baskets\n"
            "tap-object PlayField/Shelves/BoxSet1/Foods/Paprika11\n"
            "click Interface/InGame/ChoppingBtn1\n"
            "wait 1\n"
            "state\n"
            "wait 3.5\n"
            "state\n"
            "tap-object " +
            shrimp +
            "\n"
            "click Interface/InGame/TrashBtn\n"
            "tap-object PlayField/Stations/Board1\n"
            "click Interface/InGame/TrashBtn\n"
            "wait 1\n"
            "state\n",
        run);
    ASSERT_EQ(run.code, 0) << run.output;
    ASSERT_EQ(lines.size(), 3u) << run.output;
    EXPECT_TRUE(Has(lines[0], "\"fryers\":[{\"busy\":true,\"food\":\"" + shrimp + "\"}]"))
        << lines[0];
    EXPECT_TRUE(Has(lines[0], "\"boards\":[{\"busy\":false,\"pieces\":0},{\"busy\":true,"))
        << lines[0];
    EXPECT_TRUE(Has(FoodEntry(lines[0], shrimp), "\"state\":\"Move\"")) << lines[0];
    // Fried, and the paprika cut: its food piece is a slice of dish 4.
    EXPECT_TRUE(Has(FoodEntry(lines[1], shrimp), "\"state\":\"Fried\",\"dish\":2")) << lines[1];
    EXPECT_TRUE(Has(lines[1], "\"name\":\"Paprika\",\"state\":\"Slice\",\"dish\":4")) << lines[1];
    EXPECT_FALSE(Has(lines[1], "{\"busy\":true,\"pieces\":0}")) << lines[1];
    // Both thrown away: the basket is down and free, the board empty.
    EXPECT_TRUE(Has(lines[2], "\"fryers\":[{\"busy\":false,\"food\":null}]")) << lines[2];
    EXPECT_TRUE(Has(lines[2],
                    "\"boards\":[{\"busy\":false,\"pieces\":0},"
                    "{\"busy\":false,\"pieces\":0}]"))
        << lines[2];
}

TEST(CookingScriptTest, TheStateFollowsTheJuiceMachineAndTheWaffleIronAndTheirStacks) {
    const std::string kiwi = "PlayField/Shelves/BoxSet3/Foods/Kiwi11";
    const std::string cup = "PlayField/Stations/Juice0/Cups/Cup0";
    const std::string waffle = "PlayField/Stations/WaffleIrons/StackRight/WaffleR0";
    testsupport::Outcome run;
    const std::vector<std::string> lines = StateLines(
        "start-day\n"
        "wait 2\n"
        "state\n"
        "tap-object " +
            kiwi +
            "\n"
            "click Interface/InGame/JuiceBtn/Machines\n"
            "tap-object PlayField/Shelves/BoxSet3/"
            "Foods/Dough1\n"
            "click Interface/InGame/WaffleBtn/Irons\n"
            "wait 5\n"
            "state\n",
        run, 9);
    ASSERT_EQ(run.code, 0) << run.output;
    ASSERT_EQ(lines.size(), 2u) << run.output;
    EXPECT_TRUE(
        Has(lines[0], "\"juice\":[{\"busy\":false,\"food\":null},{\"busy\":false,\"food\":null}]"))
        << lines[0];
    EXPECT_TRUE(Has(lines[0], "\"juiceCups\":[24,24],\"waffles\":[24,24]")) << lines[0];
    EXPECT_TRUE(Has(lines[0], "\"sushi\":[]")) << "no sushi boards on the beach: " << lines[0];
    // A tap over the middle of a bar counts as its right side.
    EXPECT_TRUE(Has(lines[1], "{\"busy\":true,\"food\":\"" + waffle + "\"}")) << lines[1];
    EXPECT_TRUE(Has(FoodEntry(lines[1], waffle), "\"state\":\"Waffle\",\"dish\":18")) << lines[1];
    EXPECT_TRUE(Has(FoodEntry(lines[1], "PlayField/Stations/Juice1/Cups/Cup0"),
                    "\"state\":\"Juice\",\"dish\":15"))
        << lines[1];
    EXPECT_FALSE(Has(lines[1], cup + "\"}")) << "the left machine was not used: " << lines[1];
}

}  // namespace

namespace {

TEST(CookingScriptTest, TheStateTellsTheMarksAndWhatWasHeardAndFeltSinceTheLastLine) {
    testsupport::Outcome run;
    const std::vector<std::string> lines = StateLines(
        "start-day\n"
        "wait 2\n"
        "state\n"
        "tap-object PlayField/Shelves/BoxSet1/Foods/Shrimp11\n"
        "state\n"
        "click Interface/InGame/GrillPanel/ThreeSlots\n"
        "wait 1\n"
        "state\n",
        run);
    ASSERT_EQ(run.code, 0) << run.output;
    ASSERT_EQ(lines.size(), 3u) << run.output;
    EXPECT_TRUE(Has(lines[0],
                    "\"trucks\":[true,false,false,false,false,false],\"truckNum\":0,"
                    "\"sound\":true,\"vibrate\":true,\"paused\":false"))
        << lines[0];
    // The shrimp picked up: the touch and its pulse; the free grill slots and the fryer marked.
    EXPECT_TRUE(Has(lines[1], "\"sounds\":[\"touch\"],\"haptics\":{\"medium\":1,\"heavy\":0}"))
        << lines[1];
    for (const char* mark : {"Grill0/Slot0", "Grill0/Slot1", "Grill0/Slot2", "Fryer0"})
        EXPECT_TRUE(Has(lines[1], std::string("\"PlayField/Stations/") + mark + "/GuideMark\""))
            << mark;
    // Sent to the grill: the marks are out; it flew and sizzled, and nothing was felt.
    EXPECT_TRUE(Has(lines[2], "\"guideMarks\":[]")) << lines[2];
    EXPECT_TRUE(Has(lines[2], "\"sounds\":[\"move\",\"sizzle\"]")) << lines[2];
    EXPECT_TRUE(Has(lines[2], "\"haptics\":{\"medium\":0,\"heavy\":0}")) << lines[2];
}

}  // namespace
