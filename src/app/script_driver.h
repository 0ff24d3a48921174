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
// Screen pixels have their origin at the bottom-left corner. A bad command or argument prints
// the line number and what is wrong and ends with exit code 2; an unknown PATH ends with 3.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/fwd.h"

namespace app {

class ScriptDriver {
public:
    using StateFields = std::function<void(rt::JsonWriter&)>;
    static constexpr int kBadCommand = 2;
    static constexpr int kUnknownPath = 3;

    ScriptDriver(rt::Engine& engine, std::ostream& out, std::ostream& err);

    // Adds fields to every `state` line (called inside the JSON object).
    void AddStateFields(StateFields fields) { stateFields_.push_back(std::move(fields)); }
    // Runs commands until `quit`, the end of the script or an error; returns the exit code.
    int Run(std::istream& script);
    // Runs one command line; returns -1 to go on, else the exit code.
    int RunLine(const std::string& line, int lineNumber);

private:
    struct Failure {
        int code;
        std::string message;
    };
    void Wait(double seconds);
    void Frame();
    void Pointer(char kind, float x, float y);
    void PrintState();
    void PrintList(const rt::GameObject* root);
    rt::GameObject& Resolve(const std::string& path);
    void TapObject(rt::GameObject& object);
    void ClickWidget(rt::GameObject& object);
    void CloseAd();

    rt::Engine& engine_;
    std::ostream& out_;
    std::ostream& err_;
    std::vector<StateFields> stateFields_;
};

}  // namespace app
