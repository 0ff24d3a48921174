// The loading scene: the publisher's splash over the game scene loading behind it, and the
// reporting client that stays for the whole run.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/ux_manager.h"
#include "core/stage_manager.h"
#include "platform/engine.h"
#include "platform/ui/ui_widgets.h"
#include "scene/game_scenes.h"
#include "services/cross_promotion.h"
#include "services/wickline.h"
#include "support/temp_dir.h"

namespace {

// A start of the app as the player has it: the loading scene first.
struct AppStart {
    AppStart()
        : dir("loading"), engine([this] {
              rt::EngineConfig c;
              c.dataDir = dir.Path();
              c.device.deviceId = "device-1";
              c.logSink = [this](std::string_view l) { log.emplace_back(l); };
              return c;
          }()) {
        scene::RegisterGameScenes(engine, {});
        engine.Scenes().LoadScene(scene::kLoadingScene);
        engine.Scenes().ProcessPending();
    }
    std::string Active() { return engine.ActiveScene().Name(); }
    int Count(const std::string& line) {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }

    testsupport::TempDir dir;
    std::vector<std::string> log;
    rt::Engine engine;
};

TEST(LoadingSceneTest, TheLogoFadesInHoldsAndFadesOutThenTheGameSceneTakesOver) {
    AppStart app;
    rt::Image& logo = *app.engine.ActiveScene().Find("Splash/Logo")->GetComponent<rt::Image>();
    rt::Text& name = *app.engine.ActiveScene().Find("Splash/Logo/Name")->GetComponent<rt::Text>();
    struct Moment {
        double at;
        float low, high;  // the logo's alpha lies within
        const char* scene;
    };
    const Moment moments[] = {{0.05, 0, 0.1f, "Loading"},  {0.5, 0.5f, 0.9f, "Loading"},
                              {1.5, 1, 1, "Loading"},      {2.5, 0.1f, 0.5f, "Loading"},
                              {2.95, 0, 0.02f, "Loading"}, {3.1, 0, 0, "Game"}};
    double now = 0;
    for (const Moment& m : moments) {
        app.engine.Advance(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_EQ(app.Active(), m.scene);
        if (app.Active() != "Loading") continue;
        EXPECT_GE(logo.color.a, m.low);
        EXPECT_LE(logo.color.a, m.high);
        EXPECT_FLOAT_EQ(name.color.a, logo.color.a);       // the studio's name fades with it
        EXPECT_EQ(StageManager::instance.Get(), nullptr);  // loaded, but not yet awake
    }
    ASSERT_NE(StageManager::instance.Get(), nullptr);
    EXPECT_NE(app.engine.ActiveScene().Find(std::string(scene::kStartInterfacePath)), nullptr);
}

TEST(LoadingSceneTest, TheReportingClientStartsOnceAndOutlivesTheGameScenesReloads) {
    AppStart app;
    app.engine.Advance(3.2);
    ASSERT_EQ(app.Active(), "Game");
    ASSERT_NE(app.engine.ActiveScene().Find("Kestrel"), nullptr);
    // The ads manager reports its adverts under the install's custom user id.
    std::string cuid = app.engine.GetStore().GetString("PREF_IDCU");
    EXPECT_EQ(cuid.size(), 32u);
    EXPECT_EQ(app.engine.Ads().UserId(), cuid);
    // Offline: the post and its one retry failed.
    EXPECT_EQ(app.Count("[WICKLINE] INIT"), 1);
    EXPECT_EQ(app.Count("[WICKLINE] ERROR: 0"), 1);
    EXPECT_FALSE(Kestrel::Wickline::instance->accessor->IsPosting());

    UXManager::instance->ReLoadScene();  // the wipe
    app.engine.Advance(5);
    EXPECT_EQ(app.Active(), "Game");
    EXPECT_NE(app.engine.ActiveScene().Find("Kestrel"), nullptr);
    EXPECT_EQ(app.Count("[WICKLINE] INIT"), 1);
    EXPECT_EQ(app.Count("[WICKLINE] ERROR: 0"), 1);
    EXPECT_NE(Kestrel::Wickline::instance.Get(), nullptr);
}

TEST(LoadingSceneTest, TheStartViewCarriesTheCrossPromotionButtonBeforeItsInputBlocker) {
    AppStart app;
    app.engine.Advance(3.2);
    rt::GameObject& view = *app.engine.ActiveScene().Find(std::string(scene::kStartInterfacePath));
    rt::GameObject* promo = view.GetChild(5);
    ASSERT_NE(promo, nullptr);
    EXPECT_NE(promo->GetComponent<Kestrel::CPButton>(), nullptr);
    // No video list in this engine's resources: the button hides.
    EXPECT_FALSE(promo->ActiveSelf());
    EXPECT_EQ(view.GetChild(view.ChildCount() - 1)->Name(), "StartFade");  // the input blocker
}

}  // namespace
