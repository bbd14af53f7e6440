/*
 * Installs on a fresh machine with one chosen platform call failing, then checks what is left,
 * moving the failure one call further each time. RunFaultLoop does the counting; RunWithFailure
 * prepares and installs through the faulty host but inspects the machine through the inner one, so
 * that the checks meet no failures of the loop's making. An error while preparing goes to
 * CheckStartupFailure, a failure met later to CheckAfterFailure, which reads the pending restart
 * operations once and shares them among the checks. The package is released and held files are let
 * go before those later checks look at the disk.
 */
#include "tests/support/fault_loop.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/ansi.h"
#include "base/errors.h"
#include "platform/faults/faulty_host.h"
#include "tests/support/scripted_prompt.h"

namespace test_support {

namespace {

constexpr const char* SessionManager = "System\\CurrentControlSet\\Control\\Session Manager";
constexpr const char* PendingRenames = "PendingFileRenameOperations";
constexpr uint32_t LargestValue = 1 << 24;

// Returns nothing when the file cannot be opened and also when a read fails midway, so a partly
// read file never passes as its contents. An empty file gives an empty string, which is not the
// same as nothing.
std::optional<std::string> ReadFile(platform::Host& machine, const std::string& path) {
    auto file = machine.Files.OpenRead(path);
    if (!file) return std::nullopt;
    std::string data;
    char buffer[64 * 1024];
    for (;;) {
        auto got = (*file)->Read(buffer, sizeof buffer);
        if (!got) return std::nullopt;
        if (*got == 0) return data;
        data.append(buffer, *got);
    }
}

bool Exists(platform::Host& machine, const std::string& path) { return machine.Files.FileExists(path); }

std::vector<std::string> NamesIn(platform::Host& machine, const std::string& folder) {
    std::vector<std::string> names;
    auto search = machine.Drives.Search(folder + "\\*");
    if (!search) return names;
    while (auto entry = (*search)->Next())
        if (entry->Name != "." && entry->Name != "..") names.push_back(entry->Name);
    return names;
}

// Splits at CR LF only. A line end at the very end adds no empty line: "a\r\nb\r\n" gives "a" and
// "b", which lets the log check look at the last line directly.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string WithoutNtPrefix(std::string path) {
    if (path.starts_with("\\??\\")) path.erase(0, 4);
    return path;
}

// Empty strings are kept, because the registry list uses one as the target of a deletion and
// dropping it would shift each later pair. The data a, NUL, NUL, b, NUL, c, NUL, NUL gives "a",
// "", "b", "c", "".
std::vector<std::string> MultiStrings(const std::string& data) {
    std::vector<std::string> strings;
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\0', start);
        if (end == std::string::npos) end = data.size();
        strings.push_back(data.substr(start, end - start));
        start = end + 1;
    }
    return strings;
}

// The 8.3 form of a path, through its folder's when the path is gone.
std::string ShortForm(platform::Host& machine, const std::string& path) {
    // A file that is gone has no short name to ask for, so its folder's is used and the last part
    // is kept as given. A path without a backslash comes back unchanged.
    if (auto whole = machine.Files.ShortPath(path)) return *whole;
    size_t slash = path.rfind('\\');
    if (slash == std::string::npos) return path;
    auto folder = machine.Files.ShortPath(path.substr(0, slash));
    return (folder ? *folder : path.substr(0, slash)) + path.substr(slash);
}

// Windows writes the restart's operations in short names, where a folder's
// long one does not fit 8.3.
bool SamePath(platform::Host& machine, const std::string& a, const std::string& b) {
    if (base::AnsiSameText(a, b)) return true;
    // An empty target stands for a deletion and must match no real path.
    if (a.empty() || b.empty()) return false;
    return base::AnsiSameText(ShortForm(machine, a), ShortForm(machine, b));
}

// Null means the installation recorded nothing for this path. The pointer leads into
// r.State.FileResults and holds only while that list is unchanged.
const engine::FileResult* ResultFor(const FaultRun& r, const std::string& path) {
    auto result = std::find_if(r.State.FileResults.begin(), r.State.FileResults.end(),
                               [&](const auto& f) { return f.Path == path; });
    return result == r.State.FileResults.end() ? nullptr : &*result;
}

bool NotInstalled(const FaultRun& r, const InstalledFile& file) {
    const engine::FileResult* result = ResultFor(r, file.Path);
    return !result || result->Outcome == engine::FileOutcome::Failed;
}

