#pragma once
// Benchmarks measure the game, not its log: an engine set up this way drops every log line.

#include <string_view>

#include "platform/engine.h"

namespace bench {

// An engine configuration whose log goes nowhere.
inline rt::EngineConfig QuietConfig() {
    rt::EngineConfig config;
    config.logSink = [](std::string_view) {};
    return config;
}

}  // namespace bench
