// Every key of the store holding what a damaged or tampered store can hold: the extremes of an
// integer, a text where a number belongs and a number where a text belongs, empty and huge texts.
// The game must start, play a day with its adverts, pay it out and keep it, never crash.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "core/event_manager.h"
#include "core/prefs.h"
#include "core/stage_manager.h"
#include "services/ads_manager.h"
#include "support/game_fixture.h"
#include "support/play_field.h"
#include "ui/ui_manager.h"

namespace {

using testsupport::GameFixture;

void EveryIntKey(const std::function<void(const char*)>& damage) {
    for (const Prefs::IntKey& key : Prefs::AllIntKeys())
        damage(key.name);
}

void EveryStringKey(const std::function<void(const char*)>& damage) {
    for (const Prefs::StringKey& key : Prefs::AllStringKeys())
        damage(key.name);
}

// Texts with every kind of byte, a mebibyte long.
std::string HugeText() {
    std::string text;
    for (int i = 0; text.size() < (1u << 20); ++i)
        text += static_cast<char>(i % 256);
    return text;
}

TEST(StoredValuesTest, EveryKeyHoldingAnyValueStillPlaysPaysAndKeepsTheDay) {
    struct Case {
        const char* what;
        std::function<void(rt::Store&)> damage;
        int dayPlayed;    // the day index the game plays (a stored one out of range is mended)
        int moneyBefore;  // the balance the game reads
        int shownDayBefore;
    };
    const auto ints = [](int value) {
        return
            [value](rt::Store& s) { EveryIntKey([&](const char* key) { s.SetInt(key, value); }); };
    };
    const auto texts = [](std::string value) {
        return [value](rt::Store& s) {
            EveryStringKey([&](const char* key) { s.SetString(key, value); });
        };
    };
    const auto intsAsText = [](std::string value) {
        return [value](rt::Store& s) {
            EveryIntKey([&](const char* key) { s.SetString(key, value); });
        };
    };
    const auto textsAsInt = [](int value) {
        return [value](rt::Store& s) {
            EveryStringKey([&](const char* key) { s.SetInt(key, value); });
        };
    };
    const Case cases[] = {
        {"every integer key at the largest integer", ints(INT_MAX), 16, INT_MAX, INT_MAX},
        // A balance below 0 is read as 0.
        {"every integer key at the smallest integer", ints(INT_MIN), 0, 0, INT_MIN},
        {"every integer key at -1", ints(-1), 0, 0, -1},
        {"every integer key holding a text", intsAsText("12"), 0, 0, 1},
        {"every integer key holding an empty text", intsAsText(""), 0, 0, 1},
        {"every text key holding an integer", textsAsInt(-7), 0, 0, 1},
        {"every text key empty", texts(""), 0, 0, 1},
        {"every text key a mebibyte of every byte", texts(HugeText()), 0, 0, 1},
        {"every text key a number out of range", texts("99999999999999999999999999"), 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameFixture game("stored-values");
        c.damage(game.Store());
        game.Launch();
        StageManager& stage = *StageManager::instance;
        AdsManager& ads = *AdsManager::instance;
        ASSERT_EQ(stage.dayNum, c.dayPlayed);
        // An interstitial, then a day whose receipt is tripled by a rewarded advert.
        ads.LoadRewardedAdAtFirst();
        game.Seconds(1.2);
        ads.ShowInterstitial();
        game.Seconds(3.1);
        EXPECT_TRUE(game.Engine().Ads().Close());
        game.Frames(1);
        testsupport::StartDay(game);
        UIManager::instance->UpdateMoney(45, 0);
        game.Seconds(2.2);
        EventManager::instance->OnRVClearEvent();
        game.Seconds(10.2);
        EXPECT_TRUE(game.Engine().Ads().Close());
        game.Frames(1);
        game.Seconds(2);
        // Started again, the game is on the next day with the money, as large as it can be.
        game.Launch();
        EXPECT_EQ(StageManager::instance->dayNum, c.dayPlayed + 1);
        EXPECT_EQ(StageManager::instance->fBDayNum,
                  c.shownDayBefore == INT_MAX ? INT_MAX : c.shownDayBefore + 1);
        const long long paid = static_cast<long long>(c.moneyBefore) + 201;
        EXPECT_EQ(UIManager::instance->money, paid > INT_MAX ? INT_MAX : paid);
    }
}

}  // namespace
