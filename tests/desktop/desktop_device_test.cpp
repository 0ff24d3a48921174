/*
 * Checks how a locale name yields a two-letter region, and that the device info names a desktop
 * platform with a repeatable id that differs from the raw machine id.
 */
#include "platform/desktop/desktop_device.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace rt {
namespace {

TEST(DesktopDeviceTest, TheRegionComesFromTheLocaleName) {
    // The region must be two capitals right after the language: en_us fails on case, zh_Hant_TW
    // because Hant stands in between.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "US"},
        {"de_AT.UTF-8@euro", "AT"},
        {"pt_BR", "BR"},
        {"ja_JP.eucJP", "JP"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"en_us.UTF-8", ""},
        {"zh_Hant_TW", ""},
        {"", ""},
    };
    for (const auto& [locale, region] : cases)
        EXPECT_EQ(RegionOfLocale(locale), region) << '"' << locale << '"';
}

TEST(DesktopDeviceTest, TheDeviceIdStandsForTheMachineWithoutGivingItsIdAway) {
    DeviceInfo a = DesktopDeviceInfo(), b = DesktopDeviceInfo();
    EXPECT_EQ(a.platform, PlatformKind::Desktop);
    EXPECT_FALSE(a.advertisingId);
    EXPECT_EQ(a.deviceId, b.deviceId);  // stable across starts
    if (a.deviceId.empty()) GTEST_SKIP() << "this machine has no machine id";
    EXPECT_EQ(a.deviceId.size(), 32u);
    std::ifstream file("/etc/machine-id");
    std::string machineId;
    // Where this file is missing or empty, there is nothing to compare with.
    if (file >> machineId) {
        EXPECT_NE(a.deviceId, machineId);
    }
}

}  // namespace
}  // namespace rt
