/*
 * Builds the list of promoted games with their clips and store links, and turns its entries into
 * the house ads of the ad panels. The list is stored in the engine's resources under a fixed name,
 * and the panels are made from whatever is found there, so the adding has to come first for house
 * ads to appear. Ads pick their game by position, so the order in which the list is filled decides
 * which game is shown where.
 */
#include "app/publisher_assets.h"

#include <future>

#include "app/art/promo_clips.h"
#include "app/art/sprite_atlas.h"
#include "platform/engine.h"
#include "services/cross_promotion.h"

namespace app {

std::shared_ptr<const Kestrel::CPVideoList> MakeVideoList(const rt::Settings& settings) {
    // The clips are drawn side by side: their pictures and backgrounds are drawn one by one.
    auto sushi = std::async(std::launch::async, art::SushiStandClip);
    // Drawn on this thread while the other clip is drawn on its own; sushi.get() below waits for
    // that one and rethrows anything it threw.
    auto parade = art::TruckParadeClip();
    auto list = std::make_shared<Kestrel::CPVideoList>();
    list->list.push_back(
        {"Sushi Stand", settings.Get("cp.1.ios"), settings.Get("cp.1.android"), sushi.get()});
    list->list.push_back({"Truck Parade", settings.Get("cp.2.ios"), settings.Get("cp.2.android"),
                          std::move(parade)});
    return list;
}

void AddPublisherResources(rt::Engine& engine) {
    engine.GetResources().Add<Kestrel::CPVideoList>(Kestrel::CPVideoList::kResourceName,
                                                    MakeVideoList(engine.GetSettings()));
}

namespace {
rt::HouseAd HouseAdOf(const Kestrel::CPVideoList& list, size_t index) {
    // A list too short for the index gives an empty ad instead of a read past its end.
    if (index >= list.list.size()) return {};
    return {list.list[index].name, list.list[index].videoClip};
}
}  // namespace

rt::HouseAd InterstitialHouseAd(const Kestrel::CPVideoList& list) {
    return HouseAdOf(list, 1);
}

rt::HouseAd RewardedHouseAd(const Kestrel::CPVideoList& list) {
    return HouseAdOf(list, 0);
}

std::unique_ptr<rt::AdPanelView> MakeAdPanels(rt::Engine& engine, const art::SpriteAtlas& atlas) {
    auto list =
        engine.GetResources().Load<Kestrel::CPVideoList>(Kestrel::CPVideoList::kResourceName);
    // Used when the resource was not added: both ads then come out empty and the panels are still
    // made.
    Kestrel::CPVideoList none;
    const Kestrel::CPVideoList& ads = list ? *list : none;
    return std::make_unique<rt::AdPanelView>(
        engine, InterstitialHouseAd(ads), RewardedHouseAd(ads),
        [&atlas](std::string_view name) { return atlas.Find(name); });
}

}  // namespace app
