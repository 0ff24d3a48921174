// Tests of the procedural art: the rasteriser, the pictures and the sprite atlas.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/art/canvas.h"
#include "app/art/pictures.h"
#include "app/art/sprite_atlas.h"

namespace {

using art::Canvas;
using art::Paint;
using art::Path;
using rt::Vector2;

constexpr float kPi = rt::Mathf::PI;

// Sum of alpha over the image, in whole pixels.
float CoveredArea(const rt::Picture& image) {
    // An edge pixel that is half covered has alpha near 128 and adds about 0.5, so the sum of an
    // anti-aliased white shape comes close to its geometric area. Colour plays no part.
    float sum = 0;
    for (const rt::Color32& p : image.pixels)
        sum += static_cast<float>(p.a) / 255.0f;
    return sum;
}

// Starts from a fully clear square, so every alpha in the result comes from this one fill. With
// the default opaque white the alpha is the coverage itself, which is what CoveredArea needs. The
// shapes below are placed for the default size of 64.
rt::Picture Filled(const Path& path, int size = 64,
                   Paint paint = Paint::Solid(rt::Color::White())) {
    rt::Picture image(size, size);
    Canvas(image).Fill(path, paint);
    return image;
}

// Sums the differences of all four channels, from 0 up to 1020. A tolerance of 8 may therefore lie
// in one channel or be spread over several.
int ColourDistance(rt::Color32 a, rt::Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
}

// ---- Picture ----

TEST(Picture, ReadsAndWritesOutsideThePictureSafely) {
    rt::Picture image(4, 3, rt::Color32(1, 2, 3, 4));
    // One step past each of the four edges, then the extremes of int, where computing an index
    // before checking the range would overflow. The first element names std::pair because the
    // braced ones after it cannot fix the list's type.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {INT_MIN, INT_MAX}}) {
        EXPECT_EQ(image.Get(x, y), rt::Color32(0, 0, 0, 0));
        image.Set(x, y, rt::Color32(9, 9, 9, 9));
    }
    for (const rt::Color32& p : image.pixels)
        EXPECT_EQ(p, rt::Color32(1, 2, 3, 4));
    // The product of the sides is -35 here, which must not reach the pixel vector as a size; a
    // negative side means no pixels.
    EXPECT_TRUE(rt::Picture(-5, 7).pixels.empty());
}

TEST(Picture, APixelListThatDoesNotMatchTheSizeIsTreatedAsEmpty) {
    // Leaves 10 pixels where 8 x 8 needs 64. Position (7, 7) would be index 63, so each access
    // below would run past the list if only width and height were checked.
    rt::Picture broken(8, 8, rt::Color32(5, 5, 5, 255));
    broken.pixels.resize(10);
    EXPECT_FALSE(broken.HasValidSize());
    EXPECT_EQ(broken.Get(7, 7), rt::Color32(0, 0, 0, 0));
    broken.Set(7, 7, rt::Color32(1, 1, 1, 1));
    // The broken picture is used in turn as the canvas's target, as the source of a blit and as
    // its destination. The target must stay clear and the list must keep its 10 entries.
    Canvas(broken).Fill(Path::Circle({4, 4}, 4), Paint::Solid(rt::Color::White()));
    rt::Picture target(8, 8);
    target.Blit(broken, 0, 0);
    broken.Blit(target, 0, 0);
    EXPECT_EQ(CoveredArea(target), 0);
    EXPECT_EQ(broken.pixels.size(), 10u);
}

TEST(Picture, BlitDropsWhatFallsOutside) {
    rt::Picture target(4, 4), stamp(3, 3, rt::Color32(200, 0, 0, 255));
    // The 3 x 3 stamp would cover columns 2 to 4 and rows -1 to 1. Only columns 2 and 3 of rows 0
    // and 1 exist in the target, hence the 4 pixels counted below.
    target.Blit(stamp, 2, -1);
    int stamped = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            bool inside = x >= 2 && y <= 1;
            EXPECT_EQ(target.Get(x, y).a, inside ? 255 : 0) << x << "," << y;
            stamped += inside;
        }
    EXPECT_EQ(stamped, 4);
    target.Blit(stamp, 10, 10);  // fully outside: nothing happens
    // At -3 the stamp's last row and column are -1, so an error of one would paint (0, 0), the
    // pixel checked at the end. With INT_MAX even adding the stamp's width to the position would
    // overflow.
    target.Blit(stamp, -3, -3);
    target.Blit(stamp, INT_MAX, INT_MIN);
    EXPECT_EQ(target.Get(0, 0).a, 0);
}

// ---- Canvas ----

struct AreaCase {
    // Also becomes the test's name once its other characters are replaced, so names must still
    // differ after that.
    const char* name;
    Path path;
    float area;
};

class CanvasArea : public testing::TestWithParam<AreaCase> {};

TEST_P(CanvasArea, CoversTheShapesArea) {
    const AreaCase& c = GetParam();
    // The tolerance is half a percent plus one pixel: for the circle of area 1256.6 that is about
    // 7.3. The fixed pixel keeps it above zero for the case whose area is 0.
    EXPECT_NEAR(CoveredArea(Filled(c.path)), c.area, c.area * 0.005f + 1.0f) << c.name;
}

