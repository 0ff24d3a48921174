/*
 * Records app events in memory and appends them as JSON lines to a file; LogAppEvent stores first
 * and writes second, so a failed write costs only the file copy.
 */
#include "platform/sdk/analytics.h"

#include "platform/io/file.h"
#include "platform/io/json.h"

namespace rt {

AnalyticsSdk::AnalyticsSdk(std::filesystem::path file, LogFn log)
    : file_(std::move(file)), log_(std::move(log)) {}

void AnalyticsSdk::Init(std::function<void()> onInitComplete,
                        std::function<void(bool)> onVisibility) {
    initialized_ = true;
    // Stored before onInitComplete runs, so that callback can already call SetGameShown and reach
    // the new handler.
    if (onVisibility) onVisibility_ = std::move(onVisibility);
    if (onInitComplete) onInitComplete();
}

void AnalyticsSdk::WriteJson(JsonWriter& w, const LoggedEvent& e) {
    w.BeginObject()
        .Key("event")
        .Value(e.name)
        .Key("valueToSum")
        .Value(static_cast<double>(e.valueToSum));
    w.Key("parameters").BeginObject();
    for (const auto& [key, value] : e.parameters)
        w.Key(key).Value(value);
    w.EndObject().EndObject();
}

std::string AnalyticsSdk::ToJsonLine(const LoggedEvent& e) {
    JsonWriter w;
    WriteJson(w, e);
    return w.Text();
}

void AnalyticsSdk::LogAppEvent(std::string_view name, float valueToSum, Parameters parameters) {
    events_.push_back({std::string(name), valueToSum, std::move(parameters)});
    // fileFailed_ stays set after the first error, so later events skip the file and the log line
    // is not repeated.
    if (file_.empty() || fileFailed_) return;
    const std::string line = ToJsonLine(events_.back()) + "\n";
    OpenedFile opened = OpenFile(file_, FileAccess::Append);
    FileError error = opened.error;
    // Each step runs only if the one before gave no error; Close is checked too, because a write
    // can still fail there.
    if (!error) error = WriteAll(opened.file.Get(), line);
    if (!error) error = opened.file.Close();
    if (error) {
        // One line, then the events stay in memory: analytics must never stop the game.
        fileFailed_ = true;
        if (log_)
            log_("analytics: cannot write " + file_.string() + " (" + *error +
                 "); events are kept in memory only");
    }
}

}  // namespace rt
