#include "engine/driver.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "base/ansi.h"
#include "engine/abort.h"
#include "engine/app_folder_check.h"
#include "engine/collection.h"
#include "engine/core/folder_creation.h"
#include "engine/core/path_text.h"
#include "engine/file_stage.h"
#include "engine/leftovers.h"
#include "engine/log/install_log.h"
#include "engine/log/log_path.h"
#include "package/volume_seal.h"

namespace engine {

namespace {

constexpr const char* UninstallerName = "\\UnVantle.exe";
constexpr const char* UninstallShortcutPath = "%APPMENU%\\UnVantle.lnk";

void AddUninstaller(Installation& installation) {
    package::FileTable& table = installation.In.Files;
    if (table.Count() == 0) throw base::EDamagedPackage("The package has no files, not even its uninstaller.");
    auto number = static_cast<uint16_t>(table.UninstallerNumber());
    FileRecord uninstaller{installation.In.SystemFolders.WindowsFolder + UninstallerName, number, true, 1, false};
    table.InstalledPaths[number] = uninstaller.Path;
    std::vector<FileRecord>& list = installation.State.FileList;
    list.insert(list.begin(), std::move(uninstaller));
}

void AddUninstallShortcut(Installation& installation) {
    std::string link = installation.In.Placeholders.Expand(UninstallShortcutPath).Path;
    if (link.starts_with('%')) return;  // no menu folder defined
    const std::string& title = installation.In.Product.ProductTitle;
    ShortcutRecord shortcut;
    shortcut.Target = static_cast<uint16_t>(installation.In.Files.UninstallerNumber());
    shortcut.LinkPath = link;
    shortcut.Arguments = "\"" + installation.State.LogPath + "\"";
    shortcut.Name = installation.Messages.Format(item::UninstallName, title);
    shortcut.Description = installation.Messages.Format(item::UninstallDescription, title);
    installation.State.ShortcutList.push_back(std::move(shortcut));
}

// Everything before the log exists.
void Prepare(Installation& installation) {
    // A signature of the first file covers the other volumes through their
    // seal: every one is checked before anything is written.
    package::CheckSignedVolumes(installation.In.Package, installation.Host.Files);
    InstallationState& state = installation.State;
    if (!state.RegistryLog) state.RegistryLog.emplace();
    state.AppFolder = ChooseAppFolder(installation.In.Placeholders, installation.In.SystemFolders.WindowsFolder);
    // A package without an application folder keeps its log in the Windows
    // folder; a folder the package or the user named must be the product's.
    if (installation.In.Placeholders.AppFolder()) RefuseSharedAppFolder(state.AppFolder, installation.In.SystemFolders);
    state.LogPath = ChooseLogPath(installation.Host.Files, installation.Restart, state.AppFolder, state.LogPath);
    CollectedEntries collected = CollectSelectedComponents(installation.In.Components, installation.In.Files);
    state.FileList = std::move(collected.FileList);
    state.ShortcutList = std::move(collected.ShortcutList);
    state.UrlList = std::move(collected.UrlList);
    AddUninstaller(installation);
    if (installation.In.Finish.UninstallShortcut) AddUninstallShortcut(installation);
    EnsureFolder(installation.Host.Files, installation.Messages, state.AppFolder);
}

// The messages of a stage's failures, in the order they happened.
using Failures = std::vector<std::string>;

// Runs `step`, adding the message of an exception it raises to `failures`;
// the user's refusal adds nothing. False when it raised.
bool Attempt(const std::function<void()>& step, Failures& failures) {
    try {
        step();
        return true;
    } catch (const EAbortInstallation&) {
    } catch (const std::exception& e) {
        failures.push_back(e.what());
    }
    return false;
}

// Asks about each failure in turn; a No raises EAbortInstallation.
void AskAbout(Installation& installation, const Failures& failures) {
    for (const std::string& message : failures) AskContinue(installation, message);
}

// A stage that fails ends its section and asks whether to go on with the
// next stage; a No given inside the stage skips its rest without asking again.
// The log is written out at the section's end, so that a failing log write
// is told here too, where it happens.
void GuardStage(Installation& installation, const std::function<void()>& body,
                const std::function<void()>& onFailure = {}) {
    Failures failures;
    if (Attempt(body, failures)) return;
    Attempt(
        [&] {
            if (onFailure) onFailure();
            installation.Log->EndSection();
        },
        failures);
    AskAbout(installation, failures);
}

// The registry stage ends its own section, also when the package's values fail: the
// lines gathered so far (those carried over from the previous installation
// among them) and the installation's registration are kept, or the next
// update and the uninstaller would lose them. The failures are told
// afterwards, for the user to be asked.
void GuardRegistryStage(Installation& installation, const StageParts& later) {
    Failures failures;
    if (later.Registry) {
        Attempt(
            [&] {
                if (installation.In.RegistryData.empty()) return;
                ProgressRow& row = installation.Ui.AddStageRow(installation.Messages.Text(item::RegistryRow));
                row.SetMaximum(static_cast<int64_t>(installation.In.RegistryData.size()));
                later.Registry->WriteRegistry(installation, row);
            },
            failures);
        Attempt([&] { later.Registry->RegisterInstallation(installation); }, failures);
    }
    Attempt(
        [&] {
            for (const std::string& line : *installation.State.RegistryLog) installation.Log->WriteLine(line);
            installation.Log->EndSection();
        },
        failures);
    AskAbout(installation, failures);
}

void RunFileTypeStage(Installation& installation, const StageParts& later) {
    const package::FileTypeList& types = installation.In.FileTypes;
    if (later.FileTypes && !types.empty()) {
        ProgressRow& row = installation.Ui.AddStageRow(installation.Messages.Text(item::FileTypesRow));
        row.SetMaximum(static_cast<int64_t>(types.size()));
        later.FileTypes->RegisterFileTypes(installation, row);
    }
    installation.Log->EndSection();
}

// The self-registration of files: every error of a single registration is
// passed over.
void RunRegistration(Installation& installation, const StageParts& later) {
    if (later.Com) {
        for (const std::string& path : installation.State.RegistrationList) {
            try {
                if (base::AnsiSameText(ExtensionOf(path), ".tlb")) {
                    later.Com->RegisterTypeLibrary(installation, path);
                    installation.Log->WriteLine(path);
                } else if (later.Com->RegisterComServer(installation, path)) {
                    installation.Log->WriteLine(path);
                }
            } catch (const std::exception&) {
            }
        }
    }
    installation.Log->EndSection();
}

void RunStages(Installation& installation, const StageParts& later) {
    InstallationInputs& in = installation.In;
    WriteLogHeader(*installation.Log, in.Product, in.Texts, UninstallCommand(in.Finish, in.Files));
    WriteFolderSection(*installation.Log, in.SpecialFolders);
    WriteComponentSection(*installation.Log, in.Components);
    installation.Log->Flush();
    if (later.SharedDlls) later.SharedDlls->Open(installation);
    auto closeSharedDlls = [&] {
        if (later.SharedDlls) later.SharedDlls->Close();
    };
    // Left-overs kept outside the owned folders stay in the files section,
    // also when the stage fails.
    GuardStage(
        installation,
        [&] {
            RunFileStage(installation, later);
            closeSharedDlls();
            CarryForeignLeftovers(installation);
            installation.Log->EndSection();
        },
        [&] {
            closeSharedDlls();
            CarryForeignLeftovers(installation);
        });
    GuardRegistryStage(installation, later);
    GuardStage(installation, [&] { RunFileTypeStage(installation, later); });
    RemoveLeftovers(installation, later);
    // Its own failures are passed over; only the log's writing can fail here.
    GuardStage(installation, [&] { RunRegistration(installation, later); });
}

// A log that could not be written is dropped; when no log is left at its
// place, the registration would point the next setup and the uninstaller at
// nothing, and is withdrawn.
void WithdrawRegistrationWithoutLog(Installation& installation, const StageParts& later) {
    if (!later.Registry || installation.Host.Files.FileExists(installation.State.LogPath)) return;
    try {
        later.Registry->WithdrawRegistration(installation);
    } catch (const std::exception&) {
        // The log's own failure is what the user was told.
    }
}

void CloseLog(Installation& installation, InstallLogFile& log, const StageParts& later) {
    installation.Log = nullptr;
    std::optional<Placement> placement;
    try {
        placement = log.Close(installation.Restart);
    } catch (...) {
        WithdrawRegistrationWithoutLog(installation, later);
        throw;
    }
    installation.State.LogWritten = placement.has_value();
    if (!placement) WithdrawRegistrationWithoutLog(installation, later);
    if (placement && placement->Scheduled) installation.SetRestartNeeded();
}

// From the log's creation to its closing: the log is open, whatever happens
// in between.
void RunWithLog(Installation& installation, const StageParts& later) {
    InstallLogFile log(installation.Host.Files, installation.Messages, installation.State.LogPath);
    installation.Log = &log;
    try {
        RunStages(installation, later);
    } catch (...) {
        try {
            CloseLog(installation, log, later);
        } catch (const std::exception&) {
            // The failure that ended the installation is the one reported.
        }
        throw;
    }
    CloseLog(installation, log, later);
}

std::string FinalErrorText(Installation& installation, const std::string& message) {
    try {
        return installation.Messages.FinalError(installation.In.Product.ProductTitle, message);
    } catch (const std::exception&) {
        return message;  // item::ErrorIntroduction itself is unusable
    }
}

}  // namespace

InstallationResult RunInstallation(platform::Host& host, InstallationInputs& inputs, InstallationState& state,
                                   InstallationUi& ui, const StageParts& later) {
    Installation installation(host, inputs, state, ui);
    try {
        Prepare(installation);
        RunWithLog(installation, later);
        ui.RemoveStageRows();
        return InstallationResult::Done;
    } catch (const base::EAbort&) {
        ui.RemoveStageRows();
    } catch (const std::exception& e) {
        ui.RemoveStageRows();
        ui.ShowError(inputs.WindowCaption, FinalErrorText(installation, e.what()));
    } catch (...) {
        ui.RemoveStageRows();
        ui.ShowError(inputs.WindowCaption, FinalErrorText(installation, "An unknown error occurred."));
    }
    return InstallationResult::Aborted;
}

}  // namespace engine