// Steps of 144 degrees visit every second corner of a regular pentagon, so the outline crosses
// itself and winds twice round the middle. Non-zero filling keeps that middle, even-odd leaves it
// out. The first point comes from LineTo with no MoveTo before it, so an empty path has to accept
// that as its start.
Path Pentagram(art::FillRule rule) {
    Path star;
    for (int i = 0; i < 5; ++i)
        star.LineTo({32 + 28 * std::cos((i * 144 - 90) * kPi / 180),
                     32 + 28 * std::sin((i * 144 - 90) * kPi / 180)});
    star.Close();
    star.fillRule = rule;
    return star;
}

// A regular pentagram of circumradius R: its inner pentagon and the five tips.
constexpr float kPentagonArea =
    0.5f * 5 * 10.695f * 10.695f * 0.9511f;  // inner pentagon, circumradius R * 0.382
// Each triangle has sides 28 and 10.695 with 36 degrees between them, whose sine is 0.5878. The
// ten come to about 880; without the inner pentagon of about 272, the even-odd star keeps about
// 608.
constexpr float kStarArea =
    0.5f * 5 * 28 * 10.695f * 0.5878f * 2;  // ten triangles centre-tip-notch

// The expected areas come from geometry, not from the rasteriser. The capsule's 10 is its full
// width, so its ends form one disc of radius 5. The two discs of radius 12 stand 12 apart; their
// lens of about 177 is subtracted once from 904.8, leaving about 728, which fails if the overlap
// is painted as a hole or left out.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CanvasArea,
    testing::Values(
        AreaCase{"circle", Path::Circle({32, 32}, 20), kPi * 400},
        AreaCase{"ellipse turned", Path::Ellipse({32, 32}, {24, 10}, 30), kPi * 240},
        AreaCase{"rounded rect", Path::RoundedRect({8, 8, 40, 30}, 6), 40 * 30 - (4 - kPi) * 36},
        AreaCase{"concave L",
                 Path::Polygon(std::vector<Vector2>{
                     {10, 10}, {40, 10}, {40, 20}, {20, 20}, {20, 50}, {10, 50}}),
                 30 * 10 + 10 * 30},
        AreaCase{"ring", Path::Ring({32, 32}, 24, 12), kPi*(576 - 144)},
        AreaCase{"capsule", Path::Capsule({16, 32}, {48, 32}, 10), 32 * 10 + kPi * 25},
        AreaCase{"overlapping discs join",
                 Path::Circle({26, 32}, 12).Add(Path::Circle({38, 32}, 12)),
                 2 * kPi * 144 - 2 * (144 * std::acos(0.5f) - 6 * std::sqrt(144.0f - 36))},
        AreaCase{"pentagram non-zero", Pentagram(art::FillRule::NonZero), kStarArea},
        AreaCase{"pentagram even-odd", Pentagram(art::FillRule::EvenOdd),
                 kStarArea - kPentagonArea},
        AreaCase{"outside the image", Path::Circle({500, -300}, 20), 0}),
    [](const testing::TestParamInfo<AreaCase>& info) {
        // GoogleTest accepts no spaces or hyphens in a parameter's name, so "pentagram non-zero"
        // becomes "pentagram_non_zero". The cast matters because isalnum is undefined for negative
        // char values.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(Canvas, CircleEdgeIsAntiAliasedAndItsInsideSolid) {
    rt::Picture image = Filled(Path::Circle({32, 32}, 20));
    EXPECT_EQ(image.Get(32, 32).a, 255);
    EXPECT_EQ(image.Get(2, 2).a, 0);
    int partial = 0;
    for (const rt::Color32& p : image.pixels)
        partial += p.a > 0 && p.a < 255;
    // Every pixel the circle's edge passes through is partly covered: about its circumference.
    EXPECT_GT(partial, static_cast<int>(2 * kPi * 20 * 0.8f));
    // The circumference is about 126, so between 101 and 250 pixels may be partly covered. The
    // lower bound catches a hard edge, the upper one a blurred edge.
    EXPECT_LT(partial, static_cast<int>(2 * kPi * 20 * 2));
    // A shape half over a pixel covers it half.
    rt::Picture half =
        Filled(Path::Polygon(std::vector<Vector2>{{0, 0}, {10.5f, 0}, {10.5f, 10}, {0, 10}}));
    // Pixel 10 spans x from 10 to 11 and the shape ends at 10.5, which gives 0.5 * 255 = 127.5.
    EXPECT_NEAR(half.Get(10, 5).a, 128, 2);
}

