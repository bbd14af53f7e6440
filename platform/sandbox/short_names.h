// The sandbox's model of a volume's short (8.3) names: a name outside the
// code page, or one that is not of the 8.3 form, also has a short name made
// of up to six of its characters, "~" and a number, and up to three
// characters of its extension. The host spells a name the code page holds in
// the code page, as the sandbox writes it; a name in UTF-8 whose characters
// the code page lacks stands for a name outside the code page.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::sandbox {

// A host name in UTF-8 with characters the code page lacks.
bool IsOutsideCodePage(std::string_view name);

// An 8.3 name the code page holds: it is its own short name.
bool IsShortName(std::string_view name);

// The short name of the entry `name` of the host folder `folder`; its number
// counts the entries of the folder, in the order of their names, whose short
// names begin alike.
std::string ShortNameOf(const std::filesystem::path& folder, const std::string& name);

// Whether the entry `name` may have the short name `shortName`: its six
// characters and extension fit, without regard to case. Cheap, unlike
// ShortNameOf, which counts the folder's entries alike.
bool MayBeShortNameOf(std::string_view shortName, const std::string& name);

// How a listing names the entry in the code page: its host name when the
// code page holds it, else its short name where the volume keeps them;
// nothing when it has neither.
std::optional<std::string> ListedName(const std::filesystem::path& folder, const std::string& name, bool shortNames);

}  // namespace platform::sandbox
