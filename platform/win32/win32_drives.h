// The drive role through Win32 and the shell: GetLogicalDrives,
// GetDriveTypeA, GetVolumeInformationA, FindFirstFileA / FindNextFileA,
// GetFileAttributesA, SHGetFileInfoA and the desktop's shell folder.
#pragma once
#include "platform/drives.h"

namespace platform::win32 {

class Win32Drives : public Drives {
public:
    uint32_t LogicalDrives() override;
    uint32_t DriveType(const std::string& root) override;
    Result<VolumeFacts> Volume(const std::string& root) override;
    Result<std::unique_ptr<FolderSearch>> Search(const std::string& pattern) override;
    Result<uint32_t> Attributes(const std::string& path) override;
    std::string CurrentDirectory() override;
    std::string DisplayName(const std::string& path) override;
    int IconIndex(const std::string& path, bool open) override;
    int PlainFolderIcon(bool open) override;
    bool IsShared(const std::string& path) override;
    int CompareNames(const std::string& a, const std::string& b) override;
    // Any drive may be a network drive, or a removable one that spins up.
    bool MayBlock(const std::string&) override { return true; }
    // The calls keep no state: a new object serves the workers.
    std::shared_ptr<Drives> ForWorkerThreads() override { return std::make_shared<Win32Drives>(); }
};

}  // namespace platform::win32
