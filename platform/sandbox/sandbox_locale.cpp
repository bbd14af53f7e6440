/*
 * Answers locale queries with fixed English and plain date forms and with the values in settings_,
 * which a caller can change at any time.
 */
#include "platform/sandbox/sandbox_locale.h"

#include <ctime>

#include "base/day_numbers.h"
#include "base/english_dates.h"

namespace platform::sandbox {

Result<std::string> SandboxLocale::LongDate(int32_t dayNumber) { return base::EnglishLongDate(dayNumber); }

Result<std::string> SandboxLocale::ShortDate(double moment) { return base::PlainDate(moment); }

Result<std::string> SandboxLocale::ShortTime(double moment) { return base::PlainTime(moment); }

Result<std::string> SandboxLocale::DecimalSeparator() { return settings_.DecimalSeparator; }

double SandboxLocale::LocalNow() {
    if (settings_.Now) return *settings_.Now;
    // Days with the time as a fraction: 43200 seconds after midnight UTC add 0.5, which is noon.
    return static_cast<double>(base::UnixEpochDayNumber) + static_cast<double>(std::time(nullptr)) / 86400.0;
}

}  // namespace platform::sandbox
