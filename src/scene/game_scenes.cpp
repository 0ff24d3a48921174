#include "scene/game_scenes.h"

#include <string>

#include "controls/ux_manager.h"
#include "core/stage_manager.h"
#include "platform/engine.h"
#include "scene/scene_build.h"

namespace scene {

namespace {

// The theme the first days are played in when the progress is fresh.
constexpr int kFirstDaysTheme = 0;
constexpr int kFirstThemedDay = 4;

void BuildGameScene(rt::Scene& scene, const SpriteLookup& sprites) {
    Shapes shapes(scene);
    SceneRefs refs;
    BuildContext build{shapes, sprites, refs, {}};
    // Roots first, in scene order; the areas fill them in the order their references need.
    build.roots.managers = &shapes.Group(nullptr, "Managers");
    build.roots.sun = &shapes.Group(nullptr, "Sun");
    build.roots.playField = &shapes.Group(nullptr, "PlayField");
    build.roots.startView = &shapes.Group(nullptr, "StartView");
    build.roots.interface = &shapes.Group(nullptr, "Interface");
    build.roots.fadeOverlay = &shapes.Group(nullptr, "FadeOverlay");
    refs.stage = &BuildStageManager(build);

    BuildInterface(build);
    BuildSun(build);
    BuildKitchen(build);
    BuildStations(build);
    BuildShelves(build);
    BuildFoods(build);
    BuildPlates(build);
    BuildGuests(build);
    BuildBackgrounds(build);
    BuildStartView(build);
    BuildDriveOff(build);
    BuildManagers(build);
}

// The stage manager of this engine's scene (the instance slot is shared by every engine), or
// null with one log line naming `what` when the game scene is not loaded.
StageManager* GameStage(rt::Engine& engine, std::string_view what) {
    StageManager* stage = engine.ActiveScene().FindObjectOfType<StageManager>();
    if (!stage) engine.Log(std::string(what) + ": the game scene is not loaded");
    return stage;
}

// The start view (its camera and controls) hidden, the in-game view shown.
void ShowPlayField(rt::Engine& engine) {
    rt::Scene& scene = engine.ActiveScene();
    for (std::string_view path : {kStartCameraPath, kStartInterfacePath})
        if (rt::GameObject* object = scene.Find(path)) object->SetActive(false);
    if (rt::GameObject* view = scene.Find(kPlayInterfacePath)) view->SetActive(true);
}

}  // namespace

void RegisterGameScenes(rt::Engine& engine, SpriteLookup sprites) {
    engine.Scenes().Register(kGameScene, std::string(kGameSceneName),
                             [sprites](rt::Scene& scene) { BuildGameScene(scene, sprites); });
    engine.Scenes().Register(kLoadingScene, "Loading",
                             [sprites](rt::Scene& scene) { BuildLoadingScene(scene, sprites); });
}

bool ShowDay(rt::Engine& engine, int dayNum) {
    StageManager* stage = GameStage(engine, "show-day");
    if (!stage) return false;
    // The first days keep the stored theme; a preview shows them as fresh progress plays them.
    if (dayNum < kFirstThemedDay) stage->themeNum = kFirstDaysTheme;
    stage->AllOffObject();
    stage->dayNum = dayNum;
    stage->SettingObjects();
    ShowPlayField(engine);
    return true;
}

bool StartStoredDay(rt::Engine& engine) {
    StageManager* stage = GameStage(engine, "start-day");
    UXManager* ux = engine.ActiveScene().FindObjectOfType<UXManager>();
    if (!stage || !ux) return false;
    stage->SettingObjects();
    ShowPlayField(engine);
    ux->SetTargetGuest();
    ux->TouchUISet();
    ux->StartStageTimer();
    return true;
}

}  // namespace scene
