#pragma once
// The scenario driver's `screenshot FILE`: draws the frame the script has reached offscreen,
// with the ad SDK's panels over it as the window shows them, at the engine's screen size, and
// writes it as a PNG file. It needs a display for its GL
// context (a hidden window, opened at the first screenshot); without one the command fails
// and the script ends with the driver's bad-command code.

#include "platform/fwd.h"

namespace art {
class SpriteAtlas;
}

namespace app {

class ScriptDriver;

// Adds `screenshot FILE`; `atlas` (the interface pictures) must outlive the driver.
void AddScreenshotCommand(ScriptDriver& driver, rt::Engine& engine, const art::SpriteAtlas& atlas);

}  // namespace app
