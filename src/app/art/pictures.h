#pragma once
// The game's 2D pictures, drawn procedurally. Each function draws one picture into a new
// image of the asked size; the sprite atlas calls them once at start-up.

#include "platform/render/sprite.h"

namespace art {

// Dish numbers run from 0 to kDishCount - 1 (grilled meat .. fried churros).
inline constexpr int kDishCount = 23;
// Truck numbers run from 0 to kTruckCount - 1.
inline constexpr int kTruckCount = 6;

// Dish `dishNumber` as a size x size picture: 0 grilled meat, 1 grilled shrimp, 2 fried shrimp,
// 3 grilled paprika, 4 sliced paprika, 5 grilled tomato, 6 sliced tomato, 7 salmon sushi,
// 8 fried salmon, 9 egg sushi, 10 grilled onion, 11 fried onion, 12 sliced mango, 13 mango
// juice, 14 sliced kiwi, 15 kiwi juice, 16 sliced strawberry, 17 strawberry juice, 18 waffle,
// 19 pink cotton candy, 20 blue cotton candy, 21 fried doughnut, 22 fried churros.
// Any other number gives UnknownDishPicture, so a bad stored number never breaks a bubble.
rt::Picture DishPicture(int dishNumber, int size);
// The clearly marked stand-in for a dish number without a picture: a grey disc with a "?".
rt::Picture UnknownDishPicture(int size);

// Interface pictures. Plain white pictures are meant to be tinted by code.
enum class Ui {
    Tick,           // green check mark on a served order item
    FacePlain,      // guest face, calm
    FaceSmile,      // guest face, smiling
    MarkHappy,      // green smiling badge over a happy guest
    MarkNeutral,    // yellow straight-mouthed badge
    MarkUpset,      // red angry puff
    Coin,           // gold coin
    CoinBig,        // large gold coin with a star, target of the coin bursts
    Lock,           // padlock on locked trucks
    Bubble,         // order bubble, white, tail in the bottom-left corner (9-slice)
    BarFrame,       // satisfaction bar track with a white rim (9-slice)
    BarFill,        // satisfaction bar fill, white (tinted, horizontal fill)
    TimerRing,      // white ring around a timer
    TimerFill,      // white disc for a radial timer fill
    ButtonRound,    // white round button with a lip (tinted)
    ButtonWide,     // white pill button with a lip (tinted, 9-slice)
    Panel,          // white rounded panel (9-slice)
    SwitchTrack,    // white switch track (tinted on/off)
    SwitchKnob,     // white switch knob
    IconStart,      // play triangle
    IconBreak,      // game pad: break time and mini-games
    IconSettings,   // gear
    IconTruck,      // truck
    IconMap,        // folded map with a pin
    IconClose,      // X
    IconSoundOn,    // speaker with waves
    IconSoundOff,   // speaker with a cross
    IconVibration,  // phone with shake lines
    IconAd,         // video screen with a play mark: watch an advertisement
    IconTrash,      // trash can
    GuideArrow,     // bold down arrow pointing at what to tap
    TutorialHand,   // pointing hand, fingertip at the top
    Sparkle,        // white four-point star particle
    Smoke,          // white smoke puff particle
    White,          // plain white square
    Spotlight,      // white square with a round soft-edged hole
    Emblem,         // title emblem: a food truck in a round badge
    StudioLogo,     // the studio's logo: a kestrel in flight on a round badge
    MapRoad,        // road piece, tiles horizontally
    MapDay,         // white day marker dot with a dark rim (tinted)
    MapLock,        // area lock: padlock on a dark badge
};

// Interface picture `which` at width x height. Icons and badges are drawn to fit the smaller
// side, centred; stretchable pictures (bubble, bar, wide button, panel, switch track, road,
// white) fill the whole image.
rt::Picture UiPicture(Ui which, int width, int height);
// The 9-slice border (x left, y bottom, z right, w top, in pixels) that matches the drawing of
// `which` at width x height; zero for pictures that only scale.
rt::Vector4 UiBorder(Ui which, int width, int height);
// The pivot (0..1, from the bottom-left) of `which`: the fingertip of the hand, the tip of the
// guide arrow, the tail tip of the bubble; the centre for the rest.
rt::Vector2 UiPivot(Ui which, int width, int height);

// Truck `truckNumber` (0..5) seen from the side, each with its own colours and shape;
// any other number gives a grey truck.
rt::Picture TruckPicture(int truckNumber, int size);

}  // namespace art
