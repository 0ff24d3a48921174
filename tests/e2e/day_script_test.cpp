// A whole day index 0 through the executable on a fresh store: each guest is served the grilled
// meat or shrimp of its order through the driver, and the day ends with its outcome and takings;
// a day where nothing is served ends with nobody served.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kMeat = "PlayField/Shelves/BoxSet0/Foods/Meat11/Rig/Body";
constexpr const char* kShrimp = "PlayField/Shelves/BoxSet0/Foods/Shrimp11";
constexpr const char* kGrill = "Interface/InGame/GrillPanel/ThreeSlots";
constexpr const char* kPlate = "Interface/InGame/PlatePanel/PlateBtn0";

// The state lines of a script run on a fresh data folder, by default without the first day's
// tutorial (the scripts serve the guests themselves).
std::vector<std::string> StateLines(const std::string& name, const std::string& script,
                                    bool tutorial = false) {
    testsupport::TempDir dir(name);
    const auto file = dir.Path() / "script";
    std::ofstream(file) << script;
    const testsupport::Outcome run = testsupport::RunFoodtruck(
        tutorial ? "" : "FOODTRUCK_TUTORIAL=off",
        "--script " + file.string() + " --data-dir " + (dir.Path() / "data").string());
    EXPECT_EQ(run.code, 0) << run.output;
    std::vector<std::string> lines;
    std::istringstream out(run.output);
    for (std::string line; std::getline(out, line);)
        if (line.starts_with("{")) lines.push_back(line);
    return lines;
}

// The text of the value under top-level `key` (a number, null, or an array's text).
std::string Field(const std::string& line, const std::string& key) {
    const std::string tag = "\"" + key + "\":";
    const size_t at = line.rfind(tag);
    if (at == std::string::npos) return "<missing " + key + ">";
    const size_t from = at + tag.size();
    if (line[from] == '[') return line.substr(from, line.find(']', from) - from + 1);
    return line.substr(from, line.find_first_of(",}", from) - from);
}

// The state line's tutorial entry.
std::string Tutorial(const std::string& line) {
    const size_t at = line.find("\"tutorial\":{");
    if (at == std::string::npos) return "";
    return line.substr(at + 11, line.find('}', at) - at - 10);
}

// The first plate's entry.
std::string FirstPlate(const std::string& line) {
    const size_t at = line.find("\"plates\":[{");
    if (at == std::string::npos) return "";
    return line.substr(at + 10, line.find('}', at) - at - 9);
}

TEST(DayScriptTest, EveryGuestServedItsGrilledOrderEndsTheDayFullyClearedWithTheirPrices) {
    const std::string script = std::string("start-day\nwait 1.7\n") + "tap-object " + kMeat +
                               "\nclick " + kGrill + "\ntap-object " + kShrimp + "\nclick " +
                               kGrill +
                               "\nwait 14.5\nstate\n"
                               "tap-object " +
                               kMeat + "\nclick " + kPlate +
                               "\nstate\nwait 3.6\nstate\n"
                               "tap-object " +
                               kShrimp + "\nclick " + kPlate + "\nstate\nwait 6\nstate\n";
    const std::vector<std::string> lines = StateLines("e2e-day", script);
    ASSERT_EQ(lines.size(), 5u);
    // The first guest waits for one grilled meat; served, it is paid at once.
    EXPECT_NE(FirstPlate(lines[0]).find("\"order\":[0],\"open\":[true]"), std::string::npos)
        << FirstPlate(lines[0]);
    EXPECT_NE(FirstPlate(lines[1]).find("\"open\":[false]"), std::string::npos) << lines[1];
    EXPECT_EQ(Field(lines[1], "dayMoney"), "3");
    // Its replacement came while the clock ran and waits for a shrimp.
    EXPECT_NE(FirstPlate(lines[2]).find("\"order\":[1],\"open\":[true]"), std::string::npos)
        << FirstPlate(lines[2]);
    EXPECT_EQ(Field(lines[2], "servedGuests"), "1");
    EXPECT_EQ(Field(lines[3], "dayMoney"), "6");
    EXPECT_EQ(Field(lines[3], "dayOutcome"), "null");
    // The clock stopped, the last guest walked off: the check ran and emptied the takings.
    const std::string& end = lines[4];
    EXPECT_EQ(Field(end, "servedGuests"), "2");
    EXPECT_EQ(Field(end, "targetGuests"), "1");
    EXPECT_EQ(Field(end, "dayOutcome"), "0");
    EXPECT_EQ(Field(end, "lastDayTakings"), "6");  // 3 for the meat, 3 for the shrimp
    EXPECT_EQ(Field(end, "dayMoney"), "0");
    EXPECT_EQ(Field(end, "isPlay"), "false");
    EXPECT_NE(FirstPlate(end).find("\"guest\":null,\"order\":[],\"open\":[],\"fill\":null"),
              std::string::npos)
        << FirstPlate(end);
}

TEST(DayScriptTest, ADayWhereNothingIsServedEndsWithNoGuestServed) {
    const std::vector<std::string> lines =
        StateLines("e2e-no-serve", "start-day\nwait 3.2\nstate\nwait 22\nstate\nwait 6\nstate\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(FirstPlate(lines[0]).find("\"mood\":\"happy\""), std::string::npos) << lines[0];
    // 22 s without food: upset, its bar nearly empty.
    EXPECT_NE(FirstPlate(lines[1]).find("\"mood\":\"upset\""), std::string::npos) << lines[1];
    EXPECT_EQ(Field(lines[1], "dayOutcome"), "null");
    EXPECT_EQ(Field(lines[2], "dayOutcome"), "2");
    EXPECT_EQ(Field(lines[2], "servedGuests"), "0");
    EXPECT_EQ(Field(lines[2], "lastDayTakings"), "0");
}

TEST(DayScriptTest, TheFirstDayTutorialLeadsThroughItsFourStepsToTheFirstServedGuest) {
    const std::string steps = "Tutorial/Steps/Step";
    const std::string script = "wait 6.5\nstate\nstart-day\nwait 5.5\nstate\nclick " + steps +
                               "1/Control\nstate\nclick " + steps +
                               "2/Control\nstate\nwait 4.5\nstate\nclick " + steps +
                               "3/Control\nstate\nclick " + steps + "4/Control\nwait 3\nstate\n";
    const std::vector<std::string> lines = StateLines("e2e-tutorial", script, true);
    ASSERT_EQ(lines.size(), 7u);
    const std::vector<std::string> want = {
        // Over the start view: the money tutorial (start-day taps its OK once it reacts).
        R"({"step":null,"shown":true})", R"({"step":1,"shown":true})", R"({"step":2,"shown":true})",
        // The grill cooks in the 4 s before the third step.
        R"({"step":null,"shown":false})", R"({"step":3,"shown":true})",
        R"({"step":4,"shown":true})", R"({"step":null,"shown":false})"};
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(Tutorial(lines[i]), want[i]) << "line " << i;
    EXPECT_EQ(Field(lines[6], "servedGuests"), "1");
}

}  // namespace
