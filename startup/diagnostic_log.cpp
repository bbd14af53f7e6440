#include "startup/diagnostic_log.h"

#include <chrono>
#include <cstdio>

#include "base/day_numbers.h"
#include "base/errors.h"

namespace startup {

namespace {

int64_t Now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string OnOneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '\r' || c == '\n') {
            if (!line.empty() && line.back() != ' ') line += ' ';
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            line += escaped;
        } else {
            line += c;
        }
    }
    return line;
}

DiagnosticLog::DiagnosticLog(platform::Host& host, const std::string& path) : system_(host.System) {
    auto opened = host.Files.OpenForWriting(path, platform::Disposition::CreateAlways, platform::share::Read);
    if (!opened)
        throw base::EInOutError(opened.error().Code,
                                "The diagnostic log " + path + " cannot be written:\r\r" + opened.error().Text);
    file_ = std::move(*opened);
}

void DiagnosticLog::Note(const std::string& line) {
    if (!file_) return;
    std::string text = TimeStamp(Now()) + "  " + system_.AnsiToUtf8(OnOneLine(line)) + "\r\n";
    if (!file_->Write(text.data(), static_cast<uint32_t>(text.size()))) file_.reset();
}

std::string DiagnosticLog::TimeStamp(int64_t milliseconds) {
    // Rounds down for times before 1970 too, so the time within the day is not negative: -1 gives
    // day -1 and 86399999 milliseconds, printed as 23:59:59.999.
    int64_t days = milliseconds >= 0 ? milliseconds / 86400000 : (milliseconds - 86399999) / 86400000;
    int64_t inDay = milliseconds - days * 86400000;
    base::CivilDate date = base::CivilDateOf(days + base::UnixEpochDayNumber);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02u:%02u:%02u.%03u", date.Year, date.Month, date.Day,
                  static_cast<unsigned>(inDay / 3600000), static_cast<unsigned>(inDay / 60000 % 60),
                  static_cast<unsigned>(inDay / 1000 % 60), static_cast<unsigned>(inDay % 1000));
    return stamp;
}

}  // namespace startup
