// The file role through the Win32 API (the A functions).
#pragma once
#include "platform/files.h"

namespace platform::win32 {

class Win32FileSystem : public FileStore {
public:
    // Loads version.dll from the system folder at once, so that it is in
    // place before the program has written anything beside itself.
    Win32FileSystem();

    Result<std::unique_ptr<File>> OpenRead(const std::string& path) override;
    bool FileExists(const std::string& path) override;
    Result<uint32_t> GetAttributes(const std::string& path) override;

    Result<std::unique_ptr<WritableFile>> OpenForWriting(const std::string& path, Disposition disposition,
                                                         uint32_t shareMode) override;
    Result<void> SetAttributes(const std::string& path, uint32_t bits) override;
    Result<void> CreateFolder(const std::string& path) override;
    Result<void> RemoveFolder(const std::string& path) override;
    Result<void> Copy(const std::string& from, const std::string& to) override;
    Result<void> Delete(const std::string& path) override;
    Result<void> Move(const std::string& from, const std::optional<std::string>& to, uint32_t flags) override;
    Result<std::string> MakeTempFile(const std::string& folder, const std::string& prefix) override;
    Result<std::string> ShortPath(const std::string& path) override;
    Result<std::string> FinalPath(const std::string& path) override;
    Result<uint32_t> DosDateTime(const std::string& path) override;
    Result<void> SetDosDateTime(const std::string& path, uint32_t dosDateTime) override;
    Result<int64_t> Length(const std::string& path) override;
    Result<FixedFileVersion> FileVersion(const std::string& path) override;
    Result<uint64_t> FreeSpace(const std::string& path) override;
    Result<std::string> ReadIniSection(const std::string& file, const std::string& section, uint32_t capacity) override;
    Result<void> WriteIniSection(const std::string& file, const std::string& section, std::string_view lines) override;
    Result<void> WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                                const std::string& value) override;
};

}  // namespace platform::win32