// Whatever was shown starts as an error of this product and names what failed.
void EveryMessageNamesAFile(const FaultScenario& s, const FaultRun& r) {
    for (const auto& box : r.Ui.Shown) {
        EXPECT_TRUE(box.Text.starts_with(s.MessageStart))
            << "every message is the product's error, " << r.Where << ": " << box.Text;
        // A backslash is taken as the sign of a path; messages without one must contain one of the
        // scenario's file names.
        bool namesAFile = box.Text.find('\\') != std::string::npos ||
                          std::any_of(s.FileNames.begin(), s.FileNames.end(), [&](const std::string& name) {
                              return box.Text.find(name) != std::string::npos;
                          });
        EXPECT_TRUE(namesAFile) << "every message names a file, " << r.Where << ": " << box.Text;
    }
}

// An aborted installation, and a file not reached or failed, were told;
// a failure nobody was told of is one the scenario may pass over.
void NoSilentFailure(const FaultScenario& s, const FaultRun& r) {
    // Once anything was shown, the failure counts as told; the content of the messages is checked
    // by EveryMessageNamesAFile.
    if (!r.Ui.Shown.empty()) return;
    EXPECT_EQ(r.Result, engine::InstallationResult::Done) << "no silent abort, " << r.Where;
    for (const InstalledFile& file : r.Setup.Files)
        EXPECT_FALSE(NotInstalled(r, file)) << "no silently missing file, " << r.Where << ": " << file.Path;
    // Without this function, a silent run that ended Done with no file missing is accepted. With
    // it, the scenario must also approve the particular failure.
    if (s.MayPassSilently) {
        EXPECT_TRUE(s.MayPassSilently(r)) << r.Where << ": failed without a word, and is not on the list";
    }
}

// The rules keep what they keep; a file whose replacement failed keeps its
// old data.
void KeptFilesByteIdentical(const FaultRun& r) {
    for (const KeptFile& kept : r.Setup.Kept)
        EXPECT_EQ(ReadFile(r.Machine, kept.Path), kept.Data) << "a kept file is byte-identical, " << r.Where;
    for (const InstalledFile& file : r.Setup.Files) {
        // Only a file that had an earlier copy and was not replaced is compared here. A missing
        // file reads as nothing and so fails the comparison too.
        if (!file.OldData || !NotInstalled(r, file)) continue;
        EXPECT_EQ(ReadFile(r.Machine, file.Path), *file.OldData)
            << "a failed replacement keeps the old file, " << r.Where << ": " << file.Path;
    }
}

// A file written holds the package's data, in place or waiting for the restart.
void WrittenFilesHoldTheirData(const FaultRun& r, const std::vector<RestartOperation>& restart) {
    for (const InstalledFile& file : r.Setup.Files) {
        const engine::FileResult* result = ResultFor(r, file.Path);
        if (!result || result->Outcome == engine::FileOutcome::Failed) continue;
        // Any outcome other than Failed and Scheduled means the new data must already be at the
        // final path. A scheduled file is looked for at WrittenPath instead, as the final path
        // gets it only at the restart.
        if (result->Outcome != engine::FileOutcome::Scheduled) {
            EXPECT_EQ(ReadFile(r.Machine, file.Path), file.NewData)
                << "a written file holds its data, " << r.Where << ": " << file.Path;
            continue;
        }
        EXPECT_EQ(ReadFile(r.Machine, result->WrittenPath), file.NewData)
            << "a scheduled file holds its data, " << r.Where << ": " << file.Path;
        // Source, target and the replace mark must all fit in one operation.
        bool scheduled = std::any_of(restart.begin(), restart.end(), [&](const RestartOperation& op) {
            return SamePath(r.Machine, op.From, result->WrittenPath) && SamePath(r.Machine, op.To, file.Path) &&
                   op.ReplaceExisting;
        });
        EXPECT_TRUE(scheduled) << "a scheduled file waits for the restart, " << r.Where << ": " << file.Path;
        EXPECT_TRUE(r.Inputs.Finish.FinishFlags & package::finish::RestartWindows)
            << "a scheduled file asks for the restart, " << r.Where;
    }
}

