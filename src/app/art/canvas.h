#pragma once
// A small anti-aliased 2D rasteriser that paints paths onto an rt::Picture. The art of the game
// is drawn with it once at start-up, so it favours clear code over raw speed.
//
// Coordinates are user units mapped to image pixels by the canvas transform; y points down,
// as in the image. Pixel (x, y) covers the square [x, x + 1) x [y, y + 1).

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/sprite.h"

namespace art {

using rt::Vector2;

// Colour from a 0xRRGGBB number and an alpha 0..1.
rt::Color Rgb(uint32_t hex, float alpha = 1.0f);
// `color` moved towards black by `amount` (0..1); alpha is kept.
rt::Color Darken(rt::Color color, float amount);
// `color` moved towards white by `amount` (0..1); alpha is kept.
rt::Color Lighten(rt::Color color, float amount);
// `color` with its alpha replaced.
rt::Color WithAlpha(rt::Color color, float alpha);

// 2D affine transform: (x, y) -> (a x + c y + e, b x + d y + f).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    // The point `p` moved by this transform.
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // The transform that applies `first`, then this one.
    Affine operator*(const Affine& first) const;
    // The reverse transform; the identity for a degenerate (flattening) transform.
    Affine Inverse() const;
    // How much lengths grow on average (square root of the area scale).
    float LengthScale() const;
    // Move by (x, y).
    static Affine Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    // Scale by `sx` across and `sy` down, about the origin.
    static Affine Scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Turn by `degrees`; positive turns clockwise on screen because y points down.
    static Affine Rotation(float degrees);
};

// Which points a path with crossing or nested contours covers.
enum class FillRule { NonZero, EvenOdd };

// An outline of contours made of straight lines and cubic curves, in user units. Paths are
// built once per shape and then filled, stroked or used as a clip by a Canvas.
// Every factory shape runs in one canonical direction (clockwise on screen), so that shapes
// joined with Add form their union under the non-zero rule; Ring cuts its hole by running
// the inner circle the other way.
class Path {
public:
    FillRule fillRule = FillRule::NonZero;

    // Starts a new contour at `p`.
    Path& MoveTo(Vector2 p);
    // Adds a straight line from the current point; starts a contour if none is open.
    Path& LineTo(Vector2 p);
    // Adds a quadratic curve through control point `c` to `p`.
    Path& QuadTo(Vector2 c, Vector2 p);
    // Adds a cubic curve with control points `c1`, `c2` to `p`.
    Path& CubicTo(Vector2 c1, Vector2 c2, Vector2 p);
    // Adds an arc of the ellipse (`center`, `radii`) from `startDegrees` to `endDegrees`
    // (0 = +x, 90 = +y, i.e. down on screen), joined to the current point by a line.
    Path& ArcTo(Vector2 center, Vector2 radii, float startDegrees, float endDegrees);
    // Closes the open contour; strokes then join its end back to its start.
    Path& Close();
    // Appends all contours of `other` (its fill rule is ignored).
    Path& Add(const Path& other);
    // This path moved by `transform`.
    Path Transformed(const Affine& transform) const;
    // Box around all points and control points (so never smaller than the shape).
    rt::Rect Bounds() const;

    // Flattens the path, moved by `transform`, into polylines whose curves stay within
    // `tolerance` of the true curve. A contour is closed when its last point repeats its first.
    std::vector<std::vector<Vector2>> Flatten(const Affine& transform, float tolerance) const;

    // A circle around `center`.
    static Path Circle(Vector2 center, float radius);
    // An ellipse with half axes `radii`, turned by `rotationDegrees` about its centre.
    static Path Ellipse(Vector2 center, Vector2 radii, float rotationDegrees = 0);
    // A rectangle (x, y from its top-left) with corners rounded by `radius`.
    static Path RoundedRect(rt::Rect rect, float radius);
    // Closed polygon through `points`, turned to the canonical direction (see below).
    static Path Polygon(std::span<const Vector2> points);
    // Closed smooth curve through `points` (Catmull-Rom), in the canonical direction.
    static Path SmoothClosed(std::span<const Vector2> points);
    // A thick line from `a` to `b` with round caps, `width` across.
    static Path Capsule(Vector2 a, Vector2 b, float width);
    // A disc with a round hole.
    static Path Ring(Vector2 center, float outerRadius, float innerRadius);
    // A star of `points` tips between radii `outer` and `inner`; the first tip points up.
    static Path Star(Vector2 center, int points, float outer, float inner);

private:
    enum class Op : uint8_t { Move, Line, Cubic, Close };
    std::vector<Op> ops_;
    std::vector<Vector2> points_;  // Move/Line: 1 point, Cubic: 3 points, Close: none
    Vector2 current_, contourStart_;
    bool open_ = false;
};

