// The bootstrap: the program a setup package is appended to. It carries the
// runtime, writes it into a private folder under the user's temp folder,
// starts it on its own file (which holds the package) with the switches it
// was given, waits for it, removes the folder and ends with the runtime's
// exit code.
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <expected>
#include <new>
#include <string>
#include <vector>

#include "apps/bootstrap/command_line.h"
#include "apps/bootstrap/private_folder.h"
#include "apps/bootstrap/windows_api.h"
#include "base/branch_targets.h"
#include "base/lereader.h"
#include "platform/win32/wide_names.h"
#include "startup/program_file.h"

namespace {

// The bootstrap's own failures (the runtime could not be written or
// started) end the run as a failed installation.
constexpr DWORD ExitFailed = 1603;
constexpr const char* Title = "Cobblestow Setup";
// The runtime is a few megabytes; a larger claim is a damaged resource.
constexpr uLong LargestRuntime = 64u << 20;

// Only the system folder is searched for libraries loaded later: a DLL that
// lies beside the downloaded setup is never picked up. Windows 7 has the call
// only with its 2011 update, so it is looked up.
void SearchSystemFolderOnly() {
    using SetDirectories = BOOL(WINAPI*)(DWORD);
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    auto set =
        reinterpret_cast<SetDirectories>(reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
    if (set) set(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

// The system's text for an error code in the user's language, in UTF-8.
std::string SystemText(DWORD code) {
    std::string text = platform::win32::SystemMessage(code, 0);
    return text.empty() ? "Error " + std::to_string(code) : platform::win32::Utf8Of(platform::win32::WideOfAnsi(text));
}

// The bootstrap is built without exceptions (their runtime would be a fifth
// of its code): each step returns what went wrong.
struct Failure {
    std::string What;
};
template <typename T>
using Outcome = std::expected<T, Failure>;
using Done = Outcome<void>;

Failure Fails(std::string what) { return Failure{std::move(what)}; }

// Paths and command lines are UTF-8 here and UTF-16 towards the system: the
// setup may be saved, and the temp folder lie, outside the code page. The
// runtime names them in the code page itself.
using platform::win32::Utf8Of;
using platform::win32::WideOf;

Outcome<std::string> OwnPath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return std::unexpected(Fails("Cannot find the setup's own file:\r\r" + SystemText(GetLastError())));
        if (length < buffer.size()) return Utf8Of(std::wstring_view(buffer.data(), length));
        buffer.resize(buffer.size() * 2);
    }
}

Outcome<std::vector<unsigned char>> UnpackedRuntime() {
    HRSRC found = FindResourceA(nullptr, "RUNTIME", MAKEINTRESOURCEA(10));
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    auto* packed = loaded ? static_cast<const unsigned char*>(LockResource(loaded)) : nullptr;
    DWORD packedSize = found ? SizeofResource(nullptr, found) : 0;
    if (!packed || packedSize < 4)
        return std::unexpected(Fails("The setup program is damaged: it carries no runtime."));
    uLong size = base::LoadLe32(packed);
    if (size == 0 || size > LargestRuntime)
        return std::unexpected(Fails("The setup program is damaged: its runtime has a wrong size."));
    std::vector<unsigned char> runtime(size);
    uLongf unpacked = size;
    if (uncompress(runtime.data(), &unpacked, packed + 4, packedSize - 4) != Z_OK || unpacked != size)
        return std::unexpected(Fails("The setup program is damaged: its runtime cannot be unpacked."));
    base::RelativeBranchTargets(runtime.data(), runtime.size());
    return runtime;
}

// An open handle that is closed when it goes.
class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() {
        if (IsOpen()) CloseHandle(handle_);
    }
    Handle(Handle&& other) noexcept : handle_(other.handle_) { other.handle_ = INVALID_HANDLE_VALUE; }
    Handle& operator=(Handle&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE Get() const { return handle_; }
    BOOL Close() {
        BOOL closed = CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

struct FileIdentity {
    DWORD Volume = 0, High = 0, Low = 0;
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) return {};
    return {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

// Writes the runtime into a new file that nobody else may open meanwhile.
Outcome<FileIdentity> WriteNewFile(const std::string& path, const std::vector<unsigned char>& data) {
    std::wstring widePath = WideOf(path);
    Handle file(CreateFileW(widePath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) return std::unexpected(Fails("Cannot create " + path + ":\r\r" + SystemText(GetLastError())));
    size_t written = 0;
    while (written < data.size()) {
        DWORD chunk = 0;
        DWORD wanted = static_cast<DWORD>(std::min<size_t>(data.size() - written, 1u << 20));
        if (!WriteFile(file.Get(), data.data() + written, wanted, &chunk, nullptr) || chunk == 0) {
            DWORD error = GetLastError();
            file.Close();
            DeleteFileW(widePath.c_str());
            return std::unexpected(Fails("Cannot write " + path + ":\r\r" + SystemText(error)));
        }
        written += chunk;
    }
    FileIdentity identity = IdentityOf(file.Get());
    if (!file.Close()) return std::unexpected(Fails("Cannot write " + path + ":\r\r" + SystemText(GetLastError())));
    return identity;
}

// Opens the runtime's file again for reading only, denying writes, renames
// and deletion to everyone until it is closed, and makes sure it is still
// the file written, byte for byte: a program of the same user could have
// put another one in its place between the writing and this open. Windows
// starts a program through a handle that shares reading, so this one does
// not keep the runtime from starting.
Done HoldUnchanged(Handle& held, const std::string& path, const FileIdentity& written,
                   const std::vector<unsigned char>& data) {
    held = Handle(CreateFileW(WideOf(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!held.IsOpen())
        return std::unexpected(Fails("Cannot open " + path + " again:\r\r" + SystemText(GetLastError())));
    bool same = IdentityOf(held.Get()) == written;
    std::vector<unsigned char> read(data.size() + 1);
    DWORD got = 0;
    size_t total = 0;
    while (same && total < read.size() &&
           ReadFile(held.Get(), read.data() + total, static_cast<DWORD>(read.size() - total), &got, nullptr) && got > 0)
        total += got;
    same = same && total == data.size() && std::equal(data.begin(), data.end(), read.begin());
    if (!same)
        return std::unexpected(Fails("The setup program's runtime " + path +
                                     " was changed by another program before it could start. The setup was not "
                                     "started."));
    return {};
}

// The private folder, held open so that it can be neither renamed nor
// removed (and another one put under its name) while the runtime runs.
Outcome<Handle> HoldFolder(const std::string& folder) {
    Handle held(CreateFileW(WideOf(folder).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!held.IsOpen()) return std::unexpected(Fails("Cannot open " + folder + ":\r\r" + SystemText(GetLastError())));
    return held;
}

// `held` keeps the runtime's file unchanged until its process exists.
Outcome<DWORD> RunAndWait(const std::string& runtime, const std::string& commandLine, Handle& held) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring wideRuntime = WideOf(runtime);
    std::wstring wideLine = WideOf(commandLine);
    if (!CreateProcessW(wideRuntime.c_str(), wideLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return std::unexpected(Fails("Cannot start " + runtime + ":\r\r" + SystemText(GetLastError())));
    held.Close();
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = ExitFailed;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    return code;
}

Outcome<DWORD> Run(const std::string& arguments) {
    Outcome<std::string> own = OwnPath();
    if (!own) return std::unexpected(own.error());
    bootstrap::PrivateFolder folder;
    if (folder.Path().empty())
        return std::unexpected(
            Fails("Cannot create a folder for the setup program in the temp folder:\r\r" + SystemText(folder.Error())));
    // Released before the folder is removed.
    Outcome<Handle> heldFolder = HoldFolder(folder.Path().substr(0, folder.Path().size() - 1));
    if (!heldFolder) return std::unexpected(heldFolder.error());
    std::string runtime = folder.Path() + "setup.exe";
    Outcome<std::vector<unsigned char>> image = UnpackedRuntime();
    if (!image) return std::unexpected(image.error());
    Outcome<FileIdentity> written = WriteNewFile(runtime, *image);
    if (!written) return std::unexpected(written.error());
    Handle heldRuntime;
    if (Done held = HoldUnchanged(heldRuntime, runtime, *written, *image); !held) return std::unexpected(held.error());
    // The runtime leaves its own file to us: we remove the folder once it
    // has ended, so it schedules no deletion for the next start of Windows.
    SetEnvironmentVariableW(WideOf(startup::BootstrapFolderVariable).c_str(), WideOf(folder.Path()).c_str());
    return RunAndWait(runtime, bootstrap::RuntimeCommandLine(runtime, *own, arguments), heldRuntime);
}

// Whether the run asked for no window; known once the switches are read.
bool silentRun = false;

// Without exceptions, running out of memory is told here, as the run's
// other failures are, and ends the run as a failed installation.
[[noreturn]] void RanOutOfMemory() {
    if (!silentRun) MessageBoxA(nullptr, "The setup program ran out of memory.", Title, MB_ICONERROR | MB_OK);
    ExitProcess(ExitFailed);
}

}  // namespace

void* operator new(size_t size) {
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    RanOutOfMemory();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    SearchSystemFolderOnly();
    std::string arguments = bootstrap::ArgumentsAfterProgramName(Utf8Of(GetCommandLineW()));
    silentRun = bootstrap::AsksForSilence(arguments);
    Outcome<DWORD> code = Run(arguments);
    if (code) return static_cast<int>(*code);
    if (!silentRun)
        MessageBoxW(nullptr, WideOf(code.error().What).c_str(), WideOf(Title).c_str(), MB_ICONERROR | MB_OK);
    return static_cast<int>(ExitFailed);
}
