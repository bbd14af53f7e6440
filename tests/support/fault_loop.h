// The fault loop's driver: a small installation run again and again, with
// the 1st, 2nd, 3rd ... counted platform call failing, until a run meets no
// failure. After each run that met its failure the properties that must hold
// after any failure are checked against what the machine really holds (its
// host without faults): every message is the product's and names a file; no
// silent abort and no silently missing file; kept files, and files whose
// replacement failed, are byte-identical; a file written holds its data, in
// place or waiting for the restart; the install log is complete in form or
// absent; no temporary file is left over but those waiting for the restart.
// The machine is whatever host the loop gives: the sandbox, or the Win32
// layer under Wine.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/driver.h"
#include "engine/installation.h"
#include "engine/prepared_package.h"
#include "engine/scripted_answerer.h"
#include "platform/faults/fault_plan.h"
#include "platform/host.h"

namespace test_support {

// A machine laid out for one run; it lives until the run's checks are done.
class FaultMachine {
public:
    virtual ~FaultMachine() = default;
    virtual platform::Host& host() = 0;
    // After the installation, before the checks: what the scenario held open
    // is let go.
    virtual void AfterInstalling() {}
};

// A file the package installs.
struct InstalledFile {
    std::string Path;
    std::string NewData;
    // The data of the copy it replaces, which a failed replacement keeps.
    std::optional<std::string> OldData;
};

// A file the rules keep as it is.
struct KeptFile {
    std::string Path;
    std::string Data;
};

// One run's machine and what the scenario expects of it, in its paths.
struct FaultSetup {
    std::unique_ptr<FaultMachine> Machine;
    std::string SetupPath;  // the package on the machine
    std::vector<InstalledFile> Files;
    std::vector<KeptFile> Kept;
    std::string LogPath;
    // The folders where temporary files are written.
    std::vector<std::string> TemporaryFolders;
    // What the loop sets on the prepared package and the state before the
    // installation begins.
    std::function<void(engine::PreparedPackage&, engine::InstallationState&)> BeforeInstalling;
};

// What one run left, for the checks.
struct FaultRun {
    const FaultSetup& Setup;
    platform::Host& Machine;  // without faults
    engine::ScriptedAnswerer& Ui;
    engine::InstallationState& State;
    engine::InstallationInputs& Inputs;
    engine::InstallationResult Result;
    const platform::faults::FailedCall& Failed;
    std::string Where;  // the call that failed, for every message
};

struct FaultScenario {
    // A fresh machine laid out for one run.
    std::function<FaultSetup()> LayOut;
    std::string WindowCaption;
    bool Answer = true;  // to every question the installation asks
    // Volume requests answered before the prompt gives up.
    size_t VolumeRequestsAnswered = 10;
    std::string MessageStart;  // every message begins so
    // The names a message may give instead of a path.
    std::vector<std::string> FileNames;
    // A failure the installation may pass over without a word; none: any
    // that leaves a sound result.
    std::function<bool(const FaultRun&)> MayPassSilently;
};

// Runs the loop from call 1 until a run meets no failure, at most `limit`
// calls; returns the number of that last run.
uint64_t RunFaultLoop(const FaultScenario& scenario, uint64_t limit);

// One run with the n-th counted call failing; false when no call failed.
bool RunWithFailure(const FaultScenario& scenario, uint64_t n);

// A file operation the system does at its next start: in the registry's
// PendingFileRenameOperations, or in WININIT.INI's [Rename] section.
struct RestartOperation {
    std::string From;
    std::string To;  // empty: From is deleted
    bool ReplaceExisting = false;
};
std::vector<RestartOperation> RestartOperations(platform::Host& machine, const std::string& wininitPath);

}  // namespace test_support
