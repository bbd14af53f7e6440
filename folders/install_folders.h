// Where the install folders come from: the package header (the application
// folder, the common application folder and the application's Start-menu
// folder) and the support DLL's GetInstallFolders records; and their paths'
// expansion once at load time.
#pragma once
#include <string_view>

#include "folders/dll_folders.h"
#include "folders/named_folders.h"
#include "folders/system_folders.h"
#include "package/header.h"

namespace folders {

// Enters each of the header's install folders that is not empty:
// "%APPFOLDER%" (captioned by item::AppFolderCaption, not shared),
// "%APPCOMMONFOLDER%" (item::AppCommonFolderCaption, shared) and "%APPMENU%"
// (item::AppMenuCaption, not shared), each path without one trailing "\".
// The captions are text items of `header`.
SpecialFolders InitInstallFolders(const package::HeaderFieldValues& fields, const package::PackageHeader& header);

// A folder path as the user typed it or a switch gave it, as an install
// folder holds it: blanks and control characters trimmed from both ends, one
// trailing backslash removed; empty when nothing is left.
std::string TypedFolderPath(std::string_view text);

// Appends the folders of a GetInstallFolders result: records of three fields,
// each ended by "|": the placeholder name, the caption and the path, which may
// begin with "*" for a shared folder (the "*" is not part of the path; one
// trailing "\" is removed). The buffer is cut at its first zero byte. Parsing
// stops at the end of the text: the last record's path may end there without
// its "|", and a record that lacks its caption or path is dropped.
void AddInstallFolders(SpecialFolders& folders, std::string_view buffer);

// Replaces each folder's path by its expansion, in list order: a path may
// begin with a fixed name, a support-DLL folder or an install folder that
// comes earlier in the list (a later one is still unexpanded then).
void ExpandInstallFolderPaths(SpecialFolders& folders, const SystemFolders& system, const DllSystemFolders& dll);

}  // namespace folders
