/*
 * Draws a fixed list of pictures, packs them into one texture and hands out named sprites that cut
 * from it. The constructor does all the work in order: Catalogue lists what to draw, DrawAll
 * renders it on several threads, PackShelves chooses positions, Place copies the pixels, and then
 * a sprite is made for each entry. The entry index ties the steps together, since images and
 * positions are arrays parallel to the catalogue. After that the lookups only read the finished
 * map.
 */
#include "app/art/sprite_atlas.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <thread>

#include "app/art/pictures.h"

namespace art {

namespace {

// One picture of the atlas: its name, size, how to draw it and how the sprite is cut.
struct Entry {
    std::string name;
    int width, height;
    // Runs later on one of DrawAll's threads, possibly beside other draws, so it has to own the
    // values it needs. The picture must come out `width` by `height`, because PackShelves reserves
    // room from those two fields and not from the picture itself.
    std::function<rt::Picture()> draw;
    rt::Vector2 pivot{0.5f, 0.5f};
    rt::Vector4 border;
};

constexpr int kDishSize = 128;
constexpr int kTruckSize = 160;

// Pivot and border are asked for with the same size as the drawing, so that the three agree. The
// lambda copies its values because it is called after this function has returned.
Entry UiEntry(std::string name, Ui which, int width, int height) {
    return {std::move(name),
            width,
            height,
            [=] { return UiPicture(which, width, height); },
            UiPivot(which, width, height),
            UiBorder(which, width, height)};
}

// A square picture that scales as a whole around its centre.
Entry SquareEntry(std::string name, int size, std::function<rt::Picture()> draw) {
    return {std::move(name), size, size, std::move(draw), {0.5f, 0.5f}, {}};
}

// The order here decides which of two equally tall entries is placed first. Numbered names are
// built the same way as in DishSprite and TruckSprite, so both sides must change together. Names
// have to be unique, as a later entry would replace an earlier one in the map.
std::vector<Entry> Catalogue() {
    std::vector<Entry> entries;
    for (int dish = 0; dish < kDishCount; ++dish)
        entries.push_back(SquareEntry("dish_" + std::to_string(dish), kDishSize,
                                      [dish] { return DishPicture(dish, kDishSize); }));
    entries.push_back(
        SquareEntry("dish_unknown", kDishSize, [] { return UnknownDishPicture(kDishSize); }));
    for (int truck = 0; truck < kTruckCount; ++truck)
        entries.push_back(SquareEntry("truck_" + std::to_string(truck), kTruckSize,
                                      [truck] { return TruckPicture(truck, kTruckSize); }));
    const std::vector<std::tuple<const char*, Ui, int, int>> ui = {
        {"tick", Ui::Tick, 96, 96},
        {"face_plain", Ui::FacePlain, 128, 128},
        {"face_smile", Ui::FaceSmile, 128, 128},
        {"mark_happy", Ui::MarkHappy, 96, 96},
        {"mark_neutral", Ui::MarkNeutral, 96, 96},
        {"mark_upset", Ui::MarkUpset, 96, 96},
        {"coin", Ui::Coin, 64, 64},
        {"coin_big", Ui::CoinBig, 128, 128},
        {"lock", Ui::Lock, 96, 96},
        {"bubble", Ui::Bubble, 128, 112},
        {"bar_frame", Ui::BarFrame, 128, 32},
        {"bar_fill", Ui::BarFill, 120, 24},
        {"timer_ring", Ui::TimerRing, 128, 128},
        {"timer_fill", Ui::TimerFill, 128, 128},
        {"button_round", Ui::ButtonRound, 128, 128},
        {"button_wide", Ui::ButtonWide, 192, 80},
        {"panel", Ui::Panel, 128, 128},
        {"switch_track", Ui::SwitchTrack, 128, 64},
        {"switch_knob", Ui::SwitchKnob, 64, 64},
        {"icon_start", Ui::IconStart, 96, 96},
        {"icon_break", Ui::IconBreak, 96, 96},
        {"icon_settings", Ui::IconSettings, 96, 96},
        {"icon_truck", Ui::IconTruck, 96, 96},
        {"icon_map", Ui::IconMap, 96, 96},
        {"icon_close", Ui::IconClose, 96, 96},
        {"icon_sound_on", Ui::IconSoundOn, 96, 96},
        {"icon_sound_off", Ui::IconSoundOff, 96, 96},
        {"icon_vibration", Ui::IconVibration, 96, 96},
        {"icon_ad", Ui::IconAd, 96, 96},
        {"icon_trash", Ui::IconTrash, 96, 96},
        {"guide_arrow", Ui::GuideArrow, 96, 96},
        {"tutorial_hand", Ui::TutorialHand, 128, 128},
        {"sparkle", Ui::Sparkle, 64, 64},
        {"smoke", Ui::Smoke, 96, 96},
        {"white", Ui::White, 8, 8},
        {"spotlight", Ui::Spotlight, 128, 128},
        {"emblem", Ui::Emblem, 256, 256},
        {"studio_logo", Ui::StudioLogo, 256, 256},
        {"map_road", Ui::MapRoad, 128, 48},
        {"map_day", Ui::MapDay, 48, 48},
        {"map_lock", Ui::MapLock, 96, 96},
    };
    for (const auto& [name, which, width, height] : ui)
        entries.push_back(UiEntry(name, which, width, height));
    return entries;
}

// Gives fully transparent pixels the colour of their coloured neighbours (alpha stays 0), so
// that filtering across a sprite's edge blends towards its own colour instead of black. Each
// round grows the coloured area by one pixel, working only along its border.
void BleedColour(rt::Picture& image, int rounds) {
    if (!image.HasValidSize()) return;
    const int w = image.width, h = image.height;
    // Any alpha above 0 counts as coloured, so the soft edge pixels of a shape spread their colour
    // too.
    std::vector<uint8_t> known(image.pixels.size());
    for (size_t i = 0; i < known.size(); ++i)
        known[i] = image.pixels[i].a > 0;
    // Visits the up to eight pixels around an index; a corner pixel has only three.
    auto neighbours = [&](size_t at, auto&& visit) {
        int x = static_cast<int>(at % static_cast<size_t>(w)),
            y = static_cast<int>(at / static_cast<size_t>(w));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((dx || dy) && image.Contains(x + dx, y + dy))
                    visit(static_cast<size_t>(y + dy) * w + (x + dx));
    };
    // Coloured pixels with an empty pixel beside them; diagonal-only contacts are reached
    // through a side neighbour, which shares the same colours.
    std::vector<size_t> border;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = static_cast<size_t>(y) * w + x;
            if (!known[i]) continue;
            if ((x > 0 && !known[i - 1]) || (x + 1 < w && !known[i + 1]) ||
                (y > 0 && !known[i - w]) || (y + 1 < h && !known[i + w]))
                border.push_back(i);
        }
    // Never cleared between rounds: a pixel gathers colour in one round only, because it is known
    // from the end of that round.
    std::vector<std::array<int, 4>> sums(static_cast<size_t>(w) * h);  // r, g, b, count
    for (int round = 0; round < rounds && !border.empty(); ++round) {
        std::vector<size_t> reached;
        for (size_t from : border)
            neighbours(from, [&](size_t n) {
                if (known[n]) return;
                // A count of 0 means the first touch, so a pixel enters the list once however many
                // border pixels surround it.
                if (sums[n][3] == 0) reached.push_back(n);
                sums[n][0] += image.pixels[from].r;
                sums[n][1] += image.pixels[from].g;
                sums[n][2] += image.pixels[from].b;
                sums[n][3] += 1;
            });
        // Colours are written only after the round's sums are complete, so a round never builds on
        // its own results. The average is a whole-number division: reds of 200 and 101 give 301 /
        // 2 = 150.
        for (size_t n : reached) {
            const auto& s = sums[n];
            image.pixels[n] =
                rt::Color32(static_cast<uint8_t>(s[0] / s[3]), static_cast<uint8_t>(s[1] / s[3]),
                            static_cast<uint8_t>(s[2] / s[3]), 0);
            known[n] = 1;
        }
        border = std::move(reached);
    }
}

std::vector<rt::Picture> DrawAll(const std::vector<Entry>& entries, unsigned threads) {
    std::vector<rt::Picture> images(entries.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic counter hands each index to one thread, so no two threads write the same
        // element and the list needs no lock. A thread that gets a slow picture simply takes
        // fewer.
        for (size_t i = next++; i < entries.size(); i = next++) {
            images[i] = entries[i].draw();
            // Done on the separate picture before packing, so colour cannot spread from one sprite
            // into another. A padding of 2 gives three rounds, which carries the colour up to
            // three pixels past the shape.
            BleedColour(images[i], SpriteAtlas::kPadding + 1);
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    threads = std::min<unsigned>(threads, static_cast<unsigned>(entries.size()));
    std::vector<std::jthread> pool;
    // Counting starts at 1 because the calling thread works as well; with one thread the pool
    // stays empty.
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    return images;
}

struct Placement {
    int x = 0, y = 0;
};

// The smallest power of two that is at least `v`: 128 stays 128, 129 becomes 256, and 0 or less
// gives 1.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v)
        p *= 2;
    return p;
}

// Shelf packing, tallest first: returns the texture height needed for `width`, filling `at`.
int PackShelves(const std::vector<Entry>& entries, const std::vector<size_t>& order, int width,
                std::vector<Placement>& at) {
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        int w = entries[i].width + 2 * SpriteAtlas::kPadding,
            h = entries[i].height + 2 * SpriteAtlas::kPadding;
        // Starts a new shelf when the cell does not fit. At width 512 the two 256-pixel pictures
        // take cells of 260, and 260 + 260 = 520 is too wide, so the second goes to x = 0, y =
        // 260. A cell wider than the whole texture would still be placed, so `width` must hold the
        // widest one.
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        // The stored position is that of the picture itself, inside its padding, so it can serve
        // directly as the sprite's corner.
        at[i] = {x + SpriteAtlas::kPadding, y + SpriteAtlas::kPadding};
        x += w;
        shelf = std::max(shelf, h);
    }
    return y + shelf;
}

// Copies `image` to `at` and repeats its edge pixels into the padding around it.
void Place(rt::Picture& atlas, const rt::Picture& image, Placement at) {
    const int pad = SpriteAtlas::kPadding;
    // An empty picture has no edge to repeat, and std::clamp must not get an upper bound below its
    // lower one.
    if (image.width == 0 || image.height == 0) return;
    // The loop runs over the padding too, and clamping picks the nearest edge pixel: for a
    // 128-pixel width, x = -2 reads column 0 and x = 129 reads column 127.
    for (int y = -pad; y < image.height + pad; ++y)
        for (int x = -pad; x < image.width + pad; ++x)
            atlas.Set(
                at.x + x, at.y + y,
                image.Get(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1)));
}

}  // namespace

