/*
 * Draws vector shapes with smooth edges onto a picture of straight-alpha pixels. A Path records
 * operations and points; Flatten turns them into polylines under the canvas transform, Rasterize
 * turns those into a coverage Mask, and Composite blends a Paint through the mask and the current
 * clip. Shadows and rims blur a mask between the last two steps. Masks and clips are in picture
 * pixels, while paints are evaluated in the caller's own coordinates through the inverse
 * transform. The transform and the clip stack are the state that Save and Restore bracket.
 */
#include "app/art/canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace art {

namespace Mathf = rt::Mathf;

namespace {

// Vertical samples per pixel row; horizontal coverage is exact, so edges get smooth steps.
constexpr int kSubRows = 8;
// How far a flattened curve may stray from the true curve, in pixels.
constexpr float kTolerance = 0.05f;
// Coordinates beyond this are clamped so that no float-to-int conversion can overflow.
constexpr float kFar = 1.0e6f;

float ClampFar(float v) {
    // The finite test comes first because std::clamp would hand a NaN straight back.
    return std::isfinite(v) ? std::clamp(v, -kFar, kFar) : 0.0f;
}

// Pixels of blur or margin for a radius, kept to a sane range whatever the caller passes.
int PixelsFor(float radius) {
    // The cap is applied before the conversion to int, and a NaN fails the comparison and gives 0.
    // A radius of 2.1 gives 3.
    return radius > 0 ? static_cast<int>(std::ceil(std::min(radius, 1024.0f))) : 0;
}

uint8_t ToByte(float v) {
    // Adding a half rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

// Source-over of `color` with extra coverage `cover` onto straight-alpha pixel `dst`.
void BlendOver(rt::Color32& dst, const rt::Color& color, float cover) {
    float sa = Mathf::Clamp01(color.a * cover);
    if (sa <= 0.0f) return;
    if (sa >= 1.0f) {
        dst = rt::Color32(ToByte(color.r), ToByte(color.g), ToByte(color.b), 255);
        return;
    }
    // Colours are weighted by alpha and divided by the resulting alpha, as the pixels are not
    // premultiplied. Half-opaque paint on an opaque pixel gives keep 0.5 and outA 1, an even mix;
    // on an empty pixel keep is 0 and the paint's colour comes through unchanged. outA is at least
    // sa, so the divisor is above zero.
    float da = dst.a / 255.0f;
    float keep = da * (1.0f - sa);
    float outA = sa + keep;
    float r = (color.r * sa + dst.r / 255.0f * keep) / outA;
    float g = (color.g * sa + dst.g / 255.0f * keep) / outA;
    float b = (color.b * sa + dst.b / 255.0f * keep) / outA;
    dst = rt::Color32(ToByte(r), ToByte(g), ToByte(b), ToByte(outA));
}

// One side of a contour, stored from top to bottom whichever way it ran. yTop is less than
// yBottom, and dir keeps the original direction for the non-zero rule.
struct Edge {
    float yTop, yBottom, xTop, dxdy;
    int dir;  // +1 when the contour runs down, -1 when it runs up
};

// Accumulates the exact horizontal coverage of spans on one pixel row.
class RowAccumulator {
public:
    // The extra cell takes the writes of a span that ends exactly at the right border, where ib
    // equals the width.
    explicit RowAccumulator(int width) : cover(width + 1, 0.0f), steps(width + 1, 0.0f) {}

    // Adds the span [xa, xb) (row-local pixels) with weight `w`.
    void AddSpan(float xa, float xb, float w) {
        float limit = static_cast<float>(cover.size() - 1);
        xa = std::clamp(xa, 0.0f, limit);
        xb = std::clamp(xb, 0.0f, limit);
        if (xb <= xa) return;
        // Only the two end pixels are touched directly; the full ones between them are marked by a
        // step up and a step down. The span [1.25, 4.5) adds 0.75w to pixel 1 and 0.5w to pixel 4,
        // and steps[2] and steps[4] make pixels 2 and 3 receive w each. The cost does not grow
        // with the length of the span.
        int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
        if (ia == ib) {
            cover[ia] += (xb - xa) * w;
            return;
        }
        cover[ia] += (static_cast<float>(ia + 1) - xa) * w;
        steps[ia + 1] += w;  // pixels ia+1 .. ib-1 are fully inside the span
        steps[ib] -= w;
        cover[ib] += (xb - static_cast<float>(ib)) * w;
    }

    // Writes the row's coverage to `out` and clears the accumulator.
    void Flush(float* out) {
        // The running sum of the steps gives the weight of the spans that fully cover each pixel.
        // The cap at 1 absorbs rounding, and the extra last cell is cleared but not written out.
        float run = 0.0f;
        for (size_t x = 0; x + 1 < cover.size(); ++x) {
            run += steps[x];
            out[x] = std::min(run + cover[x], 1.0f);
            cover[x] = steps[x] = 0.0f;
        }
        cover.back() = steps.back() = 0.0f;
    }

private:
    std::vector<float> cover, steps;
};

std::vector<Edge> BuildEdges(const std::vector<std::vector<Vector2>>& polylines) {
    std::vector<Edge> edges;
    for (const auto& line : polylines) {
        for (size_t i = 0; i < line.size(); ++i) {
            Vector2 p = line[i], q = line[(i + 1) % line.size()];  // fills close every contour
            // A level side crosses no sub-row, and its slope would divide by zero.
            if (p.y == q.y) continue;
            int dir = q.y > p.y ? 1 : -1;
            if (dir < 0) std::swap(p, q);
            edges.push_back({p.y, q.y, p.x, (q.x - p.x) / (q.y - p.y), dir});
        }
    }
    // Sorting by top lets Rasterize take in edges with one index that only moves forward.
    std::sort(edges.begin(), edges.end(),
              [](const Edge& l, const Edge& r) { return l.yTop < r.yTop; });
    return edges;
}

// An edge crossing the current sub-row, at `x`.
struct Crossing {
    float x;
    const Edge* edge;
};

// Moves the crossings to the sub-row at `sy` and sorts them by x. They keep their order from
// the sub-row above nearly everywhere, so an insertion sort does this in about linear time.
void AdvanceCrossings(std::vector<Crossing>& active, float sy) {
    // Each x is worked out from the top of its edge instead of being stepped along, so rounding
    // errors do not add up. It also gives newly added crossings their first real x, so this must
    // run before ScanSubRow.
    for (Crossing& c : active)
        c.x = c.edge->xTop + (sy - c.edge->yTop) * c.edge->dxdy;
    for (size_t i = 1; i < active.size(); ++i) {
        Crossing item = active[i];
        size_t j = i;
        for (; j > 0 && active[j - 1].x > item.x; --j)
            active[j] = active[j - 1];
        active[j] = item;
    }
}

// Adds the inside spans of one sub-row, whose crossings are sorted, to `row`.
void ScanSubRow(const std::vector<Crossing>& active, float x0, FillRule rule, RowAccumulator& row) {
    // Walks from left to right and emits a span each time the rule's inside state ends. Across a
    // ring whose hole runs the opposite way, the windings are -1, 0, -1, 0, which gives two spans
    // with a gap. Contours are closed, so a sub-row has as many crossings down as up and no span
    // is left open at the end.
    int winding = 0;
    float spanStart = 0.0f;
    for (const Crossing& c : active) {
        bool wasInside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
        winding += rule == FillRule::NonZero ? c.edge->dir : 1;
        bool isInside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
        if (!wasInside && isInside) spanStart = c.x;
        if (wasInside && !isInside) row.AddSpan(spanStart - x0, c.x - x0, 1.0f / kSubRows);
    }
}

// Twice the signed area; positive for the canonical (clockwise on screen) direction.
float SignedArea(std::span<const Vector2> points) {
    // The shoelace sum. The square (0,0), (1,0), (1,1), (0,1) gives 2, and with y pointing down
    // that order is clockwise.
    float sum = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        Vector2 p = points[i], q = points[(i + 1) % points.size()];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum;
}

std::vector<Vector2> Canonical(std::span<const Vector2> points) {
    std::vector<Vector2> out(points.begin(), points.end());
    // Pieces filled together by the non-zero rule must all run the same way: two opposite ones
    // would cancel to winding 0 where they overlap and leave a hole.
    if (SignedArea(out) < 0) std::reverse(out.begin(), out.end());
    return out;
}

// Pieces whose union is the stroke of `line` with round caps, `radius` to each side: a quad
// per segment, a wedge at each gentle bend and a disc at sharp bends and open ends.
void AddStrokePieces(std::vector<Vector2> line, float radius,
                     std::vector<std::vector<Vector2>>& pieces) {
    // Repeated points must go first, because normal() divides by the length of a segment.
    line.erase(std::unique(line.begin(), line.end()), line.end());
    bool closed = line.size() > 2 && line.front() == line.back();
    if (closed) line.pop_back();
    auto disc = [&](Vector2 at) {
        pieces.push_back(Path::Circle(at, radius).Flatten({}, kTolerance)[0]);
    };
    // A contour without length still leaves a mark: a round dot as wide as the stroke.
    if (line.size() == 1) return disc(line[0]);
    size_t n = line.size(), segments = closed ? n : n - 1;
    // The segment's direction turned by a quarter and scaled to the radius, so it leads from the
    // centre line to one side of the stroke.
    auto normal = [&](size_t i) {
        Vector2 d = line[(i + 1) % n] - line[i];
        return Vector2(-d.y, d.x) * (radius / d.Magnitude());
    };
    for (size_t i = 0; i < segments; ++i) {
        Vector2 a = line[i], b = line[(i + 1) % n], off = normal(i);
        pieces.push_back(Canonical(std::vector<Vector2>{a + off, b + off, b - off, a - off}));
    }
    // Both normals have length radius, so their dot product is radius squared times the cosine of
    // the bend. Comparing it with this value tests for 25 degrees without an arc cosine.
    const float gentle = std::cos(25.0f * Mathf::Deg2Rad) * radius * radius;
    // A closed line also bends at its first point, so all n corners are joined; an open one has
    // corners only between its two ends.
    for (size_t v = closed ? 0 : 1; v < (closed ? n : n - 1); ++v) {
        Vector2 in = normal((v + n - 1) % n), out = normal(v), at = line[v];
        if (in.x * out.x + in.y * out.y < gentle) {
            disc(at);
            continue;
        }
        // The gap opens on the outer side of the bend, which depends on the turn, so both sides
        // get a wedge. At 25 degrees its flat edge is short of a true arc by radius * (1 - cos
        // 12.5), about 2.4% of the radius, which is why sharper bends need a disc.
        pieces.push_back(Canonical(std::vector<Vector2>{at, at + in, at + out}));
        pieces.push_back(Canonical(std::vector<Vector2>{at, at - in, at - out}));
    }
    if (!closed) {
        disc(line.front());
        disc(line.back());
    }
}

// One box pass of half width `half` along each row of `mask`, zero beyond the ends.
void BoxRows(Mask& mask, int half, std::vector<float>& line) {
    float norm = 1.0f / static_cast<float>(2 * half + 1);
    for (int y = 0; y < mask.height; ++y) {
        float* row = &mask.alpha[static_cast<size_t>(y) * mask.width];
        // The row is overwritten as the window slides, while the window still has to subtract old
        // values, hence the copy.
        line.assign(row, row + mask.width);
        float sum = 0.0f;
        // Loads what lies right of the first pixel's window start, except for its last entry,
        // which the loop adds. With half 1 and a row of 0, 3, 0 the sum is 3 at each pixel, and
        // each becomes 1.
        for (int i = 0; i < std::min(half, mask.width); ++i)
            sum += line[i];
        for (int i = 0; i < mask.width; ++i) {
            if (i + half < mask.width) sum += line[i + half];
            if (i - half - 1 >= 0) sum -= line[i - half - 1];
            row[i] = sum * norm;
        }
    }
}

// The same pass down the columns, a whole row at a time so that memory is read in order.
void BoxColumns(Mask& mask, int half, std::vector<float>& sums) {
    const size_t w = static_cast<size_t>(mask.width);
    std::vector<float> source = mask.alpha;
    float norm = 1.0f / static_cast<float>(2 * half + 1);
    sums.assign(w, 0.0f);
    // Rows beyond the mask are skipped, which counts them as zero, so the loops below need no
    // border cases.
    auto add = [&](int y, float sign) {
        if (y < 0 || y >= mask.height) return;
        const float* row = &source[static_cast<size_t>(y) * w];
        for (size_t x = 0; x < w; ++x)
            sums[x] += sign * row[x];
    };
    for (int y = 0; y < half; ++y)
        add(y, 1.0f);
    for (int y = 0; y < mask.height; ++y) {
        add(y + half, 1.0f);
        add(y - half - 1, -1.0f);
        float* out = &mask.alpha[static_cast<size_t>(y) * w];
        for (size_t x = 0; x < w; ++x)
            out[x] = sums[x] * norm;
    }
}

// Blurs a mask in place with three box passes (close to a Gaussian) spreading each edge over
// about `radius` pixels.
void BlurMask(Mask& mask, float radius) {
    // Three passes of half width h spread an edge by 3h pixels. A radius of 6 gives 1.5, rounded
    // up to 2, a reach of 6. A radius of 1.5 or less gives 0 and leaves the mask sharp.
    int half = PixelsFor(radius / 3.0f - 0.5f);
    if (half < 1 || mask.width == 0 || mask.height == 0) return;
    std::vector<float> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        BoxRows(mask, half, scratch);
        BoxColumns(mask, half, scratch);
    }
}

}  // namespace

