#include "platform/win32/win32_files.h"

#include "platform/win32/windows_api.h"

namespace platform::win32 {

namespace {

class Win32File : public WritableFile {
public:
    // Takes over the handle, which must be valid: the open methods check it first, and the
    // destructor closes it unconditionally.
    Win32File(HANDLE handle, std::string path) : handle_(handle), path_(std::move(path)) {}
    ~Win32File() override { CloseHandle(handle_); }

    Result<uint32_t> Read(void* buffer, uint32_t count) override {
        DWORD got = 0;
        if (!ReadFile(handle_, buffer, count, &got, nullptr)) return LastError("read", path_);
        // May be less than count near the end of the file; 0 for a nonzero count means the end was
        // reached, which is not an error.
        return static_cast<uint32_t>(got);
    }

    Result<void> Write(const void* buffer, uint32_t count) override {
        auto bytes = static_cast<const char*>(buffer);
        // Goes on after a partial write: with 100 bytes asked and 60 done, the next round writes
        // the remaining 40. A count of 0 succeeds without a system call.
        while (count > 0) {
            DWORD done = 0;
            if (!WriteFile(handle_, bytes, count, &done, nullptr)) return LastError("write", path_);
            // A write that succeeds but takes nothing would repeat forever, so it is reported as a
            // full disk.
            if (done == 0) return Fail(code::DiskFull, "write", path_, ErrorText(code::DiskFull));
            bytes += done;
            count -= done;
        }
        return {};
    }

    Result<void> SetDosDateTime(uint32_t dosDateTime) override {
        FILETIME local, utc;
        // The reverse of Win32FileSystem::DosDateTime: the high word is the date, the cast keeps
        // the low word as the time, and local time becomes UTC. The two null arguments leave the
        // creation and access times alone.
        if (!DosDateTimeToFileTime(static_cast<WORD>(dosDateTime >> 16), static_cast<WORD>(dosDateTime), &local) ||
            !LocalFileTimeToFileTime(&local, &utc) || !SetFileTime(handle_, nullptr, nullptr, &utc))
            return LastError("set the date of", path_);
        return {};
    }

    Result<void> Seek(int64_t position) override {
        LARGE_INTEGER to;
        to.QuadPart = position;
        // Counted from the start of the file. A position past the end is accepted; the file grows
        // only when something is written there.
        if (!SetFilePointerEx(handle_, to, nullptr, FILE_BEGIN)) return LastError("seek", path_);
        return {};
    }

    Result<int64_t> Position() override {
        LARGE_INTEGER zero{}, at{};
        // A move by zero from the current place changes nothing and reports where that place is.
        if (!SetFilePointerEx(handle_, zero, &at, FILE_CURRENT)) return LastError("seek", path_);
        return static_cast<int64_t>(at.QuadPart);
    }

    Result<int64_t> Size() override {
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(handle_, &size)) return LastError("get size", path_);
        return static_cast<int64_t>(size.QuadPart);
    }

    const std::string& Path() const override { return path_; }

private:
    HANDLE handle_;
    std::string path_;
};

}  // namespace

Result<std::unique_ptr<File>> Win32FileSystem::OpenRead(const std::string& path) {
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError("open", path);
    return std::make_unique<Win32File>(handle, path);
}

Result<std::unique_ptr<WritableFile>> Win32FileSystem::OpenForWriting(const std::string& path, Disposition disposition,
                                                                      uint32_t shareMode) {
    DWORD creation = disposition == Disposition::CreateAlways ? CREATE_ALWAYS
                     : disposition == Disposition::CreateNew  ? CREATE_NEW
                                                              : OPEN_EXISTING;
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, shareMode, nullptr, creation,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return LastError(disposition == Disposition::OpenExisting ? "open for writing" : "create", path);
    return std::make_unique<Win32File>(handle, path);
}

bool Win32FileSystem::FileExists(const std::string& path) {
    DWORD bits = GetFileAttributesA(path.c_str());
    // A folder gives false, and so does a path whose attributes cannot be read for whatever
    // reason.
    return bits != INVALID_FILE_ATTRIBUTES && !(bits & FILE_ATTRIBUTE_DIRECTORY);
}

Result<uint32_t> Win32FileSystem::GetAttributes(const std::string& path) {
    DWORD bits = GetFileAttributesA(path.c_str());
    if (bits == INVALID_FILE_ATTRIBUTES) return LastError("get attributes", path);
    return static_cast<uint32_t>(bits);
}

Result<void> Win32FileSystem::SetAttributes(const std::string& path, uint32_t bits) {
    if (!SetFileAttributesA(path.c_str(), bits)) return LastError("set attributes", path);
    return {};
}

}  // namespace platform::win32
