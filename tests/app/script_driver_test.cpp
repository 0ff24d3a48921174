#include <gtest/gtest.h>

#include <sstream>

#include "app/script_driver.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"

namespace app {
namespace {

// Records the presses and releases it receives on its collider, and the application pauses.
class Tappable : public rt::Behaviour {
public:
    explicit Tappable(std::vector<std::string>& taps) : taps_(taps) {}

protected:
    void OnPointerDown() override { taps_.push_back("down"); }
    void OnPointerUp() override { taps_.push_back("up"); }
    void OnApplicationPause(bool paused) override { taps_.push_back(paused ? "pause" : "resume"); }

private:
    std::vector<std::string>& taps_;
};

class ScriptDriverTest : public ::testing::Test {
protected:
    ScriptDriverTest() : engine(Config()), driver(engine, out, err) {
        engine.Scenes().Register(0, "test", [this](rt::Scene& s) {
            rt::GameObject& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<rt::Canvas>();
            rt::GameObject& button = s.CreateObject("Button", &canvas);
            rt::RectTransform::Of(button).SetSizeDelta({200, 100});
            button.AddComponent<rt::Image>();
            button.AddComponent<rt::Button>().onClick.AddListener([this] { ++clicks; });
            s.CreateObject("Plain").SetLocalPosition({1, 2, 3});
            rt::GameObject& cam = s.CreateObject("Camera");
            cam.SetLocalPosition({0, 0, -10});
            cam.AddComponent<rt::Camera>();
            rt::GameObject& box = s.CreateObject("Box");
            box.SetLocalPosition({1, 1, 0});
            box.AddComponent<rt::BoxCollider>();
            box.AddComponent<Tappable>(taps);
        });
        engine.Scenes().LoadScene(0);
        engine.Scenes().ProcessPending();
    }
    static rt::EngineConfig Config() {
        rt::EngineConfig c;
        c.logSink = [](std::string_view) {};
        return c;
    }
    int Run(const std::string& script) {
        std::istringstream in(script);
        return driver.Run(in);
    }

