#include "engine/core/staged_file.h"

#include <cstdio>

#include "engine/core/path_text.h"

namespace engine {

namespace {

constexpr const char* TemporaryPrefix = "vnt";
// As many names as "vnt" + four hexadecimal digits allow.
constexpr uint32_t TemporaryNames = 0xFFFF;

// The failure of making the temporary file, told as the destination's.
platform::OsError ForDestination(platform::OsError error, const std::string& destination) {
    error.Operation = "create a temporary file for " + destination + " in";
    error.Path = FolderPartOf(destination);
    return error;
}

std::string TemporaryName(const std::string& folder, uint32_t number) {
    char name[16];
    std::snprintf(name, sizeof name, "%s%X.tmp", TemporaryPrefix, static_cast<unsigned>(number));
    return WithTrailingBackslash(folder) + name;
}

platform::Result<std::unique_ptr<platform::WritableFile>> CreateExclusively(platform::FileStore& files,
                                                                            const std::string& path) {
    return files.OpenForWriting(path, platform::Disposition::CreateNew, platform::share::None);
}

bool NameTaken(const platform::OsError& error) {
    return error.Code == platform::code::FileExists || error.Code == platform::code::AlreadyExists;
}

}  // namespace

StagedFile::StagedFile(platform::FileStore& files, std::string destination, std::string writing,
                       std::unique_ptr<platform::WritableFile> handle)
    : files_(&files), destination_(std::move(destination)), writing_(std::move(writing)), handle_(std::move(handle)) {}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : files_(other.files_),
      destination_(std::move(other.destination_)),
      writing_(std::move(other.writing_)),
      handle_(std::move(other.handle_)),
      settled_(other.settled_) {
    other.settled_ = true;
}

StagedFile::~StagedFile() {
    if (!settled_) Discard();
}

// The temporary name is the first free one of vnt1.tmp, vnt2.tmp ...: each
// is created exclusively, so a name is taken in one call and never shared.
platform::Result<StagedFile> StagedFile::Reserve(platform::FileStore& files, const std::string& destination) {
    auto direct = CreateExclusively(files, destination);
    if (direct) return StagedFile(files, destination, destination, std::move(*direct));
    // Only a name that is taken calls for a temporary file; any other
    // failure would meet a temporary file beside it too.
    if (!NameTaken(direct.error())) return std::unexpected(direct.error());
    std::string folder = FolderPartOf(destination);
    for (uint32_t number = 1;; ++number) {
        std::string temporary = TemporaryName(folder, number);
        auto handle = CreateExclusively(files, temporary);
        if (handle) return StagedFile(files, destination, std::move(temporary), std::move(*handle));
        if (!NameTaken(handle.error()) || number == TemporaryNames)
            return std::unexpected(ForDestination(handle.error(), destination));
    }
}

platform::Result<void> StagedFile::CopyFrom(const std::string& source) {
    handle_.reset();  // the copy replaces the file we made
    return files_->Copy(source, writing_);
}

platform::Result<void> StagedFile::Write(const void* data, uint32_t count) {
    if (!handle_) return platform::Fail(platform::code::InvalidHandle, "write", writing_, "The handle is invalid.");
    return handle_->Write(data, count);
}

void StagedFile::SetDosDateTime(uint32_t dosDateTime) {
    if (handle_)
        // The data are what counts: a file whose date cannot be set is still the
        // file, so the failure is passed over.
        (void)handle_->SetDosDateTime(dosDateTime);
    else (void)files_->SetDosDateTime(writing_, dosDateTime);
}

Placement StagedFile::Commit(RestartOperations& restart) {
    handle_.reset();  // a move needs every handle closed
    if (Direct()) {
        settled_ = true;
        return {destination_, false};
    }
    if (files_->Move(writing_, destination_, platform::move::ReplaceExisting)) {
        settled_ = true;
        return {destination_, false};
    }
    restart.ScheduleReplacement(writing_, destination_);  // on failure the destructor removes the file
    settled_ = true;
    return {writing_, true};
}

void StagedFile::Discard() {
    handle_.reset();
    // Discarding follows a failure that is reported already; a temporary file
    // that cannot be deleted is only a stray vnt*.tmp beside the destination.
    (void)files_->Delete(writing_);
    settled_ = true;
}

}  // namespace engine
