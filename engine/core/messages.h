// The installation's error messages, composed from text-table items.
#pragma once
#include <string>
#include <vector>

#include "package/text_items.h"

namespace engine {

// The text items, by the names of the table.
namespace item = package::item;

// The texts of the package, for messages.
class Messages {
public:
    explicit Messages(const std::vector<std::string>& texts) : texts_(texts) {}

    const std::string& Text(int item) const;
    // The item formatted with the arguments it lists.
    template <class... Args>
    std::string Format(std::type_identity_t<package::FormattedItem<Args...>> item, const Args&... args) const {
        return package::FormatText(Text(item.Item), item, args...);
    }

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
