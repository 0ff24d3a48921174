/*
 * Runs the UI layer inside a live engine and checks where anchored rectangles land on the screen,
 * how a canvas scales, which widget a point hits, when a button clicks and how it is tinted.
 * UiTest loads a scene with one canvas and offers helpers that queue pointer input and then run a
 * frame; ButtonTest adds a button and a click counter on top. Much of the work is table driven: a
 * loop builds a new scene for a case, applies its change and compares the outcome. Expected
 * rectangles are screen pixels from the bottom-left corner, and on the default 1080 x 1920 screen
 * one canvas unit is one pixel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/engine_fixture.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"

namespace rt {
namespace {

// The margin is a hundredth of a pixel, enough to absorb float rounding from nested anchors and
// scales. Colours get a tighter one below because their channels are fractions of one.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2);
    EXPECT_NEAR(actual.y, expected.y, 1e-2);
}

void ExpectNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5);
    EXPECT_NEAR(actual.g, expected.g, 1e-5);
    EXPECT_NEAR(actual.b, expected.b, 1e-5);
    EXPECT_NEAR(actual.a, expected.a, 1e-5);
}

void ExpectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2);
    EXPECT_NEAR(actual.y, expected.y, 1e-2);
    EXPECT_NEAR(actual.width, expected.width, 1e-2);
    EXPECT_NEAR(actual.height, expected.height, 1e-2);
}

// The tables fill this with bare brace lists, so the field order matters: the five share one type,
// and swapping two would still compile while turning, say, a pivot into a size.
struct Layout {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
};

// Gives the object a rectangle through RectTransform::Of, which also works on objects created
// without one, and applies the whole layout to it.
RectTransform& Place(GameObject& object, const Layout& l) {
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchors(l.anchorMin, l.anchorMax);
    rect.SetPivot(l.pivot);
    rect.SetSizeDelta(l.sizeDelta);
    // Set last, because it is an offset from a reference point that the anchors and the pivot have
    // to fix first.
    rect.SetAnchoredPosition(l.anchored);
    return rect;
}

// An image covering `r` of its parent's rectangle, measured from the parent's bottom-left.
Image& ImageAt(Scene& s, GameObject& parent, std::string name, Rect r) {
    GameObject& o = s.CreateObject(std::move(name), &parent);
    // With both anchors and the pivot at the bottom-left, the size delta is the plain size and the
    // anchored position is the corner. The pivot also makes that corner the point that later moves
    // and turns work from.
    Place(o, {{0, 0}, {0, 0}, {0, 0}, {r.width, r.height}, {r.x, r.y}});
    return o.AddComponent<Image>();
}

// The helpers are public because the case tables hold free functions and lambdas that receive a
// UiTest& and call Get on it.
class UiTest : public ::testing::Test, public testing::EngineFixture {
public:
    // Loads a scene holding one canvas, "Canvas"; `build` adds the widgets.
    Scene& LoadUi(const std::function<void(Scene&, GameObject& canvas)>& build) {
        // The canvas component is added before `build` runs, so widgets are created under a
        // working canvas.
        return Load([&](Scene& s) {
            GameObject& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            build(s, canvas);
        });
    }
    // The path has to exist, since a reference is returned; the expectation is there to print a
    // mistyped path.
    GameObject& Get(std::string_view path) {
        GameObject* o = engine.ActiveScene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    RectTransform& RectOf(std::string_view path) {
        return *Get(path).GetComponent<RectTransform>();
    }
    // Gives an empty string when the ray meets nothing, which is how the tables write a miss.
    std::string HitName(Vector2 at) {
        Graphic* g = engine.Ui().Raycast(at);
        return g ? g->Object().Name() : "";
    }
    // Queued input takes effect when a frame runs, so the press has been handled by the time this
    // returns.
    void Press(Vector2 at) {
        engine.GetInput().QueuePress(at);
        Frames(1);
    }
    void Release(Vector2 at) {
        engine.GetInput().QueueRelease(at);
        Frames(1);
    }
    // Both events go into the same frame, unlike Press followed by Release, which takes two.
    void Tap(Vector2 at) {
        engine.GetInput().QueuePress(at);
        engine.GetInput().QueueRelease(at);
        Frames(1);
    }
};

// --- layout --------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    // The size is the span between the anchors plus sizeDelta. TopBar spans 1080 x 0 along the top
    // edge, so it is 1080 x 200; its pivot, the top centre, sits 50 below 1920 at 1870, which puts
    // the bottom at 1670. On the large screen the canvas is 2400 high, so the bottom is at 2150
    // units, or 4300 pixels.
    Layout layout;
    Rect atDefault;  // 1080 x 1920 screen: one pixel per canvas unit
    Rect atLarge;    // 2160 x 4800 screen: two pixels per unit, canvas 1080 x 2400
};

// clang-format off
const LayoutCase kLayoutCases[] = {
    {"Centred", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {0, 0}},
     {440, 910, 200, 100}, {880, 2300, 400, 200}},
    {"BottomLeft", {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}},
     {10, 20, 100, 50}, {20, 40, 200, 100}},
    {"TopRight", {{1, 1}, {1, 1}, {1, 1}, {100, 100}, {-10, -10}},
     {970, 1810, 100, 100}, {1940, 4580, 200, 200}},
    {"StretchedInset", {{0, 0}, {1, 1}, {.5f, .5f}, {-40, -40}, {0, 0}},
     {20, 20, 1040, 1880}, {40, 40, 2080, 4720}},
    {"TopBar", {{0, 1}, {1, 1}, {.5f, 1}, {0, 200}, {0, -50}},
     {0, 1670, 1080, 200}, {0, 4300, 2160, 400}},
    {"PivotTopLeft", {{.5f, .5f}, {.5f, .5f}, {0, 1}, {300, 100}, {0, 0}},
     {540, 860, 300, 100}, {1080, 2200, 600, 200}},
};
// clang-format on

TEST_F(UiTest, AnchorsAndPivotPlaceWidgetsAtEachScreenSize) {
    LoadUi([](Scene& s, GameObject& canvas) {
        for (const LayoutCase& c : kLayoutCases)
            Place(s.CreateObject(c.name, &canvas), c.layout);
    });
    // Takes a pointer to member, so one body can compare either column of the table.
    auto check = [&](Rect LayoutCase::*expected) {
        for (const LayoutCase& c : kLayoutCases) {
            SCOPED_TRACE(c.name);
            RectTransform& rect = RectOf(std::string("Canvas/") + c.name);
            ExpectNear(rect.ScreenRect(), c.*expected);
            // The anchored position is in canvas units relative to the anchors, so it must read
            // the same at either screen size.
            ExpectNear(rect.AnchoredPosition(), c.layout.anchored);
            ExpectNear(rect.ScreenCenter(), (c.*expected).Center());
        }
    };
    check(&LayoutCase::atDefault);
    engine.SetScreenSize(2160, 4800);  // laid out at once, before any frame
    check(&LayoutCase::atLarge);
    // Going back shows that a layout depends on the current size alone and keeps nothing from the
    // larger one.
    engine.SetScreenSize(1080, 1920);
    check(&LayoutCase::atDefault);
}

TEST_F(UiTest, NestedLayoutsFollowAResizeWhicheverWayTheScreenChanges) {
    // Two ways to reach the same size: a call that lays out at once, and a direct write that needs
    // a frame to be noticed. The expectations after them are shared.
    const std::function<void()> resizes[] = {
        [&] { engine.SetScreenSize(1080, 2400); },
        [&] {
            engine.GetScreen() = {1080, 2400};  // written directly: picked up in the next frame
            Frames(1);
        },
    };
    for (const auto& resize : resizes) {
        LoadUi([](Scene& s, GameObject& canvas) {
            GameObject& panel = s.CreateObject("Panel", &canvas);
            // Stretched over the canvas and 100 smaller each way, so 980 x 1820 with its corner at
            // (50, 50).
            Place(panel, {{0, 0}, {1, 1}, {.5f, .5f}, {-100, -100}, {0, 0}});
            // Full height of the panel along its right edge.
            GameObject& side = s.CreateObject("Side", &panel);
            // The height is 1820 - 100 = 1720. The right edge is 10 inside the panel's right edge
            // at 1030, so the left one is at 1020 - 200 = 820.
            Place(side, {{1, 0}, {1, 1}, {1, .5f}, {200, -100}, {-10, 0}});
            GameObject& badge = s.CreateObject("Badge", &side);
            // Hangs 5 below the top centre of Side, which is (920, 1820): the top is at 1815, the
            // bottom at 1765, and the left at 920 - 25 = 895.
            Place(badge, {{.5f, 1}, {.5f, 1}, {.5f, 1}, {50, 50}, {0, -5}});
            // A plain object between rectangles: the rectangle below it hangs off its origin.
            GameObject& holder = s.CreateObject("Holder", &panel);
            // Holder's position counts from the panel's pivot at its centre, (540, 960), so its
            // origin is at (570, 1000). Loose has no parent rectangle to stretch over: it is 10 x
            // 10 at (575, 1005).
            holder.SetLocalPosition({30, 40, 0});
            Place(s.CreateObject("Loose", &holder), {{0, 0}, {1, 1}, {0, 0}, {10, 10}, {5, 5}});
        });
        ExpectNear(RectOf("Canvas/Panel").ScreenRect(), {50, 50, 980, 1820});
        ExpectNear(RectOf("Canvas/Panel/Side").ScreenRect(), {820, 100, 200, 1720});
        ExpectNear(RectOf("Canvas/Panel/Side/Badge").ScreenRect(), {895, 1765, 50, 50});
        ExpectNear(RectOf("Canvas/Panel/Holder/Loose").ScreenRect(), {575, 1005, 10, 10});
        resize();
        // Only the height grew, by 480. The stretched rectangles gain all of it, Badge follows the
        // top edge, and Loose moves up by half, 240, because it hangs off the panel's centre.
        ExpectNear(RectOf("Canvas/Panel").ScreenRect(), {50, 50, 980, 2300});
        ExpectNear(RectOf("Canvas/Panel/Side").ScreenRect(), {820, 100, 200, 2200});
        ExpectNear(RectOf("Canvas/Panel/Side/Badge").ScreenRect(), {895, 2245, 50, 50});
        ExpectNear(RectOf("Canvas/Panel/Holder/Loose").ScreenRect(), {575, 1245, 10, 10});
        ExpectNear(RectOf("Canvas/Panel/Side/Badge").AnchoredPosition(), {0, -5});
        // The next round expects the default size again before its own resize.
        engine.SetScreenSize(1080, 1920);
    }
}

TEST_F(UiTest, AnchoredPositionIsReadFromAndWrittenToTheLocalPosition) {
    LoadUi([](Scene& s, GameObject& canvas) {
        GameObject& parent = s.CreateObject("Parent", &canvas);
        Place(parent, {{.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 200}, {0, 0}});
        s.CreateObject("Child", &parent);
        s.CreateObject("Plain", &canvas);
    });
    // Child was created as a plain object; asking for its rectangle here is what gives it one.
    RectTransform& child = RectTransform::Of(Get("Canvas/Parent/Child"));
    child.SetAnchors({.25f, 0}, {.75f, 1});
    child.SetPivot({.2f, .5f});
    child.SetSizeDelta({10, -20});
    // Anchor points (100, 0) and (300, 200); the reference point sits at the pivot between.
    child.SetAnchoredPosition({5, 6});
    // The pivot (.2, .5) between the anchor points gives (100 + .2 * 200, .5 * 200) = (140, 100),
    // and adding (5, 6) gives (145, 106).
    EXPECT_EQ(child.Object().LocalPosition(), (Vector3{145, 106, 0}));
    // The anchors span 200 x 200, and the size delta (10, -20) is added to that.
    ExpectNear(child.Size(), {210, 180});

    child.Object().SetLocalPosition({0, 0, 7});
    // Moving the object directly shows up in the anchored position: (0, 0) less the reference
    // point (140, 100).
    ExpectNear(child.AnchoredPosition(), {-140, -100});
    child.SetAnchoredPosition({1, 2});
    EXPECT_EQ(child.Object().LocalPosition(), (Vector3{141, 102, 7}));  // z is kept

    // A pivot change keeps the anchored position, so with stretched anchors the object moves.
    child.SetPivot({1, 1});
    ExpectNear(child.AnchoredPosition(), {1, 2});
    // The reference point moves to the upper anchor point (300, 200), and the kept offset (1, 2)
    // is added to it.
    EXPECT_EQ(child.Object().LocalPosition(), (Vector3{301, 202, 7}));

    // Under a plain parent the reference point is the parent's origin.
    GameObject& plain = Get("Canvas/Plain");
    RectTransform& loose = RectTransform::Of(engine.ActiveScene().CreateObject("Loose", &plain));
    loose.Object().SetLocalPosition({12, 34, 0});
    ExpectNear(loose.AnchoredPosition(), {12, 34});
    // The parent has no rectangle, so an empty one around its origin stands in.
    ExpectNear(loose.ParentRect().Center(), {0, 0});
}

TEST_F(UiTest, ASecondRectTransformOnOneObjectIsReported) {
    LoadUi([](Scene& s, GameObject& canvas) {
        GameObject& o = s.CreateObject("Widget", &canvas);
        o.AddComponent<Image>();  // brings its rectangle
        o.AddComponent<RectTransform>();
    });
    // Asserted rather than expected, because the next line reads the first entry.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("Canvas/Widget already has one"), std::string::npos);
}

// --- canvas scaler -------------------------------------------------------------------------

struct ScalerCase {
    int width, height;
    // `factor` is the expected scale: screen width over 1080 at match 0, height over 1920 at match
    // 1, and a geometric blend between them.
    float match, factor;
};

// clang-format off
const ScalerCase kScalerCases[] = {
    {1080, 1920, 0, 1},    {1080, 1920, 1, 1},   {540, 1920, 0, .5f}, {540, 1920, 1, 1},
    {540, 1920, .5f, std::sqrt(.5f)},            {2160, 960, 0, 2},   {2160, 960, 1, .5f},
    {2160, 960, .5f, 1},
};
// clang-format on

TEST_F(UiTest, ScalerMatchesTheWidthTheHeightOrTheirLogarithmicBlend) {
    LoadUi([](Scene& s, GameObject& canvas) {
        Place(s.CreateObject("Full", &canvas), {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
        Place(s.CreateObject("Unit", &canvas), {{0, 0}, {0, 0}, {0, 0}, {1, 1}, {0, 0}});
    });
    Canvas& canvas = *Get("Canvas").GetComponent<Canvas>();
    for (const ScalerCase& c : kScalerCases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                     std::to_string(c.match));
        engine.SetScreenSize(c.width, c.height);
        canvas.SetMatchWidthOrHeight(c.match);
        float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        // At 2160 x 960 the two ratios are 2 and .5. Blending their logarithms evenly gives sqrt(2
        // * .5) = 1, where a plain average would give 1.25.
        EXPECT_NEAR(canvas.ScaleFactor(), c.factor, 1e-5);
        // The canvas size is in units, so it shrinks as the factor grows: 2160 x 960 at factor 2
        // is 1080 x 480.
        ExpectNear(canvas.Size(), {w / c.factor, h / c.factor});
        // World positions are screen pixels: the canvas covers the screen exactly.
        ExpectNear(Get("Canvas").Position().XY(), {w / 2, h / 2});
        ExpectNear(RectOf("Canvas/Full").ScreenRect(), {0, 0, w, h});
        // A one-unit square shows the factor directly as its size in pixels.
        ExpectNear(RectOf("Canvas/Unit").ScreenRect(), {0, 0, c.factor, c.factor});
    }
    engine.SetScreenSize(1080, 1920);
    // Both ratios are now 2, so the match value left over from the loop makes no difference.
    canvas.SetReferenceResolution({540, 960});
    EXPECT_NEAR(canvas.ScaleFactor(), 2, 1e-5);
    ExpectNear(RectOf("Canvas/Unit").ScreenRect(), {0, 0, 2, 2});
}

// --- hit testing ---------------------------------------------------------------------------

struct HitCase {
    const char* name;
    // May be empty, in which case the scene is tested as built.
    std::function<void(UiTest&)> change;
    Vector2 at;
    std::string hit;  // empty: nothing
};

// The turn is about the pivot, Front's bottom-left corner at (450, 450). The point (450, 600) is
// 150 straight above it, which is about (106, 106) along the turned sides and so inside the 200
// square.
void Rotate45(UiTest& t) {
    t.Get("Canvas/Front").SetLocalEulerAngles({0, 0, 45});
}

// clang-format off
const HitCase kHitCases[] = {
    {"only the back", {}, {150, 150}, "Back"},
    {"a child lies in front of its parent", {}, {400, 400}, "Child"},
    {"a child outside its parent's rectangle", {}, {520, 400}, "Child"},
    {"a later sibling lies in front of an earlier one's child", {}, {520, 520}, "Front"},
    {"labels are not targets by default", {}, {800, 800}, ""},
    {"a label made a target",
     [](UiTest& t) { t.Get("Canvas/Label").GetComponent<Text>()->raycastTarget = true; },
     {800, 800}, "Label"},
    {"hidden", [](UiTest& t) { t.Get("Canvas/Front").SetActive(false); }, {520, 520}, "Child"},
    {"not a raycast target",
     [](UiTest& t) { t.Get("Canvas/Front").GetComponent<Image>()->raycastTarget = false; },
     {520, 520}, "Child"},
    {"image disabled",
     [](UiTest& t) { t.Get("Canvas/Front").GetComponent<Image>()->SetEnabled(false); },
     {520, 520}, "Child"},
    {"scaled to zero", [](UiTest& t) { t.Get("Canvas/Front").SetLocalScale({0, 0, 0}); },
     {520, 520}, "Child"},
    {"a hidden parent hides its child", [](UiTest& t) { t.Get("Canvas/Back").SetActive(false); },
     {400, 400}, ""},
    {"turned: a corner of its old square is missed", Rotate45, {640, 460}, ""},
    {"turned: hit where it now lies", Rotate45, {450, 600}, "Front"},
    {"the canvas added later wins a tie", {}, {620, 620}, "Cover"},
    {"a higher sorting order wins",
     [](UiTest& t) { t.Get("Canvas").GetComponent<Canvas>()->sortingOrder = 1; }, {620, 620},
     "Front"},
    {"a hidden canvas is skipped", [](UiTest& t) { t.Get("Over").SetActive(false); },
     {620, 620}, "Front"},
    {"a disabled canvas is skipped",
     [](UiTest& t) { t.Get("Over").GetComponent<Canvas>()->SetEnabled(false); }, {620, 620},
     "Front"},
};
// clang-format on

void BuildHitScene(Scene& s, GameObject& canvas) {
    // Back covers 100..500 and Front 450..650 on both axes, so with Child they overlap in pairs.
    // The points in the table pick out one overlap or one uncovered strip each.
    Image& back = ImageAt(s, canvas, "Back", {100, 100, 400, 400});
    ImageAt(s, back.Object(), "Child", {250, 250, 200, 200});  // screen 350..550
    ImageAt(s, canvas, "Front", {450, 450, 200, 200});
    GameObject& label = s.CreateObject("Label", &canvas);
    // Covers the whole canvas as its last child, so if labels were targets by default it would
    // take the hits meant for the images.
    Place(label, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
    label.AddComponent<Text>().text = "over everything";
    GameObject& over = s.CreateObject("Over");
    over.AddComponent<Canvas>();
    // Covers 600..700 and shares 600..650 with Front, which lets (620, 620) decide between the two
    // canvases.
    ImageAt(s, over, "Cover", {600, 600, 100, 100});
}

TEST_F(UiTest, RaycastFindsTheTopmostShownTarget) {
    for (const HitCase& c : kHitCases) {
        SCOPED_TRACE(c.name);
        // Rebuilt for each case, since the changes hide, turn or disable parts of the scene.
        LoadUi(BuildHitScene);
        if (c.change) c.change(*this);
        EXPECT_EQ(HitName(c.at), c.hit);
        // The yes-or-no query has to agree with the raycast, including on a miss.
        EXPECT_EQ(engine.Ui().IsPointerOverWidget(c.at), !c.hit.empty());
    }
}

TEST_F(UiTest, GraphicsAreDrawnDepthFirstAndCanvasesBySortingOrder) {
    LoadUi(BuildHitScene);
    std::vector<std::string> names;
    // Parents come before their children and earlier siblings before later ones. The last drawn is
    // in front, so this is the raycast order reversed.
    for (Graphic* g : Get("Canvas").GetComponent<Canvas>()->GraphicsInDrawOrder())
        names.push_back(g->Object().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Back", "Child", "Front", "Label"}));

    Canvas* first = Get("Canvas").GetComponent<Canvas>();
    Canvas* over = Get("Over").GetComponent<Canvas>();
    // With equal sorting orders the canvases stay in the order they were created.
    EXPECT_EQ(engine.Ui().CanvasesInDrawOrder(), (std::vector<Canvas*>{first, over}));
    // The new order is seen on the next query, with no frame run in between.
    first->sortingOrder = 3;
    EXPECT_EQ(engine.Ui().CanvasesInDrawOrder(), (std::vector<Canvas*>{over, first}));
}

TEST_F(UiTest, CanvasesOfASceneLoadingInTheBackgroundAreNotHit) {
    LoadUi([](Scene&, GameObject&) {});
    engine.Scenes().Register(1, "next", [](Scene& s) {
        GameObject& canvas = s.CreateObject("Next");
        canvas.AddComponent<Canvas>();
        ImageAt(s, canvas, "Card", {0, 0, 100, 100});
    });
    auto loading = engine.Scenes().LoadSceneAsync(1);
    // Holds the scene back, so its objects can exist without being the active scene's.
    loading->allowSceneActivation = false;
    Frames(1);
    // Card would cover this point, so a hit here would mean the waiting scene takes input.
    EXPECT_EQ(HitName({50, 50}), "");
    loading->allowSceneActivation = true;
    Frames(1);
    EXPECT_EQ(HitName({50, 50}), "Card");
}

// --- buttons -------------------------------------------------------------------------------

constexpr Vector2 kOn{250, 150};
// Inside the icon, which covers 110..150 on both axes; kOn lies on the button but clear of the
// icon.
constexpr Vector2 kOnIcon{130, 130};
// On the image "Elsewhere", which has no button; kEmpty has no widget under it.
constexpr Vector2 kOther{650, 650};
constexpr Vector2 kEmpty{900, 1500};

// Tests call Build themselves, and the table-driven ones call it once per case to start with a new
// button and a zero count.
class ButtonTest : public UiTest {
public:
    // A button at 100..300 x 100..200 with an icon inside; another image elsewhere.
    void Build() {
        LoadUi([](Scene& s, GameObject& canvas) {
            Image& face = ImageAt(s, canvas, "Button", {100, 100, 200, 100});
            face.Object().AddComponent<Button>();
            ImageAt(s, face.Object(), "Icon", {10, 10, 40, 40});
            ImageAt(s, canvas, "Elsewhere", {600, 600, 100, 100});
        });
        clicks = 0;
        // Added first, so a click is counted before a test's own listener hides or destroys the
        // button.
        TheButton().onClick.AddListener([this] { ++clicks; });
    }
    // Looks the button up anew on each call, so it follows a rebuilt scene; it cannot be used once
    // the button is destroyed.
    Button& TheButton() { return *Get("Canvas/Button").GetComponent<Button>(); }

    int clicks = 0;
};

struct PressCase {
    const char* name;
    Vector2 press, release;
    // `before` runs ahead of the press, `whileHeld` between the press and the release; either may
    // be empty.
    std::function<void(Button&)> before, whileHeld;
    int clicks;
};

void NotInteractable(Button& b) {
    b.interactable = false;
}
void Hide(Button& b) {
    b.Object().SetActive(false);
}

// clang-format off
const PressCase kPressCases[] = {
    {"pressed and released on it", kOn, kOn, {}, {}, 1},
    {"pressed and released on its icon", kOnIcon, kOnIcon, {}, {}, 1},
    {"released elsewhere", kOn, kOther, {}, {}, 0},
    {"released over empty space", kOn, kEmpty, {}, {}, 0},
    {"pressed elsewhere", kOther, kOn, {}, {}, 0},
    {"pressed over empty space", kEmpty, kOn, {}, {}, 0},
    {"not interactable", kOn, kOn, NotInteractable, {}, 0},
    {"component disabled", kOn, kOn, [](Button& b) { b.SetEnabled(false); }, {}, 0},
    {"made not interactable while held", kOn, kOn, {}, NotInteractable, 0},
    {"made interactable while held", kOn, kOn, NotInteractable,
     [](Button& b) { b.interactable = true; }, 0},
    {"hidden while held", kOn, kOn, {}, Hide, 0},
    {"hidden and shown again while held", kOn, kOn, {},
     [](Button& b) {
         // Both changes fall between two frames, so a check made once a frame would find the
         // button shown as before. The hiding itself has to end the press.
         Hide(b);
         b.Object().SetActive(true);
     },
     0},
    {"its canvas hidden while held", kOn, kOn, {},
     [](Button& b) { b.Object().Parent()->SetActive(false); }, 0},
    {"destroyed while held", kOn, kOn, {},
     [](Button& b) { b.Object().GetScene().Destroy(b.Object()); }, 0},
    {"covered while held", kOn, kOn, {},
     [](Button& b) {
         // Added as the canvas's last child, Cover lies in front of the button and takes the
         // release.
         ImageAt(b.Object().GetScene(), *b.Object().Parent(), "Cover", {0, 0, 1080, 1920});
     },
     0},
    {"moved away while held", kOn, kOn, {},
     [](Button& b) { b.Object().SetPosition({900, 1500, 0}); }, 0},
};
// clang-format on

TEST_F(ButtonTest, ClicksOnlyWhenPressedAndReleasedOverItWhileInteractable) {
    for (const PressCase& c : kPressCases) {
        SCOPED_TRACE(c.name);
        Build();
        if (c.before) c.before(TheButton());
        Press(c.press);
        if (c.whileHeld) c.whileHeld(TheButton());
        Frames(1);  // lets a destruction happen
        Release(c.release);
        Release(c.release);  // a stray second release never clicks
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ButtonTest, AClickNeedsNoFrameBetweenPressAndRelease) {
    Build();
    Tap(kOn);
    EXPECT_EQ(clicks, 1);
    // Presses and releases of one frame are handled in order.
    engine.GetInput().QueuePress(kOn);
    // Taking only the frame's first press and last release, both at kOn, would wrongly make a
    // click of this sequence.
    engine.GetInput().QueueRelease(kOther);
    engine.GetInput().QueuePress(kOther);
    engine.GetInput().QueueRelease(kOn);
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

struct HandlerCase {
    const char* name;
    // Runs as a second listener on the button, in the middle of that button's own click.
    std::function<void(Button&)> onClick;
};

const HandlerCase kHandlerCases[] = {
    {"hides its own button", Hide},
    {"destroys its own button's object",
     [](Button& b) { b.Object().GetScene().Destroy(b.Object()); }},
    {"destroys its own button component", [](Button& b) { b.Object().DestroyComponent(b); }},
    {"destroys the whole canvas",
     [](Button& b) { b.Object().GetScene().Destroy(*b.Object().Parent()); }},
    {"moves its button under a hidden shelf",
     [](Button& b) {
         GameObject& shelf = b.Object().GetScene().CreateObject("Shelf", b.Object().Parent());
         shelf.SetActive(false);
         // The button stays active itself, but a hidden parent hides it too, so it can no longer
         // be hit.
         b.Object().SetParent(&shelf);
     }},
    {"makes its button not interactable", NotInteractable},
};

TEST_F(ButtonTest, AHandlerMayHideDestroyOrMoveItsOwnButton) {
    for (const HandlerCase& c : kHandlerCases) {
        SCOPED_TRACE(c.name);
        Build();
        Button& button = TheButton();
        // Holding the button by reference works because the listener belongs to that button and
        // runs only when it is clicked.
        button.onClick.AddListener([&button, &c] { c.onClick(button); });
        Tap(kOn);
        Tap(kOn);
        // An extra frame lets any pending destruction finish, so the last tap meets the settled
        // scene.
        Frames(1);
        Tap(kOn);
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(ButtonTest, EachEventOfAFrameSeesWhatEarlierHandlersChanged) {
    Build();
    Button& button = TheButton();
    // The click moves the button away while a second press and release at the old place are still
    // queued.
    button.onClick.AddListener([&button] { button.Object().SetPosition({900, 1500, 0}); });
    engine.GetInput().QueuePress(kOn);
    engine.GetInput().QueueRelease(kOn);
    engine.GetInput().QueuePress(kOn);
    engine.GetInput().QueueRelease(kOn);
    Frames(1);
    // Working out the hits for the whole frame up front would count 2 here.
    EXPECT_EQ(clicks, 1);
    // The centre is now (1000, 1550), and a tap there still clicks: the button was moved, not
    // switched off.
    Tap(button.Object().GetComponent<RectTransform>()->ScreenCenter());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ClickTapsTheButtonCentreThroughThePointerPath) {
    Build();
    Button& button = TheButton();
    // Returns whether this button got the click. Its centre (200, 150) is clear of the icon.
    EXPECT_TRUE(engine.Ui().Click(button));
    EXPECT_EQ(clicks, 1);

    // Whatever lies on top at the centre takes the tap.
    Scene& scene = engine.ActiveScene();
    Image& cover = ImageAt(scene, Get("Canvas"), "Cover", {0, 0, 1080, 1920});
    int coverClicks = 0;
    cover.Object().AddComponent<Button>().onClick.AddListener([&] { ++coverClicks; });
    // The tap is still delivered, but to Cover, so the call reports false and Cover's own counter
    // goes up.
    EXPECT_FALSE(engine.Ui().Click(button));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(coverClicks, 1);

    // Cover is hidden as well, so that the hidden button is the only reason left for the tap to
    // fail.
    cover.Object().SetActive(false);
    button.Object().SetActive(false);
    EXPECT_FALSE(engine.Ui().Click(button));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, APointThatIsNotFiniteReachesNoButton) {
    Build();
    // A button over the whole screen lies on top everywhere.
    Image& cover = ImageAt(engine.ActiveScene(), Get("Canvas"), "Cover", {0, 0, 1080, 1920});
    int coverClicks = 0;
    cover.Object().AddComponent<Button>().onClick.AddListener([&] { ++coverClicks; });
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Comparisons with NaN are false, so a bounds test that looks for being outside would count
    // such a point as inside; the points mix NaN and infinity on one axis or both.
    for (Vector2 at :
         {Vector2{kNaN, kNaN}, Vector2{kNaN, 150}, Vector2{250, kInf}, Vector2{-kInf, -kInf}}) {
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
        Tap(at);
        // A press at such a point must not start anything, or the release at kOn would click
        // Cover.
        Press(at);
        Release(kOn);
        EXPECT_FALSE(engine.GetInput().GetMouseButton());
        // A release there ends a real press at the last finite point.
        Press(kOn);
        Release(at);
        EXPECT_FALSE(engine.GetInput().GetMouseButton());
        EXPECT_EQ(engine.GetInput().PointerPosition(), kOn);
    }
    // One click per point, from the real press on Cover that ended at the last finite position.
    // The button underneath gets none.
    EXPECT_EQ(coverClicks, 4);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, TheTargetGraphicIsTintedWithoutChangingItsColour) {
    Build();
    Button& button = TheButton();
    Image& face = *Get("Canvas/Button").GetComponent<Image>();
    Image& icon = *Get("Canvas/Button/Icon").GetComponent<Image>();
    // Build never sets a target, so this shows that the button takes the graphic on its own object
    // by default.
    ASSERT_EQ(button.targetGraphic.Get(), &face);
    face.color = {1, .5f, .25f, 1};
    Frames(1);
    ExpectNear(face.DrawColor(), face.color);

    Press(kOn);
    EXPECT_EQ(engine.Ui().PressedButton(), &button);
    // The pressed tint multiplies the colour by .78 per channel: .5 becomes .39 and .25 becomes
    // .195, with alpha unchanged.
    ExpectNear(face.DrawColor(), {.78f, .39f, .195f, 1});
    Release(kOn);
    ExpectNear(face.DrawColor(), face.color);

    button.interactable = false;
    Frames(1);
    // The tint for a button that is not interactable also halves the alpha.
    ExpectNear(face.DrawColor(), {.78f, .39f, .195f, .5f});
    // Compared exactly: the tint goes into the drawn colour only, and the colour set by the test
    // stays as it was.
    EXPECT_EQ(face.color, (Color{1, .5f, .25f, 1}));

    // A graphic that stops being the target gets its own colour back.
    button.targetGraphic = &icon;
    Frames(1);
    ExpectNear(face.DrawColor(), face.color);
    // The button is still not interactable, so the new target, a white icon, takes on that same
    // tint.
    ExpectNear(icon.DrawColor(), {.78f, .78f, .78f, .5f});
}

// --- images --------------------------------------------------------------------------------

TEST(ImageTest, FillAmountIsClampedToZeroToOne) {
    // clang-format off
    const std::pair<float, float> cases[] = {{-0.5f, 0},  {0, 0},    {0.3f, 0.3f},
                                             {1, 1},      {1.7f, 1}, {std::nanf(""), 0},
                                             {std::numeric_limits<float>::infinity(), 1}};
    // clang-format on
    Image image;
    for (auto [in, out] : cases) {
        // NaN is listed with 0 as its result because an ordinary clamp can pass it through, both
        // of its comparisons being false. Infinity ends at 1 like other large values.
        image.SetFillAmount(in);
        EXPECT_EQ(image.FillAmount(), out) << in;
    }
}

// --- world points on the screen ------------------------------------------------------------

struct ProjectionCase {
    // The second case changes the projection, the screen size and the render mode together; at 540
    // x 960 the canvas factor is .5.
    bool orthographic;
    int width, height;
    RenderMode mode;
};

TEST_F(UiTest, AWorldPointProjectedThroughACameraPlacesAWidgetThere) {
    const ProjectionCase cases[] = {{true, 1080, 1920, RenderMode::ScreenSpaceOverlay},
                                    {false, 540, 960, RenderMode::ScreenSpaceCamera}};
    for (const ProjectionCase& c : cases) {
        SCOPED_TRACE(c.orthographic ? "orthographic" : "perspective");
        LoadUi([](Scene& s, GameObject& canvas) {
            GameObject& cam = s.CreateObject("Cam");
            cam.SetLocalPose({0, 32, -27}, Quaternion::Euler(40, 0, 0), Vector3::One());
            cam.AddComponent<Camera>();
            // A scaled, offset panel: world positions must not care what lies between.
            GameObject& panel = s.CreateObject("Panel", &canvas);
            Place(panel, {{0, 0}, {0, 0}, {0, 0}, {300, 300}, {70, 90}});
            // Half scale on top of the offset means that local and world positions differ clearly,
            // so mixing them up would miss.
            panel.SetLocalScale({.5f, .5f, 1});
            ImageAt(s, panel, "Bubble", {0, 0, 120, 80});
            ImageAt(s, panel, "Coin", {10, 10, 20, 20});
            ImageAt(s, canvas, "BigCoin", {800, 1700, 60, 60});
        });
        engine.SetScreenSize(c.width, c.height);
        Camera& cam = *Get("Cam").GetComponent<Camera>();
        cam.orthographic = c.orthographic;
        cam.orthographicSize = 10;
        Canvas& canvas = *Get("Canvas").GetComponent<Canvas>();
        canvas.renderMode = c.mode;
        canvas.worldCamera = &cam;
        canvas.planeDistance = 10;

        Vector3 screen = cam.WorldToScreenPoint({0, 5 + 4.3f, 7.91f});
        // A point off the screen would make the hit test below meaningless, so the test stops
        // here.
        ASSERT_TRUE((Rect{0, 0, float(c.width), float(c.height)}.Contains(screen.XY())));
        GameObject& bubble = Get("Canvas/Panel/Bubble");
        // An object's position is that of its pivot, so the pivot has to be central for the
        // position to be the rectangle's centre.
        RectTransform::Of(bubble).SetPivot({.5f, .5f});
        bubble.SetPosition({screen.x, screen.y, 0});
        ExpectNear(RectTransform::Of(bubble).ScreenCenter(), screen.XY());
        // Shows that hit testing agrees with the layout under both render modes.
        EXPECT_EQ(HitName(screen.XY()), "Bubble");

        // A coin sent to the big coin's world position lands on it on the screen.
        GameObject& coin = Get("Canvas/Panel/Coin");
        RectTransform::Of(coin).SetPivot({.5f, .5f});
        // Done before the position is read: the pivot change keeps the anchored position, so the
        // big coin's centre shifts to (800, 1700) in canvas units.
        RectOf("Canvas/BigCoin").SetPivot({.5f, .5f});
        coin.SetPosition(Get("Canvas/BigCoin").Position());
        ExpectNear(RectTransform::Of(coin).ScreenCenter(), RectOf("Canvas/BigCoin").ScreenCenter());
    }
}

}  // namespace
}  // namespace rt
