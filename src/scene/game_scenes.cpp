#include "scene/game_scenes.h"

#include <string>

#include "controls/ux_manager.h"
#include "core/stage_manager.h"
#include "core/view_controller.h"
#include "platform/engine.h"
#include "platform/tween/tween.h"
#include "scene/scene_build.h"

namespace scene {

namespace {

// The theme the first days are played in when the progress is fresh.
constexpr int kFirstDaysTheme = 0;
constexpr int kFirstThemedDay = 4;

void BuildGameScene(rt::Scene& scene, const SpriteLookup& sprites, const ClipLookup& clips) {
    Shapes shapes(scene);
    SceneRefs refs;
    BuildContext build{shapes, sprites, clips, refs, {}};
    // Roots first, in scene order; the areas fill them in the order their references need.
    build.roots.managers = &shapes.Group(nullptr, "Managers");
    build.roots.sun = &shapes.Group(nullptr, "Sun");
    build.roots.playField = &shapes.Group(nullptr, "PlayField");
    build.roots.startView = &shapes.Group(nullptr, "StartView");
    build.roots.interface = &shapes.Group(nullptr, "Interface");
    build.roots.tutorial = &shapes.Group(nullptr, "Tutorial");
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
    BuildTutorial(build);
    BuildManagers(build);
}

// The stage manager of this engine's scene (the instance slot is shared by every engine), or
// null with one log line naming `what` when the game scene is not loaded.
StageManager* GameStage(rt::Engine& engine, std::string_view what) {
    StageManager* stage = engine.ActiveScene().FindObjectOfType<StageManager>();
    if (!stage) engine.Log(std::string(what) + ": the game scene is not loaded");
    return stage;
}

// The title and the start view hidden, the in-game view's interface shown (without its fade,
// which would start the day clock); the game runs at once.
void ShowPlayField(rt::Engine& engine) {
    rt::Scene& scene = engine.ActiveScene();
    if (rt::GameObject* title = scene.Find(kTitleViewPath)) title->SetActive(false);
    engine.GetTime().SetTimeScale(1);
    if (ViewController* views = scene.FindObjectOfType<ViewController>()) views->OffStartView();
    if (rt::GameObject* view = scene.Find(kPlayInterfacePath)) view->SetActive(true);
}

}  // namespace

void RegisterGameScenes(rt::Engine& engine, SpriteLookup sprites, ClipLookup clips) {
    engine.Scenes().Register(
        kGameScene, std::string(kGameSceneName),
        [sprites, clips](rt::Scene& scene) { BuildGameScene(scene, sprites, clips); });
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
    ViewController* views = engine.ActiveScene().FindObjectOfType<ViewController>();
    rt::GameObject* camera = engine.ActiveScene().Find(kStartCameraPath);
    if (!GameStage(engine, "start-day") || !views || !camera) return false;
    views->StartGame();
    // The camera arrives at once: its move ends as it would 1.5 s later.
    engine.Tweens().KillTweensOf(*camera, true);
    return true;
}

}  // namespace scene
