// The installation's decisions as they are taken, for the setup's diagnostic
// log (/LOG=FILE): which file was written, skipped and why, scheduled for the
// restart or failed, every registry value, shortcut and registration. The
// install log records what an update and the uninstaller need; this records
// why, for the person who has to find out what happened.
#pragma once
#include <string>

namespace engine {

class DecisionLog {
public:
    virtual ~DecisionLog() = default;
    // One decision, in the system's ANSI code page, without a line end.
    virtual void Note(const std::string& line) = 0;
};

}  // namespace engine
