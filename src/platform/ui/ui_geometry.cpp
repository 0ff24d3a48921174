#include "platform/ui/ui_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/render/font.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_widgets.h"

namespace rt {

namespace {

// A point of a widget: where it lies in the widget's rectangle (0..1 on each axis) and the
// texture coordinate drawn there.
struct Corner {
    Vector2 at;
    Vector2 uv;
};

// Maps a box of the 0..1 rectangle space onto texture coordinates, linearly.
struct UvBox {
    Vector2 bottomLeft{0, 1}, topRight{1, 0};  // v = 0 is the texture's top row

    Vector2 Map(Vector2 at) const {
        return {Mathf::LerpUnclamped(bottomLeft.x, topRight.x, at.x),
                Mathf::LerpUnclamped(bottomLeft.y, topRight.y, at.y)};
    }
};

// Draws into `out` for one widget: rectangle-space points to screen pixels.
class Painter {
public:
    Painter(const Graphic& graphic, UiTextureKind kind, std::shared_ptr<const Texture> texture,
            UiMesh& out)
        : out_(out),
          color_(graphic.DrawColor()),
          model_(graphic.Object().LocalToWorldMatrix()),
          rect_(graphic.GetRectTransform() ? graphic.GetRectTransform()->LocalRect() : Rect{}) {
        UiBatch* last = out.batches.empty() ? nullptr : &out.batches.back();
        if (!last || last->kind != kind || last->texture != texture)
            out.batches.push_back({kind, std::move(texture), out.vertices.size(), 0});
    }

    const Rect& LocalRect() const { return rect_; }
    // A point given in rectangle space (0..1).
    void Triangle(const Corner& a, const Corner& b, const Corner& c) {
        for (const Corner* k : {&a, &b, &c})
            Emit(Vector2{rect_.x + k->at.x * rect_.width, rect_.y + k->at.y * rect_.height}, k->uv);
    }
    // A quad in local units with its texture corners (top-left and bottom-right).
    void LocalQuad(const Rect& r, Vector2 uvTopLeft, Vector2 uvBottomRight) {
        Vector2 bl{r.x, r.y}, br{r.XMax(), r.y}, tr{r.XMax(), r.YMax()}, tl{r.x, r.YMax()};
        Vector2 uvBl{uvTopLeft.x, uvBottomRight.y}, uvBr = uvBottomRight;
        Vector2 uvTr{uvBottomRight.x, uvTopLeft.y}, uvTl = uvTopLeft;
        Emit(bl, uvBl), Emit(tl, uvTl), Emit(tr, uvTr);
        Emit(bl, uvBl), Emit(tr, uvTr), Emit(br, uvBr);
    }
    // The box [lo, hi] of rectangle space, textured through `uv`.
    void Box(Vector2 lo, Vector2 hi, const UvBox& uv) {
        Corner bl{lo, uv.Map(lo)}, tr{hi, uv.Map(hi)};
        Corner br{{hi.x, lo.y}, uv.Map({hi.x, lo.y})}, tl{{lo.x, hi.y}, uv.Map({lo.x, hi.y})};
        Triangle(bl, tl, tr);
        Triangle(bl, tr, br);
    }

private:
    void Emit(Vector2 local, Vector2 uv) {
        out_.vertices.push_back({model_.MultiplyPoint3x4(Vector3(local, 0)), uv, color_});
        ++out_.batches.back().count;
    }

