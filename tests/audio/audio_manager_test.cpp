// The sound effects: what each game event plays, the food sounds' delays, the sound setting
// that silences everything at once, and the vibration setting that gates every pulse.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "controls/touch_manager.h"
#include "controls/ux_manager.h"
#include "food/food_object.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/sdk/haptics.h"
#include "scene/game_scenes.h"
#include "support/play_field.h"
#include "ui/ui_manager.h"

namespace {

using testsupport::At;
using testsupport::Click;
using testsupport::GameFixture;
using testsupport::Tap;
using testsupport::Until;

constexpr const char* kShrimp = "PlayField/Shelves/BoxSet0/Foods/Shrimp11";

AudioManager& Audio() {
    return *AudioManager::instance;
}

std::vector<std::string> Heard(GameFixture& game) {
    std::vector<std::string> clips;
    for (const rt::PlayRecord& record : game.Engine().Audio().PlayLog())
        clips.push_back(record.clip);
    game.Engine().Audio().ClearPlayLog();
    return clips;
}

// Opens the truck panel, buys a truck, picks a shrimp and grills it, with sound on or off, and
// returns what was heard at each step, in order.
std::vector<std::vector<std::string>> PlayEvents(bool soundOn) {
    GameFixture game(soundOn ? "sounds-on" : "sounds-off");
    game.LaunchWith({{"AudioState", soundOn ? 0 : 1}, {"Money", 300}});
    std::vector<std::vector<std::string>> steps;
    Heard(game);
    Click(game, At(game, "Interface/StartView/Menu/TrucksBtn"));
    steps.push_back(Heard(game));
    UIManager::instance->SelectTruck(1);
    UIManager::instance->BuyTruck();
    game.Seconds(2);  // the coins fly out and arrive
    steps.push_back(Heard(game));
    UIManager::instance->ExitUIPanel(UIManager::instance->truckPanel);

    testsupport::StartDay(game);
    Heard(game);
    auto& shrimp = dynamic_cast<FoodObject&>(testsupport::Food(game, kShrimp));
    Tap(game, shrimp.Object());
    steps.push_back(Heard(game));
    Click(game, At(game, "Interface/InGame/GrillPanel/ThreeSlots"));
    Until(
        game, [&] { return !shrimp.isFirst; }, 3);
    steps.push_back(Heard(game));
    return steps;
}

TEST(SoundTest, EachGameEventPlaysItsSoundOnceAndNoneWhileSoundIsOff) {
    using Clips = std::vector<std::string>;
    // The purchase's coins vanish into the big coin without the arrival's sound; the grill's
    // button is a destination, whose sound is the food's move.
    EXPECT_EQ(PlayEvents(true),
              (std::vector<Clips>{{"click"}, {"truck", "coins"}, {"touch"}, {"move", "sizzle"}}));
    EXPECT_EQ(PlayEvents(false), (std::vector<Clips>{{}, {}, {}, {}}));
}

TEST(SoundTest, TheBoardsAndTheFryerSoundAfterTheirDelays) {
    GameFixture game("station-sounds");
    ASSERT_TRUE(scene::ShowDay(game.Engine(), 3));  // both boards and the one-basket fryer
    UXManager::instance->StartStageTimer();
    game.Seconds(1.6);
    Heard(game);
    Tap(game, At(game, "PlayField/Shelves/BoxSet1/Foods/Tomato11"));
    EXPECT_EQ(Heard(game), std::vector<std::string>{"touch"});
    Click(game, At(game, "Interface/InGame/ChoppingBtn0"));
    EXPECT_EQ(Heard(game), std::vector<std::string>{"move"});
    game.Seconds(1.35);
    EXPECT_EQ(Heard(game), std::vector<std::string>{"chop"});
    Tap(game, At(game, "PlayField/Shelves/BoxSet1/Foods/Shrimp11"));
    Click(game, At(game, "Interface/InGame/FriedBtn0/Baskets"));
    EXPECT_EQ(Heard(game), (std::vector<std::string>{"touch", "move"}));
    game.Seconds(1.05);
    EXPECT_EQ(Heard(game), std::vector<std::string>{"fryer"});
}

TEST(SoundTest, FoodSoundsWaitTheirDelayOfGameTime) {
    GameFixture game("food-delays");
    const std::pair<int, const char*> sounds[] = {{1, "chop"},   {2, "fryer"}, {3, "sushi"},
                                                  {4, "sushi2"}, {5, "pour"},  {6, "waffle"},
                                                  {7, "candy"}};
    const double delays[] = {1.3, 1.0, 1.4, 1.4, 2.4, 5.2, 5.2};
    rt::AudioSystem& audio = game.Engine().Audio();
    for (size_t i = 0; i < std::size(sounds); ++i) {
        SCOPED_TRACE(sounds[i].second);
        audio.ClearPlayLog();
        Audio().OnPlayFoodSound(sounds[i].first);
        game.Seconds(delays[i] - 0.05);
        EXPECT_EQ(audio.PlayCount(sounds[i].second), 0);
        game.Seconds(0.1);
        EXPECT_EQ(audio.PlayCount(sounds[i].second), 1);
    }
    // Two requests half a second apart restart the sound twice, at 1.3 and 1.8 s.
    audio.ClearPlayLog();
    Audio().OnPlayFoodSound(1);
    game.Seconds(0.5);
    Audio().OnPlayFoodSound(1);
    game.Seconds(0.85);
    EXPECT_EQ(audio.PlayCount("chop"), 1);
    game.Seconds(0.5);
    EXPECT_EQ(audio.PlayCount("chop"), 2);
    // Numbers without a delayed food sound, and interface numbers outside the group, play nothing.
    audio.ClearPlayLog();
    for (int n : {8, 9, 10, -1, 11})
        Audio().OnPlayFoodSound(n);
    for (int n : {-1, 8})
        Audio().OnUISound(n);
    Audio().OnPersonSound(1);
    Audio().OnMiniGameSound(1, false);
    game.Seconds(6);
    EXPECT_TRUE(audio.PlayLog().empty());
}

TEST(SoundTest, SwitchingSoundOffSilencesWhatPlaysAndWhatWaits) {
    GameFixture game("sound-off");
    rt::AudioSystem& audio = game.Engine().Audio();
    Audio().OnMiniGameSound(0, false);  // the knife loops until stopped
    Audio().OnPlayFoodSound(5);
    game.Seconds(1);
    ASSERT_TRUE(Audio().minigameAudioSet[0]->IsPlaying());
    audio.ClearPlayLog();
    Audio().SetAudioState();
    EXPECT_FALSE(Audio().minigameAudioSet[0]->IsPlaying());
    EXPECT_EQ(audio.PlayingCount(), 0);
    Audio().OnUISound(5);
    Audio().OnMoveObjSound();
    Audio().OnObjTouchSound();
    game.Seconds(3);  // past the juice's delay
    EXPECT_TRUE(audio.PlayLog().empty());
    // Back on, the sounds play again.
    Audio().SetAudioState();
    EXPECT_EQ(game.Store().GetInt("AudioState", 1), 0);
    Audio().OnUISound(5);
    EXPECT_EQ(audio.PlayCount("click"), 1);
}

TEST(HapticsTest, NoPulseWhileVibrationIsOff) {
    for (bool vibrate : {true, false}) {
        SCOPED_TRACE(vibrate);
        GameFixture game("haptics");
        game.LaunchWith({{"VibrateState", vibrate ? 0 : 1}});
        testsupport::StartDay(game);
        rt::Haptics& haptics = game.Engine().GetHaptics();
        haptics.ResetCounts();
        auto& shrimp = testsupport::Food(game, kShrimp);
        Tap(game, shrimp.Object());
        EXPECT_EQ(haptics.MediumCount(), vibrate ? 1 : 0);
        EXPECT_EQ(haptics.HeavyCount(), 0);
    }
}

}  // namespace
