// Where the bytes of a package go: appended in package order, cut into
// volumes of VolumeSize bytes, and patched afterwards where only later data
// tell what belongs there (block lengths, the file table's sizes).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "package/volume_seal.h"

namespace package::writer {

class VolumeSink {
public:
    // `volumeSize` 0 or negative: one volume of any size.
    explicit VolumeSink(int32_t volumeSize) : volumeSize_(volumeSize > 0 ? volumeSize : 0) {}
    virtual ~VolumeSink() = default;
    VolumeSink(const VolumeSink&) = delete;
    VolumeSink& operator=(const VolumeSink&) = delete;

    int64_t Position() const { return position_; }
    void Append(std::string_view bytes);
    // Pads with zero bytes to the start of the next volume when fewer than
    // `count` bytes remain in the current one.
    void KeepTogether(int64_t count);
    // Overwrites bytes already appended.
    void Patch(int64_t position, std::string_view bytes);
    // The seal of the volumes after the first, as they are now
    // (package/volume_seal.h).
    virtual VolumeSeal SealOfLaterVolumes() = 0;

protected:
    // Appends to volume `number` (from 1); the number never goes down.
    virtual void AppendToVolume(int32_t number, std::string_view bytes) = 0;
    virtual void PatchVolume(int32_t number, int64_t offset, std::string_view bytes) = 0;

private:
    // Bytes from `position` to the end of its volume.
    int64_t RoomAt(int64_t position) const;
    int32_t VolumeOf(int64_t position) const;

    int64_t volumeSize_;
    int64_t position_ = 0;
};

class MemorySink : public VolumeSink {
public:
    using VolumeSink::VolumeSink;
    std::vector<std::string> Take() { return std::move(volumes_); }
    VolumeSeal SealOfLaterVolumes() override;

protected:
    void AppendToVolume(int32_t number, std::string_view bytes) override;
    void PatchVolume(int32_t number, int64_t offset, std::string_view bytes) override;

private:
    std::vector<std::string> volumes_;
};

// Volume files named after the first one; removes them again unless committed.
class FileSink : public VolumeSink {
public:
    FileSink(int32_t volumeSize, std::string path) : VolumeSink(volumeSize), path_(std::move(path)) {}
    ~FileSink() override;

    // Closes the last volume; the files stay. Returns their paths.
    std::vector<std::string> Commit();
    VolumeSeal SealOfLaterVolumes() override;

protected:
    void AppendToVolume(int32_t number, std::string_view bytes) override;
    void PatchVolume(int32_t number, int64_t offset, std::string_view bytes) override;

private:
    [[noreturn]] void Fail(const char* operation, const std::string& path) const;
    void CloseCurrent();

    std::string path_;
    std::vector<std::string> written_;
    std::FILE* current_ = nullptr;
    bool committed_ = false;
};

}  // namespace package::writer
