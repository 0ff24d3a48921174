/*
 * Launches the game binary as a child process and checks its window and screenshot options from
 * outside: exit codes, messages, the size of the pictures written, and a clean stop on SIGTERM.
 * Cases that only need a finished run go through Launch and read the Outcome; the signal case
 * forks for itself because it needs the child's pid while the game is running. Cases that need a
 * window skip when DISPLAY is unset or empty, while those about a missing display strip the
 * variables from the child's environment.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/run_binary.h"

namespace {

using testsupport::Outcome;

Outcome Launch(const std::string& prefix, const std::string& args) {
    return testsupport::RunFoodtruck(prefix, args);
}

// The pid keeps test processes running side by side apart, and the name keeps the cases of one
// process apart. Only a path is built here; nothing is created on disk.
std::filesystem::path Temp(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("foodtruck-window-" + name + "-" + std::to_string(::getpid()));
}

bool HaveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// Width and height from a PNG file's header, or {0, 0}.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The 8-byte signature, then the first chunk's 4-byte length and 4-byte type, put the width at
    // byte 16 and the height at byte 20, so 24 bytes are enough.
    std::array<unsigned char, 24> h{};
    in.read(reinterpret_cast<char*>(h.data()), h.size());
    // A missing or shorter file leaves the stream failed, so it also yields {0, 0}.
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    auto be = [&](int at) {
        // Big-endian: 0, 0, 0, 90 gives 90. The bytes must be unsigned, or a height of 160 (0xA0)
        // could be sign-extended to a negative number.
        return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
    };
    return {be(16), be(20)};
}

TEST(WindowCliTest, WithoutADisplayTheGameSaysSoOnceAndRunsHeadless) {
    auto dir = Temp("nodisplay");
    Outcome r =
        Launch("env -u DISPLAY -u WAYLAND_DISPLAY", "--seconds 1 --data-dir " + dir.string());
    EXPECT_EQ(r.code, 0) << r.output;
    size_t first = r.output.find("no display");
    ASSERT_NE(first, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("no display", first + 1), std::string::npos) << "one line only";
    EXPECT_NE(r.output.find("headless run: 1.00 s"), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

TEST(WindowCliTest, BadScreenshotOptionsExitTwoWithTheUsage) {
    // Either half of the --screenshot and --at pair alone, a negative time, a zero, missing or too
    // large side, and a screenshot asked of a headless run.
    for (const char* args :
         {"--screenshot x.png", "--at 2", "--screenshot x.png --at -1", "--size 0x100",
          "--size 100", "--size 9000x10", "--headless --screenshot x.png --at 1"}) {
        Outcome r = Launch("", args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.output.find("Usage: foodtruck"), std::string::npos) << args;
    }
}

TEST(WindowCliTest, AScreenshotIsAPngOfTheRequestedSize) {
    if (!HaveDisplay()) GTEST_SKIP() << "needs a display";
    auto file = Temp("shot").replace_extension(".png");
    auto dir = Temp("shotdata");
    Outcome r = Launch(
        "", "--screenshot " + file.string() + " --at 0.5 --size 90x160 --data-dir " + dir.string());
    EXPECT_EQ(r.code, 0) << r.output;
    // The extra parentheses stop the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(PngSize(file), (std::pair{90, 160}));
    std::filesystem::remove(file);
    std::filesystem::remove_all(dir);
}

TEST(WindowCliTest, AScriptTakesScreenshotsOfTheMomentsItReachesAtTheGamesScreenSize) {
    auto dir = Temp("scriptshots");
    // The script is written here before the game starts, and opening a file for writing does not
    // create its folder.
    std::filesystem::create_directories(dir);
    const auto first = dir / "start.png", second = dir / "day.png";
    std::ofstream(dir / "script") << "wait 0.5\nscreenshot " << first.string()
                                  << "\nstart-day\nwait 1\nscreenshot " << second.string()
                                  << "\nstate\n";
    const std::string args = "--size 90x160 --data-dir " + (dir / "data").string() + " --script " +
                             (dir / "script").string();
    if (HaveDisplay()) {
        Outcome r = Launch("", args);
        EXPECT_EQ(r.code, 0) << r.output;
        EXPECT_EQ(PngSize(first), (std::pair{90, 160}));
        EXPECT_EQ(PngSize(second), (std::pair{90, 160}));
        EXPECT_NE(r.output.find("\"isPlay\":false"), std::string::npos) << r.output;
    }
    // Clears the picture a windowed run may have left, so that the last existence check speaks for
    // the run without a display alone.
    std::filesystem::remove(first);
    Outcome none = Launch("env -u DISPLAY -u WAYLAND_DISPLAY", args);
    EXPECT_EQ(none.code, 2) << none.output;
    EXPECT_NE(none.output.find("line 2: screenshot: no display"), std::string::npos) << none.output;
    EXPECT_FALSE(std::filesystem::exists(first));
    std::filesystem::remove_all(dir);
}

// /dev/full fails every write, as a full disk does; it is never taken for a picture file.
TEST(WindowCliTest, AScreenshotThatCannotBeWrittenExitsNonZeroWithOneLine) {
    if (!HaveDisplay()) GTEST_SKIP() << "needs a display";
    auto dir = Temp("fullshot");
    Outcome r =
        Launch("", "--screenshot /dev/full --at 0.1 --size 60x100 --data-dir " + dir.string());
    EXPECT_EQ(r.code, 1);
    // (The reporting client's lines may come first, the sanitizers of a test build may add
    // their summary after it.)
    const std::string line =
        "foodtruck: cannot write the screenshot /dev/full (not a regular file)\n";
    size_t at = r.output.find("foodtruck:");
    ASSERT_NE(at, std::string::npos) << r.output;
    EXPECT_EQ(r.output.substr(at, line.size()), line) << r.output;
    EXPECT_EQ(r.output.find("foodtruck:", at + 1), std::string::npos) << r.output;
    // The device must still be there, not replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    std::filesystem::remove_all(dir);
}

TEST(WindowCliTest, SigtermClosesTheWindowedGameAndFlushesTheStore) {
    if (!HaveDisplay()) GTEST_SKIP() << "needs a display";
    auto dir = Temp("sigterm");
    pid_t child = fork();
    if (child == 0) {
        execl(FOODTRUCK_BINARY, FOODTRUCK_BINARY, "--size", "60x100", "--data-dir", dir.c_str(),
              static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit leaves without running the test process's exit
        // handlers, and 127 fails the status check below.
        _exit(127);
    }
    // Must stop here when fork fails: kill with a pid of -1 would signal every process the user
    // may signal.
    ASSERT_GT(child, 0);
    // Give the window a moment to open; the game runs until it is told to stop.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    // False if the signal itself killed the game, so passing means that it handled SIGTERM and
    // exited on its own.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "store.dat"));
    std::filesystem::remove_all(dir);
}

}  // namespace
