#include "engine/file_stage.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <system_error>

#include "base/ansi.h"
#include "engine/abort.h"
#include "engine/core/path_text.h"
#include "engine/extraction.h"
#include "engine/overwrite_rules.h"

namespace engine {

namespace {

const char* SkipWhy(SkipReason reason) {
    switch (reason) {
        case SkipReason::NeverReplaced: return "an existing file is never replaced";
        case SkipReason::NotOlder: return "the existing file is not older";
        case SkipReason::Identical: return "the existing file is identical";
        case SkipReason::None: break;
    }
    return "";
}

void NoteOutcome(const Installation& installation, const FileResult& result) {
    switch (result.Outcome) {
        case FileOutcome::Written: installation.Note("file written: " + result.Path); break;
        case FileOutcome::Scheduled:
            installation.Note("file in use, replaced at the next restart: " + result.Path + " (waiting as " +
                              result.WrittenPath + ")");
            break;
        default: break;
    }
}

// The guarded part for one file: the skip test, the installation, the
// shared-DLL counter. `result` starts as Failed and tells what was done.
void HandleFile(Installation& installation, ExtractionContext& extraction, const FileRecord& record,
                const StageParts& later, FileResult& result) {
    const package::FileTable& table = installation.In.Files;
    // Whether a file was there before matters only to a file of a shared
    // folder without a counter; it is asked for those alone.
    SharedCountFacts facts;
    // Asked before InstallFile, which may put a file at this very path and so hide whether one was
    // there.
    facts.ExistedBefore = record.Shared && installation.Host.Files.FileExists(record.Path);
    facts.CountedBefore = installation.State.OldFiles && installation.State.OldFiles->Contains(record.Path);
    if (SkipReason skip = WhySkip(installation.Host.Files, table, record); skip != SkipReason::None) {
        // A skipped file still advances the gauge by its full size, because TotalSize counted it;
        // for an installed file the written chunks do this.
        extraction.Gauge->Advance(table.FileSizes[record.FileNumber]);
        result.Outcome = FileOutcome::Skipped;
        installation.Note("file skipped, " + std::string(SkipWhy(skip)) + ": " + record.Path);
    } else {
        // If this throws, the result stays Failed and the shared-DLL count below is not reached.
        Placement placement = InstallFile(extraction, record);
        result.WrittenPath = placement.WrittenPath;
        if (placement.Scheduled) {
            installation.SetRestartNeeded();
            result.Outcome = FileOutcome::Scheduled;
        } else {
            // Only a file already in place is listed for registration; a scheduled one still lies
            // under its temporary name.
            if (record.Register) installation.State.RegistrationList.push_back(record.Path);
            result.Outcome = FileOutcome::Written;
        }
        NoteOutcome(installation, result);
    }
    installation.Ui.Repaint();
    if (later.SharedDlls) later.SharedDlls->Count(installation, record, facts);
}

void LogPath(Installation& installation, const std::string& path) {
    installation.State.CurrentPaths.Add(path);
    installation.Log->WriteLine(path);
}

// The data block of each file of the list, in `order`.
std::vector<BlockToDecode> BlocksOf(const std::vector<FileRecord>& files, const std::vector<size_t>& order,
                                    const package::FileTable& table) {
    std::vector<BlockToDecode> blocks(order.size());
    for (size_t k = 0; k < order.size(); ++k) {
        uint32_t n = files[order[k]].FileNumber;
        if (n < table.FileDataPos.size() && n < table.FileSizes.size())
            blocks[k] = {table.FileDataPos[n], table.FileSizes[n]};
    }
    return blocks;
}

void LogFile(Installation& installation, const FileRecord& record) {
    LogPath(installation, record.Path);
    if (base::AnsiSameText(ExtensionOf(record.Path), ".hlp"))
        installation.Log->WriteLine(ChangeExtension(record.Path, ".gid"));
}

// The records in the order their data lie in the package (the start-up
// files, copied from the temp folder, first; equal places in list order):
// the package is read front to back, and each volume is asked for once, in
// order, wherever the file table put the uninstaller's data.
std::vector<size_t> DataOrder(const std::vector<FileRecord>& list, const package::FileTable& table) {
    std::vector<size_t> order(list.size());
    std::iota(order.begin(), order.end(), size_t{0});
    auto position = [&](size_t i) { return static_cast<int64_t>(table.FileDataPos[list[i].FileNumber]); };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return position(a) < position(b); });
    return order;
}

