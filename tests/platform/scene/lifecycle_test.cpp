#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine_fixture.h"

namespace rt {
namespace {

using Calls = std::vector<std::string>;

// Records every hook it receives as "<tag>.<hook>".
class Recorder : public Behaviour {
public:
    Recorder(Calls& calls, std::string tag) : calls_(calls), tag_(std::move(tag)) {}
    std::function<void()> onUpdate;
    std::function<void()> onPause;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        Note(paused ? "Pause" : "Resume");
        if (paused && onPause) onPause();
    }

private:
    void Note(const char* hook) { calls_.push_back(tag_ + "." + hook); }
    Calls& calls_;
    std::string tag_;
};

// Declared before the engine so that the record outlives the scene's goodbye calls.
struct CallLog {
    Calls calls;
};

class LifecycleTest : public ::testing::Test, protected CallLog, public testing::EngineFixture {};

TEST_F(LifecycleTest, SceneLoadWakesInSceneOrderThenStartsBeforeTheFirstUpdate) {
    Load([&](Scene& s) {
        GameObject& a = s.CreateObject("A");
        a.AddComponent<Recorder>(calls, "a1");
        a.AddComponent<Recorder>(calls, "a2");
        GameObject& hidden = s.CreateObject("Hidden");
        hidden.AddComponent<Recorder>(calls, "h");
        hidden.SetActive(false);
        s.CreateObject("C", &a).AddComponent<Recorder>(calls, "c");
    });
    EXPECT_EQ(calls, (Calls{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "c.Awake",
                            "c.OnEnable"}));
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls,
              (Calls{"a1.Start", "a2.Start", "c.Start", "a1.Update", "a2.Update", "c.Update"}));
}

TEST_F(LifecycleTest, ApplicationPauseReachesEveryWokenBehaviourOnceInAttachOrder) {
    Recorder* a = nullptr;
    Recorder* b = nullptr;
    Load([&](Scene& s) {
        GameObject& first = s.CreateObject("First");
        GameObject& second = s.CreateObject("Second");
        a = &second.AddComponent<Recorder>(calls, "a");  // attached first, woken second
        b = &first.AddComponent<Recorder>(calls, "b");
        s.CreateObject("Off").AddComponent<Recorder>(calls, "off").SetEnabled(false);
        GameObject& hidden = s.CreateObject("Hidden");
        hidden.AddComponent<Recorder>(calls, "h");  // never wakes
        hidden.SetActive(false);
    });
    Frames(1);
    calls.clear();
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(true);  // no change: nothing is sent
    engine.SetApplicationPaused(false);
    EXPECT_EQ(calls,
              (Calls{"a.Pause", "b.Pause", "off.Pause", "a.Resume", "b.Resume", "off.Resume"}));
    // A hook may remove a behaviour that comes later: that one is skipped.
    calls.clear();
    a->onPause = [&] { b->Object().DestroyComponent(*b); };
    engine.SetApplicationPaused(true);
    EXPECT_EQ(calls, (Calls{"a.Pause", "off.Pause"}));
}

TEST_F(LifecycleTest, ObjectHiddenAtLoadWakesWhenShownAndStartsInTheNextFrame) {
    Scene& s = Load([&](Scene& s) {
        GameObject& hidden = s.CreateObject("Hidden");
        hidden.AddComponent<Recorder>(calls, "h");
        hidden.SetActive(false);
        s.CreateObject("Trigger").AddComponent<Recorder>(calls, "t");
    });
    auto* trigger = s.Find("Trigger")->GetComponent<Recorder>();
    trigger->onUpdate = [&] {
        s.Find("Hidden")->SetActive(true);
        trigger->onUpdate = nullptr;
    };
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (Calls{"t.Start", "t.Update", "h.Awake", "h.OnEnable"}));
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (Calls{"h.Start", "h.Update", "t.Update"}));
}

