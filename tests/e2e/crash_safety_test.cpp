// The game killed without warning (SIGKILL) at random moments while the bot clears day index 0
// and the progress is flushed. Every store left behind must open as it is, and hold the
// progress of before the day or of after it: never the new day with the old money or the other
// way round, never a day the bot had finished lost.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/io/store.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr unsigned kSeed = 19;
constexpr int kKills = 200;
// No run starts after this many seconds of killing, so that a slow machine ends the test in
// time; it must still have killed kFewestKills.
constexpr double kBudgetSeconds = 360;
constexpr int kFewestKills = 100;
constexpr const char* kNow = "2026-06-01T12:00:00";
// The keys that the day's pay-out writes in one flush: they change together or not at all.
const std::vector<std::string> kDayKeys = {"DayNum", "FBDayNum", "Money"};

// A stored value as text ("i 5", "s abc"); absent keys have none.
using Values = std::map<std::string, std::string>;

// The values of the store in `dir`, and the lines the store said while opening it.
Values Read(const fs::path& dir, std::vector<std::string>& said) {
    std::unique_ptr<rt::Store> store =
        rt::Store::Open(dir, [&said](std::string_view line) { said.emplace_back(line); });
    Values values;
    for (const rt::Store::Entry& e : store->Entries())
        values[e.key] = e.isInt ? "i " + std::to_string(e.intValue) : "s " + e.stringValue;
    return values;
}

std::optional<std::string> Find(const Values& values, const std::string& key) {
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

// When a run is killed: `seconds` after its start, or, with `afterClear`, that long after the game
// noted the day's clear among its analytics events, right before it flushes the pay-out.
struct KillMoment {
    double seconds;
    bool afterClear;
};

// Whether the analytics events in `dir` note the clear of the first day (stage 1).
bool ClearNoted(const fs::path& dir) {
    std::ifstream events(dir / "events.jsonl");
    for (std::string line; std::getline(events, line);)
        if (line.find("\"event\":\"clear\"") != std::string::npos &&
            line.find("\"stage\":1}") != std::string::npos)
            return true;
    return false;
}

Clock::time_point After(double seconds) {
    return Clock::now() +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// The bot playing day index 0 over `dir`, its output gathered until it ends or is killed.
class BotRun {
public:
    BotRun(const fs::path& dir, std::optional<KillMoment> kill)
        : dir_(dir),
          kill_(kill),
          killAt_(kill && !kill->afterClear ? After(kill->seconds) : Clock::time_point::max()),
          started_(Clock::now()) {
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(::open("/dev/null", O_WRONLY), STDERR_FILENO);
            ::close(out[0]);
            ::execl(FOODTRUCK_BINARY, FOODTRUCK_BINARY, "--headless", "--bot", "--days", "1",
                    "--seed", "7", "--now", kNow, "--data-dir", dir.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        from_ = out[0];
        ::fcntl(from_, F_SETFL, O_NONBLOCK);
    }
    ~BotRun() {
        if (pid_ > 0) Kill();
        ::close(from_);
    }
    BotRun(const BotRun&) = delete;
    BotRun& operator=(const BotRun&) = delete;

    // Reads what the game printed, kills it once its moment has come; true once it is gone.
    bool Step() {
        Drain();
        if (pid_ <= 0) return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            exitedAlone_ = true;
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            seconds_ = std::chrono::duration<double>(Clock::now() - started_).count();
            Drain();
            return true;
        }
        if (kill_ && kill_->afterClear && killAt_ == Clock::time_point::max() && ClearNoted(dir_))
            killAt_ = After(kill_->seconds);
        if (Clock::now() < killAt_) return false;
        Kill();
        return true;
    }
    int Fd() const { return from_; }
    // Whether the bot said it had finished its day before it ended.
    bool DayFinished() const { return output_.find("{\"day\":0,") != std::string::npos; }
    // Whether it ended before its kill, and with which code (-1: by a signal).
    bool ExitedAlone() const { return exitedAlone_; }
    int ExitCode() const { return exitCode_; }
    // How long a run that ended by itself took.
    double Seconds() const { return seconds_; }

private:
    void Kill() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        Drain();
    }
    void Drain() {
        char buffer[4096];
        for (ssize_t n; (n = ::read(from_, buffer, sizeof buffer)) > 0;)
            output_.append(buffer, static_cast<size_t>(n));
    }

    fs::path dir_;
    std::optional<KillMoment> kill_;
    pid_t pid_ = -1;
    int from_ = -1;
    Clock::time_point killAt_;
    Clock::time_point started_;
    double seconds_ = 0;
    std::string output_;
    bool exitedAlone_ = false;
    int exitCode_ = 0;
};

class CrashSafetyTest : public ::testing::Test {
protected:
    CrashSafetyTest() : dir_("crash-safety") {}

    // A store that has been launched once (first-launch keys written), on day index 0.
    fs::path Launched() {
        const fs::path dir = dir_.Path() / "launched";
        testsupport::Outcome run =
            testsupport::RunFoodtruck("", "--headless --seconds 10 --now " + std::string(kNow) +
                                              " --data-dir " + dir.string());
        EXPECT_EQ(run.code, 0) << run.output;
        return dir;
    }
    // Checks the store left by a killed run against the stores before and after the day; true
    // when it holds the finished day.
    bool Check(const fs::path& dir, const BotRun& run, const std::string& what) {
        SCOPED_TRACE(what);
        std::vector<std::string> said;
        const Values left = Read(dir, said);
        EXPECT_TRUE(said.empty()) << said.front();
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos)
                << entry.path();
        Values keys = before_;
        keys.insert(after_.begin(), after_.end());
        keys.insert(left.begin(), left.end());
        for (const auto& [key, unused] : keys) {
            const std::optional<std::string> value = Find(left, key);
            EXPECT_TRUE(value == Find(before_, key) || value == Find(after_, key))
                << key << " holds " << value.value_or("nothing");
        }
        const bool dayDone = Find(left, "DayNum") == Find(after_, "DayNum");
        for (const std::string& key : kDayKeys)
            EXPECT_EQ(Find(left, key), Find(dayDone ? after_ : before_, key))
                << key << " of a " << (dayDone ? "finished" : "lost") << " day";
        if (run.ExitedAlone()) {
            EXPECT_EQ(run.ExitCode(), 0) << "the game ended by itself";
        }
        if (run.DayFinished() || run.ExitedAlone()) {
            EXPECT_TRUE(dayDone) << "the day was lost";
        }
        return dayDone;
    }

    // A bot run over a copy of `from`, killed at its moment (none: it plays to its end).
    struct Running {
        std::unique_ptr<BotRun> run;
        fs::path dir;
        std::string what;
    };
    Running Launch(const fs::path& from, const std::string& what, std::optional<KillMoment> kill) {
        const fs::path dir = dir_.Path() / ("run-" + std::to_string(runs_++));
        fs::copy(from, dir, fs::copy_options::recursive);
        return {std::make_unique<BotRun>(dir, kill), dir, what};
    }
    // Waits a little for any of the runs to print.
    static void Poll(const std::vector<Running>& runs) {
        std::vector<pollfd> fds;
        for (const Running& r : runs)
            fds.push_back({r.run->Fd(), POLLIN, 0});
        ::poll(fds.data(), fds.size(), 5);
    }

    testsupport::TempDir dir_;
    Values before_, after_;
    int runs_ = 0;
};

