#include "base/english_dates.h"

#include <cmath>

#include "base/day_numbers.h"

namespace base {

namespace {

std::string TwoDigits(int value) { return {char('0' + value / 10 % 10), char('0' + value % 10)}; }

}  // namespace

std::string EnglishLongDate(int32_t dayNumber) {
    static const char* const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    CivilDate date = CivilDateOf(dayNumber);
    return std::string(days[DayOfWeek(dayNumber)]) + ", " + months[date.Month - 1] + " " + std::to_string(date.Day) +
           ", " + std::to_string(date.Year);
}

std::string PlainDate(double moment) {
    CivilDate date = CivilDateOf(static_cast<int64_t>(std::floor(moment)));
    return std::to_string(date.Year) + "-" + TwoDigits(date.Month) + "-" + TwoDigits(date.Day);
}

std::string PlainTime(double moment) {
    double fraction = moment - std::floor(moment);
    int minutes = static_cast<int>(std::floor(fraction * 1440.0 + 0.5)) % 1440;
    return TwoDigits(minutes / 60) + ":" + TwoDigits(minutes % 60);
}

}  // namespace base