void InstallFiles(Installation& installation, const StageParts& later) {
    InstallationState& state = installation.State;
    ProgressRow& row = installation.Ui.AddStageRow("");
    row.SetMaximum(TotalSize(state, installation.In.Files));
    ExtractionContext extraction{installation.Host.Files,
                                 installation.In.Package,
                                 installation.Restart,
                                 installation.Messages,
                                 installation.In.Files,
                                 installation.In.TempFilePaths,
                                 installation.In.Product.PublisherContact,
                                 &row};
    KnownFolders folders;
    extraction.Folders = &folders;
    std::vector<size_t> order = DataOrder(state.FileList, installation.In.Files);
    // Without threads to be had, every file is read and inflated in its turn.
    std::optional<DecodeAhead> ahead;
    try {
        ahead.emplace(installation.In.Package, BlocksOf(state.FileList, order, installation.In.Files));
        extraction.Ahead = &*ahead;
    } catch (const std::system_error&) {
    }
    // The files section keeps the list's order (the uninstaller first), also
    // when the user stops the stage: the files handled so far are logged.
    std::vector<bool> handled(state.FileList.size(), false);
    auto logHandled = [&] {
        for (size_t i = 0; i < handled.size(); ++i)
            if (handled[i]) LogFile(installation, state.FileList[i]);
    };
    try {
        for (size_t k = 0; k < order.size(); ++k) {
            const FileRecord& record = state.FileList[order[k]];
            extraction.AheadIndex = k;
            row.SetCaption(installation.Messages.Format(item::InstallingFile, record.Path));
            state.FileResults.push_back({record.Path, FileOutcome::Failed, "", record.FileNumber});
            try {
                HandleFile(installation, extraction, record, later, state.FileResults.back());
            } catch (const EAbortInstallation&) {
                throw;
            } catch (const std::exception& e) {
                installation.Note("file failed: " + record.Path + ": " + e.what());
                AskContinue(installation, e.what());
            }
            handled[order[k]] = true;
        }
    } catch (const EAbortInstallation&) {
        logHandled();
        throw;
    }
    logHandled();
}

void CreateShortcuts(Installation& installation, ShortcutCreator& creator) {
    InstallationState& state = installation.State;
    ProgressRow& row = installation.Ui.AddStageRow("");
    int64_t shortcuts = static_cast<int64_t>(state.ShortcutList.size());
    // One row serves both lists: 3 shortcuts and 2 internet shortcuts give a maximum of 5, and the
    // first internet shortcut ends at 3 + 0 + 1 = 4.
    row.SetMaximum(shortcuts + static_cast<int64_t>(state.UrlList.size()));
    for (int64_t i = 0; i < shortcuts; ++i) {
        const ShortcutRecord& shortcut = state.ShortcutList[i];
        const std::string& target = installation.In.Files.InstalledPaths[shortcut.Target];
        // An empty path means the target is not installed in this run; the row moves on all the
        // same.
        if (!target.empty()) {
            row.SetCaption(installation.Messages.Format(item::CreatingShortcut, target));
            std::string link = creator.CreateShortcut(installation, shortcut);
            installation.Note("shortcut created: " + link + " -> " + target);
            LogPath(installation, link);
        }
        row.SetPosition(i + 1);
        installation.Ui.Repaint();
    }
    for (size_t j = 0; j < state.UrlList.size(); ++j) {
        const UrlRecord& url = state.UrlList[j];
        try {
            creator.CreateInternetShortcut(installation, url);
            installation.Note("internet shortcut created: " + url.Path);
        } catch (const std::exception& e) {
            // A failing internet shortcut is passed over without a prompt.
            installation.Note("internet shortcut failed, passed over: " + url.Path + ": " + e.what());
        }
        // Logged even after a failure, so that the path does not become a left-over.
        LogPath(installation, url.Path);
        row.SetPosition(shortcuts + static_cast<int64_t>(j) + 1);
        installation.Ui.Repaint();
    }
}

}  // namespace

// FileList[0] is the uninstaller, which the sum leaves out.
int64_t TotalSize(const InstallationState& state, const package::FileTable& table) {
    // Sizes of 10 (the uninstaller), 200 and 300 give 500; an empty list gives 0.
    int64_t total = 0;
    for (size_t i = 1; i < state.FileList.size(); ++i) total += table.FileSizes[state.FileList[i].FileNumber];
    return total;
}

void RunFileStage(Installation& installation, const StageParts& later) {
    InstallationState& state = installation.State;
    if (!state.FileList.empty()) InstallFiles(installation, later);
    if (later.Shortcuts && (!state.ShortcutList.empty() || !state.UrlList.empty()))
        CreateShortcuts(installation, *later.Shortcuts);
}

}  // namespace engine
