// A previous installation's log as the install log's writer makes it, and
// the package choices it is read into, for the tests of the log reader.
#pragma once
#include <string>
#include <vector>

#include "engine/log/previous_installation.h"
#include "tests/support/memory_files.h"

namespace engine_log_test {

inline const std::string AppPath = "C:\\Program Files\\Tallyman";
inline const std::string ProgramPath = AppPath + "\\tally.exe";
inline const std::string UninstallerPath = "C:\\Windows\\UnVantle.exe";
inline constexpr int32_t March5th2003 = 37685;

// Each text-table entry is "item" and its number; the one that names the
// previous title takes it as its argument.
std::vector<std::string> NoticeTexts();

// The lines of a log of release 1 (5 March 2003): folders (the application
// folder moved to D:\Moved\Tallyman, an extra shared folder), components
// (Program "S", Shared "R", Docs "R", Extras "S", Gone "S"), files (two that
// exist, one deleted since, one relative name), two registry lines, and the
// file types .tly (actions open and Edit) and .gone.
std::vector<std::string> ReleaseOneLogLines();
std::string JoinLines(const std::vector<std::string>& lines);
// The paths of the files section of ReleaseOneLogLines that are full paths.
std::vector<std::string> LoggedFullPaths();

// The package of release 2, as start-up has read it.
struct ReleaseTwoChoices {
    folders::SpecialFolders Folders;
    std::vector<package::TComponent> Components;
    package::FileTypeList FileTypes;
    engine::PackageChoices Choices() { return {Folders, Components, FileTypes}; }
};
ReleaseTwoChoices MakeReleaseTwoChoices();

// The files of the machine: the two logged files that still exist, and a
// file whose relative name the log holds.
test_support::MemoryFileSystem MachineFiles();

}  // namespace engine_log_test
