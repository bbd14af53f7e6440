#include "package/options.h"

#include "package/compressed.h"
#include "package/registry_roots.h"

namespace package {

namespace {

uint16_t ReadU16(Package& package) {
    unsigned char raw[2];
    package.ReadPackage(raw, 2);
    return static_cast<uint16_t>(raw[0] | raw[1] << 8);
}

}  // namespace

std::string ReadRegistryBlock(Package& package) {
    ReadingScope scope(package, "the registry block");
    std::string block = ReadCompressedBlock(package);
    CheckRegistryRoots(block);
    return block;
}

void ReadFinishOptions(Package& package, FinishOptions& options) {
    ReadingScope scope(package, "the finish options");
    package.ReadPackage(&options.FinishFlags, 1);
    if (options.FinishFlags & finish::RunProgram) {
        options.RunFileIndex = ReadU16(package);
        options.RunParameters = ReadCompressedBlock(package);
    }
    options.UninstallRunIndex = ReadU16(package);
    if (options.UninstallRunIndex != 0) options.UninstallRunParameters = ReadCompressedBlock(package);
    uint8_t shortcut;
    package.ReadPackage(&shortcut, 1);
    options.UninstallShortcut = shortcut != 0;
}

}  // namespace package
