// The installation's error messages, composed from text-table items.
#pragma once
#include <string>
#include <vector>

namespace engine {

// Text-table items the engine shows.
namespace item {
inline constexpr int InstallingFile = 40;
inline constexpr int CreatingShortcut = 41;
inline constexpr int RegistryRow = 42;
inline constexpr int FileTypesRow = 43;
inline constexpr int RemovingRow = 44;
inline constexpr int UninstallDescription = 59;
inline constexpr int UninstallName = 65;
inline constexpr int ErrorIntroduction = 66;
inline constexpr int ContinueQuestion = 67;
inline constexpr int ErrorAdvice = 70;
inline constexpr int DamagedFile = 72;
inline constexpr int UnwritableFile = 73;
inline constexpr int UncreatableFolder = 74;
}  // namespace item

// The texts of the package, for messages.
class Messages {
public:
    explicit Messages(const std::vector<std::string>& texts) : texts_(texts) {}

    const std::string& Text(int item) const;
    // Item `n` with one string argument.
    std::string Format(int item, const std::string& argument) const;

    // item::DamagedFile [file name, PublisherContact], an empty line,
    // item::ErrorAdvice.
    std::string DamagedFile(const std::string& destination, const std::string& publisherContact) const;
    // item::UnwritableFile [path], an empty line, item::ErrorAdvice.
    std::string UnwritableFile(const std::string& path) const;
    // item::UncreatableFolder [folder], the cause in parentheses when there
    // is one, an empty line, item::ErrorAdvice.
    std::string UncreatableFolder(const std::string& folder, const std::string& cause) const;

    // The error prompt: item::ErrorIntroduction [ProductTitle], an empty
    // line, the message, an empty line, item::ContinueQuestion.
    std::string ContinuePrompt(const std::string& productTitle, const std::string& message) const;
    // The final message box: item::ErrorIntroduction [ProductTitle], an
    // empty line, the message.
    std::string FinalError(const std::string& productTitle, const std::string& message) const;

private:
    const std::vector<std::string>& texts_;
};

}  // namespace engine