    UiMesh& out_;
    Color color_;
    Matrix4x4 model_;
    Rect rect_;
};

// The sprite's rectangle in texture coordinates, or false when it cannot be drawn textured.
bool SpriteUv(const Sprite* sprite, UvBox& box) {
    if (!sprite || !sprite->texture) return false;
    const float w = static_cast<float>(sprite->texture->image.width);
    const float h = static_cast<float>(sprite->texture->image.height);
    if (w <= 0 || h <= 0) return false;
    const Rect& r = sprite->rect;
    box.bottomLeft = {r.x / w, r.YMax() / h};
    box.topRight = {r.XMax() / w, r.y / h};
    return true;
}

// Part of the rectangle a preserved-aspect sprite covers: centred, as large as fits.
std::pair<Vector2, Vector2> AspectBox(const Sprite& sprite, const Rect& rect) {
    float spriteAspect = sprite.rect.height > 0 ? sprite.rect.width / sprite.rect.height : 1;
    float rectAspect = rect.height > 0 ? rect.width / rect.height : 1;
    if (!(spriteAspect > 0) || !(rectAspect > 0)) return {{0, 0}, {1, 1}};
    Vector2 size = spriteAspect > rectAspect ? Vector2{1, rectAspect / spriteAspect}
                                             : Vector2{spriteAspect / rectAspect, 1};
    Vector2 lo{(1 - size.x) / 2, (1 - size.y) / 2};
    return {lo, lo + size};
}

// The nine patches of a sliced sprite; borders shrink together when they do not fit.
void Sliced(Painter& p, const Sprite& sprite, const UvBox& uv) {
    const Rect& r = p.LocalRect();
    const Vector4& b = sprite.border;
    float fitX = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1;
    float fitY = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1;
    auto share = [](float part, float whole) { return whole > 0 ? part / whole : 0; };
    const float xs[4] = {0, share(b.x * fitX, r.width), 1 - share(b.z * fitX, r.width), 1};
    const float ys[4] = {0, share(b.y * fitY, r.height), 1 - share(b.w * fitY, r.height), 1};
    const float sw = sprite.rect.width, sh = sprite.rect.height;
    const float us[4] = {0, share(b.x, sw), 1 - share(b.z, sw), 1};
    const float vs[4] = {0, share(b.y, sh), 1 - share(b.w, sh), 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            UvBox patch{uv.Map({us[i], vs[j]}), uv.Map({us[i + 1], vs[j + 1]})};
            // Box maps rectangle space through the patch box: re-base it on the patch.
            Vector2 lo{xs[i], ys[j]}, hi{xs[i + 1], ys[j + 1]};
            Corner bl{lo, patch.bottomLeft}, tr{hi, patch.topRight};
            Corner br{{hi.x, lo.y}, {patch.topRight.x, patch.bottomLeft.y}};
            Corner tl{{lo.x, hi.y}, {patch.bottomLeft.x, patch.topRight.y}};
            p.Triangle(bl, tl, tr);
            p.Triangle(bl, tr, br);
        }
}

// Point where the ray from the centre at `degrees` leaves the 0..1 square.
Vector2 SquareEdge(float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return {0.5f + d.x * t, 0.5f + d.y * t};
}

// A pie of `amount` x 360 degrees from the fill origin (0 bottom, 1 right, 2 top, 3 left),
// clipped to the square: a fan through the square's corners that the sweep passes.
void Radial(Painter& p, const Image& image, const UvBox& uv) {
    const float sweep = image.FillAmount() * 360;
    if (sweep <= 0) return;
    const float start = std::array<float, 4>{
        -90, 0, 90, 180}[static_cast<size_t>(std::clamp(image.fillOrigin, 0, 3))];
    const float turn = image.fillClockwise ? -1.0f : 1.0f;
    std::vector<float> steps = {0};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        float progress = Mathf::Repeat360((corner - start) * turn);
        if (progress > 0 && progress < sweep) steps.push_back(progress);
    }
    std::sort(steps.begin(), steps.end());
    steps.push_back(sweep);
    const Corner centre{{0.5f, 0.5f}, uv.Map({0.5f, 0.5f})};
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        Vector2 a = SquareEdge(start + steps[i] * turn),
                b = SquareEdge(start + steps[i + 1] * turn);
        p.Triangle(centre, {a, uv.Map(a)}, {b, uv.Map(b)});
    }
}

