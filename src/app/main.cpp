// The foodtruck executable: parses the command line and runs the game.

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"

namespace {
// The handler does no more than pass on the request to stop, as little may be done inside a signal
// handler.
void OnSignal(int) {
    app::RequestQuit();
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args, app::DefaultDataDir());
    // A failed parse prints the error and the usage to stderr and exits with 2, while requested
    // help goes to stdout and exits with 0.
    if (!parsed.options) {
        std::fprintf(stderr, "foodtruck: %s\n\n%s", parsed.error.c_str(), app::Usage().c_str());
        return 2;
    }
    const app::Options& options = *parsed.options;
    if (options.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // The first mode that matches wins: a command line with both a script and the bot runs the
    // script.
    if (!options.screenshot.empty()) return app::RunScreenshot(options);
    if (!options.script.empty()) return app::RunScript(options);
    if (options.bot) return app::RunBot(options);
    if (options.monkeyDays > 0) return app::RunMonkey(options);
    if (options.headless) return app::RunHeadless(options);
    return app::RunWindowed(options);
}
