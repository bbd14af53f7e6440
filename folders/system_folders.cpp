/*
 * Works out the fixed system folders from the system and the registry, with fallbacks, and offers
 * the path helpers used for that. DetectSystemFolders sets the Windows folder first, because most
 * fallbacks are built from it, and then hands the same struct to one registry reader after
 * another. The readers for program files and user folders write their fallbacks before opening a
 * key, so an early return still leaves usable values. On the NT family the per-user menus and
 * desktop are set aside before the common ones overwrite them.
 */
#include "folders/system_folders.h"

#include <optional>

namespace folders {

namespace {

using platform::KeyAccess;
using platform::RootKey;

constexpr const char* CurrentVersionKey = "Software\\Microsoft\\Windows\\CurrentVersion";
constexpr const char* ShellFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
// Every value is read into a buffer of this many bytes, whatever its type.
constexpr uint32_t ValueBuffer = 261;

// The values of one key, open for querying while the object lives.
class ValueReader {
public:
    // A key that does not open leaves key_ null. Read and Take dereference it, so callers test
    // IsOpen first.
    ValueReader(platform::Registry& registry, RootKey root, const char* path) {
        auto key = registry.Open(root, path, KeyAccess::Query);
        if (key) key_ = std::move(*key);
    }
    bool IsOpen() const { return key_ != nullptr; }

    // The value when it can be read and is not empty, without one trailing "\".
    std::optional<std::string> Read(const char* name) {
        auto text = platform::QueryText(*key_, name, ValueBuffer);
        // An empty value counts as missing, so it cannot wipe out a fallback.
        if (!text || text->empty()) return std::nullopt;
        return WithoutTrailingBackslash(std::move(*text));
    }
    // Replaces `field` by the value when there is one.
    bool Take(const char* name, std::string& field) {
        // The field stays untouched without a value, and the result lets the caller derive it from
        // another folder instead.
        auto value = Read(name);
        if (value) field = std::move(*value);
        return value.has_value();
    }

private:
    std::unique_ptr<platform::RegistryKey> key_;
};

// A failed call and an empty answer both become nothing, so that value_or picks the fallback.
std::optional<std::string> FromSystem(platform::Result<std::string> folder) {
    if (!folder || folder->empty()) return std::nullopt;
    return WithoutTrailingBackslash(std::move(*folder));
}

void ReadProgramFiles(platform::Registry& registry, SystemFolders& f) {
    f.ProgramFilesFolder = "C:\\Program Files";
    f.CommonFilesFolder = f.ProgramFilesFolder + "\\Common Files";
    ValueReader key(registry, RootKey::LocalMachine, CurrentVersionKey);
    if (!key.IsOpen()) return;
    // With "D:\Apps" stored here and no CommonFilesDir, the common files folder ends up as
    // "D:\Apps\Common Files".
    key.Take("ProgramFilesDir", f.ProgramFilesFolder);
    // Without its own value the common files follow a changed program files folder.
    if (!key.Take("CommonFilesDir", f.CommonFilesFolder)) f.CommonFilesFolder = f.ProgramFilesFolder + "\\Common Files";
}

void ReadUserFolders(platform::Registry& registry, SystemFolders& f) {
    // WindowsFolder must already be set. From "C:\Windows" the chain runs to "C:\Windows\Start
    // Menu\Programs\StartUp", each step built on the one before.
    f.StartMenuFolder = f.WindowsFolder + "\\Start Menu";
    f.ProgramsMenuFolder = f.StartMenuFolder + "\\Programs";
    f.StartUpFolder = f.ProgramsMenuFolder + "\\StartUp";
    f.DesktopFolder = f.WindowsFolder + "\\Desktop";
    f.SendToFolder = f.WindowsFolder + "\\SendTo";
    f.MyDocumentsFolder = DrivePart(f.WindowsFolder) + "\\My Documents";
    f.AppDataFolder = f.WindowsFolder + "\\Application Data";
    ValueReader key(registry, RootKey::CurrentUser, ShellFoldersKey);
    if (!key.IsOpen()) return;
    key.Take("Start Menu", f.StartMenuFolder);
    // Each menu folder without its own value follows the one above it.
    if (!key.Take("Programs", f.ProgramsMenuFolder)) f.ProgramsMenuFolder = f.StartMenuFolder + "\\Programs";
    // If only "Start Menu" is stored, as "D:\Menu", this gives "D:\Menu\Programs\StartUp".
    if (!key.Take("Startup", f.StartUpFolder)) f.StartUpFolder = f.ProgramsMenuFolder + "\\StartUp";
    key.Take("Desktop", f.DesktopFolder);
    key.Take("SendTo", f.SendToFolder);
    key.Take("Personal", f.MyDocumentsFolder);
    key.Take("AppData", f.AppDataFolder);
}

// Sets no fallbacks of its own: a common folder without a value keeps the per-user one already in
// the field.
void ReadCommonFolders(platform::Registry& registry, SystemFolders& f) {
    ValueReader key(registry, RootKey::LocalMachine, ShellFoldersKey);
    if (!key.IsOpen()) return;
    key.Take("Common Start Menu", f.StartMenuFolder);
    key.Take("Common Programs", f.ProgramsMenuFolder);
    key.Take("Common Startup", f.StartUpFolder);
    key.Take("Common Desktop", f.DesktopFolder);
}

}  // namespace

std::string WithoutTrailingBackslash(std::string text) {
    // Only one is removed, so "C:\" becomes "C:".
    if (!text.empty() && text.back() == '\\') text.pop_back();
    return text;
}

std::vector<std::string> ShellFolders(const SystemFolders& f) {
    std::vector<std::string> shell = {f.ProgramFilesFolder, f.CommonFilesFolder, f.StartMenuFolder,
                                      f.ProgramsMenuFolder, f.StartUpFolder,     f.DesktopFolder,
                                      f.SendToFolder,       f.MyDocumentsFolder, f.AppDataFolder};
    // This adds nothing outside the NT family, where the list stays empty.
    shell.insert(shell.end(), f.UserShellFolders.begin(), f.UserShellFolders.end());
    return shell;
}

std::string DrivePart(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':') return std::string(path.substr(0, 2));
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        // "\\server\share": up to the "\" after the share name, or all of it.
        size_t server = path.find('\\', 2);
        // A server without a share, such as "\\server", counts as a whole.
        if (server == std::string_view::npos) return std::string(path);
        return std::string(path.substr(0, path.find('\\', server + 1)));
    }
    return "";
}

SystemFolders DetectSystemFolders(platform::Host& host) {
    SystemFolders f;
    f.WindowsFolder = FromSystem(host.System.WindowsFolder()).value_or("C:\\Windows");
    f.SystemDrive = DrivePart(f.WindowsFolder);
    // Reached only when the Windows folder has neither a drive letter nor a network form.
    if (f.SystemDrive.empty()) f.SystemDrive = "C:";
    f.WininitPath = f.WindowsFolder + "\\WININIT.INI";
    f.SystemFolder = FromSystem(host.System.SystemFolder()).value_or(f.WindowsFolder + "\\System");
    ReadProgramFiles(host.Registry, f);
    ReadUserFolders(host.Registry, f);
    if (host.System.Family() == platform::WindowsFamily::Nt) {
        // This copy must come before ReadCommonFolders, which overwrites the same four fields.
        f.UserShellFolders = {f.StartMenuFolder, f.ProgramsMenuFolder, f.StartUpFolder, f.DesktopFolder};
        ReadCommonFolders(host.Registry, f);
    }
    return f;
}

}  // namespace folders
