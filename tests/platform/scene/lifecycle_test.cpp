/*
 * Checks the order in which the engine calls the hooks of behaviours through loading, frames,
 * hiding, disabling, destroying and scene changes. Behaviours append their tag and hook to one
 * shared list, and the tests change the scene, run frames and compare that list with the expected
 * one. Many tests clear the list after loading, so that only the calls of the step under test
 * remain. A table of cases then runs changes made in the middle of a walk over the behaviours,
 * once for each of the three per-frame hooks.
 */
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
    // Keeps a reference to the list, so the list must live until the last OnDestroy has been
    // noted.
    Recorder(Calls& calls, std::string tag) : calls_(calls), tag_(std::move(tag)) {}
    std::function<void()> onUpdate;
    std::function<void()> onPause;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // Runs after the note, so whatever the action sets off is recorded behind this "Update".
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        Note(paused ? "Pause" : "Resume");
        // The action belongs to pausing only; resuming is just noted.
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

// Base classes are destroyed in reverse order, so CallLog has to stay ahead of EngineFixture in
// this list.
class LifecycleTest : public ::testing::Test, protected CallLog, public testing::EngineFixture {};

TEST_F(LifecycleTest, SceneLoadWakesInSceneOrderThenStartsBeforeTheFirstUpdate) {
    Load([&](Scene& s) {
        GameObject& a = s.CreateObject("A");
        a.AddComponent<Recorder>(calls, "a1");
        a.AddComponent<Recorder>(calls, "a2");
        GameObject& hidden = s.CreateObject("Hidden");
        hidden.AddComponent<Recorder>(calls, "h");
        // Hidden while the scene is still being built. Waking waits until the building is done, so
        // "h" never gets a call here.
        hidden.SetActive(false);
        s.CreateObject("C", &a).AddComponent<Recorder>(calls, "c");
    });
    // Awake and OnEnable come as a pair for one component before the next one wakes.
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
        // Disabled but on an active object, so it wakes and gets the pause calls like the others.
        s.CreateObject("Off").AddComponent<Recorder>(calls, "off").SetEnabled(false);
        GameObject& hidden = s.CreateObject("Hidden");
        hidden.AddComponent<Recorder>(calls, "h");  // never wakes
        hidden.SetActive(false);
    });
    Frames(1);
    // Drops the calls of loading and of the first frame.
    calls.clear();
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(true);  // no change: nothing is sent
    engine.SetApplicationPaused(false);
    EXPECT_EQ(calls,
              (Calls{"a.Pause", "b.Pause", "off.Pause", "a.Resume", "b.Resume", "off.Resume"}));
    // A hook may remove a behaviour that comes later: that one is skipped.
    calls.clear();
    // Takes b away while the pause is being handed round, after a's turn and before b's.
    a->onPause = [&] { b->Object().DestroyComponent(*b); };
    engine.SetApplicationPaused(true);
    // b is passed over at once and "off" still gets its turn. At this point b's OnDisable and
    // OnDestroy are not in the list yet.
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
    // Shows the hidden object from inside an update, then clears itself so that this happens only
    // once.
    trigger->onUpdate = [&] {
        s.Find("Hidden")->SetActive(true);
        trigger->onUpdate = nullptr;
    };
    calls.clear();
    Frames(1);
    // h wakes in the middle of t's update, but its Start and first Update wait for the next frame.
    EXPECT_EQ(calls, (Calls{"t.Start", "t.Update", "h.Awake", "h.OnEnable"}));
    calls.clear();
    Frames(1);
    // h now updates ahead of t because it was attached first, even though it woke later.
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
    // Hiding the root leaves the child's own flag on; it is the chain of parents that makes the
    // child inactive. That is why showing the root brings the child back with no call on the
    // child.
    EXPECT_FALSE(s.Find("Root/Child")->ActiveInHierarchy());
    EXPECT_TRUE(s.Find("Root/Child")->ActiveSelf());
    s.Find("Root")->SetActive(true);
    Frames(1);
    // No second Awake or Start: both have already run and are not repeated when the object is
    // shown again.
    EXPECT_EQ(calls, (Calls{"c.OnDisable", "c.OnEnable", "c.Update"}));
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButNeitherEnablesNorStartsUntilEnabled) {
    Scene& s = Load([&](Scene& s) {
        s.CreateObject("A").AddComponent<Recorder>(calls, "a").SetEnabled(false);
    });
    Frames(2);
    // Awake depends only on the object being active, while OnEnable, Start and Update need the
    // behaviour enabled too.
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
    // From here on the raw pointer `a` is good only until the frame ends; the Ref can still be
    // asked afterwards.
    s.Destroy(*a);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Frames(1);
    // The object gets the update of its last frame before the two goodbye calls.
    EXPECT_EQ(calls, (Calls{"a.Update", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(s.Find("A"), nullptr);
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeWakesAtOnce) {
    Scene& s = Load([&](Scene& s) { s.CreateObject("A"); });
    s.Find("A")->AddComponent<Recorder>(calls, "late");
    // No frame has run yet: outside a load, adding a component wakes it before the call returns.
    EXPECT_EQ(calls, (Calls{"late.Awake", "late.OnEnable"}));
    Frames(1);
    EXPECT_EQ(calls.back(), "late.Update");
}

// Overrides none of the per-frame hooks.
class Quiet : public Behaviour {};

TEST_F(LifecycleTest, UpdatesKeepAttachOrderAsBehavioursWithAndWithoutOneComeAndGo) {
    Scene& s = Load([&](Scene& s) {
        // Quiet ones are mixed in between the recorders, so the order is tested with behaviours in
        // the scene that have no Update to call.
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
        // The action runs in each later update of "a" as well, and must add its objects only once.
        if (added) return;
        added = true;
        s.CreateObject("C").AddComponent<Recorder>(calls, "c");
        s.Find("Q")->AddComponent<Quiet>();
    };
    calls.clear();
    Frames(1);
    // c wakes inside a's update, ahead of b's turn, yet has no update of its own in this frame.
    EXPECT_EQ(calls, (Calls{"a.Update", "c.Awake", "c.OnEnable", "b.Update"}));
    calls.clear();
    a.DestroyComponent(*a.GetComponent<Quiet>());
    s.Destroy(*s.Find("B"));
    Frames(1);
    // Starts come before the updates, so c.Start leads. b still updates, as its object goes only
    // at the end of the frame, and removing the Quiet ahead of "a" leaves the order of the rest
    // alone.
    EXPECT_EQ(calls,
              (Calls{"c.Start", "a.Update", "b.Update", "c.Update", "b.OnDisable", "b.OnDestroy"}));
    calls.clear();
    s.Find("Q")->AddComponent<Recorder>(calls, "q");
    Frames(1);
    // q comes after c although its object is older than C: the order follows when a behaviour was
    // attached, not where its object stands in the scene.
    EXPECT_EQ(calls,
              (Calls{"q.Awake", "q.OnEnable", "q.Start", "a.Update", "c.Update", "q.Update"}));
}

// Records one per-frame hook (fixed update, update or late update) as "<tag>" and calls
// `act(tag)` from it.
class Walker : public Behaviour {
public:
    enum Hook { kFixed, kUpdate, kLate };
    Walker(Calls& calls, std::string tag, Hook hook)
        : calls_(calls), tag_(std::move(tag)), hook_(hook) {}
    // Points to a function owned by the test and shared by its walkers, so the test can change
    // what they all do by one assignment. Neither a null pointer nor an empty function is called.
    std::function<void(const std::string&)>* act = nullptr;

protected:
    void FixedUpdate() override { Run(kFixed); }
    void Update() override { Run(kUpdate); }
    void LateUpdate() override { Run(kLate); }

private:
    void Run(Hook hook) {
        // All three hooks arrive here, and only the chosen one is recorded; the others neither
        // note anything nor act.
        if (hook != hook_) return;
        // Noted before acting, so a walker that disables or hides itself still appears in the
        // walk.
        calls_.push_back(tag_);
        if (act && *act) (*act)(tag_);
    }
    Calls& calls_;
    std::string tag_;
    Hook hook_;
};

// The object must exist and carry a Walker, as neither result is checked. It is also used for
// walkers that are disabled at the time.
Walker& WalkerOf(Scene& s, const char* path) {
    return *s.Find(path)->GetComponent<Walker>();
}

// Adds an object of that name with a walker tagged with its name in lower case.
using AddWalker = std::function<Walker&(const char* name)>;

// A row starts from A, B and C (each with a walker, attached in that order) after their first
// frame, prepares, runs a frame, then acts from the hook during one frame; the walks of that
// frame and of the next are compared.
struct WalkCase {
    const char* what;
    // Null when the row needs no preparation.
    std::function<void(Scene&, const AddWalker&)> prepare;
    // Called by each walker that runs, so a row first checks who is calling. Null makes the test
    // add an object "D" instead.
    std::function<void(Scene&, const std::string& caller)> act;
    // The second list shows what lasts, since nothing acts during that frame.
    Calls thisFrame, nextFrame;
};

const WalkCase kWalkCases[] = {
    {"enabling a later one runs it in the same walk",
     [](Scene& s, const AddWalker&) { WalkerOf(s, "C").SetEnabled(false); },
     [](Scene& s, const std::string& who) {
         // C's turn is still to come when "a" acts. It was started in the first frame, so nothing
         // holds it back from this walk.
         if (who == "a") WalkerOf(s, "C").SetEnabled(true);
     },
     {"a", "b", "c"},
     {"a", "b", "c"}},
    {"enabling an earlier one runs it from the next walk on",
     [](Scene& s, const AddWalker&) { WalkerOf(s, "A").SetEnabled(false); },
     [](Scene& s, const std::string& who) {
         // A's place in the walk is already past when "c" acts, so it has to wait for the next
         // one.
         if (who == "c") WalkerOf(s, "A").SetEnabled(true);
     },
     {"b", "c"},
     {"a", "b", "c"}},
    {"disabling a later one skips it at once",
     nullptr,
     [](Scene& s, const std::string& who) {
         if (who == "b") WalkerOf(s, "C").SetEnabled(false);
     },
     {"a", "b"},
     {"a", "b"}},
    {"one disabling itself lets the rest run",
     nullptr,
     [](Scene& s, const std::string& who) {
         // The walker whose turn it is drops out; "b" behind it must be neither skipped nor run
         // twice.
         if (who == "a") WalkerOf(s, "A").SetEnabled(false);
     },
     {"a", "b", "c"},
     {"b", "c"}},
    {"one disabled by itself and enabled again further on runs once",
     nullptr,
     [](Scene& s, const std::string& who) {
         if (who == "a") WalkerOf(s, "A").SetEnabled(false);
         // A has had its turn, so enabling it again gives it no second one, and in the next frame
         // it is back in first place.
         if (who == "b") WalkerOf(s, "A").SetEnabled(true);
     },
     {"a", "b", "c"},
     {"a", "b", "c"}},
    {"disabled and enabled again before its turn runs once",
     nullptr,
     [](Scene& s, const std::string& who) {
         if (who != "a") return;
         // Switching off and on again ahead of C's turn must leave it in the walk exactly once,
         // neither lost nor doubled.
         WalkerOf(s, "C").SetEnabled(false);
         WalkerOf(s, "C").SetEnabled(true);
     },
     {"a", "b", "c"},
     {"a", "b", "c"}},
    {"hiding a later one's object skips it",
     nullptr,
     [](Scene& s, const std::string& who) {
         // The component stays enabled; hiding its object alone is enough to take away its turn.
         if (who == "a") s.Find("C")->SetActive(false);
     },
     {"a", "b"},
     {"a", "b"}},
    {"showing a later, started one's object runs it in the same walk",
     [](Scene& s, const AddWalker&) { s.Find("C")->SetActive(false); },
     [](Scene& s, const std::string& who) {
         // C had its Start before it was hidden, so it can join at once, unlike D further down,
         // which has yet to start.
         if (who == "a") s.Find("C")->SetActive(true);
     },
     {"a", "b", "c"},
     {"a", "b", "c"}},
    {"hiding an earlier one's object skips it from the next walk on",
     nullptr,
     [](Scene& s, const std::string& who) {
         // A has already run in this walk, so hiding it shows only in the next list.
         if (who == "c") s.Find("A")->SetActive(false);
     },
     {"a", "b", "c"},
     {"b", "c"}},
    {"a later component removed is skipped at once",
     nullptr,
     [](Scene& s, const std::string& who) {
         // A removed component loses its turn at once, unlike the next row, where the whole object
         // is destroyed and keeps running until the frame ends.
         if (who == "a") s.Find("C")->DestroyComponent(WalkerOf(s, "C"));
     },
     {"a", "b"},
     {"a", "b"}},
    {"a later object destroyed still runs until the frame ends",
     nullptr,
     [](Scene& s, const std::string& who) {
         if (who == "a") s.Destroy(*s.Find("C"));
     },
     {"a", "b", "c"},
     {"a", "b"}},
    {"one enabled before it ever started starts in the next frame",
     [](Scene&, const AddWalker& add) { add("D").SetEnabled(false); },
     [](Scene& s, const std::string& who) {
         // D was disabled before any frame could start it. Enabling it in the middle of a walk is
         // not enough: its Start comes first, and that waits for the next frame.
         if (who == "a") WalkerOf(s, "D").SetEnabled(true);
     },
     {"a", "b", "c"},
     {"a", "b", "c", "d"}},
    {"one shown for the first time starts in the next frame",
     [](Scene&, const AddWalker& add) { add("D").Object().SetActive(false); },
     [](Scene& s, const std::string& who) {
         // The same wait for a Start, reached by showing the object instead of enabling the
         // component.
         if (who == "a") s.Find("D")->SetActive(true);
     },
     {"a", "b", "c"},
     {"a", "b", "c", "d"}},
    {"one added during the walk joins in the next frame",
     nullptr,
     nullptr,  // see the test
     {"a", "b", "c"},
     {"a", "b", "c", "d"}},
};

// The parameter picks the hook that the walkers record. With one fixed step to a frame FixedUpdate
// also runs once a frame, so the same expected lists serve all three hooks.
class WalkTest : public ::testing::TestWithParam<Walker::Hook>,
                 protected CallLog,
                 public testing::EngineFixture {
protected:
    // One frame of exactly one fixed step.
    void RunFrame() { engine.RunFrame(Time::kFixedDeltaTime); }
};

TEST_P(WalkTest, ChangesDuringAWalkTakeEffectAtTheirTurnInAttachOrder) {
    // Lives outside the loop because walkers keep its address. Filling or emptying it later
    // reaches all of them, also a D added in the middle of a walk.
    std::function<void(const std::string&)> act;
    for (const WalkCase& row : kWalkCases) {
        SCOPED_TRACE(row.what);
        Scene* scene = nullptr;
        const AddWalker add = [&](const char* name) -> Walker& {
            // Turns "A" into "a". Only the first letter is used, and it must be a capital.
            std::string tag(1, static_cast<char>(name[0] - 'A' + 'a'));
            Walker& w = scene->CreateObject(name).AddComponent<Walker>(calls, tag, GetParam());
            w.act = &act;
            return w;
        };
        scene = &Load([&](Scene& s) {
            // Set inside the callback, as `add` needs the scene before Load has returned it.
            scene = &s;
            for (const char* name : {"A", "B", "C"})
                add(name);
        });
        Scene& s = *scene;
        // Gives A, B and C their Start, so that in the rows they count as started.
        RunFrame();
        if (row.prepare) row.prepare(s, add);
        // Lets the preparation take hold while `act` is still empty, so the walk under test begins
        // from a settled state.
        RunFrame();
        calls.clear();
        bool added = false;
        act = [&](const std::string& who) {
            if (row.act) {
                row.act(s, who);
            } else if (!added) {
                added = true;
                add("D");
            }
        };
        RunFrame();
        // Emptied before the next frame, so that its list shows only the lasting effect of the
        // change.
        act = nullptr;
        EXPECT_EQ(calls, row.thisFrame);
        calls.clear();
        RunFrame();
        EXPECT_EQ(calls, row.nextFrame);
        calls.clear();
    }
}

// Runs the whole table once for each hook, as all three must keep to the same rules.
INSTANTIATE_TEST_SUITE_P(EachPerFrameHook, WalkTest,
                         ::testing::Values(Walker::kFixed, Walker::kUpdate, Walker::kLate));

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
    // Only asks for the change: the old scene still gets the whole next frame, and the switch
    // comes after its updates.
    engine.Scenes().LoadScene(1);
    Frames(1);
    // The survivor gets neither goodbye nor waking calls; for it the change passes unseen.
    EXPECT_EQ(calls, (Calls{"old.Update", "keep.Update", "old.OnDisable", "old.OnDestroy",
                            "new.Awake", "new.OnEnable"}));
    EXPECT_NE(engine.ActiveScene().Find("Keeper"), nullptr);
    EXPECT_EQ(engine.ActiveScene().Find("Old"), nullptr);
    calls.clear();
    Frames(1);
    // The survivor now runs behind the new scene's behaviour, although it was attached earlier.
    EXPECT_EQ(calls, (Calls{"new.Start", "new.Update", "keep.Update"}));
}

TEST_F(LifecycleTest, BackgroundLoadWaitsUntilActivationIsAllowed) {
    Load([&](Scene& s) { s.CreateObject("Splash"); });
    engine.Scenes().Register(
        1, "game", [&](Scene& s) { s.CreateObject("Game").AddComponent<Recorder>(calls, "game"); });
    auto op = engine.Scenes().LoadSceneAsync(1);
    ASSERT_TRUE(op);
    // Has to be set before the next frame, since a load that is allowed to go ahead can switch
    // scenes within a single frame.
    op->allowSceneActivation = false;
    Frames(30);
    // While held back, the new scene has woken nothing and the old one stays active, even after 30
    // frames.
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
    // B is left out because its object is hidden, and the rest come in the order in which they
    // were created.
    auto found = s.FindObjectsOfType<Recorder>();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(&found[0]->Object(), s.Find("A"));
    EXPECT_EQ(&found[1]->Object(), s.Find("C"));
    s.Find("A")->SetActive(false);
    // With A hidden as well, C is the first match left.
    EXPECT_EQ(&s.FindObjectOfType<Recorder>()->Object(), s.Find("C"));
}

TEST_F(LifecycleTest, SiblingNamesStayUniqueSoPathsAreStable) {
    Scene& s = Load([&](Scene& s) {
        GameObject& shelf = s.CreateObject("Shelf");
        s.CreateObject("Tomato", &shelf);
        // The second child of the same name is renamed to "Tomato_2", so a path leads to one
        // object only.
        s.CreateObject("Tomato", &shelf);
    });
    EXPECT_EQ(s.Find("Shelf")->GetChild(1)->Path(), "Shelf/Tomato_2");
    EXPECT_EQ(s.Find("Shelf/Tomato_2"), s.Find("Shelf")->GetChild(1));
    // An index past the last child or below zero gives null.
    EXPECT_EQ(s.Find("Shelf")->GetChild(2), nullptr);
    EXPECT_EQ(s.Find("Shelf")->GetChild(-1), nullptr);
}

}  // namespace
}  // namespace rt
