#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/bot/bot.h"
#include "support/game_fixture.h"

namespace {

// The bot takes a pending break and plays it with its skill for the kind shown: the line it
// prints says the game was won and paid.
TEST(BotMiniGamesTest, TheBotWinsAGameOfEachKindAndPrintsItsLine) {
    struct Case {
        int slot, dayNum;
        const char* kind;
    };
    for (const Case& c :
         {Case{0, 2, "knife"}, Case{1, 6, "drag"}, Case{3, 14, "candy"}, Case{12, 18, "stack"}}) {
        SCOPED_TRACE(c.kind);
        testsupport::GameFixture game("bot-mini");
        game.LaunchWith({{"DayNum", c.dayNum}, {"MiniGameCnt", c.slot}, {"FirstCheck", 1}});
        std::ostringstream out;
        app::bot::Bot bot(game.Engine(), out, 1);
        const rt::Time& time = game.Engine().GetTime();
        const double start = time.GameTime();
        while (out.str().find("miniGame") == std::string::npos && !bot.Done() &&
               time.GameTime() - start < 90) {
            bot.BeforeFrame();
            game.Frames(1);
        }
        EXPECT_EQ(out.str(), "{\"miniGame\":" + std::to_string(c.slot) + ",\"kind\":\"" + c.kind +
                                 "\",\"won\":true,\"money\":50}\n")
            << bot.StopReason();
    }
}

}  // namespace
