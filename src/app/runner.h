#pragma once
// Runs the game: the engine, the scenes and the clock that drives them.

#include "app/options.h"

namespace app {

// Runs the game without a window on the simulated clock (fixed 1/60 s frames) for the
// requested seconds, or until asked to quit; flushes the store at the end. Returns the exit
// code of the process.
int RunHeadless(const Options& options);

// Runs the game in a window on the real clock until the window is closed or a quit is asked
// for; flushes the store at the end. Without a display it says so in one line and runs
// headless instead.
int RunWindowed(const Options& options);

// Runs to the screenshot time on the simulated clock, draws that frame offscreen and writes it
// as a PNG file (a failed write leaves no partial file). Returns 0 on success, 1 (with one line)
// when there is no display or the file cannot be written. Asked to quit before the time, it
// writes no picture, says so and ends as a plain run does.
int RunScreenshot(const Options& options);

// Plays the commands of the script file (or standard input) headless on the simulated clock,
// flushes the store and returns the driver's exit code (2 for a bad command, a line that is too
// long or a script that cannot be read, 3 for an unknown object path). Waiting for a line never
// keeps a quit request from ending the run.
int RunScript(const Options& options);

// Lets the bot play the stored days (bot/bot.h), one JSON line per day on standard output:
// headless on the simulated clock with --headless, else in the window at real speed (headless
// when there is no display). Ends after --days days, when the bot has to stop (said in one
// line) or when a quit is asked for; flushes the store and returns the exit code.
int RunBot(const Options& options);

// Lets the monkey (monkey/monkey.h) play --monkey days headless on the simulated clock, seeded
// by --seed, one JSON line per day and a summary line {"days", "seed", "frames", "broken"} on
// standard output. The game's rules (monkey/invariants.h) are checked after every frame: the first
// broken one is said on standard error and ends the run with kBrokenRule. A monkey that gets no
// day done ends it with 1; so does a quit request before the days are played.
int RunMonkey(const Options& options);
// The exit code of a monkey run that broke a rule of the game.
inline constexpr int kBrokenRule = 4;

// Asks a running game to end within a frame, in every mode (safe from a signal handler).
void RequestQuit();

}  // namespace app
