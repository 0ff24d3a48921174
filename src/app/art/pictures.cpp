/*
 * Paints the picture for a dish number, or a question mark on a grey disc for a number outside the
 * table. DishPicture looks up a draw function in kDishes and passes it to Picture, which runs it
 * once on a new canvas scaled to 100 design units. The draw functions paint from back to front,
 * commonly a shadow, then a body, then details clipped to that body, so the order of calls decides
 * what hides what. Pieces used in several places, such as slices, tails and rice, are separate
 * functions that take a position or draw around the origin. Random details use fixed seeds, so a
 * dish does not change between calls.
 */
#include "app/art/pictures.h"

#include <array>
#include <cmath>
#include <random>

#include "app/art/picture_kit.h"

namespace art {

namespace {

using namespace kit;

// Dishes are drawn in a 100 x 100 design space, centred, with a margin for the shadow.
constexpr float kDesign = 100.0f;

// `points` scaled by `k` about `center`, then moved by `offset`: an inset copy of an outline.
Points Scaled(const Points& points, Vector2 center, float k, Vector2 offset = {}) {
    // The scaling is about center and the offset is added afterwards, unscaled. With k 0.8, center
    // {53, 51} and offset {2.5, 2.5}, the point {14, 46} becomes {24.3, 49.5}.
    Points out;
    for (Vector2 p : points)
        out.push_back(center + (p - center) * k + offset);
    return out;
}

// A lobed closed curve: radius `radius` swelling by `wobble` `lobes` times around.
Points Lobed(Vector2 center, float radius, int lobes, float wobble, float phase = 0,
             int samples = 24) {
    // Samples are spaced evenly by angle, 15 degrees apart for the default 24, so more lobes need
    // more samples to keep their form. The phase is added after the angle is multiplied by lobes,
    // so it turns the curve by phase / lobes degrees: a phase of 45 with 4 lobes turns it by
    // 11.25.
    Points out;
    for (int i = 0; i < samples; ++i) {
        float t = 360.0f * static_cast<float>(i) / static_cast<float>(samples);
        float r =
            radius *
            (1 + wobble * std::cos((t * static_cast<float>(lobes) + phase) * rt::Mathf::Deg2Rad));
        out.push_back(Polar(center, r, t));
    }
    return out;
}

// Small circles along a closed curve, joined to it to give a bumpy crumb edge.
Path Crumbed(const Points& outline, float bump) {
    // Each outline point gets a full bump and each straight edge a smaller one at its midpoint;
    // the modulo joins the last point to the first. The bumps become part of the same path, so
    // Body draws one outline around the whole bumpy shape.
    Path path = Path::SmoothClosed(outline);
    for (size_t i = 0; i < outline.size(); ++i) {
        Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        path.Add(Path::Circle(a, bump));
        path.Add(Path::Circle((a + b) / 2, bump * 0.8f));
    }
    return path;
}

// Crumbs of fried batter over `shape`.
void Batter(Canvas& c, const Path& shape, unsigned seed) {
    // Two passes put 45 dark and 30 light dots on the shape. They use seed and seed + 1, since one
    // shared seed would place the light dots on top of the dark ones. Callers that want different
    // patterns should therefore keep their seeds at least 2 apart.
    Speckles(c, shape, 45, 1.3f, Rgb(0xB8701E, 0.55f), seed);
    Speckles(c, shape, 30, 1.0f, Rgb(0xFFE7A0, 0.7f), seed + 1);
}

// ---- grill ----

void GrilledMeat(Canvas& c) {
    Points outline = {{14, 46}, {24, 25}, {46, 20}, {66, 26}, {85, 28},
                      {91, 48}, {84, 69}, {63, 81}, {40, 80}, {21, 70}};
    Path steak = Path::SmoothClosed(outline);
    Shadow(c, steak);
    Body(c, steak, Rgb(0xF4E2C0));  // the fat rim
    // The inset is shifted down and right, which leaves the fat rim wider on the upper left. The
    // leftmost point keeps about 10 units of rim and the rightmost about 5.
    Path meat = Path::SmoothClosed(Scaled(outline, {53, 51}, 0.8f, {2.5f, 2.5f}));
    Body(c, meat, Rgb(0x9C4527), 1.2f);
    GrillMarks(c, meat, 38, 13);
    c.Highlight({42, 38}, {16, 6}, 0.22f);
}

// The shrimp body: a band along an arc of `radius` around `center`, from `fromDeg` to `toDeg`,
// tapering from `headWidth` to `tailWidth`.
Path CurledBand(Vector2 center, float radius, float fromDeg, float toDeg, float headWidth,
                float tailWidth) {
    // Both edges are sampled from the same angles, half the local width outside and inside the
    // arc. The inner edge is appended in reverse so that the polygon runs out along one side and
    // back along the other; in forward order its sides would cross. A circle at each end, as wide
    // as the band there, rounds off the flat cuts.
    Points outer, inner;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        float deg = Mathf::Lerp(fromDeg, toDeg, t), w = Mathf::Lerp(headWidth, tailWidth, t) / 2;
        outer.push_back(Polar(center, radius + w, deg));
        inner.push_back(Polar(center, radius - w, deg));
    }
    outer.insert(outer.end(), inner.rbegin(), inner.rend());
    Path path = Path::Polygon(outer);
    return path.Add(Path::Circle(Polar(center, radius, fromDeg), headWidth / 2))
        .Add(Path::Circle(Polar(center, radius, toDeg), tailWidth / 2));
}

// A two-lobed shrimp tail fanning out from `tip` towards `direction`.
void Tail(Canvas& c, Vector2 tip, float direction, float length, rt::Color color) {
    // The two lobes lean 24 degrees to either side of the direction. Each is centred 0.55 of the
    // length from the tip with a half-length of 0.6, so both reach slightly behind the tip and
    // join there into one path with one outline.
    Path fan = Path::Ellipse(Polar(tip, length * 0.55f, direction - 24),
                             {length * 0.6f, length * 0.3f}, direction - 24);
    fan.Add(Path::Ellipse(Polar(tip, length * 0.55f, direction + 24),
                          {length * 0.6f, length * 0.3f}, direction + 24));
    Body(c, fan, color, 1.8f);
    for (float spread : {-24.0f, 24.0f})
        c.Stroke(Path().MoveTo(tip).LineTo(Polar(tip, length * 0.9f, direction + spread)), 1.0f,
                 Paint::Solid(Darken(color, 0.3f)));
}

// The tail goes down before the body so that the body covers the joint. Feelers and eye come after
// the grill marks, which would otherwise run across them.
void GrilledShrimp(Canvas& c) {
    const Vector2 center{52, 50};
    const float radius = 23, from = -165, to = 105;
    Path body = CurledBand(center, radius, from, to, 27, 10);
    Shadow(c, body);
    // At its end the arc is heading towards to + 90, so to + 95, here 200 degrees, makes the tail
    // carry on almost straight from the body.
    Tail(c, Polar(center, radius, to), to + 95, 20, Rgb(0xE4441F));
    Body(c, body, Paint::Radial(center, radius + 15, Rgb(0xFFC9A0), Rgb(0xEA5A28)), Rgb(0x7A2410));
    c.Save();
    c.Clip(body);
    // Eight segment lines run from -120 to 90 degrees. They reach from 7 to 39 units from the
    // centre, more than the band covers even at the head (9.5 to 36.5), so the clip trims them to
    // the edges. The control point at deg - 6 bows each line towards the head.
    for (float deg = from + 45; deg < to; deg += 30)
        c.Stroke(Path()
                     .MoveTo(Polar(center, radius - 16, deg))
                     .QuadTo(Polar(center, radius, deg - 6), Polar(center, radius + 16, deg)),
                 1.6f, Paint::Solid(Rgb(0xB83A17, 0.55f)));
    c.Restore();
    GrillMarks(c, body, -35, 15);
    Vector2 head = Polar(center, radius, from);
    for (auto [bend, tip] :
         {std::pair{Vector2(-10, -24), Vector2(6, -34)}, {Vector2(-18, -14), Vector2(-14, -30)}})
        c.Stroke(Path().MoveTo(head).QuadTo(head + bend, head + tip), 1.4f,
                 Paint::Solid(Rgb(0x9C2F12)));
    Vector2 eye = Polar(center, radius + 5, from + 18);
    c.Fill(Path::Circle(eye, 2.8f), Paint::Solid(Rgb(0x1A1010)));
    c.Fill(Path::Circle(eye + Vector2(-0.8f, -0.9f), 0.9f), Paint::Solid(rt::Color::White()));
}

void GrilledPaprika(Canvas& c) {
    Points outline = {{24, 38}, {37, 29}, {50, 34}, {63, 29}, {76, 38}, {81, 56}, {76, 75},
                      {66, 87}, {57, 82}, {50, 88}, {43, 82}, {34, 87}, {24, 75}, {19, 56}};
    Path pepper = Path::SmoothClosed(outline);
    Shadow(c, pepper);
    Body(c, pepper, Rgb(0xD11F2E));
    c.Save();
    c.Clip(pepper);
    // The two creases mirror each other about x = 50: the left one starts at 37, is pulled out
    // towards 31 and ends at 41, the right one goes 63, 69, 59.
    for (float x : {37.0f, 63.0f})
        c.Stroke(Path().MoveTo({x, 32}).QuadTo({x + (x < 50 ? -6.0f : 6.0f), 60},
                                               {x + (x < 50 ? 4.0f : -4.0f), 86}),
                 2.4f, Paint::Solid(Rgb(0x7E0F18, 0.45f)));
    c.Restore();
    GrillMarks(c, pepper, 28, 14);
    c.Highlight({34, 52}, {5, 14}, 0.55f);
    // The green cap and stem are painted after the grill marks so that they stay free of stripes
    // and cover the top of the pepper.
    Body(c, Path::Ellipse({50, 32}, {13, 5}), Rgb(0x3F8F2E), 1.6f);
    Body(c,
         Path()
             .MoveTo({47, 32})
             .QuadTo({48, 18}, {58, 12})
             .LineTo({61, 16})
             .QuadTo({53, 21}, {54, 32})
             .Close(),
         Rgb(0x58A83C), 1.6f);
}

void GrilledTomato(Canvas& c) {
    Path tomato = Path::Ellipse({50, 56}, {35, 30});
    Shadow(c, tomato);
    Body(c, tomato, Rgb(0xF24A2B));
    GrillMarks(c, tomato, 30, 14);
    c.Highlight({36, 44}, {11, 6}, 0.55f);
    // The star is built around the origin so that squashing it to 0.55 of its height, which makes
    // it look tilted, does not move its centre. The translation then sets it on top of the tomato.
    Path calyx = Path::Star({0, 0}, 5, 15, 4.5f)
                     .Transformed(Affine::Translation(50, 30) * Affine::Scaling(1, 0.55f));
    Body(c, calyx, Rgb(0x3D9A35), 1.4f);
    Body(c, Path::Capsule({50, 29}, {52, 19}, 4), Rgb(0x4E8A2E), 1.2f);
}

void GrilledOnion(Canvas& c) {
    Points outline = {{50, 17}, {58, 28}, {74, 38}, {82, 56}, {76, 76}, {62, 86},
                      {38, 86}, {24, 76}, {18, 56}, {26, 38}, {42, 28}};
    Path onion = Path::SmoothClosed(outline);
    Shadow(c, onion);
    Body(c, onion, Rgb(0x9E3B8C));
    c.Save();
    c.Clip(onion);
    // Five skin lines leave one point at the top, spread in the middle and draw together again
    // near the base. For k = 2 the line goes from x = 50 through about 72 halfway to 66 at the
    // end.
    for (int k = -2; k <= 2; ++k) {
        float kx = static_cast<float>(k);
        c.Stroke(Path().MoveTo({50, 19}).QuadTo({50 + kx * 18, 52}, {50 + kx * 8, 87}), 1.5f,
                 Paint::Solid(Rgb(0xF2C6E6, 0.45f)));
    }
    c.Restore();
    GrillMarks(c, onion, 24, 14);
    c.Highlight({36, 52}, {6, 13}, 0.45f);
    Body(c, Path().MoveTo({46, 22}).QuadTo({50, 14}, {48, 8}).QuadTo({55, 14}, {54, 22}).Close(),
         Rgb(0xD8B98A), 1.2f);
    // The roots spread away from the middle: the one at 44 ends at 41.6, the one at 56 at 58.4,
    // and the centre one stays vertical.
    for (float x : {44.0f, 50.0f, 56.0f})
        c.Stroke(Path().MoveTo({x, 84}).LineTo({x + (x - 50) * 0.4f, 91}), 1.6f,
                 Paint::Solid(Rgb(0xB58F5A)));
}

// ---- boards: slices ----

void PaprikaRing(Canvas& c, Vector2 center, float radius) {
    Path ring = Path::SmoothClosed(Lobed(center, radius, 4, 0.09f, 45));
    ring.Add(Path::SmoothClosed(Lobed(center, radius * 0.64f, 4, 0.12f, 45)));
    // Both contours run the same way round, so a nonzero rule would fill the middle. Even-odd
    // makes the inner one a hole through which the rings underneath show. It has to be set before
    // the shadow and body are drawn.
    ring.fillRule = FillRule::EvenOdd;
    Shadow(c, ring, 0.22f);
    Body(c, ring, Rgb(0xD9202F), 1.8f);
    // This pale line follows the inner edge of the flesh and comes after Body, whose fill would
    // cover it.
    c.Stroke(Path::SmoothClosed(Lobed(center, radius * 0.66f, 4, 0.12f, 45)), 2.4f,
             Paint::Solid(Rgb(0xFFD9C2)));
}

void SlicedPaprika(Canvas& c) {
    PaprikaRing(c, {68, 36}, 23);
    PaprikaRing(c, {34, 38}, 22);
    PaprikaRing(c, {50, 64}, 24);
}

void TomatoSlice(Canvas& c, Vector2 center, float radius) {
    Path slice = Path::Circle(center, radius);
    Shadow(c, slice, 0.22f);
    Body(c, slice, Rgb(0xE0302A), 1.8f);
    c.Fill(Path::Circle(center, radius * 0.84f),
           Paint::Radial(center, radius, Rgb(0xFF8A6E), Rgb(0xF0503C)));
    // Four seed pockets sit on the diagonals at 45, 135, 225 and 315 degrees, each with seeds at
    // -14, 0 and 14 degrees from its middle. Pocket sizes follow the radius, while the seeds keep
    // a fixed size.
    for (int i = 0; i < 4; ++i) {
        float deg = 45 + 90.0f * i;
        Path gel =
            Path::Ellipse(Polar(center, radius * 0.47f, deg), {radius * 0.3f, radius * 0.2f}, deg);
        c.Fill(gel, Paint::Solid(Rgb(0xFFC46B)));
        for (int s = -1; s <= 1; ++s)
            c.Fill(Path::Ellipse(Polar(center, radius * 0.47f, deg + s * 14.0f), {1.3f, 0.8f}, deg),
                   Paint::Solid(Rgb(0xFFF3C4)));
    }
    c.Fill(Path::Circle(center, radius * 0.16f), Paint::Solid(Rgb(0xFFB3A0)));
    c.Highlight(center + Vector2(-radius * 0.4f, -radius * 0.45f), {radius * 0.3f, radius * 0.16f},
                0.4f);
}

void SlicedTomato(Canvas& c) {
    TomatoSlice(c, {68, 54}, 20);
    TomatoSlice(c, {32, 54}, 20);
    TomatoSlice(c, {50, 40}, 20);
}

// A mango slice lying along the x axis around the origin, skin along its lower edge.
void MangoSlice(Canvas& c) {
    Points outline = {{-30, 3}, {-20, -9}, {0, -13}, {20, -9},
                      {30, 3},  {18, 11},  {0, 14},  {-18, 11}};
    Path slice = Path::SmoothClosed(outline);
    Shadow(c, slice, 0.22f);
    Body(c, slice, Paint::Linear({-30, 0}, Rgb(0xE0452A), {30, 0}, Rgb(0x7DAA34)), Rgb(0x6A3A10),
         1.8f);
    c.Save();
    c.Clip(slice);
    // The flesh is the outline itself moved up by 2.6 units and clipped to the slice. What it
    // leaves uncovered is the strip of skin along the lower edge; without the clip it would spill
    // over the top outline.
    c.Fill(Path::SmoothClosed(Scaled(outline, {0, 0}, 1.0f, {0, -2.6f})),
           Paint::Linear({0, -12}, Rgb(0xFFCF45), {0, 10}, Rgb(0xFF9812)));
    for (float y : {-2.0f, 3.0f})
        c.Stroke(Path().MoveTo({-24, y}).QuadTo({0, y - 4}, {24, y}), 1.0f,
                 Paint::Solid(Rgb(0xFFF1B0, 0.5f)));
    c.Restore();
}

// A mango cheek scored and pushed out into cubes: the way cut mango is served and recognised.
void SlicedMango(Canvas& c) {
    Path skin = Path::Ellipse({50, 62}, {38, 25});
    Shadow(c, skin);
    Body(c, skin, Paint::Linear({12, 0}, Rgb(0xE0452A), {88, 0}, Rgb(0x7DAA34)), Rgb(0x5A3010),
         2.0f);
    // Rows are painted from top to bottom. They are 13 units apart while a cube is 15 high, so
    // each row overlaps the one behind it.
    const std::array<int, 3> perRow = {3, 4, 5};
    for (size_t row = 0; row < perRow.size(); ++row) {
        int count = perRow[row];
        float y = 30.0f + 13.0f * static_cast<float>(row);
        for (int i = 0; i < count; ++i) {
            // Here t counts cubes from the middle of the row: 4 cubes give -1.5, -0.5, 0.5 and
            // 1.5, and 5 give -2 to 2. It sets the sideways position, lowers the outer cubes and
            // tilts them by 9 degrees a step, so the row follows a domed surface. An outermost
            // cube in the last row sits 5 units lower and is turned by 18 degrees.
            float t = static_cast<float>(i) - static_cast<float>(count - 1) / 2;
            Vector2 at{50 + t * 14.5f, y + std::fabs(t) * 2.5f};
            c.Save();
            c.RotateAbout(t * 9, at);
            Path cube = Path::RoundedRect({at.x - 7.5f, at.y - 7.5f, 15, 15}, 3.5f);
            Body(c, cube,
                 Paint::Linear({0, at.y - 7.5f}, Rgb(0xFFD04A), {0, at.y + 7.5f}, Rgb(0xFF9A14)),
                 Rgb(0xB8620A), 1.4f);
            c.Restore();
        }
    }
}

void KiwiSlice(Canvas& c, Vector2 center, float radius) {
    Path slice = Path::Circle(center, radius);
    Shadow(c, slice, 0.22f);
    Body(c, slice, Rgb(0x8A6139), 1.8f);
    c.Fill(Path::Circle(center, radius * 0.86f),
           Paint::Radial(center, radius, Rgb(0xC7EA6A), Rgb(0x5FA52A)));
    for (int i = 0; i < 16; ++i) {
        float deg = 22.5f * i;
        c.Stroke(Path()
                     .MoveTo(Polar(center, radius * 0.3f, deg))
                     .LineTo(Polar(center, radius * 0.78f, deg)),
                 0.8f, Paint::Solid(Rgb(0xEFFFD0, 0.35f)));
        // The seeds are turned by 11 degrees, about half the 22.5 degree step, so they fall
        // between the pale rays.
        c.Fill(Path::Ellipse(Polar(center, radius * 0.46f, deg + 11),
                             {radius * 0.08f, radius * 0.04f}, deg + 11),
               Paint::Solid(Rgb(0x1A1A12)));
    }
    c.Fill(Path::Ellipse(center, {radius * 0.24f, radius * 0.2f}), Paint::Solid(Rgb(0xF6F2CF)));
}

void SlicedKiwi(Canvas& c) {
    KiwiSlice(c, {70, 32}, 20);
    KiwiSlice(c, {51, 51}, 20);
    KiwiSlice(c, {31, 70}, 20);
}

// A strawberry, tip down, around the origin: cut in half when `halved`, else whole with seeds.
void Strawberry(Canvas& c, bool halved) {
    Points outline = {{-14, -16}, {0, -18}, {14, -16}, {19, -5}, {15, 8},
                      {7, 18},    {0, 22},  {-7, 18},  {-15, 8}, {-19, -5}};
    Path berry = Path::SmoothClosed(outline);
    Shadow(c, berry, 0.22f);
    Body(c, berry, Rgb(0xE3243A), 1.8f);
    if (halved) {
        // The flesh is a 0.74 copy of the outline, so a red band of the body stays visible all
        // round it.
        Path flesh = Path::SmoothClosed(Scaled(outline, {0, 0}, 0.74f, {0, 0.5f}));
        c.Fill(flesh, Paint::Radial({0, -2}, 16, Rgb(0xFFF0F0), Rgb(0xFF7D8C)));
        c.Fill(Path::Ellipse({0, -3}, {3, 10}), Paint::Solid(Rgb(0xFFFFFF, 0.75f)));
        for (float dx : {-8.0f, 8.0f})
            c.Stroke(Path().MoveTo({dx * 0.3f, -10}).QuadTo({dx, 0}, {dx * 0.4f, 13}), 1.0f,
                     Paint::Solid(Rgb(0xF25C70, 0.6f)));
    } else {
        // The seeds are limited to a smaller copy of the berry, which keeps them off its outline.
        Speckles(c, Path::SmoothClosed(Scaled(outline, {0, 0}, 0.8f, {0, 2})), 16, 1.2f,
                 Rgb(0xFFE27A), 16);
        c.Highlight({-7, -6}, {4, 7}, 0.45f);
    }
    Path leaves;
    for (int i = 0; i < 5; ++i) {
        // Angles from 180 to 360 cover the upper half, because y grows downwards, so the five
        // leaves fan out over the top of the berry. They are joined into one path to share an
        // outline.
        float deg = 180 + 45.0f * i;
        leaves.Add(Path::Ellipse(Polar({0, -17}, 7, deg), {8, 3.2f}, deg));
    }
    Body(c, leaves, Rgb(0x3FA142), 1.4f);
}

void SlicedStrawberry(Canvas& c) {
    // Each berry is centred 42 units above the pivot, so turning by 31 degrees moves the outer two
    // about 22 units sideways and 6 down. The translation comes before the scaling so that the
    // centre stays at {50, 50}.
    Fan(c, 3, {50, 92}, 62, [&](int) {
        c.Save();
        c.Translate(50, 50);
        c.Scale(1.05f, 1.05f);
        Strawberry(c, true);
        c.Restore();
    });
}

// ---- sushi ----

Path RiceBed(Canvas& c) {
    // Paints the rice and also returns its path, because the callers join it with the topping to
    // clip the seaweed band. The generator has a fixed seed, so the grains lie the same way in
    // each picture.
    Path rice = Path::RoundedRect({17, 46, 66, 32}, 15);
    Shadow(c, rice);
    Body(c, rice, Rgb(0xFAF7EE), 1.8f);
    c.Save();
    c.Clip(rice);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> x(20, 80), y(49, 76), turn(0, 180);
    for (int i = 0; i < 24; ++i)
        c.Stroke(Path::Ellipse({x(random), y(random)}, {3.2f, 1.8f}, turn(random)), 0.7f,
                 Paint::Solid(Rgb(0xB8B2A0, 0.55f)));
    c.Restore();
    return rice;
}

void NoriBand(Canvas& c, const Path& sushi) {
    // The band is taller than the sushi and gets its ends from the clip. The path passed in must
    // therefore hold both rice and topping, and the call must come after both are painted, or the
    // band would not wrap over the top one.
    Path band = Path::RoundedRect({42, 18, 16, 64}, 2);
    c.Save();
    c.Clip(sushi);
    c.Fill(band, Paint::Linear({42, 0}, Rgb(0x2E4A3A), {58, 0}, Rgb(0x15241C)));
    c.Fill(Path::RoundedRect({44, 18, 2.5f, 64}, 1), Paint::Solid(Rgb(0x6E9C82, 0.45f)));
    c.Restore();
}

void SalmonSushi(Canvas& c) {
    // The tilt is not restored. It applies to everything drawn from here on and ends with the
    // canvas, which Picture creates anew for each image; a caller that draws more on the same
    // canvas has to save and restore around this.
    c.RotateAbout(-10, {50, 52});
    Path rice = RiceBed(c);
    Points outline = {{10, 47}, {20, 33}, {50, 27}, {80, 31}, {92, 42},
                      {86, 53}, {62, 51}, {40, 53}, {18, 56}};
    Path fish = Path::SmoothClosed(outline);
    Shadow(c, fish, 0.2f);
    Body(c, fish, Paint::Linear({0, 28}, Rgb(0xFFA070), {0, 56}, Rgb(0xF05E36)), Rgb(0xA8391A),
         1.8f);
    c.Save();
    c.Clip(fish);
    for (float x = 16; x < 92; x += 11)
        c.Stroke(Path().MoveTo({x, 26}).QuadTo({x + 3, 40}, {x - 4, 58}), 2.2f,
                 Paint::Solid(Rgb(0xFFF0E6, 0.75f)));
    c.Restore();
    c.Highlight({40, 34}, {16, 3}, 0.4f);
    // The topping is added to a copy, so rice itself keeps only the bed.
    Path whole = rice;
    NoriBand(c, whole.Add(fish));
}

void EggSushi(Canvas& c) {
    c.RotateAbout(-10, {50, 52});
    Path rice = RiceBed(c);
    Path egg = Path::RoundedRect({14, 24, 72, 26}, 6);
    Shadow(c, egg, 0.2f);
    Body(c, egg, Paint::Linear({0, 24}, Rgb(0xFFE070), {0, 50}, Rgb(0xF6B81E)), Rgb(0x9A6A0A),
         1.8f);
    c.Save();
    c.Clip(egg);
    for (float y : {32.0f, 40.0f})
        c.Stroke(Path().MoveTo({14, y}).LineTo({86, y + 1}), 1.1f,
                 Paint::Solid(Rgb(0xFFF6C0, 0.7f)));
    // A darker strip over the top 5 units gives the omelette a browned edge.
    c.Fill(Path::RoundedRect({14, 24, 72, 5}, 3), Paint::Solid(Rgb(0xC98A22, 0.45f)));
    c.Restore();
    Path whole = rice;
    NoriBand(c, whole.Add(egg));
}

// ---- fryer ----

void FriedShrimp(Canvas& c) {
    const Vector2 thick{30, 70}, thin{66, 34};
    // The tail points along the body axis, up and to the right, and is painted first so that the
    // batter overlaps its root.
    Tail(c, thin + Vector2(2, -2), -45, 22, Rgb(0xEA4A24));
    Points side, other;
    const int steps = 6;
    for (int i = 0; i <= steps; ++i) {
        // The axis runs along {1, -1}, so {1, 1} is at right angles to it, and 0.7071 brings that
        // vector to unit length. The half-width thus falls from 16 at the thick end to 9 at the
        // tail. Moving either end point off this diagonal would need a new across direction.
        float t = static_cast<float>(i) / steps;
        Vector2 p = Vector2::Lerp(thick, thin, t),
                across = Vector2(1, 1) * (Mathf::Lerp(16, 9, t) * 0.7071f);
        side.push_back(p + across);
        other.push_back(p - across);
    }
    Points outline = side;
    outline.insert(outline.end(), other.rbegin(), other.rend());
    Path shrimp = Crumbed(outline, 4.2f);
    // A circle as wide as the thick end rounds it off, since the outline alone would end there in
    // a straight cut.
    shrimp.Add(Path::Circle(thick, 16));
    Shadow(c, shrimp);
    Body(c, shrimp, Rgb(0xF2B443));
    Batter(c, shrimp, 7);
    c.Highlight({34, 50}, {10, 5}, 0.35f);
}

void FriedSalmon(Canvas& c) {
    Points outline = {{14, 52}, {22, 36}, {48, 28}, {76, 30}, {88, 42},
                      {84, 60}, {62, 70}, {36, 72}, {18, 65}};
    Path fillet = Crumbed(outline, 3.8f);
    Shadow(c, fillet);
    Body(c, fillet, Rgb(0xD98A2C));
    Batter(c, fillet, 11);
    c.Highlight({40, 40}, {16, 5}, 0.35f);
    // A lemon wedge tells fish from the other fried foods at a glance.
    Path lemon = Path().ArcTo({70, 66}, {17, 17}, 0, 180).Close();
    Shadow(c, lemon, 0.2f);
    Body(c, lemon, Rgb(0xFFDD3C), 1.8f);
    Path pulp = Path().ArcTo({70, 67}, {13, 13}, 0, 180).Close();
    c.Fill(pulp, Paint::Solid(Rgb(0xFFF3A0)));
    for (float deg : {30.0f, 70.0f, 110.0f, 150.0f})
        c.Stroke(Path().MoveTo({70, 67}).LineTo(Polar({70, 67}, 13, deg)), 1.4f,
                 Paint::Solid(Rgb(0xFFFBE0)));
}

void OnionRing(Canvas& c, Vector2 center, float radius) {
    Path ring = Path::Ring(center, radius, radius * 0.62f);
    // The bumps follow the outer edge only, about 26 degrees apart, so the hole stays smooth.
    for (int i = 0; i < 14; ++i)
        ring.Add(Path::Circle(Polar(center, radius - 0.8f, 360.0f / 14 * i), 3.3f));
    Shadow(c, ring, 0.24f);
    Body(c, ring, Rgb(0xE9A63C));
    // Seeding by the centre's x gives the rings of one dish different crumbs. The x must not be
    // negative, as it is converted to unsigned.
    Batter(c, ring, static_cast<unsigned>(center.x));
}

void FriedOnion(Canvas& c) {
    OnionRing(c, {66, 36}, 20);
    OnionRing(c, {48, 52}, 20);
    OnionRing(c, {32, 68}, 19);
}

void Doughnut(Canvas& c) {
    const Vector2 center{50, 52};
    Path dough = Path::Ring(center, 35, 11);
    Shadow(c, dough);
    Body(c, dough, Rgb(0xE0A052));
    // With 42 samples each of the 7 lobes gets 6 points. The edge swings between about 27 and 31
    // units, inside the dough's 35, and the even-odd hole of 15 leaves dough visible around the 11
    // unit opening.
    Path glaze = Path::SmoothClosed(Lobed(center, 29, 7, 0.07f, 20, 42));
    glaze.Add(Path::Circle(center, 15));
    glaze.fillRule = FillRule::EvenOdd;
    Body(c, glaze, Rgb(0x5E301C), 1.4f);
    c.Highlight({38, 36}, {12, 5}, 0.4f);
    std::mt19937 random(21);
    // These distances keep the sprinkle centres on the glaze, between its hole and its innermost
    // edge.
    std::uniform_real_distribution<float> angle(0, 360), distance(18, 26);
    const std::array<uint32_t, 5> colors = {0xFF6FA8, 0xFFE14D, 0x5CC8FF, 0xFFFFFF, 0x7BE07B};
    for (int i = 0; i < 22; ++i) {
        Vector2 p = Polar(center, distance(random), angle(random));
        Vector2 d = Polar({0, 0}, 2.2f, angle(random));
        c.Fill(Path::Capsule(p - d, p + d, 2.2f),
               Paint::Solid(Rgb(colors[static_cast<size_t>(i) % colors.size()])));
    }
}

void Churros(Canvas& c) {
    Fan(c, 3, {50, 94}, 40, [&](int i) {
        // The middle stick, i = 1, starts at y = 20 and the outer two at 14, so the tips are
        // uneven.
        Path stick = Path::Capsule({50, 86}, {50, 14.0f + static_cast<float>(i % 2) * 6}, 12);
        Shadow(c, stick, 0.22f);
        Body(c, stick, Rgb(0xC97A2B), 2.0f);
        c.Save();
        c.Clip(stick);
        for (float x : {46.0f, 50.0f, 54.0f}) {
            c.Stroke(Path().MoveTo({x, 10}).LineTo({x, 90}), 1.0f,
                     Paint::Solid(Rgb(0x7E4512, 0.6f)));
            c.Stroke(Path().MoveTo({x + 1.3f, 10}).LineTo({x + 1.3f, 90}), 0.8f,
                     Paint::Solid(Rgb(0xF5C98A, 0.6f)));
        }
        c.Restore();
        Speckles(c, stick, 18, 0.9f, Rgb(0xFFFFFF, 0.85f), 30 + static_cast<unsigned>(i));
    });
    // The sleeve is painted after the sticks and hides their lower ends, where they crowd together
    // near the pivot.
    Path sleeve = Path::Polygon(Points{{30, 60}, {70, 60}, {64, 92}, {36, 92}});
    Shadow(c, sleeve);
    Body(c, sleeve, Rgb(0xFFFFFF), 1.8f);
    c.Save();
    c.Clip(sleeve);
    for (float x = 26; x < 76; x += 12)
        c.Fill(Path::Polygon(Points{{x, 60}, {x + 6, 60}, {x + 4.5f, 92}, {x - 1.5f, 92}}),
               Paint::Solid(Rgb(0xE53935)));
    c.Restore();
    // The edge is stroked after the clip is lifted; inside it the outer half of the line would be
    // cut off.
    c.Stroke(Path::Polygon(Points{{30, 60}, {70, 60}, {64, 92}, {36, 92}}), 1.8f,
             Paint::Solid(Rgb(0x8C1C1A)));
}

// ---- juice machine ----

void Juice(Canvas& c, rt::Color juice, const std::function<void()>& garnish) {
    // The straw comes first so that the half-transparent cup, painted over it, lets its lower part
    // show through. The garnish is called last and lies on top of the rim.
    Path straw = Path::Capsule({57, 40}, {70, 8}, 5);
    Body(c, straw, Rgb(0xFFFFFF), 1.2f);
    c.Save();
    c.Clip(straw);
    // The straw leans about 22 degrees from the vertical, so this turn sets the stripes square
    // across it. The clip is set before the turn and so stays aligned with the straw.
    c.RotateAbout(22, {63, 24});
    for (float y = 4; y < 44; y += 7)
        c.Fill(Path::RoundedRect({50, y, 26, 3.5f}, 0), Paint::Solid(Rgb(0xFF4F6E)));
    c.Restore();
    Path cup = Path()
                   .MoveTo({25, 30})
                   .LineTo({75, 30})
                   .LineTo({68, 86})
                   .QuadTo({67.5f, 90}, {63, 90})
                   .LineTo({37, 90})
                   .QuadTo({32.5f, 90}, {32, 86})
                   .Close();
    Shadow(c, cup);
    c.Fill(cup, Paint::Solid(Rgb(0xE6F6FF, 0.5f)));
    c.Save();
    c.Clip(cup);
    // The liquid is a plain rectangle wider than the cup, and the clip gives it the tapered sides.
    // It starts at y = 40, which leaves 10 units of empty glass below the rim.
    c.Fill(Path::RoundedRect({20, 40, 60, 55}, 0),
           Paint::Linear({0, 40}, Lighten(juice, 0.15f), {0, 90}, Darken(juice, 0.12f)));
    c.Fill(Path::Ellipse({50, 40}, {26, 3.5f}), Paint::Solid(Lighten(juice, 0.4f)));
    c.Fill(Path::Capsule({33, 36}, {37, 82}, 4), Paint::Solid(Rgb(0xFFFFFF, 0.45f)));
    c.Restore();
    c.Stroke(cup, 2.2f, Paint::Solid(Rgb(0x6F93AB)));
    c.Stroke(Path::Ellipse({50, 30}, {25, 3.5f}), 1.6f, Paint::Solid(Rgb(0x6F93AB)));
    garnish();
}

void MangoJuice(Canvas& c) {
    // The slice is drawn around the origin, so the canvas is moved to the cup's upper left rim,
    // turned and shrunk; its 60 units of length become about 37. Capturing by reference works
    // because Juice calls the garnish before it returns.
    Juice(c, Rgb(0xFFA51C), [&] {
        c.Save();
        c.Translate(28, 28);
        c.Rotate(-35);
        c.Scale(0.62f, 0.62f);
        MangoSlice(c);
        c.Restore();
    });
}

void KiwiJuice(Canvas& c) {
    Juice(c, Rgb(0x8DC63F), [&] { KiwiSlice(c, {27, 27}, 14); });
}

void StrawberryJuice(Canvas& c) {
    Juice(c, Rgb(0xF2506E), [&] {
        c.Save();
        c.Translate(30, 29);
        c.Rotate(-20);
        c.Scale(0.74f, 0.74f);
        Strawberry(c, false);
        c.Restore();
    });
}

// ---- waffle irons, candy machine ----

void Waffle(Canvas& c) {
    c.RotateAbout(-9, {50, 50});
    Path waffle = Path::RoundedRect({16, 16, 68, 68}, 11);
    Shadow(c, waffle);
    Body(c, waffle, Rgb(0xECB04E));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // Wells of 11 units at a pitch of 15.5 leave ribs of 4.5 between them. The last one
            // ends at 78, inside the waffle's edge at 84.
            Path well = Path::RoundedRect({20.5f + 15.5f * i, 20.5f + 15.5f * j, 11, 11}, 2.5f);
            c.Fill(well, Paint::Solid(Rgb(0xC8852C)));
            c.InnerShade(well, {1.6f, 2.0f}, 2.0f, rt::Color(0.35f, 0.15f, 0.0f, 0.55f));
        }
    Path syrup = Path::SmoothClosed(Points{
        {40, 38}, {54, 34}, {66, 40}, {64, 52}, {70, 62}, {60, 64}, {52, 58}, {42, 60}, {36, 50}});
    // The syrup is partly transparent so that the wells remain visible through it.
    c.Fill(syrup, Paint::Solid(Rgb(0xA8520F, 0.55f)));
    Path butter = Path::RoundedRect({44, 39, 17, 13}, 3);
    Body(c, butter, Rgb(0xFFF0A0), 1.4f);
}

