// The file system through the Win32 API (the A functions).
#pragma once
#include "platform/files.h"

namespace platform::win32 {

class Win32FileSystem : public FileSystem {
public:
    Result<std::unique_ptr<File>> OpenRead(const std::string& path) override;
    bool FileExists(const std::string& path) override;
    Result<uint32_t> GetAttributes(const std::string& path) override;
};

}  // namespace platform::win32
