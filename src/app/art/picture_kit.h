#pragma once
// Drawing helpers shared by the picture files: a consistent cartoon look (soft shadow, dark
// outline, top-lit gradient, rim shading) for every object of the game.

#include <functional>
#include <vector>

#include "app/art/canvas.h"

namespace art::kit {

using Points = std::vector<Vector2>;
namespace Mathf = rt::Mathf;

// A width x height picture whose drawing code works in a design space `designWidth` units
// wide (the height in units follows the aspect ratio).
rt::Picture Picture(int width, int height, float designWidth,
                    const std::function<void(Canvas&)>& draw);

// The point at `radius` and `degrees` (0 = right, 90 = down) from `center`.
Vector2 Polar(Vector2 center, float radius, float degrees);

// A soft shadow below and right of `shape`, as if lit from the top-left.
void Shadow(Canvas& c, const Path& shape, float strength = 0.28f);
// Fills `shape` with `base` in the common look: a dark outline `outline` units wide in a
// darker tone of `base`, a top-to-bottom gradient and rim shading.
void Body(Canvas& c, const Path& shape, rt::Color base, float outline = 2.2f);
// Body with a given gradient instead of one derived from the base colour.
void Body(Canvas& c, const Path& shape, const Paint& fill, rt::Color outlineColor,
          float outline = 2.2f);
// Dark soft grill stripes across `shape`, turned by `degrees`, `gap` units apart.
void GrillMarks(Canvas& c, const Path& shape, float degrees, float gap = 14.0f);
// Small dots of `color` scattered inside `area` with a fixed pattern (`seed`), for crumbs,
// seeds and sugar.
void Speckles(Canvas& c, const Path& area, int count, float radius, rt::Color color, unsigned seed);
// Runs `draw(i)` for i = 0..count-1, each turned about `pivot`, spread over `spreadDegrees`.
void Fan(Canvas& c, int count, Vector2 pivot, float spreadDegrees,
         const std::function<void(int)>& draw);

}  // namespace art::kit
