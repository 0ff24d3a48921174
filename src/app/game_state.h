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
// spell them), the slots of the grill in use ("grillSlots", true for taken), the ads ("ads":
// interstitialLoaded, rewardedLoaded, showing: null, "interstitial" or "rewarded",
// bannerShown), the daily access report ("access": lastDate, the stored date of the last
// report or null, posting, retries), the plates ("plates" [{index, shown, guest, order, open,
// fill, mood}]: the waiting guest's path or null, its order's dish numbers, per item whether it
// is still to serve, its bar's fill or null while no bubble shows, its mood "happy", "neutral",
// "upset" or null) and the day's sales ("dayMoney" so far, "servedGuests", "targetGuests",
// "dayOutcome" null until the end-of-day check ran, then 0 target reached, 1 some served, 2
// none, and "lastDayTakings", what the last check handed to the receipt), the view a player
// sees ("view": "start", "ingame" or "minigame"), the money ("money"), the receipt
// ("receipt" {shown, outcome, sales, bonus, total}, the numbers null while it is hidden), the
// trucks owned ("trucks", six booleans) and the one driven ("truckNum"), the settings ("sound",
// "vibrate"), whether the pause menu holds a day ("paused"), the guide marks shown
// ("guideMarks", paths), what was heard and felt since the last state line: the clips started
// ("sounds", clip names in order) and the haptic pulses ("haptics" {medium, heavy}), and the
// tutorial ("tutorial" {step, shown}: the step whose panel is up, 1..4, or null, and whether a
// tutorial screen holds the game: a step's spotlight or the money tutorial).
void AddGameStateFields(ScriptDriver& driver, rt::Engine& engine);

// Adds `start-day`: presses the start button through the input path (after the splash and the
// title when the app has just started) and waits until the camera has reached the counter and
// the day clock runs, so that play is allowed 1.5 s after the command. On the first day it taps
// the money tutorial's button first when that tutorial stands over the start view (once the
// button reacts). Refused while the start button is not shown. Adds `bot S`: the bot player
// (bot/bot.h) plays S seconds of the simulated clock, starting and finishing days as it does with
// --bot and printing its day lines; a bot that has to stop makes the command fail.
void AddGameCommands(ScriptDriver& driver, rt::Engine& engine);

}  // namespace app
