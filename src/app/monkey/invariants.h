#pragma once
// Rules the game's state keeps in every frame, checked by the monkey player after each frame:
//   - no food lies on two places at once (two grill slots, two station sides, or one of each),
//     and no grill slot holds two foods;
//   - every reserved place is held by its food, or by a food on its way within the time the
//     station needs: a fryer basket stays busy 0.5 s after its food left (the first basket
//     1.3 s, as the churros press reserves it before its churro drops in), a waffle iron is
//     reserved 3.1 s before its waffle shows, a cotton-candy head 2.15 s before its candy
//     grows; a grill slot, a sushi board and a juice machine are held from the moment they are
//     taken; a food holds no grill slot that is free;
//   - the counters are in range: money never negative, served guests 0..15, day index 0..31,
//     theme 0..3, mini-game slot 0..15;
//   - every finished food (sliced, fried, grilled, sushi, juice, waffle, candy) carries a dish
//     number of the dish table, and every raw food carries -1.
// The checks read the game's controllers through their public state and accessors only.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/fwd.h"
#include "platform/scene/object.h"

namespace FoodInfo {
class AllFoodInfo;
}

namespace app::monkey {

// The places foods lie on in one frame (invariants.cpp).
class Places;

// One broken rule: what broke, which object or slot, and the values seen.
struct Breach {
    std::string what;
    std::string where;
    std::string values;
    // "what (where): values", for one line of output.
    std::string Line() const;
};

class Invariants {
public:
    // How long a place may stay reserved without its food, in seconds of game time.
    static constexpr double kBasketLowering = 0.5;
    static constexpr double kChurroPress = 1.3;
    static constexpr double kWaffleBaking = 3.1;
    static constexpr double kCandyPouring = 2.15;
    // Frames between two searches of the scene for its food items (one after a scene change).
    static constexpr int kFoodSearchFrames = 30;
    // Frames are 1/60 s long and a tween ends in the frame after its time: a little leeway.
    static constexpr double kLeeway = 0.1;

    // Checks every rule on `engine`'s game; the first broken one, or nothing.
    std::optional<Breach> Check(rt::Engine& engine);

private:
    // A place reserved (`reserved`) and held (`held`): nothing while held or within `window`
    // seconds of being reserved and empty, else the breach.
    std::optional<Breach> Reserved(const std::string& place, bool reserved, bool held,
                                   double window, double now);
    std::optional<Breach> CheckStations(double now, Places& places);
    // The food items of the scene, shown or hidden, as last searched for.
    std::vector<const FoodInfo::AllFoodInfo*> Foods(rt::Engine& engine);

    // Since when each reserved place has been empty (game time), as of the last frame and as
    // found in this one.
    std::map<std::string, double> emptySince_;
    std::map<std::string, double> stillEmpty_;
    // The foods found, the scene they were found in and a frame counter for the next search.
    std::vector<rt::Ref<FoodInfo::AllFoodInfo>> foods_;
    const rt::Scene* scene_ = nullptr;
    rt::Ref<rt::GameObject> anchor_;
    int searchIn_ = 0;
};

}  // namespace app::monkey
