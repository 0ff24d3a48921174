#pragma once
// Haptic pulses: the two impacts the game sends (medium and heavy). Every pulse is counted, so
// tests and the scenario driver can see what was sent; a HapticsDevice, when one is installed,
// makes it felt (a controller rumble on the desktop). Whether the player wants vibration is the
// game's setting: callers check it before sending. Main thread only.

#include <memory>
#include <string_view>

namespace rt {

enum class HapticImpact { Medium, Heavy };

// Makes pulses felt. Pulse must return at once (no waiting for the motor).
class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;
    // Starts one short pulse of the given kind; called by Haptics for every impact.
    virtual void Pulse(HapticImpact impact) = 0;
    // Short name for log lines.
    virtual std::string_view Name() const = 0;
};

class Haptics {
public:
    // A medium impact: a food or drag object is picked up, a guest leaves happy.
    void MediumImpact() { Send(HapticImpact::Medium); }
    // A heavy impact: a wrong dish on a plate, a knife cut that meets a piece.
    void HeavyImpact() { Send(HapticImpact::Heavy); }

    // Pulses sent since start (or the last ResetCounts), by kind.
    int MediumCount() const { return mediumCount_; }
    int HeavyCount() const { return heavyCount_; }
    // Sets both counters to 0 (between scenario steps).
    void ResetCounts() { mediumCount_ = heavyCount_ = 0; }

    // Installs the device that makes pulses felt; null (the default) only counts them.
    // Called by the application when it runs on the desktop.
    void SetDevice(std::unique_ptr<HapticsDevice> device) { device_ = std::move(device); }
    HapticsDevice* Device() const { return device_.get(); }

private:
    void Send(HapticImpact impact) {
        ++(impact == HapticImpact::Medium ? mediumCount_ : heavyCount_);
        if (device_) device_->Pulse(impact);
    }

    int mediumCount_ = 0;
    int heavyCount_ = 0;
    std::unique_ptr<HapticsDevice> device_;
};

}  // namespace rt
