/*
 * Reads the system time as ticks, converts between ticks and calendar dates, and packs local times
 * into a 64-bit form and back. The date functions are pure arithmetic; the two binary functions
 * ask the given Clock for the offset, so a round trip gives the same local time only if the zone
 * is unchanged.
 */
#include "platform/scene/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace rt {

namespace {
constexpr uint64_t kLocalMask = 0x8000000000000000ull;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
constexpr int64_t kTicksCeiling = 0x4000000000000000ll;

// Days from 0001-01-01 to the given date (Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    static const int cumulative[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    int64_t prev = y - 1;
    // Leap days of the completed years are added: 1970 gives 1969 * 365 + 492 - 19 + 4 = 719162
    // days.
    int64_t days = prev * 365 + prev / 4 - prev / 100 + prev / 400;
    // The month is clamped to 1..12 but the day is not: 32 January counts as 1 February.
    int mi = (m < 1 ? 1 : (m > 12 ? 12 : m)) - 1;
    days += cumulative[mi];
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (leap && mi >= 2) days += 1;
    return days + d - 1;
}
}  // namespace

int64_t SystemClock::UtcNowTicks() const {
    using namespace std::chrono;
    auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch());
    return kUnixEpochTicks + sinceEpoch.count() / 100;
}

int64_t SystemClock::LocalOffsetTicks(int64_t utcTicks) const {
    std::time_t t = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    // A failed conversion is treated as UTC.
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

int64_t DateTimeTicks(int year, int month, int day, int hour, int minute, int second) {
    return DaysFromCivil(year, month, day) * kTicksPerDay + hour * kTicksPerHour +
           minute * kTicksPerMinute + second * kTicksPerSecond;
}

CivilDate DateOfTicks(int64_t ticks) {
    // Days since 0001-01-01 turned into a date by whole 400-, 100-, 4- and 1-year cycles.
    int64_t days = ticks > 0 ? ticks / kTicksPerDay : 0;
    int64_t y400 = days / 146097, rest = days % 146097;
    // Capped at 3 because the last day of a 400-year cycle, rest 146096, would divide to 4 and
    // land in the next century. The single-year step is capped for the same reason, on 31 December
    // of a leap year.
    int64_t y100 = std::min<int64_t>(rest / 36524, 3);
    rest -= y100 * 36524;
    int64_t y4 = rest / 1461;
    rest %= 1461;
    int64_t y1 = std::min<int64_t>(rest / 365, 3);
    rest -= y1 * 365;
    int64_t year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    while (month < 11) {
        int length = lengths[month] + (month == 1 && leap ? 1 : 0);
        if (rest < length) break;
        rest -= length;
        ++month;
    }
    return {static_cast<int>(year), month + 1, static_cast<int>(rest) + 1};
}

int64_t ToBinaryLocal(int64_t localTicks, const Clock& clock) {
    // The offset is the one in force at that moment, found from the approximate UTC time.
    int64_t offset = clock.LocalOffsetTicks(localTicks - clock.LocalOffsetTicks(localTicks));
    int64_t utc = localTicks - offset;
    // A zone ahead of UTC makes the first hours of year 1 negative: local 0 at +1 h is
    // -36,000,000,000, stored as 2^62 minus that amount.
    if (utc < 0) utc += kTicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(utc) | kLocalMask);
}

int64_t FromBinaryLocal(int64_t binary, const Clock& clock) {
    auto bits = static_cast<uint64_t>(binary);
    if ((bits & kLocalMask) == 0) return static_cast<int64_t>(bits & kTicksMask);
    auto utc = static_cast<int64_t>(bits & kTicksMask);
    // Undoes the wrap. Only values within a day of 2^62 (about 4.61e18) count as negative; the
    // ticks of year 9999, about 3.16e18, stay well below.
    if (utc > kTicksCeiling - kTicksPerDay) utc -= kTicksCeiling;
    return utc + clock.LocalOffsetTicks(utc);
}

}  // namespace rt
