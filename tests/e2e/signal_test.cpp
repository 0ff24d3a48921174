#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/io/store.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// How long a child may take to start or to stop before the test gives up on it. Only a guard
// against a hang: a passing run is far quicker, and nothing here measures how quick.
constexpr auto kGuard = std::chrono::seconds(60);

bool HaveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The game as a child process: its standard input is a pipe that the test holds open and never
// writes to, its output goes to a file.
class Child {
public:
    Child(const std::vector<std::string>& args, const fs::path& output) {
        int in[2];
        EXPECT_EQ(::pipe(in), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], STDIN_FILENO);
            int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
            std::vector<char*> argv{const_cast<char*>(FOODTRUCK_BINARY)};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(FOODTRUCK_BINARY, argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        stdin_ = in[1];
    }
    ~Child() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(stdin_);
    }

    // Waits until `ready` holds or the child has ended; false when the guard ran out.
    template <class Ready>
    bool WaitUntil(Ready ready) {
        for (auto end = std::chrono::steady_clock::now() + kGuard;
             std::chrono::steady_clock::now() < end;) {
            if (ready() || Exited()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    void Signal(int signal) { ::kill(pid_, signal); }
    // True once the child has ended; its status is then in `status`.
    bool Exited() {
        if (!exited_ && ::waitpid(pid_, &status, WNOHANG) == pid_) exited_ = true;
        return exited_;
    }

    int status = 0;

private:
    pid_t pid_ = -1;
    int stdin_ = -1;
    bool exited_ = false;
};

struct Mode {
    const char* name;
    std::vector<std::string> args;  // after --data-dir
    bool needsDisplay;
};

// Names the mode in failure messages.
void PrintTo(const Mode& mode, std::ostream* out) {
    *out << mode.name;
}

class SignalEndToEnd : public ::testing::TestWithParam<Mode> {};

// Every mode runs far longer than the test waits, unless the signal ends it: it must then stop
// within a frame, save the progress and exit as a plain run does.
TEST_P(SignalEndToEnd, SigintOrSigtermStopsTheGameWhichSavesAndExitsZero) {
    const Mode& mode = GetParam();
    if (mode.needsDisplay && !HaveDisplay()) GTEST_SKIP() << "needs a display";
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
        testsupport::TempDir dir("e2e-signal");
        const fs::path data = dir.Path() / "data";
        const fs::path script = dir.Path() / "script.txt";
        const fs::path shot = dir.Path() / "shot.png";
        const fs::path output = dir.Path() / "output.txt";
        std::ofstream(script) << "wait 86400\nwait 86400\nwait 86400\n";
        std::vector<std::string> args{"--data-dir", data.string()};
        for (const std::string& a : mode.args)
            args.push_back(a == "SCRIPT" ? script.string() : a == "SHOT" ? shot.string() : a);

        Child child(args, output);
        // The engine makes the data folder, after the signal handlers are in place.
        ASSERT_TRUE(child.WaitUntil([&] { return fs::exists(data); }));
        ASSERT_FALSE(child.Exited()) << ReadFile(output);
        child.Signal(signal);
        ASSERT_TRUE(child.WaitUntil([] { return false; })) << "still running";
        ASSERT_TRUE(WIFEXITED(child.status)) << ReadFile(output);
        EXPECT_EQ(WEXITSTATUS(child.status), 0) << ReadFile(output);
        EXPECT_FALSE(fs::exists(shot));  // no picture of the wrong moment
        // Without a single frame, as in the script waiting for its first line, only the flush
        // at the end writes the store. (It may be empty: the splash comes before the game scene
        // whose managers write the first keys.)
        ASSERT_TRUE(fs::exists(data / "store.dat"));
        std::vector<std::string> log;
        auto store = rt::Store::Open(data, [&](std::string_view l) { log.emplace_back(l); });
        EXPECT_TRUE(log.empty()) << log.front();
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Modes, SignalEndToEnd,
    ::testing::Values(
        Mode{"Headless", {"--headless", "--seconds", "86400"}, false},
        Mode{"ScriptFile", {"--script", "SCRIPT"}, false},
        Mode{"ScriptOnStandardInputWaitingForALine", {"--script", "-"}, false},
        Mode{"Screenshot", {"--screenshot", "SHOT", "--at", "86400", "--size", "60x100"}, true},
        Mode{"Window", {"--size", "60x100"}, true}),
    [](const ::testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
