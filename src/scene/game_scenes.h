#pragma once
// Registers the scenes of the game with an engine.

namespace rt {
class Engine;
}

namespace scene {

// Index of the scene that holds the whole game.
inline constexpr int kGameScene = 0;

// Registers every scene of the game under its index.
void RegisterGameScenes(rt::Engine& engine);

}  // namespace scene
