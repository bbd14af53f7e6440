#include "base/day_numbers.h"

namespace base {

namespace {

// 30 December 1899 is day 693899 after 1 March of year 0: both conversions
// count from that March in 400-year eras of 146097 days, with March as the
// first month so that a leap day ends its year.
constexpr int64_t DayZeroFromMarchOfYearZero = 693899;
constexpr int64_t DaysPerEra = 146097;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

}  // namespace

CivilDate CivilDateOf(int64_t dayNumber) {
    int64_t days = dayNumber + DayZeroFromMarchOfYearZero;
    int64_t era = (days >= 0 ? days : days - (DaysPerEra - 1)) / DaysPerEra;
    int64_t dayOfEra = days - era * DaysPerEra;
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t monthIndex = (5 * dayOfYear + 2) / 153;  // 0 = March
    CivilDate d;
    d.Day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    d.Month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    d.Year = static_cast<int>(yearOfEra + era * 400 + (d.Month <= 2 ? 1 : 0));
    return d;
}

std::optional<int32_t> DayNumberOf(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    int64_t y = month <= 2 ? year - 1 : year;
    int64_t era = y / 400;
    int64_t yearOfEra = y - era * 400;
    int64_t monthIndex = month > 2 ? month - 3 : month + 9;  // 0 = March
    int64_t dayOfYear = (153 * monthIndex + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<int32_t>(era * DaysPerEra + dayOfEra - DayZeroFromMarchOfYearZero);
}

int DayOfWeek(int64_t dayNumber) {
    // Day 0, 30 December 1899, was a Saturday.
    int64_t weekday = (dayNumber + 6) % 7;
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

}  // namespace base