TEST(Canvas, LinearGradientReachesItsEndColours) {
    // The stops lie on the centres of the first and last pixels, 0.5 and 63.5, so those two pixels
    // must show the end colours exactly. This holds only if the paint is sampled at pixel centres.
    rt::Picture image =
        Filled(Path::RoundedRect({0, 0, 64, 64}, 0), 64,
               Paint::Linear({0.5f, 0}, rt::Color(1, 0, 0), {63.5f, 0}, rt::Color(0, 0, 1)));
    EXPECT_EQ(image.Get(0, 10), rt::Color32(255, 0, 0, 255));
    EXPECT_EQ(image.Get(63, 10), rt::Color32(0, 0, 255, 255));
    // The centre of pixel 32 is 32 / 63 = 0.508 of the way along, giving about 125 red and 130
    // blue, within the summed tolerance of 6.
    EXPECT_LE(ColourDistance(image.Get(32, 40), rt::Color32(123, 0, 132, 255)), 6);
    // Beyond the ends the end colours hold.
    rt::Picture wide =
        Filled(Path::RoundedRect({0, 0, 64, 64}, 0), 64,
               Paint::Linear({20, 0}, rt::Color(1, 0, 0), {40, 0}, rt::Color(0, 0, 1)));
    EXPECT_EQ(wide.Get(5, 5), rt::Color32(255, 0, 0, 255));
    EXPECT_EQ(wide.Get(60, 5), rt::Color32(0, 0, 255, 255));
}

TEST(Canvas, RadialGradientFadesFromCentreAndKeepsItsHue) {
    rt::Picture image =
        Filled(Path::Circle({32, 32}, 30), 64,
               Paint::Radial({32, 32}, 30, rt::Color(0, 1, 0, 1), rt::Color(0, 1, 0, 0)));
    // The values follow the distance from the pixel's centre to (32, 32). Here it is 0.7 of 30, so
    // alpha is about 249. At row 60 it is 28.5, leaving about 13, and at row 47 it is 15.5,
    // leaving about 123.
    EXPECT_GE(image.Get(32, 32).a, 245);
    EXPECT_LT(image.Get(32, 60).a, 20);
    EXPECT_NEAR(image.Get(32, 47).a, 128, 12);
    // Fading to a transparent stop blends premultiplied: no dark fringe on the way.
    EXPECT_EQ(image.Get(32, 47).g, 255);
    EXPECT_EQ(image.Get(32, 47).r, 0);
}

TEST(Canvas, SourceOverBlendsByAlpha) {
    // One opaque blue pixel and one clear pixel take the same half-transparent red. Over blue the
    // colours mix and the result stays opaque. Over nothing the red stays at 255 and only alpha is
    // 128, because pictures store colour that is not multiplied by alpha.
    rt::Picture image(2, 1, rt::Color32(0, 0, 255, 255));
    image.Set(1, 0, rt::Color32(0, 0, 0, 0));
    Canvas(image).Fill(Path::RoundedRect({0, 0, 2, 1}, 0), Paint::Solid(rt::Color(1, 0, 0, 0.5f)));
    EXPECT_LE(ColourDistance(image.Get(0, 0), rt::Color32(128, 0, 127, 255)), 2);
    EXPECT_LE(ColourDistance(image.Get(1, 0), rt::Color32(255, 0, 0, 128)), 2);
}

TEST(Canvas, ClipLimitsDrawingUntilRestore) {
    rt::Picture image(64, 64);
    Canvas canvas(image);
    canvas.Save();
    canvas.Clip(Path::RoundedRect({0, 0, 32, 64}, 0));
    canvas.Fill(Path::RoundedRect({0, 0, 64, 64}, 0), Paint::Solid(rt::Color::White()));
    EXPECT_EQ(image.Get(10, 10).a, 255);
    EXPECT_EQ(image.Get(50, 10).a, 0);
    canvas.Restore();
    canvas.Restore();  // unmatched: ignored
    // The same fill as before now reaches the right half, which shows that Restore removed the
    // clip and that the extra Restore did no harm.
    canvas.Fill(Path::RoundedRect({0, 0, 64, 64}, 0), Paint::Solid(rt::Color::White()));
    EXPECT_EQ(image.Get(50, 10).a, 255);
}

TEST(Canvas, TransformMovesScalesAndTurnsDrawing) {
    rt::Picture image(64, 64);
    Canvas canvas(image);
    // The call made last acts on the coordinates first: the circle is doubled to radius 10 and
    // then moved to (40, 20). In the reverse order its centre would land at (80, 40), outside the
    // picture. The clear pixel at (40, 32) is just past the radius.
    canvas.Translate(40, 20);
    canvas.Scale(2, 2);
    canvas.Fill(Path::Circle({0, 0}, 5), Paint::Solid(rt::Color::White()));
    EXPECT_NEAR(CoveredArea(image), kPi * 100, 4);
    EXPECT_EQ(image.Get(40, 20).a, 255);
    EXPECT_EQ(image.Get(40, 32).a, 0);

    rt::Picture turned(64, 64);
    Canvas turnedCanvas(turned);
    // The bar spans x 40 to 60 and y 30 to 34. A quarter turn about the centre takes it to x 30 to
    // 34 and y 40 to 60, with y growing downwards.
    turnedCanvas.RotateAbout(90, {32, 32});
    turnedCanvas.Fill(Path::RoundedRect({40, 30, 20, 4}, 0), Paint::Solid(rt::Color::White()));
    // A bar right of the centre, turned a quarter clockwise on screen, lies below it.
    EXPECT_EQ(turned.Get(32, 50).a, 255);
    EXPECT_EQ(turned.Get(50, 32).a, 0);
}