void CottonCandy(Canvas& c, rt::Color light, rt::Color deep) {
    Path stick = Path::Capsule({50, 93}, {50, 48}, 6);
    Shadow(c, stick, 0.22f);
    Body(c, stick, Rgb(0xF1E2C6), 1.6f);
    // Each entry of the table below is a centre x, centre y and radius. The puffs are joined into
    // one path, so the cloud has a single outline, and the arcs drawn later bring back the
    // separate puffs.
    Path floss;
    const std::array<std::array<float, 3>, 9> puffs = {{{50, 24, 16},
                                                        {34, 30, 14},
                                                        {66, 30, 14},
                                                        {27, 46, 12},
                                                        {73, 46, 12},
                                                        {39, 56, 13},
                                                        {61, 56, 13},
                                                        {50, 42, 19},
                                                        {50, 58, 10}}};
    for (const auto& p : puffs)
        floss.Add(Path::Circle({p[0], p[1]}, p[2]));
    Shadow(c, floss);
    Body(c, floss, Paint::Linear({0, 10}, light, {0, 68}, deep), Darken(deep, 0.35f), 2.0f);
    // Angles from 200 to 290 lie on the upper left of each puff, matching the light direction of
    // the shadows.
    for (const auto& p : puffs)
        c.Stroke(Path().ArcTo({p[0], p[1]}, {p[2] * 0.6f, p[2] * 0.6f}, 200, 290), 1.6f,
                 Paint::Solid(Rgb(0xFFFFFF, 0.5f)));
    Speckles(c, floss, 20, 0.8f, Rgb(0xFFFFFF, 0.8f), 19);
}