SpriteAtlas::SpriteAtlas(unsigned threads) {
    std::vector<Entry> entries = Catalogue();
    std::vector<rt::Picture> images = DrawAll(entries, threads);

    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // A stable sort keeps catalogue order among equal heights, so the layout does not vary from
    // run to run.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return entries[a].height > entries[b].height; });
    std::vector<Placement> at(entries.size());
    int width = 512, height = 0;
    // The narrowest power-of-two square or 2:1 texture that holds everything.
    for (;; width *= 2) {
        // Each try overwrites `at`, so the positions left at the end belong to the accepted width.
        // A packed height of 600 is rounded up to 1024, which is refused at width 512 and accepted
        // at 1024.
        height = NextPowerOfTwo(PackShelves(entries, order, width, at));
        if (height <= width) break;
    }

    // Filled through a non-const pointer first; `texture_` then exposes it as const.
    auto shared = std::make_shared<rt::Texture>();
    shared->image = rt::Picture(width, height);
    for (size_t i = 0; i < entries.size(); ++i)
        Place(shared->image, images[i], at[i]);
    texture_ = shared;

    for (size_t i = 0; i < entries.size(); ++i) {
        auto sprite = std::make_shared<rt::Sprite>();
        sprite->name = entries[i].name;
        sprite->texture = texture_;
        sprite->rect =
            rt::Rect(static_cast<float>(at[i].x), static_cast<float>(at[i].y),
                     static_cast<float>(entries[i].width), static_cast<float>(entries[i].height));
        sprite->pivot = entries[i].pivot;
        sprite->border = entries[i].border;
        byName_[sprite->name] = sprite;
    }
    // The map's order gives the sorted list. It is sorted as text, so dish_10 comes before dish_2.
    for (const auto& [name, sprite] : byName_)
        sprites_.push_back(sprite);
}

std::shared_ptr<const rt::Sprite> SpriteAtlas::Find(std::string_view name) const {
    // The map's transparent comparison takes the string_view as it is, without building a
    // std::string.
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// The range check comes first because a name such as dish_-1 is not in the map and Find would
// return null.
std::shared_ptr<const rt::Sprite> SpriteAtlas::DishSprite(int dishNumber) const {
    if (dishNumber < 0 || dishNumber >= kDishCount) return Find("dish_unknown");
    return Find("dish_" + std::to_string(dishNumber));
}

std::shared_ptr<const rt::Sprite> SpriteAtlas::TruckSprite(int truckNumber) const {
    if (truckNumber < 0 || truckNumber >= kTruckCount) return Find("truck_0");
    return Find("truck_" + std::to_string(truckNumber));
}

}  // namespace art