// The log: complete in form, or none (and then the user was told).
void LogCompleteInForm(const FaultRun& r, const std::vector<RestartOperation>& restart) {
    const std::string& logPath = r.Setup.LogPath;
    if (!r.State.LogWritten) {
        EXPECT_FALSE(Exists(r.Machine, logPath)) << "no log is left half-written, " << r.Where;
        EXPECT_FALSE(r.Ui.Shown.empty()) << "a missing log was told, " << r.Where;
        return;
    }
    std::string placed = logPath;
    // A log that is to be moved into place at the restart still lies under the operation's source
    // name, so it is read there. With several operations for the log, the last one counts.
    for (const RestartOperation& op : restart)
        if (SamePath(r.Machine, op.To, logPath)) placed = op.From;
    std::vector<std::string> log = Lines(ReadFile(r.Machine, placed).value_or(""));
    // ASSERT leaves this function when the log is empty or unreadable; log[0] and log.back() below
    // depend on that.
    ASSERT_FALSE(log.empty()) << "the log is complete in form, " << r.Where;
    EXPECT_EQ(log[0], "; Cobblestow Installation Log") << "the log is complete in form, " << r.Where;
    EXPECT_EQ(log.back(), "%%%") << "the log is complete in form, " << r.Where;
    if (r.Result == engine::InstallationResult::Done) {
        // Only an installation that ran to its end must have all four "%%%" lines, the last line
        // being one of them. An aborted one need only start and end properly.
        EXPECT_EQ(std::count(log.begin(), log.end(), "%%%"), 4) << "a finished log has every section, " << r.Where;
    }
}

// No temporary file is left over but those waiting for the restart (or one
// whose own removal was the call that failed).
void NoStrayTemporaries(const FaultRun& r, const std::vector<RestartOperation>& restart) {
    for (const std::string& folder : r.Setup.TemporaryFolders) {
        for (const std::string& name : NamesIn(r.Machine, folder)) {
            // Other names in these folders are not judged, since the folders may hold files that
            // are not temporary.
            if (!name.starts_with("vnt")) continue;
            std::string temporary = folder + "\\" + name;
            bool waiting = std::any_of(restart.begin(), restart.end(), [&](const RestartOperation& op) {
                return SamePath(r.Machine, op.From, temporary);
            });
            // When the failing call was itself the deletion of this file, the file is bound to
            // remain. The path is compared exactly, not through SamePath.
            bool failedRemoval = r.Failed.Kind == platform::faults::CallKind::Delete && r.Failed.Path == temporary;
            EXPECT_TRUE(waiting || failedRemoval) << "no stray temporary file, " << r.Where << ": " << temporary;
        }
    }
}

void CheckAfterFailure(const FaultScenario& s, const FaultRun& r) {
    // Read through the host without faults, and before the checks, three of which need the list.
    std::vector<RestartOperation> restart = RestartOperations(r.Machine, r.Inputs.SystemFolders.WininitPath);
    EveryMessageNamesAFile(s, r);
    NoSilentFailure(s, r);
    KeptFilesByteIdentical(r);
    WrittenFilesHoldTheirData(r, restart);
    LogCompleteInForm(r, restart);
    NoStrayTemporaries(r, restart);
}

// A package that cannot be read at start-up is reported there, naming what
// could not be read, and nothing is changed.
void CheckStartupFailure(const FaultSetup& s, platform::Host& machine, const std::string& where,
                         const base::Exception& e) {
    // At this point no prompt has recorded a message, so the exception's own text is examined: it
    // must contain a path.
    EXPECT_NE(std::string(e.what()).find('\\'), std::string::npos) << where << ": " << e.what();
    for (const KeptFile& kept : s.Kept) EXPECT_EQ(ReadFile(machine, kept.Path), kept.Data) << where;
    for (const InstalledFile& file : s.Files) {
        if (file.OldData) {
            EXPECT_EQ(ReadFile(machine, file.Path), *file.OldData) << where << ": " << file.Path;
        }
    }
}

}  // namespace

