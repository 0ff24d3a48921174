#pragma once
// The desktop back ends of sound, haptics and links, on SDL2.
//
// Wiring (windowed runs): once the window is open, make one SdlDevices for the engine and call
// its Update before every frame. Haptics and links are installed at once; the sound output
// opens on its own thread and is installed by the first Update after it opened. Each device
// initialises and quits the SDL subsystem it needs itself (SDL counts them); destroy the
// SdlDevices, then the engine (or install null devices), before SDL_Quit. Headless runs and
// tests install nothing.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/sdk/haptics.h"
#include "platform/sdk/links.h"

namespace rt {

class Engine;

using DeviceLogFn = std::function<void(std::string_view line)>;

// Opens the default audio output (float samples, stereo, 44.1 kHz asked for; another rate the
// system prefers is taken and clips are resampled to it). Its audio thread pulls mixed blocks
// from the mixer. Null, with one log line, when there is no audio output.
std::unique_ptr<AudioDevice> MakeSdlAudioDevice(const DeviceLogFn& log);

// A rumble on the first attached game controller for each pulse (medium: 0.4 strength for
// 40 ms, heavy: 0.9 for 80 ms); does nothing while no controller is attached. Null, with one
// log line, when the controller subsystem cannot start.
std::unique_ptr<HapticsDevice> MakeSdlHapticsDevice(const DeviceLogFn& log);

// Opens allowed links in the system browser with SDL_OpenURL (which starts the desktop's
// opener directly, without a shell); any other link is refused again here.
std::unique_ptr<LinkOpener> MakeSdlLinkOpener(const DeviceLogFn& log);

// The three devices above for one engine. Opening the sound output takes a tenth of a second
// or more (a sound server to reach, or SDL's probing of every output before it gives up), as
// long as the rest of the start, so it opens on its own thread while the game loads and draws
// its first frames. The thread starts after the window is open: opening the window may start
// the desktop bus, which forks, and a fork must not meet another thread of ours. Until the
// output is installed, the engine's silent device keeps the mixer's voices moving on real
// time: a sound started meanwhile is heard from where it has got to by then, in step with
// the picture, not from its start.
class SdlDevices {
public:
    // Installs haptics and links on `engine` and starts opening the sound output; SDL's video
    // must be up. Main thread.
    explicit SdlDevices(Engine& engine);
    // Waits for the sound output's opening when it is still under way; one not yet installed
    // is closed.
    ~SdlDevices();
    SdlDevices(const SdlDevices&) = delete;
    SdlDevices& operator=(const SdlDevices&) = delete;

    // Once the sound output's opening has ended, installs the output (or keeps the silent
    // device when none opened) and logs the opening's lines; does nothing before that and
    // after it. Call before each frame, on the main thread.
    void Update();
    // Whether Update has installed the outcome of the opening.
    bool AudioSettled() const { return settled_; }

private:
    Engine& engine_;
    std::unique_ptr<AudioDevice> audio_;
    std::vector<std::string> audioLog_;  // written by the opening thread until opened_
    std::atomic<bool> opened_{false};
    bool settled_ = false;
    std::thread opening_;
};

}  // namespace rt
