/*
 * Maps positions in a split package to volume files and reads from one open volume at a time.
 * OpenPackage comes first: it finds DataOffset and VolumeSize, and VolumeSize decides whether
 * positions are divided among volumes or used as plain file offsets. SeekPackage then picks the
 * volume, and the read methods move offset_ along with the file's own position, stopping at the
 * volume's end. ReadFirstFileBytes and ReadVolumeFile work through handles of their own and leave
 * that state alone. Failures end in Raise, which adds what was being read and where.
 */
#include "package/volumes.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "base/errors.h"
#include "base/lereader.h"

namespace package {

// With number 2, "C:\out\setup.exe" becomes "C:\out\setup.002"; number 1000 gives ".1000".
std::string VolumeFileName(const std::string& packagePath, int32_t number) {
    if (number <= 1) return packagePath;
    size_t nameStart = packagePath.find_last_of("\\/:");
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    size_t dot = packagePath.rfind('.');
    // A dot before the file name belongs to a directory and must stay: "C:\v1.2\setup" becomes
    // "C:\v1.2\setup.002".
    std::string stem = (dot != std::string::npos && dot >= nameStart) ? packagePath.substr(0, dot) : packagePath;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%03d", number);
    return stem + suffix;
}

Package::Package(platform::FileSystem& files, VolumePrompt& prompt, std::string path)
    : files_(files), prompt_(prompt), path_(std::move(path)) {}

void Package::Raise(const platform::OsError& error) {
    platform::OsError named = error;
    // An error without a path is put down to the package itself, so that the message names a file.
    if (named.Path.empty()) named.Path = path_;
    std::string message = error.Text + "\r\r";
    if (!reading_.empty()) message += "While reading " + reading_ + ": ";
    message += platform::OperationOn(named);
    if (file_) message += " at package position " + std::to_string(CurrentPosition());
    message += ".";
    throw base::EInOutError(error.Code, message);
}

void Package::OpenVolume(const std::string& path) {
    auto opened = files_.OpenRead(path);
    if (!opened) Raise(opened.error());
    file_ = std::move(*opened);
    offset_ = 0;
}

void Package::SeekInVolume(int64_t offset) {
    if (auto r = Open().Seek(offset); !r) Raise(r.error());
    offset_ = offset;
}

// How far reads may still go under VolumeSize. An unsplit package has no such limit, and an offset
// beyond the limit gives 0 rather than a negative count.
int64_t Package::LeftBeforeVolumeEnd() const {
    return VolumeSize > 0 ? std::max<int64_t>(VolumeSize - offset_, 0) : INT64_MAX;
}

void Package::OpenPackage() {
    OpenVolume(path_);
    CurrentVolume = 1;
    ReadingScope scope(*this, "the position of the package data");
    SeekInVolume(144);
    DataOffset = ReadU32();
    // VolumeSize is the first field of the data, so after OpenPackage the next read starts at
    // DataOffset + 4.
    SeekInVolume(DataOffset);
    SetReading("the volume size");
    VolumeSize = static_cast<int32_t>(ReadU32());
}

platform::File& Package::Open() {
    if (!file_) Raise({platform::code::InvalidHandle, "read", path_, "The handle is invalid."});
    return *file_;
}

void Package::ReadPackage(void* buffer, uint32_t count) {
    // Checked before reading, because the file itself may go on after VolumeSize and would deliver
    // those bytes without an error.
    if (count > LeftBeforeVolumeEnd()) Raise(platform::EndOfFile(Open().Path()));
    if (auto r = platform::ReadExact(Open(), buffer, count); !r) Raise(r.error());
    offset_ += count;
}

uint16_t Package::ReadU16() {
    unsigned char raw[2];
    ReadPackage(raw, 2);
    return base::LoadLe16(raw);
}

uint32_t Package::ReadU32() {
    unsigned char raw[4];
    ReadPackage(raw, 4);
    return base::LoadLe32(raw);
}

uint32_t Package::ReadAvailable(void* buffer, uint32_t count) {
    // Cutting the count down, instead of raising as ReadPackage does, lets a caller read to the
    // volume's end without knowing where it is; 0 means nothing is left.
    count = static_cast<uint32_t>(std::min<int64_t>(count, LeftBeforeVolumeEnd()));
    if (count == 0) return 0;
    auto got = Open().Read(buffer, count);
    if (!got) Raise(got.error());
    // Advances by what came, which may be less than was asked for.
    offset_ += *got;
    return *got;
}

int64_t Package::RemainingInVolume() {
    auto size = Open().Size();
    if (!size) Raise(size.error());
    auto at = Open().Position();
    if (!at) Raise(at.error());
    // The nearer of two ends counts. With VolumeSize 1000, a file of 1200 bytes and position 900,
    // the file has 300 left but the volume 100, so the result is 100.
    return std::min(*size > *at ? *size - *at : 0, LeftBeforeVolumeEnd());
}

void Package::ExpectInVolume(int64_t count) {
    if (count > RemainingInVolume()) Raise(platform::EndOfFile(Open().Path()));
}

// Raise calls this while building its message, so a position that cannot be had counts as 0 here
// instead of raising again.
int64_t Package::CurrentPosition() {
    auto at = file_ ? file_->Position() : platform::Result<int64_t>(0);
    int64_t offset = at ? *at : 0;
    return VolumeSize > 0 ? static_cast<int64_t>(CurrentVolume - 1) * VolumeSize + offset : offset;
}

void Package::SeekPackage(int32_t position) {
    if (VolumeSize <= 0) {
        SeekInVolume(position);
        return;
    }
    if (position < 0) Raise({platform::code::InvalidParameter, "seek", path_, "The parameter is incorrect."});
    // Volumes are numbered from 1. With VolumeSize 1000, position 2500 is offset 500 of volume 3,
    // and position 1000 is offset 0 of volume 2.
    int32_t number = position / VolumeSize + 1;
    int32_t offset = position % VolumeSize;
    if (number != CurrentVolume) {
        // No volume is open until the next one is: when it cannot be opened,
        // the next seek opens whichever volume it needs, the one closed here
        // too, instead of reading through the handle that is gone.
        file_.reset();
        CurrentVolume = 0;
        std::string name = VolumeFileName(path_, number);
        while (!files_.FileExists(name)) prompt_.AskForVolume(number, name);
        OpenVolume(name);
        // Set once the volume is open: if the prompt or OpenVolume throws, the 0 from above stays
        // and matches no volume number.
        CurrentVolume = number;
    }
    SeekInVolume(offset);
}

bool Package::SeekPackageIfPresent(int32_t position) {
    if (VolumeSize > 0 && position >= 0) {
        int32_t number = position / VolumeSize + 1;
        // The current volume needs no look at the disk. A negative position skips this test and is
        // left to SeekPackage to deal with.
        if (number != CurrentVolume && !files_.FileExists(VolumeFileName(path_, number))) return false;
    }
    SeekPackage(position);
    return true;
}

int64_t Package::NextReadPosition() const {
    if (!file_) return -1;
    return VolumeSize > 0 ? static_cast<int64_t>(CurrentVolume - 1) * VolumeSize + offset_ : offset_;
}

void Package::ClosePackage() { file_.reset(); }

std::string Package::ReadFirstFileBytes(int64_t offset, uint32_t count) {
    auto opened = files_.OpenRead(path_);
    if (!opened) Raise(opened.error());
    std::string bytes(count, '\0');
    if (auto r = (*opened)->Seek(offset); !r) Raise(r.error());
    if (auto r = platform::ReadExact(**opened, bytes.data(), count); !r) Raise(r.error());
    return bytes;
}

// Reads to the end of the file and does not stop at VolumeSize, so bytes after the package data
// reach `take` as well. An empty file calls `begin` with 0 and `take` not at all.
void Package::ReadVolumeFile(int32_t number, const std::function<void(uint64_t)>& begin,
                             const std::function<void(std::string_view)>& take) {
    std::string name = VolumeFileName(path_, number);
    while (!files_.FileExists(name)) prompt_.AskForVolume(number, name);
    auto opened = files_.OpenRead(name);
    if (!opened) Raise(opened.error());
    auto size = (*opened)->Size();
    if (!size) Raise(size.error());
    begin(static_cast<uint64_t>(*size));
    std::string chunk(65536, '\0');
    for (;;) {
        auto got = (*opened)->Read(chunk.data(), static_cast<uint32_t>(chunk.size()));
        if (!got) Raise(got.error());
        if (*got == 0) return;
        // The view points into a buffer that the next read overwrites, so `take` must use or copy
        // the bytes before it returns.
        take(std::string_view(chunk.data(), *got));
    }
}

}  // namespace package