TEST_F(CrashSafetyTest, KillsAtRandomMomentsLeaveTheProgressOfBeforeOrAfterTheDayNeverAMix) {
    const fs::path launched = Launched();
    std::vector<std::string> said;
    before_ = Read(launched, said);
    const unsigned parallel = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u);
    // Uninterrupted runs, as many at once as the kills will have, give the progress after the
    // day and how long a run takes here.
    double runSeconds = 0;
    std::vector<Running> whole;
    for (unsigned i = 0; i < parallel; ++i)
        whole.push_back(Launch(launched, "whole-" + std::to_string(i), std::nullopt));
    while (!whole.empty()) {
        Poll(whole);
        for (auto it = whole.begin(); it != whole.end();) {
            if (!it->run->Step()) {
                ++it;
                continue;
            }
            ASSERT_TRUE(it->run->ExitedAlone() && it->run->ExitCode() == 0 &&
                        it->run->DayFinished())
                << it->what;
            const Values after = Read(it->dir, said);
            ASSERT_TRUE(after_.empty() || after == after_) << "the same seed played another day";
            after_ = after;
            runSeconds += it->run->Seconds() / parallel;
            it = whole.erase(it);
        }
    }
    ASSERT_NE(Find(after_, "DayNum"), Find(before_, "DayNum"));
    ASSERT_NE(Find(after_, "Money"), Find(before_, "Money"));

    // A third of the kills anywhere in the run; the others within three quarters of a second
    // after the game noted the day's clear, around the flush of the pay-out, the way back to the
    // start view and the flush at quit. A run that ends before its moment is checked too, but
    // only the kills count.
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<double> anywhere(0.0, 1.0), afterClear(0.0, 0.75);
    std::vector<Running> running;
    int launchedRuns = 0, kills = 0, leftTheNewDay = 0;
    const Clock::time_point budget = After(kBudgetSeconds);
    while ((kills < kKills || !running.empty()) && !HasFailure()) {
        while (kills + static_cast<int>(running.size()) < kKills && running.size() < parallel &&
               launchedRuns < 2 * kKills && Clock::now() < budget) {
            const bool late = launchedRuns % 3 != 0;
            const KillMoment kill{late ? afterClear(random) : anywhere(random) * runSeconds, late};
            running.push_back(Launch(launched,
                                     "run " + std::to_string(launchedRuns) + " killed " +
                                         std::to_string(kill.seconds) + " s after " +
                                         (late ? "the clear" : "its start"),
                                     kill));
            ++launchedRuns;
        }
        if (running.empty()) break;
        Poll(running);
        for (auto it = running.begin(); it != running.end();) {
            if (!it->run->Step()) {
                ++it;
                continue;
            }
            const bool newDay = Check(it->dir, *it->run, it->what);
            if (!it->run->ExitedAlone()) {
                ++kills;
                leftTheNewDay += newDay ? 1 : 0;
            }
            fs::remove_all(it->dir);
            it = running.erase(it);
        }
    }
    EXPECT_GE(kills, kFewestKills);
    // The kills must have hit both sides of the day's end for the test to mean anything.
    EXPECT_GT(leftTheNewDay, 0);
    EXPECT_LT(leftTheNewDay, kills);
    std::cout << kills << " kills in " << launchedRuns << " runs of about " << runSeconds << " s; "
              << leftTheNewDay << " left the new day\n";
}

}  // namespace
