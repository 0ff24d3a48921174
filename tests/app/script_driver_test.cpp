/*
 * Runs small text scripts through ScriptDriver against a real engine and checks the exit code, the
 * printed output and the effect on the scene. The fixture builds one scene with a button, a plain
 * object, a camera and a box that records its presses. Each test feeds lines through Run and then
 * inspects `taps`, `clicks`, the frame count or the two output streams. Engine and driver live for
 * a whole test, so frames and scene state carry over from one Run to the next, while line numbers
 * start again at 1. Two custom stream buffers stand in for input that never ends and input that
 * fails.
 */
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <stdexcept>
#include <streambuf>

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
    // Keeps a reference to the caller's vector, so the vector has to exist for as long as events
    // can arrive.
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
        // The callback captures `this` and fills the scene from the fixture's members. Box sits at
        // z 0 with the camera at z -10, so a tap on it has to go through the camera, whereas the
        // button is reached through the canvas.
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
        // Done here so that the objects exist before the first script line; several tests tap or
        // click without waiting a frame first.
        engine.Scenes().ProcessPending();
    }
    // Static because it is called from the constructor's initialiser list, before any member has
    // been built. The empty sink drops the engine's log text.
    static rt::EngineConfig Config() {
        rt::EngineConfig c;
        c.logSink = [](std::string_view) {};
        return c;
    }
    int Run(const std::string& script) {
        std::istringstream in(script);
        return driver.Run(in);
    }

    // Declaration order matters: members are built from top to bottom, and `driver` is constructed
    // from `engine`, `out` and `err`, so it has to come after them.
    rt::Engine engine;
    std::ostringstream out, err;
    std::vector<std::string> taps;
    ScriptDriver driver;
    int clicks = 0;
};

TEST_F(ScriptDriverTest, TapObjectPressesAndReleasesTheObjectsColliderThroughItsCamera) {
    EXPECT_EQ(Run("tap-object Box\n"), 0) << err.str();
    EXPECT_EQ(taps, (std::vector<std::string>{"down", "up"}));
    // Plain does exist, so this is a bad command and not an unknown path.
    EXPECT_EQ(Run("tap-object Plain\n"), ScriptDriver::kBadCommand);  // no collider
}

TEST_F(ScriptDriverTest, WaitAdvancesTheSimulatedClockInWholeFrames) {
    EXPECT_EQ(Run("wait 1.5  # a comment\n\nwait 0.5\n"), 0);
    // The two waits add up to 2 seconds and 120 frames, that is 60 frames for each simulated
    // second. The comment and the blank line cost nothing.
    EXPECT_EQ(engine.GetTime().FrameCount(), 120);
    EXPECT_NEAR(engine.GetTime().GameTime(), 2.0, 1e-9);
}

TEST_F(ScriptDriverTest, StatePrintsOneJsonLineWithTimeSpeedAndPrefs) {
    engine.GetStore().SetInt("DayNum", 3);
    engine.GetStore().SetString("name", "a \"quoted\" value");
    EXPECT_EQ(Run("wait 1\nstate\n"), 0);
    std::string line = out.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    // The comma is part of the search so that a time such as 1.5 or 10 cannot match.
    EXPECT_NE(line.find("\"time\":1,"), std::string::npos) << line;
    EXPECT_NE(line.find("\"gameSpeed\":1"), std::string::npos) << line;
    EXPECT_NE(line.find(R"("prefs":{"DayNum":3,"name":"a \"quoted\" value"})"), std::string::npos)
        << line;
}

TEST_F(ScriptDriverTest, PauseAndResumeReachTheGameBetweenFrames) {
    // The second pause changes nothing, so the box hears a single "pause". Neither command runs a
    // frame, which the frame count of 0 confirms.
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
    // Pressing on the centre and releasing at the corner must not count as a click, so the total
    // stays at 2.
    script << "press " << centre.x << " " << centre.y << "\nrelease 0 0\n";
    EXPECT_EQ(Run(script.str()), 0);
    EXPECT_EQ(clicks, 2);  // released away from the button
}

TEST_F(ScriptDriverTest, CloseAdTapsTheCloseButtonOfTheAdOnScreenAndNothingBelowIt) {
    EXPECT_EQ(Run("close-ad\n"), ScriptDriver::kBadCommand);
    EXPECT_NE(err.str().find("line 1: no ad with a close button is on screen"), std::string::npos);
    rt::AdSdk& ads = engine.Ads();
    ads.LoadInterstitial("is");
    // Loading takes simulated time, so the script waits before the ad is shown.
    EXPECT_EQ(Run("wait 1.1\n"), 0);
    ads.ShowInterstitial("is");
    EXPECT_EQ(Run("wait 1\nclose-ad\n"), ScriptDriver::kBadCommand);  // too soon
    // The command succeeds although the box hears nothing: exit code 0 means that the tap was
    // made, not that the object received it.
    EXPECT_EQ(Run("tap-object Box\n"), 0);
    EXPECT_TRUE(taps.empty());  // the ad covers the game
    bool hidden = false;
    ads.GetEvents().interstitialHidden = [&](const std::string&) { hidden = true; };
    // The same command failed one second after the ad appeared and works after two more, so the
    // close button comes up somewhere in between.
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
    // The button is 200 by 100, so a corner at (440, 910) puts its centre at (540, 960).
    EXPECT_NE(text.find("rect=(440.0, 910.0, 200.0, 100.0)"), std::string::npos) << text;
}

