// A sandbox machine on which products are installed by the real
// installation engine and removed by the uninstaller's session, and the
// snapshots that compare the machine before and after.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "package/writer/writer.h"
#include "tests/support/sandbox/product_draft.h"
#include "tests/support/sandbox/sandbox_machine.h"
#include "uninstall/progress.h"
#include "uninstall/session.h"

namespace uninstall_test {

inline constexpr const char* Uninstaller = "C:\\Windows\\UnVantle.exe";
inline constexpr const char* LogPath = "C:\\Program Files\\Tallyman\\Vantle.log";

// Every file below C: with its content, and the registry as a regedit text.
struct MachineSnapshot {
    std::map<std::string, std::string> Files;  // by path below the drive, "/" between names
    std::string Registry;
    bool operator==(const MachineSnapshot&) const = default;
};

// The snapshot of any sandbox machine (the packages in C:\Setup left out).
MachineSnapshot SnapshotOf(engine_test::SandboxMachine& machine);

// What changed, one line each ("file X", "registry +line"/"registry -line").
std::vector<std::string> Differences(const MachineSnapshot& before, const MachineSnapshot& after);

// Answers and records what the uninstaller shows.
class ScriptedUi : public uninstall::UninstallerUi, public uninstall::Progress {
public:
    bool Answer = true;              // to every question
    std::optional<bool> AnswerLast;  // to the restart question, when set
    std::vector<std::string> Shown;  // "ask TITLE: TEXT", "error ...", "progress ...", "end ..."
    size_t Steps = 0;
    size_t LastTotal = 0;

    bool Ask(const std::string& title, const std::string& question) override;
    void ShowError(const std::string& title, const std::string& message) override;
    void ShowProgress(const std::string& heading, const std::string& text) override;
    uninstall::Progress& ProgressBar() override { return *this; }
    void ShowEnd(const std::string& title, const std::string& message) override;
    void Step(size_t done, size_t total) override;
};

// Records the commands; optionally checks something at the moment it runs.
class RecordingRunner : public uninstall::CommandRunner {
public:
    std::vector<std::string> Commands;
    std::function<void()> WhileRunning;
    std::optional<std::string> RunAndWait(const std::string& program, const std::string& commandLine) override;
};

class UninstallMachine {
public:
    UninstallMachine();

    engine_test::SandboxMachine& Machine() { return machine_; }
    platform::Host& Host() { return machine_.Host(); }
    MachineSnapshot Snapshot();

    // Installs the draft with every later stage; false when it did not end Done.
    bool Install(const package::writer::PackageDraft& draft);
    // Runs the uninstaller's session with these arguments.
    int Uninstall(const std::vector<std::string>& arguments);
    // The deletions scheduled for the next start of Windows.
    std::vector<std::string> ScheduledDeletions();
    // Forgets the scheduled deletions and deletes those files: what the restart does.
    void Restart();

    ScriptedUi Ui;
    RecordingRunner Runner;

private:
    engine_test::SandboxMachine machine_;
};

// ProductDraft with a registry block (values under HKCU, a whole key under
// HKLM) and two file types: .cbtly, which exists before the installation
// (PrepareExistingType), and .cbtlx, which does not.
package::writer::PackageDraft FullProduct();
// The class, description, icon and open command of .cbtly before any installation.
void PrepareExistingType(platform::Registry& registry);

}  // namespace uninstall_test
