// The folders the fixed placeholders (%WINDOWS%, %PROGRAMSMENU% ...) stand
// for, determined once per run from the system and the registry, with fixed
// fallbacks wherever a value cannot be had.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace folders {

// No folder ends with "\": one trailing "\" is removed from every value the
// system or the registry gives.
struct SystemFolders {
    std::string WindowsFolder;       // %WINDOWS%
    std::string SystemFolder;        // %SYSTEM%
    std::string SystemDrive;         // %SYSTEMDRIVE%, such as C:
    std::string ProgramFilesFolder;  // %PROGRAMFILES%
    std::string CommonFilesFolder;   // %COMMONFILES%
    std::string StartMenuFolder;     // %STARTMENU%
    std::string ProgramsMenuFolder;  // %PROGRAMSMENU%
    std::string StartUpFolder;       // %STARTUP%
    std::string DesktopFolder;       // %DESKTOP%
    std::string SendToFolder;        // %SENDTO%
    std::string MyDocumentsFolder;   // %MYDOCUMENTS%
    std::string AppDataFolder;       // %APPDATAROOT%
    // WindowsFolder + "\WININIT.INI": where the older Windows family takes
    // its restart-time renames.
    std::string WininitPath;
    // The user's own start menu, programs, start-up and desktop folders where
    // the common ones above take their place (the NT family): no install
    // folder may be one of them either.
    std::vector<std::string> UserShellFolders;
};

// Reads the Windows and system folders and the family from host.System, and
// the program files, per-user and (on the NT family) common shell folders
// from host.Registry, each value as text of at most 260 characters. Never
// fails: a key that does not open, or a value that is missing, empty or too
// long, leaves the fallback in place. Values are taken as stored (no
// environment variables are expanded).
SystemFolders DetectSystemFolders(platform::Host& host);

// The shell folders of `f` (program files, common files, the menus, the
// desktops, send-to, documents, application data, the user's own ones
// among them): no install folder may be one of them or hold one.
std::vector<std::string> ShellFolders(const SystemFolders& f);

// The drive part of a path: the letter and colon ("C:"), or the server and
// share of a network path ("\\server\share"); empty when it has none.
std::string DrivePart(std::string_view path);

// The text without one trailing "\", if it has one.
std::string WithoutTrailingBackslash(std::string text);

}  // namespace folders
