#pragma once
// The publisher's reporting client: at most one access record per calendar day (UTC), posted
// as a web form to the publisher's access endpoint, and the install's custom user id (an MD5
// digest) that the ad SDK reports its ads under.
//
// Wickline starts the three parts once per start of the app, after the first scene has
// loaded: Identifier (device and advertising identifiers, custom user id), Referrer (install
// referrer network) and Accessor (the once-a-day check, the form and its post with retries).
// It lives on an object of the loading scene that survives every scene load, so that reloading
// the game scene never starts it again. The post runs on the web client's worker and its
// completion comes back on the main thread; nothing here waits.
//
// Log lines, exactly: "[WICKLINE] INIT", "[WICKLINE] SUCCESSFUL: <code>" and
// "[WICKLINE] ERROR: <code>". No identifier ever reaches the log.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/behaviour.h"
#include "platform/scene/instance_slot.h"
#include "platform/sdk/web_client.h"

namespace Kestrel {

class Wickline;

// The install referrer's ad network, as stored under "PREF_REFERRER".
enum class Network {
    Facebook = 1,
    LanternAds = 2,
    YouAppi = 3,
    Quillmark = 4,
    Mintegral = 5,
    Vungle = 6,
    Admob = 7,
    IronSource = 8,
    AdColony = 9,
    Chartboost = 10,
    Fyber = 11,
    InMobi = 12,
    Tapjoy = 13,
};

// Device and advertising identifiers and the install's custom user id.
class Identifier {
public:
    // `onIdentifierReady` runs when the advertising identifier request has answered.
    Identifier(Wickline& owner, std::function<void()> onIdentifierReady);

    // Asks the platform for the advertising identifier; a platform without one answers at once
    // with an empty identifier and tracking off.
    void initialize();
    // The answer: keeps the identifier, stores the tracking flag, marks ready, calls back.
    void RequestAdvertisingIDCallback(const std::string& advertisingId, bool trackingEnabled,
                                      const std::string& errorMsg);

    // The custom user id: made once per install (and stored) from the device identifier and
    // the current Unix time, then read back on every start.
    std::string CustomUser();
    // The device's unique identifier.
    std::string ForVendor() const;
    // The advertising identifier; empty until answered or on a platform without one.
    const std::string& ForAdvertising() const { return forAdvertising; }
    bool IsIdentifierReady() const { return isIdentifierReady; }
    // Stored "PREF_TRACKING_ENABLED" (default 1) is 1; written by the answer.
    bool TrackingEnabled() const;
    void SetTrackingEnabled(bool enabled);

    // MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
    static std::string HashMd5(std::string_view strToEncrypt);

    // The advertising identifier request has answered.
    bool isIdentifierReady = false;
    // Called when it answers.
    std::function<void()> onIdentifierReady;
    // The advertising identifier; empty when the platform has none.
    std::string forAdvertising;

private:
    Wickline& owner_;
};

// The install referrer network. Nothing on our platforms reports one, so it is ready at once.
class Referrer {
public:
    // `onReferrerReady` runs when the referrer is known.
    Referrer(Wickline& owner, std::function<void()> onReferrerReady);

    // Marks the referrer ready and calls back.
    void initialize() { CompleteFind(); }
    // The referrer is found: marks it ready and calls back.
    void CompleteFind();
    bool IsReferrerReady() const { return isReferrerReady; }
    // Stored "PREF_REFERRER" if present, else none; setting stores it.
    std::optional<Network> GetNetwork() const;
    void SetNetwork(Network network);

    // The referrer is known (or known to be none).
    bool isReferrerReady = false;
    // Called when it is.
    std::function<void()> onReferrerReady;
    // Deep-link content that came with the referrer; nothing sets it yet.
    std::string ReferrerContent;

private:
    Wickline& owner_;
};

// The once-a-day check, the form and the post with its retries.
class Accessor {
public:
    // Reads the endpoint and the post's timeout from the settings.
    explicit Accessor(Wickline& owner);

    // Re-posts after failures: 10 on phones, 1 elsewhere.
    int RETRY_THRESHOLD;
    // The endpoint (setting access.url).
    std::string url;
    // No report has ever succeeded on this install.
    bool isInstall = false;
    // Re-posts made so far.
    int retryCount = 0;
    // The form being posted.
    rt::WebForm form;

    // The device's region code.
    std::string CountryCode() const;
    // "android", "ios" or "unknown".
    std::string Platform() const;

    // Posts today's record unless one has succeeded today.
    void Access();
    // Whether a report succeeded today (UTC); also sets isInstall.
    bool DidAccessToday();
    // Builds the form (isInstall must be known) and posts it.
    void CreateFormAndPost();
    // Posts `form` to `url`; the completion comes back on the main thread.
    void PostAccess();
    // A post ended: success stores today's date; a failure retries 1 s later until
    // RETRY_THRESHOLD re-posts were made, then gives up until the next start.
    void onWebRequestComplete(const rt::WebResponse& response);

    // A post is in flight or waiting to be retried.
    bool IsPosting() const { return posting_; }
    // The UTC date of a moment as the report writes it: ISO yyyy-MM-dd.
    static std::string ShortDate(int64_t utcTicks);

private:
    rt::Task RetryDelay();

    Wickline& owner_;
    double timeoutSeconds_;
    bool posting_ = false;
};

class Wickline : public rt::Behaviour {
public:
    // Global instance slot, taken at wake if empty.
    static rt::InstanceSlot<Wickline> instance;

    // The three parts; none until initialize() runs.
    std::unique_ptr<Identifier> identifier;
    std::unique_ptr<Referrer> referrer;
    std::unique_ptr<Accessor> accessor;

    // Runs once after the first scene has loaded: initialize().
    void AfterSceneLoad() { initialize(); }
    // Creates the three parts and starts them; only the first call of a start does anything,
    // so that one start never posts two records.
    void initialize();
    // The custom user id, starting the client first if need be.
    std::string CustomUserID();

    // The parts' ready callbacks: whichever comes second runs the access check.
    void OnIdentifierReady() { TryToSetAccessReady(); }
    void OnReferrerReady() { TryToSetAccessReady(); }
    // Runs the access check once both parts are ready.
    void TryToSetAccessReady();
    // Both parts exist and are ready.
    bool IsReadyToAccess() const;
    // Posts today's record unless one succeeded today.
    void OnAccessReady();

protected:
    // Takes the slot and keeps its object through scene loads.
    void Awake() override;
    void Start() override { AfterSceneLoad(); }

private:
    bool initialized_ = false;
};

}  // namespace Kestrel
