// Start-up files (icon, read-me, license, support DLL, background image):
// extracted into the temp folder for the run, under a name of their own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "package/filetable.h"
#include "package/header.h"
#include "package/volumes.h"
#include "platform/files.h"

namespace engine {

// The start-up files of the welcome screen, which the first showing extracts.
enum class WelcomeFile { Icon, Readme, License, SupportDll };

// A welcome file and the header field that names it.
struct WelcomeFileField {
    WelcomeFile File;
    std::string package::HeaderFieldValues::*Name;
};

// The welcome files in the order the package stores them after the header:
// the order in which they must be extracted.
inline constexpr WelcomeFileField WelcomeFiles[] = {
    {WelcomeFile::Icon, &package::HeaderFieldValues::IconFile},
    {WelcomeFile::Readme, &package::HeaderFieldValues::ReadmeFile},
    {WelcomeFile::License, &package::HeaderFieldValues::LicenseFile},
    {WelcomeFile::SupportDll, &package::HeaderFieldValues::SupportDll},
};

// Where start-up files go, and the list of their temp paths by file number.
struct StartupFileTarget {
    platform::FileStore& Files;
    std::string TempFolder;  // ends with "\"
    std::vector<std::string>& TempFileNames;
    std::vector<std::string>& TempFilePaths;
};

// TempFolder + name, or with 2, 3, 4 ... before the extension while that
// names an existing file (readme.txt, readme2.txt, ...). A name without an
// extension gets the number at its end.
std::string UniqueTempPath(platform::FileSystem& files, const std::string& tempFolder, const std::string& name);

// Extracts the compressed block at the current package position as the
// start-up file `name`; returns its index in TempFileNames. The names are
// entered before extracting, so they exist even when extraction fails.
size_t ExtractStartupFile(package::Package& package, StartupFileTarget& target, const std::string& name);

// Inflates the compressed block at the current package position into a new
// file at `path`. Any failure raises "An error occurred while trying to
// extract <path> from the setup package:" and the cause; no partial file is
// left.
void ExtractBlockToFile(package::Package& package, platform::FileStore& files, const std::string& path);

}  // namespace engine
