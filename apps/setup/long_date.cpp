/*
 * Splits a day number into calendar parts and has Windows write them in the user's long format,
 * with the English form as the fallback.
 */
#include "apps/setup/program_services.h"
#include "apps/setup/windows_api.h"
#include "base/day_numbers.h"
#include "wizard/long_date.h"

namespace setup_app {

std::string UserLongDate(int32_t dayNumber) {
    base::CivilDate date = base::CivilDateOf(dayNumber);
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(date.Year);
    time.wMonth = static_cast<WORD>(date.Month);
    time.wDay = static_cast<WORD>(date.Day);
    time.wDayOfWeek = static_cast<WORD>(wizard::DayOfWeek(dayNumber));
    char text[256];
    int length = GetDateFormatA(LOCALE_USER_DEFAULT, DATE_LONGDATE, &time, nullptr, text, sizeof text);
    if (length <= 0) return wizard::EnglishLongDate(dayNumber);
    // The returned length counts the terminating null, which must not become part of the string.
    return std::string(text, static_cast<size_t>(length - 1));
}

}  // namespace setup_app
