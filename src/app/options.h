#pragma once
// Command-line options of the foodtruck executable.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    // Folder of the stored progress; empty keeps it in memory.
    std::filesystem::path dataDir;
    bool dataDirGiven = false;
    uint64_t seed = 1;
    // Length of a headless run in simulated seconds.
    double seconds = 60;
    bool secondsGiven = false;
    // --screenshot FILE --at S: run to game time S on the simulated clock, write the frame as
    // a PNG file and quit. Both are given or neither.
    std::filesystem::path screenshot;
    double screenshotAt = 0;
    // --script FILE: run the commands of FILE ("-": standard input) headless, then quit.
    std::string script;
    // --show-day N: show day index N's play field (0..31) instead of the start view.
    std::optional<int> showDay;
    // --now YYYY-MM-DDTHH:MM:SS: the wall clock starts at this UTC moment (in ticks) and runs
    // on from there, for demos of calendar days (retention, the daily access report).
    std::optional<int64_t> nowTicks;
    // --bot: the bot plays (headless with --headless, else in the window), --days N of them.
    bool bot = false;
    int days = 1;
    // --monkey N: random input plays N days headless, checking the game's rules every frame;
    // 0 when not asked for. Its progress stays in memory unless --data-dir is given.
    int monkeyDays = 0;
    // --mark-first-frame: say "first frame" on standard error once the first frame is drawn (run,
    // when headless), so that a tool can time the start-up from outside.
    bool markFirstFrame = false;
    // Window (and screenshot) size in pixels.
    int width = 540;
    int height = 960;
    bool sizeGiven = false;
};

struct ParseResult {
    std::optional<Options> options;  // empty when the command line is bad
    std::string error;               // what was wrong, for the usage message
};

// Usage text printed by --help and after a bad command line.
std::string Usage();

// Default data folder: $XDG_DATA_HOME/foodtruck, else $HOME/.local/share/foodtruck, else
// empty (memory only) when neither variable is set.
std::filesystem::path DefaultDataDir();

// Parses argv[1..]; `environmentDataDir` is the default data folder.
ParseResult ParseOptions(const std::vector<std::string>& args,
                         const std::filesystem::path& defaultDataDir);

}  // namespace app
