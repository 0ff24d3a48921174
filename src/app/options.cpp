#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {

bool ParseUnsigned(const std::string& text, uint64_t& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out) && out >= 0 &&
           out <= 24 * 3600;
}

}  // namespace

std::string Usage() {
    return "Usage: foodtruck [options]\n"
           "Run a food truck: cook what the guests order before the day runs out.\n"
           "\n"
           "Options:\n"
           "  --help            show this text and exit\n"
           "  --headless        run without a window on the simulated clock\n"
           "  --data-dir DIR    folder of the stored progress\n"
           "                    (default $XDG_DATA_HOME/foodtruck or ~/.local/share/foodtruck)\n"
           "  --seed N          seed of the random generator (default 1)\n"
           "  --seconds S       length of a headless run in simulated seconds (default 60)\n";
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "foodtruck";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "foodtruck";
    return {};
}

ParseResult ParseOptions(const std::vector<std::string>& args,
                         const std::filesystem::path& defaultDataDir) {
    Options o;
    o.dataDir = defaultDataDir;
    auto fail = [](std::string error) { return ParseResult{std::nullopt, std::move(error)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            const std::string* v = value();
            if (!v || v->empty()) return fail("--data-dir needs a folder");
            o.dataDir = *v;
        } else if (a == "--seed") {
            const std::string* v = value();
            if (!v || !ParseUnsigned(*v, o.seed)) return fail("--seed needs a whole number >= 0");
        } else if (a == "--seconds") {
            const std::string* v = value();
            if (!v || !ParseSeconds(*v, o.seconds))
                return fail("--seconds needs a number of seconds from 0 to 86400");
            o.secondsGiven = true;
        } else {
            return fail("unknown option " + a);
        }
    }
    return {o, ""};
}

}  // namespace app
