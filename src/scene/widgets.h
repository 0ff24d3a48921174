#pragma once
// Interface helpers of the scene builders: rectangles placed by anchors, images of the sprite
// atlas, bold labels and pill buttons.

#include <string>
#include <string_view>

#include "scene/scene_build.h"

namespace scene::widgets {

// Where a rectangle hangs in its parent: anchors and pivot, as fractions.
struct Anchor {
    rt::Vector2 min, max, pivot;
};
inline constexpr Anchor kTop{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
inline constexpr Anchor kTopLeft{{0, 1}, {0, 1}, {0, 1}};
inline constexpr Anchor kTopRight{{1, 1}, {1, 1}, {1, 1}};
inline constexpr Anchor kBottom{{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}};
inline constexpr Anchor kBottomLeft{{0, 0}, {0, 0}, {0.5f, 0.5f}};
inline constexpr Anchor kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
inline constexpr Anchor kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}};

// An empty rectangle under `parent`.
rt::GameObject& Widget(Shapes& shapes, rt::GameObject& parent, std::string name, Anchor anchor,
                       rt::Vector2 position, rt::Vector2 size);
// An image of the atlas picture `sprite` (none: a plain rectangle) tinted `color`; pictures with
// borders are drawn sliced.
rt::Image& AddImage(const BuildContext& build, rt::GameObject& object, std::string_view sprite,
                    rt::Color color);
// A bold, centred label filling its parent (with `size` added to the parent's size).
rt::Text& AddText(Shapes& shapes, rt::GameObject& parent, std::string name, std::string text,
                  int fontSize, rt::Color color, rt::Vector2 position = {},
                  rt::Vector2 size = {0, 0});
// The interface's click on every press of `button`, before the listeners added after it.
void ClickSound(rt::Button& button);
// A pill button of the atlas (it clicks) with an optional icon on its left and a caption.
rt::Button& AddButton(BuildContext& build, rt::GameObject& parent, std::string name, Anchor anchor,
                      rt::Vector2 position, rt::Vector2 size, rt::Color tint, std::string_view icon,
                      std::string caption, int fontSize);

}  // namespace scene::widgets