    rt::Engine engine;
    std::ostringstream out, err;
    std::vector<std::string> taps;
    ScriptDriver driver;
    int clicks = 0;
};

TEST_F(ScriptDriverTest, TapObjectPressesAndReleasesTheObjectsColliderThroughItsCamera) {
    EXPECT_EQ(Run("tap-object Box\n"), 0) << err.str();
    EXPECT_EQ(taps, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(Run("tap-object Plain\n"), ScriptDriver::kBadCommand);  // no collider
}

TEST_F(ScriptDriverTest, WaitAdvancesTheSimulatedClockInWholeFrames) {
    EXPECT_EQ(Run("wait 1.5  # a comment\n\nwait 0.5\n"), 0);
    EXPECT_EQ(engine.GetTime().FrameCount(), 120);
    EXPECT_NEAR(engine.GetTime().GameTime(), 2.0, 1e-9);
}

TEST_F(ScriptDriverTest, StatePrintsOneJsonLineWithTimeSpeedAndPrefs) {
    engine.GetStore().SetInt("DayNum", 3);
    engine.GetStore().SetString("name", "a \"quoted\" value");
    EXPECT_EQ(Run("wait 1\nstate\n"), 0);
    std::string line = out.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    EXPECT_NE(line.find("\"time\":1,"), std::string::npos) << line;
    EXPECT_NE(line.find("\"gameSpeed\":1"), std::string::npos) << line;
    EXPECT_NE(line.find(R"("prefs":{"DayNum":3,"name":"a \"quoted\" value"})"), std::string::npos)
        << line;
}

TEST_F(ScriptDriverTest, PauseAndResumeReachTheGameBetweenFrames) {
    EXPECT_EQ(Run("pause\npause\nstate\nresume\n"), 0) << err.str();
    EXPECT_EQ(taps, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(engine.GetTime().FrameCount(), 0);
    EXPECT_NE(out.str().find("\"applicationPaused\":true"), std::string::npos) << out.str();
    EXPECT_FALSE(engine.ApplicationPaused());
}

TEST_F(ScriptDriverTest, ClickPressesAndReleasesAtTheWidgetCentre) {
    EXPECT_EQ(Run("click Canvas/Button\nclick Canvas/Button\n"), 0);
    EXPECT_EQ(clicks, 2);
    rt::Vector2 centre = engine.ActiveScene()
                             .Find("Canvas/Button")
                             ->GetComponent<rt::RectTransform>()
                             ->ScreenCenter();
    std::ostringstream script;
    script << "press " << centre.x << " " << centre.y << "\nrelease 0 0\n";
    EXPECT_EQ(Run(script.str()), 0);
    EXPECT_EQ(clicks, 2);  // released away from the button
}

TEST_F(ScriptDriverTest, CloseAdTapsTheCloseButtonOfTheAdOnScreenAndNothingBelowIt) {
    EXPECT_EQ(Run("close-ad\n"), ScriptDriver::kBadCommand);
    EXPECT_NE(err.str().find("line 1: no ad with a close button is on screen"), std::string::npos);
    rt::AdSdk& ads = engine.Ads();
    ads.LoadInterstitial("is");
    EXPECT_EQ(Run("wait 1.1\n"), 0);
    ads.ShowInterstitial("is");
    EXPECT_EQ(Run("wait 1\nclose-ad\n"), ScriptDriver::kBadCommand);  // too soon
    EXPECT_EQ(Run("tap-object Box\n"), 0);
    EXPECT_TRUE(taps.empty());  // the ad covers the game
    bool hidden = false;
    ads.GetEvents().interstitialHidden = [&](const std::string&) { hidden = true; };
    EXPECT_EQ(Run("wait 2\nclose-ad\n"), 0) << err.str();
    EXPECT_FALSE(ads.IsShowingAd());
    EXPECT_TRUE(hidden);  // the game has heard of it when the command returns
    EXPECT_EQ(Run("tap-object Box\n"), 0);
    EXPECT_EQ(taps, (std::vector<std::string>{"down", "up"}));
}

TEST_F(ScriptDriverTest, ListShowsPathActivityLayerTagPositionAndWidgetRects) {
    EXPECT_EQ(Run("list Plain\nlist Canvas\n"), 0);
    std::string text = out.str();
    EXPECT_NE(text.find("Plain active=1 layer=0 tag=Untagged pos=(1.000, 2.000, 3.000)\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Canvas/Button active=1"), std::string::npos) << text;
    EXPECT_NE(text.find("rect=(440.0, 910.0, 200.0, 100.0)"), std::string::npos) << text;
}

TEST_F(ScriptDriverTest, BadCommandsAndArgumentsExitTwoWithTheLineNumber) {
    const char* bad[] = {"frobnicate", "wait",     "wait -1",     "wait 1e9",  "wait nan",
                         "tap 1",      "tap a b",  "press 1 2 3", "state now", "list a b",
                         "click",      "quit now", "click Plain", "pause now", "resume 1"};
    for (const char* line : bad) {
        err.str("");
        EXPECT_EQ(Run(std::string("wait 0\n") + line + "\n"), ScriptDriver::kBadCommand) << line;
        EXPECT_EQ(err.str().rfind("line 2: ", 0), 0u) << line << ": " << err.str();
    }
}

TEST_F(ScriptDriverTest, UnknownPathsExitThree) {
    for (const char* line : {"click Nope", "tap-object Canvas/Nope", "list Missing/Thing"}) {
        err.str("");
        EXPECT_EQ(Run(line), ScriptDriver::kUnknownPath) << line;
        EXPECT_NE(err.str().find("line 1:"), std::string::npos);
    }
}

TEST_F(ScriptDriverTest, QuitStopsTheScriptAndBinaryInputNeverHangs) {
    EXPECT_EQ(Run("quit\nwait 100\n"), 0);
    EXPECT_EQ(engine.GetTime().FrameCount(), 0);
    std::string garbage("\x01\xff\x00\x7f junk", 10);
    EXPECT_EQ(Run(garbage), ScriptDriver::kBadCommand);
}

}  // namespace
}  // namespace app
