// The registry block and the finish options, the last sections of a package.
#pragma once
#include <cstdint>
#include <string>

#include "package/volumes.h"

namespace package {

namespace finish {
inline constexpr uint8_t RestartWindows = 0x01;
inline constexpr uint8_t OpenMenuFolder = 0x02;
inline constexpr uint8_t RunProgram = 0x04;
inline constexpr uint8_t KeepDonePage = 0x80;
}  // namespace finish

struct FinishOptions {
    uint8_t FinishFlags = 0;
    uint16_t RunFileIndex = 0;  // only with finish::RunProgram
    std::string RunParameters;
    uint16_t UninstallRunIndex = 0;  // 0: none
    std::string UninstallRunParameters;
    bool UninstallShortcut = false;
};

// One compressed block, kept inflated; interpreted by the installation.
// EDamagedPackage when it names a root other than HKEY_CURRENT_USER and
// HKEY_LOCAL_MACHINE.
std::string ReadRegistryBlock(Package& package);
void ReadFinishOptions(Package& package, FinishOptions& options);

}  // namespace package
