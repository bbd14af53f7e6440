// The regional part of the operating-system interface: how the user's
// settings write dates, times and numbers, the local clock, and the
// double-byte rules of the system's code page. Moments are day numbers
// (days since 30 December 1899) with the time of day as their fraction.
#pragma once
#include <cstdint>
#include <string>

#include "platform/oserror.h"

namespace platform {

class Locale {
public:
    virtual ~Locale() = default;
    // GetDateFormatA with the user's long date format (DATE_LONGDATE).
    [[nodiscard]] virtual Result<std::string> LongDate(int32_t dayNumber) = 0;
    // GetDateFormatA with the user's short date format (DATE_SHORTDATE).
    [[nodiscard]] virtual Result<std::string> ShortDate(double moment) = 0;
    // GetTimeFormatA with the user's time format, hours and minutes
    // (TIME_NOSECONDS).
    [[nodiscard]] virtual Result<std::string> ShortTime(double moment) = 0;
    // GetLocaleInfoA's LOCALE_SDECIMAL for the user; empty when none is set.
    [[nodiscard]] virtual Result<std::string> DecimalSeparator() = 0;
    // GetLocalTime, to the millisecond.
    virtual double LocalNow() = 0;
    // GetSystemMetrics(SM_DBCSENABLED): the system's code page is double-byte.
    virtual bool DoubleByteCodePage() = 0;
    // IsDBCSLeadByte: the byte begins a character of two in the system's code page.
    virtual bool IsLeadByte(unsigned char byte) = 0;
};

}  // namespace platform
