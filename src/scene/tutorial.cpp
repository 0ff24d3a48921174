// The first day's tutorial: its four steps over the play field, the guards that catch the taps
// a step does not ask for, and the money tutorial over the start view.
//
// Tutorial (a canvas above the interface, scaled by the screen's height as the orthographic
// play-field camera is, so that its spots stay over the objects they point at):
//   Steps, the tutorial layer: 0 Spotlight (a dark veil with a round hole; nine times its size
//   while hidden), 1..4 Step1..Step4, the panels. A panel holds Card (what to do), Control (a
//   clear button over the step's spot, a pulsing ring around it), Path (the 16 points of the
//   hand's gesture) and Hand; step 1 also Guide, an arrow swinging down at the crate.
// The steps and their controls:
//   1 the meat on top of its crate's heap: the tap goes on to the meat below; opens step 2.
//   2 the middle of the grill's button: sends the meat to the grill's middle slot; step 3
//     opens 4 s later, when the first day's meat has grilled.
//   3 the meat on the middle slot: the tap picks it up; opens step 4.
//   4 the plate's button: serves the meat; the guards go and the day is the player's.
// Guards, under the first day's shelf (BoxSet0), so that they take part on that day only:
//   Guard1, a pane between the play-field camera and everything on the play field; Guard2, a
//   pane over the shelf's crates, moved in for step 3 and kept aside (to the right) otherwise.
//   Both face the camera, lie on a layer that collides with nothing and only catch taps.
// The money tutorial, on the interface canvas around the money bar: MoneyTutorial (the dim
// overlay, a card and its OK button) and MoneyBG (a glow behind the bar) before the bar,
// MoneyPointers (a coin and an arrow that fly into the bar's coin and amount) after it.

#include <string>
#include <vector>

#include "controls/ux_manager.h"
#include "core/stage_manager.h"
#include "food/food_real_object.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"
#include "scene/layout.h"
#include "scene/scene_build.h"
#include "scene/widgets.h"
#include "tutorial/tutorial_hand.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_tween.h"

