#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/ux_manager.h"
#include "core/bg_tween.h"
#include "core/camera_test_move.h"
#include "core/don_destroy_obj.h"
#include "core/event_manager.h"
#include "core/in_game_scaler.h"
#include "core/stage_manager.h"
#include "core/view_controller.h"
#include "food/all_food_info.h"
#include "platform/io/store.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/sdk/analytics.h"
#include "support/game_fixture.h"
#include "support/play_field.h"
#include "ui/ui_manager.h"

namespace {

using testsupport::At;
using testsupport::Click;
using testsupport::GameFixture;

constexpr rt::Vector3 kIntroPos{0, 32, -27};

ViewController& Views() {
    return *ViewController::instance;
}

// The view a player sees, as the driver reports it.
std::string View(GameFixture& game) {
    if (At(game, "Interface/StartView").ActiveInHierarchy()) return "start";
    if (At(game, "Interface/InGame").ActiveInHierarchy()) return "ingame";
    return "other";
}

rt::GameObject& StartCamera(GameFixture& game) {
    return At(game, scene::kStartCameraPath);
}

TEST(ViewsTest, ADayRunsFromTheStartButtonThroughTheCounterToTheReceiptAndBack) {
    GameFixture game("views-day");
    rt::GameObject& camera = StartCamera(game);
    const rt::Vector3 rest = camera.Position();
    game.Seconds(1.1);  // the intro sweep out to the whole truck
    EXPECT_LT(rt::Vector3::Distance(camera.Position(), kIntroPos), 1e-3f);
    EXPECT_EQ(View(game), "start");

    Click(game, At(game, "Interface/StartView/StartBtn"));
    // The move to the counter: the start view stays while the camera moves and the screen
    // darkens; taps are caught meanwhile.
    rt::GameObject& fade = At(game, "Interface/StartView/StartFade");
    EXPECT_TRUE(fade.ActiveSelf());
    EXPECT_TRUE(StageManager::instance->plates[0]->ActiveSelf());  // laid out already
    game.Seconds(0.7);
    EXPECT_EQ(View(game), "start");
    EXPECT_TRUE(Views().IsMoving());
    const float halfWay = rt::Vector3::Distance(camera.Position(), Views().startGamePos);
    EXPECT_GT(halfWay, 1);
    EXPECT_LT(halfWay, rt::Vector3::Distance(kIntroPos, Views().startGamePos));
    Click(game, At(game, "Interface/StartView/StartBtn"));  // caught by the fade
    game.Seconds(0.85);
    // Arrived: the views swap, the start camera goes back to rest for its next intro, and the
    // in-game fade starts the day clock; play is allowed 1.5 s later.
    EXPECT_EQ(View(game), "ingame");
    EXPECT_FALSE(Views().IsMoving());
    EXPECT_FALSE(camera.ActiveInHierarchy());
    EXPECT_EQ(camera.Position(), rest);
    EXPECT_TRUE(At(game, "Interface/InGameFade").ActiveSelf());
    EXPECT_TRUE(UXManager::instance->ClockRunning());
    EXPECT_FALSE(At(game, "Interface/MoneyBar").ActiveSelf());
    EXPECT_EQ(Views().isFirst, 1);
    EXPECT_EQ(Views().firstDayCheck, 1);
    int tries = 0;
    for (const auto& e : game.Engine().Analytics().Events())
        tries += e.name == "try";
    EXPECT_EQ(tries, 1);  // the second press changed nothing
    game.Seconds(1.6);
    EXPECT_TRUE(FoodInfo::AllFoodInfo::isPlay);

    // The day ends: the receipt, then the claim and the day clear 1.5 s later.
    UIManager::instance->UpdateMoney(8, 0);
    EXPECT_TRUE(At(game, "Interface/MoneyBar").ActiveSelf());  // the coins fly to it
    game.Seconds(2.2);
    Click(game, At(game, "Interface/Receipt/NoThanksBtn"));
    game.Seconds(1.6);
    EXPECT_EQ(View(game), "start");
    EXPECT_FALSE(At(game, "Interface/InGameFade").ActiveSelf());
    EXPECT_TRUE(At(game, "Interface/StartFadeIn").ActiveSelf());  // back from black
    EXPECT_TRUE(At(game, "Interface/MoneyBar").ActiveSelf());
    EXPECT_FALSE(At(game, "Interface/StartView/StartFade").ActiveSelf());
    EXPECT_EQ(UIManager::instance->money, 12);
    // The intro sweep plays again from the rest pose.
    EXPECT_LT(rt::Vector3::Distance(camera.Position(), rest), 2);
    game.Seconds(1.1);
    EXPECT_LT(rt::Vector3::Distance(camera.Position(), kIntroPos), 1e-3f);
    EXPECT_FALSE(At(game, "Interface/StartFadeIn").ActiveSelf());
}

TEST(ViewsTest, TheFirstStartOfALaunchLoadsTheRewardedAdvertAndLaterStartsDoNot) {
    GameFixture game("views-first");
    EXPECT_FALSE(
        game.Engine().Ads().IsRewardedReady(game.Engine().GetSettings().Get("ads.rewarded_unit")));
    for (int start = 1; start <= 3; ++start) {
        ASSERT_TRUE(scene::StartStoredDay(game.Engine()));
        EXPECT_EQ(Views().isFirst, std::min(start, 2));
        game.Seconds(1.2);
        EventManager::instance->OnClearEvent(false);  // back to the start view
        game.Frames(2);
    }
    EXPECT_TRUE(
        game.Engine().Ads().IsRewardedReady(game.Engine().GetSettings().Get("ads.rewarded_unit")));
}

TEST(ViewsTest, EachShowingOfTheStartCameraReplaysItsIntroFromTheRestPose) {
    GameFixture game("views-intro");
    rt::GameObject& camera = StartCamera(game);
    const CameraTestMove& move = *camera.GetComponent<CameraTestMove>();
    const rt::Vector3 rest = move.startPos;
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing));
        game.Seconds(0.5);  // half way out
        camera.SetActive(false);
        EXPECT_EQ(camera.Position(), rest);
        EXPECT_FLOAT_EQ(camera.GetComponent<rt::Camera>()->orthographicSize, move.ortSize);
        camera.SetActive(true);
        game.Seconds(1.1);
        EXPECT_LT(rt::Vector3::Distance(camera.Position(), kIntroPos), 1e-3f);
        EXPECT_FLOAT_EQ(camera.GetComponent<rt::Camera>()->orthographicSize, 10);
    }
}

