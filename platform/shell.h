// The shell part of the operating-system interface: shell links (.lnk files)
// made through the shell's link object, the self-registration of COM servers,
// and the registration of type libraries.
#pragma once
#include <cstdint>
#include <expected>
#include <string>

#include "platform/oserror.h"

namespace platform {

// What a shell link holds: the properties of IShellLinkA, in the order
// SaveLink sets them.
struct ShellLink {
    std::string Arguments;
    std::string Description;
    uint16_t HotKey = 0;   // virtual key in the low byte, modifier flags in the high byte
    std::string IconPath;  // empty: the target's own icon
    int32_t IconIndex = 0;
    std::string Path;     // the target
    int32_t ShowCmd = 0;  // SW_*; a link saved with 0 reads back ShowNormal
    std::string WorkingDirectory;
};

// SW_SHOWNORMAL: what a link saved with a show command other than
// SW_SHOWMAXIMIZED (3) or SW_SHOWMINNOACTIVE (7) reads back (Wine reads
// back this value for those two as well).
inline constexpr int32_t ShowNormal = 1;

// Which step of saving or loading a link failed.
enum class LinkStep {
    CreateShellLink,   // CoCreateInstance of the shell link object for IShellLinkA
    QueryPersistFile,  // its IPersistFile
    Save,              // IPersistFile::Save
    Load,              // IPersistFile::Load
};

// The failed step and why: Cause.Code is the HRESULT (a Win32 error code E
// comes as 0x80070000 + E), Cause.Text the system's message for it.
struct LinkFailure {
    LinkStep Step = LinkStep::Save;
    OsError Cause;
};

template <class T>
using LinkResult = std::expected<T, LinkFailure>;

// "Save: " and the cause, in a test's output.
void PrintTo(const LinkFailure& failure, std::ostream* out);

// How the self-registration of a COM server went.
enum class ServerOutcome {
    Registered,    // DllRegisterServer returned 0
    Refused,       // it returned another result (in Result)
    NoEntryPoint,  // the library has no export "DllRegisterServer"
    NotLoaded,     // the library could not be loaded (Detail says why)
    Faulted,       // a processor fault inside the call (Detail is its message)
};

struct ServerRegistration {
    ServerOutcome Outcome = ServerOutcome::NotLoaded;
    uint32_t Result = 0;  // what DllRegisterServer returned
    std::string Detail;
};

// HRESULT_FROM_WIN32.
inline constexpr uint32_t HresultFromWin32(uint32_t code) { return code == 0 ? 0 : 0x80070000u | (code & 0xFFFFu); }
// TYPE_E_CANTLOADLIBRARY: what LoadTypeLib gives for a missing file or one
// that holds no type library.
inline constexpr uint32_t TypeLibraryNotLoadable = 0x80029C4Au;
// ERROR_FILENAME_EXCED_RANGE: a link path that does not fit in 260 UTF-16
// characters with its terminating zero.
inline constexpr uint32_t FileNameTooLong = 206;
// The longest link path SaveLink accepts, in characters.
inline constexpr size_t MaxLinkPathLength = 259;

class Shell {
public:
    virtual ~Shell() = default;

    // Creates the shell link object (CoCreateInstance, in-process, ANSI
    // IShellLinkA), asks it for IPersistFile, sets the link's properties in
    // the order of ShellLink without examining the results, and saves it at
    // `path` (converted to UTF-16 in the system code page) with its remember
    // flag set. An existing file is replaced. A path longer than
    // MaxLinkPathLength fails at Save with FileNameTooLong instead of being
    // cut. COM is initialised for the calling thread on first use.
    [[nodiscard]] virtual LinkResult<void> SaveLink(const ShellLink& link, const std::string& path) = 0;

    // Reads a link back through IPersistFile::Load and the IShellLinkA
    // getters. Save or Load step failure codes as Windows gives them (a
    // missing file: 0x80070002).
    [[nodiscard]] virtual LinkResult<ShellLink> LoadLink(const std::string& path) = 0;

    // LoadLibraryA, GetProcAddress("DllRegisterServer"), the call (guarded:
    // a processor fault inside it is reported, not fatal), FreeLibrary. The
    // sandbox runs nothing: it tells what Windows would find before the call
    // and records the registration.
    virtual ServerRegistration RegisterServer(const std::string& path) = 0;

    // LoadTypeLib of `path` and RegisterTypeLib with `path` as the library's
    // file and `helpFolder` as its help folder. A failure carries the
    // HRESULT of the call that failed (Operation "load type library" or
    // "register type library") and the system's message for it.
    [[nodiscard]] virtual Result<void> RegisterTypeLibrary(const std::string& path, const std::string& helpFolder) = 0;

    // The same as RegisterServer with the export "DllUnregisterServer".
    virtual ServerRegistration UnregisterServer(const std::string& path) = 0;
    // LoadTypeLibEx of `path` without registering it, its attributes, and
    // UnRegisterTypeLib of that identity and version. Operation "load type
    // library" or "unregister type library" on failure.
    [[nodiscard]] virtual Result<void> UnregisterTypeLibrary(const std::string& path) = 0;
};

}  // namespace platform
