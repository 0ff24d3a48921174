/*
 * Runs the cross-promotion button on a headless engine and checks which video it picks, when it
 * hides and which link a tap opens. `Promo` puts the entry list into the engine's resources, loads
 * a scene with the button and runs one frame, so a test starts with the first pick already made.
 * Each clip is named after its entry's index, which lets a test read the pick from the player and
 * look up the link that the tap must have requested. The pick varies, so tests repeat it over
 * seeds or rounds and compare the set of videos seen.
 */
#include "services/cross_promotion.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "platform/engine.h"
#include "platform/render/video_player.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"

namespace {

using Kestrel::CPButton;
using Kestrel::CPVideoList;

// A clip of one frame, to tell the entries' videos apart.
std::shared_ptr<const rt::VideoClip> Clip(const std::string& name) {
    auto clip = std::make_shared<rt::VideoClip>();
    clip->name = name;
    clip->frames.emplace_back(2, 2);
    return clip;
}

// Entries named 0, 1, 2, ... with the given iOS and Android links.
std::shared_ptr<const CPVideoList> List(
    const std::vector<std::pair<std::string, std::string>>& links) {
    auto list = std::make_shared<CPVideoList>();
    for (size_t i = 0; i < links.size(); ++i)
        list->list.push_back(
            {std::to_string(i), links[i].first, links[i].second, Clip(std::to_string(i))});
    return list;
}

// The scene's cross-promotion button: a video player, a raw image and a button below it.
struct Promo {
    explicit Promo(std::shared_ptr<const CPVideoList> list, uint64_t seed = 1,
                   rt::PlatformKind platform = rt::PlatformKind::Desktop)
        : engine([&] {
              rt::EngineConfig c;
              c.seed = seed;
              c.device.platform = platform;
              c.logSink = [this](std::string_view l) { log.emplace_back(l); };
              return c;
          }()) {
        log.clear();  // the memory-only store announces itself
        // The list has to be in place before the scene loads, since the button makes its first
        // pick there. A null list leaves the resource out altogether.
        if (list) engine.GetResources().Add<CPVideoList>(CPVideoList::kResourceName, list);
        // The builder runs at each load of scene 0, so these pointers move to the new scene's
        // objects when a test loads it again.
        engine.Scenes().Register(0, "start", [this](rt::Scene& s) {
            rt::GameObject& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<rt::Canvas>();
            rt::GameObject& promo = s.CreateObject("CPButton", &canvas);
            player = &promo.AddComponent<rt::VideoPlayer>();
            screen = &s.CreateObject("Video", &promo).AddComponent<rt::RawImage>();
            rt::GameObject& tap = s.CreateObject("Button", &promo);
            rt::RectTransform::Of(tap).SetSizeDelta({300, 200});
            tap.AddComponent<rt::Image>();
            button = &tap.AddComponent<rt::Button>();
            cp = &promo.AddComponent<CPButton>();
        });
        engine.Scenes().LoadScene(0);
        engine.Scenes().ProcessPending();
        engine.RunFrame(rt::Engine::kHeadlessFrame);
    }
    // The name of the entry whose video plays.
    std::string Playing() const { return player->clip ? player->clip->name : ""; }

    // Declared before `engine`, because the log sink already writes here while the engine is being
    // constructed, and the engine is destroyed first.
    std::vector<std::string> log;
    rt::Engine engine;
    rt::VideoPlayer* player = nullptr;
    rt::RawImage* screen = nullptr;
    rt::Button* button = nullptr;
    CPButton* cp = nullptr;
};

TEST(CrossPromotionTest, OnlyEntriesLinkedForThisPlatformAreShown) {
    // iOS links on entries 1 and 3, Android links on 0 and 3.
    auto list = List({{"", "https://a.example/0"},
                      {"https://i.example/1", ""},
                      {"", ""},
                      {"https://i.example/3", "https://a.example/3"}});
    // Desktop goes by the iOS links, so it must show entries 1 and 3; Android must show 0 and 3.
    // Entry 2 has no link and may appear in neither set.
    for (auto [platform, linked] :
         {std::pair{rt::PlatformKind::Desktop, std::set<std::string>{"1", "3"}},
          {rt::PlatformKind::Android, std::set<std::string>{"0", "3"}}}) {
        std::set<std::string> seen;
        // Twelve seeds give twelve first picks. Together they must cover both linked entries, and
        // a single unlinked pick would make the sets differ.
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            Promo promo(list, seed, platform);
            ASSERT_TRUE(promo.player->IsPlaying());
            EXPECT_TRUE(promo.screen->Enabled());
            seen.insert(promo.Playing());
            promo.engine.Ui().Click(*promo.button);
            ASSERT_EQ(promo.engine.GetLinks().Requests().size(), 1u);
            EXPECT_EQ(
                promo.engine.GetLinks().Requests()[0],
                list->getUrl(std::stoi(promo.Playing()), platform == rt::PlatformKind::Android));
        }
        EXPECT_EQ(seen, linked);
    }
}