TEST_F(ScriptDriverTest, BadCommandsAndArgumentsExitTwoWithTheLineNumber) {
    // "click Plain" names an object that exists but is no widget. The "now" and extra number rows
    // check that surplus arguments are refused rather than ignored.
    const char* bad[] = {"frobnicate", "wait",     "wait -1",     "wait 1e9",  "wait nan",
                         "tap 1",      "tap a b",  "press 1 2 3", "state now", "list a b",
                         "click",      "quit now", "click Plain", "pause now", "resume 1"};
    for (const char* line : bad) {
        // `err` keeps growing across runs. Without clearing it, the check on the start of the text
        // would read the first row's message again.
        err.str("");
        EXPECT_EQ(Run(std::string("wait 0\n") + line + "\n"), ScriptDriver::kBadCommand) << line;
        EXPECT_EQ(err.str().rfind("line 2: ", 0), 0u) << line << ": " << err.str();
    }
}

TEST_F(ScriptDriverTest, AnAddedCommandGetsItsArgumentsAndItsErrorEndsTheScript) {
    std::vector<std::vector<std::string>> calls;
    // A handler reports success with an empty string and failure with the text to print. The
    // driver puts the line number and the command name in front of it.
    driver.AddCommand("greet", [&](const std::vector<std::string>& args) {
        calls.push_back(args);
        return args.empty() ? std::string("needs a name") : std::string();
    });
    EXPECT_EQ(Run("greet Ann Bo  # a comment\n"), 0) << err.str();
    EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{"Ann", "Bo"}}));
    err.str("");
    EXPECT_EQ(Run("wait 0\ngreet\nwait 5\n"), ScriptDriver::kBadCommand);
    EXPECT_EQ(err.str(), "line 2: greet: needs a name\n");
    // "wait 0" runs no frame, and "wait 5" is never reached after the error.
    EXPECT_EQ(engine.GetTime().FrameCount(), 0);
}

TEST_F(ScriptDriverTest, UnknownPathsExitThree) {
    // These scripts have no newline at the end, so this also shows that an unfinished last line is
    // still executed.
    for (const char* line : {"click Nope", "tap-object Canvas/Nope", "list Missing/Thing"}) {
        err.str("");
        EXPECT_EQ(Run(line), ScriptDriver::kUnknownPath) << line;
        EXPECT_NE(err.str().find("line 1:"), std::string::npos);
    }
}

TEST_F(ScriptDriverTest, QuitStopsTheScriptAndBinaryInputNeverHangs) {
    EXPECT_EQ(Run("quit\nwait 100\n"), 0);
    EXPECT_EQ(engine.GetTime().FrameCount(), 0);
    // The explicit length keeps the zero byte in the middle, where a plain C string would end. The
    // tenth byte is the literal's own terminator.
    std::string garbage("\x01\xff\x00\x7f junk", 10);
    EXPECT_EQ(Run(garbage), ScriptDriver::kBadCommand);
}

// Only plain decimal numbers; a typo must not turn into another number of seconds or pixels.
TEST_F(ScriptDriverTest, NumbersArePlainDecimalAndTheMessageNamesTheBadArgument) {
    // The first row spells out nearly the whole message; later rows check just the part that
    // differs, so a find is enough.
    const struct {
        std::string line;
        std::string message;
    } bad[] = {
        {"wait 0x10", "wait needs a plain decimal number of seconds from 0 to 86400, not \"0x10\""},
        {"wait +1", "not \"+1\""},
        {"wait 1e-400", "not \"1e-400\""},
        {"wait -0", "not \"-0\""},
        {"wait .5", "not \".5\""},
        {"wait 86400.5", "not \"86400.5\""},
        {"tap 1e3 5", "tap needs a plain decimal number for X, not \"1e3\""},
        {"drag 5 0x10", "drag needs a plain decimal number for Y, not \"0x10\""},
        {"release 5 +7", "for Y, not \"+7\""},
        {"tap 1000000.5 5", "tap needs X from -1000000 to 1000000, not \"1000000.5\""},
        {"press 5 -" + std::string(300, '9'), "press needs Y from -1000000 to 1000000"},
    };
    for (const auto& c : bad) {
        err.str("");
        EXPECT_EQ(Run(c.line + "\n"), ScriptDriver::kBadCommand) << c.line;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.line << ": " << err.str();
    }
    EXPECT_EQ(engine.GetTime().FrameCount(), 0);
    // Pixel coordinates may lie off the screen, below or left of it.
    EXPECT_EQ(Run("wait 0.5\npress -5 10.25\nrelease 0 -1000000\n"), 0) << err.str();
    // 30 frames come from the half second of waiting and 2 from the press and the release
    // together.
    EXPECT_EQ(engine.GetTime().FrameCount(), 32);
}

