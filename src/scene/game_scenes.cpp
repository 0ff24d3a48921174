#include "scene/game_scenes.h"

#include "platform/engine.h"

namespace scene {

void RegisterGameScenes(rt::Engine& engine) {
    engine.Scenes().Register(kGameScene, "Game", [](rt::Scene&) {});
}

}  // namespace scene
