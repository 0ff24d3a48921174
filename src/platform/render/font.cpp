/*
 * Bakes fixed character ranges of a font into one atlas, then places text from the stored metrics.
 * Load fills the atlas and a glyph table sorted by code point, which the lookup behind LineWidth
 * and Layout searches by bisection. Everything is stored at kBakeSize, and Layout scales to the
 * wanted size only when it writes its results.
 */
#include "platform/render/font.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#define STBTT_STATIC
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_rect_pack.h"
#include "stb_truetype.h"

namespace rt {

namespace {

// What the interface writes: Latin letters with accents, typographic punctuation, the euro
// and a few symbols.
struct CodeRange {
    int first, count;
};
// Each pair is a first code point and a count, so {32, 95} covers 32 to 126. The range holding '?'
// is needed for the fallback in Find.
constexpr CodeRange kRanges[] = {{32, 95},    {160, 96},   {0x2010, 0x17}, {0x20AC, 1},
                                 {0x2190, 4}, {0x2605, 2}, {0x2713, 2}};

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    // A file that cannot be opened yields an empty vector, which Load reports as an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The caller must pass i < text.size(). At least one byte is consumed per call, so loops over
// malformed text still end.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    uint8_t lead = byte(i++);
    if (lead < 0x80) return lead;
    // Number of continuation bytes announced by the lead byte; -1 marks a stray continuation byte.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead >= 0xF8) return 0xFFFD;
    // The mask keeps the lead's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F, so code
    // goes 0x2, 0x82, 0x20AC.
    uint32_t code = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call decodes it as a character of its
        // own.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (byte(i++) & 0x3F);
    }
    return code;
}

std::filesystem::path Font::Find(std::string_view fileName) {
    std::vector<std::filesystem::path> folders = {"/usr/share/fonts/truetype/dejavu",
                                                  "/usr/share/fonts/dejavu", "/usr/share/fonts",
                                                  "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME"); home && *home)
        folders.push_back(std::filesystem::path(home) / ".local/share/fonts");
    // With an error code, exists() reports a failure as false instead of throwing, and the search
    // goes on.
    std::error_code ec;
    for (const auto& folder : folders) {
        if (std::filesystem::exists(folder / fileName, ec)) return folder / fileName;
    }
    return {};
}

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path, std::string& error) {
    std::vector<uint8_t> file = ReadFile(path);
    stbtt_fontinfo info{};
    if (file.empty() ||
        !stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0))) {
        error = "cannot read the font " + path.string();
        return nullptr;
    }
    auto font = std::unique_ptr<Font>(new Font());
    font->atlas_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    stbtt_pack_context pack{};
    // One pixel of padding keeps neighbouring glyphs from bleeding into each other when the
    // texture is filtered.
    stbtt_PackBegin(&pack, font->atlas_.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr);
    stbtt_PackSetOversampling(&pack, 2, 2);
    for (const CodeRange& range : kRanges) {
        std::vector<stbtt_packedchar> chars(static_cast<size_t>(range.count));
        stbtt_PackFontRange(&pack, file.data(), 0, kBakeSize, range.first, range.count,
                            chars.data());
        for (int k = 0; k < range.count; ++k) {
            const stbtt_packedchar& c = chars[static_cast<size_t>(k)];
            // A blank with an advance, such as the space, is kept because it still moves the pen.
            if (c.x1 == c.x0 && c.xadvance == 0) continue;  // not in the font
            const float s = 1.0f / kAtlasSize;
            font->glyphs_.push_back({static_cast<uint32_t>(range.first + k), c.xoff, c.yoff,
                                     c.xoff2, c.yoff2, c.x0 * s, c.y0 * s, c.x1 * s, c.y1 * s,
                                     c.xadvance});
        }
    }
    stbtt_PackEnd(&pack);
    // Find's binary search depends on this order.
    std::sort(font->glyphs_.begin(), font->glyphs_.end(),
              [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    font->ascent_ = ascent * scale;
    // The descent is negative below the baseline, so subtracting it adds to the height.
    font->lineHeight_ = (ascent - descent + gap) * scale;
    return font;
}

// The fallback recurses at most once: when '?' itself is missing, the result is null and callers
// skip the character.
const Font::Glyph* Font::Find(uint32_t codepoint) const {
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                               [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
    if (it != glyphs_.end() && it->codepoint == codepoint) return &*it;
    return codepoint == '?' ? nullptr : Find('?');
}

float Font::LineWidth(std::string_view line) const {
    float width = 0;
    for (size_t i = 0; i < line.size();)
        if (const Glyph* g = Find(NextCodepoint(line, i))) width += g->advance;
    return width;
}

std::vector<PlacedGlyph> Font::Layout(std::string_view text, float pixelSize, float alignX,
                                      Vector2& size) const {
    std::vector<std::string_view> lines;
    for (size_t start = 0;;) {
        size_t end = text.find('\n', start);
        // Empty text still gives one line, and a trailing '\n' adds an empty one; both count in
        // the block's height.
        lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const float k = pixelSize / kBakeSize;
    float widest = 0;
    for (std::string_view line : lines)
        widest = std::max(widest, LineWidth(line));
    std::vector<PlacedGlyph> out;
    for (size_t n = 0; n < lines.size(); ++n) {
        // With a widest line of 100, a line of 60 starts at 20 when centred.
        float x = (widest - LineWidth(lines[n])) * alignX;
        const float baseline = -static_cast<float>(n) * lineHeight_;
        for (size_t i = 0; i < lines[n].size();) {
            const Glyph* g = Find(NextCodepoint(lines[n], i));
            if (!g) continue;
            // Stored y runs down and the output y up, so y1 becomes the bottom edge: y0 = -30, y1
            // = 5 on baseline 0 gives a bottom of -5 and a height of 35 before scaling.
            if (g->x1 > g->x0)
                out.push_back({{(x + g->x0) * k, (baseline - g->y1) * k, (g->x1 - g->x0) * k,
                                (g->y1 - g->y0) * k},
                               {g->u0, g->v0},
                               {g->u1, g->v1}});
            x += g->advance;
        }
    }
    size = {widest * k, lineHeight_ * static_cast<float>(lines.size()) * k};
    return out;
}

}  // namespace rt
