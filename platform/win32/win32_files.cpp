#include "platform/win32/win32_files.h"

#include "platform/win32/windows_api.h"

namespace platform::win32 {

namespace {

class Win32File : public File {
public:
    Win32File(HANDLE handle, std::string path) : handle_(handle), path_(std::move(path)) {}
    ~Win32File() override { CloseHandle(handle_); }

    Result<uint32_t> Read(void* buffer, uint32_t count) override {
        DWORD got = 0;
        if (!ReadFile(handle_, buffer, count, &got, nullptr)) return LastError("read", path_);
        return static_cast<uint32_t>(got);
    }

    Result<void> Seek(int64_t position) override {
        LARGE_INTEGER to;
        to.QuadPart = position;
        if (!SetFilePointerEx(handle_, to, nullptr, FILE_BEGIN)) return LastError("seek", path_);
        return {};
    }

    Result<int64_t> Position() override {
        LARGE_INTEGER zero{}, at{};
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
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError("open", path);
    return std::make_unique<Win32File>(handle, path);
}

bool Win32FileSystem::FileExists(const std::string& path) {
    DWORD bits = GetFileAttributesA(path.c_str());
    return bits != INVALID_FILE_ATTRIBUTES && !(bits & FILE_ATTRIBUTE_DIRECTORY);
}

Result<uint32_t> Win32FileSystem::GetAttributes(const std::string& path) {
    DWORD bits = GetFileAttributesA(path.c_str());
    if (bits == INVALID_FILE_ATTRIBUTES) return LastError("get attributes", path);
    return static_cast<uint32_t>(bits);
}

}  // namespace platform::win32
