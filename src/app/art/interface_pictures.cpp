#include <algorithm>
#include <array>
#include <cmath>

#include "app/art/picture_kit.h"
#include "app/art/pictures.h"

namespace art {

namespace {

using namespace kit;

// Icons and badges are drawn in a 100 x 100 design space.
constexpr float kDesign = 100.0f;
const rt::Color kWhite = rt::Color::White();
// Details on white glyphs: mid grey, so that a tint keeps them a darker shade of itself.
const rt::Color kDetail = Rgb(0x8A97A6);

// A white glyph with a soft shadow below it; tinted by code for coloured icons.
void Glyph(Canvas& c, const Path& shape) {
    rt::Rect box = shape.Bounds();
    c.DropShadow(shape, {0, 3}, 3.0f, rt::Color(0, 0, 0, 0.35f));
    c.Fill(shape, Paint::Linear({0, box.y}, kWhite, {0, box.YMax()}, Rgb(0xE2E7EC)));
}

// A path with rounded joins: the shape grown by `radius` in every direction.
void RoundGlyph(Canvas& c, const Path& shape, float radius) {
    c.DropShadow(shape, {0, 3}, 3.0f + radius, rt::Color(0, 0, 0, 0.35f));
    c.Stroke(shape, radius * 2, Paint::Solid(kWhite));
    c.Fill(shape, Paint::Solid(kWhite));
}

Path Hole(Vector2 center, float radius) {
    Path hole;
    hole.ArcTo(center, {radius, radius}, 360, 0).Close();
    return hole;
}

// ---- guests ----

Path Check(float width) {
    Path check = Path::Capsule({22, 52}, {42, 72}, width);
    return check.Add(Path::Capsule({42, 72}, {80, 30}, width));
}

void Tick(Canvas& c) {
    Path border = Check(27);
    c.DropShadow(border, {0, 3}, 3, rt::Color(0, 0, 0, 0.3f));
    c.Fill(border, Paint::Solid(kWhite));
    c.Fill(Check(16), Paint::Linear({0, 30}, Rgb(0x5BE06A), {0, 74}, Rgb(0x1FA83A)));
}

void Face(Canvas& c, bool smiling) {
    Path head = Path::Circle({50, 50}, 42);
    Shadow(c, head);
    Body(c, head, Paint::Radial({42, 40}, 52, Rgb(0xFFE0C2), Rgb(0xF2B48A)), Rgb(0x9A5A36), 2.4f);
    c.Fill(Path::Ellipse({26, 62}, {8, 5}), Paint::Solid(Rgb(0xFF8A8A, smiling ? 0.55f : 0.3f)));
    c.Fill(Path::Ellipse({74, 62}, {8, 5}), Paint::Solid(Rgb(0xFF8A8A, smiling ? 0.55f : 0.3f)));
    const rt::Color ink = Rgb(0x3B2418);
    if (smiling) {
        for (float x : {34.0f, 66.0f})
            c.Stroke(Path().ArcTo({x, 48}, {7, 6}, 200, 340), 3.6f, Paint::Solid(ink));
        Path mouth = Path()
                         .MoveTo({32, 60})
                         .QuadTo({50, 62}, {68, 60})
                         .QuadTo({66, 82}, {50, 82})
                         .QuadTo({34, 82}, {32, 60})
                         .Close();
        c.Fill(mouth, Paint::Solid(Rgb(0x8E2A2A)));
        c.Save();
        c.Clip(mouth);
        c.Fill(Path::Ellipse({50, 84}, {12, 8}), Paint::Solid(Rgb(0xFF7B7B)));
        c.Restore();
        c.Stroke(mouth, 2.4f, Paint::Solid(ink));
    } else {
        for (float x : {35.0f, 65.0f}) {
            c.Fill(Path::Ellipse({x, 46}, {4.5f, 6}), Paint::Solid(ink));
            c.Fill(Path::Circle({x - 1.4f, 43.6f}, 1.6f), Paint::Solid(kWhite));
            c.Stroke(Path().MoveTo({x - 7, 34}).LineTo({x + 7, 34}), 2.6f,
                     Paint::Solid(Rgb(0x6B4A30)));
        }
        c.Stroke(Path().MoveTo({40, 68}).QuadTo({50, 71}, {60, 68}), 3.2f, Paint::Solid(ink));
    }
}

Path Heart(Vector2 center, float size) {
    float s = size / 40;
    auto at = [&](float x, float y) { return Vector2(center.x + x * s, center.y + y * s); };
    Path heart = Path()
                     .MoveTo(at(0, -22))
                     .CubicTo(at(8, -40), at(40, -36), at(38, -12))
                     .CubicTo(at(36, 8), at(10, 22), at(0, 34))
                     .CubicTo(at(-10, 22), at(-36, 8), at(-38, -12))
                     .CubicTo(at(-40, -36), at(-8, -40), at(0, -22))
                     .Close();
    return heart;
}

void MarkHappy(Canvas& c) {
    Path heart = Heart({50, 48}, 42);
    Shadow(c, heart);
    c.Stroke(heart, 10, Paint::Solid(kWhite));
    Body(c, heart, Paint::Linear({0, 16}, Rgb(0x6EE07A), {0, 84}, Rgb(0x14A03A)), Rgb(0x0C6A26),
         1.6f);
    c.Highlight({34, 34}, {9, 6}, 0.7f);
}

void Badge(Canvas& c, rt::Color light, rt::Color deep) {
    Path disc = Path::Circle({50, 50}, 40);
    Shadow(c, disc);
    c.Stroke(disc, 10, Paint::Solid(kWhite));
    Body(c, disc, Paint::Linear({0, 10}, light, {0, 90}, deep), Darken(deep, 0.4f), 1.6f);
    c.Highlight({38, 30}, {14, 7}, 0.55f);
}

void MarkNeutral(Canvas& c) {
    Badge(c, Rgb(0xFFE76A), Rgb(0xF5B400));
    const rt::Color ink = Rgb(0x5A3A00);
    c.Fill(Path::Ellipse({37, 44}, {5, 7}), Paint::Solid(ink));
    c.Fill(Path::Ellipse({63, 44}, {5, 7}), Paint::Solid(ink));
    c.Stroke(Path().MoveTo({35, 66}).LineTo({65, 66}), 5, Paint::Solid(ink));
}

void MarkUpset(Canvas& c) {
    Points puff;
    for (int i = 0; i < 20; ++i)
        puff.push_back(Polar({50, 50}, i % 2 == 0 ? 44.0f : 34.0f, 18.0f * i - 90));
    Path cloud = Path::SmoothClosed(puff);
    Shadow(c, cloud);
    c.Stroke(cloud, 9, Paint::Solid(kWhite));
    Body(c, cloud, Paint::Linear({0, 8}, Rgb(0xFF6A4D), {0, 92}, Rgb(0xD21F12)), Rgb(0x7A0E06),
         1.6f);
    const rt::Color ink = Rgb(0x4A0804);
    for (float side : {-1.0f, 1.0f}) {
        c.Stroke(Path().MoveTo({50 + side * 24, 34}).LineTo({50 + side * 7, 42}), 5,
                 Paint::Solid(ink));
        c.Fill(Path::Ellipse({50 + side * 13, 50}, {4.5f, 5.5f}), Paint::Solid(ink));
    }
    c.Stroke(Path().MoveTo({36, 70}).QuadTo({50, 58}, {64, 70}), 5, Paint::Solid(ink));
}

// ---- money, locks ----

void CoinFace(Canvas& c, Vector2 center, float radius) {
    Path rim = Path::Circle(center, radius);
    Body(
        c, rim,
        Paint::Linear({0, center.y - radius}, Rgb(0xFFE46B), {0, center.y + radius}, Rgb(0xE39A12)),
        Rgb(0x8A5300), radius * 0.06f);
    Path inner = Path::Circle(center, radius * 0.76f);
    c.Fill(inner, Paint::Linear({0, center.y - radius}, Rgb(0xF2B22A), {0, center.y + radius},
                                Rgb(0xFFD54A)));
    c.Stroke(inner, radius * 0.05f, Paint::Solid(Rgb(0xB87A08)));
    Path star = Path::Star(center, 5, radius * 0.5f, radius * 0.22f);
    c.DropShadow(star, {0, radius * 0.05f}, radius * 0.04f, Rgb(0x8A5300, 0.6f));
    c.Fill(star, Paint::Linear({0, center.y - radius * 0.5f}, Rgb(0xFFF6B0),
                               {0, center.y + radius * 0.5f}, Rgb(0xFFC92E)));
    c.Highlight(center + Vector2(-radius * 0.4f, -radius * 0.5f), {radius * 0.3f, radius * 0.16f},
                0.7f);
}

void Coin(Canvas& c) {
    Shadow(c, Path::Circle({50, 50}, 42));
    CoinFace(c, {50, 50}, 42);
}

void CoinBig(Canvas& c) {
    Path edge = Path::Circle({50, 54}, 42);
    Shadow(c, edge);
    Body(c, edge, Rgb(0xC07A0A), 2.4f);  // the coin's thickness, seen below its face
    CoinFace(c, {50, 48}, 42);
    Path sparkle = Path::Star({78, 22}, 4, 12, 2.5f);
    c.Fill(sparkle, Paint::Solid(kWhite));
}

void Padlock(Canvas& c) {
    Path shackle = Path()
                       .MoveTo({32, 52})
                       .LineTo({32, 36})
                       .ArcTo({50, 36}, {18, 18}, 180, 360)
                       .LineTo({68, 52});
    c.Stroke(shackle, 13, Paint::Solid(Rgb(0x5B6670)));
    c.Stroke(shackle, 8, Paint::Linear({0, 18}, Rgb(0xE8EEF2), {0, 52}, Rgb(0x9AA8B4)));
    Path body = Path::RoundedRect({20, 44, 60, 44}, 9);
    Shadow(c, body);
    Body(c, body, Rgb(0xFFC62E), 2.4f);
    Path keyhole = Path::Circle({50, 61}, 6.5f);
    keyhole.Add(Path::Polygon(Points{{46, 63}, {54, 63}, {56.5f, 77}, {43.5f, 77}}));
    c.Fill(keyhole, Paint::Solid(Rgb(0x5A3A00)));
}

void MapLock(Canvas& c) {
    Path badge = Path::Circle({50, 50}, 44);
    Shadow(c, badge);
    Body(c, badge, Paint::Radial({44, 40}, 54, Rgb(0x4A5A80), Rgb(0x1F2840)), Rgb(0x10141F), 2.4f);
    c.Save();
    c.Translate(50, 52);
    c.Scale(0.62f, 0.62f);
    c.Translate(-50, -52);
    Padlock(c);
    c.Restore();
}

// ---- bars, buttons, panels ----

void TimerRing(Canvas& c) {
    c.Fill(Path::Ring({50, 50}, 47, 37), Paint::Solid(kWhite));
}

void TimerFill(Canvas& c) {
    c.Fill(Path::Circle({50, 50}, 40), Paint::Solid(kWhite));
}

void ButtonRound(Canvas& c) {
    Path lip = Path::Circle({50, 54}, 42);
    c.DropShadow(lip, {0, 2}, 3, rt::Color(0, 0, 0, 0.3f));
    c.Fill(lip, Paint::Solid(Rgb(0xB7C0CA)));
    Path face = Path::Circle({50, 48}, 42);
    c.Fill(face, Paint::Linear({0, 6}, kWhite, {0, 90}, Rgb(0xE9EDF1)));
    c.InnerShade(face, {0, 2}, 3, rt::Color(1, 1, 1, 0.9f));
    c.Highlight({50, 24}, {26, 10}, 0.6f);
}

void SwitchKnob(Canvas& c) {
    Path knob = Path::Circle({50, 50}, 40);
    c.DropShadow(knob, {0, 4}, 5, rt::Color(0, 0, 0, 0.35f));
    c.Fill(knob, Paint::Linear({0, 10}, kWhite, {0, 90}, Rgb(0xDDE3E8)));
    c.Stroke(knob, 1.5f, Paint::Solid(Rgb(0xC3CBD3)));
}

void Sparkle(Canvas& c) {
    c.Fill(Path::Circle({50, 50}, 30),
           Paint::Radial({50, 50}, 30, WithAlpha(kWhite, 0.55f), WithAlpha(kWhite, 0)));
    c.Fill(Path::Star({50, 50}, 4, 47, 8), Paint::Solid(kWhite));
    c.Save();
    c.RotateAbout(45, {50, 50});
    c.Fill(Path::Star({50, 50}, 4, 24, 5), Paint::Solid(kWhite));
    c.Restore();
}

void Smoke(Canvas& c) {
    Path puff = Path::Circle({50, 56}, 24);
    for (Vector2 p : {Vector2{32, 60}, Vector2{68, 60}, Vector2{42, 40}, Vector2{60, 42}})
        puff.Add(Path::Circle(p, 17));
    c.DropShadow(puff, {0, 0}, 6, WithAlpha(kWhite, 0.95f));
}

// White all over but for a round hole whose edge fades softly inwards; the square's own edges
// stay hard so that it meets the plain pieces around it without a seam.
void Spotlight(Canvas& c) {
    Path veil = Path::RoundedRect({0, 0, 100, 100}, 0);
    veil.Add(Path::Circle({50, 50}, 42));
    veil.fillRule = FillRule::EvenOdd;
    c.Fill(veil, Paint::Solid(kWhite));
    c.DropShadow(Path::Ring({50, 50}, 48, 42), {0, 0}, 5, kWhite);
}

// ---- icons ----

void IconStart(Canvas& c) {
    RoundGlyph(c, Path::Polygon(Points{{36, 24}, {76, 50}, {36, 76}}), 6);
}

void IconBreak(Canvas& c) {
    Path pad = Path::RoundedRect({14, 32, 72, 34}, 17);
    pad.Add(Path::Capsule({28, 52}, {22, 72}, 26)).Add(Path::Capsule({72, 52}, {78, 72}, 26));
    Glyph(c, pad);
    c.Fill(Path::RoundedRect({22, 46, 16, 5.5f}, 2), Paint::Solid(kDetail));
    c.Fill(Path::RoundedRect({27.25f, 40.75f, 5.5f, 16}, 2), Paint::Solid(kDetail));
    for (Vector2 p : {Vector2{66, 42}, Vector2{74, 50}, Vector2{66, 58}, Vector2{58, 50}})
        c.Fill(Path::Circle(p, 4), Paint::Solid(kDetail));
}

void IconSettings(Canvas& c) {
    Path gear = Path::Circle({50, 50}, 30);
    for (int i = 0; i < 8; ++i) {
        Vector2 a = Polar({50, 50}, 28, 45.0f * i), b = Polar({50, 50}, 38, 45.0f * i);
        gear.Add(Path::Capsule(a, b, 14));
    }
    gear.Add(Hole({50, 50}, 12));
    Glyph(c, gear);
}

void TruckShape(Canvas& c) {
    Path truck = Path::RoundedRect({10, 24, 54, 46}, 6);
    truck.Add(Path::Polygon(Points{{60, 36}, {78, 36}, {90, 52}, {90, 70}, {60, 70}}));
    Glyph(c, truck);
    c.Fill(Path::Polygon(Points{{66, 41}, {76, 41}, {84, 53}, {66, 53}}), Paint::Solid(kDetail));
    for (float x : {28.0f, 74.0f}) {
        c.Fill(Path::Circle({x, 72}, 11), Paint::Solid(Rgb(0x5C6670)));
        c.Fill(Path::Circle({x, 72}, 4.5f), Paint::Solid(kWhite));
    }
}

void IconMap(Canvas& c) {
    Path map = Path::Polygon(
        Points{{12, 28}, {37, 18}, {63, 28}, {88, 18}, {88, 74}, {63, 84}, {37, 74}, {12, 84}});
    RoundGlyph(c, map, 3);
    c.Fill(Path::Polygon(Points{{37, 18}, {63, 28}, {63, 84}, {37, 74}}),
           Paint::Solid(Rgb(0xDCE2E8)));
    c.Stroke(Path().MoveTo({20, 70}).QuadTo({36, 40}, {52, 58}).QuadTo({66, 72}, {74, 44}), 3,
             Paint::Solid(kDetail));
    Path pin = Path().ArcTo({74, 34}, {9, 9}, 150, 390).LineTo({74, 54}).Close();
    c.Fill(pin, Paint::Solid(Rgb(0x7A8796)));
    c.Fill(Path::Circle({74, 34}, 3.5f), Paint::Solid(kWhite));
}

void IconClose(Canvas& c) {
    Path cross = Path::Capsule({26, 26}, {74, 74}, 17);
    cross.Add(Path::Capsule({74, 26}, {26, 74}, 17));
    Glyph(c, cross);
}

Path Speaker() {
    return Path::Polygon(Points{{14, 38}, {30, 38}, {50, 20}, {50, 80}, {30, 62}, {14, 62}});
}

void IconSoundOn(Canvas& c) {
    RoundGlyph(c, Speaker(), 4);
    for (float r : {14.0f, 27.0f})
        RoundGlyph(c, Path().ArcTo({52, 50}, {r, r}, -45, 45), 3.5f);
}

void IconSoundOff(Canvas& c) {
    RoundGlyph(c, Speaker(), 4);
    RoundGlyph(c, Path().MoveTo({62, 38}).LineTo({86, 62}), 4.5f);
    RoundGlyph(c, Path().MoveTo({86, 38}).LineTo({62, 62}), 4.5f);
}

void IconVibration(Canvas& c) {
    Path phone = Path::RoundedRect({34, 14, 32, 72}, 7);
    Glyph(c, phone);
    c.Fill(Path::RoundedRect({39, 22, 22, 50}, 2), Paint::Solid(kDetail));
    c.Fill(Path::Circle({50, 79}, 3), Paint::Solid(kDetail));
    for (float side : {-1.0f, 1.0f}) {
        float x = 50 + side * 26;
        RoundGlyph(c,
                   Path()
                       .MoveTo({x, 30})
                       .LineTo({x + side * 6, 38})
                       .LineTo({x, 46})
                       .LineTo({x + side * 6, 54})
                       .LineTo({x, 62})
                       .LineTo({x + side * 6, 70}),
                   2.5f);
    }
}

void IconAd(Canvas& c) {
    Path screen = Path::RoundedRect({10, 22, 80, 54}, 10);
    Glyph(c, screen);
    Path play = Path::Polygon(Points{{42, 36}, {62, 49}, {42, 62}});
    c.Stroke(play, 6, Paint::Solid(kDetail));
    c.Fill(play, Paint::Solid(kDetail));
    Path stand = Path::RoundedRect({38, 78, 24, 7}, 3.5f);
    Glyph(c, stand);
}

void IconTrash(Canvas& c) {
    Path can = Path::Polygon(Points{{26, 34}, {74, 34}, {68, 86}, {32, 86}});
    RoundGlyph(c, can, 3);
    Path lid = Path::RoundedRect({18, 22, 64, 9}, 4.5f);
    lid.Add(Path::RoundedRect({40, 13, 20, 12}, 4));
    Glyph(c, lid);
    for (float x : {40.0f, 50.0f, 60.0f})
        c.Stroke(Path().MoveTo({x, 44}).LineTo({x - (x - 50) * 0.1f, 77}), 4,
                 Paint::Solid(kDetail));
}

void GuideArrow(Canvas& c) {
    Path arrow =
        Path::Polygon(Points{{37, 8}, {63, 8}, {63, 46}, {82, 46}, {50, 90}, {18, 46}, {37, 46}});
    Shadow(c, arrow, 0.3f);
    c.Stroke(arrow, 14, Paint::Solid(kWhite));
    Body(c, arrow, Paint::Linear({0, 8}, Rgb(0xFFE45C), {0, 90}, Rgb(0xFFA114)), Rgb(0xB54A06),
         2.6f);
}

void TutorialHand(Canvas& c) {
    const rt::Color glove = Rgb(0xFFFFFF), ink = Rgb(0x2A2F36);
    Path hand = Path::Capsule({40, 12}, {40, 60}, 16);
    hand.Add(Path::RoundedRect({30, 46, 46, 38}, 14));
    hand.Add(Path::Capsule({54, 52}, {55, 62}, 14)).Add(Path::Capsule({66, 55}, {67, 64}, 13));
    hand.Add(Path::Capsule({32, 68}, {20, 54}, 13));
    Shadow(c, hand, 0.35f);
    Body(c, hand, Paint::Linear({0, 10}, glove, {0, 86}, Rgb(0xDCE1E6)), ink, 2.6f);
    for (Vector2 p : {Vector2{48, 52}, Vector2{61, 56}})
        c.Stroke(Path().MoveTo(p).LineTo({p.x, p.y + 10}), 2.2f, Paint::Solid(ink));
    Path cuff = Path::RoundedRect({33, 80, 40, 14}, 5);
    Body(c, cuff, Rgb(0xE6EAEE), 2.6f);
}

// A food truck silhouette on a round badge, for the title.
void Emblem(Canvas& c) {
    Path badge = Path::Circle({50, 50}, 46);
    Shadow(c, badge);
    c.Stroke(badge, 6, Paint::Solid(kWhite));
    Body(c, badge, Paint::Radial({44, 38}, 60, Rgb(0xFFB35C), Rgb(0xF0561F)), Rgb(0x8A2A08), 2.0f);
    c.Save();
    c.Clip(badge);
    c.Fill(Path::RoundedRect({0, 72, 100, 30}, 0), Paint::Solid(Rgb(0xB8360E, 0.5f)));
    c.Restore();
    Path body = Path::RoundedRect({16, 32, 46, 36}, 5);
    body.Add(Path::Polygon(Points{{58, 42}, {72, 42}, {84, 56}, {84, 68}, {58, 68}}));
    Body(c, body, Rgb(0xFFF4DC), 1.8f);
    c.Fill(Path::RoundedRect({22, 40, 30, 14}, 2), Paint::Solid(Rgb(0x5A2A14)));
    for (int i = 0; i < 5; ++i)
        c.Fill(Path().ArcTo({24.5f + 6.25f * i, 38}, {3.2f, 3.6f}, 0, 180).Close(),
               Paint::Solid(Rgb(i % 2 == 0 ? 0xE53935 : 0xFFFFFF)));
    c.Fill(Path::Polygon(Points{{62, 46}, {70, 46}, {78, 56}, {62, 56}}),
           Paint::Solid(Rgb(0x8FD3F5)));
    for (float x : {30.0f, 72.0f}) {
        Body(c, Path::Circle({x, 70}, 8), Rgb(0x333840), 1.6f);
        c.Fill(Path::Circle({x, 70}, 3), Paint::Solid(Rgb(0xCFD6DC)));
    }
    c.Fill(Path::Star({74, 24}, 4, 8, 2), Paint::Solid(kWhite));
    c.Fill(Path::Star({22, 22}, 4, 5, 1.3f), Paint::Solid(kWhite));
}

// The studio's logo: a kestrel in flight, wings swept back, on a slate-blue badge.
void StudioLogo(Canvas& c) {
    Path badge = Path::Circle({50, 50}, 46);
    Shadow(c, badge);
    c.Stroke(badge, 5, Paint::Solid(kWhite));
    Body(c, badge, Paint::Radial({42, 36}, 62, Rgb(0x4F7594), Rgb(0x22384C)), Rgb(0x14222F), 2.0f);
    const rt::Color rufous = Rgb(0xD2692E);
    const rt::Color dusk = Rgb(0x3B2A22);
    for (float side : {-1.0f, 1.0f}) {
        auto at = [side](float x, float y) { return Vector2{50 + side * x, y}; };
        Path wing = Path::SmoothClosed(
            Points{at(4, 44), at(24, 33), at(42, 24), at(36, 36), at(28, 46), at(8, 56)});
        Body(c, wing, rufous, 1.8f);
        Path tip = Path::Polygon(Points{at(30, 29), at(42, 24), at(36, 36), at(31, 41)});
        c.Fill(tip, Paint::Solid(dusk));
        for (int i = 0; i < 3; ++i)
            c.Fill(Path::Circle(at(14.0f + 5.0f * i, 44.5f - 3.0f * i), 1.3f), Paint::Solid(dusk));
    }
    Path tail = Path::Polygon(Points{{45, 62}, {55, 62}, {60, 82}, {40, 82}});
    Body(c, tail, rufous, 1.8f);
    c.Fill(Path::RoundedRect({40, 76, 20, 5}, 2), Paint::Solid(dusk));
    Body(c, Path::Ellipse({50, 52}, {8, 15}), Rgb(0xF3DDB8), 1.8f);
    Body(c, Path::Circle({50, 35}, 8.5f), Rgb(0x8EA3B8), 1.8f);
    c.Fill(Path::Polygon(Points{{47, 39}, {53, 39}, {50, 45}}), Paint::Solid(Rgb(0xF2C14E)));
    for (float x : {46.5f, 53.5f})
        c.Fill(Path::Circle({x, 34}, 1.6f), Paint::Solid(dusk));
}

// ---- stretchable pictures, drawn in pixels ----

struct FrameSize {
    float margin, radius, tail;
};

FrameSize FrameFor(Ui which, float width, float height) {
    float small = std::min(width, height);
    switch (which) {
        case Ui::Bubble:
            return {small * 0.06f, small * 0.2f, height * 0.16f};
        case Ui::Panel:
            return {small * 0.06f, small * 0.16f, 0};
        case Ui::ButtonWide:
            return {height * 0.06f, 0, height * 0.1f};  // tail: depth of the lip
        default:
            return {0, 0, 0};
    }
}

void Bubble(Canvas& c, float w, float h) {
    FrameSize f = FrameFor(Ui::Bubble, w, h);
    float bottom = h - f.margin - f.tail;
    Path bubble =
        Path::RoundedRect({f.margin, f.margin, w - 2 * f.margin, bottom - f.margin}, f.radius);
    bubble.Add(Path::Polygon(Points{{f.margin + f.radius * 0.45f, bottom - f.radius * 0.5f},
                                    {f.margin + f.radius * 1.35f, bottom - f.radius * 0.5f},
                                    {f.margin + f.radius * 0.25f, h - f.margin}}));
    c.DropShadow(bubble, {0, f.margin * 0.4f}, f.margin * 0.5f, rt::Color(0, 0, 0, 0.28f));
    c.Stroke(bubble, std::max(3.0f, h * 0.05f), Paint::Solid(Rgb(0xB5C0CC)));
    c.Fill(bubble, Paint::Solid(kWhite));
}

void Panel(Canvas& c, float w, float h) {
    FrameSize f = FrameFor(Ui::Panel, w, h);
    Path panel =
        Path::RoundedRect({f.margin, f.margin, w - 2 * f.margin, h - 2 * f.margin}, f.radius);
    c.DropShadow(panel, {0, f.margin * 0.4f}, f.margin * 0.5f, rt::Color(0, 0, 0, 0.3f));
    c.Fill(panel, Paint::Solid(kWhite));
    c.InnerShade(panel, {0, -f.margin * 0.3f}, f.margin * 0.4f,
                 rt::Color(0.2f, 0.25f, 0.3f, 0.25f));
    c.Stroke(panel, std::max(1.5f, f.margin * 0.2f), Paint::Solid(Rgb(0xC9D1D9)));
}

void ButtonWide(Canvas& c, float w, float h) {
    FrameSize f = FrameFor(Ui::ButtonWide, w, h);
    float faceHeight = h - 2 * f.margin - f.tail;
    rt::Rect face{f.margin, f.margin, w - 2 * f.margin, faceHeight};
    Path lip =
        Path::RoundedRect({face.x, face.y + f.tail, face.width, face.height}, faceHeight / 2);
    c.DropShadow(lip, {0, f.margin * 0.3f}, f.margin * 0.5f, rt::Color(0, 0, 0, 0.3f));
    c.Fill(lip, Paint::Solid(Rgb(0xB7C0CA)));
    Path top = Path::RoundedRect(face, faceHeight / 2);
    c.Fill(top, Paint::Linear({0, face.y}, kWhite, {0, face.YMax()}, Rgb(0xE9EDF1)));
    c.Fill(Path::RoundedRect({face.x + faceHeight * 0.3f, face.y + faceHeight * 0.1f,
                              face.width - faceHeight * 0.6f, faceHeight * 0.3f},
                             faceHeight * 0.15f),
           Paint::Solid(WithAlpha(kWhite, 0.7f)));
}

void Pill(Canvas& c, rt::Rect rect, const Paint& paint) {
    c.Fill(Path::RoundedRect(rect, rect.height / 2), paint);
}

void BarFrame(Canvas& c, float w, float h) {
    float rim = h * 0.14f;
    Pill(c, {0, 0, w, h}, Paint::Solid(kWhite));
    Pill(c, {rim, rim, w - 2 * rim, h - 2 * rim}, Paint::Solid(Rgb(0x2E3440)));
    c.InnerShade(Path::RoundedRect({rim, rim, w - 2 * rim, h - 2 * rim}, h / 2 - rim),
                 {0, rim * 0.8f}, rim, rt::Color(0, 0, 0, 0.4f));
}

void BarFill(Canvas& c, float w, float h) {
    Pill(c, {0, 0, w, h}, Paint::Linear({0, 0}, kWhite, {0, h}, Rgb(0xCDD3D8)));
    Pill(c, {h * 0.3f, h * 0.12f, w - h * 0.6f, h * 0.28f}, Paint::Solid(WithAlpha(kWhite, 0.8f)));
}

void SwitchTrack(Canvas& c, float w, float h) {
    Path track = Path::RoundedRect({0, 0, w, h}, h / 2);
    c.Fill(track, Paint::Solid(kWhite));
    c.InnerShade(track, {0, h * 0.08f}, h * 0.08f, rt::Color(0, 0, 0, 0.3f));
}

void MapRoad(Canvas& c, float w, float h) {
    c.Fill(Path::RoundedRect({0, h * 0.1f, w, h * 0.8f}, 0), Paint::Solid(Rgb(0x5E636B)));
    for (float y : {h * 0.16f, h * 0.8f})
        c.Fill(Path::RoundedRect({0, y, w, h * 0.04f}, 0), Paint::Solid(Rgb(0xE8E8E8)));
    // Two dashes centred in each half keep the pattern seamless when the piece repeats.
    for (float x : {w * 0.125f, w * 0.625f})
        c.Fill(Path::RoundedRect({x, h * 0.46f, w * 0.25f, h * 0.08f}, h * 0.04f),
               Paint::Solid(Rgb(0xFFD54A)));
}

void MapDay(Canvas& c) {
    Path dot = Path::Circle({50, 50}, 38);
    Shadow(c, dot);
    c.Stroke(dot, 14, Paint::Solid(Rgb(0x3A3F4A)));
    c.Fill(dot, Paint::Linear({0, 12}, kWhite, {0, 88}, Rgb(0xDDE2E7)));
    c.Highlight({42, 34}, {12, 6}, 0.8f);
}

using IconFunction = void (*)(Canvas&);
using StretchFunction = void (*)(Canvas&, float, float);

IconFunction IconFor(Ui which) {
    switch (which) {
        case Ui::Tick:
            return Tick;
        case Ui::FacePlain:
            return [](Canvas& c) { Face(c, false); };
        case Ui::FaceSmile:
            return [](Canvas& c) { Face(c, true); };
        case Ui::MarkHappy:
            return MarkHappy;
        case Ui::MarkNeutral:
            return MarkNeutral;
        case Ui::MarkUpset:
            return MarkUpset;
        case Ui::Coin:
            return Coin;
        case Ui::CoinBig:
            return CoinBig;
        case Ui::Lock:
            return Padlock;
        case Ui::TimerRing:
            return TimerRing;
        case Ui::TimerFill:
            return TimerFill;
        case Ui::ButtonRound:
            return ButtonRound;
        case Ui::SwitchKnob:
            return SwitchKnob;
        case Ui::IconStart:
            return IconStart;
        case Ui::IconBreak:
            return IconBreak;
        case Ui::IconSettings:
            return IconSettings;
        case Ui::IconTruck:
            return TruckShape;
        case Ui::IconMap:
            return IconMap;
        case Ui::IconClose:
            return IconClose;
        case Ui::IconSoundOn:
            return IconSoundOn;
        case Ui::IconSoundOff:
            return IconSoundOff;
        case Ui::IconVibration:
            return IconVibration;
        case Ui::IconAd:
            return IconAd;
        case Ui::IconTrash:
            return IconTrash;
        case Ui::GuideArrow:
            return GuideArrow;
        case Ui::TutorialHand:
            return TutorialHand;
        case Ui::Sparkle:
            return Sparkle;
        case Ui::Smoke:
            return Smoke;
        case Ui::Spotlight:
            return Spotlight;
        case Ui::Emblem:
            return Emblem;
        case Ui::StudioLogo:
            return StudioLogo;
        case Ui::MapDay:
            return MapDay;
        case Ui::MapLock:
            return MapLock;
        default:
            return nullptr;
    }
}

StretchFunction StretchFor(Ui which) {
    switch (which) {
        case Ui::Bubble:
            return Bubble;
        case Ui::BarFrame:
            return BarFrame;
        case Ui::BarFill:
            return BarFill;
        case Ui::ButtonWide:
            return ButtonWide;
        case Ui::Panel:
            return Panel;
        case Ui::SwitchTrack:
            return SwitchTrack;
        case Ui::MapRoad:
            return MapRoad;
        default:
            return nullptr;
    }
}

}  // namespace

rt::Picture UiPicture(Ui which, int width, int height) {
    if (which == Ui::White) return rt::Picture(width, height, rt::Color32(255, 255, 255, 255));
    if (StretchFunction stretch = StretchFor(which)) {
        return Picture(width, height, static_cast<float>(width), [&](Canvas& c) {
            stretch(c, static_cast<float>(width), static_cast<float>(height));
        });
    }
    IconFunction icon = IconFor(which);
    rt::Picture image(width, height);
    if (!icon) return image;
    int side = std::min(image.width, image.height);
    rt::Picture square = Picture(side, side, kDesign, icon);
    image.Blit(square, (image.width - side) / 2, (image.height - side) / 2);
    return image;
}

rt::Vector4 UiBorder(Ui which, int width, int height) {
    float w = static_cast<float>(width), h = static_cast<float>(height);
    FrameSize f = FrameFor(which, w, h);
    // Corners reach one margin beyond the rounded shape: that is where their shadow ends.
    float corner = std::ceil(2 * f.margin + f.radius);
    switch (which) {
        case Ui::Bubble:
            return {std::ceil(2 * f.margin + f.radius * 1.4f),
                    std::ceil(2 * f.margin + f.tail + f.radius), corner, corner};
        case Ui::Panel:
            return {corner, corner, corner, corner};
        // Pills stretch sideways only: their round ends are the left and right borders.
        case Ui::ButtonWide:
        case Ui::BarFrame:
        case Ui::BarFill:
        case Ui::SwitchTrack: {
            float end = std::ceil(h / 2);
            return {end, 0, end, 0};
        }
        default:
            return {};
    }
}

rt::Vector2 UiPivot(Ui which, int width, int height) {
    float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
    float side = std::min(w, h) / kDesign;
    // Icons sit centred in the image; map a design point of the icon to pivot coordinates.
    auto iconPoint = [&](float x, float y) {
        return rt::Vector2((w - std::min(w, h)) / 2 / w + x * side / w,
                           1 - ((h - std::min(w, h)) / 2 + y * side) / h);
    };
    switch (which) {
        case Ui::TutorialHand:
            return iconPoint(40, 4);
        case Ui::GuideArrow:
            return iconPoint(50, 93);
        case Ui::Bubble: {
            FrameSize f = FrameFor(which, w, h);
            return {(f.margin + f.radius * 0.25f) / w, f.margin / h};
        }
        default:
            return {0.5f, 0.5f};
    }
}

}  // namespace art
