/*
 * Answers questions about drives and folders from a table of drives and the host folders behind
 * them. A typical question first waits if its drive is slow, then finds the drive by the path's
 * first letter, maps the path to the host and adds the marks set for it. Those marks live in
 * tables indexed by the result of Key, so setters and questions must both go through it. Searches
 * and icon lookups are also counted, for tests.
 */
#include "platform/sandbox/sandbox_drives.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/ansi.h"
#include "platform/sandbox/error_text.h"
#include "platform/sandbox/short_names.h"

namespace platform::sandbox {

namespace fs = std::filesystem;

namespace {

std::unexpected<OsError> Failure(uint32_t code, const std::string& operation, const std::string& path) {
    return Fail(code, operation, path, ErrorText(code));
}

char LetterOf(const std::string& path) { return path.empty() ? '\0' : base::AnsiUpperChar(path[0]); }

// Holds entries collected beforehand: later changes in the host folder do not show, and Next
// neither waits nor fails. After the last entry it keeps returning nullopt.
class ListedSearch : public FolderSearch {
public:
    explicit ListedSearch(std::vector<FoundEntry> entries) : entries_(std::move(entries)) {}
    std::optional<FoundEntry> Next() override {
        if (next_ >= entries_.size()) return std::nullopt;
        return entries_[next_++];
    }

private:
    std::vector<FoundEntry> entries_;
    size_t next_ = 0;
};

// The pattern's folder and its name part ("*.*", "*" or one name).
std::pair<std::string, std::string> SplitPattern(const std::string& pattern) {
    // The folder keeps its backslash: "C:\Temp\*.*" gives "C:\Temp\" and "*.*". That leaves "C:\"
    // a root and lets Search append an entry's name directly.
    size_t slash = pattern.find_last_of('\\');
    if (slash == std::string::npos) return {pattern, ""};
    return {pattern.substr(0, slash + 1), pattern.substr(slash + 1)};
}

}  // namespace

// Only a reference to `paths` is kept, so it must outlive this object. Drive C: goes straight into
// the table; unlike SetDrive, this makes no host folder.
SandboxDrives::SandboxDrives(const SandboxPaths& paths) : paths_(paths) {
    SandboxDrive c;
    c.Label = "SYSTEM";
    c.Serial = 0x1C2B3A49;
    drives_['C'] = c;
}

void SandboxDrives::SetDrive(char letter, SandboxDrive drive) {
    letter = base::AnsiUpperChar(letter);
    if (drive.Ready) {
        // The host folder is named by the lower-case letter, the table entry by the upper-case
        // one. An error is not reported, and the drive is added all the same.
        std::error_code ec;
        fs::create_directories(paths_.Root() / std::string(1, base::AnsiLowerChar(letter)), ec);
    }
    drives_[letter] = std::move(drive);
}

void SandboxDrives::RemoveDrive(char letter) { drives_.erase(base::AnsiUpperChar(letter)); }

// The pointer stays valid until the drive is removed; SetDrive for the same letter changes the
// drive it points to.
SandboxDrive* SandboxDrives::Find(char letter) {
    auto found = drives_.find(base::AnsiUpperChar(letter));
    return found == drives_.end() ? nullptr : &found->second;
}

// Makes spellings of one path equal: "C:\Temp\" and "c:\temp" both give "c:\temp". Stopping at 3
// characters keeps the backslash of a root such as "c:\".
std::string SandboxDrives::Key(const std::string& path) {
    std::string key = base::AnsiLowerCase(path);
    while (key.size() > 3 && key.back() == '\\') key.pop_back();
    return key;
}

void SandboxDrives::SetAttributes(const std::string& path, uint32_t bits) { attributes_[Key(path)] = bits; }
void SandboxDrives::SetUnlistable(const std::string& path) { unlistable_.insert(Key(path)); }
void SandboxDrives::SetShared(const std::string& path) { shared_.insert(Key(path)); }
void SandboxDrives::SetOwnIcon(const std::string& path, int closed, int open) { ownIcons_[Key(path)] = {closed, open}; }

uint32_t SandboxDrives::ExtraBits(const std::string& path) const {
    auto found = attributes_.find(Key(path));
    return found == attributes_.end() ? 0 : found->second;
}

// Null both for an unknown letter and for a drive without a medium, so Search and Attributes
// report NotReady for either. Volume tells the two apart.
const SandboxDrive* SandboxDrives::ReadyDrive(const std::string& path) const {
    auto found = drives_.find(LetterOf(path));
    if (found == drives_.end() || !found->second.Ready) return nullptr;
    return &found->second;
}

// Bit 0 is A:, so C: alone gives 4. Drives that are not ready count too, and slow ones are not
// waited for.
uint32_t SandboxDrives::LogicalDrives() {
    uint32_t mask = 0;
    for (const auto& [letter, drive] : drives_)
        if (letter >= 'A' && letter <= 'Z') mask |= 1u << (letter - 'A');
    return mask;
}

// Sleeps on the calling thread. Callers look the drive up after this returns, so a change made
// during the wait shows in their answer.
void SandboxDrives::AnswerLate(const std::string& path) const {
    auto found = drives_.find(LetterOf(path));
    if (found != drives_.end() && found->second.AnswerAfter.count() > 0) clock_->Sleep(found->second.AnswerAfter);
}

bool SandboxDrives::MayBlock(const std::string& path) {
    auto found = drives_.find(LetterOf(path));
    return found != drives_.end() && found->second.AnswerAfter.count() > 0;
}

// The workers share this object; the sandbox's owner keeps it for them.
std::shared_ptr<Drives> SandboxDrives::ForWorkerThreads() {
    // The deleter does nothing: releasing the last pointer must not destroy an object that its
    // owner still holds.
    return std::shared_ptr<Drives>(this, [](Drives*) {});
}

uint32_t SandboxDrives::DriveType(const std::string& root) {
    AnswerLate(root);
    auto found = drives_.find(LetterOf(root));
    return found == drives_.end() ? drive::NoRootDir : found->second.Type;
}

Result<VolumeFacts> SandboxDrives::Volume(const std::string& root) {
    AnswerLate(root);
    auto found = drives_.find(LetterOf(root));
    if (found == drives_.end()) return Failure(code::PathNotFound, "read the volume of", root);
    if (!found->second.Ready) return Failure(code::NotReady, "read the volume of", root);
    return VolumeFacts{found->second.Label.substr(0, 23), found->second.Serial};
}

Result<std::unique_ptr<FolderSearch>> SandboxDrives::Search(const std::string& pattern) {
    AnswerLate(pattern);
    // Counted before the checks, so searches that fail are included.
    ++searches_;
    auto [folder, name] = SplitPattern(pattern);
    if (!ReadyDrive(folder)) return Failure(code::NotReady, "search", pattern);
    if (unlistable_.count(Key(folder))) return Failure(code::AccessDenied, "search", pattern);
    auto host = paths_.ToHost(folder);
    std::error_code ec;
    if (!host || !fs::is_directory(*host, ec)) return Failure(code::PathNotFound, "search", pattern);
    bool all = name == "*.*" || name == "*";
    std::vector<FoundEntry> entries;
    // The host iterator leaves out "." and "..", so they are added here. An empty folder thus
    // still gives two entries for "*.*", while a single name that matches nothing ends in
    // FileNotFound.
    if (all) {
        entries.push_back({attr::Directory, "."});
        entries.push_back({attr::Directory, ".."});
    }
    for (const auto& entry : fs::directory_iterator(*host, ec)) {
        std::optional<std::string> listed = ListedName(*host, entry.path().filename().string(), paths_.ShortNames());
        if (!listed) continue;
        const std::string& entryName = *listed;
        // Names are compared whole and without regard to case; apart from "*.*" and "*" no
        // wildcard is expanded.
        if (!all && !base::AnsiSameText(entryName, name)) continue;
        uint32_t bits = entry.is_directory(ec) ? attr::Directory : attr::Archive;
        // Marks are looked up by the sandbox path, not the host's. A folder marked read-only
        // (0x01) comes out as 0x10 | 0x01 = 0x11.
        entries.push_back({bits | ExtraBits(folder + entryName), entryName});
    }
    if (entries.empty()) return Failure(code::FileNotFound, "search", pattern);
    return std::make_unique<ListedSearch>(std::move(entries));
}

Result<uint32_t> SandboxDrives::Attributes(const std::string& path) {
    AnswerLate(path);
    if (!ReadyDrive(path)) return Failure(code::NotReady, "get the attributes of", path);
    auto host = paths_.ToHost(path);
    std::error_code ec;
    if (!host || !fs::exists(*host, ec)) return Failure(code::FileNotFound, "get the attributes of", path);
    uint32_t bits = fs::is_directory(*host, ec) ? attr::Directory : attr::Archive;
    return bits | ExtraBits(path);
}

std::string SandboxDrives::DisplayName(const std::string& path) {
    AnswerLate(path);
    std::string trimmed = path;
    while (trimmed.size() > 3 && trimmed.back() == '\\') trimmed.pop_back();
    // Three characters or fewer means a drive: "C:\" gives "SYSTEM (C:)" by default. Other paths
    // give their last part, "C:\Temp\" giving "Temp", without a check that they exist.
    if (trimmed.size() <= 3) {
        auto found = drives_.find(LetterOf(trimmed));
        if (found == drives_.end()) return "";
        if (!found->second.DisplayName.empty()) return found->second.DisplayName;
        return found->second.Label + " (" + std::string(1, found->first) + ":)";
    }
    size_t slash = trimmed.find_last_of('\\');
    return trimmed.substr(slash + 1);
}

int SandboxDrives::IconIndex(const std::string& path, bool open) {
    AnswerLate(path);
    ++iconLookups_;
    std::string trimmed = path;
    while (trimmed.size() > 3 && trimmed.back() == '\\') trimmed.pop_back();
    if (trimmed.size() <= 3) return drives_.count(LetterOf(trimmed)) ? DriveIcon : -1;
    auto bits = Attributes(trimmed);
    if (!bits) return -1;
    if (!(*bits & attr::Directory)) return FileIcon;
    auto own = ownIcons_.find(Key(trimmed));
    // With SetOwnIcon(path, 20, 21), a folder marked read-only or system gives 20 closed and 21
    // open; without either mark it gives the plain 3 and 4.
    bool heeded = *bits & (attr::ReadOnly | attr::System);
    if (own != ownIcons_.end() && heeded) return open ? own->second.second : own->second.first;
    return open ? OpenFolderIcon : FolderIcon;
}

bool SandboxDrives::IsShared(const std::string& path) {
    AnswerLate(path);
    std::string key = Key(path);
    // A root answers from its drive's flag, any other path from the set. The match is exact, so a
    // folder below a shared one is not reported as shared.
    if (key.size() <= 3) {
        auto found = drives_.find(LetterOf(path));
        return found != drives_.end() && found->second.Shared;
    }
    return shared_.count(key) > 0;
}

int SandboxDrives::CompareNames(const std::string& a, const std::string& b) { return base::AnsiCompareText(a, b); }

}  // namespace platform::sandbox
