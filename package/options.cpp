#include "package/options.h"

#include "package/compressed.h"
#include "package/plain_name_checks.h"
#include "package/registry_roots.h"

namespace package {

std::string ReadRegistryBlock(Package& package) {
    ReadingScope scope(package, "the registry block");
    std::string block = ReadCompressedBlock(package);
    // Checked before the block is returned, so a caller does not receive one with a refused root.
    CheckRegistryRoots(block);
    return block;
}

void ReadFinishOptions(Package& package, FinishOptions& options) {
    ReadingScope scope(package, "the finish options");
    package.ReadPackage(&options.FinishFlags, 1);
    if (options.FinishFlags & finish::RunProgram) {
        options.RunFileIndex = package.ReadU16();
        options.RunParameters = ReadCompressedBlock(package);
    }
    options.UninstallRunIndex = package.ReadU16();
    if (options.UninstallRunIndex != 0) options.UninstallRunParameters = ReadCompressedBlock(package);
    CheckOneLine(options.UninstallRunParameters, "the uninstall program's parameters");
    uint8_t shortcut;
    package.ReadPackage(&shortcut, 1);
    options.UninstallShortcut = shortcut != 0;
}

}  // namespace package
