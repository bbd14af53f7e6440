#include "platform/oserror.h"

#include <array>
#include <string_view>

namespace platform {

namespace {

// An operation that ends with one of these words names its own relation to
// the path; any other takes " of " before it.
bool EndsWithPreposition(std::string_view operation) {
    static constexpr std::array<std::string_view, 6> words = {"of", "in", "into", "for", "from", "to"};
    size_t space = operation.rfind(' ');
    std::string_view last = space == std::string_view::npos ? operation : operation.substr(space + 1);
    for (std::string_view word : words)
        if (last == word) return true;
    return false;
}

}  // namespace

std::string OperationOn(const OsError& error) {
    if (error.Path.empty()) return error.Operation;
    return error.Operation + (EndsWithPreposition(error.Operation) ? " " : " of ") + error.Path;
}

}  // namespace platform