namespace scene {

namespace {

using namespace widgets;
using namespace layout;

// Above the interface canvas, below the drive-off's fade.
constexpr int kTutorialSortingOrder = 10;
constexpr rt::Vector2 kReference{1080, 1920};

const rt::Color kVeil = Rgb(0, 0, 0, 170);
const rt::Color kInk = Rgb(40, 44, 56);
const rt::Color kRing = Rgb(255, 214, 64);
const rt::Color kOkGreen = Rgb(67, 176, 71);
const rt::Color kGlow = Rgb(255, 214, 64, 230);
// The money tutorial's card, its coin resting in the card's top.
constexpr rt::Vector2 kMoneyCard{0, 60};

// The hole of the spotlight, and how far the veil reaches around it (beyond any screen, also
// while it shrinks from nine times its size).
constexpr float kHoleSize = 420;
constexpr float kVeilReach = 6000;
constexpr rt::Vector2 kCardSize{780, 210};
constexpr rt::Vector2 kHandSize{150, 150};
// A tap gesture comes in from the lower right; a press dips the fingertip this far.
constexpr rt::Vector2 kApproach{90, -120};
constexpr rt::Vector2 kPress{6, -16};
// The step 1 arrow rests above the crate's right half and swings down into it.
constexpr rt::Vector2 kGuideRest{110, 170};

// Where a plate's button floats over its plate (as the controls place it).
constexpr rt::Vector3 kPlateBtnRise{0, 0.8f, 0};
// The guards stand this far in front of what they cover, towards the camera.
constexpr float kGuardNearer = 8;
constexpr float kCoverNearer = 15;
constexpr rt::Vector3 kGuard1Size{14, 20, 0.1f};
// Wide enough for both crates, narrow enough to leave them alone when aside.
constexpr rt::Vector3 kGuard2Size{5.2f, 2.2f, 0.1f};

// What a step asks for: its caption, where its card stands (canvas units from the spot), the
// size of its control and the gesture of its hand. Its control's tap also presses destination
// button `move` of the controls (none: -1), then closes the panel and opens step `next` (none:
// 0, the tutorial is over and the guards go).
struct Step {
    std::string caption;
    rt::Vector2 card;
    rt::Vector2 control;
    std::vector<rt::Vector2> gesture;
    int move;
    int next;
};

rt::Vector2 Mix(rt::Vector2 a, rt::Vector2 b, float t) {
    return a + (b - a) * t;
}

// 16 points: in from the lower right, two presses, back out.
std::vector<rt::Vector2> TapGesture(rt::Vector2 at) {
    std::vector<rt::Vector2> points;
    for (float t : {1.0f, 0.66f, 0.33f})
        points.push_back(at + kApproach * t);
    for (int press = 0; press < 2; ++press) {
        points.push_back(at);
        points.push_back(at + kPress);
    }
    points.push_back(at);
    for (float t : {0.25f, 0.5f, 0.75f})
        points.push_back(at + kApproach * t);
    while (points.size() < TutorialHand::kPathPoints)
        points.push_back(at + kApproach);
    return points;
}

// 16 points: from `from` over to `to`, two presses there.
std::vector<rt::Vector2> CarryGesture(rt::Vector2 from, rt::Vector2 to) {
    std::vector<rt::Vector2> points;
    for (int i = 0; i < 8; ++i)
        points.push_back(Mix(from, to, i / 8.0f));
    for (int press = 0; press < 2; ++press) {
        points.push_back(to);
        points.push_back(to + kPress);
    }
    while (points.size() < TutorialHand::kPathPoints)
        points.push_back(to);
    return points;
}

// A world point's place on the tutorial canvas: canvas units from the screen's middle, through
// the orthographic play-field camera.
rt::Vector2 SpotOf(const rt::Camera& camera, const rt::Vector3& world) {
    const rt::GameObject& cam = camera.Object();
    const rt::Vector3 d = world - cam.Position();
    const rt::Quaternion r = cam.Rotation();
    return {rt::Vector3::Dot(d, r * rt::Vector3::Right()) * kPlayPixelsPerUnit,
            rt::Vector3::Dot(d, r * rt::Vector3::Up()) * kPlayPixelsPerUnit};
}

// The veil's hole picture and, around it, four plain pieces that darken the rest; the pieces
// catch every tap that misses the step's control.
rt::GameObject& BuildSpotlight(BuildContext& build, rt::GameObject& steps) {
    Shapes& shapes = build.shapes;
    rt::GameObject& spotlight =
        Widget(shapes, steps, "Spotlight", kCentre, {}, {kHoleSize, kHoleSize});
    AddImage(build, spotlight, "spotlight", kVeil).raycastTarget = false;
    const float side = kVeilReach, half = kHoleSize / 2;
    const struct {
        const char* name;
        rt::Vector2 at, size;
    } pieces[] = {
        {"Top", {0, half + side / 2}, {2 * side + kHoleSize, side}},
        {"Bottom", {0, -half - side / 2}, {2 * side + kHoleSize, side}},
        {"Left", {-half - side / 2, 0}, {side, kHoleSize}},
        {"Right", {half + side / 2, 0}, {side, kHoleSize}},
    };
    for (const auto& piece : pieces)
        AddImage(build, Widget(shapes, spotlight, piece.name, kCentre, piece.at, piece.size), "",
                 kVeil);
    spotlight.AddComponent<TutorialTween>().myType = TutorialTween::Type::TutorialBG;
    spotlight.SetLocalScale(rt::Vector3::One() * TutorialTween::kHiddenSpotlightScale);
    spotlight.SetActive(false);
    return spotlight;
}

rt::GameObject& BuildHand(BuildContext& build, rt::GameObject& panel,
                          const std::vector<rt::Vector2>& gesture) {
    Shapes& shapes = build.shapes;
    rt::GameObject& path = Widget(shapes, panel, "Path", kStretch, {}, {});
    for (size_t i = 0; i < gesture.size(); ++i)
        Widget(shapes, path, "Point" + std::to_string(i), kCentre, gesture[i], {0, 0});
    rt::GameObject& hand = Widget(shapes, panel, "Hand", kCentre, gesture.front(), kHandSize);
    rt::Image& picture = AddImage(build, hand, "tutorial_hand", rt::Color::White());
    picture.raycastTarget = false;
    // The fingertip is what traces the path.
    if (picture.sprite) {
        rt::RectTransform::Of(hand).SetPivot(picture.sprite->pivot);
        rt::RectTransform::Of(hand).SetAnchoredPosition(gesture.front());
    }
    hand.AddComponent<TutorialHand>().posSet = &rt::RectTransform::Of(path);
    return hand;
}

// The tap of a step's control: the move it asks for, then the next step.
void TapStep(rt::Button& button, const Step& step) {
    if (step.move >= 0)
        if (UXManager* ux = UXManager::instance.Require(button, "a tutorial step's move"))
            ux->ClickMoveBtn(step.move);
    TutorialManager* tutorial = TutorialManager::instance.Require(button, "a tutorial step");
    if (!tutorial) return;
    tutorial->CloseBtn(button.Object().Parent());
    if (step.next > 0)
        tutorial->OnSelectTutorial(step.next);
    else
        tutorial->ToturialGuardOff();
}

// One step's panel over `spot`.
rt::GameObject& BuildStep(BuildContext& build, rt::GameObject& steps, int number, rt::Vector2 spot,
                          const Step& step) {
    Shapes& shapes = build.shapes;
    rt::GameObject& panel =
        Widget(shapes, steps, "Step" + std::to_string(number), kStretch, {}, {});
    rt::GameObject& card = Widget(shapes, panel, "Card", kCentre, spot + step.card, kCardSize);
    AddImage(build, card, "panel", rt::Color::White()).raycastTarget = false;
    AddText(shapes, card, "Caption", step.caption, 48, kInk);

    rt::GameObject& control = Widget(shapes, panel, "Control", kCentre, spot, step.control);
    AddImage(build, control, "", rt::Color::Clear());
    rt::Button& button = control.AddComponent<rt::Button>();
    button.onClick.AddListener(button, [&button, step] { TapStep(button, step); });
    rt::GameObject& ring = Widget(shapes, control, "Ring", kStretch, {}, {24, 24});
    AddImage(build, ring, "timer_ring", kRing).raycastTarget = false;
    ring.AddComponent<TutorialTween>().myType = TutorialTween::Type::Touch;

    build.refs.tutorial.hands[static_cast<size_t>(number - 1)] =
        &BuildHand(build, panel, step.gesture);
    panel.SetActive(false);
    return panel;
}

// The arrow of step 1: it swings down at the meat's crate from above its right half.
void BuildGuideArrow(BuildContext& build, rt::GameObject& panel, rt::Vector2 spot) {
    Shapes& shapes = build.shapes;
    rt::GameObject& guide = Widget(shapes, panel, "Guide", kCentre, spot, {0, 0});
    rt::GameObject& arrow = Widget(shapes, guide, "Arrow", kCentre, kGuideRest, {96, 96});
    rt::Image& picture = AddImage(build, arrow, "guide_arrow", rt::Color::White());
    picture.raycastTarget = false;
    if (picture.sprite) {
        rt::RectTransform::Of(arrow).SetPivot(picture.sprite->pivot);
        rt::RectTransform::Of(arrow).SetAnchoredPosition(kGuideRest);
    }
    arrow.AddComponent<TutorialTween>().myType = TutorialTween::Type::StageGuide1;
}

// The spots of the four steps on the first day's play field.
std::array<rt::Vector2, 4> StepSpots(const BuildContext& build) {
    const rt::Camera& camera = *build.refs.playCamera;
    const StageManager& stage = *build.refs.stage;
    // The meat on top of the heap: a tap there lands on a piece (the heap has gaps between its
    // columns), and every piece below it lies in the same column.
    rt::Vector3 meat;
    for (const FoodRealObject* piece :
         stage.boxSets[0]->GetComponentsInChildren<FoodRealObject>(true))
        if (piece->Object().Position().y > meat.y) meat = piece->Object().Position();
    const rt::GameObject& grill = *stage.grill[0];
    const rt::GameObject* slot = grill.GetChild(1);
    const rt::Vector2 grillSpot = SpotOf(camera, grill.Position());
    // The first day's single plate stands in the middle place.
    return {SpotOf(camera, meat), grillSpot + rt::Vector2{0, kGrillButtonDrop},
            SpotOf(camera, slot ? slot->Position() : grill.Position()),
            SpotOf(camera, stage.platesPos[1] + kPlateBtnRise)};
}

void BuildSteps(BuildContext& build, rt::GameObject& canvasRoot) {
    Shapes& shapes = build.shapes;
    SceneRefs::Tutorial& refs = build.refs.tutorial;
    rt::GameObject& steps = Widget(shapes, canvasRoot, "Steps", kStretch, {}, {});
    refs.steps = &steps;
    BuildSpotlight(build, steps);
    const std::array<rt::Vector2, 4> spots = StepSpots(build);
    for (size_t i = 0; i < spots.size(); ++i)
        refs.spots[i] = {spots[i].x, spots[i].y, 0};
    const rt::Vector2 meat = spots[0], bar = spots[1], slot = spots[2], plate = spots[3];
    // The first day's single plate is plate 0.
    const Step table[] = {
        {"A guest wants grilled meat!\nTap the meat.",
         {300, 330},
         {110, 90},
         TapGesture(meat),
         -1,
         2},
        {"Tap the grill's button\nto put the meat on the grill.",
         {0, 380},
         {240, 150},
         CarryGesture(meat, bar),
         UXManager::kGrillBtn,
         3},
        {"The meat is grilled!\nTap it to pick it up.",
         {0, -330},
         {200, 150},
         TapGesture(slot),
         -1,
         4},
        {"Tap the plate's button\nto serve the guest.",
         {0, -320},
         {180, 180},
         CarryGesture(slot, plate),
         0,
         0},
    };
    for (int n = 1; n <= TutorialManager::kStepCount; ++n) {
        rt::GameObject& panel = BuildStep(build, steps, n, spots[static_cast<size_t>(n - 1)],
                                          table[static_cast<size_t>(n - 1)]);
        if (n == 1) BuildGuideArrow(build, panel, meat);
    }
}

// A pane facing the play-field camera, centred on world point `at`, that only catches taps.
rt::GameObject& BuildGuard(Shapes& shapes, rt::GameObject& parent, std::string name,
                           rt::Vector3 localAt, rt::Vector3 size) {
    rt::GameObject& guard =
        shapes.Group(&parent, std::move(name), localAt, {kPlayCameraPitch, 0, 0});
    guard.SetLayer(kTutorialGuardLayer);
    rt::BoxCollider& box = guard.AddComponent<rt::BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    return guard;
}

void BuildGuards(BuildContext& build) {
    rt::PhysicsWorld& physics = build.shapes.GetScene().GetEngine().Physics();
    for (int layer = 0; layer < 32; ++layer)
        physics.IgnoreLayerCollision(kTutorialGuardLayer, layer);
    rt::GameObject& shelf = *build.refs.stage->boxSets[0];
    const rt::Vector3 forward =
        rt::Quaternion::Euler(kPlayCameraPitch, 0, 0) * rt::Vector3::Forward();
    // The middle of the crates' tops; the second guard covers it from kGuardNearer in front
    // when moved in (local x 0), the parent placed so that its aside pose keeps y and z.
    const rt::Vector3 crates =
        shelf.Position() + rt::Vector3{0, kShelfHeight + kCrateSize.y / 2, 0};
    const rt::Vector3 aside = TutorialManager::kGuard2Aside;
    const rt::Vector3 origin = crates - forward * kGuardNearer - rt::Vector3{0, aside.y, aside.z};
    rt::GameObject& guards =
        build.shapes.Group(&shelf, "TutorialGuards", origin - shelf.Position());
    const rt::Vector3 cover = kPlayCameraTarget - forward * kCoverNearer;
    build.refs.tutorial.guard1 =
        &BuildGuard(build.shapes, guards, "Guard1", cover - origin, kGuard1Size);
    build.refs.tutorial.guard2 = &BuildGuard(build.shapes, guards, "Guard2", aside, kGuard2Size);
}

}  // namespace

void BuildTutorial(BuildContext& build) {
    rt::GameObject& root = *build.roots.tutorial;
    rt::Canvas& canvas = root.AddComponent<rt::Canvas>();
    canvas.SetReferenceResolution(kReference);
    canvas.SetMatchWidthOrHeight(1);
    canvas.sortingOrder = kTutorialSortingOrder;
    BuildSteps(build, root);
    BuildGuards(build);
}

void BuildMoneyTutorial(BuildContext& build, rt::GameObject& canvasRoot) {
    Shapes& shapes = build.shapes;
    SceneRefs::Tutorial& refs = build.refs.tutorial;
    rt::GameObject& overlay = Widget(shapes, canvasRoot, "MoneyTutorial", kStretch, {}, {});
    AddImage(build, overlay, "", kVeil);  // catches every tap while it is up
    rt::GameObject& card = Widget(shapes, overlay, "Card", kCentre, kMoneyCard, {860, 660});
    AddImage(build, card, "panel", rt::Color::White()).raycastTarget = false;
    AddText(shapes, card, "Caption",
            "Every dish you serve earns coins.\nYour money is kept up here,\nready for new trucks!",
            48, kInk, {0, -40}, {-60, -400});
    rt::Button& ok =
        AddButton(build, card, "OkBtn", kCentre, {0, -235}, {360, 130}, kOkGreen, "", "OK", 64);
    // It reacts only once the tutorial has been up a moment.
    ok.interactable = false;
    ok.onClick.AddListener(ok, [&ok] {
        if (TutorialManager* tutorial = TutorialManager::instance.Require(ok, "the money tutorial"))
            tutorial->OffUITutorial();
    });
    overlay.SetActive(false);
    refs.moneyPieces[0] = &overlay;

    rt::GameObject& glow = Widget(shapes, canvasRoot, "MoneyBG", kTopRight, {-10, -20}, {370, 150});
    AddImage(build, glow, "button_wide", kGlow).raycastTarget = false;
    glow.SetActive(false);
    refs.moneyBG = &glow;
}

void BuildMoneyPointers(BuildContext& build, rt::GameObject& canvasRoot) {
    Shapes& shapes = build.shapes;
    SceneRefs::Tutorial& refs = build.refs.tutorial;
    rt::GameObject& pointers = Widget(shapes, canvasRoot, "MoneyPointers", kStretch, {}, {});
    rt::GameObject& coin =
        Widget(shapes, pointers, "Coin", kCentre, kMoneyCard + rt::Vector2{0, 200}, {180, 180});
    AddImage(build, coin, "coin_big", rt::Color::White()).raycastTarget = false;
    rt::GameObject& arrow = Widget(shapes, pointers, "Arrow", kTopRight, {-230, -250}, {120, 120});
    AddImage(build, arrow, "guide_arrow", rt::Color::White()).raycastTarget = false;
    // Pointing up at the money.
    arrow.SetLocalEulerAngles({0, 0, 180});
    for (rt::GameObject* pointer : {&coin, &arrow})
        pointer->SetActive(false);
    refs.moneyPieces[1] = &coin;
    refs.moneyPieces[2] = &arrow;
}

}  // namespace scene
