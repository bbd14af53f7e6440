// The regional role of the sandbox: the US English long date, the plain
// forms of short dates and times (2024-05-01, 09:05), the host's clock in
// UTC, and a single-byte code page unless a test names lead bytes.
#pragma once
#include <optional>
#include <set>
#include <string>

#include "platform/locale.h"

namespace platform::sandbox {

struct SandboxLocaleSettings {
    std::string DecimalSeparator = ".";
    // Bytes that begin a character of two; with any, the code page is
    // double-byte (a Far-East locale).
    std::set<unsigned char> LeadBytes;
    // A clock that stands still at this moment; none: the host's clock.
    std::optional<double> Now;
};

class SandboxLocale : public Locale {
public:
    SandboxLocaleSettings& Settings() { return settings_; }

    Result<std::string> LongDate(int32_t dayNumber) override;
    Result<std::string> ShortDate(double moment) override;
    Result<std::string> ShortTime(double moment) override;
    Result<std::string> DecimalSeparator() override;
    double LocalNow() override;
    bool DoubleByteCodePage() override { return !settings_.LeadBytes.empty(); }
    bool IsLeadByte(unsigned char byte) override { return settings_.LeadBytes.contains(byte); }

private:
    SandboxLocaleSettings settings_;
};

}  // namespace platform::sandbox
