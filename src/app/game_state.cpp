#include "app/game_state.h"

#include "app/script_driver.h"
#include "core/prefs.h"
#include "core/stage_manager.h"
#include "platform/engine.h"
#include "platform/io/json.h"
#include "services/ads_manager.h"
#include "services/wickline.h"

namespace app {

namespace {

void WriteStage(rt::JsonWriter& w) {
    const StageManager* s = StageManager::instance.Get();
    auto field = [&](const char* name, int value) {
        w.Key(name);
        if (s)
            w.Value(value);
        else
            w.Null();
    };
    field("dayNum", s ? s->dayNum : 0);
    field("fBDayNum", s ? s->fBDayNum : 0);
    field("themeNum", s ? s->themeNum : 0);
    field("miniNum", s ? s->miniNum : 0);
    field("firstCheck", s ? s->firstCheck : 0);
    w.Key("shown").BeginArray();
    if (s) {
        auto add = [&](const rt::GameObject* o) {
            if (o && o->ActiveInHierarchy()) w.Value(o->Path());
        };
        auto addAll = [&](const auto& objects) {
            for (const rt::GameObject* o : objects)
                add(o);
        };
        addAll(s->plates);
        addAll(s->grill);
        addAll(s->board);
        addAll(s->fried);
        addAll(s->juice);
        add(s->waffle);
        add(s->candy);
        addAll(s->boxSets);
        addAll(s->sakuraObj);
        addAll(s->themeBGObj);
        addAll(s->startThemeBGObj);
        add(s->trashTong);
    }
    w.EndArray();
}

void WriteEvents(rt::JsonWriter& w, const rt::AnalyticsSdk& sdk) {
    w.Key("events").BeginArray();
    for (const rt::AnalyticsSdk::LoggedEvent& e : sdk.Events())
        rt::AnalyticsSdk::WriteJson(w, e);
    w.EndArray();
}

void WriteAds(rt::JsonWriter& w, rt::AdSdk& sdk) {
    const AdsManager* ads = AdsManager::instance.Get();
    w.Key("ads").BeginObject();
    w.Key("interstitialLoaded").Value(ads && sdk.IsInterstitialReady(ads->interstitialAdUnitId));
    w.Key("rewardedLoaded").Value(ads && sdk.IsRewardedReady(ads->rewardedAdUnitId));
    w.Key("showing");
    switch (sdk.Showing()) {
        case rt::AdFormat::Interstitial:
            w.Value("interstitial");
            break;
        case rt::AdFormat::Rewarded:
            w.Value("rewarded");
            break;
        case rt::AdFormat::None:
            w.Null();
            break;
    }
    w.Key("bannerShown").Value(sdk.IsBannerShown());
    w.EndObject();
}

void WriteAccess(rt::JsonWriter& w, const rt::Store& store) {
    const Kestrel::Wickline* client = Kestrel::Wickline::instance.Get();
    const Kestrel::Accessor* accessor = client ? client->accessor.get() : nullptr;
    w.Key("access").BeginObject();
    w.Key("lastDate");
    if (store.HasKey(Prefs::LastAccessDate.name))
        w.Value(Prefs::Get(store, Prefs::LastAccessDate));
    else
        w.Null();
    w.Key("posting").Value(accessor && accessor->IsPosting());
    w.Key("retries").Value(accessor ? accessor->retryCount : 0);
    w.EndObject();
}

}  // namespace

void AddGameStateFields(ScriptDriver& driver, rt::Engine& engine) {
    driver.AddStateFields([&engine](rt::JsonWriter& w) {
        WriteStage(w);
        WriteEvents(w, engine.Analytics());
        WriteAds(w, engine.Ads());
        WriteAccess(w, engine.GetStore());
    });
}

}  // namespace app
