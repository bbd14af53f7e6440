#include "engine/log/install_log_file.h"

#include "base/errors.h"
#include "engine/core/os_failure.h"

namespace engine {

namespace {
constexpr size_t FlushSize = 65536;
}

InstallLogFile::InstallLogFile(platform::FileStore& files, const Messages& messages, std::string path)
    : messages_(messages), path_(std::move(path)) {
    auto staged = StagedFile::Reserve(files, path_);
    if (!staged) RaiseOsError(staged.error());
    file_.emplace(std::move(*staged));
}

void InstallLogFile::WriteLine(const std::string& line) {
    if (failed_) return;
    if (pending_.size() >= FlushSize) Flush();
    pending_ += line;
    pending_ += "\r\n";
}

void InstallLogFile::EndSection() {
    WriteLine("%%%");
    Flush();
}

void InstallLogFile::Flush() {
    if (failed_ || pending_.empty()) return;
    auto written = file_->Write(pending_.data(), static_cast<uint32_t>(pending_.size()));
    pending_.clear();
    if (!written) {
        failed_ = true;
        throw base::Exception(messages_.UnwritableFile(path_));
    }
}

std::optional<Placement> InstallLogFile::Close(RestartOperations& restart) {
    if (!file_) return std::nullopt;
    if (!failed_) {
        try {
            Flush();
        } catch (...) {
            file_.reset();
            throw;
        }
    }
    std::optional<StagedFile> file = std::move(file_);
    file_.reset();
    if (failed_) return std::nullopt;  // the staged file removes itself
    return file->Commit(restart);
}

}  // namespace engine
