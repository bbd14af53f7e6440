#include "tools/vpack/file_catalog.h"

#include <algorithm>
#include <stdexcept>

#include "base/ansi.h"
#include "base/windows_1252.h"
#include "tools/vpack/file_facts.h"
#include "tools/vpack/toml_table.h"

namespace vpack {

namespace fs = std::filesystem;

namespace {

constexpr size_t MaxFiles = 0xFFFF;
// A file table records sizes as signed 32-bit numbers.
constexpr uintmax_t MaxFileSize = 0x7FFFFFFF;

[[noreturn]] void Fail(const std::string& where, const std::string& problem) {
    throw ManifestError(where + ": " + problem);
}

// The name with every character the code page lacks replaced by "_", as a
// suggestion.
std::string Transliterated(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        size_t length = base::Utf8SequenceLength(static_cast<unsigned char>(utf8[i]));
        std::string character = utf8.substr(i, length);
        out += base::Utf8ToAnsi(character) ? character : "_";
        i += length;
    }
    return out;
}

}  // namespace

fs::path FileCatalog::SourceFile(const std::string& source, const std::string& where) const {
    fs::path path = base_ / fs::path(source);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) Fail(where, "the file " + path.string() + " does not exist or is no file");
    uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > MaxFileSize)
        Fail(where, "the file " + path.string() + " holds " + std::to_string(size) +
                        " bytes; a package holds files of at most 2 GiB - 1 byte (2147483647 bytes)");
    fs::path canonical = fs::canonical(path);
    inputs_.push_back(canonical);
    return canonical;
}

std::string FileCatalog::DefaultName(const std::string& source, const std::string& where) {
    std::string name = fs::path(source).filename().string();
    std::optional<std::string> ansi = base::Utf8ToAnsi(name);
    if (!ansi)
        Fail(where, "the file name \"" + name +
                        "\" cannot be written in the Windows-1252 code page of packages; give the installed name "
                        "with the key name, such as name = \"" +
                        Transliterated(name) + "\"");
    return *ansi;
}

size_t FileCatalog::Add(Kind role, const std::string& source, const std::string& name, const std::string& where) {
    fs::path path = SourceFile(source, where);
    // Only a file entry reuses an item, which may also be a start-up file listed earlier. Start-up
    // files and the uninstaller get a new item on each call.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].Source == path && items_[i].Name == name && role == Kind::Own) return i;
    if (items_.size() >= MaxFiles) Fail(where, "a package holds at most 65,535 files");
    items_.push_back({role, path, name});
    return items_.size() - 1;
}

uint16_t FileCatalog::AddStartupFile(const std::string& source, const std::string& name, const std::string& where) {
    // Finish numbers start-up files first and in list order, so the count of earlier ones is
    // already the final number.
    auto number = static_cast<uint16_t>(
        std::count_if(items_.begin(), items_.end(), [](const Item& item) { return item.Role == Kind::Startup; }));
    Add(Kind::Startup, source, name, where);
    return number;
}

void FileCatalog::SetUninstaller(const std::string& source, const std::string& name, const std::string& where) {
    Add(Kind::Uninstaller, source, name, where);
}

size_t FileCatalog::AddFile(const std::string& source, const std::string& name, const std::string& where) {
    return Add(Kind::Own, source, name, where);
}

void FileCatalog::Finish() {
    uint16_t next = 0;
    // Items added as uninstaller, start-up, own get the numbers 2, 0, 1.
    for (Kind role : {Kind::Startup, Kind::Own, Kind::Uninstaller})
        for (Item& item : items_)
            if (item.Role == role) item.Number = next++;
    finished_ = true;
}

std::vector<uint16_t> FileCatalog::NumbersWhere(auto matches) const {
    std::vector<uint16_t> numbers;
    for (const Item& item : items_)
        if (matches(item)) numbers.push_back(item.Number);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

uint16_t FileCatalog::Resolve(const std::string& reference, const std::string& where) const {
    if (!finished_) throw std::logic_error("FileCatalog::Resolve before Finish");
    std::error_code ec;
    fs::path path = base_ / fs::path(reference);
    std::vector<uint16_t> numbers;
    if (fs::is_regular_file(path, ec)) {
        fs::path canonical = fs::canonical(path);
        numbers = NumbersWhere([&](const Item& item) { return item.Source == canonical; });
    }
    std::optional<std::string> name = base::Utf8ToAnsi(reference);
    if (numbers.empty() && name)
        numbers = NumbersWhere([&](const Item& item) { return base::AnsiSameText(item.Name, *name); });
    if (numbers.empty())
        Fail(where, "\"" + reference +
                        "\" is no file of the package; give the source or the name of a start-up file, "
                        "a file entry or the uninstaller");
    if (numbers.size() > 1)
        Fail(where, "\"" + reference + "\" could mean any of " + std::to_string(numbers.size()) +
                        " files of the package; give its source path");
    return numbers.front();
}

std::vector<package::writer::DraftFile> FileCatalog::DraftFiles() const {
    std::vector<const Item*> own;
    for (const Item& item : items_)
        if (item.Role != Kind::Startup) own.push_back(&item);
    // The uninstaller may have been added first, but its number puts it last.
    std::sort(own.begin(), own.end(), [](const Item* a, const Item* b) { return a->Number < b->Number; });
    std::vector<package::writer::DraftFile> files;
    for (const Item* item : own) {
        FileFacts facts = ReadFileFacts(item->Source);
        files.push_back({item->Name, "", item->Source.string(), facts.Date, facts.Version});
    }
    return files;
}

}  // namespace vpack
