#pragma once
// The desktop back ends of sound, haptics and links, on SDL2.
//
// Wiring (windowed runs): after SDL is up, call InstallSdlDevices(engine) once; it installs
// whichever of the three could be opened and logs one line for each that could not, and the
// game keeps the headless stand-ins (silent sound, counted pulses, recorded links) for those.
// Each device initialises and quits the SDL subsystem it needs itself (SDL counts them), so the
// order relative to the window does not matter; destroy the engine, or install null devices,
// before SDL_Quit. Headless runs and tests install nothing.

#include <functional>
#include <memory>
#include <string_view>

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

// Installs the three devices above on the engine (those that open). Called once by the
// windowed run, after SDL is initialised.
void InstallSdlDevices(Engine& engine);

}  // namespace rt
