/*
 * Checks that a calendar date turned into ticks and back comes out as the same date at the edges
 * of months, years and leap cycles.
 */
#include "platform/scene/clock.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(ClockTest, EveryMomentOfADayFallsOnThatCalendarDate) {
    struct Case {
        int year, month, day;
    };
    // Year, month and leap-day edges of the 4-, 100- and 400-year cycles.
    const Case cases[] = {{1, 1, 1},     {1, 12, 31},    {4, 2, 29},     {100, 3, 1},
                          {1900, 2, 28}, {1900, 3, 1},   {1970, 1, 1},   {1999, 12, 31},
                          {2000, 2, 29}, {2000, 12, 31}, {2024, 2, 29},  {2026, 6, 1},
                          {2100, 2, 28}, {2100, 3, 1},   {2400, 12, 31}, {9999, 12, 31}};
    // 1900 and 2100 have no 29 February, so 1 March follows the 28th, while 2000 and 2400 do have
    // one and their 31 December is day 366.
    for (const Case& c : cases) {
        // The first and last tick of the day; a slip of one tick at either end would land on a
        // neighbouring date.
        for (int64_t into : {int64_t{0}, kTicksPerDay - 1}) {
            CivilDate date = DateOfTicks(DateTimeTicks(c.year, c.month, c.day) + into);
            EXPECT_EQ(date.year, c.year) << c.year << "-" << c.month << "-" << c.day;
            EXPECT_EQ(date.month, c.month) << c.year << "-" << c.month << "-" << c.day;
            EXPECT_EQ(date.day, c.day) << c.year << "-" << c.month << "-" << c.day;
        }
    }
    // Ticks below zero are held at the first date, year 1, month 1, day 1: 10000 + 100 + 1 =
    // 10101.
    CivilDate before = DateOfTicks(-5);
    EXPECT_EQ(before.year * 10000 + before.month * 100 + before.day, 10101);
}

}  // namespace
}  // namespace rt
