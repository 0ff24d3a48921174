#pragma once
// Every key the game keeps in the persistent store, with its type and the value a read
// returns when the key is absent. Settings are stored inverted (0 = on) so that an absent
// key means on; truck ownership is stored as a value below 1 for owned.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fwd.h"

namespace Prefs {

struct IntKey {
    const char* name;
    int defaultValue;
};

struct StringKey {
    const char* name;
    const char* defaultValue;
    bool presenceTested;  // readers ask HasKey first; the default is never used
};

inline constexpr IntKey DayNum{"DayNum", 0};
inline constexpr IntKey FBDayNum{"FBDayNum", 1};
inline constexpr IntKey ThemeNum{"ThemeNum", 0};
inline constexpr IntKey FirstCheck{"FirstCheck", 0};
inline constexpr IntKey MiniNum{"MiniNum", 1};
inline constexpr IntKey MiniGameCnt{"MiniGameCnt", 0};
inline constexpr IntKey Money{"Money", 0};
inline constexpr IntKey LastTruckNum{"LastTruckNum", 0};
inline constexpr IntKey AudioState{"AudioState", 0};
inline constexpr IntKey VibrateState{"VibrateState", 0};
inline constexpr IntKey Total_IS{"Total_IS", 1};
inline constexpr IntKey Total_RV{"Total_RV", 1};
inline constexpr IntKey TrackingEnabled{"PREF_TRACKING_ENABLED", 1};
// Presence tested: an absent key means no install network is known.
inline constexpr IntKey Referrer{"PREF_REFERRER", 0};

inline constexpr StringKey RetentionStamp{"retentionStamp", "", true};
inline constexpr StringKey LastAccessDate{"PREF_LAST_ACCESS_DATE", "new", false};
inline constexpr StringKey Idcu{"PREF_IDCU", "", true};

inline constexpr int kTruckCount = 6;
inline constexpr int kTruckStateDefault = 1;
// "TruckState0".."TruckState5"; none for an index outside 0..5, so that a bad index never
// reads or writes another truck's ownership.
std::optional<std::string> TruckStateKey(int truckIndex);

int Get(const rt::Store& store, IntKey key);
void Set(rt::Store& store, IntKey key, int value);
std::string Get(const rt::Store& store, StringKey key);
void Set(rt::Store& store, StringKey key, std::string_view value);

// Every integer key, the six truck keys included (for the wipe and its tests).
std::vector<IntKey> AllIntKeys();
std::vector<StringKey> AllStringKeys();

}  // namespace Prefs
