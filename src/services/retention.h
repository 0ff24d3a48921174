#pragma once
// The retention day: whole days since the local midnight of the first launch, stamped in the
// store under "retentionStamp" at the first launch and read back at every launch.

#include <cstdint>

#include "platform/scene/behaviour.h"

class Retention : public rt::Behaviour {
public:
    // The cached retention day; -1 until computed.
    int day = -1;

    // The retention day, computed on first use if it is not yet known.
    int Day();
    // Stores today's stamp unless one is stored (not flushed here).
    void StampDayZero();
    // Recomputes `day` from the stored stamp and the current local date-time.
    void UpdateDay();
    // The current local date-time with the hour set to `hour` and the minute to 0 (seconds
    // kept), in ticks.
    int64_t GetToday(int hour) const;

protected:
    void Awake() override;
};
