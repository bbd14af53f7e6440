// Feeds damaged install logs to the previous installation's reader and to
// the uninstaller's: the input either replaces or is inserted at one line of
// a whole log (chosen by its first two bytes), or is the whole log. Whatever
// it holds, both readers must return normally; the next installation must
// put into OldFiles only full paths the log names and take over file-type
// records only whole; the uninstaller must see only lines the log holds, and
// call a log complete only when it is. Anything else is a finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/log/line_reader.h"
#include "engine/log/previous_log_reader.h"
#include "package/text_items.h"
#include "tests/support/memory_files.h"
#include "uninstall/uninstall_log.h"

namespace {

const std::string App = "C:\\Program Files\\Tallyman";

// The sound log that DamagedLog starts from. Its last line is "%%%", which CheckUninstallerReading
// expects of a complete log. Damage at one place leaves the rest as it is, so that the readers get
// past the first lines.
std::vector<std::string> WholeLog() {
    return {"; Cobblestow Installation Log",
            "; comment",
            "1",
            "Brindle Works Tallyman 1.0",
            "2003",
            "3",
            "5",
            "Brindle Works",
            "Tallyman",
            "1.0",
            "a",
            "b",
            "c",
            "d",
            "e",
            "f",
            "",
            "2",
            "%APPFOLDER%",
            "Application folder",
            "D:\\Moved",
            "%EXTRA%",
            "Extra",
            "*C:\\Extra\\",
            "2",
            "Program",
            "S",
            "Docs",
            "R",
            App + "\\tally.exe",
            App + "\\data.bin",
            "%%%",
            "HKEY_CURRENT_USER\\Software\\Tallyman\tPath",
            "%%%",
            ".tly",
            "",
            "Tally sheet",
            "",
            App + "\\tally.exe,0",
            "open",
            "",
            "\"" + App + "\\tally.exe\" \"%1\"",
            "%",
            ".old",
            "x",
            "y",
            "z",
            "w",
            "%",
            "%%%"};
}

// Splits with the same TextLines the readers are given, so both sides agree on where a line ends
// and the comparisons below are exact.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    engine::TextLines source(text);
    while (auto line = source.Next()) lines.push_back(*line);
    return lines;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The first byte picks the line and the second the kind of damage; the bytes after them are the
// material.
std::string DamagedLog(const uint8_t* data, size_t size) {
    std::vector<std::string> lines = WholeLog();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    // Too short to choose a line and a kind: the bytes are added behind the whole log.
    if (size < 2) return Join(lines) + bytes;
    // The log has 50 lines, so a first byte of 120 picks index 20, the "D:\Moved" line. The
    // remainder is always a valid index for the erase and insert below.
    size_t at = data[0] % lines.size();
    std::vector<std::string> inserted = SplitLines(bytes.substr(2));
    switch (data[1] % 4) {
        // Only drops the line; the remaining input is not used.
        case 0: lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at)); break;
        case 1: lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), inserted.begin(), inserted.end()); break;
        case 2:
            // The log is cut off before the chosen line and the bytes follow raw, so they may end
            // without a line break.
            return Join(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(at))) +
                   bytes.substr(2);
        default: return bytes.substr(2);
    }
    return Join(lines);
}

package::TFileType Type(const std::string& extension) {
    package::TFileType type;
    type.Extension = extension;
    package::TFileTypeAction open;
    open.Verb = "open";
    type.Actions.emplace_back("open", open);
    return type;
}

// Uses abort and not assert, so that the check also holds in builds that define NDEBUG.
void Check(bool sound) {
    if (!sound) std::abort();
}

bool Names(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Reads the log from the start with a TextLines of its own, and compares whole lines by their
// exact text: a path the reader altered would fail just like an invented one.
void CheckUninstallerReading(const std::string& log) {
    engine::TextLines lines(log);
    uninstall::UninstallLog read = uninstall::ReadUninstallLog(lines);
    std::vector<std::string> named = SplitLines(log);
    for (const std::string& path : read.Files) Check(Names(named, path));
    for (const std::string& line : read.RegistryLines) Check(Names(named, line));
    for (const std::string& path : read.Registrations) Check(Names(named, path));
    for (const auto& type : read.FileTypes) Check(Names(named, type.Type.Extension));
    // The check goes one way: calling a log incomplete is accepted, but a complete one must end
    // with "%%%".
    if (read.IsComplete()) Check(!named.empty() && named.back() == "%%%");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string log = DamagedLog(data, size);
    test_support::MemoryFileSystem files;
    files.Put(App + "\\tally.exe", "MZ");
    // This file exists but has no full path. A reader that took a logged name for an old file
    // merely because it exists would fail the IsFullPath check below.
    files.Put("relative.txt", "x");
    // Gives every text index a string, so that any message can be looked up.
    std::vector<std::string> texts(package::TextItemCount, "text");
    texts[package::item::PreviousFound] = "Found %s";
    folders::SpecialFolders folders;
    folders.Add("%APPFOLDER%", {"Application folder", App, false});
    std::vector<package::TComponent> components(2);
    components[0].Name = "Program";
    components[0].Visible = true;
    // Dependencies are zero-based, so Program needs Docs.
    components[0].Dependencies = {1};
    components[1].Name = "Docs";
    package::FileTypeList types{{".tly -> Tally sheet (open)", Type(".tly")}};
    engine::PackageChoices choices{folders, components, types};
    engine::PreviousInstallation previous;
    engine::TextLines lines(log);
    engine::ReadPreviousLog(lines, files, {texts, 37685, "Tallyman"}, choices, previous);

    if (previous.OldFiles) {
        std::vector<std::string> named = SplitLines(log);
        for (const std::string& path : *previous.OldFiles)
            Check(engine::IsFullPath(path) && std::find(named.begin(), named.end(), path) != named.end());
    }
    for (const auto& [text, type] : types) {
        // In WholeLog four lines stand between ".tly" and its verb, hence four line ends for a
        // whole type record. A record cut short by the damage must not be marked as registered
        // before.
        if (type.PreviouslyRegistered)
            Check(std::count(type.PreviousLines.begin(), type.PreviousLines.end(), '\n') == 4);
        // Likewise two lines follow "open" before the closing "%", hence two line ends for an
        // action.
        for (const auto& [verb, action] : type.Actions)
            if (action.PreviouslyRegistered)
                Check(std::count(action.PreviousLines.begin(), action.PreviousLines.end(), '\n') == 2);
    }
    // The uninstaller's reader gets the same damaged text, whatever the first reader made of it.
    CheckUninstallerReading(log);
    return 0;
}
