// One installation: what it reads (InstallationInputs, filled by start-up
// and the wizard), what it builds and leaves behind (InstallationState), and
// the pieces every step works with (Installation).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/decision_log.h"
#include "engine/log/install_log_file.h"
#include "engine/core/messages.h"
#include "engine/core/path_set.h"
#include "engine/core/product.h"
#include "engine/core/records.h"
#include "engine/core/restart_operations.h"
#include "engine/core/ui.h"
#include "folders/placeholders.h"
#include "package/components.h"
#include "package/filetable.h"
#include "package/filetypes.h"
#include "package/options.h"
#include "package/volumes.h"
#include "platform/host.h"

namespace engine {

struct InstallationInputs {
    package::Package& Package;  // open, for the file data blocks
    const std::vector<std::string>& Texts;
    package::FileTable& Files;                      // InstalledPaths is filled by the installation
    const std::vector<std::string>& TempFilePaths;  // of the start-up files, by file number
    std::vector<package::TComponent>& Components;
    const folders::SpecialFolders& SpecialFolders;
    const folders::SystemFolders& SystemFolders;  // WindowsFolder and WininitPath among them
    const folders::Placeholders& Placeholders;
    package::FinishOptions& Finish;  // the installation sets RestartNeeded (bit 0)
    const std::string& RegistryData;
    const package::FileTypeList& FileTypes;
    ProductIdentity Product;
    std::string WindowCaption;         // the title of the installation's message boxes
    DecisionLog* Decisions = nullptr;  // the diagnostic log, when the user asked for one
};

// How the file stage ended for one FileRecord.
enum class FileOutcome { Written, Skipped, Scheduled, Failed };

struct FileResult {
    std::string Path;
    FileOutcome Outcome = FileOutcome::Written;
    std::string WrittenPath;  // the temporary file when Scheduled
    uint16_t FileNumber = 0;
};

struct InstallationState {
    // Made before the run by the previous installation's reader, when there
    // is one; else the run starts them empty.
    std::string LogPath;
    std::optional<PathSet> OldFiles;
    std::optional<PathSet> RegistryLog;
    std::vector<std::string> PreviousInstallFolders;  // the previous log's folders

    // Built by the run.
    std::string AppFolder;
    std::vector<FileRecord> FileList;          // the uninstaller first, then ascending file numbers
    std::vector<ShortcutRecord> ShortcutList;  // in collection order, the uninstall shortcut last
    std::vector<UrlRecord> UrlList;
    std::vector<std::string> RegistrationList;
    PathSet CurrentPaths;
    std::vector<FileResult> FileResults;  // one per FileRecord handled, in the order handled (the data's)
    bool ErrorsOccurred = false;          // the user was asked about an error and went on
    bool LogWritten = false;              // a new install log is in place (or scheduled)
};

// Everything a step of the installation works with.
struct Installation {
    Installation(platform::Host& host, InstallationInputs& inputs, InstallationState& state, InstallationUi& ui)
        : Host(host),
          In(inputs),
          State(state),
          Ui(ui),
          Messages(inputs.Texts),
          Restart(host.Files, inputs.SystemFolders.WininitPath) {}

    platform::Host& Host;
    InstallationInputs& In;
    InstallationState& State;
    InstallationUi& Ui;
    const engine::Messages Messages;
    RestartOperations Restart;
    InstallLogFile* Log = nullptr;  // open from the creation of the log to its close

    void Note(const std::string& line) const {
        if (In.Decisions) In.Decisions->Note(line);
    }
    void SetRestartNeeded() { In.Finish.FinishFlags |= package::finish::RestartWindows; }
    bool RestartNeeded() const { return (In.Finish.FinishFlags & package::finish::RestartWindows) != 0; }
};

}  // namespace engine
