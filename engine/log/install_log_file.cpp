#include "engine/log/install_log_file.h"

#include "base/errors.h"
#include "engine/core/os_failure.h"

namespace engine {

namespace {
constexpr size_t FlushSize = 65536;

std::string OnOneLogLine(const std::string& line) {
    std::string shown;
    for (char c : line) shown += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
    return shown;
}
}  // namespace

InstallLogFile::InstallLogFile(platform::FileStore& files, const Messages& messages, std::string path)
    : messages_(messages), path_(std::move(path)) {
    auto staged = StagedFile::Reserve(files, path_);
    if (!staged) RaiseOsError(staged.error());
    file_.emplace(std::move(*staged));
}

void InstallLogFile::WriteLine(const std::string& line) {
    // A line break inside an entry would make the rest of it a line of its
    // own, which a reader takes for another file, key or section end.
    if (line.find_first_of("\r\n") != std::string::npos)
        throw base::Exception("The install log " + path_ + " cannot record \"" + OnOneLogLine(line) +
                              "\": it holds a line break.");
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
    // A moved-from optional still counts as filled; the reset makes a second Close return nullopt.
    file_.reset();
    if (failed_) return std::nullopt;  // the staged file removes itself
    return file->Commit(restart);
}

}  // namespace engine
