#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/store.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

using testsupport::Outcome;
using testsupport::RunFoodtruck;

// The number after `"key":` in a JSON line (-1 when it is not there).
double Field(const std::string& line, const std::string& key) {
    const size_t at = line.find("\"" + key + "\":");
    return at == std::string::npos ? -1 : std::stod(line.substr(at + key.size() + 3));
}

std::vector<std::string> DayLines(const std::string& output) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
        if (output.compare(start, 7, "{\"day\":") == 0)
            lines.push_back(output.substr(start, end - start));
    return lines;
}

std::string Bot(const std::string& data, const std::string& more = "") {
    return "--headless --bot --seed 1 --data-dir " + data + " " + more;
}

TEST(BotEndToEnd, AFreshStorePlaysDayZeroToAFullClearAndARelaunchShowsTheNextDayAndTheMoney) {
    testsupport::TempDir dir("e2e-bot");
    const std::string data = (dir.Path() / "data").string();
    Outcome run = RunFoodtruck("", Bot(data, "--days 1"));
    ASSERT_EQ(run.code, 0) << run.output;
    const std::vector<std::string> lines = DayLines(run.output);
    ASSERT_EQ(lines.size(), 1u) << run.output;
    const std::string& day = lines[0];
    EXPECT_EQ(Field(day, "day"), 0) << day;
    EXPECT_EQ(Field(day, "fBDayNum"), 1) << day;
    EXPECT_EQ(Field(day, "outcome"), 0) << day;
    EXPECT_GE(Field(day, "served"), Field(day, "target")) << day;
    const int takings = static_cast<int>(Field(day, "dayMoney"));
    EXPECT_GT(takings, 0) << day;
    // A full clear pays the takings and half as much again, all of it the money of a fresh store.
    EXPECT_EQ(Field(day, "money"), takings + takings / 2) << day;
    EXPECT_GT(Field(day, "seconds"), 20) << day;  // the 20 s clock, the receipt, the way back

    // The same seed plays the same day.
    testsupport::TempDir again("e2e-bot-again");
    Outcome second = RunFoodtruck("", Bot((again.Path() / "data").string(), "--days 1"));
    EXPECT_EQ(DayLines(second.output), lines);

    // Started again, the game is on the next day with that money.
    Outcome relaunch =
        RunFoodtruck("printf 'wait 6\\nstate\\n' |", "--script - --data-dir " + data);
    ASSERT_EQ(relaunch.code, 0) << relaunch.output;
    EXPECT_EQ(Field(relaunch.output, "dayNum"), 1) << relaunch.output;
    EXPECT_EQ(Field(relaunch.output, "money"), takings + takings / 2) << relaunch.output;
    EXPECT_NE(relaunch.output.find("\"view\":\"start\""), std::string::npos) << relaunch.output;
}

TEST(BotEndToEnd, ParkDaysWithTheBoardsAndTheFryerArePlayedToAFullClear) {
    // Day index 3 brings the boards and the fryer beside the grill; 19 is its later round.
    for (int dayNum : {3, 19}) {
        SCOPED_TRACE(dayNum);
        testsupport::TempDir dir("e2e-bot-stations");
        const std::string data = (dir.Path() / "data").string();
        std::unique_ptr<rt::Store> store = rt::Store::Open(data, {});
        store->SetInt("DayNum", dayNum);
        store->SetInt("FBDayNum", dayNum + 1);
        store->SetInt("MiniGameCnt", 1);  // no break pending on either day
        store->Flush();
        Outcome run = RunFoodtruck("", Bot(data, "--days 1"));
        ASSERT_EQ(run.code, 0) << run.output;
        const std::vector<std::string> lines = DayLines(run.output);
        ASSERT_EQ(lines.size(), 1u) << run.output;
        EXPECT_EQ(Field(lines[0], "day"), dayNum) << lines[0];
        EXPECT_EQ(Field(lines[0], "outcome"), 0) << lines[0];
    }
}

TEST(BotEndToEnd, ADayOfEachStationThemeIsPlayedToAFullClear) {
    // Sakura's sushi, fryer and two-slot grill; the beach's juice, waffles and boards; the
    // land's cotton candy, waffles, churros and doughnuts.
    for (int dayNum : {7, 11, 15}) {
        SCOPED_TRACE(dayNum);
        testsupport::TempDir dir("e2e-bot-themes");
        const std::string data = (dir.Path() / "data").string();
        std::unique_ptr<rt::Store> store = rt::Store::Open(data, {});
        store->SetInt("DayNum", dayNum);
        store->SetInt("FBDayNum", dayNum + 1);
        store->SetInt("ThemeNum", dayNum / 4 % 4);
        store->Flush();
        Outcome run = RunFoodtruck("", Bot(data, "--days 1"));
        ASSERT_EQ(run.code, 0) << run.output;
        const std::vector<std::string> lines = DayLines(run.output);
        ASSERT_EQ(lines.size(), 1u) << run.output;
        EXPECT_EQ(Field(lines[0], "outcome"), 0) << lines[0];
    }
}

