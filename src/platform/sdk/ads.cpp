#include "platform/sdk/ads.h"

#include <algorithm>

namespace rt {

namespace {
constexpr int kNoFill = 204;
constexpr int kAlreadyShowing = -23;

template <class F, class... A>
void Fire(const F& handler, A&&... args) {
    if (handler) handler(std::forward<A>(args)...);
}
}  // namespace

void AdSdk::Later(double delay, std::function<void()> deliver) {
    pending_.push_back({now_ + delay, std::move(deliver)});
}

void AdSdk::Initialize(std::function<void()> onInitialized) {
    Later(0, [this, onInitialized = std::move(onInitialized)] {
        initialized_ = true;
        if (onInitialized) onInitialized();
    });
}

void AdSdk::Load(Slot& slot, const std::string& unit) {
    if (slot.loading || slot.Ready(unit)) return;
    slot.unit = unit;
    slot.loading = true;
    bool fail = failNextLoads > 0;
    if (fail) --failNextLoads;
    bool isRewarded = &slot == &rewarded_;
    Later(loadSeconds, [this, &slot, unit, fail, isRewarded] {
        slot.loading = false;
        slot.ready = !fail;
        if (fail)
            Fire(isRewarded ? events_.rewardedLoadFailed : events_.interstitialLoadFailed, unit,
                 kNoFill);
        else
            Fire(isRewarded ? events_.rewardedLoaded : events_.interstitialLoaded, unit);
    });
}

void AdSdk::Show(Slot& slot, const std::string& unit, bool rewarded) {
    const ErrorEvent& failed =
        rewarded ? events_.rewardedDisplayFailed : events_.interstitialDisplayFailed;
    if (!slot.Ready(unit) || showing_) {
        Later(0, [&failed, unit] { Fire(failed, unit, kAlreadyShowing); });
        return;
    }
    slot.ready = false;
    showing_ = true;
    if (rewarded) Later(0, [this, unit] { Fire(events_.rewardedDisplayed, unit); });
    Later(adSeconds, [this, unit, rewarded] {
        if (rewarded) Fire(events_.rewardedReceivedReward, unit, std::string("coins"), 1);
        showing_ = false;
        Fire(rewarded ? events_.rewardedHidden : events_.interstitialHidden, unit);
    });
}

void AdSdk::CreateBanner(const std::string& unit, BannerPosition) {
    bannerUnit_ = unit;
}

void AdSdk::ShowBanner(const std::string& unit) {
    if (unit == bannerUnit_) bannerShown_ = true;
}

void AdSdk::HideBanner(const std::string& unit) {
    if (unit == bannerUnit_) bannerShown_ = false;
}

void AdSdk::Tick(double realDelta) {
    now_ += realDelta;
    // Deliver in time order; handlers may queue more (a reload after a close).
    while (true) {
        auto due = std::min_element(pending_.begin(), pending_.end(),
                                    [](const Pending& a, const Pending& b) { return a.at < b.at; });
        if (due == pending_.end() || due->at > now_ + 1e-9) break;
        std::function<void()> deliver = std::move(due->deliver);
        pending_.erase(due);
        deliver();
    }
}

}  // namespace rt
