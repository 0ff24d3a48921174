// Feeds arbitrary bytes to the scenario driver as a script, over a small scene with a widget, a
// collider and a camera. Every script must end with 0, a bad command (2) or an unknown path (3),
// never a crash or a hang: each input gets a budget of frames, like a signal ending a long wait.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/script_driver.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"

namespace {

constexpr long long kFramesPerInput = 30;

void BuildScene(rt::Scene& s) {
    rt::GameObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<rt::Canvas>();
    rt::GameObject& button = s.CreateObject("Button", &canvas);
    rt::RectTransform::Of(button).SetSizeDelta({200, 100});
    button.AddComponent<rt::Image>();
    button.AddComponent<rt::Button>();
    s.CreateObject("Plain").SetLocalPosition({1, 2, 3});
    rt::GameObject& cam = s.CreateObject("Camera");
    cam.SetLocalPosition({0, 0, -10});
    cam.AddComponent<rt::Camera>();
    rt::GameObject& box = s.CreateObject("Box");
    box.SetLocalPosition({1, 1, 0});
    box.AddComponent<rt::BoxCollider>();
}

rt::Engine& SharedEngine() {
    static rt::Engine* engine = [] {
        rt::EngineConfig config;
        config.logSink = [](std::string_view) {};
        auto* e = new rt::Engine(std::move(config));
        e->Scenes().Register(0, "fuzz", BuildScene);
        e->Scenes().LoadScene(0);
        e->Scenes().ProcessPending();
        return e;
    }();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rt::Engine& engine = SharedEngine();
    std::ostringstream out, err;
    app::ScriptDriver driver(engine, out, err);
    const long long firstFrame = static_cast<long long>(engine.GetTime().FrameCount());
    driver.SetStopCheck([&] {
        return static_cast<long long>(engine.GetTime().FrameCount()) - firstFrame >=
               kFramesPerInput;
    });
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    const int code = driver.Run(script);
    if (code != 0 && code != app::ScriptDriver::kBadCommand &&
        code != app::ScriptDriver::kUnknownPath)
        std::abort();
    // A failure names its line; a clean end says nothing.
    if ((code == 0) != err.str().empty()) std::abort();
    // An interrupted pause must not leave the game believing it is in the background.
    engine.SetApplicationPaused(false);
    return 0;
}
