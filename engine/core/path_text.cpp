#include "engine/core/path_text.h"

namespace engine {

namespace {

size_t NameStart(std::string_view path) {
    size_t separator = path.find_last_of("\\:");
    return separator == std::string_view::npos ? 0 : separator + 1;
}

// The position of the name part's ".", or npos.
size_t ExtensionStart(std::string_view path) {
    size_t dot = path.rfind('.');
    return dot != std::string_view::npos && dot >= NameStart(path) ? dot : std::string_view::npos;
}

}  // namespace

std::string FolderPartOf(std::string_view path) { return std::string(path.substr(0, NameStart(path))); }

std::string FileNamePartOf(std::string_view path) { return std::string(path.substr(NameStart(path))); }

std::string ExtensionOf(std::string_view path) {
    size_t dot = ExtensionStart(path);
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

std::string ChangeExtension(std::string_view path, std::string_view extension) {
    std::string result(path.substr(0, ExtensionStart(path)));
    return result.append(extension);
}

std::string WithoutTrailingBackslash(std::string_view path) {
    if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    return std::string(path);
}

std::string WithTrailingBackslash(std::string_view path) {
    std::string result(path);
    if (!result.empty() && result.back() != '\\') result += '\\';
    return result;
}

}  // namespace engine