// Collects from both places, registry entries first. A key, value or file that cannot be read adds
// nothing, so an empty list can also mean that there was nothing to read.
std::vector<RestartOperation> RestartOperations(platform::Host& machine, const std::string& wininitPath) {
    std::vector<RestartOperation> operations;
    auto key = machine.Registry.Open(platform::RootKey::LocalMachine, SessionManager, platform::KeyAccess::Query);
    auto value = key ? (*key)->QueryValue(PendingRenames, LargestValue) : platform::Result<platform::RegistryValue>();
    if (key && value) {
        std::vector<std::string> strings = MultiStrings(value->Data);
        // The strings come in pairs of source and target; the bound leaves out a last string
        // without a partner.
        for (size_t i = 0; i + 1 < strings.size(); i += 2) {
            if (strings[i].empty()) break;  // the empty string that ends the list
            RestartOperation op{WithoutNtPrefix(strings[i]), strings[i + 1], false};
            if (op.To.starts_with("!")) {
                op.ReplaceExisting = true;
                op.To.erase(0, 1);
            }
            op.To = WithoutNtPrefix(op.To);
            operations.push_back(op);
        }
    }
    // WININIT.INI: "destination=source" lines of [Rename]; NUL deletes, and
    // a destination is always replaced.
    bool inRename = false;
    for (const std::string& line : Lines(ReadFile(machine, wininitPath).value_or(""))) {
        // Any other section header ends the section. The header must be written exactly like this,
        // in the same case.
        if (line.starts_with("[")) inRename = line == "[Rename]";
        size_t equals = line.find('=');
        if (!inRename || equals == std::string::npos) continue;
        std::string to = line.substr(0, equals);
        // The target is on the left here, the reverse of the registry's order:
        // "C:\A.EXE=C:\VNT1.TMP" gives From "C:\VNT1.TMP" and To "C:\A.EXE".
        operations.push_back({line.substr(equals + 1), to == "NUL" ? "" : to, true});
    }
    return operations;
}

bool RunWithFailure(const FaultScenario& s, uint64_t n) {
    FaultSetup setup = s.LayOut();
    // Refers into setup.Machine; `setup` is declared first and so outlives the faulty host built
    // around it.
    platform::Host& inner = setup.Machine->host();
    platform::faults::FaultyHost faulty(inner);
    faulty.Plan().FailCall(n);
    std::string where = "call " + std::to_string(n);

    ScriptedPrompt prompt;
    prompt.GiveUpAfter = s.VolumeRequestsAnswered;
    std::unique_ptr<engine::PreparedPackage> prepared;
    try {
        prepared = engine::PreparePackage(faulty.host().Files, prompt, setup.SetupPath, faulty.host());
    } catch (const base::Exception& e) {
        // An error is only acceptable when the planned failure was met; otherwise the scenario's
        // package could not be prepared even without one.
        EXPECT_TRUE(faulty.Plan().Hit()) << where << ": " << e.what();
        CheckStartupFailure(setup, inner, where, e);
        // Returning true sends the loop on to the next call, as the failure was met and its checks
        // are done.
        return true;
    }
    engine::InstallationState state;
    // Runs before the inputs are made, so that prepared->Inputs is called on the package as the
    // scenario has changed it.
    if (setup.BeforeInstalling) setup.BeforeInstalling(*prepared, state);
    engine::ScriptedAnswerer ui;
    ui.DefaultAnswer = s.Answer;
    engine::InstallationInputs inputs = prepared->Inputs(s.WindowCaption);
    engine::InstallationResult result = engine::InstallationResult::Aborted;
    try {
        result = engine::RunInstallation(faulty.host(), inputs, state, ui);
    } catch (const std::exception& e) {
        // Failures are expected to come back as a result, not as an exception. With no result to
        // judge, the checks after a failure are left out.
        ADD_FAILURE() << "no crash: the installation raised past its driver, " << where << ": " << e.what();
        return true;
    }
    // Released through the inner host, so that these calls are neither counted nor made to fail.
    engine::ReleasePackage(*prepared, inner.Files);
    // Must come before the checks, which read files the scenario may have held open until now.
    setup.Machine->AfterInstalling();
    // The run made fewer than n counted calls, so nothing failed; this is what ends the loop, and
    // no check is made on such a run.
    if (!faulty.Plan().Hit()) return false;

    const platform::faults::FailedCall& failed = faulty.Plan().Failures().front();
    where += " (" + std::string(platform::faults::CallKindName(failed.Kind)) + " " + failed.Path + ")";
    // FaultRun holds references to locals of this function, so it must not be kept beyond this
    // call.
    CheckAfterFailure(s, FaultRun{setup, inner, ui, state, inputs, result, failed, where});
    return true;
}

// An installation with 40 counted calls fails in runs 1 to 40, and run 41 ends the loop, so 41 is
// returned. If the run numbered `limit` still meets a failure, the test fails and `limit` is
// returned, which keeps a scenario that never settles from running forever.
uint64_t RunFaultLoop(const FaultScenario& scenario, uint64_t limit) {
    uint64_t n = 1;
    while (RunWithFailure(scenario, n)) {
        if (n >= limit) {
            ADD_FAILURE() << "the scenario never ends: call " << n << " still failed";
            break;
        }
        ++n;
    }
    return n;
}

}  // namespace test_support
