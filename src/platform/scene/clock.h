#pragma once
// The wall clock: the current moment in 100-nanosecond ticks since 0001-01-01 00:00 UTC, and
// the local time zone's offset from UTC. The game reads it for calendar days (the retention
// day, the daily access report); tests use FakeClock to move between days.

#include <cstdint>

namespace rt {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
// Ticks of 1970-01-01 00:00 UTC.
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

class Clock {
public:
    virtual ~Clock() = default;
    // The current moment in UTC ticks.
    virtual int64_t UtcNowTicks() const = 0;
    // Offset of local time from UTC at a given UTC moment (local = utc + offset).
    virtual int64_t LocalOffsetTicks(int64_t utcTicks) const = 0;

    // The current local date-time in ticks.
    int64_t LocalNowTicks() const {
        int64_t utc = UtcNowTicks();
        return utc + LocalOffsetTicks(utc);
    }
    // Whole seconds since 1970-01-01 00:00 UTC.
    int64_t UnixSeconds() const { return (UtcNowTicks() - kUnixEpochTicks) / kTicksPerSecond; }
};

// The machine's clock and time zone.
class SystemClock : public Clock {
public:
    int64_t UtcNowTicks() const override;
    int64_t LocalOffsetTicks(int64_t utcTicks) const override;
};

// The machine's clock moved by a fixed number of ticks, in the machine's time zone: a run that
// starts on another day (demos of calendar days) and then goes on in real time.
class ShiftedClock : public SystemClock {
public:
    explicit ShiftedClock(int64_t shiftTicks) : shift_(shiftTicks) {}
    int64_t UtcNowTicks() const override { return SystemClock::UtcNowTicks() + shift_; }

private:
    int64_t shift_;
};

// A clock that stands still until told otherwise.
class FakeClock : public Clock {
public:
    FakeClock(int64_t utcTicks, int64_t offsetTicks) : utc_(utcTicks), offset_(offsetTicks) {}
    int64_t UtcNowTicks() const override { return utc_; }
    int64_t LocalOffsetTicks(int64_t) const override { return offset_; }
    void SetUtcTicks(int64_t utc) { utc_ = utc; }
    void Advance(int64_t ticks) { utc_ += ticks; }
    void SetOffsetTicks(int64_t offset) { offset_ = offset; }

private:
    int64_t utc_;
    int64_t offset_;
};

// Ticks of a calendar date and time (proleptic Gregorian, no time zone).
int64_t DateTimeTicks(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// A calendar date (proleptic Gregorian).
struct CivilDate {
    int year = 1, month = 1, day = 1;
};
// The calendar date a moment in ticks falls on (ticks before 0001-01-01 count as that day).
CivilDate DateOfTicks(int64_t ticks);

// The 64-bit binary form of a local date-time as the retention stamp stores it: bit 63 set
// (local kind) and, in bits 0..61, the moment in UTC ticks (local ticks minus the offset),
// wrapped into 62 bits when negative.
int64_t ToBinaryLocal(int64_t localTicks, const Clock& clock);
// Reads such a form back as local ticks. A value without the local bit (a UTC or unspecified
// date-time) gives its ticks as they are, since day arithmetic on them ignores the kind.
int64_t FromBinaryLocal(int64_t binary, const Clock& clock);

}  // namespace rt
