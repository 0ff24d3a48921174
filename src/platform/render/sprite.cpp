/*
 * Creates pictures and reads, writes and copies their pixels, row by row from the top. Coordinates
 * outside the picture are harmless: Get and Set test each pixel, while Blit clips the whole
 * rectangle first and then copies row spans.
 */
#include "platform/render/sprite.h"

#include <algorithm>

namespace rt {

Picture::Picture(int width_, int height_, Color32 fill)
    : width(std::max(width_, 0)),
      height(std::max(height_, 0)),
      pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

Color32 Picture::Get(int x, int y) const {
    if (!Contains(x, y)) return Color32(0, 0, 0, 0);
    return pixels[static_cast<size_t>(y) * width + x];
}

void Picture::Set(int x, int y, Color32 color) {
    if (Contains(x, y)) pixels[static_cast<size_t>(y) * width + x] = color;
}

void Picture::Blit(const Picture& source, int x, int y) {
    if (!HasValidSize() || !source.HasValidSize()) return;
    // 64-bit sums: positions near the int limits must not overflow.
    int64_t x0 = std::max<int64_t>(x, 0), x1 = std::min<int64_t>(int64_t{x} + source.width, width);
    if (x0 >= x1) return;
    // With y = -3 the first source row is 3, landing on row 0. Likewise x = -2 with a 5 pixel wide
    // source copies its columns 2 to 4 to column 0 onward.
    for (int64_t sy = std::max<int64_t>(0, -int64_t{y}); sy < source.height && y + sy < height;
         ++sy) {
        const Color32* from = &source.pixels[static_cast<size_t>(sy * source.width + (x0 - x))];
        std::copy(from, from + (x1 - x0), &pixels[static_cast<size_t>((y + sy) * width + x0)]);
    }
}

}  // namespace rt
