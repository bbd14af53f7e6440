// The setup package as a sequence of volume files: finding the data behind the
// bootstrap, reading it front to back, and reaching any package position,
// asking the user for volume files that are not there.
#pragma once
#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace package {

// Asked when a volume file is missing; called again and again until it exists.
// The wizard asks for the disk by its volume number; tools may throw to give
// up instead.
class VolumePrompt {
public:
    virtual ~VolumePrompt() = default;
    virtual void AskForVolume(int32_t number, const std::string& path) = 0;
};

// Volume 1 is the path itself; volume N replaces the extension (from the last
// "." of the file name) by "." and N with at least three digits.
std::string VolumeFileName(const std::string& packagePath, int32_t number);

class Package {
public:
    Package(platform::FileSystem& files, VolumePrompt& prompt, std::string path);

    // Opens the first file, reads DataOffset at byte 144 and VolumeSize there.
    void OpenPackage();
    // Reads exactly `count` bytes from the open volume; never changes volume.
    // A volume of a split package is read up to VolumeSize bytes and never
    // past them: whatever follows (a signature a publisher added to the first
    // file, say) is not package data.
    void ReadPackage(void* buffer, uint32_t count);
    // The little-endian number read next, as ReadPackage reads it.
    uint16_t ReadU16();
    uint32_t ReadU32();
    // Makes `position` current, opening another volume when needed.
    void SeekPackage(int32_t position);
    // SeekPackage that never asks: false, with nothing changed, when the
    // volume file that holds `position` is not there.
    [[nodiscard]] bool SeekPackageIfPresent(int32_t position);
    // The package position the next read starts from, as our own seeks and
    // reads left it (no call to the system); -1 while no volume is open.
    int64_t NextReadPosition() const;
    void ClosePackage();

    // Reads what the open volume still holds, up to `count` bytes.
    uint32_t ReadAvailable(void* buffer, uint32_t count);
    // Bytes between the current position and the end of the open volume.
    int64_t RemainingInVolume();
    // Raises the end-of-file error when the open volume holds fewer than
    // `count` more bytes: checked before a buffer of that size is allocated.
    void ExpectInVolume(int64_t count);
    // The current package position, for messages.
    int64_t CurrentPosition();

    // `count` bytes at `offset` of the first file, read through a handle of
    // their own (the open volume stays as it is).
    std::string ReadFirstFileBytes(int64_t offset, uint32_t count);
    // Every byte of volume `number`'s file, found (or asked for) as
    // SeekPackage finds it: its size to `begin`, then its bytes to `take` in
    // pieces of 64 KiB. The open volume stays as it is.
    void ReadVolumeFile(int32_t number, const std::function<void(uint64_t)>& begin,
                        const std::function<void(std::string_view)>& take);

    // What is being read, named in input/output error messages.
    void SetReading(std::string what) { reading_ = std::move(what); }
    const std::string& Reading() const { return reading_; }

    bool IsMultiVolume() const { return VolumeSize > 0; }
    const std::string& Path() const { return path_; }

    uint32_t DataOffset = 0;
    int32_t VolumeSize = 0;
    int32_t CurrentVolume = 0;

private:
    [[noreturn]] void Raise(const platform::OsError& error);
    void OpenVolume(const std::string& path);
    void SeekInVolume(int64_t offset);
    int64_t LeftBeforeVolumeEnd() const;
    platform::File& Open();

    platform::FileSystem& files_;
    VolumePrompt& prompt_;
    std::string path_;
    std::unique_ptr<platform::File> file_;
    int64_t offset_ = 0;  // where the open volume is read next, kept by our seeks and reads
    std::string reading_;
};

// Names what is being read for the life of a scope.
class ReadingScope {
public:
    ReadingScope(Package& package, std::string what) : package_(package), saved_(package.Reading()) {
        package_.SetReading(std::move(what));
    }
    ~ReadingScope() { package_.SetReading(std::move(saved_)); }
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;

private:
    Package& package_;
    std::string saved_;
};

}  // namespace package
