// Day numbers both ways: what the release date, the install log and the
// diagnostic log's time stamps are counted in.
#include <gtest/gtest.h>

#include <tuple>

#include "base/day_numbers.h"

namespace {

TEST(DayNumbers, KnownDaysBothWays) {
    // Day 0 is 30 December 1899 and earlier days are negative. 1900 was no leap year, so 28
    // February (60) is followed directly by 1 March (61), while 2000 did have a 29 February.
    struct Case {
        int32_t Day;
        int Year, Month, DayOfMonth;
    } cases[] = {
        {0, 1899, 12, 30},
        {2, 1900, 1, 1},
        {60, 1900, 2, 28},
        {61, 1900, 3, 1},
        {36585, 2000, 2, 29},
        {37685, 2003, 3, 5},
        {45413, 2024, 5, 1},
        {-1, 1899, 12, 29},
        {-693593, 1, 1, 1},
        {2958465, 9999, 12, 31},
        {static_cast<int32_t>(base::UnixEpochDayNumber), 1970, 1, 1},
    };
    for (const Case& c : cases) {
        base::CivilDate date = base::CivilDateOf(c.Day);
        EXPECT_EQ(std::tie(date.Year, date.Month, date.Day), std::tie(c.Year, c.Month, c.DayOfMonth)) << c.Day;
        // DayNumberOf gives an optional; an empty one compares unequal to the day, so a refused
        // date fails the check without being dereferenced.
        EXPECT_EQ(base::DayNumberOf(c.Year, c.Month, c.DayOfMonth), c.Day) << c.Day;
    }
}

TEST(DayNumbers, OnlyDaysTheCalendarHasGetANumber) {
    // Only the first entry spells out std::tuple, which fixes the list's element type for the bare
    // braces after it. The last two rows lie just outside the years 1 to 9999.
    for (auto [y, m, d] : {std::tuple{2003, 2, 29},
                           {1900, 2, 29},
                           {2003, 13, 1},
                           {2003, 0, 1},
                           {2003, 4, 31},
                           {2003, 1, 0},
                           {0, 1, 1},
                           {10000, 1, 1}})
        EXPECT_FALSE(base::DayNumberOf(y, m, d)) << y << "-" << m << "-" << d;
}

// Every day from year 1 to year 9999 comes back as the same number.
TEST(DayNumbers, EveryDayRoundTrips) {
    int32_t first = *base::DayNumberOf(1, 1, 1), last = *base::DayNumberOf(9999, 12, 31);
    // Both ends count, which makes 2958465 + 693593 + 1 = 3652059 days. ASSERT stops at the first
    // mismatch, so a broken conversion does not report millions of them.
    for (int32_t day = first; day <= last; ++day) {
        base::CivilDate date = base::CivilDateOf(day);
        ASSERT_EQ(base::DayNumberOf(date.Year, date.Month, date.Day), day)
            << date.Year << "-" << date.Month << "-" << date.Day;
    }
}

}  // namespace
