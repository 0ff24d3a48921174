#pragma once
// The whole game scene on a headless engine with a data dir of its own, for game tests.
// Launch() builds a new engine over the same data dir, like starting the game again, and waits
// out the title (the game stands still until its loading bar is full, 2 s of real time). The
// first day's tutorial, which holds the game and catches taps on the play field, is off unless
// a test asks for it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine.h"
#include "platform/scene/clock.h"
#include "scene/game_scenes.h"
#include "support/temp_dir.h"

namespace testsupport {

class GameFixture {
public:
    explicit GameFixture(const std::string& name = "game", bool tutorial = false)
        : dir_(name),
          clock_(std::make_shared<rt::FakeClock>(rt::DateTimeTicks(2026, 6, 1, 12, 0, 0), 0)) {
        if (!tutorial) settings_.emplace_back("tutorial", "off");
        Launch();
    }
    ~GameFixture() { engine_.reset(); }

    // Flushes the store of the running game (as at quit) and starts the game again.
    void Launch() {
        if (engine_) engine_->GetStore().Flush();
        engine_.reset();
        log.clear();
        rt::EngineConfig c;
        c.dataDir = dir_.Path();
        c.clock = clock_;
        c.logSink = [this](std::string_view line) { log.emplace_back(line); };
        engine_ = std::make_unique<rt::Engine>(c);
        for (const auto& [key, value] : settings_)
            engine_->GetSettings().Set(key, value);
        // Without pictures: the game's logic does not depend on what its widgets show. Every
        // sound gets a short silent clip of its name, so that the play log tells what sounded.
        scene::RegisterGameScenes(*engine_, {}, SilentClip);
        engine_->Scenes().LoadScene(scene::kGameScene);
        engine_->Scenes().ProcessPending();
        Frames(1);
        for (int i = 0; i < kTitleFrames && engine_->GetTime().TimeScale() == 0; ++i)
            Frames(1);
    }
    // Writes integer keys before the game starts, as a previous run would have left them.
    void LaunchWith(const std::vector<std::pair<std::string, int>>& keys) {
        if (engine_) {
            for (const auto& [k, v] : keys)
                engine_->GetStore().SetInt(k, v);
        }
        Launch();
    }
    // Changes a setting for this launch and every later one (as the environment would).
    void SetSetting(const std::string& key, const std::string& value) {
        settings_.emplace_back(key, value);
        engine_->GetSettings().Set(key, value);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_->RunFrame(rt::Engine::kHeadlessFrame);
    }
    void Seconds(double s) { engine_->Advance(s); }

    rt::Engine& Engine() { return *engine_; }
    rt::Store& Store() { return engine_->GetStore(); }
    rt::Scene& Scene() { return engine_->ActiveScene(); }
    rt::FakeClock& Clock() { return *clock_; }
    const std::filesystem::path& DataDir() const { return dir_.Path(); }

    std::vector<std::string> log;

    // A tenth of a second of silence named `name`, the same clip for the same name.
    static std::shared_ptr<const rt::AudioClip> SilentClip(std::string_view name) {
        static std::map<std::string, std::shared_ptr<const rt::AudioClip>, std::less<>> clips;
        auto it = clips.find(name);
        if (it == clips.end()) {
            auto clip = std::make_shared<rt::AudioClip>();
            clip->name = std::string(name);
            clip->samples.assign(static_cast<size_t>(clip->sampleRate / 10), 0.0f);
            it = clips.emplace(std::string(name), std::move(clip)).first;
        }
        return it->second;
    }

private:
    // The title's loading bar runs 2 s of real time; a broken title must not hang a test.
    static constexpr int kTitleFrames = 3 * 60;

    TempDir dir_;
    std::vector<std::pair<std::string, std::string>> settings_;
    std::shared_ptr<rt::FakeClock> clock_;
    std::unique_ptr<rt::Engine> engine_;
};

}  // namespace testsupport
