// The guests: a pool of figures that walk up to the plates (PlayField/Guests), and the order
// bubbles over the plates (Interface/InGame/Orders).
//
// A figure stands on its feet at its origin with its face towards its local +z, turned half
// round so that it faces the play-field camera, and waits out of view at (0, ground, 34).
// Children by index, as the guest logic indexes them:
//   0 Body (legs, torso, arms), 1 Head (head, ears, hair, hat), 2 FacePlain, 3 FaceSmile,
//   4 Nose, 5 Accessory, 6 MarkHappy, 7 MarkNeutral, 8 MarkUpset (pictures beside the head,
//   turned to the camera), 9 HappyBurst (emoji pictures, hidden until a served guest leaves).
// While "IsClear" is on (a guest leaving) the figure hops and swings its arms and legs.
//
// The pool holds more figures than can be shown at once (one per plate waiting, one per plate
// walking off), so that a hidden one is always there to call.

#include <algorithm>
#include <string>

#include "controls/ux_manager.h"

#include "guests/emoji_effect.h"
#include "guests/guest_tween.h"
#include "guests/order_image.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/animator.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"
#include "scene/face_camera.h"
#include "scene/layout.h"
#include "scene/scene_build.h"
#include "scene/widgets.h"

namespace scene {

namespace {

// Also the length of kLooks, which BuildFigure indexes by figure number. Raising it without adding
// a look still compiles, but the extra figures get value-initialised looks with no hair, hat or
// extra.
constexpr int kFigures = 8;
constexpr rt::Vector3 kParked{0, layout::kOutsideGroundY, 34};

// Each value has its own case in BuildHair, BuildHat or BuildExtra, and None adds no parts. A new
// value needs a case there, or the figure is built without that part.
enum class Hair { None, Short, Long, Buns, Afro, Ponytail };
enum class Hat { None, Cap, TopHat, StrawHat, Beanie, Bow };
enum class Extra { None, Backpack, Handbag, Glasses, Scarf, Headphones };

// Filled by position in kLooks, so reordering or inserting a field shifts the rows' values. skin
// covers head, ears, nose and hands, and also the legs when there is a skirt; top covers torso and
// arms.
struct FigureLook {
    rt::Color skin, hair, top, bottom;
    Hair hairStyle;
    Hat hat;
    // Colours the main parts of the hat. Bands, the beanie's fold and its pompom have fixed
    // colours in BuildHat.
    rt::Color hatColor;
    // A dress or skirt flares below the top.
    bool skirt;
    Extra extra;
    rt::Color extraColor;
};

// clang-format off
const FigureLook kLooks[kFigures] = {
    {Rgb(255, 214, 180), Rgb(110, 70, 40), Rgb(222, 60, 56), Rgb(40, 52, 96),
     Hair::Short, Hat::Cap, Rgb(40, 110, 220), false, Extra::Backpack, Rgb(250, 190, 40)},
    {Rgb(240, 190, 150), Rgb(32, 30, 36), Rgb(255, 206, 56), Rgb(255, 206, 56),
     Hair::Long, Hat::Bow, Rgb(255, 110, 170), true, Extra::Handbag, Rgb(170, 60, 200)},
    {Rgb(200, 140, 100), Rgb(240, 200, 100), Rgb(70, 170, 90), Rgb(120, 122, 132),
     Hair::Short, Hat::StrawHat, Rgb(236, 206, 120), false, Extra::None, {}},
    {Rgb(255, 222, 192), Rgb(60, 40, 30), Rgb(130, 80, 190), Rgb(50, 50, 62),
     Hair::None, Hat::Beanie, Rgb(255, 140, 40), false, Extra::Scarf, Rgb(240, 60, 70)},
    {Rgb(250, 205, 170), Rgb(196, 196, 202), Rgb(120, 182, 232), Rgb(104, 72, 50),
     Hair::Short, Hat::TopHat, Rgb(30, 30, 36), false, Extra::Glasses, Rgb(30, 30, 36)},
    {Rgb(255, 210, 176), Rgb(204, 72, 40), Rgb(255, 130, 172), Rgb(246, 246, 246),
     Hair::Buns, Hat::None, {}, true, Extra::Handbag, Rgb(60, 160, 220)},
    {Rgb(122, 82, 56), Rgb(40, 30, 26), Rgb(255, 150, 48), Rgb(60, 92, 152),
     Hair::Afro, Hat::None, {}, false, Extra::Scarf, Rgb(60, 190, 120)},
    {Rgb(230, 180, 140), Rgb(82, 50, 30), Rgb(40, 172, 172), Rgb(36, 36, 42),
     Hair::Ponytail, Hat::None, {}, false, Extra::Headphones, Rgb(230, 40, 60)},
};
// clang-format on

const rt::Color kShoe = Rgb(44, 40, 40);
// A little darker, for the nose against the face.
rt::Color Shade(rt::Color c) {
    // Scales the three channels and keeps alpha, so the nose stays as opaque as the face: a skin
    // of 200, 140, 100 gives about 176, 123, 88.
    return {c.r * 0.88f, c.g * 0.88f, c.b * 0.88f, c.a};
}
const rt::Color kInk = Rgb(40, 26, 22);
const rt::Color kMouth = Rgb(150, 40, 44);
const rt::Color kBlush = Rgb(255, 140, 150);

// Figure-local heights: the hips, the shoulders and the middle of the head.
constexpr float kHipY = 0.95f;
constexpr float kShoulderY = 1.85f;
constexpr float kHeadY = 2.38f;
// The face parts sit at kFaceZ, 0.37 in front of the head's middle, a little less than half this
// size (0.41), so that they sit in the curved surface instead of floating before it. Change the
// two together.
constexpr float kHeadSize = 0.82f;
constexpr float kFaceZ = 0.37f;

// The mood marks beside the head (to the picture's right), and where the burst starts.
constexpr rt::Vector3 kMarkSpot{-0.62f, 3.0f, 0};
constexpr float kMarkScale = 0.72f;
constexpr rt::Vector3 kBurstSpot{0, 2.9f, 0.3f};
// The burst is a picture layer of 0.006 world units per picture unit (its emojis rise about
// as high as the bubble stood); each emoji's picture is scaled so that, grown, it is drawn
// about as large as a mood mark.
constexpr float kBurstScale = 0.006f;
// Multiplies with kBurstScale: 110 * 0.006 = 0.66 world units of scale once the emoji object
// itself has grown to 1, against 0.72 for a mood mark.
constexpr float kEmojiPictureScale = 110;
struct Emoji {
    const char* sprite;
    rt::Vector2 at;  // picture units
};
constexpr Emoji kEmojis[] = {{"mark_happy", {-90, 0}},
                             {"face_smile", {-35, 50}},
                             {"mark_happy", {30, 20}},
                             {"face_smile", {95, 40}},
                             {"mark_happy", {0, -40}}};

// The leaving walk: a hop of this height twice per stride, arms and legs swinging.
constexpr float kStride = 0.5f;
// Body, head, faces, nose and accessory are siblings under the figure, so BuildFigure gives each
// its own hop. They must share this height and kStride, or the head would drift off the body. The
// limbs are children of the body and rise with it.
constexpr float kHop = 0.18f;
constexpr float kArmSwing = 40;
constexpr float kLegSwing = 28;

// Positions are relative to the head's middle, since the parent is the Head group at kHeadY. The
// basic hair sphere is slightly wider than the skull and moved up and back, so that it covers the
// crown and leaves the face free.
void BuildHair(Shapes& shapes, rt::GameObject& head, const FigureLook& look) {
    const rt::Color c = look.hair;
    switch (look.hairStyle) {
        case Hair::None:
            break;
        case Hair::Short:
            shapes.Sphere(head, "Hair", {{0, 0.14f, -0.06f}, {0.88f, 0.64f, 0.86f}}, c);
            break;
        case Hair::Long:
            shapes.Sphere(head, "Hair", {{0, 0.14f, -0.06f}, {0.9f, 0.66f, 0.88f}}, c);
            shapes.Box(head, "HairBack", {{0, -0.32f, -0.22f}, {0.86f, 0.9f, 0.34f}}, c);
            break;
        case Hair::Buns:
            shapes.Sphere(head, "Hair", {{0, 0.14f, -0.06f}, {0.88f, 0.64f, 0.86f}}, c);
            // Mirrors the part across the figure's middle: side is -1 for the left name and 1 for
            // the right one. The same loop form builds the other pairs.
            for (float side : {-1.0f, 1.0f})
                shapes.Sphere(head, side < 0 ? "BunLeft" : "BunRight",
                              {{side * 0.34f, 0.34f, -0.06f}, {0.32f, 0.32f, 0.32f}}, c);
            break;
        case Hair::Afro:
            shapes.Sphere(head, "Hair", {{0, 0.22f, -0.12f}, {1.16f, 0.96f, 1.06f}}, c);
            break;
        case Hair::Ponytail:
            shapes.Sphere(head, "Hair", {{0, 0.14f, -0.06f}, {0.88f, 0.64f, 0.86f}}, c);
            shapes.Capsule(head, "Tail", {{0, 0.02f, -0.5f}, {0.22f, 0.62f, 0.22f}, {-30, 0, 0}},
                           c);
            break;
    }
}

// Works in the same head-local space as BuildHair and is built in addition to the hair, so a hat
// has to be large enough to sit over the hair style it is paired with in kLooks.
void BuildHat(Shapes& shapes, rt::GameObject& head, const FigureLook& look) {
    const rt::Color c = look.hatColor;
    switch (look.hat) {
        case Hat::None:
            break;
        case Hat::Cap:
            shapes.Sphere(head, "Cap", {{0, 0.2f, 0}, {0.88f, 0.5f, 0.88f}}, c);
            shapes.Box(head, "Brim", {{0, 0.2f, 0.44f}, {0.56f, 0.05f, 0.34f}, {-10, 0, 0}}, c);
            break;
        case Hat::TopHat:
            shapes.Cylinder(head, "Brim", {{0, 0.33f, 0}, {0.96f, 0.05f, 0.96f}}, c);
            shapes.Cylinder(head, "Crown", {{0, 0.62f, 0}, {0.6f, 0.56f, 0.6f}}, c);
            shapes.Cylinder(head, "Band", {{0, 0.42f, 0}, {0.62f, 0.1f, 0.62f}}, Rgb(200, 40, 50));
            break;
        case Hat::StrawHat:
            shapes.Cylinder(head, "Brim", {{0, 0.34f, 0}, {1.16f, 0.05f, 1.16f}}, c);
            shapes.Cylinder(head, "Crown", {{0, 0.44f, 0}, {0.64f, 0.28f, 0.64f}}, c);
            shapes.Cylinder(head, "Band", {{0, 0.36f, 0}, {0.66f, 0.08f, 0.66f}}, Rgb(220, 60, 60));
            break;
        case Hat::Beanie:
            shapes.Sphere(head, "Beanie", {{0, 0.18f, -0.02f}, {0.9f, 0.62f, 0.9f}}, c);
            shapes.Cylinder(head, "Fold", {{0, 0.06f, -0.02f}, {0.92f, 0.14f, 0.92f}},
                            Rgb(255, 250, 240));
            shapes.Sphere(head, "Pompom", {{0, 0.52f, -0.02f}, {0.24f, 0.24f, 0.24f}},
                          Rgb(255, 250, 240));
            break;
        case Hat::Bow:
            // The bow sits off centre: the 0.2 shift puts its two halves at x = 0.06 and x = 0.34
            // instead of around the middle of the head.
            for (float side : {-1.0f, 1.0f})
                shapes.Sphere(head, side < 0 ? "BowLeft" : "BowRight",
                              {{side * 0.14f + 0.2f, 0.4f, 0}, {0.24f, 0.18f, 0.12f}}, c);
            break;
    }
}

// The parent is the Accessory group at the figure's origin, not the head, so heights here count
// from the feet, and pieces worn on the head add kHeadY themselves.
void BuildExtra(Shapes& shapes, rt::GameObject& extra, const FigureLook& look) {
    const rt::Color c = look.extraColor;
    switch (look.extra) {
        case Extra::None:
            break;
        case Extra::Backpack:
            // The face looks along +z, so the negative z puts the pack on the back, slightly sunk
            // into the torso so that no gap shows.
            shapes.Box(extra, "Backpack", {{0, 1.5f, -0.38f}, {0.62f, 0.72f, 0.26f}}, c);
            break;
        case Extra::Handbag:
            shapes.Box(extra, "Handbag", {{-0.66f, 1.12f, 0.04f}, {0.3f, 0.26f, 0.12f}}, c);
            break;
        case Extra::Glasses:
            // A ring without a turn lies flat, as the scarf does around the neck; the 90 degrees
            // about x stand the lenses upright, facing forward just in front of the eyes.
            for (float side : {-1.0f, 1.0f})
                shapes.Torus(extra, side < 0 ? "LensLeft" : "LensRight",
                             {{side * 0.15f, kHeadY + 0.06f, kFaceZ + 0.04f},
                              {0.2f, 0.2f, 0.2f},
                              {90, 0, 0}},
                             0.16f, c);
            break;
        case Extra::Scarf:
            shapes.Torus(extra, "Scarf", {{0, 1.98f, 0}, {0.74f, 0.9f, 0.64f}}, 0.26f, c);
            break;
        case Extra::Headphones:
            shapes.Torus(extra, "Band", {{0, kHeadY + 0.1f, 0}, {0.9f, 0.9f, 0.9f}, {0, 0, 90}},
                         0.06f, c);
            for (float side : {-1.0f, 1.0f})
                shapes.Cylinder(extra, side < 0 ? "EarLeft" : "EarRight",
                                {{side * 0.42f, kHeadY, 0}, {0.24f, 0.1f, 0.24f}, {0, 0, 90}}, c);
            break;
    }
}

// A limb hanging from a pivot (shoulder or hip), so that the walk can swing it.
rt::GameObject& Limb(Shapes& shapes, rt::GameObject& body, std::string name, rt::Vector3 pivot,
                     float length, float width, rt::Color c, rt::Color end, float endSize) {
    // The group's origin is the joint, and the parts hang below it, so turning the group swings
    // the whole limb. For a leg, the hip at 0.95 and a length of 0.89 put the shoe's middle at
    // 0.95 - 0.89 + 0.02 = 0.08, which brings its sole about level with the ground.
    rt::GameObject& limb = shapes.Group(&body, std::move(name), pivot);
    shapes.Capsule(limb, "Part", {{0, -length / 2, 0}, {width, length, width}}, c);
    shapes.Sphere(limb, "End",
                  {{0, -length + 0.02f, endSize * 0.2f}, {endSize, endSize * 0.6f, endSize * 1.3f}},
                  end);
    return limb;
}

// Builds the body as the figure's first child and registers the limb swings with the figure's
// animator. A motion lists the state that drives it, the object, a shift, a turn and the stride;
// limbs use the turn, and the hop in BuildFigure uses the shift.
void BuildBody(Shapes& shapes, rt::GameObject& figure, const FigureLook& look, rt::Animator& anim) {
    rt::GameObject& body = shapes.Group(&figure, "Body");
    for (float side : {-1.0f, 1.0f}) {
        rt::GameObject& leg =
            Limb(shapes, body, side < 0 ? "LegLeft" : "LegRight", {side * 0.18f, kHipY, 0},
                 kHipY - 0.06f, 0.28f, look.skirt ? look.skin : look.bottom, kShoe, 0.3f);
        // The sign of side makes the two legs swing against each other.
        anim.motions.push_back({GuestTween::kIsClear, &leg, {}, {side * kLegSwing, 0, 0}, kStride});
    }
    shapes.Capsule(body, "Torso", {{0, 1.45f, 0}, {0.8f, 1.1f, 0.56f}}, look.top);
    if (look.skirt) shapes.Cone(body, "Skirt", {{0, 1.02f, 0}, {1.02f, 0.62f, 0.8f}}, look.bottom);
    for (float side : {-1.0f, 1.0f}) {
        rt::GameObject& arm =
            Limb(shapes, body, side < 0 ? "ArmLeft" : "ArmRight", {side * 0.48f, kShoulderY, 0},
                 0.74f, 0.22f, look.top, look.skin, 0.2f);
        // Tilts the arms 8 degrees outward, away from the torso; the sign mirrors the tilt for the
        // other side.
        arm.SetLocalEulerAngles({0, 0, side * 8});
        // The minus sign sets an arm against the leg on its own side: on the right the leg gets
        // +28 degrees and the arm -40, as in a natural walk.
        anim.motions.push_back(
            {GuestTween::kIsClear, &arm, {}, {-side * kArmSwing, 0, 0}, kStride});
    }
}

// Adds two complete faces at the same spot, of which one should be active at a time. The plain one
// starts shown and the smile hidden. They are children of the figure, not of the head, because the
// guest logic reaches them by child index.
void BuildFaces(Shapes& shapes, rt::GameObject& figure) {
    rt::GameObject& plain = shapes.Group(&figure, "FacePlain", {0, kHeadY, 0});
    for (float side : {-1.0f, 1.0f})
        shapes.Sphere(plain, side < 0 ? "EyeLeft" : "EyeRight",
                      {{side * 0.15f, 0.06f, kFaceZ}, {0.1f, 0.14f, 0.06f}}, kInk);
    shapes.Box(plain, "Mouth", {{0, -0.15f, kFaceZ - 0.01f}, {0.2f, 0.04f, 0.04f}}, kInk);

    rt::GameObject& smile = shapes.Group(&figure, "FaceSmile", {0, kHeadY, 0});
    for (float side : {-1.0f, 1.0f}) {
        shapes.Sphere(smile, side < 0 ? "EyeLeft" : "EyeRight",
                      {{side * 0.15f, 0.08f, kFaceZ}, {0.14f, 0.06f, 0.06f}}, kInk);
        shapes.Sphere(smile, side < 0 ? "CheekLeft" : "CheekRight",
                      {{side * 0.25f, -0.06f, kFaceZ - 0.05f}, {0.14f, 0.08f, 0.05f}}, kBlush);
    }
    shapes.Sphere(smile, "Mouth", {{0, -0.14f, kFaceZ - 0.025f}, {0.3f, 0.18f, 0.1f}}, kMouth);
    smile.SetActive(false);
}

// A picture of the atlas on its own object, turned to the play-field camera.
rt::GameObject& Picture(BuildContext& build, rt::GameObject& parent, std::string name,
                        const char* sprite, rt::Vector3 at, float scale) {
    // The object is made even when there is no picture for the name, so that the child indices
    // after it stay the same; it then simply has no SpriteRenderer. The lookup itself is tested
    // first because calling an empty std::function throws.
    rt::GameObject& object = build.shapes.Group(&parent, std::move(name), at);
    object.SetLocalScale({scale, scale, scale});
    if (auto picture = build.sprites ? build.sprites(sprite) : nullptr)
        object.AddComponent<rt::SpriteRenderer>().sprite = std::move(picture);
    return object;
}

// Copies the camera pointer, so refs.playCamera must be set before the guests are built. The
// rotation is also set here, so that the object is already turned before the component first runs;
// without a camera it keeps the rotation it inherits.
void FaceTheCamera(BuildContext& build, rt::GameObject& object) {
    object.AddComponent<FaceCamera>().camera = build.refs.playCamera;
    if (build.refs.playCamera) object.SetRotation(build.refs.playCamera->Object().Rotation());
}

// The order happy, neutral, upset yields child indices 6, 7 and 8, so it must match what the guest
// logic expects. All three share one spot, and the happy one starts active.
void BuildMarks(BuildContext& build, rt::GameObject& figure) {
    const char* marks[] = {"mark_happy", "mark_neutral", "mark_upset"};
    const char* names[] = {"MarkHappy", "MarkNeutral", "MarkUpset"};
    for (int i = 0; i < 3; ++i) {
        rt::GameObject& mark = Picture(build, figure, names[i], marks[i], kMarkSpot, kMarkScale);
        FaceTheCamera(build, mark);
        mark.SetActive(i == 0);
    }
}

// Three nested scales work together: the burst layer turns picture units into world units, the
// emoji object carries the growth from zero, and the picture below it holds the fixed size.
// Keeping the last two apart lets the emoji's scale run from 0 to 1 whatever the picture's size.
void BuildBurst(BuildContext& build, rt::GameObject& figure) {
    rt::GameObject& burst = build.shapes.Group(&figure, "HappyBurst", kBurstSpot);
    burst.SetLocalScale({kBurstScale, kBurstScale, kBurstScale});
    FaceTheCamera(build, burst);
    int n = 0;
    for (const Emoji& e : kEmojis) {
        rt::GameObject& emoji =
            build.shapes.Group(&burst, "Emoji" + std::to_string(n++), {e.at.x, e.at.y, 0});
        // Starts at no size, and below fully transparent, so that nothing shows before the effect
        // runs.
        emoji.SetLocalScale(rt::Vector3::Zero());
        rt::GameObject& picture =
            Picture(build, emoji, "Picture", e.sprite, {}, kEmojiPictureScale);
        // The renderer is missing when the lookup had no picture, and the emoji then stays an
        // empty object.
        if (auto* renderer = picture.GetComponent<rt::SpriteRenderer>()) {
            renderer->color = {1, 1, 1, 0};
            renderer->sortingOrder = 1;
        }
        emoji.AddComponent<EmojiEffect>();
    }
    burst.SetActive(false);
}

// Index must be below kFigures. Child indices follow from the order in which the groups are
// created, so the calls below may not be reordered, and a new direct child of the figure belongs
// after the burst.
rt::GameObject& BuildFigure(BuildContext& build, rt::GameObject& pool, int index) {
    Shapes& shapes = build.shapes;
    const FigureLook& look = kLooks[index];
    rt::GameObject& figure =
        shapes.Group(&pool, "Guest" + std::to_string(index), kParked, {0, 180, 0});
    rt::Animator& anim = figure.AddComponent<rt::Animator>();
    BuildBody(shapes, figure, look, anim);
    rt::GameObject& head = shapes.Group(&figure, "Head", {0, kHeadY, 0});
    shapes.Sphere(head, "Skull", {{}, {kHeadSize, kHeadSize, kHeadSize}}, look.skin);
    for (float side : {-1.0f, 1.0f})
        shapes.Sphere(head, side < 0 ? "EarLeft" : "EarRight",
                      {{side * 0.4f, -0.02f, 0}, {0.16f, 0.2f, 0.12f}}, look.skin);
    BuildHair(shapes, head, look);
    BuildHat(shapes, head, look);
    BuildFaces(shapes, figure);
    // Lies directly under the figure, so it stays visible whichever of the two faces is shown.
    shapes.Sphere(figure, "Nose", {{0, kHeadY - 0.05f, kFaceZ + 0.03f}, {0.11f, 0.1f, 0.1f}},
                  Shade(look.skin));
    // The group is created even for a look without an extra; otherwise the marks and the burst
    // would move down one index and the hop loop would take in a mark.
    BuildExtra(shapes, shapes.Group(&figure, "Accessory"), look);
    BuildMarks(build, figure);
    BuildBurst(build, figure);
    // The whole figure hops as it walks off (the marks and the burst float on).
    for (int part = 0; part <= 5; ++part)
        anim.motions.push_back(
            {GuestTween::kIsClear, figure.GetChild(part), {0, kHop, 0}, {}, kStride});
    // The same component also drives the satisfaction bar in BuildBubble; myState tells it which
    // of the two it is on.
    figure.AddComponent<GuestTween>().myState = GuestTween::TargetState::Guest;
    figure.SetActive(false);
    return figure;
}

// --- order bubbles -----------------------------------------------------------------------------

using namespace widgets;

// Bubble sizes in canvas units: item pictures in a row above the satisfaction bar.
constexpr float kItemSize = 80;
// Gap between neighbouring pictures, so their centres are 80 + 8 = 88 units apart.
constexpr float kItemGap = 8;
constexpr float kBubblePad = 22;
// Matters for one-item bubbles, whose computed width would be just 124.
constexpr float kMinBubbleWidth = 160;
constexpr float kBubbleHeight = 180;
// The bubble's tail tip touches the guest's head; its top stays clear of the day clock.
constexpr float kItemRowY = 126;
// Heights count from the bubble's lower edge. The bar spans 46 to 74 and the pictures 86 to 166 of
// the 180 units, which leaves 12 between them and the space below the bar for the tail.
constexpr float kBarY = 60;
constexpr float kBarHeight = 28;
constexpr float kBarInset = 5;
// A fraction of the height: 0.05 * 180 puts the bubble's reference point 9 units above its lower
// edge.
constexpr float kBubblePivotY = 0.05f;

// Builds one hidden bubble for a fixed number of items, at least one. The width is padding,
// pictures and gaps: two items give 44 + 160 + 8 = 212 and three give 44 + 240 + 16 = 300.
rt::GameObject& BuildBubble(BuildContext& build, rt::GameObject& set, int plate, int items) {
    Shapes& shapes = build.shapes;
    const float width =
        std::max(kMinBubbleWidth, 2 * kBubblePad + items * kItemSize + (items - 1) * kItemGap);
    rt::GameObject& bubble = Widget(shapes, set, "Bubble" + std::to_string(plate), kBottomLeft, {},
                                    {width, kBubbleHeight});
    rt::RectTransform::Of(bubble).SetPivot({0.5f, kBubblePivotY});
    rt::GameObject& background = Widget(shapes, bubble, "Background", kStretch, {}, {});
    // The pictures of the bubble are no raycast targets, so that they do not catch touches meant
    // for what lies beneath them.
    AddImage(build, background, "bubble", rt::Color::White()).raycastTarget = false;
    for (int i = 0; i < items; ++i) {
        // Centres the row on the bubble: three items land at -88, 0 and 88, two at -44 and 44.
        const float x = (i - (items - 1) / 2.0f) * (kItemSize + kItemGap);
        rt::GameObject& item =
            Widget(shapes, background, "Item" + std::to_string(i),
                   {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}}, {x, kItemRowY}, {kItemSize, kItemSize});
        // Placeholder picture, shown until a dish is put in its place.
        rt::Image& picture = AddImage(build, item, "dish_unknown", rt::Color::White());
        picture.raycastTarget = false;
        // Dish pictures of other proportions are fitted into the square instead of being
        // stretched.
        picture.preserveAspect = true;
    }
    rt::GameObject& frame = Widget(shapes, bubble, "BarFrame", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}},
                                   {0, kBarY}, {width - 2 * kBubblePad, kBarHeight});
    AddImage(build, frame, "bar_frame", rt::Color::White()).raycastTarget = false;
    // Stretched to the frame with a negative size, which leaves 5 units free on each side: in a
    // frame 28 high the bar is 18 high.
    rt::GameObject& bar =
        Widget(shapes, frame, "Bar", kStretch, {}, {-2 * kBarInset, -2 * kBarInset});
    // Starts full and in the colour of zone 0. The fill amount has an effect because the image
    // type is Filled; a plain image would be drawn whole.
    rt::Image& fill = AddImage(build, bar, "bar_fill", GuestTween::ZoneColor(0));
    fill.raycastTarget = false;
    fill.type = rt::ImageType::Filled;
    fill.fillMethod = rt::FillMethod::Horizontal;
    fill.SetFillAmount(1);
    bar.AddComponent<GuestTween>().myState = GuestTween::TargetState::SatisfactionBar;
    bubble.SetActive(false);
    return bubble;
}

}  // namespace

