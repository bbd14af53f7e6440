// The shared-DLL register: a REG_DWORD per installed file under
// HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\SharedDLLs,
// named by the file's full path, counting the installations that use it.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/records.h"
#include "platform/files.h"
#include "platform/registry.h"

namespace engine {

inline constexpr const char* SharedDllsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// The count a file gets: an existing counter plus one, but at least 2;
// without a counter 2 when the file exists now, else 1.
uint32_t NextSharedCount(std::optional<uint32_t> stored, bool fileExists);

class SharedDllRegister {
public:
    // Opens the key for reading and writing; when that fails, nothing is
    // counted for the rest of the run.
    void Open(platform::Registry& registry);
    void Close() { key_.reset(); }
    bool IsOpen() const { return key_ != nullptr; }

    // Counts the file of `record` after it was written or skipped: a file with
    // a counter becomes shared, and a shared file gets its new count. Failing
    // writes are passed over. Returns whether the file counts as shared.
    bool Count(platform::FileSystem& files, const FileRecord& record);

private:
    std::unique_ptr<platform::RegistryKey> key_;
};

}  // namespace engine
