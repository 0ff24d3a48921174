#pragma once
// Registers the scenes of the game with an engine, and a developer view of one day's play
// field.

#include <functional>
#include <memory>
#include <string_view>

#include "platform/fwd.h"

namespace scene {

// Index and name of the scene that holds the whole game.
inline constexpr int kGameScene = 0;
inline constexpr std::string_view kGameSceneName = "Game";
// Index of the loading scene the app starts with: the publisher's splash while the game scene
// loads behind it, and the publisher's reporting client, which stays for the whole run.
inline constexpr int kLoadingScene = 1;

// Paths of the objects that make up the start view: its camera and its interface root.
inline constexpr std::string_view kStartCameraPath = "StartView/StartCamera";
inline constexpr std::string_view kStartInterfacePath = "Interface/StartView";
inline constexpr std::string_view kPlayCameraPath = "PlayField/PlayCamera";
// The in-game view's interface root (clock, counter, timers, selection controls).
inline constexpr std::string_view kPlayInterfacePath = "Interface/InGame";
// The title view over everything at launch, until its loading bar is full.
inline constexpr std::string_view kTitleViewPath = "Interface/TitleView";
// The receipt at the end of a day.
inline constexpr std::string_view kReceiptPath = "Interface/Receipt";
// The guest controller's object: showing it starts a day's guests (the in-game view shows it).
inline constexpr std::string_view kGuestControllerPath = "Managers/GuestController";

// Finds an interface picture by its atlas name (null when there is none).
using SpriteLookup = std::function<std::shared_ptr<const rt::Sprite>(std::string_view)>;
// Finds a sound clip by its name (null when there is none): food "sizzle", "chop", "fryer",
// "sushi", "sushi2", "pour", "waffle", "candy", "ding", "move", "touch"; interface "tap",
// "panel", "clear", "coins", "cash", "click", "truck", "popup"; mini-game "knife"; guest
// "happy".
using ClipLookup = std::function<std::shared_ptr<const rt::AudioClip>(std::string_view)>;

// Registers every scene of the game under its index. The scenes take their interface
// pictures from `sprites` and their sounds from `clips`, which must stay valid while the engine
// can load a scene; an empty lookup gives plain coloured widgets, or silent sources.
void RegisterGameScenes(rt::Engine& engine, SpriteLookup sprites, ClipLookup clips = {});

// Developer view: lays out day index `dayNum` on the loaded game scene (as the stage set-up
// does when the player starts that day) and shows it through the play-field camera with the
// in-game view, the title and the start view hidden. Call it once the scene has started (after its
// first frame). Returns false, with one log line, when the game scene is not there.
bool ShowDay(rt::Engine& engine, int dayNum);

// Developer start of the stored day without the wait for the camera: starts it as the start
// button does and ends the camera move at once, so that the in-game view is shown and its
// fade starts the day clock in the next frame (play is allowed 1.5 s after that). Returns
// false, with one log line, when the game scene is not there.
bool StartStoredDay(rt::Engine& engine);

}  // namespace scene
