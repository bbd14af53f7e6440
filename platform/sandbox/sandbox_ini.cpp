// INI sections and strings in the sandbox, on files of the sandbox.
#include <fstream>
#include <sstream>

#include "base/ansi.h"
#include "platform/sandbox/ini_text.h"
#include "platform/sandbox/sandbox_file.h"
#include "platform/sandbox/sandbox_files.h"

namespace platform::sandbox {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as empty text, just like an empty file, so the two writers
// below start from an empty document when the file does not exist yet. Binary mode leaves line
// ends for Parse to handle.
IniText ReadIni(const fs::path& host) {
    std::ifstream in(host, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return IniText::Parse(text.str());
}

}  // namespace

Result<std::string> SandboxFileSystem::ReadIniSection(const std::string& file, const std::string& section,
                                                      uint32_t capacity) {
    // The capacity is judged before the file is looked up, so a capacity of 0 or 1 fails even when
    // the file is missing.
    if (capacity < 2) return Failure(code::InvalidParameter, "read section [" + section + "] of", file);
    auto host = Existing(file);
    // An error from Existing is not passed on: the caller gets the same empty text as for a
    // section that is not there.
    if (!host) return std::string();
    IniText ini = ReadIni(*host);
    IniSection* found = ini.Find(section);
    return found ? SectionLines(*found, capacity) : std::string();
}

Result<void> SandboxFileSystem::WriteIniSection(const std::string& file, const std::string& section,
                                                std::string_view lines) {
    std::string operation = "write section [" + section + "] of";
    auto host = Creatable(file);
    if (!host) return Failure(host.error(), operation, file);
    IniText ini = ReadIni(*host);
    // The old entries of the section are replaced as a whole, not merged; a section not found is
    // added first.
    ini.FindOrAdd(section).Entries = EntriesOfLines(lines);
    // CreateAlways empties the file, so the old content has to be in ini before this point, or the
    // other sections would be lost.
    auto written = OpenHostForWriting(*host, file, Disposition::CreateAlways, share::None);
    if (!written) return Failure(written.error().Code, operation, file);
    return WriteAll(**written, ini.Write());
}

Result<void> SandboxFileSystem::WriteIniString(const std::string& file, const std::string& section,
                                               const std::string& key, const std::string& value) {
    std::string operation = "write " + key + " in section [" + section + "] of";
    auto host = Creatable(file);
    if (!host) return Failure(host.error(), operation, file);
    IniText ini = ReadIni(*host);
    IniSection& target = ini.FindOrAdd(section);
    bool replaced = false;
    for (IniEntry& entry : target.Entries) {
        // The first entry with this key takes the new value and keeps its place and spelling. With
        // "Path=1" and "PATH=2", writing 3 to "path" changes the first to "Path=3" and leaves the
        // second alone.
        if (base::AnsiSameText(entry.Key, key)) {
            entry.Value = value;
            entry.HasValue = true;
            replaced = true;
            break;
        }
    }
    if (!replaced) target.Entries.push_back({key, value, true});
    auto written = OpenHostForWriting(*host, file, Disposition::CreateAlways, share::None);
    if (!written) return Failure(written.error().Code, operation, file);
    return WriteAll(**written, ini.Write());
}

}  // namespace platform::sandbox
