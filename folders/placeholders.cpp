/*
 * Replaces a leading placeholder in a path by its folder and tells whether that folder is shared.
 * The name is looked up among the install folders, then the fixed system names, then the support
 * DLL's folders, and the first match wins. The result is not scanned again.
 */
#include "folders/placeholders.h"

#include "base/ansi.h"

namespace folders {

namespace {

struct FixedName {
    const char* Name;
    std::string SystemFolders::*Field;
    bool Shared;
};

constexpr FixedName FixedNames[] = {
    {"%PROGRAMFILES%", &SystemFolders::ProgramFilesFolder, false},
    {"%COMMONFILES%", &SystemFolders::CommonFilesFolder, true},
    {"%STARTMENU%", &SystemFolders::StartMenuFolder, false},
    {"%PROGRAMSMENU%", &SystemFolders::ProgramsMenuFolder, false},
    {"%DESKTOP%", &SystemFolders::DesktopFolder, false},
    {"%SENDTO%", &SystemFolders::SendToFolder, false},
    {"%STARTUP%", &SystemFolders::StartUpFolder, false},
    {"%MYDOCUMENTS%", &SystemFolders::MyDocumentsFolder, false},
    {"%APPDATAROOT%", &SystemFolders::AppDataFolder, false},
    {"%WINDOWS%", &SystemFolders::WindowsFolder, true},
    {"%SYSTEM%", &SystemFolders::SystemFolder, true},
    {"%SYSTEMDRIVE%", &SystemFolders::SystemDrive, false},
};

}  // namespace

// Compares exactly, so the caller must pass the name upper-cased and with both percent signs.
std::optional<package::Expansion> FixedFolder(const SystemFolders& system, std::string_view upperName) {
    for (const FixedName& fixed : FixedNames)
        if (upperName == fixed.Name) return package::Expansion{system.*fixed.Field, fixed.Shared};
    return std::nullopt;
}

package::Expansion ExpandPlaceholder(const std::string& text, const SpecialFolders& install,
                                     const SystemFolders& system, const DllSystemFolders& dll) {
    if (text.empty() || text.front() != '%') return {text, false};
    size_t close = text.find('%', 1);
    if (close == std::string::npos) return {text, false};
    // For "%windows%\Help" the name is "%WINDOWS%" and the rest "\Help"; with C:\Windows as that
    // folder the result is C:\Windows\Help, shared.
    std::string name = base::AnsiUpperCase(std::string_view(text).substr(0, close + 1));
    std::string rest = text.substr(close + 1);
    if (const TSpecialFolder* folder = install.Find(name)) return {folder->Path + rest, folder->Shared};
    if (auto fixed = FixedFolder(system, name)) return {fixed->Path + rest, fixed->Shared};
    if (auto added = dll.Find(name)) return {added->Path + rest, added->Shared};
    // An unknown name is left in the text as written, in its original case.
    return {text, false};
}

}  // namespace folders
