#include "app/game_state.h"

#include "app/script_driver.h"
#include "core/stage_manager.h"
#include "platform/engine.h"
#include "platform/io/json.h"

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

}  // namespace

void AddGameStateFields(ScriptDriver& driver, rt::Engine& engine) {
    driver.AddStateFields([&engine](rt::JsonWriter& w) {
        WriteStage(w);
        WriteEvents(w, engine.Analytics());
    });
}

}  // namespace app
