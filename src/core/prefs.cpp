/*
 * Reads and writes the store through typed keys, each carrying the default its reads pass along,
 * and builds the key lists. Truck keys are the exception: their names are made from an index, so
 * they are range-checked here.
 */
#include "core/prefs.h"

#include "platform/io/store.h"

namespace Prefs {

std::optional<std::string> TruckStateKey(int truckIndex) {
    if (truckIndex < 0 || truckIndex >= kTruckCount) return std::nullopt;
    return "TruckState" + std::to_string(truckIndex);
}

int Get(const rt::Store& store, IntKey key) {
    return store.GetInt(key.name, key.defaultValue);
}

void Set(rt::Store& store, IntKey key, int value) {
    store.SetInt(key.name, value);
}

std::string Get(const rt::Store& store, StringKey key) {
    return store.GetString(key.name, key.defaultValue);
}

void Set(rt::Store& store, StringKey key, std::string_view value) {
    store.SetString(key.name, value);
}

std::vector<IntKey> AllIntKeys() {
    // Truck keys are built at run time, so their names live in a static table.
    static const std::vector<std::string> truckNames = [] {
        std::vector<std::string> names;
        // The index stays within TruckStateKey's range, so the optional dereferenced here always
        // holds a name.
        for (int i = 0; i < kTruckCount; ++i)
            names.push_back(*TruckStateKey(i));
        return names;
    }();
    std::vector<IntKey> keys = {DayNum,      FBDayNum, ThemeNum,        FirstCheck, MiniNum,
                                MiniGameCnt, Money,    LastTruckNum,    AudioState, VibrateState,
                                Total_IS,    Total_RV, TrackingEnabled, Referrer};
    // The key keeps only a pointer into the string, so the table must outlive every returned list
    // and never change after it is built.
    for (const std::string& n : truckNames)
        keys.push_back({n.c_str(), kTruckStateDefault});
    return keys;
}

std::vector<StringKey> AllStringKeys() {
    return {RetentionStamp, LastAccessDate, Idcu};
}

}  // namespace Prefs