// How a filled area is coloured: one colour or a two-stop gradient, in user units.
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    rt::Color from, to;
    Vector2 start, end;   // linear: from `start` (colour `from`) to `end` (colour `to`)
    float radius = 1.0f;  // radial: `from` at `start`, `to` at distance `radius` and beyond

    // One colour everywhere.
    static Paint Solid(rt::Color color);
    // `from` up to the line through `start`, `to` from the line through `end`, blended between.
    static Paint Linear(Vector2 start, rt::Color from, Vector2 end, rt::Color to);
    // `inner` at `center`, `outer` at `radius` and beyond, blended between.
    static Paint Radial(Vector2 center, float radius, rt::Color inner, rt::Color outer);
    // The colour at user point `p`; gradients blend premultiplied, so fading to a transparent
    // stop keeps the hue instead of darkening.
    rt::Color At(Vector2 p) const;
};

// Coverage of a region of the image, 0..1 per pixel, row by row; the canvas's working data
// for fills, clips and shadows.
struct Mask {
    int x0 = 0, y0 = 0, width = 0, height = 0;  // the region, in image pixels
    std::vector<float> alpha;
    // Coverage at image pixel (x, y); 0 outside the region.
    float At(int x, int y) const;
    // Coverage blended between the four pixels around image point (x, y), in pixel units.
    float Sample(float x, float y) const;
};

// Paints onto an image with source-over compositing. Holds a transform and a clip that
// Save/Restore keep and bring back.
class Canvas {
public:
    // Paints onto `target`, which must outlive the canvas.
    explicit Canvas(rt::Picture& target);

    // Remembers the transform and clip until the matching Restore.
    void Save();
    // Brings back the transform and clip of the matching Save; ignored without one.
    void Restore();
    // Later drawing is moved by `transform` before the current transform applies.
    void Transform(const Affine& transform);
    // Moves later drawing by (x, y) user units.
    void Translate(float x, float y) { Transform(Affine::Translation(x, y)); }
    // Scales later drawing about the user origin.
    void Scale(float sx, float sy) { Transform(Affine::Scaling(sx, sy)); }
    // Turns later drawing about the user origin; positive is clockwise on screen.
    void Rotate(float degrees) { Transform(Affine::Rotation(degrees)); }
    // Turns later drawing by `degrees` about user point `center`.
    void RotateAbout(float degrees, Vector2 center);
    // Limits later drawing to `path` (intersected with the current clip) until Restore.
    void Clip(const Path& path);

    // Fills `path` with `paint`.
    void Fill(const Path& path, const Paint& paint);
    // Draws the outline of `path`, `width` user units across, with round joins and caps.
    void Stroke(const Path& path, float width, const Paint& paint);
    // A soft shadow of `path` moved by `offset` and blurred by `blur` user units.
    void DropShadow(const Path& path, Vector2 offset, float blur, rt::Color color);
    // Paints `color` inside `path` where the path moved by `offset` (and softened by `blur`)
    // does not reach: a soft rim on the side facing away from `offset`, for volume.
    void InnerShade(const Path& path, Vector2 offset, float blur, rt::Color color);
    // Both rims at once: `lightOffset` points the way the light travels (down-right for light
    // from the top-left); `shine` lands on the rim facing the light, `shade` on the far rim.
    // Cheaper than two InnerShade calls, as both share one softened copy of the shape.
    void Bevel(const Path& path, Vector2 lightOffset, float blur, rt::Color shine, rt::Color shade);
    // A soft white highlight in the ellipse (`center`, `radii`), brightest in its middle.
    void Highlight(Vector2 center, Vector2 radii, float alpha);

private:
    struct Rim {
        Vector2 offset;
        rt::Color color;
    };
    struct State {
        Affine transform;
        size_t clipDepth = 0;
    };
    rt::Picture& image_;
    Affine transform_;
    std::vector<State> saved_;
    std::vector<Mask> clips_;  // clips_.back() is the current clip, over the whole image

    // Coverage of `path` under the current transform, clipped to the image (not to the clip).
    Mask Coverage(const Path& path) const;
    Mask Rasterize(const std::vector<std::vector<Vector2>>& polylines, FillRule rule,
                   int margin) const;
    Mask StrokeCoverage(const Path& path, float width) const;
    void ShadeRims(const Path& path, float blur, std::span<const Rim> rims);
    void Composite(const Mask& mask, const Paint& paint);
};

}  // namespace art
