#pragma once
// Runs the game: the engine, the scenes and the clock that drives them.

#include "app/options.h"

namespace app {

// Runs the game without a window on the simulated clock (fixed 1/60 s frames) for the
// requested seconds, or until asked to quit; flushes the store at the end. Returns the exit
// code of the process.
int RunHeadless(const Options& options);

// Asks a running game to end after its current frame (safe from a signal handler).
void RequestQuit();

}  // namespace app