TEST(Canvas, StrokeFollowsTheOutlineWithTheGivenWidth) {
    rt::Picture image(64, 64);
    Canvas(image).Stroke(Path::Circle({32, 32}, 20), 4, Paint::Solid(rt::Color::White()));
    // The stroke is centred on the outline, so a width of 4 on radius 20 covers the ring from 18
    // to 22, about 503 pixels.
    EXPECT_NEAR(CoveredArea(image), kPi * (22 * 22 - 18 * 18), 8);
    EXPECT_EQ(image.Get(32, 32).a, 0);
    EXPECT_EQ(image.Get(52, 32).a, 255);
    // An open line gets round caps and no closing segment.
    rt::Picture line(64, 64);
    Canvas(line).Stroke(Path().MoveTo({10, 10}).LineTo({50, 10}).LineTo({50, 50}), 6,
                        Paint::Solid(rt::Color::White()));
    // The two round caps of radius 3 add about 28 pixels, well beyond the tolerance of 6, so ends
    // cut off square would fail.
    EXPECT_NEAR(CoveredArea(line), 80 * 6 + kPi * 9 * 0.75f, 6);
    // A closing line from (50, 50) back to (10, 10) would pass through this pixel.
    EXPECT_EQ(line.Get(30, 30).a, 0);
}

TEST(Canvas, DropShadowIsOffsetAndSoft) {
    rt::Picture image(64, 64);
    Canvas(image).DropShadow(Path::Circle({28, 28}, 12), {6, 6}, 4, rt::Color(0, 0, 0, 1));
    // The offset moves the shadow's centre from (28, 28) to (34, 34). The two pixels compared next
    // lie 14 rows above the old and the new centre, so the one above the new centre must be
    // darker.
    EXPECT_GT(image.Get(34, 34).a, 250);
    EXPECT_LT(image.Get(28, 14).a, image.Get(34, 20).a);
    int soft = 0;
    for (const rt::Color32& p : image.pixels)
        soft += p.a > 10 && p.a < 245;
    // The circumference is only about 75, so more than 301 soft pixels means a band over four
    // pixels wide on average. A plain anti-aliased edge cannot reach that.
    EXPECT_GT(soft, static_cast<int>(2 * kPi * 12 * 4));  // a band several pixels wide
}

TEST(Canvas, BevelLightsOneRimAndShadesTheOther) {
    // Mid grey leaves room both ways: the lit rim has to rise, and the shaded rim to fall, by more
    // than 32 from 128.
    rt::Picture image(64, 64, rt::Color32(128, 128, 128, 255));
    Canvas(image).Bevel(Path::Circle({32, 32}, 20), {2, 2}, 2, rt::Color(1, 1, 1, 1),
                        rt::Color(0, 0, 0, 1));
    EXPECT_GT(image.Get(19, 19).r, 160);  // top-left rim
    EXPECT_LT(image.Get(45, 45).r, 96);   // bottom-right rim
    EXPECT_EQ(image.Get(32, 32).r, 128);  // middle untouched
    EXPECT_EQ(image.Get(2, 2).r, 128);    // outside untouched
}

TEST(Canvas, BadCoordinatesAreSurvivedAndLeaveTheCanvasUsable) {
    rt::Picture image(16, 16);
    Canvas canvas(image);
    float nan = std::nanf(""), inf = INFINITY;
    // The centre is about 1.41e30 from the picture but the radius is 1e30, so the circle really
    // misses it. Zero coverage is the correct result here, not just a survived call.
    canvas.Fill(Path::Circle({1e30f, -1e30f}, 1e30f), Paint::Solid(rt::Color::White()));
    canvas.Fill(Path(), Paint::Solid(rt::Color::White()));
    EXPECT_EQ(CoveredArea(image), 0);
    // What the non-finite shapes paint is left open; these calls only have to return. The picture
    // is replaced before the next coverage check.
    canvas.Fill(Path::Polygon(std::vector<Vector2>{{nan, 0}, {inf, 5}, {-inf, 9}}),
                Paint::Solid(rt::Color::White()));
    canvas.Stroke(Path().MoveTo({nan, nan}), 3, Paint::Solid(rt::Color::White()));
    // Saved because the zero scale and the clip made under it would otherwise still apply to the
    // last fill. The gradient's equal end points test a division by a length of zero.
    canvas.Save();
    canvas.Scale(0, 0);
    canvas.Fill(Path::Circle({8, 8}, 4), Paint::Linear({0, 0}, rt::Color(), {0, 0}, rt::Color()));
    canvas.Clip(Path::Circle({8, 8}, 4));
    canvas.Restore();
    // Replaces the pixel storage under the existing canvas, so the fill below also relies on the
    // canvas reaching the pixels through the picture and not through an old pointer.
    image = rt::Picture(16, 16);
    canvas.Fill(Path::Circle({8, 8}, 4), Paint::Solid(rt::Color::White()));
    EXPECT_NEAR(CoveredArea(image), kPi * 16, 1);
    rt::Picture empty;
    Canvas(empty).Fill(Path::Circle({0, 0}, 4), Paint::Solid(rt::Color::White()));
    EXPECT_TRUE(empty.pixels.empty());
}

// ---- Pictures ----

