// What `vpack try` prints after an installation.
#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/driver.h"
#include "engine/scripted_answerer.h"
#include "engine/prepared_package.h"

namespace vpack {

// A shortcut or internet shortcut of the installation, and whether its file
// is there afterwards.
struct MadeShortcut {
    std::string Path;
    std::string Target;  // the target's file name, or the web address
    bool Internet = false;
    bool Made = false;
};

struct TryReport {
    const engine::PreparedPackage& Package;
    const engine::InstallationState& State;
    const engine::ScriptedAnswerer& Ui;
    engine::InstallationResult Result;
    // Regedit lines, each key's header before its values; none: not known.
    std::optional<std::vector<std::string>> RegistryChanges;
    std::vector<std::string> RestartOperations;
    // One line per COM server whose self-registration was recorded (and not
    // run); none: not known.
    std::optional<std::vector<std::string>> ComServers = std::nullopt;
    std::vector<MadeShortcut> Shortcuts = {};
    // What the text report prints first and last.
    std::string PackagePath = {}, SandboxRoot = {}, RegistryFile = {}, RestartFile = {};
    std::vector<std::string> PreviousInstallation = {};
};

void PrintComponents(std::ostream& out, const std::vector<package::TComponent>& components);
void PrintTryReport(std::ostream& out, const TryReport& report);
// "installed", "installed, with errors", "aborted", with the restart.
std::string ResultText(const TryReport& report);
// The same report as one JSON object (texts converted to UTF-8).
std::string TryReportJson(const TryReport& report);

// The keys and values of `after` that `before` lacks (two regedit exports),
// each changed value under its key's header.
std::vector<std::string> RegistryChanges(const std::string& before, const std::string& after);

}  // namespace vpack
