// The diagnostic log of /LOG=FILE: one line per decision, each behind the
// time (UTC) it was taken at, in UTF-8 with CR LF line ends. It is written
// as the run goes, so a run that ends abruptly keeps what it had; others may
// read it meanwhile. It is the user's aid, not part of the installation: a
// write that fails ends the log, never the installation.
#pragma once
#include <memory>
#include <string>

#include "engine/decision_log.h"
#include "platform/host.h"

namespace startup {

// A message's paragraphs on one line; every other control character (a
// name or value from a package or a log may hold any) written as "\xNN", so
// that nothing that reaches the log can start a line of its own or act on a
// terminal that shows it.
std::string OnOneLine(const std::string& text);

class DiagnosticLog : public engine::DecisionLog {
public:
    // Creates the file (or empties it); raises base::EInOutError naming it.
    DiagnosticLog(platform::Host& host, const std::string& path);

    void Note(const std::string& line) override;

    // "2026-12-21 02:40:17.052" for a time in milliseconds since 1970.
    static std::string TimeStamp(int64_t millisecondsSinceEpoch);

private:
    platform::System& system_;
    std::unique_ptr<platform::WritableFile> file_;
};

}  // namespace startup
