#include "platform/win32/win32_locale.h"

#include "base/day_numbers.h"
#include "platform/win32/windows_api.h"

namespace platform::win32 {

namespace {

// File times count 100 ns from 1601; 1970 is 11644473600 s later.
constexpr double FileTimeUnixOffsetSeconds = 11644473600.0;

SYSTEMTIME SystemTimeOf(double moment) {
    auto day = static_cast<int32_t>(moment);
    base::CivilDate date = base::CivilDateOf(day);
    int minutes = static_cast<int>((moment - day) * 1440.0 + 0.5) % 1440;
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(date.Year);
    time.wMonth = static_cast<WORD>(date.Month);
    time.wDay = static_cast<WORD>(date.Day);
    time.wDayOfWeek = static_cast<WORD>(base::DayOfWeek(day));
    time.wHour = static_cast<WORD>(minutes / 60);
    time.wMinute = static_cast<WORD>(minutes % 60);
    return time;
}

// The text a formatter wrote, or the failure it reports (0 characters).
template <typename Formatter>
Result<std::string> Formatted(const char* what, Formatter format) {
    char text[256];
    int length = format(text, static_cast<int>(sizeof text));
    if (length <= 0) return LastError(std::string("write the ") + what, "");
    return std::string(text, static_cast<size_t>(length - 1));
}

}  // namespace

Result<std::string> Win32Locale::LongDate(int32_t dayNumber) {
    SYSTEMTIME time = SystemTimeOf(dayNumber);
    return Formatted("long date", [&](char* out, int size) {
        return GetDateFormatA(LOCALE_USER_DEFAULT, DATE_LONGDATE, &time, nullptr, out, size);
    });
}

Result<std::string> Win32Locale::ShortDate(double moment) {
    SYSTEMTIME time = SystemTimeOf(moment);
    return Formatted("short date", [&](char* out, int size) {
        return GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, out, size);
    });
}

Result<std::string> Win32Locale::ShortTime(double moment) {
    SYSTEMTIME time = SystemTimeOf(moment);
    return Formatted("short time", [&](char* out, int size) {
        return GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &time, nullptr, out, size);
    });
}

Result<std::string> Win32Locale::DecimalSeparator() {
    return Formatted("decimal separator", [](char* out, int size) {
        return GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, out, size);
    });
}

double Win32Locale::LocalNow() {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    FILETIME file{};
    SystemTimeToFileTime(&local, &file);
    ULARGE_INTEGER ticks{};
    ticks.LowPart = file.dwLowDateTime;
    ticks.HighPart = file.dwHighDateTime;
    double seconds = static_cast<double>(ticks.QuadPart) / 1e7 - FileTimeUnixOffsetSeconds;
    return static_cast<double>(base::UnixEpochDayNumber) + seconds / 86400.0;
}

bool Win32Locale::DoubleByteCodePage() { return GetSystemMetrics(SM_DBCSENABLED) != 0; }

bool Win32Locale::IsLeadByte(unsigned char byte) { return IsDBCSLeadByte(byte) != 0; }

}  // namespace platform::win32
