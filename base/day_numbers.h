// Day numbers: whole days since 30 December 1899, as the package's release
// date and the install log count them, in the proleptic Gregorian calendar.
#pragma once
#include <cstdint>
#include <optional>

namespace base {

struct CivilDate {
    int Year = 1899, Month = 12, Day = 30;
};

// The day number of 1 January 1970, where Unix time counts from.
inline constexpr int64_t UnixEpochDayNumber = 25569;

// The calendar date of any day number, before 1899 too.
CivilDate CivilDateOf(int64_t dayNumber);

// 0 for Sunday ... 6 for Saturday.
int DayOfWeek(int64_t dayNumber);

// The day number of a valid date of the years 1 to 9999; nothing for a day
// the calendar does not have (31 April, 29 February 1900).
std::optional<int32_t> DayNumberOf(int year, int month, int day);

}  // namespace base
