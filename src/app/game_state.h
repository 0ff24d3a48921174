#pragma once
// The game's part of the scenario driver's `state` line.

#include "platform/fwd.h"

namespace app {

class ScriptDriver;

// Adds the day's identity (dayNum, fBDayNum, themeNum, miniNum, firstCheck), the play-field
// objects shown now ("shown", paths) and the analytics events logged so far ("events").
void AddGameStateFields(ScriptDriver& driver, rt::Engine& engine);

}  // namespace app
