// A file system held in memory, for the fuzzer: no disk traffic per input.
#pragma once
#include <map>
#include <string>

#include "base/ansi.h"
#include "platform/files.h"

namespace test_support {

class MemoryFileSystem : public platform::FileSystem {
public:
    void Put(const std::string& path, std::string data) { files_[path] = std::move(data); }

    platform::Result<std::unique_ptr<platform::File>> OpenRead(const std::string& path) override;
    bool FileExists(const std::string& path) override { return files_.count(path) != 0; }
    platform::Result<uint32_t> GetAttributes(const std::string& path) override;

private:
    std::map<std::string, std::string, base::AnsiLessText> files_;
};

}  // namespace test_support
