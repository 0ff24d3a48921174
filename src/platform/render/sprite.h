#pragma once
// Pictures, textures and sprites of the runtime: plain data that any renderer can upload.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/math.h"

namespace rt {

// RGBA8 picture with straight (not premultiplied) alpha; row 0 is the TOP row (as in PNG files).
struct Picture {
    int width = 0, height = 0;
    std::vector<Color32> pixels;  // width * height, row by row from the top

    Picture() = default;
    // A picture of the given size (negative sizes count as 0), filled with `fill`.
    Picture(int width, int height, Color32 fill = Color32(0, 0, 0, 0));

    // True when the pixel list matches the size; code that fills `pixels` by hand can break
    // this, and every reader here then treats the picture as empty instead of reading past it.
    bool HasValidSize() const {
        return width >= 0 && height >= 0 &&
               pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
    }
    // True when (x, y) is a pixel of the picture.
    bool Contains(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && HasValidSize();
    }
    // The pixel at (x, y), or transparent black outside the picture.
    Color32 Get(int x, int y) const;
    // Sets the pixel at (x, y); does nothing outside the picture.
    void Set(int x, int y, Color32 color);
    // Copies `source` with its top-left corner at (x, y); parts falling outside are dropped.
    void Blit(const Picture& source, int x, int y);
};

// A texture is an image shared by the sprites cut from it; `version` changes when pixels change,
// so that a renderer knows when to upload it again.
struct Texture {
    Picture image;
    uint64_t version = 1;
};

// A named rectangle of a texture. `rect` is in texture pixels with x, y from the top-left corner.
// `pivot` is 0..1 with (0, 0) at the bottom-left corner of the rectangle, (1, 1) at the top-right.
// `border` is the 9-slice border of stretchable panels in pixels: x left, y bottom, z right,
// w top; all zero for a sprite that simply scales.
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border;
};

}  // namespace rt
