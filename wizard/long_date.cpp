#include "wizard/long_date.h"

#include "base/day_numbers.h"

namespace wizard {

int DayOfWeek(int32_t dayNumber) {
    // Day 0, 30 December 1899, was a Saturday.
    int64_t weekday = (static_cast<int64_t>(dayNumber) + 6) % 7;
    // C++ remainders keep the dividend's sign, so days before the epoch need a week added: day -7
    // gives -1, then 6, Saturday.
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

std::string EnglishLongDate(int32_t dayNumber) {
    static const char* const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    base::CivilDate date = base::CivilDateOf(dayNumber);
    return std::string(days[DayOfWeek(dayNumber)]) + ", " + months[date.Month - 1] + " " + std::to_string(date.Day) +
           ", " + std::to_string(date.Year);
}

}  // namespace wizard
