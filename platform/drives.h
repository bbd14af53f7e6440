// The drive and folder part of the operating-system interface, as a folder
// browser sees it: which drives exist and of what type, their volumes, the
// folders a search lists, the shell's names and icons of drives and folders.
// Every call that may touch a removable medium switches the system's
// critical-error prompts off for its duration and its thread
// (SetThreadErrorMode with SEM_FAILCRITICALERRORS), except Volume, which
// asks with the process's normal error mode.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/oserror.h"

namespace platform {

// GetDriveTypeA's answers.
namespace drive {
inline constexpr uint32_t Unknown = 0;
inline constexpr uint32_t NoRootDir = 1;
inline constexpr uint32_t Removable = 2;
inline constexpr uint32_t Fixed = 3;
inline constexpr uint32_t Remote = 4;
inline constexpr uint32_t CdRom = 5;
inline constexpr uint32_t RamDisk = 6;
}  // namespace drive

struct VolumeFacts {
    std::string Label;
    uint32_t Serial = 0;
};

// One entry of a folder search: its attribute bits and its name, as
// FindFirstFileW and FindNextFileW report them ("." and ".." included), in
// the code page: the long name when the code page holds it, else the short
// one. An entry with neither is left out: no path of the core reaches it.
struct FoundEntry {
    uint32_t Attributes = 0;
    std::string Name;
};

// A running search (its handle is closed with the object).
class FolderSearch {
public:
    virtual ~FolderSearch() = default;
    // The next entry; nothing at the end (or when the system fails to go on).
    virtual std::optional<FoundEntry> Next() = 0;
};

class Drives {
public:
    virtual ~Drives() = default;
    // GetLogicalDrives: bit 0 is drive A.
    virtual uint32_t LogicalDrives() = 0;
    // GetDriveTypeA of a root "X:\" (see `drive`).
    virtual uint32_t DriveType(const std::string& root) = 0;
    // GetVolumeInformationA of a root "X:\": the label (at most 23
    // characters) and the serial number. NotReady and the like when no
    // volume can be read.
    [[nodiscard]] virtual Result<VolumeFacts> Volume(const std::string& root) = 0;
    // FindFirstFileW of a pattern ("C:\Data\*.*", or a path, which finds that
    // one entry). The first entry is the first that Next gives.
    [[nodiscard]] virtual Result<std::unique_ptr<FolderSearch>> Search(const std::string& pattern) = 0;
    // GetFileAttributesA: the bits of an existing file or folder.
    [[nodiscard]] virtual Result<uint32_t> Attributes(const std::string& path) = 0;
    // GetCurrentDirectoryW in the code page (no trailing "\" except at a
    // drive's root); empty when no name of the code page reaches it.
    virtual std::string CurrentDirectory() = 0;

    // SHGetFileInfoA with SHGFI_DISPLAYNAME: the shell's name of a drive or
    // folder; empty when the shell gives none.
    virtual std::string DisplayName(const std::string& path) = 0;
    // SHGetFileInfoA with SHGFI_SYSICONINDEX | SHGFI_SMALLICON, and
    // SHGFI_OPENICON when `open`: the index in the system's small icon list;
    // -1 when the shell gives none.
    virtual int IconIndex(const std::string& path, bool open) = 0;
    // The same for a plain folder, from the shell's table of types alone
    // (SHGFI_USEFILEATTRIBUTES): no folder is read. A folder has an icon of
    // its own only when its desktop.ini gives one, which the shell heeds
    // only for a folder marked read-only or system.
    virtual int PlainFolderIcon(bool open) = 0;
    // The shell folder's SFGAO_SHARE attribute: the folder is shared.
    virtual bool IsShared(const std::string& path) = 0;

    // lstrcmpiA: the user's collation, without regard to case (<0, 0, >0).
    virtual int CompareNames(const std::string& a, const std::string& b) = 0;

    // Whether a question about `path` (a drive's root, a folder, a pattern)
    // may keep its caller waiting long: a network drive whose server is
    // gone takes tens of seconds per call. Such questions are for worker
    // threads, never for the user-interface thread.
    virtual bool MayBlock(const std::string& path) = 0;
    // The same drives for worker threads: any thread may ask it, and it
    // stays valid for as long as a worker holds it, even after this object
    // and the user interface that asked are gone.
    virtual std::shared_ptr<Drives> ForWorkerThreads() = 0;
};

}  // namespace platform