TEST_F(LifecycleTest, HidingAnAncestorDisablesAndShowingEnablesWithoutWakingAgain) {
    Scene& s = Load([&](Scene& s) {
        GameObject& root = s.CreateObject("Root");
        s.CreateObject("Child", &root).AddComponent<Recorder>(calls, "c");
    });
    Frames(1);
    calls.clear();
    s.Find("Root")->SetActive(false);
    EXPECT_FALSE(s.Find("Root/Child")->ActiveInHierarchy());
    EXPECT_TRUE(s.Find("Root/Child")->ActiveSelf());
    s.Find("Root")->SetActive(true);
    Frames(1);
    EXPECT_EQ(calls, (Calls{"c.OnDisable", "c.OnEnable", "c.Update"}));
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButNeitherEnablesNorStartsUntilEnabled) {
    Scene& s = Load([&](Scene& s) {
        s.CreateObject("A").AddComponent<Recorder>(calls, "a").SetEnabled(false);
    });
    Frames(2);
    EXPECT_EQ(calls, (Calls{"a.Awake"}));
    s.Find("A")->GetComponent<Recorder>()->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndExpiresReferences) {
    Scene& s = Load([&](Scene& s) { s.CreateObject("A").AddComponent<Recorder>(calls, "a"); });
    GameObject* a = s.Find("A");
    Ref<Recorder> ref = a->GetComponent<Recorder>();
    Frames(1);
    calls.clear();
    s.Destroy(*a);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Frames(1);
    EXPECT_EQ(calls, (Calls{"a.Update", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(s.Find("A"), nullptr);
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeWakesAtOnce) {
    Scene& s = Load([&](Scene& s) { s.CreateObject("A"); });
    s.Find("A")->AddComponent<Recorder>(calls, "late");
    EXPECT_EQ(calls, (Calls{"late.Awake", "late.OnEnable"}));
    Frames(1);
    EXPECT_EQ(calls.back(), "late.Update");
}

// Overrides none of the per-frame hooks.
class Quiet : public Behaviour {};

TEST_F(LifecycleTest, UpdatesKeepAttachOrderAsBehavioursWithAndWithoutOneComeAndGo) {
    Scene& s = Load([&](Scene& s) {
        GameObject& a = s.CreateObject("A");
        a.AddComponent<Quiet>();
        a.AddComponent<Recorder>(calls, "a");
        s.CreateObject("Q").AddComponent<Quiet>();
        s.CreateObject("B").AddComponent<Recorder>(calls, "b");
    });
    GameObject& a = *s.Find("A");
    Frames(2);
    // One added during an update takes part from the next frame; destroyed ones leave at the
    // end of theirs.
    bool added = false;
    a.GetComponent<Recorder>()->onUpdate = [&] {
        if (added) return;
        added = true;
        s.CreateObject("C").AddComponent<Recorder>(calls, "c");
        s.Find("Q")->AddComponent<Quiet>();
    };
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (Calls{"a.Update", "c.Awake", "c.OnEnable", "b.Update"}));
    calls.clear();
    a.DestroyComponent(*a.GetComponent<Quiet>());
    s.Destroy(*s.Find("B"));
    Frames(1);
    EXPECT_EQ(calls,
              (Calls{"c.Start", "a.Update", "b.Update", "c.Update", "b.OnDisable", "b.OnDestroy"}));
    calls.clear();
    s.Find("Q")->AddComponent<Recorder>(calls, "q");
    Frames(1);
    EXPECT_EQ(calls,
              (Calls{"q.Awake", "q.OnEnable", "q.Start", "a.Update", "c.Update", "q.Update"}));
}

TEST_F(LifecycleTest, ReloadSaysGoodbyeBeforeTheNewSceneWakesAndKeepsSurvivors) {
    engine.Scenes().Register(
        1, "next", [&](Scene& s) { s.CreateObject("New").AddComponent<Recorder>(calls, "new"); });
    Scene& first = Load([&](Scene& s) {
        s.CreateObject("Old").AddComponent<Recorder>(calls, "old");
        GameObject& keeper = s.CreateObject("Keeper");
        keeper.AddComponent<Recorder>(calls, "keep");
        s.DontDestroyOnLoad(keeper);
    });
    (void)first;
    Frames(1);
    calls.clear();
    engine.Scenes().LoadScene(1);
    Frames(1);
    EXPECT_EQ(calls, (Calls{"old.Update", "keep.Update", "old.OnDisable", "old.OnDestroy",
                            "new.Awake", "new.OnEnable"}));
    EXPECT_NE(engine.ActiveScene().Find("Keeper"), nullptr);
    EXPECT_EQ(engine.ActiveScene().Find("Old"), nullptr);
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (Calls{"new.Start", "new.Update", "keep.Update"}));
}

TEST_F(LifecycleTest, BackgroundLoadWaitsUntilActivationIsAllowed) {
    Load([&](Scene& s) { s.CreateObject("Splash"); });
    engine.Scenes().Register(
        1, "game", [&](Scene& s) { s.CreateObject("Game").AddComponent<Recorder>(calls, "game"); });
    auto op = engine.Scenes().LoadSceneAsync(1);
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    Frames(30);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(engine.ActiveScene().Find("Splash"), nullptr);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(calls, (Calls{"game.Awake", "game.OnEnable"}));
    EXPECT_EQ(engine.ActiveScene().Find("Splash"), nullptr);
}

TEST_F(LifecycleTest, FindByTypeSeesOnlyActiveObjectsInSceneOrder) {
    Scene& s = Load([&](Scene& s) {
        s.CreateObject("A").AddComponent<Recorder>(calls, "a");
        GameObject& b = s.CreateObject("B");
        b.AddComponent<Recorder>(calls, "b");
        b.SetActive(false);
        s.CreateObject("C").AddComponent<Recorder>(calls, "c");
    });
    auto found = s.FindObjectsOfType<Recorder>();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(&found[0]->Object(), s.Find("A"));
    EXPECT_EQ(&found[1]->Object(), s.Find("C"));
    s.Find("A")->SetActive(false);
    EXPECT_EQ(&s.FindObjectOfType<Recorder>()->Object(), s.Find("C"));
}

TEST_F(LifecycleTest, SiblingNamesStayUniqueSoPathsAreStable) {
    Scene& s = Load([&](Scene& s) {
        GameObject& shelf = s.CreateObject("Shelf");
        s.CreateObject("Tomato", &shelf);
        s.CreateObject("Tomato", &shelf);
    });
    EXPECT_EQ(s.Find("Shelf")->GetChild(1)->Path(), "Shelf/Tomato_2");
    EXPECT_EQ(s.Find("Shelf/Tomato_2"), s.Find("Shelf")->GetChild(1));
    EXPECT_EQ(s.Find("Shelf")->GetChild(2), nullptr);
    EXPECT_EQ(s.Find("Shelf")->GetChild(-1), nullptr);
}

}  // namespace
}  // namespace rt
