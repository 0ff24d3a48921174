#pragma once
// Triangles of the interface, built on the CPU from the widgets: images (simple, 9-sliced,
// filled horizontally, vertically or radially), raw images and texts. Positions are screen
// pixels (every widget's world position is its screen position), so a back end draws them
// with a pixel projection.

#include <memory>
#include <vector>

#include "platform/render/quad_geometry.h"

namespace rt {

class Canvas;
class Font;
class Graphic;
class Image;
class RawImage;
class Text;
struct Texture;

// The texture a run of interface triangles is drawn with.
enum class UiTextureKind {
    White,     // plain colour
    Texture,   // `texture` (a sprite's or a raw image's)
    Font,      // the regular font atlas
    BoldFont,  // the bold font atlas
};

struct UiBatch {
    UiTextureKind kind = UiTextureKind::White;
    std::shared_ptr<const Texture> texture;
    size_t first = 0;  // first vertex
    size_t count = 0;  // vertices (a multiple of 3)
};

// The interface triangles of one or more canvases, in draw order.
struct UiMesh {
    std::vector<QuadVertex> vertices;
    std::vector<UiBatch> batches;

    void Clear() {
        vertices.clear();
        batches.clear();
    }
};

// The fonts texts are laid out with; either may be null (texts in it are skipped).
struct UiFonts {
    const Font* regular = nullptr;
    const Font* bold = nullptr;
};

// Appends the triangles of every graphic of `canvas`, back to front.
void AppendCanvas(const Canvas& canvas, const UiFonts& fonts, UiMesh& out);
// Appends the triangles of one graphic (image, raw image or text); others add nothing.
void AppendGraphic(const Graphic& graphic, const UiFonts& fonts, UiMesh& out);

}  // namespace rt
