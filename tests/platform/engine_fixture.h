#pragma once
// A headless engine with captured log lines, for runtime tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"

namespace rt::testing {

// Component-wise closeness of two points, reported per axis.
inline void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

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
        for (int i = 0; i < n; ++i)
            engine.RunFrame(Engine::kHeadlessFrame);
    }

    std::vector<std::string> logLines;
    Engine engine;
};

}  // namespace rt::testing
