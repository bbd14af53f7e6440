/*
 * Builds the short form by walking the path through the host folders, one component at a time.
 * Each component must exist, since its short name depends on its neighbours in the folder; a
 * missing one ends the walk with nothing.
 */
#include "platform/sandbox/sandbox_wide_names.h"

#include "base/windows_1252.h"
#include "platform/sandbox/short_names.h"

namespace platform::sandbox {

namespace fs = std::filesystem;

std::optional<std::string> SandboxWideNames::ToAnsi(std::string_view utf8) { return base::Utf8ToAnsi(utf8); }

std::optional<std::string> SandboxWideNames::ShortForm(const std::string& utf8) {
    auto parts = paths_.Split(utf8);
    if (!parts) return std::nullopt;
    fs::path host = paths_.Root() / parts->front();
    std::string shortForm = std::string(1, static_cast<char>(utf8[0])) + ":";
    std::error_code ec;
    if (!fs::is_directory(host, ec)) return std::nullopt;
    for (size_t i = 1; i < parts->size(); ++i) {
        const std::string& name = (*parts)[i];
        // The host spells a name the code page holds in the code page.
        std::optional<std::string> ansi = base::Utf8ToAnsi(name);
        std::optional<fs::path> entry = paths_.FindEntry(host, ansi ? *ansi : name);
        if (!entry) return std::nullopt;
        std::string hostName = entry->filename().string();
        std::string kept = paths_.ShortNames() ? ShortNameOf(host, hostName) : hostName;
        // A name outside the code page is in UTF-8 already, and converting it again would garble
        // it.
        shortForm += "\\" + (IsOutsideCodePage(kept) ? kept : base::AnsiToUtf8(kept));
        host = *entry;
    }
    bool folderForm = utf8.back() == '\\' || utf8.back() == '/';
    // A bare drive needs its backslash ("C:\"); elsewhere a trailing separator in the input is
    // kept.
    if (parts->size() == 1 || folderForm) shortForm += "\\";
    return shortForm;
}

}  // namespace platform::sandbox
