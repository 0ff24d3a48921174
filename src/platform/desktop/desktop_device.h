#pragma once
// What a desktop machine says about itself, for the engine's device services.

#include <string>
#include <string_view>

#include "platform/sdk/device.h"

namespace rt {

// The desktop's device information: the region of the user's locale (LC_ALL, LC_MESSAGES or
// LANG, "en_US.UTF-8" -> "US"), the desktop platform, no advertising identifier, and a device
// identifier derived from the machine id (so the raw machine id never leaves the machine);
// empty when the machine has no readable machine id.
DeviceInfo DesktopDeviceInfo();

// The region code of a locale name ("de_AT.UTF-8@euro" -> "AT"); empty when it has none.
std::string RegionOfLocale(std::string_view locale);

}  // namespace rt