// Bytes without a newline, as from /dev/zero, read only up to the cap.
class EndlessLine : public std::streambuf {
public:
    size_t consumed = 0;

protected:
    // Hands out the same 4096-byte chunk again and again and adds it to `consumed`, which tells
    // the test how much the driver read. The return value has to be the first character of the new
    // chunk, here 'x'.
    int_type underflow() override {
        if (consumed >= kGiveUp) return traits_type::eof();  // keeps a broken cap from hanging
        consumed += chunk_.size();
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        return 'x';
    }

private:
    static constexpr size_t kGiveUp = 64u << 20;
    std::array<char, 4096> chunk_ = MakeChunk();
    static std::array<char, 4096> MakeChunk() {
        std::array<char, 4096> c;
        c.fill('x');
        return c;
    }
};

TEST_F(ScriptDriverTest, LongLinesAreRefusedWithTheirNumberAndBadWordsAreQuotedShort) {
    const std::string longest = "#" + std::string(ScriptDriver::kMaxLineBytes - 1, 'c');
    EXPECT_EQ(Run(longest + "\n" + longest + "c\nstate\n"), ScriptDriver::kBadCommand);
    EXPECT_EQ(err.str(), "line 2: longer than 65536 bytes\n");
    EXPECT_EQ(out.str(), "");

    err.str("");
    EndlessLine endless;
    std::istream in(&endless);
    EXPECT_EQ(driver.Run(in), ScriptDriver::kBadCommand);
    EXPECT_EQ(err.str(), "line 1: longer than 65536 bytes\n");
    // Input arrives in whole chunks, so the driver may read up to one chunk beyond the cap.
    EXPECT_LE(endless.consumed, ScriptDriver::kMaxLineBytes + 4096);

    const struct {
        std::string line;
        std::string message;
    } quoted[] = {
        {"fly" + std::string(1000, 'y'), "unknown command fly" + std::string(77, 'y') + "..."},
        {"click " + std::string(900, 'p'), "no object at " + std::string(80, 'p') + "..."},
        {"wait " + std::string(900, '9'), "not \"" + std::string(80, '9') + "...\""},
    };
    for (const auto& c : quoted) {
        err.str("");
        Run(c.line + "\n");
        EXPECT_TRUE(err.str().ends_with(c.message + "\n")) << err.str();
    }
}

// Hands out some script, then fails the way a disk or a directory read fails.
class FailingScript : public std::streambuf {
public:
    explicit FailingScript(std::string first) : first_(std::move(first)) {
        // The read pointers refer to `first_` itself, so they are set in the body, after the
        // string has been moved into its final place.
        setg(first_.data(), first_.data(), first_.data() + first_.size());
    }

protected:
    // Called once the text given at construction is used up, so the lines in it are delivered
    // before the failure.
    int_type underflow() override { throw std::runtime_error("Input/output error"); }

private:
    std::string first_;
};

TEST_F(ScriptDriverTest, AReadErrorEndsTheRunWithExitTwoAndTheReason) {
    FailingScript failing("state\nwait 1\n");
    std::istream in(&failing);
    EXPECT_EQ(driver.Run(in), ScriptDriver::kBadCommand);
    EXPECT_EQ(err.str(), "line 3: cannot read the script: Input/output error\n");
    EXPECT_EQ(engine.GetTime().FrameCount(), 60);
}

// The runner's signal flag: the run ends within a frame of it, in a wait or between lines.
TEST_F(ScriptDriverTest, AStopRequestEndsTheRunWithinAFrame) {
    int64_t stopAt = 30;
    // `stopAt` is captured by reference, so changing it below moves the limit without installing a
    // new check. Being stopped counts as a normal end, hence exit code 0.
    driver.SetStopCheck([&] { return engine.GetTime().FrameCount() >= stopAt; });
    EXPECT_EQ(Run("wait 86400\nwait 86400\nstate\n"), 0);
    EXPECT_EQ(engine.GetTime().FrameCount(), 30);
    EXPECT_EQ(out.str(), "");

    // The frame count is still 30 here. The tap uses frames 31 and 32, which reaches the limit, so
    // neither "state" nor "wait" runs.
    stopAt = 32;
    EXPECT_EQ(Run("tap 1 1\nstate\nwait 1\n"), 0);
    EXPECT_EQ(engine.GetTime().FrameCount(), 32);
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace app
