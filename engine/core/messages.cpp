#include "engine/core/messages.h"

#include "base/errors.h"
#include "base/format.h"
#include "engine/core/path_text.h"

namespace engine {

namespace {
constexpr const char* Paragraph = "\r\r";
}

const std::string& Messages::Text(int n) const {
    if (n < 0 || static_cast<size_t>(n) >= texts_.size()) throw base::EListError(n);
    return texts_[n];
}

std::string Messages::DamagedFile(const std::string& destination, const std::string& publisherContact) const {
    return Format(item::DamagedFile, FileNamePartOf(destination), publisherContact) + Paragraph +
           Text(item::ErrorAdvice);
}

std::string Messages::UnwritableFile(const std::string& path) const {
    return Format(item::UnwritableFile, path) + Paragraph + Text(item::ErrorAdvice);
}

std::string Messages::UncreatableFolder(const std::string& folder, const std::string& cause) const {
    std::string message = Format(item::UncreatableFolder, folder);
    if (!cause.empty()) message += "  (" + cause + ")";
    return message + Paragraph + Text(item::ErrorAdvice);
}

// item::ErrorIntroduction is formatted alone: the message may hold "%" (a path such as
// C:\100%\x), which must not be read as a format placeholder.
std::string Messages::ContinuePrompt(const std::string& productTitle, const std::string& message) const {
    return FinalError(productTitle, message) + Paragraph + Text(item::ContinueQuestion);
}

std::string Messages::FinalError(const std::string& productTitle, const std::string& message) const {
    return Format(item::ErrorIntroduction, productTitle) + Paragraph + message;
}

}  // namespace engine
