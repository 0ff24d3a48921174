/*
 * Posts the daily access record and supplies the custom user id. Wickline creates an Identifier, a
 * Referrer and an Accessor, then starts the first two; each calls back when ready, and the
 * callback that finds both ready runs the access check. The Accessor compares the stored date with
 * today's UTC date, builds a form from the other two parts and posts it, repeating the same form
 * after a failure. Only a success stores the date, which closes the check for that day.
 */
#include "services/wickline.h"

#include <cstdio>

#include "core/prefs.h"
#include "platform/engine.h"
#include "services/md5.h"

namespace Kestrel {

namespace {

// These count repeats, not posts: a phone makes up to 11 posts in all, other platforms up to 2.
constexpr int kPhoneRetries = 10;
constexpr int kOtherRetries = 1;
constexpr float kRetrySeconds = 1.0f;
constexpr double kDefaultTimeoutSeconds = 10;

bool IsPhone(rt::PlatformKind kind) {
    return kind == rt::PlatformKind::Android || kind == rt::PlatformKind::IPhone;
}

}  // namespace

rt::InstanceSlot<Wickline> Wickline::instance{"Wickline"};

// --- Identifier ---------------------------------------------------------------------------------

Identifier::Identifier(Wickline& owner, std::function<void()> onReady)
    : onIdentifierReady(std::move(onReady)), owner_(owner) {}

void Identifier::initialize() {
    // The answer may come later, so the callback holds a Ref to the client and checks it and its
    // identifier before use, instead of capturing this.
    rt::Ref<Wickline> client = &owner_;
    bool asked = owner_.GetEngine().GetDevice().RequestAdvertisingId(
        [client](const std::string& id, bool tracking, const std::string& error) {
            if (client && client->identifier)
                client->identifier->RequestAdvertisingIDCallback(id, tracking, error);
        });
    // A request that was not accepted is answered here; otherwise the identifier would never
    // become ready and no record would be posted.
    if (!asked) RequestAdvertisingIDCallback("", false, "no advertising identifier");
}

void Identifier::RequestAdvertisingIDCallback(const std::string& advertisingId,
                                              bool trackingEnabled, const std::string&) {
    // The identifier and the tracking flag are set before the callback, because the callback may
    // build the form at once and the form reads both.
    forAdvertising = advertisingId;
    SetTrackingEnabled(trackingEnabled);
    isIdentifierReady = true;
    if (onIdentifierReady) onIdentifierReady();
}

std::string Identifier::CustomUser() {
    rt::Engine& engine = owner_.GetEngine();
    rt::Store& store = engine.GetStore();
    // The time goes into the digest, so the id cannot be computed again later from the device
    // identifier alone. The stored copy is what keeps it the same from start to start.
    if (!store.HasKey(Prefs::Idcu.name))
        Prefs::Set(store, Prefs::Idcu,
                   HashMd5(ForVendor() + std::to_string(engine.GetClock().UnixSeconds())));
    return Prefs::Get(store, Prefs::Idcu);
}

std::string Identifier::ForVendor() const {
    return owner_.GetEngine().GetDevice().Info().deviceId;
}

bool Identifier::TrackingEnabled() const {
    return Prefs::Get(owner_.GetEngine().GetStore(), Prefs::TrackingEnabled) == 1;
}

void Identifier::SetTrackingEnabled(bool enabled) {
    Prefs::Set(owner_.GetEngine().GetStore(), Prefs::TrackingEnabled, enabled ? 1 : 0);
}

std::string Identifier::HashMd5(std::string_view strToEncrypt) {
    return Md5Hex(strToEncrypt);
}

// --- Referrer -----------------------------------------------------------------------------------

Referrer::Referrer(Wickline& owner, std::function<void()> onReady)
    : onReferrerReady(std::move(onReady)), owner_(owner) {}

void Referrer::CompleteFind() {
    // Set before the callback, which tests this flag through IsReadyToAccess.
    isReferrerReady = true;
    if (onReferrerReady) onReferrerReady();
}

std::optional<Network> Referrer::GetNetwork() const {
    const rt::Store& store = owner_.GetEngine().GetStore();
    // A missing key means no network, so the caller gets an empty optional rather than the
    // preference's default cast to a Network.
    if (!store.HasKey(Prefs::Referrer.name)) return std::nullopt;
    return static_cast<Network>(Prefs::Get(store, Prefs::Referrer));
}

void Referrer::SetNetwork(Network network) {
    Prefs::Set(owner_.GetEngine().GetStore(), Prefs::Referrer, static_cast<int>(network));
}

// --- Accessor -----------------------------------------------------------------------------------

Accessor::Accessor(Wickline& owner) : owner_(owner) {
    rt::Engine& engine = owner.GetEngine();
    RETRY_THRESHOLD = IsPhone(engine.GetDevice().Info().platform) ? kPhoneRetries : kOtherRetries;
    url = engine.GetSettings().Get("access.url");
    std::optional<double> timeout = engine.GetSettings().GetNumber("access.timeout_seconds");
    // A timeout that is missing, zero or negative becomes 10 s.
    timeoutSeconds_ = timeout && *timeout > 0 ? *timeout : kDefaultTimeoutSeconds;
}

std::string Accessor::CountryCode() const {
    return owner_.GetEngine().GetDevice().Info().regionCode;
}

std::string Accessor::Platform() const {
    switch (owner_.GetEngine().GetDevice().Info().platform) {
        case rt::PlatformKind::Android:
            return "android";
        case rt::PlatformKind::IPhone:
            return "ios";
        case rt::PlatformKind::Desktop:
            break;
    }
    return "unknown";
}

std::string Accessor::ShortDate(int64_t utcTicks) {
    rt::CivilDate date = rt::DateOfTicks(utcTicks);
    char text[16];
    // Zero padding keeps the text at ten characters, such as 2024-03-07, so equal days compare as
    // equal strings.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

void Accessor::Access() {
    if (!DidAccessToday()) CreateFormAndPost();
}

bool Accessor::DidAccessToday() {
    rt::Engine& engine = owner_.GetEngine();
    std::string last = Prefs::Get(engine.GetStore(), Prefs::LastAccessDate);
    // The default value means that no date has been stored yet. This has to run before the form is
    // built, since access_type is chosen from isInstall.
    isInstall = last == Prefs::LastAccessDate.defaultValue;
    return ShortDate(engine.GetClock().UtcNowTicks()) == last;
}

void Accessor::CreateFormAndPost() {
    Identifier& identifier = *owner_.identifier;
    Referrer& referrer = *owner_.referrer;
    // Starts from an empty form, so fields of an earlier record cannot remain. Retries go straight
    // to PostAccess and send this form unchanged.
    form = {};
    form.AddField("cc", CountryCode());
    form.AddField("platform", Platform());
    form.AddField("package_name", owner_.GetEngine().GetDevice().Info().packageName);
    form.AddField("cuid", identifier.CustomUser());
    form.AddField("idfv", identifier.ForVendor());
    form.AddField("access_type", isInstall ? "install" : "access");
    // The advertising identifier goes into the form only while the stored tracking flag is on.
    if (identifier.TrackingEnabled()) form.AddField("idfa", identifier.ForAdvertising());
    // An empty optional never equals a Network, so with no stored referrer both fields are left
    // out.
    if (referrer.GetNetwork() == Network::Facebook) {
        form.AddField("network", "facebook");
        form.AddField("deeplink_content", referrer.ReferrerContent);
    }
    PostAccess();
}

void Accessor::PostAccess() {
    posting_ = true;
    // The response can arrive after the client is gone, so the completion checks the Ref and the
    // accessor first.
    rt::Ref<Wickline> client = &owner_;
    owner_.GetEngine().Web().PostForm(url, form, timeoutSeconds_,
                                      [client](const rt::WebResponse& response) {
                                          if (client && client->accessor)
                                              client->accessor->onWebRequestComplete(response);
                                      });
}

void Accessor::onWebRequestComplete(const rt::WebResponse& response) {
    rt::Engine& engine = owner_.GetEngine();
    std::string code = std::to_string(response.responseCode);
    if (!response.networkError && !response.httpError) {
        posting_ = false;
        engine.Log("[WICKLINE] SUCCESSFUL: " + code);
        Prefs::Set(engine.GetStore(), Prefs::LastAccessDate,
                   ShortDate(engine.GetClock().UtcNowTicks()));
        return;
    }
    // With a threshold of 1, the first failure finds a count of 0 and retries; the second finds 1
    // and stops.
    if (retryCount >= RETRY_THRESHOLD) {
        // The date stays unstored: the next start tries again.
        posting_ = false;
        return;
    }
    ++retryCount;
    engine.Log("[WICKLINE] ERROR: " + code);
    // posting_ stays true through the delay, so IsPosting also covers the wait between two posts.
    owner_.StartCoroutine(RetryDelay());
}

rt::Task Accessor::RetryDelay() {
    // Real time, so the retry still comes while the game's time scale is 0.
    co_await rt::WaitForSecondsRealtime{kRetrySeconds};
    PostAccess();
}

// --- Wickline -----------------------------------------------------------------------------------

void Wickline::Awake() {
    instance.Take(*this);
    Object().GetScene().DontDestroyOnLoad(Object());
}

void Wickline::initialize() {
    if (initialized_) return;
    initialized_ = true;
    GetEngine().Log("[WICKLINE] INIT");
    identifier = std::make_unique<Identifier>(*this, [this] { OnIdentifierReady(); });
    referrer = std::make_unique<Referrer>(*this, [this] { OnReferrerReady(); });
    // All three parts must exist before either is started: referrer->initialize() calls back at
    // once and, if the identifier has already answered, that call goes straight on to
    // accessor->Access().
    accessor = std::make_unique<Accessor>(*this);
    identifier->initialize();
    referrer->initialize();
}

std::string Wickline::CustomUserID() {
    // The id may be asked for before Start has run; the later initialize() then returns at its
    // first line.
    if (!identifier) initialize();
    return identifier ? identifier->CustomUser() : std::string();
}

void Wickline::TryToSetAccessReady() {
    if (IsReadyToAccess()) OnAccessReady();
}

bool Wickline::IsReadyToAccess() const {
    // The first part to become ready fails this test and does nothing more; the second passes it.
    return identifier && referrer && identifier->IsIdentifierReady() && referrer->IsReferrerReady();
}

void Wickline::OnAccessReady() {
    accessor->Access();
}

}  // namespace Kestrel
