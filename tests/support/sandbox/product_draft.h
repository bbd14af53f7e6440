// Packages for the engine tests, built with the package writer: a small
// product that uses every part of the installation this engine carries out.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/driver.h"
#include "engine/scripted_answerer.h"
#include "engine/prepared_package.h"
#include "package/writer/writer.h"
#include "tests/support/sandbox/sandbox_machine.h"

namespace engine_test {

// File numbers of ProductDraft.
namespace file {
inline constexpr uint16_t Program = 0;  // %APPFOLDER%\tally.exe, mode 1, version 2.0.0.3
inline constexpr uint16_t Manual = 1;   // %APPFOLDER%\Help\manual.HLP, mode 0
inline constexpr uint16_t Data = 2;     // %APPFOLDER%\Data\data.bin, mode 0, 200 KiB of noise
inline constexpr uint16_t Library = 3;  // %APPCOMMONFOLDER%\brindle.dll, mode 1, registered, no version
inline constexpr uint16_t Sample = 4;   // %APPFOLDER%\sample.txt, mode 2, in the unselected Extras
inline constexpr uint16_t Uninstaller = 5;
}  // namespace file

inline constexpr const char* AppFolder = "C:\\Program Files\\Tallyman";
inline constexpr const char* CommonFolder = "C:\\Program Files\\Common Files\\Brindle";
inline constexpr const char* MenuFolder = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Tallyman";
inline constexpr const char* WindowsFolder = "C:\\Windows";
inline constexpr int32_t PackageDate = 0x2E654A21;  // 5 March 2003, 09:17:02

// Components "Program" (visible, selected, needs "Shared"), "Shared"
// (invisible) and "Extras" (visible, not selected); an uninstall shortcut.
package::writer::PackageDraft ProductDraft();

// The install log of ProductDraft installed without the later stages, line
// by line: header, folders, components, the files section and three empty
// section ends.
std::vector<std::string> ExpectedProductLog();
// The log of the same run with every later stage plugged in: the links in the
// files section and the installation's registration in the registry section.
std::vector<std::string> ExpectedCompleteProductLog();

// A folder node with entries, for building trees by hand.
std::unique_ptr<package::TComponentFolder> Folder(std::string name, const std::vector<package::Entry>& entries = {});
void AddChild(package::TComponentFolder& parent, std::unique_ptr<package::TComponentFolder> child);

// One installation in a sandbox machine: prepares the package and runs it.
struct InstallRun {
    engine::ScriptedAnswerer Ui;
    engine::InstallationState State;
    std::unique_ptr<engine::PreparedPackage> Package;
    engine::InstallationResult Result = engine::InstallationResult::Aborted;
};

inline constexpr const char* WindowCaption = "Tallyman Setup";

// Reads the package at `path` from the machine and prepares it; volumes are
// asked for through `prompt` (by default one that never has to be asked).
std::unique_ptr<engine::PreparedPackage> Prepare(SandboxMachine& machine, const std::string& path,
                                                 package::VolumePrompt* prompt = nullptr);
void Install(SandboxMachine& machine, InstallRun& run, const engine::StageParts& later = {});

}  // namespace engine_test
