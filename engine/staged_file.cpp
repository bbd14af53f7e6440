#include "engine/staged_file.h"

#include "engine/path_text.h"

namespace engine {

namespace {

constexpr const char* TemporaryPrefix = "vnt";

// The failure of making the temporary file, told as the destination's.
platform::OsError ForDestination(platform::OsError error, const std::string& destination) {
    error.Operation = "create a temporary file for " + destination + " in";
    return error;
}

}  // namespace

StagedFile::StagedFile(platform::FileStore& files, std::string destination, std::string temporary,
                       std::unique_ptr<platform::WritableFile> handle)
    : files_(&files), destination_(std::move(destination)), temporary_(std::move(temporary)),
      handle_(std::move(handle)) {}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : files_(other.files_), destination_(std::move(other.destination_)), temporary_(std::move(other.temporary_)),
      handle_(std::move(other.handle_)), settled_(other.settled_) {
    other.settled_ = true;
}

StagedFile::~StagedFile() {
    if (!settled_) Discard();
}

platform::Result<StagedFile> StagedFile::Reserve(platform::FileStore& files, const std::string& destination) {
    auto temporary = files.MakeTempFile(FolderPartOf(destination), TemporaryPrefix);
    if (!temporary) return std::unexpected(ForDestination(temporary.error(), destination));
    return StagedFile(files, destination, std::move(*temporary), nullptr);
}

platform::Result<void> StagedFile::Open() {
    auto handle = files_->OpenForWriting(temporary_, platform::Disposition::OpenExisting, platform::share::None);
    if (!handle) return std::unexpected(handle.error());
    handle_ = std::move(*handle);
    return {};
}

platform::Result<void> StagedFile::CopyFrom(const std::string& source) { return files_->Copy(source, temporary_); }

platform::Result<void> StagedFile::Write(const void* data, uint32_t count) {
    if (!handle_) return platform::Fail(platform::code::InvalidHandle, "write", temporary_, "The handle is invalid.");
    return handle_->Write(data, count);
}

void StagedFile::SetDosDateTime(uint32_t dosDateTime) {
    if (handle_)
        (void)handle_->SetDosDateTime(dosDateTime);
    else
        (void)files_->SetDosDateTime(temporary_, dosDateTime);
}

Placement StagedFile::Commit(RestartOperations& restart) {
    handle_.reset();  // a move needs every handle closed
    if (files_->Move(temporary_, destination_, platform::move::ReplaceExisting)) {
        settled_ = true;
        return {destination_, false};
    }
    restart.ScheduleReplacement(temporary_, destination_);  // on failure the destructor removes the file
    settled_ = true;
    return {temporary_, true};
}

void StagedFile::Discard() {
    handle_.reset();
    (void)files_->Delete(temporary_);
    settled_ = true;
}

}  // namespace engine
