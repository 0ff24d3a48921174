/*
 * Checks that impacts are tallied per kind with or without a device attached, and that an attached
 * device receives them in call order.
 */
#include "platform/sdk/haptics.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine_fixture.h"

namespace rt {
namespace {

// Notes every pulse it is asked for.
class PulseRecorder : public HapticsDevice {
public:
    // Holds a reference because SetDevice takes ownership of the recorder, while the test keeps
    // the vector to read it; the vector must outlive the last pulse.
    explicit PulseRecorder(std::vector<HapticImpact>& pulses) : pulses_(pulses) {}
    void Pulse(HapticImpact impact) override { pulses_.push_back(impact); }
    std::string_view Name() const override { return "recorder"; }

private:
    std::vector<HapticImpact>& pulses_;
};

TEST(Haptics, EveryImpactIsCountedByKindWithOrWithoutADevice) {
    testing::EngineFixture fixture;
    Haptics& haptics = fixture.engine.GetHaptics();
    EXPECT_EQ(haptics.Device(), nullptr);  // headless: counted only
    haptics.MediumImpact();
    haptics.HeavyImpact();
    haptics.MediumImpact();
    EXPECT_EQ(haptics.MediumCount(), 2);
    EXPECT_EQ(haptics.HeavyCount(), 1);

    std::vector<HapticImpact> pulses;
    haptics.SetDevice(std::make_unique<PulseRecorder>(pulses));
    haptics.HeavyImpact();
    haptics.MediumImpact();
    // The three impacts made before SetDevice are not replayed to the device, yet they stay in the
    // totals: 2 + 1 medium and 1 + 1 heavy.
    EXPECT_EQ(pulses, (std::vector<HapticImpact>{HapticImpact::Heavy, HapticImpact::Medium}));
    EXPECT_EQ(haptics.MediumCount(), 3);
    EXPECT_EQ(haptics.HeavyCount(), 2);

    haptics.ResetCounts();
    EXPECT_EQ(haptics.MediumCount(), 0);
    EXPECT_EQ(haptics.HeavyCount(), 0);
}

}  // namespace
}  // namespace rt
