#pragma once
// A headless engine with captured log lines, for runtime tests.

#include <string>
#include <vector>

#include "platform/engine.h"

namespace rt::testing {

class EngineFixture {
public:
    EngineFixture()
        : engine([this] {
              EngineConfig c;
              c.logSink = [this](std::string_view line) { logLines.emplace_back(line); };
              return c;
          }()) {
        logLines.clear();  // the memory-only store announces itself
    }

    // Loads a scene built by `builder` now, before the next frame.
    Scene& Load(const SceneManager::Builder& builder, int index = 0) {
        engine.Scenes().Register(index, "test" + std::to_string(index), builder);
        engine.Scenes().LoadScene(index);
        engine.Scenes().ProcessPending();
        return engine.ActiveScene();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(Engine::kHeadlessFrame);
    }

    std::vector<std::string> logLines;
    Engine engine;
};

}  // namespace rt::testing
