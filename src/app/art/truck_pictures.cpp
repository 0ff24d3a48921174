/*
 * Draws a truck from the side, facing right, as a square picture. TruckPicture turns the number
 * into a style, HullFor turns the style's shape into an outline with a window and a roof height,
 * and Truck paints the parts from back to front. Coordinates belong to a space 100 units across
 * with y growing downwards, so the requested pixel size does not affect the layout. The atlas may
 * draw several trucks at once on different threads, so the code here must keep no changing shared
 * state.
 */
#include <array>

#include "app/art/picture_kit.h"
#include "app/art/pictures.h"
#include "scene/truck_looks.h"

namespace art {

namespace {

using namespace kit;

// Box and Tall have a separate cab with a slanted front, while Round and Bus are a single rounded
// body.
enum class Shape { Box, Round, Bus, Tall };
using Sign = scene::TruckSign;

struct TruckStyle {
    uint32_t body, trim;
    Shape shape;
    Sign sign;
};

// Every truck differs in colour and in outline; the colours and the roof sign are those of
// its model in the start view.
constexpr std::array<Shape, kTruckCount> kShapes = {Shape::Box,  Shape::Round, Shape::Bus,
                                                    Shape::Tall, Shape::Round, Shape::Bus};
// StyleOf checks the number against kTruckCount only, so the table of looks must have the same
// length. Entries missing from kShapes would not be caught here: they would silently become Box,
// the enum's zero value.
static_assert(kTruckCount == scene::kTruckLooks);
const TruckStyle kUnknownTruck = {0x9E9E9E, 0xE0E0E0, Shape::Box, Sign::None};

// Colours and sign come from the scene's look and only the outline is chosen here. A number out of
// range gets the plain grey box truck.
TruckStyle StyleOf(int truckNumber) {
    if (truckNumber < 0 || truckNumber >= kTruckCount) return kUnknownTruck;
    const scene::TruckLook& look = scene::TruckLookOf(truckNumber);
    return {look.body, look.trim, kShapes[static_cast<size_t>(truckNumber)], look.sign};
}

// Outline of the truck body and where its serving window goes.
struct Hull {
    Path body;
    rt::Rect window;
    // The y of the body's top edge, which RoofSign builds upwards from.
    float roof;
};

// Each body ends at y = 76 (for example 28 + 48 or 34 + 42), because Truck puts the bumper and
// wheels at fixed heights for all shapes.
Hull HullFor(Shape shape) {
    // The cab starts at x = 62 while the box behind it reaches 66, so the two overlap and leave no
    // gap.
    Points cab = {{62, 40}, {78, 40}, {92, 58}, {92, 76}, {62, 76}};
    switch (shape) {
        case Shape::Round: {
            Path body = Path::RoundedRect({6, 28, 86, 48}, 18);
            return {body, {18, 40, 38, 20}, 28};
        }
        case Shape::Bus: {
            Path body = Path::RoundedRect({4, 34, 92, 42}, 11);
            return {body, {14, 42, 52, 16}, 34};
        }
        case Shape::Tall: {
            Path body = Path::RoundedRect({6, 20, 60, 56}, 5);
            body.Add(Path::Polygon(cab));
            return {body, {14, 34, 42, 22}, 20};
        }
        default: {
            Path body = Path::RoundedRect({6, 28, 60, 48}, 6);
            body.Add(Path::Polygon(cab));
            return {body, {14, 38, 42, 20}, 28};
        }
    }
}

void Awning(Canvas& c, rt::Rect window, rt::Color trim, rt::Color body) {
    // An odd number, so that both end stripes have the trim colour.
    int stripes = 7;
    // The awning sticks out 4 units on each side of the window: a window 42 wide gives 50 / 7,
    // about 7.1 per stripe.
    float w = (window.width + 8) / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        rt::Color color = i % 2 == 0 ? trim : Darken(body, 0.15f);
        float x = window.x - 4 + w * static_cast<float>(i);
        Path piece = Path::RoundedRect({x, window.y - 9, w, 7}, 0);
        // The half ellipse rounds off the stripe's lower end and hangs slightly over the top of
        // the window.
        piece.Add(Path().ArcTo({x + w / 2, window.y - 2}, {w / 2, w / 2.2f}, 0, 180).Close());
        c.Fill(piece, Paint::Solid(color));
    }
    c.Stroke(Path::RoundedRect({window.x - 4, window.y - 9, window.width + 8, 7}, 1), 1.2f,
             Paint::Solid(Darken(body, 0.5f)));
}

// Signs have fixed x positions over the rear part of the truck; only their height follows the
// roof.
void RoofSign(Canvas& c, Sign sign, float roof) {
    float y = roof - 2;
    switch (sign) {
        case Sign::Cone: {
            Path cone = Path::Polygon(Points{{30, y}, {44, y - 16}, {16, y - 16}});
            Body(c, cone, Rgb(0xE0A458), 1.6f);
            Body(c, Path::Circle({30, y - 20}, 9), Rgb(0xF8BBD0), 1.6f);
            c.Fill(Path::Circle({31, y - 31}, 3), Paint::Solid(Rgb(0xE53935)));
            break;
        }
        case Sign::HotDog: {
            Body(c, Path::Capsule({22, y - 8}, {62, y - 8}, 12), Rgb(0xF5C36B), 1.6f);
            Body(c, Path::Capsule({18, y - 11}, {66, y - 11}, 7), Rgb(0xC2452D), 1.4f);
            // The control points lie in turn above and below y - 12, which makes the line a wave.
            c.Stroke(Path()
                         .MoveTo({24, y - 12})
                         .QuadTo({30, y - 16}, {36, y - 12})
                         .QuadTo({42, y - 8}, {48, y - 12})
                         .QuadTo({54, y - 16}, {60, y - 12}),
                     1.6f, Paint::Solid(Rgb(0xFFE04D)));
            break;
        }
        case Sign::Pizza: {
            Path slice = Path::Polygon(Points{{22, y - 22}, {50, y - 22}, {36, y}});
            Body(c, slice, Rgb(0xFFD54F), 1.6f);
            Body(c, Path::Capsule({22, y - 22}, {50, y - 22}, 6), Rgb(0xD9913E), 1.4f);
            for (Vector2 p : {Vector2{31, y - 15}, Vector2{41, y - 15}, Vector2{36, y - 8}})
                c.Fill(Path::Circle(p, 2.6f), Paint::Solid(Rgb(0xD32F2F)));
            break;
        }
        case Sign::Burger: {
            Body(c, Path().ArcTo({40, y - 12}, {16, 12}, 180, 360).Close(), Rgb(0xE8A849), 1.6f);
            Body(c, Path::Capsule({26, y - 8}, {54, y - 8}, 5), Rgb(0x6D3B1F), 1.2f);
            // Centred on y - 12, the flat edge of the dome, so it covers the seam.
            Body(c, Path::Capsule({25, y - 12}, {55, y - 12}, 3.4f), Rgb(0x7CC243), 1.0f);
            Body(c, Path::RoundedRect({25, y - 6, 30, 6}, 3), Rgb(0xE8A849), 1.4f);
            break;
        }
        case Sign::Star:
            Body(c, Path::Star({36, y - 13}, 5, 13, 6), Rgb(0xFFEB3B), 1.6f);
            break;
        case Sign::None:
            break;
    }
}

void Truck(Canvas& c, const TruckStyle& style) {
    rt::Color body = Rgb(style.body), trim = Rgb(style.trim);
    Hull hull = HullFor(style.shape);
    // Roof signs reach above the body; shrink the whole truck so that they stay in the picture.
    c.Translate(5, 11);
    c.Scale(0.9f, 0.9f);
    c.Fill(Path::Ellipse({50, 86}, {44, 5}),
           Paint::Radial({50, 86}, 44, rt::Color(0, 0, 0, 0.3f), rt::Color(0, 0, 0, 0)));
    // Drawn before the body, so the body covers whatever reaches below the roof line.
    RoofSign(c, style.sign, hull.roof);
    Body(c, hull.body, body, 2.2f);
    c.Save();
    // The trim band spans the full 100 units, and the clip cuts it to the body's outline.
    c.Clip(hull.body);
    c.Fill(Path::RoundedRect({0, 64, 100, 6}, 0), Paint::Solid(trim));
    c.Restore();
    rt::Rect w = hull.window;
    c.Fill(Path::RoundedRect(w, 3),
           Paint::Linear({0, w.y}, Rgb(0x3A2A22), {0, w.YMax()}, Rgb(0x6A4A3A)));
    c.Fill(Path::RoundedRect({w.x - 2, w.YMax() - 1, w.width + 4, 4}, 1.5f),
           Paint::Solid(Rgb(0xDDDDDD)));
    Awning(c, w, trim, body);
    // Windscreen at the front (right).
    Path glass =
        style.shape == Shape::Bus || style.shape == Shape::Round
            ? Path::RoundedRect({w.XMax() + 8, w.y,
                                 86 - w.XMax() - (style.shape == Shape::Bus ? 0.0f : 4.0f), 16},
                                5)
            : Path::Polygon(Points{{66, 44}, {77, 44}, {87, 58}, {66, 58}});
    c.Fill(glass, Paint::Linear({0, 40}, Rgb(0xD6F1FF), {0, 60}, Rgb(0x7CC6EE)));
    c.Stroke(glass, 1.4f, Paint::Solid(Darken(body, 0.5f)));
    // Spans y = 72 to 78 and so hides the body's lower edge at 76; the wheels come last and cover
    // the bumper.
    Body(c, Path::RoundedRect({2, 72, 96, 6}, 3), Rgb(0x6B7178), 1.2f);
    c.Fill(Path::Circle({91, 67}, 2.5f), Paint::Solid(Rgb(0xFFF59D)));
    for (float x : {24.0f, 76.0f}) {
        Body(c, Path::Circle({x, 78}, 10), Rgb(0x2F3338), 1.6f);
        c.Fill(Path::Circle({x, 78}, 4.5f), Paint::Solid(Rgb(0xC9D0D6)));
    }
}

}  // namespace

rt::Picture TruckPicture(int truckNumber, int size) {
    const TruckStyle style = StyleOf(truckNumber);
    return Picture(size, size, 100.0f, [&](Canvas& c) { Truck(c, style); });
}

}  // namespace art
