// What the serving window looks out on, one object per theme (park, sakura, beach, land): the
// ground the guests walk up on and the theme's scenery. Through the window the camera sees the
// ground from just behind the ledge (z 9.3) to about z 16 across x -4.8..4.8, so the pieces
// stand low and near; a clear path down the middle leaves room for the guests walking in.

#include "core/stage_manager.h"
#include "scene/layout.h"
#include "scene/props.h"
#include "scene/scene_build.h"

namespace scene {

namespace {

using namespace layout;
using props::Spot;

// Taken as the centre of a ground 22 deep, this covers z 8 to 30, so its near edge starts in front
// of the ledge at z 9.3.
constexpr float kGroundZ = 19;
constexpr rt::Vector2 kGroundSize{22, 22};
// Centred on x 0, the path covers x -1.3 to 1.3. Scenery beside it in Park and Land stands at
// least 1.8 from the middle; keep new pieces outside the path too.
constexpr float kPathWidth = 2.6f;
constexpr float kGroundY = kOutsideGroundY;

// Puts a piece at ground height, so a theme only chooses x and z.
rt::Vector3 At(float x, float z) {
    return {x, kGroundY, z};
}

void Ground(Shapes& shapes, rt::GameObject& bg, rt::Color grass, rt::Color path) {
    props::Ground(shapes, bg, "Ground", At(0, kGroundZ), kGroundSize, grass);
    // Raised by 0.01 because two surfaces at the same height would flicker against each other.
    props::Ground(shapes, bg, "Path", {0, kGroundY + 0.01f, kGroundZ}, {kPathWidth, kGroundSize.y},
                  path);
}

void Park(Shapes& shapes, rt::GameObject& bg) {
    Ground(shapes, bg, Rgb(120, 196, 92), Rgb(226, 214, 186));
    props::Tree(shapes, bg, "TreeLeft", {At(-4.0f, 12.6f), 0.8f});
    props::Tree(shapes, bg, "TreeRight", {At(4.1f, 13.1f), 0.85f});
    props::Bush(shapes, bg, "BushLeft", {At(-4.3f, 10.6f), 0.9f});
    props::Bush(shapes, bg, "BushRight", {At(4.4f, 10.9f), 0.9f});
    props::Flowers(shapes, bg, "FlowersLeft", {At(-2.0f, 12.6f)}, Rgb(255, 90, 90));
    props::Flowers(shapes, bg, "FlowersMiddle", {At(2.0f, 12.2f)}, Rgb(255, 220, 60));
    props::Flowers(shapes, bg, "FlowersRight", {At(3.6f, 13.2f)}, Rgb(200, 110, 230));
    props::Bench(shapes, bg, "Bench", {At(-2.4f, 13.4f), 1.0f});
    props::Lamp(shapes, bg, "Lamp", {At(1.8f, 13.2f), 0.8f});
}

void Sakura(Shapes& shapes, rt::GameObject& bg) {
    // The stones below alternate between x -0.25 and 0.25 and step 1.2 in z, from 9.8 for the
    // first to 15.8 for the sixth.
    props::Ground(shapes, bg, "Ground", At(0, kGroundZ), kGroundSize, Rgb(176, 206, 146));
    // Stepping stones instead of a path.
    for (int i = 0; i < 6; ++i)
        shapes.Cylinder(
            bg, "Stone" + std::to_string(i),
            {{(i % 2) * 0.5f - 0.25f, kGroundY + 0.04f, 9.8f + 1.2f * i}, {1.1f, 0.08f, 0.8f}},
            Rgb(190, 186, 176));
    props::CherryTree(shapes, bg, "TreeLeft", {At(-4.0f, 12.2f), 0.85f});
    props::CherryTree(shapes, bg, "TreeRight", {At(4.1f, 12.8f), 0.8f});
    // Stands at x 0, across the line of stones, while the lanterns flank it at x -2.1 and 2.1.
    props::Torii(shapes, bg, "Torii", {At(0, 12.6f), 0.72f});
    props::StoneLantern(shapes, bg, "LanternLeft", {At(-2.1f, 10.9f), 0.9f});
    props::StoneLantern(shapes, bg, "LanternRight", {At(2.1f, 10.9f), 0.9f});
    shapes.Cylinder(bg, "Pond", {{3.3f, kGroundY + 0.02f, 10.6f}, {1.8f, 0.04f, 1.2f}},
                    Rgb(90, 160, 210));
    // Scatters petals without random numbers, so each build gives the same picture. x runs evenly
    // from -4 to 3.7, while i * 7 % 5 gives 0, 2, 4, 1, 3, 0, 2, 4, so neighbours land in
    // different rows between z 10.4 and 14.
    for (int i = 0; i < 8; ++i)
        shapes.Sphere(
            bg, "Petal" + std::to_string(i),
            {{-4 + 1.1f * i, kGroundY + 0.03f, 10.4f + (i * 7 % 5) * 0.9f}, {0.22f, 0.03f, 0.16f}},
            Rgb(255, 190, 210));
}

void Beach(Shapes& shapes, rt::GameObject& bg) {
    props::Ground(shapes, bg, "Sand", At(0, 10.5f), {22, 5}, Rgb(244, 222, 164));
    // The three strips overlap slightly in z so no gap shows: sand ends at 13, wet sand covers
    // 12.9 to 13.7 and the sea starts at 13.5. Each lies 0.01 lower than the one before, so the
    // nearer strip covers the overlap.
    props::Ground(shapes, bg, "WetSand", {0, kGroundY - 0.01f, 13.3f}, {22, 0.8f},
                  Rgb(220, 196, 140));
    props::Ground(shapes, bg, "Sea", {0, kGroundY - 0.02f, 21}, {22, 15}, Rgb(52, 164, 220));
    props::Waves(shapes, bg, "Waves", {0, kGroundY - 0.02f, 14.6f}, 10, 2.4f);
    props::Palm(shapes, bg, "PalmLeft", {At(-4.3f, 12.0f), 0.9f, 200});
    props::Palm(shapes, bg, "PalmRight", {At(4.3f, 11.6f), 0.85f, -20});
    props::Umbrella(shapes, bg, "Umbrella", {At(-2.5f, 11.6f), 0.9f}, Rgb(255, 110, 60));
    shapes.Box(bg, "Towel", {{-2.1f, kGroundY + 0.02f, 10.8f}, {1.0f, 0.03f, 1.6f}, {0, 20, 0}},
               Rgb(80, 140, 240));
    props::BeachBall(shapes, bg, "Ball", {At(2.3f, 10.8f)});
}

void Land(Shapes& shapes, rt::GameObject& bg) {
    Ground(shapes, bg, Rgb(196, 176, 228), Rgb(252, 214, 110));
    props::FerrisWheel(shapes, bg, "FerrisWheel", {At(3.3f, 13.6f), 0.55f});
    props::Tent(shapes, bg, "Tent", {At(-3.3f, 12.6f), 0.75f}, Rgb(230, 50, 60));
    props::Balloons(shapes, bg, "BalloonsLeft", {At(-1.9f, 11.0f), 0.8f});
    props::Balloons(shapes, bg, "BalloonsRight", {At(4.3f, 10.4f), 0.7f});
    // Strung from x -4.6 to 4.6, nearly the full visible width, and 2.6 above the ground where it
    // crosses the path.
    props::Bunting(shapes, bg, "Bunting", {-4.6f, kGroundY + 2.6f, 11.8f},
                   {4.6f, kGroundY + 2.6f, 11.8f}, 12, kGroundY);
}

}  // namespace

// Needs build.roots.playField and build.refs.stage set beforehand: the groups hang under the
// first, and the loop writes through the second.
void BuildBackgrounds(BuildContext& build) {
    Shapes& shapes = build.shapes;
    rt::GameObject& backgrounds = shapes.Group(build.roots.playField, "Backgrounds");
    // Position is the theme number: entry i is stored in themeBGObj[i], so Beach is 2. Reordering
    // this list changes which background a number selects, and names must follow the same order.
    void (*const themes[])(Shapes&, rt::GameObject&) = {Park, Sakura, Beach, Land};
    const char* names[] = {"Park", "Sakura", "Beach", "Land"};
    // Stops the build if a theme is added here without a slot in the stage manager, or the
    // reverse. It doesn't count names, so extend that list by hand.
    static_assert(std::size(themes) == std::tuple_size_v<decltype(StageManager::themeBGObj)>);
    for (size_t i = 0; i < std::size(themes); ++i) {
        rt::GameObject& bg = shapes.Group(&backgrounds, names[i]);
        themes[i](shapes, bg);
        // The stage set-up shows the theme's background when the scene starts.
        bg.SetActive(false);
        build.refs.stage->themeBGObj[i] = &bg;
    }
}

}  // namespace scene