// Needs the playField root and, for the marks and bursts, the play camera. A figure's index in the
// pool equals its row in kLooks. The pool is left in refs for builders that run later.
void BuildGuests(BuildContext& build) {
    rt::GameObject& pool = build.shapes.Group(build.roots.playField, "Guests");
    for (int i = 0; i < kFigures; ++i)
        BuildFigure(build, pool, i);
    build.refs.guestPool = &pool;
}

// Prepares a bubble for every pairing of item count and plate, since a bubble's width and picture
// count are fixed when it is built. Showing an order then means choosing a set by its number of
// items and a bubble by its plate.
void BuildOrderBubbles(BuildContext& build, rt::GameObject& view) {
    rt::GameObject& orders = Widget(build.shapes, view, "Orders", kStretch, {}, {});
    OrderImage& logic = orders.AddComponent<OrderImage>();
    for (int s = 0; s < OrderImage::kSetCount; ++s) {
        rt::GameObject& set =
            Widget(build.shapes, orders, "Set" + std::to_string(s + 1), kStretch, {}, {});
        // Bubbles are created in plate order, so a bubble's child index within its set is the
        // plate's index.
        for (int plate = 0; plate < UXManager::kPlateCount; ++plate)
            BuildBubble(build, set, plate, s + 1);
        // The array counts from zero while names and item counts start at one: entry 0 is "Set1",
        // whose bubbles hold one item.
        logic.orderImageSets[static_cast<size_t>(s)] = &set;
    }
}

}  // namespace scene
