#pragma once
// Our stand-in for the ad mediation SDK: the same calls and events as a real one, with house
// ads of our own in place of an ad network's.
//
// - Loads answer after `loadSeconds` of real time; each fails ("no fill") with the chance
//   `loadFailureRate`, so that the game's back-off can be seen, or when a test asks for it.
// - A shown interstitial is a full-screen panel whose close button appears after
//   `closeAfterSeconds`; it stays up until the player closes it.
// - A shown rewarded ad is a full-screen panel with a countdown of `rewardSeconds`: the reward
//   event comes when the countdown ends, never before. Its close button appears after
//   `closeAfterSeconds` too; closing before the end grants nothing.
// - The banner is a strip at the bottom (or top) centre of the screen while shown.
// While a full-screen panel is up it covers the game and takes every pointer event (the
// engine hands them here); a release on the close button closes it. The panels are drawn by
// the back end from Layout() and the state below; headless they run all the same.
// Every event is delivered on the main thread, from Tick, during a frame, never inside a call.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class BannerPosition { BottomCenter, TopCenter };

// The kind of full-screen ad on screen.
enum class AdFormat { None, Interstitial, Rewarded };

// A rectangle of the stand-in's panels in screen pixels (origin bottom-left, y up).
struct AdRect {
    float x = 0, y = 0, width = 0, height = 0;
    // Whether the point lies inside (edges included).
    bool Contains(float px, float py) const {
        return px >= x && px <= x + width && py >= y && py <= y + height;
    }
    float CenterX() const { return x + width / 2; }
    float CenterY() const { return y + height / 2; }
};

// Where the stand-in's panels lie on a screen.
struct AdLayout {
    AdRect panel;        // the full-screen ad: the whole screen
    AdRect closeButton;  // its close button, in the top-right corner
    AdRect banner;       // the banner strip
};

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

    // Error codes of the events.
    static constexpr int kNoFill = 204;
    static constexpr int kAlreadyShowing = -23;
    static constexpr int kNotReady = -24;

    // `seed` makes the drawn load failures reproducible.
    explicit AdSdk(LogFn log, uint64_t seed = 1);

    // The SDK key of the publisher's account (never logged).
    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    // The id the SDK reports its ads under; never logged.
    void SetUserId(std::string id) { userId_ = std::move(id); }
    const std::string& UserId() const { return userId_; }
    // Whether the player consented to personalised ads.
    void SetHasUserConsent(bool consent) { consent_ = consent; }
    bool HasUserConsent() const { return consent_; }
    // Starts the SDK; `onInitialized` runs in the next Tick. Without an SDK key it logs one line
    // and never initialises, as a real SDK refuses to.
    void Initialize(std::function<void()> onInitialized);
    bool IsInitialized() const { return initialized_; }
    // Where the game registers its handlers.
    Events& GetEvents() { return events_; }

    // Per format: load an ad of the unit (its answer comes as an event), whether one is
    // loaded, show it (a display failure comes as an event when there is none or one is up).
    void LoadInterstitial(const std::string& unit) { Load(interstitial_, unit); }
    bool IsInterstitialReady(const std::string& unit) const { return interstitial_.Ready(unit); }
    void ShowInterstitial(const std::string& unit) { Show(interstitial_, unit); }
    void LoadRewarded(const std::string& unit) { Load(rewarded_, unit); }
    bool IsRewardedReady(const std::string& unit) const { return rewarded_.Ready(unit); }
    void ShowRewarded(const std::string& unit) { Show(rewarded_, unit); }

    // The banner of `unit`, made once at `position`; shown and hidden by unit.
    void CreateBanner(const std::string& unit, BannerPosition position);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    bool IsBannerShown() const { return bannerShown_; }

    // --- the full-screen panel, for the back end that draws it and for tools -----------------
    // The kind of full-screen ad up now (None when the game is uncovered).
    AdFormat Showing() const { return showing_; }
    bool IsShowingAd() const { return showing_ != AdFormat::None; }
    // Real seconds the current full-screen ad has been up.
    double ShownSeconds() const { return shownSeconds_; }
    // Whether its close button is shown.
    bool CanClose() const;
    // Rewarded: real seconds left on the countdown (0 once the reward was granted).
    double SecondsToReward() const;
    // Rewarded: the countdown ended and the reward event was sent.
    bool RewardGranted() const { return rewardGranted_; }
    // The close button: the panel goes and its hidden event follows in the next Tick. Does
    // nothing, and returns false, while no close button is shown.
    bool Close();
    // A pointer release at a screen pixel while a full-screen ad is up: closes it when the
    // point is on the close button. The engine calls it for every release it takes from the
    // game while a panel is up.
    void OnPointerRelease(float x, float y, int screenWidth, int screenHeight);
    // Where the panels lie on a screen of this size.
    AdLayout Layout(int screenWidth, int screenHeight) const;
    // Loads started so far, of either format (a request while one loads or is ready does not
    // count); for tests and tools.
    int LoadsStarted() const { return loadsStarted_; }

    // --- stand-in tuning (set from the engine's settings; tests change them) ----------------
    double loadSeconds = 1.0;        // real seconds from a load request to its answer
    double loadFailureRate = 0;      // chance 0..1 that a load fails with no fill
    double closeAfterSeconds = 3.0;  // real seconds before a panel's close button shows
    double rewardSeconds = 10.0;     // real seconds of a rewarded ad's countdown
    int failNextLoads = 0;           // the next loads fail, whatever the rate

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
    void Show(Slot& slot, const std::string& unit);
    void Later(double delay, std::function<void()> deliver);
    bool DrawFailure();

    LogFn log_;
    uint64_t random_;
    std::string sdkKey_, userId_, bannerUnit_;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    bool consent_ = false;
    bool initialized_ = false;
    bool bannerShown_ = false;
    AdFormat showing_ = AdFormat::None;
    std::string showingUnit_;
    double shownSeconds_ = 0;
    bool rewardGranted_ = false;
    double now_ = 0;
    int loadsStarted_ = 0;
    Events events_;
    Slot interstitial_, rewarded_;
    std::vector<Pending> pending_;
};

}  // namespace rt