// Mean premultiplied colour and coverage of each cell of a 4 x 4 grid: where the picture is
// and what colour it is there.
std::vector<float> Signature(const rt::Picture& image) {
    // The picture should be square and at least 4 pixels wide, or the cells have no size. A width
    // that is not a multiple of 4 leaves the remainder at the right and bottom uncounted.
    const int grid = 4, cell = image.width / grid;
    std::vector<float> v(grid * grid * 4, 0.0f);
    for (int y = 0; y < grid * cell; ++y)
        for (int x = 0; x < grid * cell; ++x) {
            rt::Color32 p = image.Get(x, y);
            float a = p.a / 255.0f;
            // Four floats per cell, row by row. In a picture 64 wide the cells are 16 pixels, so
            // pixel (20, 40) falls in row 2, column 1 and adds to the entries from (2 * 4 + 1) * 4
            // = 36.
            size_t at = static_cast<size_t>(((y / cell) * grid + x / cell) * 4);
            // Weighted by alpha so that the colour stored in clear pixels cannot make two pictures
            // seem different.
            v[at] += p.r / 255.0f * a;
            v[at + 1] += p.g / 255.0f * a;
            v[at + 2] += p.b / 255.0f * a;
            v[at + 3] += a;
        }
    for (float& f : v)
        f /= static_cast<float>(cell * cell);
    return v;
}

// Root mean square over the 64 signature values: 0 for equal signatures and 1 at most. One cell
// that is solid white in one picture and clear in the other gives sqrt(4 / 64) = 0.25.
float SignatureDistance(const rt::Picture& a, const rt::Picture& b) {
    std::vector<float> sa = Signature(a), sb = Signature(b);
    float sum = 0;
    for (size_t i = 0; i < sa.size(); ++i)
        sum += (sa[i] - sb[i]) * (sa[i] - sb[i]);
    return std::sqrt(sum / static_cast<float>(sa.size()));
}

// The closest pair of today's dishes (grilled paprika and grilled tomato) sits near 0.05; two
// dishes drawn alike by mistake come out near 0.
constexpr float kDistinctPictures = 0.035f;

TEST(DishPictures, EachIsDrawnInsideItsSquareWithClearCorners) {
    for (int dish = 0; dish < art::kDishCount; ++dish) {
        rt::Picture image = art::DishPicture(dish, 64);
        ASSERT_EQ(image.width, 64);
        ASSERT_EQ(image.height, 64);
        // As a share of the square. The largest circle that fits covers 0.785, so the upper limit
        // of 0.85 admits a full round plate and rejects a filled background.
        float coverage = CoveredArea(image) / (64 * 64);
        EXPECT_GT(coverage, 0.2f) << "dish " << dish;
        EXPECT_LT(coverage, 0.85f) << "dish " << dish;
        for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}})
            EXPECT_EQ(image.Get(x, y).a, 0) << "dish " << dish;
        // Nothing touches the outer rows and columns, so that no picture is cut off.
        for (int i = 0; i < 64; ++i)
            for (auto [x, y] : {std::pair{i, 0}, {i, 63}, {0, i}, {63, i}})
                ASSERT_LT(image.Get(x, y).a, 40) << "dish " << dish;
    }
}

TEST(DishPictures, EveryPairLooksDifferent) {
    std::vector<rt::Picture> dishes;
    for (int dish = 0; dish < art::kDishCount; ++dish)
        dishes.push_back(art::DishPicture(dish, 64));
    // Takes part in the comparison as the last entry, so no real dish may look like the
    // placeholder. In a failure message the index kDishCount means this picture.
    dishes.push_back(art::UnknownDishPicture(64));
    for (size_t a = 0; a < dishes.size(); ++a)
        for (size_t b = a + 1; b < dishes.size(); ++b)
            EXPECT_GT(SignatureDistance(dishes[a], dishes[b]), kDistinctPictures)
                << "dishes " << a << " and " << b;
}

TEST(DishPictures, NumbersWithoutADishGiveTheUnknownPicture) {
    rt::Picture unknown = art::UnknownDishPicture(48);
    // Includes the nearest invalid number on each side. The whole pixel lists are compared, so
    // drawing must give the same result each time. The last valid dish is checked next to catch a
    // limit that is one too low.
    for (int number : {-1, art::kDishCount, 29, 999, INT_MAX, INT_MIN})
        EXPECT_EQ(art::DishPicture(number, 48).pixels, unknown.pixels) << number;
    EXPECT_NE(art::DishPicture(art::kDishCount - 1, 48).pixels, unknown.pixels);
    EXPECT_GT(CoveredArea(unknown), 48 * 48 * 0.3f);
}

TEST(DishPictures, OddSizesWork) {
    // Zero and negative sizes must give an empty picture; 1 and 7 give 1 and 49 pixels.
    for (int size : {0, 1, 7, -3}) {
        rt::Picture image = art::DishPicture(4, size);
        EXPECT_EQ(image.pixels.size(), static_cast<size_t>(std::max(size, 0) * std::max(size, 0)));
    }
}

