/*
 * Turns the command-line words into a set of options or a single error message. The small parsers
 * at the top accept a value only if the whole text fits, and report failure by returning false.
 * The main loop reads the words from left to right, stops at the first bad one and lets a repeated
 * option overwrite the earlier value. Rules about options that need or exclude each other come
 * after the loop, so the order in which they were typed does not matter.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "platform/scene/clock.h"

#include "app/arguments.h"

namespace app {

namespace {

// This limit and the others here are also written out in the usage text or the error messages, so
// a change has to be made in each place.
constexpr uint64_t kLastDayIndex = 31;
// The most days one bot run plays.
constexpr uint64_t kMostBotDays = 1000;

// Digits must fill the whole text, and a number too large for 64 bits is refused. The output may
// be written even on failure: "12x" stores 12 and returns false, so callers must not use it then.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

constexpr double kMaxSeconds = 24 * 3600;

// The upper limit itself is allowed: 86400 passes. The output is written only on success.
bool ParseSeconds(const std::string& text, double& out) {
    std::optional<double> value = ParseDecimal(text, false);
    if (!value || *value > kMaxSeconds) return false;
    out = *value;
    return true;
}

// "WxH" with both sides in 1..8192.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "540x960" gives 540 and 960, while "540x" leaves an empty height and
    // "1x2x3" a height of "2x3", and both are refused.
    size_t x = text.find('x');
    uint64_t w = 0, h = 0;
    if (x == std::string::npos || !ParseUnsigned(text.substr(0, x), w) ||
        !ParseUnsigned(text.substr(x + 1), h))
        return false;
    // The range is tested on the 64-bit values, before the casts, so a huge number cannot wrap
    // into a valid size.
    if (w < 1 || h < 1 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// "YYYY-MM-DDTHH:MM:SS", a real calendar moment, as ticks.
bool ParseMoment(const std::string& text, int64_t& ticks) {
    // A d stands for one digit and every other character for itself. The equal lengths make the
    // shared index valid in both texts.
    constexpr std::string_view kPattern = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != kPattern.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) return false;
    }
    // The pattern has left only digits at these places, at most four of them, so stoi can neither
    // throw nor overflow.
    auto number = [&](size_t at, size_t length) { return std::stoi(text.substr(at, length)); };
    int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month is tested before it is used as an index into the lengths. February gains a day in
    // leap years: 2024-02-29 passes as 28 + 1 = 29, while 1900-02-29 fails because 1900 divides by
    // 100 but not by 400. A second of 60 is refused too.
    if (year < 1 || month < 1 || month > 12 || day < 1 ||
        day > lengths[month - 1] + (month == 2 && leap ? 1 : 0) || hour > 23 || minute > 59 ||
        second > 59)
        return false;
    ticks = rt::DateTimeTicks(year, month, day, hour, minute, second);
    return true;
}

}  // namespace

// Kept by hand beside ParseOptions: a new option or a changed default has to be entered here as
// well.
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
           "  --seconds S       length of a headless run in simulated seconds (default 60)\n"
           "  --size WxH        window size in pixels (default 540x960)\n"
           "  --show-day N      developer view: the play field of day index N (0..31)\n"
           "  --script FILE     play the commands of FILE (- for standard input) headless:\n"
           "                    wait S, tap X Y, press X Y, drag X Y, release X Y,\n"
           "                    tap-object PATH, click PATH, pause, resume, close-ad,\n"
           "                    state, list [PATH], quit\n"
           "  --bot             let the bot play (headless with --headless, else in the\n"
           "                    window), printing a JSON line per day played\n"
           "  --days N          with --bot: play N days (default 1)\n"
           "  --monkey N        random taps, drags and button presses play N days headless,\n"
           "                    checking the game's rules every frame (exit 4 and the rule\n"
           "                    when one breaks); progress stays in memory unless --data-dir\n"
           "  --mark-first-frame  say \"first frame\" on standard error once the first\n"
           "                    frame is drawn (run, when headless), to time the start-up\n"
           "  --now UTC         start the wall clock at YYYY-MM-DDTHH:MM:SS (UTC), e.g. to\n"
           "                    see the daily access report of another day\n"
           "  --screenshot FILE with --at S: run S seconds of game time on the simulated\n"
           "  --at S            clock, write the picture as a PNG file and exit\n";
}

// A variable that is set but empty counts as unset. With neither variable usable the result is an
// empty path, which the caller has to expect.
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
    bool atGiven = false;
    bool daysGiven = false;
    auto fail = [](std::string error) { return ParseResult{std::nullopt, std::move(error)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word whatever it looks like and moves the loop past it, so "--seed --bot"
        // reports "--bot" as a bad seed. The reference a was bound before the move and still names
        // the option in the message. Null means the words ran out.
        auto value = [&]() -> const std::string* {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        // What the option needs, and the value given in its place, if any.
        auto bad = [&](const std::string* v, const std::string& need) {
            return fail(a + " needs " + need + (v ? ", not \"" + Clip(*v) + "\"" : ""));
        };
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a later bad word still makes the result an error.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            const std::string* v = value();
            // Passes null even for an empty value, so that the message does not end in a pair of
            // empty quotes.
            if (!v || v->empty()) return bad(nullptr, "a folder");
            o.dataDir = *v;
            o.dataDirGiven = true;
        } else if (a == "--seed") {
            const std::string* v = value();
            if (!v || !ParseUnsigned(*v, o.seed)) return bad(v, "a whole number >= 0");
        } else if (a == "--seconds") {
            const std::string* v = value();
            if (!v || !ParseSeconds(*v, o.seconds))
                return bad(v, "a plain decimal number of seconds from 0 to 86400");
            o.secondsGiven = true;
        } else if (a == "--screenshot") {
            const std::string* v = value();
            if (!v || v->empty()) return bad(nullptr, "a file name");
            o.screenshot = *v;
        } else if (a == "--at") {
            const std::string* v = value();
            if (!v || !ParseSeconds(*v, o.screenshotAt))
                return bad(v, "a plain decimal number of seconds from 0 to 86400");
            atGiven = true;
        } else if (a == "--show-day") {
            const std::string* v = value();
            uint64_t day = 0;
            // The value stays in 64 bits until the range is tested; 4294967296 is refused here and
            // does not become day 0 in the cast.
            if (!v || !ParseUnsigned(*v, day) || day > kLastDayIndex)
                return bad(v, "a day index from 0 to 31");
            o.showDay = static_cast<int>(day);
        } else if (a == "--script") {
            const std::string* v = value();
            if (!v || v->empty()) return bad(nullptr, "a file name, or - for standard input");
            o.script = *v;
            // Set here and not left to the caller, so the check of --screenshot below catches a
            // script as well.
            o.headless = true;
        } else if (a == "--mark-first-frame") {
            o.markFirstFrame = true;
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--days") {
            const std::string* v = value();
            uint64_t days = 0;
            if (!v || !ParseUnsigned(*v, days) || days < 1 || days > kMostBotDays)
                return bad(v, "a number of days from 1 to 1000");
            o.days = static_cast<int>(days);
            daysGiven = true;
        } else if (a == "--monkey") {
            const std::string* v = value();
            uint64_t days = 0;
            if (!v || !ParseUnsigned(*v, days) || days < 1 || days > kMostBotDays)
                return bad(v, "a number of days from 1 to 1000");
            o.monkeyDays = static_cast<int>(days);
            o.headless = true;
        } else if (a == "--now") {
            const std::string* v = value();
            int64_t ticks = 0;
            if (!v || !ParseMoment(*v, ticks))
                return fail(
                    "--now needs a UTC moment YYYY-MM-DDTHH:MM:SS, e.g. 2026-06-02T08:00:00");
            o.nowTicks = ticks;
        } else if (a == "--size") {
            const std::string* v = value();
            if (!v || !ParseSize(*v, o.width, o.height))
                return bad(v, "WxH with both sides from 1 to 8192, e.g. 540x960");
            o.sizeGiven = true;
        } else {
            return fail("unknown option " + Clip(a));
        }
    }
    // Both sides are equal when the two options are both present or both absent. A file without a
    // time gives false != true and fails; a time without a file gives true != false and fails too.
    if (o.screenshot.empty() != !atGiven) return fail("--screenshot and --at go together");
    // Needs its own flag, because a typed "--days 1" has the same value as the default.
    if (daysGiven && !o.bot) return fail("--days goes with --bot");
    if (o.bot && (!o.script.empty() || !o.screenshot.empty() || o.showDay))
        return fail("--bot plays by itself: not with --script, --screenshot or --show-day");
    if (o.monkeyDays > 0 && (o.bot || !o.script.empty() || !o.screenshot.empty() || o.showDay))
        return fail(
            "--monkey plays by itself: not with --bot, --script, --screenshot or --show-day");
    // Keeps a monkey run off the player's stored progress: the default folder is dropped and only
    // one named by the user stays. It has to wait until after the loop, since --data-dir may
    // follow --monkey.
    if (o.monkeyDays > 0 && !o.dataDirGiven) o.dataDir.clear();
    if (!o.screenshot.empty() && o.headless)
        return fail("--screenshot needs a window, not --headless or --script");
    return {o, ""};
}

}  // namespace app