// Here entries exist but none has an iOS link for the desktop: only the raw image is switched off,
// while the button's object stays active.
TEST(CrossPromotionTest, WithoutALinkedEntryTheVideoHidesAfterTheTenthPickAndATapOpensNothing) {
    Promo promo(List({{"", "https://a.example/0"}, {"", "https://a.example/1"}}));
    EXPECT_FALSE(promo.screen->Enabled());
    EXPECT_FALSE(promo.player->IsPlaying());
    EXPECT_TRUE(promo.cp->Object().ActiveSelf());
    promo.engine.Ui().Click(*promo.button);
    EXPECT_TRUE(promo.engine.GetLinks().Requests().empty());
    // The message after `<<` is evaluated only when the check fails, so `front()` is not called on
    // an empty log.
    EXPECT_TRUE(promo.log.empty()) << promo.log.front();
}

// Unlike a list without a usable link, a list that is missing, empty or of the wrong type
// deactivates the whole button object.
TEST(CrossPromotionTest, WithoutAnyEntryTheButtonHides) {
    struct Case {
        const char* what;
        std::function<void(rt::Engine&)> resources;
    };
    const Case cases[] = {
        {"no list", [](rt::Engine&) {}},
        {"an empty list",
         [](rt::Engine& e) {
             e.GetResources().Add<CPVideoList>(CPVideoList::kResourceName,
                                               std::make_shared<CPVideoList>());
         }},
        {"another kind of asset",
         [](rt::Engine& e) {
             e.GetResources().Add<std::string>(CPVideoList::kResourceName,
                                               std::make_shared<std::string>("video"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Promo promo(nullptr);
        c.resources(promo.engine);
        // Woken again in a fresh scene, as the start view is when the game scene loads.
        promo.engine.Scenes().LoadScene(0);
        // `LoadScene` only asks for the load; it is carried out here, and `cp` then points to the
        // new scene's button, which sees the resource added above.
        promo.engine.Scenes().ProcessPending();
        promo.engine.RunFrame(rt::Engine::kHeadlessFrame);
        EXPECT_FALSE(promo.cp->Object().ActiveSelf());
        EXPECT_EQ(promo.cp->_mediaIndex, 0);
    }
}

TEST(CrossPromotionTest, ComingBackToTheAppOrShowingTheButtonAgainPicksAVideoAfresh) {
    Promo promo(List({{"https://i.example/0", ""}, {"https://i.example/1", ""}}));
    std::set<std::string> seen{promo.Playing()};
    for (int i = 0; i < 12; ++i) {
        // Lets the video run on for half a second, so that a time of 0 below proves a restart.
        promo.engine.Advance(0.5);
        if (i % 2 == 0) {
            promo.engine.SetApplicationPaused(true);
            promo.engine.SetApplicationPaused(false);
        } else {
            promo.cp->Object().SetActive(false);
            promo.cp->Object().SetActive(true);
        }
        EXPECT_EQ(promo.player->Time(), 0);  // started again
        seen.insert(promo.Playing());
    }
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(seen, (std::set<std::string>{"0", "1"}));
}

// The refused link is counted but never becomes a request.
TEST(CrossPromotionTest, OnlyWebLinksOpen) {
    Promo promo(List({{"javascript:alert(1)", ""}}));
    promo.engine.Ui().Click(*promo.button);
    EXPECT_TRUE(promo.engine.GetLinks().Requests().empty());
    EXPECT_EQ(promo.engine.GetLinks().RefusedCount(), 1);
}

}  // namespace