TEST(TruckPictures, SixDistinctTrucksAndAGreyOneForOtherNumbers) {
    std::vector<rt::Picture> trucks;
    for (int truck = 0; truck < art::kTruckCount; ++truck)
        trucks.push_back(art::TruckPicture(truck, 64));
    // Stands for every number without a truck. The next check ties 6, the first number past the
    // end, to the same picture.
    trucks.push_back(art::TruckPicture(-1, 64));
    EXPECT_EQ(art::TruckPicture(6, 64).pixels, trucks.back().pixels);
    for (size_t a = 0; a < trucks.size(); ++a) {
        EXPECT_EQ(trucks[a].Get(0, 0).a, 0);
        for (size_t b = a + 1; b < trucks.size(); ++b)
            EXPECT_GT(SignatureDistance(trucks[a], trucks[b]), 0.03f)
                << "trucks " << a << " and " << b;
    }
}

// The loop below counts from 0 up to this value, so pictures added to the enum after it are only
// tested once this constant moves.
constexpr art::Ui kLastUi = art::Ui::MapLock;

TEST(UiPictures, EveryPictureHasContent) {
    for (int i = 0; i <= static_cast<int>(kLastUi); ++i) {
        rt::Picture image = art::UiPicture(static_cast<art::Ui>(i), 96, 64);
        // Asks for more than 184 of the 6144 pixels, enough to catch an empty picture while
        // letting thin icons pass.
        EXPECT_GT(CoveredArea(image), 96 * 64 * 0.03f) << "picture " << i;
    }
    rt::Picture white = art::UiPicture(art::Ui::White, 5, 3);
    for (const rt::Color32& p : white.pixels)
        EXPECT_EQ(p, rt::Color32(255, 255, 255, 255));
}

// The 9-slice property: inside the stretched middle band every row (for sideways stretch) or
// every column (for upward stretch) is constant, so stretching never distorts the drawing.
struct SliceCase {
    art::Ui which;
    int width, height;
};

class NineSlice : public testing::TestWithParam<SliceCase> {};

TEST_P(NineSlice, StretchedBandsAreUniform) {
    // Width and height go to both UiPicture and UiBorder, since the border is given in pixels for
    // that size.
    const SliceCase& c = GetParam();
    rt::Picture image = art::UiPicture(c.which, c.width, c.height);
    rt::Vector4 border = art::UiBorder(c.which, c.width, c.height);
    // The border is ordered left, bottom, right, top. Picture rows count from the top, so the
    // fixed top band is the first rows and the bottom band the last.
    int left = static_cast<int>(border.x), bottom = static_cast<int>(border.y);
    int right = static_cast<int>(border.z), top = static_cast<int>(border.w);
    ASSERT_GT(left, 0);
    ASSERT_LT(left + right, c.width);
    ASSERT_LE(top + bottom, c.height);
    // Goes over all rows, the top and bottom bands included, because the middle of those bands is
    // stretched sideways too. The first stretched column is the reference for its row.
    for (int y = 0; y < c.height; ++y)
        for (int x = left; x < c.width - right; ++x)
            ASSERT_LE(ColourDistance(image.Get(x, y), image.Get(left, y)), 8) << x << "," << y;
    if (top + bottom == 0) return;  // stretches sideways only
    for (int x = 0; x < c.width; ++x)
        for (int y = top; y < c.height - bottom; ++y)
            ASSERT_LE(ColourDistance(image.Get(x, y), image.Get(x, top)), 8) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Stretchable, NineSlice,
                         testing::Values(SliceCase{art::Ui::Bubble, 128, 112},
                                         SliceCase{art::Ui::Panel, 128, 128},
                                         SliceCase{art::Ui::ButtonWide, 192, 80},
                                         SliceCase{art::Ui::BarFrame, 128, 32},
                                         SliceCase{art::Ui::BarFill, 120, 24},
                                         SliceCase{art::Ui::SwitchTrack, 128, 64}));

TEST(UiPictures, PivotsSitOnTheTipsTheyName) {
    for (art::Ui which : {art::Ui::TutorialHand, art::Ui::GuideArrow, art::Ui::Bubble}) {
        const int w = 128, h = 112;
        rt::Picture image = art::UiPicture(which, w, h);
        rt::Vector2 pivot = art::UiPivot(which, w, h);
        // The pivot is a fraction measured from the bottom-left, while rows count from the top. A
        // pivot y of 0.25 at height 112 therefore means row 84.
        int px = static_cast<int>(pivot.x * w), py = static_cast<int>((1 - pivot.y) * h);
        // Opaque right at the pivot, and the pivot is at the picture's extreme in its direction.
        int best = 0;
        // A window of 7 x 7 pixels allows for rounding of the pivot and for a soft edge at the
        // tip.
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                best = std::max(best, static_cast<int>(image.Get(px + dx, py + dy).a));
        EXPECT_GT(best, 200) << static_cast<int>(which);
        bool up = which == art::Ui::TutorialHand;
        // The hand points up and the other two point down, so the scan starts 6 rows beyond the
        // tip and runs that way to the picture's edge. The limit of 100 lets a faint shadow
        // through.
        for (int y = up ? py - 6 : py + 6; y >= 0 && y < h; y += up ? -1 : 1)
            for (int x = 0; x < w; ++x)
                ASSERT_LT(image.Get(x, y).a, 100)
                    << static_cast<int>(which) << " at " << x << "," << y;
    }
    EXPECT_EQ(art::UiPivot(art::Ui::Coin, 64, 64), rt::Vector2(0.5f, 0.5f));
}

