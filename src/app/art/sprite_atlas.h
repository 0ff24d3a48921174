#pragma once
// Every 2D picture of the game, drawn once at start-up and packed into one texture.
//
// Sprite names (all always present):
//   dish_0 .. dish_22      order items by dish number (see DishPicture), 128 x 128
//   dish_unknown           stand-in for a dish number without a picture
//   tick                   served-item check mark
//   face_plain, face_smile guest faces
//   mark_happy, mark_neutral, mark_upset   guest mood marks (green heart, yellow, red puff)
//   coin, coin_big         coin of the bursts and the big coin they gather on
//   lock                   padlock of locked trucks
//   bubble                 order bubble (9-slice; pivot at the tail tip)
//   bar_frame, bar_fill    satisfaction bar track (9-slice) and white fill (tinted)
//   timer_ring, timer_fill white ring and white disc for radial timers
//   button_round           white round button (tinted)
//   button_wide            white pill button (9-slice, tinted)
//   panel                  white rounded panel (9-slice)
//   switch_track, switch_knob   settings switch parts (white, tinted on/off)
//   icon_start, icon_break, icon_settings, icon_truck, icon_map, icon_close,
//   icon_sound_on, icon_sound_off, icon_vibration, icon_ad, icon_trash
//                          white button icons (tinted by code where needed)
//   guide_arrow            down arrow over what to tap (pivot at its tip)
//   tutorial_hand          pointing hand (pivot at the fingertip)
//   sparkle, smoke         particles (white, tinted)
//   white                  plain white square for tinted plain images
//   spotlight              white square with a round hole (soft edge): the tutorial's veil
//   emblem                 title emblem: a food truck on a round badge
//   studio_logo            the studio's logo of the splash: a kestrel on a round badge
//   truck_0 .. truck_5     the six trucks of the truck panel
//   map_road, map_day, map_lock   map road piece (tiles sideways), day marker, area lock

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/sprite.h"

namespace art {

class SpriteAtlas {
public:
    // Draws every picture and packs them into one texture; called once at start-up.
    // Uses up to `threads` worker threads for drawing (0 = as many as the machine has).
    explicit SpriteAtlas(unsigned threads = 0);

    // The sprite called `name`, or null when there is none.
    std::shared_ptr<const rt::Sprite> Find(std::string_view name) const;
    // The order-item sprite of a dish number; dish_unknown for any number outside 0..22.
    std::shared_ptr<const rt::Sprite> DishSprite(int dishNumber) const;
    // The truck-panel sprite of a truck number; truck_0 for any number outside 0..5.
    std::shared_ptr<const rt::Sprite> TruckSprite(int truckNumber) const;
    // The packed texture that every sprite cuts from.
    const std::shared_ptr<const rt::Texture>& Texture() const { return texture_; }
    // All sprites, sorted by name.
    const std::vector<std::shared_ptr<const rt::Sprite>>& Sprites() const { return sprites_; }

    // Empty pixels kept around each sprite; they repeat the sprite's edge pixels so that
    // bilinear sampling at the sprite's border never picks up a neighbour.
    static constexpr int kPadding = 2;

private:
    std::shared_ptr<const rt::Texture> texture_;
    std::vector<std::shared_ptr<const rt::Sprite>> sprites_;
    std::map<std::string, std::shared_ptr<const rt::Sprite>, std::less<>> byName_;
};

}  // namespace art
