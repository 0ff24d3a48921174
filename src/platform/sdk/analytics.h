#pragma once
// Our stand-in for the social network's analytics SDK. It initialises at once, and appends
// every logged app event as one JSON line to `events.jsonl` in the data folder (flushed per
// event, so nothing is lost when the game is killed), keeping the events in memory too. The file
// is opened like every runtime file (platform/io/file.h): a FIFO, a symlink or anything else
// that is not a regular file is never written; the first failure says so in one log line and
// the events stay in memory from then on.
//
// Line format: {"event":"clear","valueToSum":1,"parameters":{"retention":0,"stage":0}}
// with the parameters in the order they were given.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

class JsonWriter;

class AnalyticsSdk {
public:
    using LogFn = std::function<void(std::string_view)>;
    using Parameters = std::vector<std::pair<std::string, int>>;
    struct LoggedEvent {
        std::string name;
        float valueToSum;
        Parameters parameters;
    };

    // `file` is the events file; empty keeps the events in memory only.
    AnalyticsSdk(std::filesystem::path file, LogFn log);

    bool IsInitialized() const { return initialized_; }
    // Starts the SDK; the stand-in is ready at once and calls `onInitComplete` before it
    // returns. `onVisibility` is kept for the life of the SDK (a later Init with none keeps
    // it) and told whether the game is shown, see SetGameShown.
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onVisibility);
    // Tells the game whether it is shown, as the real SDK does around its own dialogs. The
    // stand-in has no dialogs of its own, so only tests and tools call it.
    void SetGameShown(bool shown) {
        if (onVisibility_) onVisibility_(shown);
    }
    // Marks an app activation (counted).
    void ActivateApp() { ++activations_; }
    int Activations() const { return activations_; }
    // Logs an app event with a value to sum and its parameters, in order.
    void LogAppEvent(std::string_view name, float valueToSum, Parameters parameters);
    const std::vector<LoggedEvent>& Events() const { return events_; }

    // The JSON line written for an event.
    static std::string ToJsonLine(const LoggedEvent& event);
    // Writes an event as a JSON object (the same form as the line).
    static void WriteJson(JsonWriter& writer, const LoggedEvent& event);

    // Test seam: tells the game whether it is shown, as a real SDK does when it draws over the
    // game and when it goes away (nothing happens before Init).
    void NotifyVisibility(bool shown) {
        if (onVisibility_) onVisibility_(shown);
    }

private:
    std::filesystem::path file_;
    LogFn log_;
    bool initialized_ = false;
    bool fileFailed_ = false;
    int activations_ = 0;
    std::vector<LoggedEvent> events_;
    std::function<void(bool)> onVisibility_;
};

}  // namespace rt
