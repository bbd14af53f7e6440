/*
 * Converts between packed DOS date-times and time_t by way of a local-time tm, leaving the bit
 * packing to base.
 */
#include "platform/sandbox/dos_time.h"

#include "base/dos_time.h"

namespace platform::sandbox {

std::optional<std::time_t> TimeOfDosDateTime(uint32_t dosDateTime) {
    base::DateTimeParts parts = base::UnpackDosDateTime(dosDateTime);
    if (parts.Month < 1 || parts.Month > 12 || parts.Day < 1 || parts.Day > 31 || parts.Hour > 23 ||
        parts.Minute > 59 || parts.Second > 59)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = parts.Year - 1900;
    tm.tm_mon = parts.Month - 1;
    tm.tm_mday = parts.Day;
    tm.tm_hour = parts.Hour;
    tm.tm_min = parts.Minute;
    tm.tm_sec = parts.Second;
    // Lets mktime work out whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    std::time_t time = std::mktime(&tm);
    if (time == static_cast<std::time_t>(-1)) return std::nullopt;
    return time;
}

uint32_t DosDateTimeOfTime(std::time_t time) {
    std::tm tm{};
    localtime_r(&time, &tm);
    // tm_year counts from 1900, so 80 is 1980, the first year a DOS date can hold.
    if (tm.tm_year < 80) return base::PackDosDateTime({});
    return base::PackDosDateTime({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec});
}

}  // namespace platform::sandbox
