// The shared-DLL register: a REG_DWORD per installed file under
// HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\SharedDLLs,
// named by the file's full path, counting the installations that use it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/records.h"
#include "platform/files.h"
#include "platform/registry.h"

namespace engine {

inline constexpr const char* SharedDllsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// What decides a file's count besides its stored counter.
struct SharedCountFacts {
    // A file was at the path before this installation wrote or skipped it.
    bool ExistedBefore = false;
    // The previous installation of this same product logged the file: it
    // was counted for this product then, and an update does not count it again.
    bool CountedBefore = false;
};

// The count a file gets: an existing counter plus one, but at least 2;
// without a counter 2 when a file was there before (an installation that
// did not count it), else 1. A file this product counted before keeps its
// counter (at least 1).
uint32_t NextSharedCount(std::optional<uint32_t> stored, const SharedCountFacts& facts);

// What taking one use off a file's counter left.
enum class SharedRelease {
    NotCounted,  // no counter (or the register is not open): the file is the product's alone
    StillUsed,   // the counter still counts another installation; the file stays
    Released,    // the counter came down to none and is removed; the file may go
};

// The count after one use is taken off, or nothing when none is left.
std::optional<uint32_t> SharedCountAfterRelease(uint32_t stored);

class SharedDllRegister {
public:
    // Opens the key for reading and writing; when that fails, nothing is
    // counted for the rest of the run.
    void Open(platform::Registry& registry);
    void Close() { key_.reset(); }
    bool IsOpen() const { return key_ != nullptr; }

    // Counts the file of `record` after it was written or skipped: a file with
    // a counter becomes shared, and a shared file gets its new count. A
    // failing write is passed over: the installation goes on, and
    // `passedOver` (when given) is told the failure. Returns whether the file
    // counts as shared.
    bool Count(const FileRecord& record, const SharedCountFacts& facts,
               const std::function<void(const platform::OsError&)>& passedOver = {});

    // Takes one use off the counter of `path`: it is written one lower, or
    // removed when that leaves none. A failing write counts as StillUsed, so
    // that the file stays.
    SharedRelease Release(const std::string& path);

private:
    std::unique_ptr<platform::RegistryKey> key_;
};

}  // namespace engine
