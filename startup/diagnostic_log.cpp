#include "startup/diagnostic_log.h"

#include <chrono>
#include <cstdio>

#include "base/errors.h"

namespace startup {

namespace {

// Days since 1970-01-01 as a civil date (the proleptic Gregorian calendar).
void CivilDate(int64_t days, int& year, unsigned& month, unsigned& day) {
    days += 719468;
    int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    unsigned shifted = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    month = shifted < 10 ? shifted + 3 : shifted - 9;
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

int64_t Now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string OnOneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        bool lineEnd = c == '\r' || c == '\n';
        if (!lineEnd) line += c;
        else if (!line.empty() && line.back() != ' ') line += ' ';
    }
    return line;
}

DiagnosticLog::DiagnosticLog(platform::Host& host, const std::string& path) : system_(host.System) {
    auto opened = host.Files.OpenForWriting(path, platform::Disposition::CreateAlways, platform::share::Read);
    if (!opened)
        throw base::EInOutError(opened.error().Code, "The diagnostic log " + path + " cannot be written:\r\r" +
                                                         opened.error().Text);
    file_ = std::move(*opened);
}

void DiagnosticLog::Note(const std::string& line) {
    if (!file_) return;
    std::string text = TimeStamp(Now()) + "  " + system_.AnsiToUtf8(OnOneLine(line)) + "\r\n";
    if (!file_->Write(text.data(), static_cast<uint32_t>(text.size()))) file_.reset();
}

std::string DiagnosticLog::TimeStamp(int64_t milliseconds) {
    int64_t days = milliseconds >= 0 ? milliseconds / 86400000 : (milliseconds - 86399999) / 86400000;
    int64_t inDay = milliseconds - days * 86400000;
    int year;
    unsigned month, day;
    CivilDate(days, year, month, day);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02u-%02u %02u:%02u:%02u.%03u", year, month, day,
                  static_cast<unsigned>(inDay / 3600000), static_cast<unsigned>(inDay / 60000 % 60),
                  static_cast<unsigned>(inDay / 1000 % 60), static_cast<unsigned>(inDay % 1000));
    return stamp;
}

}  // namespace startup
