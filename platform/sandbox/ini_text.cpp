/*
 * Turns INI text into sections of entries and back, and converts one section to and from
 * zero-separated lines. Parsing trims each line, drops blank ones and files the rest under the
 * latest section header, or in the preamble before the first. Lookups scan the sections in order,
 * so the first of several with the same name answers.
 */
#include "platform/sandbox/ini_text.h"

#include "base/ansi.h"

namespace platform::sandbox {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The first "=" divides the line, so "a = b=c" gives key "a" and value "b=c". A line without one
// is kept whole as the key, which lets Write put it back without adding "=".
IniEntry EntryOf(std::string_view line) {
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {std::string(Trim(line)), "", false};
    return {std::string(Trim(line.substr(0, equals))), std::string(Trim(line.substr(equals + 1))), true};
}

}  // namespace

IniText IniText::Parse(std::string_view text) {
    IniText ini;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty()) continue;
        if (line.front() == '[') {
            size_t close = line.find(']');
            // Text after "]" is dropped; without a "]" the rest of the line is the name.
            ini.Sections.push_back(
                {std::string(Trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1))), {}});
        } else if (ini.Sections.empty()) {
            ini.Preamble.emplace_back(line);
        } else {
            ini.Sections.back().Entries.push_back(EntryOf(line));
        }
    }
    return ini;
}

std::string IniText::Write() const {
    std::string text;
    for (const std::string& line : Preamble) text += line + "\r\n";
    for (const IniSection& section : Sections) {
        text += "[" + section.Name + "]\r\n";
        for (const IniEntry& entry : section.Entries)
            text += entry.HasValue ? entry.Key + "=" + entry.Value + "\r\n" : entry.Key + "\r\n";
    }
    return text;
}

IniSection* IniText::Find(std::string_view name) {
    for (IniSection& section : Sections)
        if (base::AnsiSameText(section.Name, name)) return &section;
    return nullptr;
}

// The reference points into the Sections vector, so adding another section may invalidate it.
IniSection& IniText::FindOrAdd(const std::string& name) {
    if (IniSection* found = Find(name)) return *found;
    Sections.push_back({name, {}});
    return Sections.back();
}

std::string SectionLines(const IniSection& section, size_t capacity) {
    std::string lines;
    for (const IniEntry& entry : section.Entries) {
        lines += entry.HasValue ? entry.Key + "=" + entry.Value : entry.Key;
        lines.push_back('\0');
    }
    // Room is kept for the final zero and one more byte; a text that fills
    // the buffer exactly is cut too (as Wine does).
    size_t room = capacity < 2 ? 0 : capacity - 2;
    return lines.size() <= room ? lines : lines.substr(0, room);
}

std::vector<IniEntry> EntriesOfLines(std::string_view lines) {
    std::vector<IniEntry> entries;
    size_t start = 0;
    while (start < lines.size()) {
        size_t end = lines.find('\0', start);
        if (end == std::string_view::npos) end = lines.size();
        std::string_view line = lines.substr(start, end - start);
        start = end + 1;
        if (line.empty()) break;  // an empty line ends the block
        if (line.find('=') != std::string_view::npos) entries.push_back(EntryOf(line));
    }
    return entries;
}

}  // namespace platform::sandbox
