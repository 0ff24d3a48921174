#pragma once
// Runs the foodtruck executable as a child process for end-to-end tests.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testsupport {

struct Outcome {
    int code;            // the exit code, -1 when the process did not exit normally
    std::string output;  // standard output and standard error together
};

// Runs `prefix foodtruck args` through the shell (prefix: e.g. "env -u DISPLAY", or empty;
// args may end in a redirection such as "< script.txt").
inline Outcome RunFoodtruck(const std::string& prefix, const std::string& args) {
    std::string command = prefix + " " + FOODTRUCK_BINARY + " " + args + " 2>&1";
    Outcome run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace testsupport
