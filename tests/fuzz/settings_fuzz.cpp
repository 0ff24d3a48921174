// Feeds arbitrary bytes to the settings as the environment they are read from ("NAME=VALUE"
// lines), then wakes the services that read them and runs a few frames. A value of any size or
// form must give the setting or its default with one line, never a crash.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/scene/clock.h"
#include "services/ads_manager.h"
#include "services/time_interstitial_shower.h"
#include "services/wickline.h"

namespace {

constexpr int kFrames = 3;

std::map<std::string, std::string> Environment(std::string_view text) {
    std::map<std::string, std::string> variables;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        variables[std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
    }
    return variables;
}

// One engine for the whole run (building one per input costs more than the input); each input
// reads its settings anew and wakes fresh services that read them.
rt::Engine& SharedEngine() {
    static rt::Engine* engine = [] {
        rt::EngineConfig config;
        config.logSink = [](std::string_view) {};
        config.clock = std::make_shared<rt::FakeClock>(rt::DateTimeTicks(2026, 6, 1, 12, 0, 0), 0);
        auto* e = new rt::Engine(std::move(config));
        e->Scenes().Register(0, "fuzz", [](rt::Scene&) {});
        e->Scenes().LoadScene(0);
        e->Scenes().ProcessPending();
        return e;
    }();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::map<std::string, std::string> environment =
        Environment(std::string_view(reinterpret_cast<const char*>(data), size));
    rt::Engine& engine = SharedEngine();
    engine.GetSettings() =
        rt::Settings([&environment](const std::string& name) -> std::optional<std::string> {
            const auto found = environment.find(name);
            if (found == environment.end()) return std::nullopt;
            return found->second;
        });
    for (const auto& [key, value] : rt::Settings::Defaults())
        (void)engine.GetSettings().GetNumber(key);
    rt::GameObject& services = engine.ActiveScene().CreateObject("Services");
    services.AddComponent<Kestrel::Wickline>().initialize();
    services.AddComponent<AdsManager>().ShowInterstitial();
    services.AddComponent<TimeInterstitialShower>().CheckTimeAndShowInterstitial();
    for (int i = 0; i < kFrames; ++i)
        engine.RunFrame(rt::Engine::kHeadlessFrame);
    engine.ActiveScene().Destroy(services);
    engine.RunFrame(rt::Engine::kHeadlessFrame);
    return 0;
}
