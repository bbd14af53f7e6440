/*
 * Installs drafts on a sandbox machine through the engine, runs the uninstaller's session against
 * the same host, and turns the machine into text that can be compared. A snapshot from before the
 * installation and one from after the removal go to Differences, whose lines name what was left
 * behind or lost. The session talks to the machine's own Ui and Runner, which answer from preset
 * fields and record what they are given. Nothing here clears those records, so they add up over
 * several Uninstall calls on one machine.
 */
#include "tests/unit/uninstall/uninstall_fixture.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/standard_stage_parts.h"
#include "engine/prepared_package.h"
#include "platform/sandbox/regedit_text.h"
#include "tests/support/registry_block_bytes.h"

namespace uninstall_test {

namespace fs = std::filesystem;

namespace {

// Splits at "\n" and drops it. A final newline adds no empty last line, and an empty text gives no
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as empty,
// just like a file of length 0.
std::string ReadHostFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Files are compared by path and content, the registry line by line. A registry line counts as
// present wherever it stands in the other export: the check ignores position and number, so it is
// looser than comparing two snapshots with ==.
std::vector<std::string> Differences(const MachineSnapshot& before, const MachineSnapshot& after) {
    std::vector<std::string> changes;
    for (const auto& [path, content] : before.Files) {
        auto found = after.Files.find(path);
        if (found == after.Files.end()) changes.push_back("file gone " + path);
        else if (found->second != content) changes.push_back("file changed " + path);
    }
    for (const auto& [path, content] : after.Files)
        if (!before.Files.contains(path)) changes.push_back("file new " + path);
    std::vector<std::string> was = Lines(before.Registry), is = Lines(after.Registry);
    std::multiset<std::string> wasSet(was.begin(), was.end()), isSet(is.begin(), is.end());
    for (const std::string& line : was)
        if (!isSet.contains(line)) changes.push_back("registry -" + line);
    for (const std::string& line : is)
        if (!wasSet.contains(line)) changes.push_back("registry +" + line);
    return changes;
}

// The question is recorded before it is answered. AnswerLast applies only to the exact restart
// question; while it is unset, that question gets Answer like the others.
bool ScriptedUi::Ask(const std::string& title, const std::string& question) {
    Shown.push_back("ask " + title + ": " + question);
    if (AnswerLast && question == uninstall::RestartQuestion) return *AnswerLast;
    return Answer;
}
void ScriptedUi::ShowError(const std::string& title, const std::string& message) {
    Shown.push_back("error " + title + ": " + message);
}
void ScriptedUi::ShowProgress(const std::string& heading, const std::string& text) {
    Shown.push_back("progress " + heading + ": " + text);
}
void ScriptedUi::ShowEnd(const std::string& title, const std::string& message) {
    Shown.push_back("end " + title + ": " + message);
}
// Steps counts the calls, not the work done. Running past the total leaves a line in Shown, where
// a test that compares the messages sees it; done equal to total is fine.
void ScriptedUi::Step(size_t done, size_t total) {
    ++Steps;
    LastTotal = total;
    if (done > total) Shown.push_back("step past the end");
}

// Starts no process and keeps only the command line, not the program. The command is recorded
// before WhileRunning is called, so the callback already finds it as the last entry of Commands.
std::optional<std::string> RecordingRunner::RunAndWait(const std::string& program, const std::string& commandLine) {
    Commands.push_back(commandLine);
    if (WhileRunning) WhileRunning();
    return std::nullopt;
}

UninstallMachine::UninstallMachine() {
    machine_.Sandbox().System().Settings().ProgramPath = Uninstaller;
    // Keys every Windows has; the uninstaller is a shared file, so the
    // register must be there to count it.
    for (const char* key : {"Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs",
                            "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", "Software\\Classes",
                            "System\\CurrentControlSet\\Control\\Session Manager"})
        // A fresh sandbox registry takes them; the snapshots would show one missing.
        (void)machine_.Host().Registry.Create(platform::RootKey::LocalMachine, key);
    // What the setup writes at its start, before any installation.
    if (auto maker = machine_.Host().Registry.Create(platform::RootKey::LocalMachine, "Software\\Halcyra\\Quorvex"))
        (void)(*maker)->SetString("Setup", "C:\\Setup\\setup.exe");
}

MachineSnapshot UninstallMachine::Snapshot() { return SnapshotOf(machine_); }

MachineSnapshot SnapshotOf(engine_test::SandboxMachine& machine_) {
    MachineSnapshot snapshot;
    fs::path drive = machine_.HostPath("C:\\");
    // The walk has no fixed order; the map sorts the paths, so two snapshots of the same tree are
    // equal. Folders are entries too, which lets an empty folder left behind show up as a
    // difference.
    for (auto it = fs::recursive_directory_iterator(drive); it != fs::recursive_directory_iterator(); ++it) {
        // Paths are relative to the drive and use "/", as in "Program Files/Tallyman/Vantle.log".
        // The test for "Setup/" with its slash skips only that folder's content, not a neighbour
        // whose name merely begins with Setup.
        std::string relative = fs::relative(it->path(), drive).generic_string();
        // The packages, where the user downloaded them.
        if (relative == "Setup" || relative.starts_with("Setup/")) continue;
        snapshot.Files[relative] = it->is_directory() ? "<folder>" : ReadHostFile(it->path());
    }
    snapshot.Registry = platform::sandbox::ExportRegedit(machine_.Sandbox().Registry());
    return snapshot;
}

// The package is written below C:\Setup, which the snapshots skip, so it does not count as a
// change. The product name becomes the file name and must be valid as one. The previous
// installation is taken over into run.State before the stages run with that state, and the package
// is released before the result is judged, so a run that did not end Done releases it too.
bool UninstallMachine::Install(const package::writer::PackageDraft& draft) {
    std::string path = machine_.WritePackage(draft, "C:\\Setup\\" + draft.Fields.ProductName + ".exe");
    engine_test::InstallRun run;
    run.Package = engine_test::Prepare(machine_, path);
    engine::TakeOverPreviousInstallation(*run.Package, machine_.Host(), run.State);
    engine::StandardStageParts parts(machine_.Host().Shell);
    engine_test::Install(machine_, run, parts.Stages());
    engine::ReleasePackage(*run.Package, machine_.Host().Files);
    return run.Result == engine::InstallationResult::Done;
}

int UninstallMachine::Uninstall(const std::vector<std::string>& arguments) {
    return uninstall::RunUninstaller(arguments, machine_.Host(), Runner, Ui);
}

std::vector<std::string> UninstallMachine::ScheduledDeletions() {
    std::vector<std::string> paths;
    // A pending operation without a target is a deletion; one with a target moves a file and is
    // left out.
    for (const auto& operation : machine_.Files().PendingOperations())
        if (!operation.To) paths.push_back(operation.From);
    return paths;
}

package::writer::PackageDraft FullProduct() {
    package::writer::PackageDraft draft = engine_test::ProductDraft();
    // The chain must balance: an End closes the innermost open key, and the last one closes the
    // root. That makes four Ends for the three keys under HKEY_CURRENT_USER, and five for the four
    // keys under HKEY_LOCAL_MACHINE.
    draft.RegistryData = test_support::RegistryBlockBytes()
                             .Root("HKEY_CURRENT_USER")
                             .Key("Software")
                             .Key("Brindle")
                             .Key("Tallyman")
                             .Name("Path")
                             .String("%APPFOLDER%")
                             .Name("Runs")
                             .Dword(3)
                             .End()
                             .End()
                             .End()
                             .End()
                             .Root("HKEY_LOCAL_MACHINE")
                             .Key("Software")
                             .Key("Brindle")
                             .Key("Tallyman")
                             .Name("(Default)")
                             .String("Tallyman")
                             .WholeKey()
                             .Key("Settings")
                             .Name("Mode")
                             .String("fast")
                             .End()
                             .End()
                             .End()
                             .End()
                             .End()
                             .Bytes();
    for (const char* extension : {".cbtly", ".cbtlx"}) {
        package::TFileType type;
        type.Register = true;
        // Skips the first three characters of the extension: ".cbtly" gives "Tally tly" and
        // ".cbtlx" gives "Tally tlx".
        type.Description = std::string("Tally ") + (extension + 3);
        type.Extension = extension;
        type.IconFile = engine_test::file::Program;
        type.IconIndex = 1;
        package::TFileTypeAction open;
        open.Verb = "open";
        open.ProgramFile = engine_test::file::Program;
        // The quotes keep a path with spaces together as one argument.
        open.Arguments = "\"%1\"";
        type.Actions.emplace_back("open", open);
        draft.FileTypes.push_back(type);
    }
    return draft;
}

// The extension names the class Brindle.Sheet, and the icon and command hang below that class, not
// below the extension. Call it before Install, or the installation does not meet an existing type.
void PrepareExistingType(platform::Registry& registry) {
    using platform::RootKey;
    auto set = [&](const std::string& key, const std::string& text) {
        auto made = registry.Create(RootKey::ClassesRoot, key);
        // A fresh sandbox registry takes it; the tests check the type afterwards.
        if (made) (void)(*made)->SetString("", text);
    };
    set(".cbtly", "Brindle.Sheet");
    set("Brindle.Sheet", "Old tally sheet");
    set("Brindle.Sheet\\DefaultIcon", "C:\\Old\\old.dll,0");
    set("Brindle.Sheet\\shell\\open\\command", "old.exe %1");
}

}  // namespace uninstall_test
