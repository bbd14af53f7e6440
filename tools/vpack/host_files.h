// The platform's file interface over the host's own paths: vpack works on
// Linux paths, so the sandbox's Windows view is of no use to it. Failures
// carry the Win32 codes and texts the readers expect.
#pragma once
#include <filesystem>
#include <string>

#include "platform/files.h"

namespace vpack {

// The whole of a host file; raises base::Exception naming it when it cannot
// be read.
std::string ReadHostFile(const std::filesystem::path& path);

class HostFileSystem : public platform::FileSystem {
public:
    platform::Result<std::unique_ptr<platform::File>> OpenRead(const std::string& path) override;
    bool FileExists(const std::string& path) override;
    platform::Result<uint32_t> GetAttributes(const std::string& path) override;
};

}  // namespace vpack