// ---- Sprite atlas ----

const std::vector<std::string>& DocumentedNames() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        // The counts are written out instead of taken from the art constants, so a change in the
        // number of dishes or trucks fails the test until this list is updated too.
        for (int i = 0; i < 23; ++i)
            list.push_back("dish_" + std::to_string(i));
        for (int i = 0; i < 6; ++i)
            list.push_back("truck_" + std::to_string(i));
        for (const char* name :
             {"dish_unknown", "tick",          "face_plain",     "face_smile",     "mark_happy",
              "mark_neutral", "mark_upset",    "coin",           "coin_big",       "lock",
              "bubble",       "bar_frame",     "bar_fill",       "timer_ring",     "timer_fill",
              "button_round", "button_wide",   "panel",          "switch_track",   "switch_knob",
              "icon_start",   "icon_break",    "icon_settings",  "icon_truck",     "icon_map",
              "icon_close",   "icon_sound_on", "icon_sound_off", "icon_vibration", "icon_ad",
              "icon_trash",   "guide_arrow",   "tutorial_hand",  "sparkle",        "smoke",
              "white",        "spotlight",     "emblem",         "map_road",       "map_day",
              "map_lock",     "studio_logo"})
            list.push_back(name);
        return list;
    }();
    return names;
}

// One atlas serves all tests of the suite, since they only read it; a test that changed it would
// affect the others.
class SpriteAtlasTest : public testing::Test {
protected:
    static void SetUpTestSuite() { atlas = new art::SpriteAtlas(); }
    static void TearDownTestSuite() {
        delete atlas;
        atlas = nullptr;
    }
    static art::SpriteAtlas* atlas;

    // Takes coordinates relative to the sprite's corner. They may be negative or past its size,
    // which is how the padding tests look at the pixels around it.
    static rt::Color32 Texel(const rt::Sprite& sprite, int x, int y) {
        return sprite.texture->image.Get(static_cast<int>(sprite.rect.x) + x,
                                         static_cast<int>(sprite.rect.y) + y);
    }
};
art::SpriteAtlas* SpriteAtlasTest::atlas = nullptr;

TEST_F(SpriteAtlasTest, HoldsExactlyTheDocumentedSprites) {
    std::set<std::string> found;
    for (const auto& sprite : atlas->Sprites())
        found.insert(sprite->name);
    std::set<std::string> documented(DocumentedNames().begin(), DocumentedNames().end());
    // Comparing sets finds both missing and surplus names. The loop after it checks that each name
    // can also be looked up.
    EXPECT_EQ(found, documented);
    for (const std::string& name : DocumentedNames()) {
        auto sprite = atlas->Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->name, name);
    }
    EXPECT_EQ(atlas->Find("no_such_sprite"), nullptr);
    EXPECT_EQ(atlas->Find(""), nullptr);
}

TEST_F(SpriteAtlasTest, SpritesLieInsideOneTextureWithoutOverlapping) {
    const auto& texture = atlas->Texture();
    const int w = texture->image.width, h = texture->image.height, pad = art::SpriteAtlas::kPadding;
    // A power of two shares no bit with the number below it: 1024 & 1023 is 0, while 1000 & 999 is
    // 992.
    EXPECT_EQ(w & (w - 1), 0);
    EXPECT_EQ(h & (h - 1), 0);
    const auto& sprites = atlas->Sprites();
    for (const auto& s : sprites) {
        EXPECT_EQ(s->texture, texture) << s->name;
        EXPECT_GT(s->rect.width, 0) << s->name;
        EXPECT_GE(s->rect.x, pad) << s->name;
        EXPECT_GE(s->rect.y, pad) << s->name;
        EXPECT_LE(s->rect.XMax() + pad, w) << s->name;
        EXPECT_LE(s->rect.YMax() + pad, h) << s->name;
        EXPECT_GE(s->pivot.x, 0);
        EXPECT_LE(s->pivot.x, 1);
    }
    // Being separate along one axis is enough. Since both rectangles are widened, neighbours keep
    // at least twice the padding between them, and neither's repeated edge can overwrite the
    // other's.
    for (size_t a = 0; a < sprites.size(); ++a)
        for (size_t b = a + 1; b < sprites.size(); ++b) {
            const rt::Rect &ra = sprites[a]->rect, &rb = sprites[b]->rect;
            // Padded rectangles may touch but never share a pixel.
            bool apart = ra.XMax() + pad <= rb.x - pad || rb.XMax() + pad <= ra.x - pad ||
                         ra.YMax() + pad <= rb.y - pad || rb.YMax() + pad <= ra.y - pad;
            EXPECT_TRUE(apart) << sprites[a]->name << " and " << sprites[b]->name;
        }
}

