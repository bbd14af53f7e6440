/*
 * Turns one running stream of package bytes into volumes: Append and Patch cut each run at the
 * volume boundaries, and the derived sink stores the pieces in strings or in files. position_
 * counts the bytes appended across all volumes, padding included, and volume number and offset are
 * worked out from such positions. The seal reads the later volumes as they stand, so patches to
 * them have to come before it. A file sink deletes the files it created unless Commit has
 * succeeded.
 */
#include "package/writer/volume_sink.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/errors.h"
#include "package/volumes.h"

namespace package::writer {

// At an exact boundary this gives a whole volume, not 0, so the loops in Append and Patch advance
// in every round. With volumes of 100 bytes, position 250 leaves 50 and position 200 leaves 100.
int64_t VolumeSink::RoomAt(int64_t position) const {
    if (volumeSize_ == 0) return INT64_MAX;
    return volumeSize_ - position % volumeSize_;
}

int32_t VolumeSink::VolumeOf(int64_t position) const {
    return volumeSize_ == 0 ? 1 : static_cast<int32_t>(position / volumeSize_ + 1);
}

// With volumes of 100 bytes, 120 bytes appended at position 250 become 50 for volume 3 and 70 for
// volume 4.
void VolumeSink::Append(std::string_view bytes) {
    while (!bytes.empty()) {
        size_t part = static_cast<size_t>(std::min<int64_t>(RoomAt(position_), static_cast<int64_t>(bytes.size())));
        AppendToVolume(VolumeOf(position_), bytes.substr(0, part));
        position_ += static_cast<int64_t>(part);
        bytes.remove_prefix(part);
    }
}

void VolumeSink::KeepTogether(int64_t count) {
    int64_t room = RoomAt(position_);
    if (room < count) Append(std::string(static_cast<size_t>(room), '\0'));
}

void VolumeSink::Patch(int64_t position, std::string_view bytes) {
    while (!bytes.empty()) {
        size_t part = static_cast<size_t>(std::min<int64_t>(RoomAt(position), static_cast<int64_t>(bytes.size())));
        int64_t offset = volumeSize_ == 0 ? position : position % volumeSize_;
        PatchVolume(VolumeOf(position), offset, bytes.substr(0, part));
        position += static_cast<int64_t>(part);
        bytes.remove_prefix(part);
    }
}

void MemorySink::AppendToVolume(int32_t number, std::string_view bytes) {
    if (volumes_.size() < static_cast<size_t>(number)) volumes_.resize(static_cast<size_t>(number));
    volumes_[static_cast<size_t>(number) - 1] += bytes;
}

void MemorySink::PatchVolume(int32_t number, int64_t offset, std::string_view bytes) {
    // Patch has already cut the bytes at the volume's end, so the replacement keeps the string's
    // length.
    volumes_.at(static_cast<size_t>(number) - 1).replace(static_cast<size_t>(offset), bytes.size(), bytes);
}

VolumeSeal MemorySink::SealOfLaterVolumes() {
    LaterVolumesDigest digest;
    for (size_t i = 1; i < volumes_.size(); ++i) {
        digest.BeginVolume(volumes_[i].size());
        digest.Update(volumes_[i]);
    }
    return digest.Seal();
}

VolumeSeal FileSink::SealOfLaterVolumes() {
    // The volumes are read back through separate handles, which do not see what current_ still
    // buffers.
    if (current_ && std::fflush(current_) != 0) Fail("write", written_.back());
    LaterVolumesDigest digest;
    std::string chunk(65536, '\0');
    for (size_t i = 1; i < written_.size(); ++i) {
        std::error_code ec;
        auto size = std::filesystem::file_size(written_[i], ec);
        std::FILE* file = std::fopen(written_[i].c_str(), "rb");
        if (ec || !file) Fail("read", written_[i]);
        digest.BeginVolume(size);
        size_t got;
        while ((got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0) digest.Update({chunk.data(), got});
        // fread gives 0 at the end and on failure alike; the stream has to be asked before it is
        // closed.
        bool failed = std::ferror(file) != 0;
        std::fclose(file);
        if (failed) Fail("read", written_[i]);
    }
    return digest.Seal();
}

FileSink::~FileSink() {
    if (current_) std::fclose(current_);
    if (committed_) return;
    std::error_code ignored;
    for (const std::string& path : written_) std::filesystem::remove(path, ignored);
}

void FileSink::Fail(const char* operation, const std::string& path) const {
    throw base::Exception(std::string("Cannot ") + operation + " " + path + ": " + std::strerror(errno) + ".");
}

void FileSink::CloseCurrent() {
    if (!current_) return;
    std::FILE* file = current_;
    // Cleared before fclose, so that the destructor does not close the stream again when Fail
    // throws.
    current_ = nullptr;
    if (std::fclose(file) != 0) Fail("write", written_.back());
}

void FileSink::AppendToVolume(int32_t number, std::string_view bytes) {
    // Volume numbers rise by one, which keeps volume n at written_[n - 1] and the open one last.
    if (static_cast<size_t>(number) != written_.size()) {
        CloseCurrent();
        std::string path = VolumeFileName(path_, number);
        current_ = std::fopen(path.c_str(), "wb+");
        if (!current_) Fail("create", path);
        written_.push_back(path);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), current_) != bytes.size()) Fail("write", written_.back());
}

void FileSink::PatchVolume(int32_t number, int64_t offset, std::string_view bytes) {
    const std::string& path = written_.at(static_cast<size_t>(number) - 1);
    bool isCurrent = current_ && static_cast<size_t>(number) == written_.size();
    std::FILE* file = isCurrent ? current_ : std::fopen(path.c_str(), "rb+");
    if (!file) Fail("open", path);
    bool ok = fseeko(file, offset, SEEK_SET) == 0 && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Back to the end, or the next append would overwrite the bytes behind the patch.
    if (isCurrent) ok = ok && fseeko(file, 0, SEEK_END) == 0;
    else ok = std::fclose(file) == 0 && ok;
    if (!ok) Fail("write", path);
}

std::vector<std::string> FileSink::Commit() {
    // If this throws, committed_ is still false and the destructor removes the volumes.
    CloseCurrent();
    committed_ = true;
    return written_;
}

}  // namespace package::writer
