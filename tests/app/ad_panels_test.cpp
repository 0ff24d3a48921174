// The ad SDK stand-in's own panels as the player sees them over the game: drawn with the
// game's pictures and the house ads' clips. With FOODTRUCK_RENDER_SHOTS set to a folder each
// picture is also written there. Skipped without a display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/art/sprite_atlas.h"
#include "app/publisher_assets.h"
#include "platform/desktop/ad_panel_view.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/screenshot.h"
#include "platform/desktop/window.h"
#include "platform/engine.h"
#include "platform/frame/draw_list.h"
#include "scene/game_scenes.h"
#include "services/ads_manager.h"
#include "services/cross_promotion.h"

namespace {

struct Rgb {
    int r, g, b;
};

class AdPanelsTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    static void SetUpTestSuite() { atlas = new art::SpriteAtlas(); }
    static void TearDownTestSuite() {
        delete atlas;
        atlas = nullptr;
    }

    void SetUp() override {
        std::string reason;
        window = rt::Window::Open({kWidth, kHeight, true, "ad panels"}, reason);
        if (!window) GTEST_SKIP() << reason;
        rt::EngineConfig config;
        config.logSink = [](std::string_view) {};
        engine = std::make_unique<rt::Engine>(config);
        engine->SetScreenSize(kWidth, kHeight);
        // A fresh store's money tutorial would hold the game over the start view.
        engine->GetSettings().Set("tutorial", "off");
        auto lookup = [](std::string_view name) { return atlas->Find(name); };
        scene::RegisterGameScenes(*engine, lookup);
        app::AddPublisherResources(*engine);
        auto list =
            engine->GetResources().Load<Kestrel::CPVideoList>(Kestrel::CPVideoList::kResourceName);
        panels = std::make_unique<rt::AdPanelView>(*engine, app::InterstitialHouseAd(*list),
                                                   app::RewardedHouseAd(*list), lookup);
        engine->Scenes().LoadScene(scene::kGameScene);
        engine->Scenes().ProcessPending();
        builder = std::make_unique<rt::DrawListBuilder>(*engine);
        std::string error;
        renderer = std::make_unique<rt::GlRenderer>(builder->Problems(), error);
        ASSERT_TRUE(renderer->Ready()) << error;
        renderer->Preload(atlas->Texture());
        engine->Advance(3);  // the interstitial and the rewarded advert load
        ads = AdsManager::instance.Get();
        ads->LoadRewardedAdAtFirst();
        engine->Advance(1.2);
    }
    void TearDown() override {
        renderer.reset();
        builder.reset();
        panels.reset();
        engine.reset();
        window.reset();
    }

    void Draw(const std::string& name) {
        renderer->Render(builder->Build(), panels->Update());
        pixels = renderer->ReadPixels();
        if (const char* dir = std::getenv("FOODTRUCK_RENDER_SHOTS"))
            rt::WriteScreenshot(*renderer, std::filesystem::path(dir) / (name + ".png"));
    }
    // Pixel at (x, y) with the origin at the bottom-left.
    Rgb At(int x, int y) const {
        size_t i = (static_cast<size_t>(renderer->Height() - 1 - y) * renderer->Width() + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Pixels near `want` in the box [x0, x1) x [y0, y1).
    int Count(int x0, int y0, int x1, int y1, Rgb want) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += Near(At(x, y), want) ? 1 : 0;
        return n;
    }
    bool Near(Rgb p, Rgb want, int tolerance = 10) const {
        return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
               std::abs(p.b - want.b) <= tolerance;
    }

    static art::SpriteAtlas* atlas;
    std::unique_ptr<rt::Window> window;
    std::unique_ptr<rt::Engine> engine;
    std::unique_ptr<rt::AdPanelView> panels;
    std::unique_ptr<rt::DrawListBuilder> builder;
    std::unique_ptr<rt::GlRenderer> renderer;
    std::vector<uint8_t> pixels;
    AdsManager* ads = nullptr;
};
art::SpriteAtlas* AdPanelsTest::atlas = nullptr;

const Rgb kPanel{24, 36, 52};
const Rgb kTag{255, 196, 0};

TEST_F(AdPanelsTest, AnInterstitialCoversTheGameWithItsHouseAdUntilItsCloseButtonIsTapped) {
    Draw("game");
    EXPECT_FALSE(Near(At(3, kHeight / 2), kPanel));
    ads->ShowInterstitial();
    engine->Advance(1);
    Draw("interstitial-closing-soon");
    EXPECT_TRUE(Near(At(3, kHeight / 2), kPanel));
    EXPECT_TRUE(Near(At(3, 3), kPanel));
    EXPECT_GT(Count(0, kHeight - 40, 40, kHeight, kTag), 100);  // the "AD" tag, top left
    // The video plays in the middle: not the panel's colour there.
    EXPECT_FALSE(Near(At(kWidth / 2, static_cast<int>(kHeight * 0.46f)), kPanel, 30));
    engine->Advance(2.5);
    Draw("interstitial");
    rt::AdRect close = engine->Ads().Layout(kWidth, kHeight).closeButton;
    engine->GetInput().QueuePress({close.CenterX(), close.CenterY()});
    engine->GetInput().QueueRelease({close.CenterX(), close.CenterY()});
    engine->Advance(0.1);
    Draw("after-interstitial");
    EXPECT_FALSE(Near(At(3, kHeight / 2), kPanel));
    EXPECT_EQ(engine->GetTime().TimeScale(), 1);
}

TEST_F(AdPanelsTest, ARewardedAdShowsItsCountdownThenThePaidReward) {
    ads->ShowRewardedVideo(2);
    engine->Advance(4);
    Draw("rewarded-countdown");
    EXPECT_TRUE(Near(At(3, kHeight / 2), kPanel));
    engine->Advance(6.5);
    Draw("rewarded-granted");
    EXPECT_TRUE(engine->Ads().RewardGranted());
    // The status line turns green once the reward is paid.
    EXPECT_GT(Count(0, static_cast<int>(kHeight * 0.2f), kWidth, static_cast<int>(kHeight * 0.26f),
                    {120, 220, 120}),
              20);
}

TEST_F(AdPanelsTest, TheBannerIsAWhiteStripAtTheBottomCentreOverTheGame) {
    ads->LoadBannerAtFirst();
    ads->ShowBanner();
    engine->Advance(0.1);
    Draw("banner");
    rt::AdRect banner = engine->Ads().Layout(kWidth, kHeight).banner;
    EXPECT_TRUE(Near(At(static_cast<int>(banner.x + banner.width * 0.75f), 2), {255, 255, 255}));
    EXPECT_FALSE(Near(At(1, 2), {255, 255, 255}, 2));  // beside the strip: the game
    EXPECT_FALSE(Near(At(kWidth / 2, static_cast<int>(banner.height) + 4), {255, 255, 255}, 2));
}

}  // namespace
