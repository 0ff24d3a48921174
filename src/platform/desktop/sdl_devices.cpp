#include "platform/desktop/sdl_devices.h"

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <string>

#include "platform/engine.h"

namespace rt {

namespace {

void LogLine(const DeviceLogFn& log, const std::string& line) {
    if (log) log(line);
}

// --- sound --------------------------------------------------------------------------------------

class SdlAudioDevice : public AudioDevice {
public:
    ~SdlAudioDevice() override {
        // Closing waits for a running callback, so the mixer is not read after this.
        if (id_ != 0) SDL_CloseAudioDevice(id_);
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Opens the device paused; false (logged) when it cannot be opened.
    bool Open(const DeviceLogFn& log) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            LogLine(log, std::string("audio: no SDL audio (") + SDL_GetError() +
                             "); sound stays silent");
            return false;
        }
        subsystem_ = true;
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;  // about 23 ms: short enough for taps to sound on time
        want.callback = &SdlAudioDevice::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // Only the rate may differ: the mixer resamples, SDL converts nothing else.
        id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (id_ == 0) {
            LogLine(log, std::string("audio: cannot open the audio output (") + SDL_GetError() +
                             "); sound stays silent");
            return false;
        }
        sampleRate_ = have.freq;
        channels_ = have.channels;
        LogLine(log, std::string("audio: ") + SDL_GetCurrentAudioDriver() + " output at " +
                         std::to_string(sampleRate_) + " Hz, " + std::to_string(channels_) +
                         " channels");
        return true;
    }

    bool Start(AudioMixer& mixer) override {
        mixer_.store(&mixer, std::memory_order_release);
        SDL_PauseAudioDevice(id_, 0);
        return true;
    }
    void Update(double) override {}  // the audio thread pulls on its own
    int SampleRate() const override { return sampleRate_; }
    int Channels() const override { return channels_; }
    std::string_view Name() const override { return "sdl"; }

private:
    // Runs on SDL's audio thread: reads nothing but the mixer.
    static void SDLCALL Callback(void* user, Uint8* stream, int length) {
        auto* self = static_cast<SdlAudioDevice*>(user);
        auto bytes = static_cast<size_t>(length);
        std::memset(stream, 0, bytes);
        AudioMixer* mixer = self->mixer_.load(std::memory_order_acquire);
        if (!mixer || self->channels_ <= 0) return;
        int frames =
            length / static_cast<int>(sizeof(float) * static_cast<size_t>(self->channels_));
        mixer->Mix(reinterpret_cast<float*>(stream), frames, self->channels_, self->sampleRate_);
    }

    SDL_AudioDeviceID id_ = 0;
    bool subsystem_ = false;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::atomic<AudioMixer*> mixer_{nullptr};
};

// --- haptics ------------------------------------------------------------------------------------

class SdlRumble : public HapticsDevice {
public:
    explicit SdlRumble(DeviceLogFn log) : log_(std::move(log)) {}
    ~SdlRumble() override {
        if (controller_) SDL_GameControllerClose(controller_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void Pulse(HapticImpact impact) override {
        SDL_GameController* controller = Controller();
        if (!controller) return;
        bool heavy = impact == HapticImpact::Heavy;
        auto strength = static_cast<Uint16>((heavy ? 0.9 : 0.4) * 0xFFFF);
        Uint32 milliseconds = heavy ? 80 : 40;
        // Returns at once: the controller runs the motors for the duration by itself.
        SDL_GameControllerRumble(controller, strength, strength, milliseconds);
    }
    std::string_view Name() const override { return "sdl-rumble"; }

private:
    // The open controller, re-found when it was unplugged (hot-plugging is seen through the
    // window loop's event pumping).
    SDL_GameController* Controller() {
        if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
        if (controller_) {
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
        }
        for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
            if (!SDL_IsGameController(i)) continue;
            controller_ = SDL_GameControllerOpen(i);
            if (controller_) {
                const char* name = SDL_GameControllerName(controller_);
                LogLine(log_, std::string("haptics: rumble on ") + (name ? name : "a controller"));
            }
        }
        return controller_;
    }

    DeviceLogFn log_;
    SDL_GameController* controller_ = nullptr;
};

// --- links --------------------------------------------------------------------------------------

class SdlLinkOpener : public LinkOpener {
public:
    explicit SdlLinkOpener(DeviceLogFn log) : log_(std::move(log)) {}
    bool Open(const std::string& url) override {
        // Checked again: this is the last step before the link leaves the game.
        if (!IsAllowedExternalLink(url)) return false;
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        LogLine(log_, std::string("links: SDL_OpenURL failed: ") + SDL_GetError());
        return false;
    }

private:
    DeviceLogFn log_;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeSdlAudioDevice(const DeviceLogFn& log) {
    auto device = std::make_unique<SdlAudioDevice>();
    if (!device->Open(log)) return nullptr;
    return device;
}

std::unique_ptr<HapticsDevice> MakeSdlHapticsDevice(const DeviceLogFn& log) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        LogLine(log, std::string("haptics: no SDL controller support (") + SDL_GetError() +
                         "); pulses are only counted");
        return nullptr;
    }
    return std::make_unique<SdlRumble>(log);
}

std::unique_ptr<LinkOpener> MakeSdlLinkOpener(const DeviceLogFn& log) {
    return std::make_unique<SdlLinkOpener>(log);
}

SdlDevices::SdlDevices(Engine& engine) : engine_(engine) {
    DeviceLogFn log = [&engine](std::string_view line) { engine.Log(line); };
    // The controller subsystem starts here, before the thread: SDL's subsystem counts are not
    // guarded against two threads starting subsystems at once.
    engine.GetHaptics().SetDevice(MakeSdlHapticsDevice(log));
    engine.GetLinks().SetOpener(MakeSdlLinkOpener(log));
    opening_ = std::thread([this] {
        audio_ =
            MakeSdlAudioDevice([this](std::string_view line) { audioLog_.emplace_back(line); });
        // SDL keeps per-thread state (its error text) that it frees by itself only on threads
        // it made.
        SDL_TLSCleanup();
        opened_.store(true, std::memory_order_release);
    });
}

SdlDevices::~SdlDevices() {
    if (opening_.joinable()) opening_.join();
}

void SdlDevices::Update() {
    if (settled_ || !opened_.load(std::memory_order_acquire)) return;
    opening_.join();
    settled_ = true;
    for (const std::string& line : audioLog_)
        engine_.Log(line);
    if (audio_) engine_.Audio().SetDevice(std::move(audio_));
}

}  // namespace rt
