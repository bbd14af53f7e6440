// Dates and times written without a system to ask for the user's formats:
// the US English long date, and the plain forms of dates and times.
#pragma once
#include <cstdint>
#include <string>

namespace base {

// "Wednesday, May 1, 2024" for a day number (days since 30 December 1899).
std::string EnglishLongDate(int32_t dayNumber);

// "2024-05-01": the day of a moment (a day number with the time of day as
// its fraction).
std::string PlainDate(double moment);

// "09:05": the time of day of a moment, rounded to the minute.
std::string PlainTime(double moment);

}  // namespace base