rt::Color Rgb(uint32_t hex, float alpha) {
    // Reads red, green and blue from the high to the low byte and ignores bits above the 24th:
    // 0xFF8000 is 1, 0.502, 0.
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
            static_cast<float>((hex >> 8) & 0xFF) / 255.0f, static_cast<float>(hex & 0xFF) / 255.0f,
            alpha};
}

rt::Color Darken(rt::Color color, float amount) {
    // Scales towards black and keeps alpha: 0.8 darkened by 0.25 is 0.6.
    float k = 1.0f - Mathf::Clamp01(amount);
    return {color.r * k, color.g * k, color.b * k, color.a};
}

rt::Color Lighten(rt::Color color, float amount) {
    float t = Mathf::Clamp01(amount);
    return {Mathf::Lerp(color.r, 1.0f, t), Mathf::Lerp(color.g, 1.0f, t),
            Mathf::Lerp(color.b, 1.0f, t), color.a};
}

rt::Color WithAlpha(rt::Color color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

// ---- Affine ----

Affine Affine::operator*(const Affine& o) const {
    // The product applies `o` first and this transform second, which is what makes nested canvas
    // transforms work from the inside out.
    return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
}

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse, so a default Affine is returned instead
    // of dividing by nearly zero.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
}

float Affine::LengthScale() const {
    // The square root of the area factor, one average scale for lengths that have no direction,
    // such as blur and stroke width. Scaling by 2 and 8 gives 4; the absolute value allows for
    // mirroring.
    return std::sqrt(std::fabs(a * d - b * c));
}

