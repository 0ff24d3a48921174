/*
 * Turns a stored first-launch stamp into a day count. Waking writes the stamp if none is stored
 * and then computes the day from it, so the stamp has to come first. Day() returns the cached
 * value and computes it only while it is still negative.
 */
#include "services/retention.h"

#include <charconv>
#include <string>

#include "core/prefs.h"
#include "platform/engine.h"
#include "platform/scene/clock.h"

namespace {

bool ParseStamp(const std::string& text, int64_t& out) {
    // The whole text must be one number: "12x" stops before its end and is refused.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

void Retention::Awake() {
    StampDayZero();
    UpdateDay();
}

int Retention::Day() {
    if (day < 0) UpdateDay();
    return day;
}

int64_t Retention::GetToday(int hour) const {
    int64_t now = GetEngine().GetClock().LocalNowTicks();
    int64_t intoDay = now % rt::kTicksPerDay;
    int64_t currentHour = intoDay / rt::kTicksPerHour;
    int64_t currentMinute = (intoDay % rt::kTicksPerHour) / rt::kTicksPerMinute;
    // At 14:35:20 with hour 0 this subtracts 14 hours and 35 minutes, giving 00:00:20 of the same
    // day.
    return now + (hour - currentHour) * rt::kTicksPerHour - currentMinute * rt::kTicksPerMinute;
}

void Retention::StampDayZero() {
    rt::Store& store = GetEngine().GetStore();
    if (store.HasKey(Prefs::RetentionStamp.name)) return;
    int64_t stamp = rt::ToBinaryLocal(GetToday(0), GetEngine().GetClock());
    Prefs::Set(store, Prefs::RetentionStamp, std::to_string(stamp));
}

void Retention::UpdateDay() {
    rt::Engine& engine = GetEngine();
    int64_t stamp = 0;
    if (!ParseStamp(Prefs::Get(engine.GetStore(), Prefs::RetentionStamp), stamp)) {
        // An unreadable stamp cannot count days; start counting again from today.
        engine.Log("retention: the stored first-launch stamp is unreadable; stamping today");
        // Written directly because StampDayZero leaves an existing key alone, even an unreadable
        // one.
        engine.GetStore().SetString(
            Prefs::RetentionStamp.name,
            std::to_string(rt::ToBinaryLocal(GetToday(0), engine.GetClock())));
        day = 0;
        return;
    }
    int64_t first = rt::FromBinaryLocal(stamp, engine.GetClock());
    // The division below drops part days: 47 hours after the stamp is day 1, 48 hours is day 2.
    int64_t elapsed = engine.GetClock().LocalNowTicks() - first;
    // A clock set back before the first launch would give negative days; report day 0.
    day = elapsed > 0 ? static_cast<int>(elapsed / rt::kTicksPerDay) : 0;
}