TEST_F(SpriteAtlasTest, SpritesShowTheirPictures) {
    struct Check {
        std::string name;
        rt::Picture picture;
    };
    // The sizes must be those at which the atlas draws these sprites, or the rectangle checks fail
    // before any pixel is compared.
    for (const Check& check :
         {Check{"dish_3", art::DishPicture(3, 128)}, Check{"truck_4", art::TruckPicture(4, 160)},
          Check{"bubble", art::UiPicture(art::Ui::Bubble, 128, 112)},
          Check{"dish_unknown", art::UnknownDishPicture(128)}}) {
        auto sprite = atlas->Find(check.name);
        ASSERT_NE(sprite, nullptr);
        ASSERT_EQ(sprite->rect.width, check.picture.width);
        ASSERT_EQ(sprite->rect.height, check.picture.height);
        for (int y = 0; y < check.picture.height; ++y)
            for (int x = 0; x < check.picture.width; ++x) {
                rt::Color32 want = check.picture.Get(x, y), got = Texel(*sprite, x, y);
                ASSERT_EQ(got.a, want.a) << check.name << " " << x << "," << y;
                // The colour of a clear pixel may differ from the source picture, because the
                // atlas gives clear pixels beside a shape that shape's colour.
                if (want.a > 0) {
                    ASSERT_EQ(got, want) << check.name << " " << x << "," << y;
                }
            }
    }
    auto bubble = atlas->Find("bubble");
    EXPECT_EQ(bubble->border, art::UiBorder(art::Ui::Bubble, 128, 112));
    EXPECT_EQ(bubble->pivot, art::UiPivot(art::Ui::Bubble, 128, 112));
}

TEST_F(SpriteAtlasTest, PaddingRepeatsEdgePixels) {
    const int pad = art::SpriteAtlas::kPadding;
    for (const char* name : {"white", "panel", "map_road", "dish_0"}) {
        auto s = atlas->Find(name);
        int w = static_cast<int>(s->rect.width), h = static_cast<int>(s->rect.height);
        // Runs along the edges including the padding's corners and up to the longer side; the two
        // conditions below stop it at the end of the shorter one.
        for (int i = -pad; i < std::max(w, h) + pad; ++i)
            for (int k = 1; k <= pad; ++k) {
                // Clamping gives the nearest pixel inside the sprite: -1 becomes 0 and w becomes w
                // - 1. A corner of the padding thus has to repeat the sprite's corner pixel.
                int along = std::clamp(i, 0, w - 1), down = std::clamp(i, 0, h - 1);
                if (i < w + pad) {
                    EXPECT_EQ(Texel(*s, i, -k), Texel(*s, along, 0)) << name;
                    EXPECT_EQ(Texel(*s, i, h - 1 + k), Texel(*s, along, h - 1)) << name;
                }
                if (i < h + pad) {
                    EXPECT_EQ(Texel(*s, -k, i), Texel(*s, 0, down)) << name;
                    EXPECT_EQ(Texel(*s, w - 1 + k, i), Texel(*s, w - 1, down)) << name;
                }
            }
    }
}

TEST_F(SpriteAtlasTest, EmptyPixelsBesideAPictureTakeItsColour) {
    // The timer fill is a white disc: the clear pixels just outside it must be white too, or
    // filtering would draw a dark fringe around every tinted timer.
    auto s = atlas->Find("timer_fill");
    int w = static_cast<int>(s->rect.width);
    int checked = 0;
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < w; ++x) {
            rt::Color32 p = Texel(*s, x, y);
            // Keeps only clear pixels whose right neighbour is not clear, which is the left
            // outline of the disc.
            if (p.a != 0 || Texel(*s, x + 1, y).a == 0) continue;
            EXPECT_EQ(p, rt::Color32(255, 255, 255, 0)) << x << "," << y;
            ++checked;
        }
    // Makes sure the loop found an outline at all; with no matching pixel the test would otherwise
    // pass without checking anything.
    EXPECT_GT(checked, 20);
}

TEST_F(SpriteAtlasTest, DishAndTruckLookupsAreBoundsSafe) {
    for (int dish = 0; dish < art::kDishCount; ++dish)
        EXPECT_EQ(atlas->DishSprite(dish)->name, "dish_" + std::to_string(dish));
    // A bad dish number falls back to the placeholder sprite.
    for (int bad : {-1, art::kDishCount, 30, INT_MAX, INT_MIN})
        EXPECT_EQ(atlas->DishSprite(bad)->name, "dish_unknown") << bad;
    for (int truck = 0; truck < art::kTruckCount; ++truck)
        EXPECT_EQ(atlas->TruckSprite(truck)->name, "truck_" + std::to_string(truck));
    // Trucks differ from dishes here: the atlas falls back to the first truck, whereas
    // TruckPicture draws a grey one for such numbers.
    for (int bad : {-1, art::kTruckCount, INT_MAX, INT_MIN})
        EXPECT_EQ(atlas->TruckSprite(bad)->name, "truck_0") << bad;
}

TEST_F(SpriteAtlasTest, BuildIsTheSameOnOneThreadAsOnMany) {
    // Built with one thread and compared pixel by pixel with the shared atlas, so neither the
    // packing nor the drawing may depend on the order in which threads finish.
    art::SpriteAtlas single(1);
    EXPECT_EQ(single.Texture()->image.pixels, atlas->Texture()->image.pixels);
}

}  // namespace