Affine Affine::Rotation(float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

// ---- Path ----

Path& Path::MoveTo(Vector2 p) {
    ops_.push_back(Op::Move);
    points_.push_back(p);
    current_ = contourStart_ = p;
    open_ = true;
    return *this;
}

Path& Path::LineTo(Vector2 p) {
    // Without an open contour the line becomes a move, so ArcTo and Polygon can begin with LineTo
    // whether or not a contour is under way.
    if (!open_) return MoveTo(p);
    ops_.push_back(Op::Line);
    points_.push_back(p);
    current_ = p;
    return *this;
}

Path& Path::QuadTo(Vector2 c, Vector2 p) {
    // The exact cubic form of a quadratic curve: each control point lies two thirds of the way
    // from an end to `c`.
    return CubicTo(current_ + (c - current_) * (2.0f / 3.0f), p + (c - p) * (2.0f / 3.0f), p);
}

Path& Path::CubicTo(Vector2 c1, Vector2 c2, Vector2 p) {
    // After a Close the pen is back at the contour's start, and a curve drawn then opens a new
    // contour there.
    if (!open_) MoveTo(current_);
    ops_.push_back(Op::Cubic);
    points_.insert(points_.end(), {c1, c2, p});
    current_ = p;
    return *this;
}

Path& Path::ArcTo(Vector2 center, Vector2 radii, float startDegrees, float endDegrees) {
    auto on = [&](float t) {
        return Vector2(center.x + radii.x * std::cos(t), center.y + radii.y * std::sin(t));
    };
    auto tangent = [&](float t) { return Vector2(-radii.x * std::sin(t), radii.y * std::cos(t)); };
    float t0 = startDegrees * Mathf::Deg2Rad, t1 = endDegrees * Mathf::Deg2Rad;
    // Joins the arc to the open contour with a straight side, or opens a contour at the arc's
    // start. RoundedRect and Capsule get their straight sides this way.
    LineTo(on(t0));
    // Quarter turns or less keep the cubic approximation within a fraction of a pixel.
    float quarters = std::ceil(std::fabs(t1 - t0) / (Mathf::PI / 2));
    // A full circle takes four pieces, an empty arc still takes one, and the cap of 64 bounds huge
    // angles before the conversion to int.
    int pieces = quarters >= 1 ? static_cast<int>(std::min(quarters, 64.0f)) : 1;
    float step = (t1 - t0) / static_cast<float>(pieces);
    // The length of the control arms relative to the radius, about 0.5523 for a quarter turn. It
    // is negative for an arc that runs backwards, so the same formula serves both directions.
    float k = 4.0f / 3.0f * std::tan(step / 4.0f);
    for (int i = 0; i < pieces; ++i) {
        float a = t0 + step * static_cast<float>(i), b = a + step;
        CubicTo(on(a) + tangent(a) * k, on(b) - tangent(b) * k, on(b));
    }
    return *this;
}

Path& Path::Close() {
    if (!open_) return *this;
    ops_.push_back(Op::Close);
    current_ = contourStart_;
    open_ = false;
    return *this;
}

Path& Path::Add(const Path& other) {
    ops_.insert(ops_.end(), other.ops_.begin(), other.ops_.end());
    points_.insert(points_.end(), other.points_.begin(), other.points_.end());
    // The pen is taken over from `other`, so further drawing continues its last contour. The fill
    // rule stays that of this path.
    current_ = other.current_;
    contourStart_ = other.contourStart_;
    open_ = other.open_;
    return *this;
}

Path Path::Transformed(const Affine& transform) const {
    Path out = *this;
    // Moving the control points moves the whole curve exactly, as Bézier curves keep their form
    // under affine transforms.
    for (Vector2& p : out.points_)
        p = transform.Apply(p);
    out.current_ = transform.Apply(current_);
    out.contourStart_ = transform.Apply(contourStart_);
    return out;
}

std::vector<std::vector<Vector2>> Path::Flatten(const Affine& transform, float tolerance) const {
    std::vector<std::vector<Vector2>> lines;
    // Points are transformed before curves are split, so the tolerance is measured in target
    // pixels and a shape that is scaled up gets more segments.
    auto at = [&](size_t i) {
        Vector2 p = transform.Apply(points_[i]);
        return Vector2(ClampFar(p.x), ClampFar(p.y));
    };
    tolerance = std::max(tolerance, 1e-3f);
    // Operations and points are stored apart: a move or a line uses one point, a cubic three and a
    // close none. The building methods must add points in just these amounts.
    size_t next = 0;
    for (Op op : ops_) {
        if (op == Op::Move || lines.empty()) lines.emplace_back();
        std::vector<Vector2>& line = lines.back();
        if (op == Op::Move || op == Op::Line) {
            line.push_back(at(next++));
        } else if (op == Op::Cubic) {
            Vector2 p0 = line.empty() ? at(next) : line.back();
            Vector2 p1 = at(next), p2 = at(next + 1), p3 = at(next + 2);
            next += 3;
            // Wang's bound: enough segments to keep a cubic within `tolerance`.
            float m = std::max((p0 - p1 * 2 + p2).Magnitude(), (p1 - p2 * 2 + p3).Magnitude());
            // `m` is the larger bend of the control polygon. With m = 10 and a tolerance of 0.05
            // the root of 150 is 12.2, so the curve gets 13 segments; 256 is the most.
            int n =
                std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75f * m / tolerance))), 1, 256);
            for (int i = 1; i <= n; ++i) {
                float t = static_cast<float>(i) / static_cast<float>(n), u = 1.0f - t;
                line.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) +
                               p3 * (t * t * t));
            }
        } else if (!line.empty()) {
            // Repeating the first point is how AddStrokePieces recognizes a closed contour, which
            // gets joints all round instead of end caps.
            line.push_back(line.front());
        }
    }
    return lines;
}

