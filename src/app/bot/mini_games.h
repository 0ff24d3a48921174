#pragma once
// The bot's mini-game know-how: which mini-game a slot shows, read from what is on the screen
// (a knife over a row of food, three boxes with food pictures, one box, a big candy), and one
// small skill per game that plays it with the finger: hold the knife down and let go before
// the forks; drag each food into the box with its picture; drag pieces into the one box;
// steer the big candy over the small candies that have popped up.
//
// A skill hands the bot a gesture: where to press, then, every frame while held, where the
// finger goes next (or that it lets go).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/fwd.h"
#include "platform/math/math.h"

namespace app::bot {

// What a player sees of the mini-game on the screen.
struct MiniGameSight {
    // The slot shown (its world), -1 when none is.
    int slot = -1;
    rt::GameObject* world = nullptr;
    // The camera drawing it.
    rt::Camera* camera = nullptr;
    // "knife", "drag", "stack" or "candy", as the player recognises it.
    std::string kind;
    // The start overlay when it takes a tap, and the clear button once grown.
    rt::GameObject* startButton = nullptr;
    rt::GameObject* clearButton = nullptr;
};

// Reads the mini-game shown in `engine`'s game scene.
MiniGameSight LookAtMiniGame(rt::Engine& engine);

// A press, then each frame while held the next pointer position, or nothing to let go.
struct Gesture {
    rt::Vector2 press;
    std::function<std::optional<rt::Vector2>(rt::Vector2 pointer)> steer;
};

class MiniGameSkill {
public:
    virtual ~MiniGameSkill() = default;
    // The next gesture, or nothing to do now.
    virtual std::optional<Gesture> Next(rt::Engine& engine, const MiniGameSight& sight) = 0;
};

// The skill for a kind of mini-game ("knife", "drag", "stack", "candy"), or null.
std::unique_ptr<MiniGameSkill> SkillFor(const std::string& kind);

}  // namespace app::bot
