// The regional role through the Win32 API: GetDateFormatA, GetTimeFormatA
// and GetLocaleInfoA for the user, GetLocalTime, and the code page's
// double-byte rules.
#pragma once
#include "platform/locale.h"

namespace platform::win32 {

class Win32Locale : public Locale {
public:
    Result<std::string> LongDate(int32_t dayNumber) override;
    Result<std::string> ShortDate(double moment) override;
    Result<std::string> ShortTime(double moment) override;
    Result<std::string> DecimalSeparator() override;
    double LocalNow() override;
    bool DoubleByteCodePage() override;
    bool IsLeadByte(unsigned char byte) override;
};

}  // namespace platform::win32
