#pragma once
// A TrueType font baked once into a coverage atlas (stb_truetype), and the layout of text
// lines in pixels. Renderer-agnostic: a back end uploads Atlas() as a texture.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"

namespace rt {

// One glyph placed by Layout: its quad in pixels (origin at the start of the first baseline,
// y up) and its corners in the atlas (0..1, v = 0 at the top row).
struct PlacedGlyph {
    Rect quad;
    Vector2 uvMin, uvMax;  // uvMin: top-left, uvMax: bottom-right of the glyph in the atlas
};

class Font {
public:
    // Bakes the font file at `path`; null with a one-line `error` when it cannot be read.
    static std::unique_ptr<Font> Load(const std::filesystem::path& path, std::string& error);
    // The first file of `fileName` found in the usual font folders (e.g. "DejaVuSans.ttf"),
    // or an empty path.
    static std::filesystem::path Find(std::string_view fileName);

    // Square coverage atlas, one byte per pixel, rows from the top.
    const std::vector<uint8_t>& Atlas() const { return atlas_; }
    int AtlasSize() const { return kAtlasSize; }

    // Lays out UTF-8 text at `pixelSize` (the font's em height in pixels): lines split at
    // '\n', each line aligned by `alignX` (0 left, 0.5 centre, 1 right) within the widest
    // line. Characters the atlas lacks draw as '?'. Returns the glyphs; `size` receives the
    // block's width and height in pixels.
    std::vector<PlacedGlyph> Layout(std::string_view text, float pixelSize, float alignX,
                                    Vector2& size) const;
    // Height of the part above the first baseline, and of one line, at `pixelSize`.
    float Ascent(float pixelSize) const { return ascent_ * pixelSize / kBakeSize; }
    float LineHeight(float pixelSize) const { return lineHeight_ * pixelSize / kBakeSize; }

    static constexpr int kAtlasSize = 1024;
    static constexpr float kBakeSize = 48;

private:
    struct Glyph {
        uint32_t codepoint;
        float x0, y0, x1, y1;  // quad at the bake size, y down from the baseline
        float u0, v0, u1, v1;
        float advance;
    };
    const Glyph* Find(uint32_t codepoint) const;
    float LineWidth(std::string_view line) const;

    std::vector<uint8_t> atlas_;
    std::vector<Glyph> glyphs_;  // sorted by codepoint
    float ascent_ = 0, lineHeight_ = 0;
};

// Decodes the next UTF-8 character at `i` (advancing it); malformed bytes give U+FFFD.
uint32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace rt