TEST(BotEndToEnd, BotOptionsAreCheckedAndTheBotStopsAtABreakItCannotTake) {
    testsupport::TempDir dir("e2e-bot-options");
    Outcome days = RunFoodtruck("", "--headless --days 2");
    EXPECT_EQ(days.code, 2);
    EXPECT_NE(days.output.find("--days goes with --bot"), std::string::npos) << days.output;
    Outcome zero = RunFoodtruck("", "--headless --bot --days 0");
    EXPECT_EQ(zero.code, 2);
    Outcome script = RunFoodtruck("", "--bot --script -");
    EXPECT_EQ(script.code, 2);
    // After day index 1 the break is offered; the bot says so and ends well.
    const std::string data = (dir.Path() / "data").string();
    std::unique_ptr<rt::Store> store = rt::Store::Open(data, {});
    store->SetInt("DayNum", 2);
    store->SetInt("FBDayNum", 3);
    store->Flush();
    Outcome stopped = RunFoodtruck("", "--headless --bot --days 3 --data-dir " + data);
    EXPECT_EQ(stopped.code, 0) << stopped.output;
    EXPECT_TRUE(DayLines(stopped.output).empty()) << stopped.output;
    EXPECT_NE(stopped.output.find("the bot stopped: a break is offered"), std::string::npos)
        << stopped.output;
}

// The game driven line by line through a pipe, killed without warning when the test says.
class Driven {
public:
    explicit Driven(const std::string& data) {
        int in[2], out[2];
        EXPECT_EQ(::pipe(in), 0);
        EXPECT_EQ(::pipe(out), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(::open("/dev/null", O_WRONLY), STDERR_FILENO);
            ::close(in[1]);
            ::close(out[0]);
            ::execl(FOODTRUCK_BINARY, FOODTRUCK_BINARY, "--script", "-", "--data-dir", data.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        to_ = ::fdopen(in[1], "w");
        from_ = ::fdopen(out[0], "r");
    }
    ~Driven() {
        Kill();
        std::fclose(to_);
        std::fclose(from_);
    }
    // Sends `commands`, then a `state`, and returns the state line.
    std::string State(const std::string& commands) {
        std::fputs((commands + "\nstate\n").c_str(), to_);
        std::fflush(to_);
        char buffer[1 << 16];
        while (std::fgets(buffer, sizeof buffer, from_))
            if (std::string line = buffer; line.starts_with("{\"time\"")) return line;
        return "";
    }
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

TEST(KillEndToEnd, AKillAtAnyMomentKeepsTheOldDayWithTheOldMoneyOrTheNewDayWithTheNew) {
    // Killed after the coins paid the money (1.2 s after the claim) and after the day advanced
    // (1.6 s): what the next start reads.
    struct Case {
        double afterClaim;
        int day;
        bool paid;
    };
    for (Case c : {Case{1.2, 0, false}, Case{1.6, 1, true}}) {
        SCOPED_TRACE(c.afterClaim);
        testsupport::TempDir dir("e2e-kill");
        const std::string data = (dir.Path() / "data").string();
        int total = 0;
        {
            Driven game(data);
            game.State("start-day");
            std::string state;
            for (int i = 0; i < 200; ++i) {
                state = game.State("bot 0.5");
                if (state.find("\"receipt\":{\"shown\":true") != std::string::npos) break;
            }
            total = static_cast<int>(Field(state, "total"));
            ASSERT_GT(total, 0) << state;
            // The player takes the money once its control has popped up.
            game.State("wait 2.2\nclick Interface/Receipt/NoThanksBtn");
            state = game.State("wait " + std::to_string(c.afterClaim));
            EXPECT_EQ(Field(state, "money"), total) << state;  // the label shows it either way
            game.Kill();
        }
        std::unique_ptr<rt::Store> disk = rt::Store::Open(data, {});
        EXPECT_EQ(disk->GetInt("DayNum", 0), c.day);
        EXPECT_EQ(disk->GetInt("Money", 0), c.paid ? total : 0);
    }
}

}  // namespace
