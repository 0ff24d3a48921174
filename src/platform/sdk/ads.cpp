/*
 * Simulates an ad SDK that loads, shows and closes full-screen ads, tracks a banner and reports
 * results through event handlers. Outcomes are queued with a due time on the object's own clock;
 * Tick advances that clock and delivers them, so handlers run inside Tick and not inside the call
 * that caused them. Interstitial and rewarded ads share the Load and Show code, told apart by the
 * slot's address, and share one showing state, so a second ad cannot start over the first.
 */
#include "platform/sdk/ads.h"

#include <algorithm>

namespace rt {

namespace {

template <class F, class... A>
void Fire(const F& handler, A&&... args) {
    if (handler) handler(std::forward<A>(args)...);
}

// splitmix64: a small generator of our own, so that the stand-in needs nothing from the
// runtime above it and a given seed always draws the same failures.
uint64_t NextRandom(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A banner is 320 x 50 points on a phone: about four fifths of the shorter screen side.
constexpr float kBannerWidthShare = 0.8f;
constexpr float kBannerAspect = 320.0f / 50.0f;
constexpr float kCloseShare = 0.1f;    // side of the close button, of the shorter screen side
constexpr float kMarginShare = 0.03f;  // its distance from the corner

}  // namespace

AdSdk::AdSdk(LogFn log, uint64_t seed) : log_(std::move(log)), random_(seed) {}

// A delay of 0 queued between ticks goes out in the next Tick; queued by a handler during
// delivery, it still goes out in the same Tick.
void AdSdk::Later(double delay, std::function<void()> deliver) {
    pending_.push_back({now_ + delay, std::move(deliver)});
}

bool AdSdk::DrawFailure() {
    // Forced failures are used up first and leave the random sequence untouched.
    if (failNextLoads > 0) {
        --failNextLoads;
        return true;
    }
    // The negated comparison also catches a NaN rate, which then never fails a load.
    if (!(loadFailureRate > 0)) return false;
    // The top 53 bits scaled by 2^-53 give a value in [0, 1), so a rate of 1 fails every load and
    // 0.25 about one in four.
    double unit = static_cast<double>(NextRandom(random_) >> 11) * 0x1.0p-53;
    return unit < loadFailureRate;
}

void AdSdk::Initialize(std::function<void()> onInitialized) {
    if (sdkKey_.empty()) {
        if (log_) log_("ads: no SDK key is set (setting ads.sdk_key); the ad SDK stays off");
        return;
    }
    Later(0, [this, onInitialized = std::move(onInitialized)] {
        initialized_ = true;
        if (onInitialized) onInitialized();
    });
}

void AdSdk::Load(Slot& slot, const std::string& unit) {
    if (slot.loading || slot.Ready(unit)) return;
    slot.unit = unit;
    slot.loading = true;
    ++loadsStarted_;
    // The outcome is drawn when the load starts, so for a given seed the failures follow the order
    // of the loads, not of their delivery.
    bool fail = DrawFailure();
    bool isRewarded = &slot == &rewarded_;
    Later(loadSeconds, [this, &slot, unit, fail, isRewarded] {
        // The slot is updated before the event fires, so a failure handler can call for a new load
        // at once.
        slot.loading = false;
        slot.ready = !fail;
        if (fail)
            Fire(isRewarded ? events_.rewardedLoadFailed : events_.interstitialLoadFailed, unit,
                 kNoFill);
        else
            Fire(isRewarded ? events_.rewardedLoaded : events_.interstitialLoaded, unit);
    });
}

void AdSdk::Show(Slot& slot, const std::string& unit) {
    bool isRewarded = &slot == &rewarded_;
    const ErrorEvent& failed =
        isRewarded ? events_.rewardedDisplayFailed : events_.interstitialDisplayFailed;
    if (!slot.Ready(unit) || IsShowingAd()) {
        // A rejected show leaves the slot as it was, so a ready ad can still be shown later. An ad
        // already on screen decides the code even if the slot is not ready either.
        int code = IsShowingAd() ? kAlreadyShowing : kNotReady;
        Later(0, [&failed, unit, code] { Fire(failed, unit, code); });
        return;
    }
    // One load serves one showing; the slot must be loaded again afterwards.
    slot.ready = false;
    showing_ = isRewarded ? AdFormat::Rewarded : AdFormat::Interstitial;
    showingUnit_ = unit;
    shownSeconds_ = 0;
    rewardGranted_ = false;
    if (isRewarded) Later(0, [this, unit] { Fire(events_.rewardedDisplayed, unit); });
}

bool AdSdk::CanClose() const {
    return IsShowingAd() && (shownSeconds_ >= closeAfterSeconds || rewardGranted_);
}

double AdSdk::SecondsToReward() const {
    if (showing_ != AdFormat::Rewarded || rewardGranted_) return 0;
    return std::max(0.0, rewardSeconds - shownSeconds_);
}

bool AdSdk::Close() {
    if (!CanClose()) return false;
    bool isRewarded = showing_ == AdFormat::Rewarded;
    // Unit and format are copied before the state is cleared, because the hidden event is
    // delivered later, when another ad may be showing.
    std::string unit = showingUnit_;
    showing_ = AdFormat::None;
    showingUnit_.clear();
    Later(0, [this, unit, isRewarded] {
        Fire(isRewarded ? events_.rewardedHidden : events_.interstitialHidden, unit);
    });
    return true;
}

void AdSdk::OnPointerRelease(float x, float y, int screenWidth, int screenHeight) {
    if (Layout(screenWidth, screenHeight).closeButton.Contains(x, y)) Close();
}

// The origin is the bottom left corner, with y growing upwards. On a 1000 x 2000 screen the close
// button is 100 wide at (870, 1870), and a top banner is 800 x 125 at (100, 1875).
AdLayout AdSdk::Layout(int screenWidth, int screenHeight) const {
    auto w = static_cast<float>(std::max(screenWidth, 1));
    auto h = static_cast<float>(std::max(screenHeight, 1));
    AdLayout layout;
    layout.panel = {0, 0, w, h};
    float side = std::min(w, h) * kCloseShare;
    float margin = std::min(w, h) * kMarginShare;
    layout.closeButton = {w - margin - side, h - margin - side, side, side};
    float bannerWidth = std::min(w, h) * kBannerWidthShare;
    float bannerHeight = bannerWidth / kBannerAspect;
    float bannerY = bannerPosition_ == BannerPosition::TopCenter ? h - bannerHeight : 0;
    layout.banner = {(w - bannerWidth) / 2, bannerY, bannerWidth, bannerHeight};
    return layout;
}

void AdSdk::CreateBanner(const std::string& unit, BannerPosition position) {
    bannerUnit_ = unit;
    bannerPosition_ = position;
}

void AdSdk::ShowBanner(const std::string& unit) {
    // The empty check keeps an empty unit name from matching when no banner has been created.
    if (!bannerUnit_.empty() && unit == bannerUnit_) bannerShown_ = true;
}

void AdSdk::HideBanner(const std::string& unit) {
    if (unit == bannerUnit_) bannerShown_ = false;
}

void AdSdk::Tick(double realDelta) {
    now_ += realDelta;
    if (IsShowingAd()) {
        shownSeconds_ += realDelta;
        if (showing_ == AdFormat::Rewarded && !rewardGranted_ && shownSeconds_ >= rewardSeconds) {
            rewardGranted_ = true;
            std::string unit = showingUnit_;
            Later(0, [this, unit] { Fire(events_.rewardedReceivedReward, unit, "coins", 1); });
        }
    }
    // Deliver in time order; handlers may queue more (a reload after a close).
    while (true) {
        // Among equal times min_element picks the first, so events due together go out in the
        // order they were queued.
        auto due = std::min_element(pending_.begin(), pending_.end(),
                                    [](const Pending& a, const Pending& b) { return a.at < b.at; });
        // The tolerance keeps rounding in the summed deltas from holding an event back for another
        // tick.
        if (due == pending_.end() || due->at > now_ + 1e-9) break;
        // The callback is moved out and its entry erased before the call, since a handler that
        // queues more can invalidate the iterator.
        std::function<void()> deliver = std::move(due->deliver);
        pending_.erase(due);
        deliver();
    }
}

}  // namespace rt
