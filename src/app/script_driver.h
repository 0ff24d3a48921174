#pragma once
// The scenario driver: plays the game from a script the way a person does, through the real
// input path, one command a line ('#' starts a comment):
//   wait S                     advance S seconds on the simulated clock (1/60 s frames)
//   tap X Y                    press, then release one frame later, at screen pixel (X, Y)
//   press X Y | drag X Y | release X Y
//   tap-object PATH            tap the screen point of the object's collider centre, through
//                              the camera that draws it
//   click PATH                 press and release at the centre of an interface widget
//   pause | resume             the player leaves the app / comes back to it: the game's
//                              behaviours get their application-pause hook (no frame runs)
//   close-ad                   tap the close button of the ad on screen (an interstitial or
//                              a rewarded ad), then run one frame so that the game has heard
//                              of it; fails while no close button is shown
//   state                      print one JSON line with the game's state
//   list [PATH]                the objects below PATH (or all), one a line
//   quit
// and the commands added with AddCommand (the game's start-day, the window's screenshot).
// Screen pixels have their origin at the bottom-left corner; numbers are plain decimal (see
// app/arguments.h), and only pixel coordinates may be negative (-1000000 to 1000000). A bad command
// or argument, a line longer than kMaxLineBytes or a script that cannot be read prints the line
// number and what is wrong (quoting at most 80 characters of it) and ends with exit code 2; an
// unknown PATH ends with 3.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/fwd.h"

namespace app {

class ScriptDriver {
public:
    using StateFields = std::function<void(rt::JsonWriter&)>;
    // An added command: gets the words after its name and returns what is wrong with them or
    // with the moment it was given, or an empty string when it ran.
    using Command = std::function<std::string(const std::vector<std::string>& args)>;
    static constexpr int kBadCommand = 2;
    static constexpr int kUnknownPath = 3;
    // The longest script line read, in bytes.
    static constexpr size_t kMaxLineBytes = 64 * 1024;

    ScriptDriver(rt::Engine& engine, std::ostream& out, std::ostream& err);

    // Adds fields to every `state` line (called inside the JSON object).
    void AddStateFields(StateFields fields) { stateFields_.push_back(std::move(fields)); }
    // Adds the command `name`; an error it returns ends the script with kBadCommand.
    void AddCommand(std::string name, Command run) { commands_[std::move(name)] = std::move(run); }
    // Ends the run within a frame once `stop` returns true, as the end of the script does (the
    // runner passes its signal flag); checked before every line and every frame.
    void SetStopCheck(std::function<bool()> stop) { stop_ = std::move(stop); }
    // Runs commands until `quit`, the end of the script, a stop, the engine's quit or an error;
    // returns the exit code. A read error of `script` (an exception from its buffer) ends the
    // run with kBadCommand.
    int Run(std::istream& script);
    // Runs one command line; returns -1 to go on, else the exit code.
    int RunLine(const std::string& line, int lineNumber);
    // For added commands: runs one frame of the simulated clock (1/60 s) unless a stop was
    // asked for; returns false once one was.
    bool Frame();
    // For added commands: a press and, a frame later, a release at the middle of an interface
    // widget, through the real input path.
    void ClickWidget(rt::GameObject& object);

private:
    struct Failure {
        int code;
        std::string message;
    };
    bool ShouldStop() const;
    // Prints "line N: message" and returns `code`.
    int Fail(int code, int lineNumber, const std::string& message);
    void Wait(double seconds);
    void Pointer(char kind, float x, float y);
    void PrintState();
    void PrintList(const rt::GameObject* root);
    rt::GameObject& Resolve(const std::string& path);
    void TapObject(rt::GameObject& object);
    void CloseAd();

    rt::Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    std::vector<StateFields> stateFields_;
    std::map<std::string, Command> commands_;
    std::function<bool()> stop_;
};

}  // namespace app