TEST(ViewsTest, TheSmallHelpersOfTheViews) {
    GameFixture game("views-helpers");
    rt::Scene& scene = game.Scene();
    // The scaler shrinks an element only on screens narrower than half their height.
    for (auto [width, height, scale] : {std::tuple{1080, 2400, 0.9f}, std::tuple{1080, 1920, 1.0f},
                                        std::tuple{1000, 2000, 1.0f}}) {
        game.Engine().SetScreenSize(width, height);
        rt::GameObject& o = scene.CreateObject("Scaled");
        o.AddComponent<InGameScaler>();
        EXPECT_FLOAT_EQ(o.LocalScale().x, scale) << width << " x " << height;
        EXPECT_FLOAT_EQ(o.LocalScale().z, 1);
    }
    // The sun of the mini-games and of the play field.
    rt::Light& sun = *Views().sun;
    Views().MiniGameLight(true);
    EXPECT_FLOAT_EQ(sun.shadowStrength, 0.6f);
    EXPECT_LT(rt::Quaternion::Angle(sun.Object().Rotation(), rt::Quaternion::Euler(89.9f, -150, 0)),
              0.01f);
    Views().MiniGameLight(false);
    EXPECT_FLOAT_EQ(sun.shadowStrength, 0.4f);
    // A leaf sways out to 1.05 times its scale and stops when hidden; a cloud keeps still.
    rt::GameObject& leaf = scene.CreateObject("Leaf");
    leaf.SetLocalScale({2, 2, 2});
    leaf.AddComponent<BGTween>();
    rt::GameObject& cloud = scene.CreateObject("Cloud");
    cloud.SetActive(false);
    cloud.AddComponent<BGTween>().myType = BGTween::MyType::Cloud;
    cloud.SetActive(true);
    game.Seconds(1);
    EXPECT_NEAR(leaf.LocalScale().x, 2.1f, 1e-3f);
    EXPECT_EQ(cloud.LocalScale(), rt::Vector3::One());
    leaf.SetActive(false);
    const rt::Vector3 stopped = leaf.LocalScale();
    game.Seconds(0.5);
    EXPECT_EQ(leaf.LocalScale(), stopped);
    // A marked object outlives the next scene load.
    rt::GameObject& lasting = scene.CreateObject("Lasting");
    lasting.AddComponent<DonDestroyObj>();
    game.Engine().Scenes().LoadScene(scene::kGameScene);
    game.Frames(2);
    EXPECT_NE(game.Scene().Find("Lasting"), nullptr);
}

TEST(ViewsTest, TheTitleShowsThePictureOfTheStoredTheme) {
    GameFixture game("views-title");
    for (auto [stored, shown] : {std::pair{2, 2}, std::pair{0, 0}, std::pair{9, 0}}) {
        game.LaunchWith({{"ThemeNum", stored}});
        rt::GameObject& pictures = At(game, "Interface/TitleView/Pictures");
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pictures.GetChild(i)->ActiveSelf(), i == shown) << stored << " " << i;
        EXPECT_FALSE(At(game, "Interface/TitleView").ActiveSelf());  // the game runs
    }
}

// The disk's copy of the store.
int OnDisk(GameFixture& game, const char* key) {
    return rt::Store::Open(game.DataDir(), {})->GetInt(key, -1);
}

TEST(FocusTest, LeavingTheAppPausesAndFlushesAndComingBackGivesTheSpeedItHad) {
    GameFixture game("focus");
    rt::Time& time = game.Engine().GetTime();
    testsupport::StartDay(game);
    game.Store().SetInt("VibrateState", 1);  // a setting, written without a flush
    for (float held : {1.0f, 0.0f}) {        // playing, then with the pause menu open
        SCOPED_TRACE("speed " + std::to_string(held));
        time.SetTimeScale(held);
        const int left = UXManager::instance->secCnt;
        game.Engine().SetApplicationPaused(true);
        EXPECT_EQ(time.TimeScale(), 0);
        EXPECT_EQ(OnDisk(game, "VibrateState"), 1);
        game.Seconds(3);
        EXPECT_EQ(UXManager::instance->secCnt, left);  // the day clock stood still
        game.Engine().SetApplicationPaused(false);
        EXPECT_EQ(time.TimeScale(), held);
    }
    // The analytics SDK covering the game restores the speed it found too.
    for (float held : {1.0f, 0.0f}) {
        time.SetTimeScale(held);
        game.Engine().Analytics().NotifyVisibility(false);
        EXPECT_EQ(time.TimeScale(), 0);
        game.Engine().Analytics().NotifyVisibility(true);
        EXPECT_EQ(time.TimeScale(), held);
    }
}

}  // namespace
