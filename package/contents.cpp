/*
 * Reads a package in one forward pass, so each step leaves the position where the next one starts.
 * The header comes first because its fields and background flag decide which start-up blocks
 * follow. The component list is filled before ReadFolderTrees receives it.
 */
#include "package/contents.h"

#include "package/compressed.h"

namespace package {

namespace {

void ReadStartupFile(Package& package, PackageContents& contents, const char* role, const std::string& name) {
    // An empty name has no block in the package, so nothing may be read for it.
    if (name.empty()) return;
    ReadingScope scope(package, "the start-up file " + name);
    contents.StartupFiles.push_back({role, name, ReadCompressedBlock(package)});
    // Must happen before ReadFileTable, which counts these names to size its tables.
    contents.Files.TempFileNames.push_back(name);
}

}  // namespace

PackageContents ReadPackageContents(Package& package, const ExpandFunction& expand) {
    PackageContents c;
    package.OpenPackage();
    c.DataOffset = package.DataOffset;
    c.VolumeSize = package.VolumeSize;
    ReadHeader(package, c.Header);
    c.Fields = ReadAllHeaderFields(c.Header);
    ReadStartupFile(package, c, "icon", c.Fields.IconFile);
    ReadStartupFile(package, c, "readme", c.Fields.ReadmeFile);
    ReadStartupFile(package, c, "license", c.Fields.LicenseFile);
    ReadStartupFile(package, c, "supportdll", c.Fields.SupportDll);
    if (c.Header.BackgroundWindow) ReadStartupFile(package, c, "background", c.Fields.BackgroundImage);
    ReadComponents(package, c.Components);
    ReadFileTable(package, c.Files);
    ReadFolderTrees(package, c.Components, expand);
    c.RegistryData = ReadRegistryBlock(package);
    ReadFileTypes(package, c.FileTypes);
    ReadFinishOptions(package, c.Finish);
    return c;
}

}  // namespace package
