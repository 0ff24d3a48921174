#pragma once
// Our stand-in for the ad mediation SDK: the same calls and events as a real one, with ads
// that are "shown" for a few seconds of real time. Loads succeed after a short real-time
// delay (or fail, when a test asks for failures); a shown rewarded ad grants its reward just
// before it closes. Every event is delivered on the main thread, from Tick, during a frame.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class BannerPosition { BottomCenter, TopCenter };

class AdSdk {
public:
    using LogFn = std::function<void(std::string_view)>;
    using UnitEvent = std::function<void(const std::string& unit)>;
    using ErrorEvent = std::function<void(const std::string& unit, int errorCode)>;
    using RewardEvent =
        std::function<void(const std::string& unit, const std::string& label, int amount)>;

    // Handlers the game registers (any may be empty).
    struct Events {
        UnitEvent interstitialLoaded, interstitialHidden;
        ErrorEvent interstitialLoadFailed, interstitialDisplayFailed;
        UnitEvent rewardedLoaded, rewardedDisplayed, rewardedClicked, rewardedHidden;
        ErrorEvent rewardedLoadFailed, rewardedDisplayFailed;
        RewardEvent rewardedReceivedReward;
    };

    explicit AdSdk(LogFn log) : log_(std::move(log)) {}

    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    void SetUserId(std::string id) { userId_ = std::move(id); }
    const std::string& UserId() const { return userId_; }
    void SetHasUserConsent(bool consent) { consent_ = consent; }
    bool HasUserConsent() const { return consent_; }
    // Starts the SDK; `onInitialized` runs in the next Tick.
    void Initialize(std::function<void()> onInitialized);
    bool IsInitialized() const { return initialized_; }
    Events& GetEvents() { return events_; }

    void LoadInterstitial(const std::string& unit) { Load(interstitial_, unit); }
    bool IsInterstitialReady(const std::string& unit) const { return interstitial_.Ready(unit); }
    void ShowInterstitial(const std::string& unit) { Show(interstitial_, unit, false); }
    void LoadRewarded(const std::string& unit) { Load(rewarded_, unit); }
    bool IsRewardedReady(const std::string& unit) const { return rewarded_.Ready(unit); }
    void ShowRewarded(const std::string& unit) { Show(rewarded_, unit, true); }

    void CreateBanner(const std::string& unit, BannerPosition position);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    bool IsBannerShown() const { return bannerShown_; }

    // Whether an ad covers the game now (the renderer may draw it).
    bool IsShowingAd() const { return showing_; }

    // --- stand-in tuning ----------------------------------------------------------------------
    double loadSeconds = 1.0;  // real seconds from a load request to the loaded event
    double adSeconds = 3.0;    // real seconds a shown ad stays up
    int failNextLoads = 0;     // the next loads fail (tests of the back-off)

    // Advances the stand-in by real time and delivers the events that are due.
    void Tick(double realDelta);

private:
    struct Slot {
        std::string unit;
        bool loading = false;
        bool ready = false;
        bool Ready(const std::string& u) const { return ready && unit == u; }
    };
    struct Pending {
        double at;
        std::function<void()> deliver;
    };
    void Load(Slot& slot, const std::string& unit);
    void Show(Slot& slot, const std::string& unit, bool rewarded);
    void Later(double delay, std::function<void()> deliver);

    LogFn log_;
    std::string sdkKey_, userId_, bannerUnit_;
    bool consent_ = false;
    bool initialized_ = false;
    bool showing_ = false;
    bool bannerShown_ = false;
    double now_ = 0;
    Events events_;
    Slot interstitial_, rewarded_;
    std::vector<Pending> pending_;
};

}  // namespace rt
