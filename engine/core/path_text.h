// Splitting and changing Windows path texts the way the installation needs
// them: folder and name parts, extensions, trailing backslashes.
#pragma once
#include <string>
#include <string_view>

namespace engine {

// Everything up to and including the last "\" or ":" ("" when there is none).
std::string FolderPartOf(std::string_view path);
// Everything after the last "\" or ":".
std::string FileNamePartOf(std::string_view path);
// The extension of the name part with its ".", or "" when the name has none.
std::string ExtensionOf(std::string_view path);
// The path with the extension of its name part replaced by `extension`
// (which brings its own "."); a name without one gets it appended.
std::string ChangeExtension(std::string_view path, std::string_view extension);
// The path with one trailing "\" removed, when it has one.
std::string WithoutTrailingBackslash(std::string_view path);
// The path with a "\" appended unless it is empty or already ends with one.
std::string WithTrailingBackslash(std::string_view path);

}  // namespace engine
