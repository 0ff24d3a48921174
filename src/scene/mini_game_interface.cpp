// The mini-games' overlays on the interface canvas, one per slot (hidden), by child index:
//   0 Start     knife and candy slots: a full-screen button that starts the game; drag and
//               stack slots: the instructions, which take no tap
//   1 Progress  the bar: 0 its back, 1 the fill, 2 the frame, 3 the star icon at its end
//   2 Title     the game's name
//   3 Hint      what to do, hidden when a candy game starts
// Beside them the clear button (the reward of 50) and the reward's coin burst.

#include <string>

#include "minigames/mini_game_manager.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"
#include "scene/scene_build.h"
#include "scene/widgets.h"
#include "ui/money_effect.h"

namespace scene {

namespace {

using namespace widgets;

const rt::Color kDim = Rgb(0, 0, 0, 110);
const rt::Color kBarBack = Rgb(30, 42, 66, 215);
const rt::Color kBarFill = Rgb(255, 196, 40);
const rt::Color kBarFrame = Rgb(255, 255, 255, 60);
const rt::Color kClearGreen = Rgb(67, 176, 71);
// Also places the star icon: half of x, 380, is the bar's right end measured from its centre.
constexpr rt::Vector2 kBarSize{760, 56};

enum class Kind { Knife, Drag, Stack, Candy };

// Uses the same tests in the same order as BuildSlot in mini_games.cpp, so a slot's words fit the
// world built for it; change both together. For example, 5 % 4 is 1 and gives Drag, 12 gives
// Stack, and 8 falls through to Knife.
Kind KindOf(int slot) {
    if (MiniGameManager::IsCandySlot(slot)) return Kind::Candy;
    if (slot % 4 == 1) return Kind::Drag;
    if (slot == 4 || slot == 12) return Kind::Stack;
    return Kind::Knife;
}

// Both pointers refer to string literals, which live as long as the program, so a Words can be
// copied and returned freely.
struct Words {
    const char* title;
    const char* hint;
};

// The numbers in the hints are plain text, not taken from the games' constants, so a change to how
// many pieces a game asks for must be repeated here. The stack game lays out twelve pieces for the
// ten named.
Words WordsOf(Kind kind) {
    switch (kind) {
        case Kind::Knife:
            return {"CHOP CHOP!", "Hold to chop. Let go before the forks!"};
        case Kind::Drag:
            return {"SORT IT!", "Drag six of each food into its box"};
        case Kind::Stack:
            return {"PACK IT!", "Drag ten pieces into the box"};
        case Kind::Candy:
            return {"SWEET TOOTH", "Drag the big candy over the little ones"};
    }
    return {"", ""};
}

// Either branch adds exactly one child, named Start, so the overlay's later children keep their
// indexes whatever the kind.
void BuildStart(BuildContext& build, rt::GameObject& overlay, Kind kind) {
    if (kind == Kind::Drag || kind == Kind::Stack) {
        rt::GameObject& start =
            Widget(build.shapes, overlay, "Start", kBottom, {0, 170}, {900, 90});
        AddText(build.shapes, start, "Caption", "GO!", 64, rt::Color::White()).raycastTarget =
            false;
        // Leaves before the dim image and the button are made, so nothing here covers the pieces
        // the player has to drag.
        return;
    }
    rt::GameObject& start = Widget(build.shapes, overlay, "Start", kStretch, {}, {});
    AddImage(build, start, "", kDim);
    rt::Button& button = start.AddComponent<rt::Button>();
    // The captures bind to the widgets themselves, not to the local references, so they outlast
    // this call but need the widgets alive. The manager is looked up at the tap, so it need not
    // exist while the scene is built.
    button.onClick.AddListener(button, [&start, &button] {
        if (MiniGameManager* flow = MiniGameManager::instance.Require(button, "the start touch"))
            flow->OnTouch(start);
    });
    AddText(build.shapes, start, "Caption", "TAP TO START", 110, rt::Color::White(), {0, -120})
        .raycastTarget = false;
}

void BuildProgress(BuildContext& build, rt::GameObject& overlay) {
    Shapes& shapes = build.shapes;
    rt::GameObject& bar = Widget(shapes, overlay, "Progress", kTop, {0, -190}, kBarSize);
    AddImage(build, Widget(shapes, bar, "Back", kStretch, {}, {16, 16}), "button_wide", kBarBack)
        .raycastTarget = false;
    rt::Image& fill = AddImage(build, Widget(shapes, bar, "Fill", kStretch, {}, {}), "", kBarFill);
    fill.raycastTarget = false;
    // The rectangle keeps the bar's full size; progress changes only the fill amount, which starts
    // at 0, an empty bar.
    fill.type = rt::ImageType::Filled;
    fill.fillMethod = rt::FillMethod::Horizontal;
    fill.SetFillAmount(0);
    AddImage(build, Widget(shapes, bar, "Frame", kStretch, {}, {4, 4}), "", kBarFrame)
        .raycastTarget = false;
    // At 110 high on a 56 high bar, the icon stands out 27 above and below, and its right half
    // reaches 55 past the end.
    rt::GameObject& icon = Widget(shapes, bar, "Icon", kCentre, {kBarSize.x / 2, 0}, {110, 110});
    AddImage(build, icon, "coin_big", rt::Color::White()).raycastTarget = false;
}

rt::GameObject& BuildOverlay(BuildContext& build, rt::GameObject& root, int slot) {
    Shapes& shapes = build.shapes;
    const Kind kind = KindOf(slot);
    const Words words = WordsOf(kind);
    rt::GameObject& overlay = Widget(shapes, root, "Slot" + std::to_string(slot), kStretch, {}, {});
    BuildStart(build, overlay, kind);
    BuildProgress(build, overlay);
    rt::GameObject& title = Widget(shapes, overlay, "Title", kTop, {0, -70}, {900, 110});
    AddText(shapes, title, "Caption", words.title, 84, rt::Color::White()).raycastTarget = false;
    rt::GameObject& hint = Widget(shapes, overlay, "Hint", kBottom, {0, 320}, {1000, 80});
    AddText(shapes, hint, "Caption", words.hint, 44, rt::Color::White()).raycastTarget = false;
    // Hides the whole overlay at once, so its children stay active themselves and appear together
    // when it is shown.
    overlay.SetActive(false);
    return overlay;
}

}  // namespace

void BuildMiniGameInterface(BuildContext& build, rt::GameObject& root) {
    Shapes& shapes = build.shapes;
    rt::GameObject& games = Widget(shapes, root, "MiniGames", kStretch, {}, {});
    SceneRefs::MiniGames& refs = build.refs.miniGames;
    for (int slot = 0; slot < MiniGameManager::kSlotCount; ++slot)
        refs.overlays[static_cast<size_t>(slot)] = &BuildOverlay(build, games, slot);
    // One button serves all slots. It is a sibling of the overlays, so hiding an overlay does not
    // hide it. The 50 is only caption text: OnMiniClearBtn is passed no amount.
    rt::Button& clear = AddButton(build, games, "ClearBtn", kCentre, {0, -200}, {640, 210},
                                  kClearGreen, "coin", "CLEAR! +50", 80);
    clear.onClick.AddListener(clear, [&clear] {
        if (MiniGameManager* flow = MiniGameManager::instance.Require(clear, "the clear button"))
            flow->OnMiniClearBtn();
    });
    clear.Object().SetActive(false);
    refs.clearButton = &clear.Object();
    // Same offset as the clear button, so the burst is centred where the player taps.
    refs.coins = &BuildCoins(build, games, "Coins", {0, -200});
    refs.coins->myType = MoneyEffect::Type::MiniGame;
}

}  // namespace scene
