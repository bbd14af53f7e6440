// The publisher's uninstall command, run through CreateProcessA and waited for.
#pragma once
#include "uninstall/session.h"

namespace uninstaller_app {

class ProcessRunner : public uninstall::CommandRunner {
public:
    std::optional<std::string> RunAndWait(const std::string& program, const std::string& commandLine) override;
};

}  // namespace uninstaller_app
