/*
 * Reads a script line by line and plays each command on the engine, which moves on only by the
 * fixed frames that the commands run. A line is split into words and matched to a command; taps,
 * clicks and the closing of an ad all end as pointer input at a pixel, so the game handles them as
 * it would a player's. Helpers report a bad command by throwing a Failure, which becomes one error
 * line and the exit code. The stop check is asked before each line and each frame, so a long wait
 * can be cut short.
 */
#include "app/script_driver.h"

#include <cmath>
#include <exception>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <streambuf>

#include "app/arguments.h"
#include "platform/engine.h"
#include "platform/io/json.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_layout.h"

namespace app {

namespace {

// 24 * 3600 = 86400, the limit that the message of the wait command spells out; change both
// together.
constexpr double kMaxWaitSeconds = 24 * 3600;
// Pixels further off the screen than this are a typo; far enough out they would not even fit the
// float the input path carries.
constexpr double kMaxPixels = 1000000;

// Everything from the first '#' on is dropped, even inside a word: "tap 10 20 # start" gives three
// words, and "a#b" gives "a". A line with only blanks or a comment gives none.
std::vector<std::string> Words(const std::string& line) {
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// End means that nothing was left to read; an empty line in the middle of a script is a Line.
enum class LineRead { Line, End, TooLong };

// Reads up to the next newline (not kept) into `line`, straight from the stream's buffer, so
// that a read error arrives as the buffer's exception instead of looking like the end. A line
// longer than kMaxLineBytes is not read further: a script without newlines cannot use up memory.
LineRead ReadLine(std::streambuf& in, std::string& line) {
    using Traits = std::streambuf::traits_type;
    line.clear();
    for (Traits::int_type c = in.sbumpc(); c != Traits::eof(); c = in.sbumpc()) {
        if (c == '\n') return LineRead::Line;
        // Tested after the newline and before adding, so a line of exactly kMaxLineBytes still
        // passes and one more byte is refused.
        if (line.size() == ScriptDriver::kMaxLineBytes) return LineRead::TooLong;
        line += Traits::to_char_type(c);
    }
    // A last line without a newline still counts; the end is then reported by the next call.
    return line.empty() ? LineRead::End : LineRead::Line;
}

}  // namespace

ScriptDriver::ScriptDriver(rt::Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {}

// The stop check is optional: without one, only the engine's own quit request ends the script.
bool ScriptDriver::ShouldStop() const {
    return engine_.QuitRequested() || (stop_ && stop_());
}

int ScriptDriver::Fail(int code, int lineNumber, const std::string& message) {
    err_ << "line " << lineNumber << ": " << message << "\n";
    return code;
}

int ScriptDriver::Run(std::istream& script) {
    // A stream without a buffer has nothing to read and counts as an empty script.
    if (!script.rdbuf()) return 0;
    std::string line;
    for (int number = 1; !ShouldStop(); ++number) {
        LineRead read;
        // The buffer is read directly, so its exceptions arrive here; the stream's own reading
        // functions would by default turn them into a state flag.
        try {
            read = ReadLine(*script.rdbuf(), line);
        } catch (const std::exception& e) {
            return Fail(kBadCommand, number, std::string("cannot read the script: ") + e.what());
        }
        if (read == LineRead::End) break;
        if (read == LineRead::TooLong)
            return Fail(kBadCommand, number,
                        "longer than " + std::to_string(kMaxLineBytes) + " bytes");
        int code = RunLine(line, number);
        // Zero ends the run too: that is how quit stops a script with success, while -1 means go
        // on to the next line.
        if (code >= 0) return code;
    }
    return 0;
}

// Returns -1 to go on, or the exit code that ends the run. Arguments are checked before the
// command acts, so a line with a bad number or an unknown path sends no input.
int ScriptDriver::RunLine(const std::string& line, int lineNumber) {
    std::vector<std::string> w = Words(line);
    if (w.empty()) return -1;
    const std::string& cmd = w[0];
    auto fail = [&](int code, const std::string& message) {
        return Fail(code, lineNumber, message);
    };
    // The command word itself is not counted, so args(2) asks for three words in all.
    auto args = [&](size_t count) { return w.size() == count + 1; };
    // The failure of argument i, which is not what the command needs.
    auto bad = [&](size_t i, const std::string& need) {
        return Failure{kBadCommand, cmd + " needs " + need + ", not \"" + Clip(w[i]) + "\""};
    };
    // Argument i as a plain decimal number.
    auto number = [&](size_t i, const std::string& need, bool allowNegative) {
        std::optional<double> v = ParseDecimal(w[i], allowNegative);
        if (!v) throw bad(i, need);
        return *v;
    };
    try {
        if (cmd == "wait") {
            const std::string need = "a plain decimal number of seconds from 0 to 86400";
            if (!args(1)) return fail(kBadCommand, "wait needs " + need);
            double s = number(1, need, false);
            if (s > kMaxWaitSeconds) throw bad(1, need);
            Wait(s);
        } else if (cmd == "tap" || cmd == "press" || cmd == "drag" || cmd == "release") {
            if (!args(2)) return fail(kBadCommand, cmd + " needs two pixel coordinates X Y");
            const auto pixel = [&](size_t i, const std::string& axis) {
                double v = number(i, "a plain decimal number for " + axis, true);
                if (std::abs(v) > kMaxPixels) throw bad(i, axis + " from -1000000 to 1000000");
                return static_cast<float>(v);
            };
            const float x = pixel(1, "X");
            const float y = pixel(2, "Y");
            // Pointer knows the kinds by letter: 't' for a tap, otherwise the first letter of the
            // command, 'p', 'd' or 'r'.
            Pointer(cmd == "tap" ? 't' : cmd[0], x, y);
        } else if (cmd == "tap-object" || cmd == "click") {
            if (!args(1)) return fail(kBadCommand, cmd + " needs one object path");
            rt::GameObject& target = Resolve(w[1]);
            if (cmd == "click")
                ClickWidget(target);
            else
                TapObject(target);
        } else if (cmd == "state") {
            if (!args(0)) return fail(kBadCommand, "state takes no arguments");
            PrintState();
        } else if (cmd == "list") {
            if (w.size() > 2) return fail(kBadCommand, "list takes at most one object path");
            // A path that is not found throws in Resolve before anything is printed; without a
            // path the whole scene is listed.
            PrintList(w.size() == 2 ? &Resolve(w[1]) : nullptr);
        } else if (cmd == "pause" || cmd == "resume") {
            if (!args(0)) return fail(kBadCommand, cmd + " takes no arguments");
            engine_.SetApplicationPaused(cmd == "pause");
        } else if (cmd == "close-ad") {
            if (!args(0)) return fail(kBadCommand, "close-ad takes no arguments");
            CloseAd();
        } else if (cmd == "quit") {
            if (!args(0)) return fail(kBadCommand, "quit takes no arguments");
            return 0;
        } else if (auto added = commands_.find(cmd); added != commands_.end()) {
            // Gets the words after the command name; an empty answer means success. The built-in
            // names are matched first, so an added command with one of those names is never
            // reached.
            std::string error = added->second({w.begin() + 1, w.end()});
            if (!error.empty()) return fail(kBadCommand, cmd + ": " + error);
        } else {
            return fail(kBadCommand, "unknown command " + Clip(cmd));
        }
    } catch (const Failure& f) {
        return fail(f.code, f.message);
    }
    // Flushed after each command, so that a tool on the other end of a pipe can read the answer
    // before it sends its next line.
    out_.flush();
    return -1;
}

// Returns false, without running a frame, once a stop is asked for.
bool ScriptDriver::Frame() {
    if (ShouldStop()) return false;
    engine_.RunFrame(rt::Engine::kHeadlessFrame);
    return true;
}

void ScriptDriver::Wait(double seconds) {
    // Rounded to whole frames: at 1/60 s a frame, 0.01 s is 0.6 and runs one frame, while 0.005 s
    // is 0.3 and runs none.
    auto frames = static_cast<long long>(std::llround(seconds / rt::Engine::kHeadlessFrame));
    for (long long i = 0; i < frames; ++i)
        if (!Frame()) return;
}

// A tap takes two frames, the other kinds one each, so a drag is written in the script as press,
// drag and release lines.
void ScriptDriver::Pointer(char kind, float x, float y) {
    rt::Input& input = engine_.GetInput();
    rt::Vector2 p{x, y};
    switch (kind) {
        case 't':
            input.QueuePress(p);
            // The press gets a frame of its own, so the game sees the pointer down before the
            // release arrives.
            Frame();
            input.QueueRelease(p);
            break;
        case 'p':
            input.QueuePress(p);
            break;
        case 'd':
            input.QueueMove(p);
            break;
        default:
            input.QueueRelease(p);
            break;
    }
    Frame();
}

rt::GameObject& ScriptDriver::Resolve(const std::string& path) {
    rt::GameObject* object = engine_.ActiveScene().Find(path);
    if (!object) throw Failure{kUnknownPath, "no object at " + Clip(path)};
    return *object;
}

void ScriptDriver::PrintState() {
    const rt::Time& time = engine_.GetTime();
    rt::JsonWriter w;
    w.BeginObject();
    w.Key("time").Value(time.GameTime());
    w.Key("realTime").Value(time.RealTime());
    w.Key("frame").Value(static_cast<int64_t>(time.FrameCount()));
    w.Key("gameSpeed").Value(static_cast<double>(time.TimeScale()));
    w.Key("applicationPaused").Value(engine_.ApplicationPaused());
    w.Key("prefs").BeginObject();
    // The stored values keep their type: whole numbers are written as JSON numbers, the rest as
    // strings.
    for (const rt::Store::Entry& e : engine_.GetStore().Entries()) {
        w.Key(e.key);
        if (e.isInt)
            w.Value(e.intValue);
        else
            w.Value(e.stringValue);
    }
    w.EndObject();
    // The outer object is still open here, so added fields land beside "time" and "prefs"; each
    // function must close whatever it opens.
    for (const StateFields& fields : stateFields_)
        fields(w);
    w.EndObject();
    out_ << w.Text() << "\n";
}

void ScriptDriver::PrintList(const rt::GameObject* root) {
    std::vector<rt::GameObject*> objects;
    if (root) {
        std::vector<rt::GameObject*> stack{const_cast<rt::GameObject*>(root)};
        while (!stack.empty()) {
            rt::GameObject* o = stack.back();
            stack.pop_back();
            objects.push_back(o);
            // Pushed in reverse because the stack hands out the last one first: for children B and
            // C, C goes in before B, so B and all below it are listed before C.
            for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it)
                stack.push_back(*it);
        }
    } else {
        objects = engine_.ActiveScene().AllObjects();
    }
    for (rt::GameObject* o : objects) {
        rt::Vector3 p = o->Position();
        char pos[96];
        std::snprintf(pos, sizeof pos, "(%.3f, %.3f, %.3f)", p.x, p.y, p.z);
        out_ << o->Path() << " active=" << (o->ActiveInHierarchy() ? 1 : 0)
             << " layer=" << o->Layer() << " tag=" << o->Tag() << " pos=" << pos;
        if (auto* rect = o->GetComponent<rt::RectTransform>()) {
            rt::Rect r = rect->ScreenRect();
            char box[96];
            std::snprintf(box, sizeof box, " rect=(%.1f, %.1f, %.1f, %.1f)", r.x, r.y, r.width,
                          r.height);
            out_ << box;
        }
        out_ << "\n";
    }
}

// The object is not called directly. Its collider's centre is projected to the screen and tapped
// there, so the outcome depends on what the game finds at that pixel.
void ScriptDriver::TapObject(rt::GameObject& object) {
    auto* collider = object.GetComponent<rt::Collider>();
    if (!collider) throw Failure{kBadCommand, object.Path() + " has no collider"};
    rt::Vector3 centre = collider->GetBounds().center;
    // The camera that draws it: the highest active one whose layers include the object's.
    const rt::Camera* best = nullptr;
    for (const rt::Camera* cam : engine_.Cameras()) {
        // The mask holds one bit per layer: an object on layer 5 is drawn when bit 1 << 5 = 32 is
        // set.
        bool draws = cam->Enabled() && cam->Object().ActiveInHierarchy() &&
                     (cam->cullingMask & (1u << object.Layer())) != 0;
        // On equal depth the camera that comes first in the engine's list is kept.
        if (draws && (!best || cam->depth > best->depth)) best = cam;
    }
    if (!best) throw Failure{kBadCommand, "no active camera draws " + object.Path()};
    rt::Vector3 screen = best->WorldToScreenPoint(centre);
    // A point behind the camera can still give x and y values, so depth has to be checked before
    // they are used for a tap.
    if (screen.z <= 0) throw Failure{kBadCommand, object.Path() + " is behind the camera"};
    Pointer('t', screen.x, screen.y);
}

// Needs no camera, unlike TapObject, since the rectangle already gives its centre in screen
// pixels.
void ScriptDriver::ClickWidget(rt::GameObject& object) {
    auto* rect = object.GetComponent<rt::RectTransform>();
    if (!rect) throw Failure{kBadCommand, object.Path() + " is not an interface widget"};
    rt::Vector2 centre = rect->ScreenCenter();
    Pointer('t', centre.x, centre.y);
}

void ScriptDriver::CloseAd() {
    rt::AdSdk& ads = engine_.Ads();
    if (!ads.CanClose()) throw Failure{kBadCommand, "no ad with a close button is on screen"};
    const rt::Screen& screen = engine_.GetScreen();
    // Laid out for the current screen size, so the tap follows the button when the size differs
    // between runs.
    rt::AdRect close = ads.Layout(screen.width, screen.height).closeButton;
    Pointer('t', close.CenterX(), close.CenterY());
    // Together with the two frames of the tap, three frames pass before the next command.
    Frame();
}

}  // namespace app