// The part of the rectangle a horizontal or vertical fill covers.
std::pair<Vector2, Vector2> LinearFill(const Image& image) {
    const float f = image.FillAmount();
    const bool fromFar = image.fillOrigin == 1;
    if (image.fillMethod == FillMethod::Horizontal)
        return fromFar ? std::pair{Vector2{1 - f, 0}, Vector2{1, 1}}
                       : std::pair{Vector2{0, 0}, Vector2{f, 1}};
    return fromFar ? std::pair{Vector2{0, 1 - f}, Vector2{1, 1}}
                   : std::pair{Vector2{0, 0}, Vector2{1, f}};
}

void AppendImage(const Image& image, UiMesh& out) {
    UvBox uv;
    const bool textured = SpriteUv(image.sprite.get(), uv);
    Painter p(image, textured ? UiTextureKind::Texture : UiTextureKind::White,
              textured ? image.sprite->texture : nullptr, out);
    if (image.type == ImageType::Filled) {
        if (image.fillMethod == FillMethod::Radial360) return Radial(p, image, uv);
        auto [lo, hi] = LinearFill(image);
        if (hi.x > lo.x && hi.y > lo.y) p.Box(lo, hi, uv);
        return;
    }
    const Vector4& b = image.sprite ? image.sprite->border : Vector4{};
    if (image.type == ImageType::Sliced && textured && (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0))
        return Sliced(p, *image.sprite, uv);
    auto [lo, hi] = image.preserveAspect && textured ? AspectBox(*image.sprite, p.LocalRect())
                                                     : std::pair{Vector2{0, 0}, Vector2{1, 1}};
    p.Box(lo, hi, uv);
}

void AppendRawImage(const RawImage& raw, UiMesh& out) {
    const bool textured =
        raw.texture && raw.texture->image.width > 0 && raw.texture->image.height > 0;
    Painter p(raw, textured ? UiTextureKind::Texture : UiTextureKind::White,
              textured ? raw.texture : nullptr, out);
    // uvRect counts v upwards from the texture's bottom row.
    const Rect& r = raw.uvRect;
    p.Box({0, 0}, {1, 1}, UvBox{{r.x, 1 - r.y}, {r.XMax(), 1 - r.YMax()}});
}

void AppendText(const Text& text, const UiFonts& fonts, UiMesh& out) {
    const Font* font = text.bold && fonts.bold ? fonts.bold : fonts.regular;
    if (!font || text.text.empty() || text.fontSize <= 0) return;
    const int anchor = static_cast<int>(text.alignment);
    const float alignX = (anchor % 3) * 0.5f;
    const float alignY = 1 - (anchor / 3) * 0.5f;  // 1 upper, 0.5 middle, 0 lower
    const float size = static_cast<float>(text.fontSize);
    Vector2 block;
    std::vector<PlacedGlyph> glyphs = font->Layout(text.text, size, alignX, block);
    Painter p(text, font == fonts.bold && text.bold ? UiTextureKind::BoldFont : UiTextureKind::Font,
              nullptr, out);
    const Rect& r = p.LocalRect();
    // The block's top sits at the rectangle's top, middle or bottom; its first baseline one
    // ascent lower.
    const float top = r.y + block.y + (r.height - block.y) * alignY;
    const Vector2 origin{r.x + (r.width - block.x) * alignX, top - font->Ascent(size)};
    for (const PlacedGlyph& g : glyphs)
        p.LocalQuad({origin.x + g.quad.x, origin.y + g.quad.y, g.quad.width, g.quad.height},
                    g.uvMin, g.uvMax);
}

}  // namespace

void AppendGraphic(const Graphic& graphic, const UiFonts& fonts, UiMesh& out) {
    if (!graphic.GetRectTransform()) return;
    if (auto* image = dynamic_cast<const Image*>(&graphic)) return AppendImage(*image, out);
    if (auto* raw = dynamic_cast<const RawImage*>(&graphic)) return AppendRawImage(*raw, out);
    if (auto* text = dynamic_cast<const Text*>(&graphic)) AppendText(*text, fonts, out);
}

void AppendCanvas(const Canvas& canvas, const UiFonts& fonts, UiMesh& out) {
    for (const Graphic* graphic : canvas.GraphicsInDrawOrder())
        AppendGraphic(*graphic, fonts, out);
}

}  // namespace rt
