#pragma once
// The game's part of the scenario driver: the fields of its `state` line and its commands.

#include "platform/fwd.h"

namespace app {

class ScriptDriver;

// Adds the day's identity (dayNum, fBDayNum, themeNum, miniNum, firstCheck), the play-field
// objects shown now ("shown", paths), the analytics events logged so far ("events"), the
// controls ("isPlay", "clock" {left, running}, "served", "target", "selected" path or null,
// "buttons" [{path, number}] with the number each passes to the dispatcher, -1 the trash), the
// shown food items ("foods" [{path, name, state, dish, cookNum}], names as the enumerations
// spell them) and the slots of the grill in use ("grillSlots", true for taken).
void AddGameStateFields(ScriptDriver& driver, rt::Engine& engine);

// Adds `start-day`: starts the stored day as the start button does (lays it out, shows the
// play field, places the buttons, starts the day clock). Refused while the day's clock runs.
void AddGameCommands(ScriptDriver& driver, rt::Engine& engine);

}  // namespace app
