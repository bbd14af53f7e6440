// The text of an INI file, parsed and written back the way Windows' profile
// functions treat it: sections "[Name]", lines "key=value", names matched
// without regard to case, CR LF line ends, no blank lines added.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform::sandbox {

struct IniEntry {
    std::string Key;
    std::string Value;
    bool HasValue = true;  // false for a line without "="
};

struct IniSection {
    std::string Name;
    std::vector<IniEntry> Entries;
};

struct IniText {
    std::vector<std::string> Preamble;  // lines before the first section, kept as they are
    std::vector<IniSection> Sections;

    static IniText Parse(std::string_view text);
    std::string Write() const;

    IniSection* Find(std::string_view name);
    IniSection& FindOrAdd(const std::string& name);
};

// The section's lines as GetPrivateProfileSectionA copies them into a buffer
// of `capacity` bytes: each line followed by a zero; cut to capacity - 2
// characters when that is less than the whole.
std::string SectionLines(const IniSection& section, size_t capacity);

// The entries of zero-terminated "key=value" lines; lines without "=" are
// passed over, as WritePrivateProfileSectionA does.
std::vector<IniEntry> EntriesOfLines(std::string_view lines);

}  // namespace platform::sandbox