Path Path::Circle(Vector2 center, float radius) {
    return Ellipse(center, {radius, radius});
}

Path Path::Ellipse(Vector2 center, Vector2 radii, float rotationDegrees) {
    Path path;
    // Drawn about the origin so that the rotation turns it about its own centre; the translation,
    // on the left of the product, is applied last.
    path.ArcTo({0, 0}, radii, 0, 360).Close();
    return path.Transformed(Affine::Translation(center.x, center.y) *
                            Affine::Rotation(rotationDegrees));
}

Path Path::RoundedRect(rt::Rect rect, float radius) {
    // Corners can take no more than half of the shorter side: 100 by 40 with radius 30 gets radius
    // 20 and becomes a pill.
    float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2);
    float x0 = rect.x + r, x1 = rect.XMax() - r, y0 = rect.y + r, y1 = rect.YMax() - r;
    Path path;
    path.ArcTo({x1, y0}, {r, r}, -90, 0)
        .ArcTo({x1, y1}, {r, r}, 0, 90)
        .ArcTo({x0, y1}, {r, r}, 90, 180)
        .ArcTo({x0, y0}, {r, r}, 180, 270)
        .Close();
    return path;
}

rt::Rect Path::Bounds() const {
    if (points_.empty()) return {};
    float minX = points_[0].x, maxX = minX, minY = points_[0].y, maxY = minY;
    // Takes in control points as well, so the box encloses every curve but can be larger than the
    // drawn shape.
    for (Vector2 p : points_) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Path Path::Polygon(std::span<const Vector2> points) {
    Path path;
    for (Vector2 p : Canonical(points))
        path.LineTo(p);
    return path.Close();
}

Path Path::SmoothClosed(std::span<const Vector2> points) {
    std::vector<Vector2> p = Canonical(points);
    Path path;
    size_t n = p.size();
    if (n < 3) return Polygon(p);
    path.MoveTo(p[0]);
    for (size_t i = 0; i < n; ++i) {
        Vector2 prev = p[(i + n - 1) % n], a = p[i], b = p[(i + 1) % n], next = p[(i + 2) % n];
        // A Catmull-Rom curve: it passes through each point, with a tangent there parallel to the
        // line between its two neighbours. Dividing by 6 turns that tangent into the arm of a
        // cubic.
        path.CubicTo(a + (b - prev) / 6.0f, b - (next - a) / 6.0f, b);
    }
    return path.Close();
}

Path Path::Capsule(Vector2 a, Vector2 b, float width) {
    float r = width / 2;
    Vector2 d = b - a;
    // Each half circle is turned to face away from the other end. Equal ends give angle 0, and the
    // two halves form a circle.
    float angle = (d.x == 0 && d.y == 0) ? 0.0f : std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    Path path;
    path.ArcTo(b, {r, r}, angle - 90, angle + 90).ArcTo(a, {r, r}, angle + 90, angle + 270).Close();
    return path;
}

Path Path::Ring(Vector2 center, float outerRadius, float innerRadius) {
    Path path = Circle(center, outerRadius);
    Path hole;
    // The hole runs from 360 down to 0, against the outer circle, so the non-zero rule counts 0
    // inside it.
    hole.ArcTo(center, {innerRadius, innerRadius}, 360, 0).Close();
    return path.Add(hole);
}

Path Path::Star(Vector2 center, int points, float outer, float inner) {
    points = std::max(points, 2);
    std::vector<Vector2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // The first tip points straight up, since y grows downwards. Five points give ten corners,
        // 36 degrees apart, that alternate between the two radii.
        float t =
            (-90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * Mathf::Deg2Rad;
        float r = i % 2 == 0 ? outer : inner;
        corners.emplace_back(center.x + r * std::cos(t), center.y + r * std::sin(t));
    }
    return Polygon(corners);
}

// ---- Paint ----

Paint Paint::Solid(rt::Color color) {
    return {Kind::Solid, color, color, {}, {}, 1.0f};
}

Paint Paint::Linear(Vector2 start, rt::Color from, Vector2 end, rt::Color to) {
    return {Kind::Linear, from, to, start, end, 1.0f};
}

Paint Paint::Radial(Vector2 center, float radius, rt::Color inner, rt::Color outer) {
    return {Kind::Radial, inner, outer, center, center, radius};
}

rt::Color Paint::At(Vector2 p) const {
    float t = 0.0f;
    if (kind == Kind::Linear) {
        Vector2 d = end - start;
        float len2 = d.x * d.x + d.y * d.y;
        // The position of `p` projected onto the line from start to end, 0 to 1. A gradient
        // without length shows `from` everywhere, whereas a radial one without radius shows `to`.
        t = len2 > 0 ? ((p.x - start.x) * d.x + (p.y - start.y) * d.y) / len2 : 0.0f;
    } else if (kind == Kind::Radial) {
        t = radius > 0 ? (p - start).Magnitude() / radius : 1.0f;
    }
    t = Mathf::Clamp01(t);
    // Colours are mixed in proportion to their alpha. Halfway from opaque white to clear black, wa
    // is 0.5 and wb is 0, so the result is still pure white at alpha 0.5, without a grey fringe.
    float wa = from.a * (1 - t), wb = to.a * t, a = wa + wb;
    if (a <= 0) return rt::Color::Clear();
    return {(from.r * wa + to.r * wb) / a, (from.g * wa + to.g * wb) / a,
            (from.b * wa + to.b * wb) / a, a};
}

// ---- Mask ----

float Mask::At(int x, int y) const {
    // Takes picture coordinates; outside the mask the coverage is 0, so callers need no bounds
    // checks.
    x -= x0;
    y -= y0;
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
    return alpha[static_cast<size_t>(y) * width + x];
}

float Mask::Sample(float x, float y) const {
    float fx = std::floor(x), fy = std::floor(y);
    float tx = x - fx, ty = y - fy;
    // The limits keep the conversion to int in range. Masks start at 0 or above, so both pixels
    // read from -2 on are outside and give 0, as they would further out.
    int ix = static_cast<int>(std::clamp(fx, -2.0f, kFar)),
        iy = static_cast<int>(std::clamp(fy, -2.0f, kFar));
    float top = Mathf::Lerp(At(ix, iy), At(ix + 1, iy), tx);
    float bottom = Mathf::Lerp(At(ix, iy + 1), At(ix + 1, iy + 1), tx);
    return Mathf::Lerp(top, bottom, ty);
}

// ---- Canvas ----

Canvas::Canvas(rt::Picture& target) : image_(target) {}

void Canvas::Save() {
    // The depth of the clip stack is enough to note, because clips are added and never changed in
    // place.
    saved_.push_back({transform_, clips_.size()});
}

void Canvas::Restore() {
    if (saved_.empty()) return;
    transform_ = saved_.back().transform;
    clips_.resize(saved_.back().clipDepth);
    saved_.pop_back();
}

void Canvas::Transform(const Affine& t) {
    // The new transform goes on the right, so it acts on points first, within the coordinates
    // already set up.
    transform_ = transform_ * t;
}

void Canvas::RotateAbout(float degrees, Vector2 center) {
    // The last call acts on points first: the centre moves to the origin, the shape turns, and the
    // centre moves back.
    Translate(center.x, center.y);
    Rotate(degrees);
    Translate(-center.x, -center.y);
}

void Canvas::Clip(const Path& path) {
    Mask shape = Coverage(path);
    Mask full{0, 0, image_.width, image_.height, {}};
    full.alpha.resize(static_cast<size_t>(image_.width) * image_.height);
    for (int y = 0; y < image_.height; ++y)
        for (int x = 0; x < image_.width; ++x) {
            // Each clip is multiplied by the one before it, so the top of the stack stands for
            // them all. A pixel half covered by two clips in turn keeps 0.25.
            float previous = clips_.empty() ? 1.0f : clips_.back().At(x, y);
            full.alpha[static_cast<size_t>(y) * image_.width + x] = previous * shape.At(x, y);
        }
    clips_.push_back(std::move(full));
}

void Canvas::Fill(const Path& path, const Paint& paint) {
    Composite(Coverage(path), paint);
}

void Canvas::Stroke(const Path& path, float width, const Paint& paint) {
    Composite(StrokeCoverage(path, width), paint);
}

void Canvas::DropShadow(const Path& path, Vector2 offset, float blur, rt::Color color) {
    float radius = blur * transform_.LengthScale();
    // The offset is applied inside the transform, so it turns and scales with the drawing. The
    // shadow also covers the area beneath the shape, so it must be drawn before the shape's own
    // fill.
    Affine moved = transform_ * Affine::Translation(offset.x, offset.y);
    // The margin gives the blur room to spread: a radius of 6 adds 7 pixels on each side, within
    // the picture.
    Mask mask = Rasterize(path.Flatten(moved, kTolerance), path.fillRule, PixelsFor(radius) + 1);
    BlurMask(mask, radius);
    Composite(mask, Paint::Solid(color));
}

void Canvas::InnerShade(const Path& path, Vector2 offset, float blur, rt::Color color) {
    const Rim rim{offset, color};
    ShadeRims(path, blur, {&rim, 1});
}

void Canvas::Bevel(const Path& path, Vector2 lightOffset, float blur, rt::Color shine,
                   rt::Color shade) {
    // A rim shows on the side its offset points away from: an offset down and to the right puts
    // `shine` along the top and left edges and `shade` along the opposite ones.
    const Rim rims[] = {{lightOffset, shine}, {-lightOffset, shade}};
    ShadeRims(path, blur, rims);
}

void Canvas::ShadeRims(const Path& path, float blur, std::span<const Rim> rims) {
    float radius = blur * transform_.LengthScale();
    Mask inside = Coverage(path);
    // One softened copy of the shape serves every rim: each reads it shifted by its offset.
    Mask soft =
        Rasterize(path.Flatten(transform_, kTolerance), path.fillRule, PixelsFor(radius) + 1);
    BlurMask(soft, radius);
    for (const Rim& rim : rims) {
        // Subtracting the image of the origin removes the translation and leaves the offset as a
        // pixel shift.
        Vector2 shift = transform_.Apply(rim.offset) - transform_.Apply({0, 0});
        Mask rimMask = inside;
        for (int y = 0; y < rimMask.height; ++y)
            for (int x = 0; x < rimMask.width; ++x) {
                float px = static_cast<float>(x + rimMask.x0) - shift.x,
                      py = static_cast<float>(y + rimMask.y0) - shift.y;
                // Coverage remains where the shape is but its shifted soft copy is not: full
                // coverage over a soft value of 0.3 leaves 0.7. Starting from `inside` keeps the
                // rim within the shape.
                rimMask.alpha[static_cast<size_t>(y) * rimMask.width + x] *=
                    1.0f - soft.Sample(px, py);
            }
        Composite(rimMask, Paint::Solid(rim.color));
    }
}

void Canvas::Highlight(Vector2 center, Vector2 radii, float alpha) {
    Save();
    Translate(center.x, center.y);
    // Fill evaluates the paint before scaling, so the round gradient stretches into an ellipse
    // together with the circle.
    Scale(radii.x, radii.y);
    Fill(Path::Circle({0, 0}, 1), Paint::Radial({0, 0}, 1, WithAlpha(rt::Color::White(), alpha),
                                                WithAlpha(rt::Color::White(), 0)));
    Restore();
}

Mask Canvas::Coverage(const Path& path) const {
    return Rasterize(path.Flatten(transform_, kTolerance), path.fillRule, 0);
}

Mask Canvas::StrokeCoverage(const Path& path, float width) const {
    // The path is flattened in pixels, so the width must be scaled too. The pieces overlap and are
    // united by the non-zero rule, whatever the path's own fill rule is.
    float w = width * transform_.LengthScale();
    std::vector<std::vector<Vector2>> pieces;
    for (const auto& line : path.Flatten(transform_, kTolerance))
        AddStrokePieces(line, w / 2, pieces);
    return Rasterize(pieces, FillRule::NonZero, 0);
}

Mask Canvas::Rasterize(const std::vector<std::vector<Vector2>>& polylines, FillRule rule,
                       int margin) const {
    float minX = kFar, minY = kFar, maxX = -kFar, maxY = -kFar;
    for (const auto& line : polylines)
        for (Vector2 p : line) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    Mask mask;
    // The bounds start out reversed, so without any points they stay so and the mask is empty.
    if (minX > maxX) return mask;
    // The mask is cut to the picture here, and Composite relies on this when it indexes pixels
    // without a check.
    int x0 = std::max(static_cast<int>(std::floor(minX)) - margin, 0);
    int y0 = std::max(static_cast<int>(std::floor(minY)) - margin, 0);
    int x1 = std::min(static_cast<int>(std::ceil(maxX)) + margin, image_.width);
    int y1 = std::min(static_cast<int>(std::ceil(maxY)) + margin, image_.height);
    if (x0 >= x1 || y0 >= y1) return mask;
    mask = {x0, y0, x1 - x0, y1 - y0, {}};
    mask.alpha.assign(static_cast<size_t>(mask.width) * mask.height, 0.0f);

    std::vector<Edge> edges = BuildEdges(polylines);
    std::vector<Crossing> active;
    RowAccumulator row(mask.width);
    size_t nextEdge = 0;
    for (int y = y0; y < y1; ++y) {
        for (int s = 0; s < kSubRows; ++s) {
            // Samples run through the middle of each sub-row: at y + 0.0625, y + 0.1875 and so on
            // up to y + 0.9375.
            float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSubRows;
            while (nextEdge < edges.size() && edges[nextEdge].yTop <= sy)
                active.push_back({0, &edges[nextEdge++]});
            // An edge counts from its top up to, but not including, its bottom, so two edges that
            // meet at a point on a sample line are not both counted. Edges that end above the mask
            // are taken in at the first sub-row and dropped here at once.
            std::erase_if(active, [sy](const Crossing& c) { return c.edge->yBottom <= sy; });
            AdvanceCrossings(active, sy);
            ScanSubRow(active, static_cast<float>(x0), rule, row);
        }
        row.Flush(&mask.alpha[static_cast<size_t>(y - y0) * mask.width]);
    }
    return mask;
}

void Canvas::Composite(const Mask& mask, const Paint& paint) {
    if (!image_.HasValidSize()) return;
    Affine toUser = transform_.Inverse();
    bool solid = paint.kind == Paint::Kind::Solid;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            int ix = x + mask.x0, iy = y + mask.y0;
            size_t at = static_cast<size_t>(iy) * image_.width + ix;
            float a = mask.alpha[static_cast<size_t>(y) * mask.width + x];
            if (!clips_.empty()) a *= clips_.back().At(ix, iy);
            if (a <= 0.0f) continue;
            // Gradients are read at the middle of the pixel, taken back to the coordinates in
            // which the paint was given; a solid colour skips that work.
            Vector2 centre(static_cast<float>(ix) + 0.5f, static_cast<float>(iy) + 0.5f);
            BlendOver(image_.pixels[at], solid ? paint.from : paint.At(toUser.Apply(centre)), a);
        }
}

}  // namespace art
