/*
 * Supplies the drawing steps that dish pictures are built from. Picture puts a scaled canvas over
 * a new image and hands it to a callback, which paints with the other helpers. Those that clip or
 * rotate save the canvas first and restore it afterwards, so the caller's transform and clip
 * survive.
 */
#include "app/art/picture_kit.h"

#include <cmath>
#include <random>

namespace art::kit {

rt::Picture Picture(int width, int height, float designWidth,
                    const std::function<void(Canvas&)>& draw) {
    rt::Picture image(width, height);
    Canvas canvas(image);
    // One factor serves both axes, so proportions hold: 200 pixels over 100 units gives 2. A
    // designWidth of zero or less makes a unit one pixel.
    float scale = designWidth > 0 ? static_cast<float>(image.width) / designWidth : 1.0f;
    canvas.Scale(scale, scale);
    draw(canvas);
    return image;
}

Vector2 Polar(Vector2 center, float radius, float degrees) {
    float t = degrees * rt::Mathf::Deg2Rad;
    return {center.x + radius * std::cos(t), center.y + radius * std::sin(t)};
}

void Shadow(Canvas& c, const Path& shape, float strength) {
    c.DropShadow(shape, {1.2f, 2.6f}, 2.6f, rt::Color(0.1f, 0.05f, 0.02f, strength));
}

// The fill hides the inner half of the stroke, so an outline of 2.2 is stroked at 4.4.
void Body(Canvas& c, const Path& shape, const Paint& fill, rt::Color outlineColor, float outline) {
    // The outline is a wide stroke under the fill, so shapes joined into one path get a single
    // outline around their union and no seams inside.
    if (outline > 0) c.Stroke(shape, outline * 2, Paint::Solid(outlineColor));
    c.Fill(shape, fill);
    c.Bevel(shape, {1.5f, 2.3f}, 2.7f, rt::Color(1, 1, 1, 0.30f),
            rt::Color(0.15f, 0.05f, 0.0f, 0.22f));
}

void Body(Canvas& c, const Path& shape, rt::Color base, float outline) {
    rt::Rect box = shape.Bounds();
    Paint fill =
        Paint::Linear({0, box.y}, Lighten(base, 0.14f), {0, box.YMax()}, Darken(base, 0.10f));
    Body(c, shape, fill, Darken(base, 0.52f), outline);
}

void GrillMarks(Canvas& c, const Path& shape, float degrees, float gap) {
    rt::Rect box = shape.Bounds();
    Vector2 mid = box.Center();
    // Box corners lie at most about 0.71 of reach from mid, so the stripes cover the shape at any
    // angle. The gap must be positive, or x never advances.
    float reach = std::max(box.width, box.height);
    c.Save();
    c.Clip(shape);
    c.RotateAbout(degrees, mid);
    for (float x = -reach; x <= reach; x += gap) {
        Path stripe =
            Path::Capsule({mid.x + x, mid.y - reach}, {mid.x + x, mid.y + reach}, gap * 0.32f);
        c.DropShadow(stripe, {0, 0}, 1.1f, rt::Color(0.16f, 0.07f, 0.03f, 0.85f));
        c.Fill(Path::Capsule({mid.x + x + gap * 0.26f, mid.y - reach},
                             {mid.x + x + gap * 0.26f, mid.y + reach}, gap * 0.08f),
               Paint::Solid(rt::Color(1, 0.85f, 0.6f, 0.22f)));
    }
    c.Restore();
}

void Speckles(Canvas& c, const Path& area, int count, float radius, rt::Color color,
              unsigned seed) {
    std::mt19937 random(seed);
    rt::Rect box = area.Bounds();
    std::uniform_real_distribution<float> ux(box.x, box.XMax()), uy(box.y, box.YMax());
    std::uniform_real_distribution<float> size(0.6f, 1.2f);
    c.Save();
    // Dots are scattered over the bounding box, so the clip cuts away what falls outside the area.
    c.Clip(area);
    for (int i = 0; i < count; ++i)
        c.Fill(Path::Circle({ux(random), uy(random)}, radius * size(random)), Paint::Solid(color));
    c.Restore();
}

void Fan(Canvas& c, int count, Vector2 pivot, float spreadDegrees,
         const std::function<void(int)>& draw) {
    for (int i = 0; i < count; ++i) {
        // Three items over 62 degrees turn by -31, 0 and 31; a single item gets 0 instead of a
        // division by zero.
        float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) - 0.5f : 0.0f;
        c.Save();
        c.RotateAbout(t * spreadDegrees, pivot);
        draw(i);
        c.Restore();
    }
}

}  // namespace art::kit
