#include "apps/setup/program_services.h"
#include "apps/setup/windows_api.h"
#include "base/day_numbers.h"

namespace setup_app {

namespace {

constexpr double UnixEpochDay = 25569;  // 1 January 1970 as a day number

SYSTEMTIME SystemTimeOf(double moment) {
    int32_t day = int32_t(moment);
    base::CivilDate date = base::CivilDateOf(day);
    // Rounds to the nearest minute: a fraction of 0.75 gives 1080 minutes, which become 18:00
    // below.
    int minutes = int((moment - day) * 1440.0 + 0.5) % 1440;
    SYSTEMTIME time{};
    time.wYear = WORD(date.Year);
    time.wMonth = WORD(date.Month);
    time.wDay = WORD(date.Day);
    time.wHour = WORD(minutes / 60);
    time.wMinute = WORD(minutes % 60);
    return time;
}

// The local time now as a day number with the time as its fraction.
double LocalNow() {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    FILETIME file{};
    // The local clock reading is converted as it stands, with no time zone shift, so the result
    // stays in local time.
    SystemTimeToFileTime(&local, &file);
    ULARGE_INTEGER ticks{};
    ticks.LowPart = file.dwLowDateTime;
    ticks.HighPart = file.dwHighDateTime;
    // File times count 100 ns from 1601; 1970 is 11644473600 s later.
    double seconds = double(ticks.QuadPart) / 1e7 - 11644473600.0;
    return UnixEpochDay + seconds / 86400.0;
}

// The formatter returns its length with the terminating null included, or 0 on failure. The
// fallback is an argument, so it is worked out before the formatter runs.
template <typename Formatter>
std::string Formatted(Formatter format, double moment, std::string fallback) {
    SYSTEMTIME time = SystemTimeOf(moment);
    char text[128];
    int length = format(&time, text, int(sizeof text));
    if (length <= 0) return fallback;
    return std::string(text, size_t(length - 1));
}

}  // namespace

printing::PrintEnvironment UserPrintDates() {
    printing::PrintEnvironment plain = printing::PlainEnvironment("");
    printing::PrintEnvironment e = plain;
    e.Now = LocalNow;
    e.ShortDate = [plain](double moment) {
        return Formatted(
            [](const SYSTEMTIME* t, char* out, int size) {
                return GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, t, nullptr, out, size);
            },
            moment, plain.ShortDate(moment));
    };
    e.ShortTime = [plain](double moment) {
        return Formatted(
            [](const SYSTEMTIME* t, char* out, int size) {
                return GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, t, nullptr, out, size);
            },
            moment, plain.ShortTime(moment));
    };
    return e;
}

}  // namespace setup_app