void UnknownDish(Canvas& c) {
    Path disc = Path::Circle({50, 50}, 36);
    Shadow(c, disc);
    Body(c, disc, Rgb(0x8F8F8F));
    // The mark is drawn as a stroke: the arc runs from the left over the top to the lower right
    // (400 is 40 degrees past a full turn), then lines lead down to the stem. The dot is a
    // separate circle.
    Path mark = Path().ArcTo({50, 40}, {12, 12}, 180, 400).LineTo({50, 58}).LineTo({50, 61});
    c.Stroke(mark, 8, Paint::Solid(rt::Color::White()));
    c.Fill(Path::Circle({50, 74}, 5), Paint::Solid(rt::Color::White()));
}

using DrawFunction = void (*)(Canvas&);

// Indexed by dish number.
const std::array<DrawFunction, kDishCount> kDishes = {
    GrilledMeat,
    GrilledShrimp,
    FriedShrimp,
    GrilledPaprika,
    SlicedPaprika,
    GrilledTomato,
    SlicedTomato,
    SalmonSushi,
    FriedSalmon,
    EggSushi,
    GrilledOnion,
    FriedOnion,
    SlicedMango,
    MangoJuice,
    SlicedKiwi,
    KiwiJuice,
    SlicedStrawberry,
    StrawberryJuice,
    Waffle,
    [](Canvas& c) { CottonCandy(c, Rgb(0xFFC4E2), Rgb(0xF77DBC)); },
    [](Canvas& c) { CottonCandy(c, Rgb(0xBDE6FF), Rgb(0x4FA6EE)); },
    Doughnut,
    Churros,
};

}  // namespace

rt::Picture DishPicture(int dishNumber, int size) {
    // The check keeps the table index in range. An entry left out when kDishCount grows would be a
    // null pointer, which becomes an empty std::function that throws when Picture calls it.
    if (dishNumber < 0 || dishNumber >= kDishCount) return UnknownDishPicture(size);
    return Picture(size, size, kDesign, kDishes[static_cast<size_t>(dishNumber)]);
}

rt::Picture UnknownDishPicture(int size) {
    return Picture(size, size, kDesign, UnknownDish);
}

}  // namespace art
