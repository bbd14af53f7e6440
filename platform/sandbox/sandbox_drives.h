// The drive role of the sandbox. Its drives are a table the test or tool
// sets up (by default one fixed drive C: with the label SYSTEM); a drive's
// folders are those below the host folder of its letter (see paths.h).
// Since the host's files carry no Windows attributes, every listed entry is
// a folder (0x10) or a file (0x20), plus the bits given with SetAttributes;
// a folder marked Unlistable fails its search with AccessDenied, as a folder
// the user may not read does on Windows.
//
// Shell icons are fixed indexes: a drive DriveIcon, a folder FolderIcon
// (OpenFolderIcon open), a file FileIcon; a folder given an icon of its own
// (SetOwnIcon) has that one where it is marked read-only or system, as the
// shell heeds a folder's desktop.ini only then.
//
// A drive may be slow (AnswerAfter), as a network drive whose server is gone
// is: every question about it waits that long on the drives' clock
// (sandbox_clock.h) before it answers, and MayBlock says so. Other drives
// answer at once. The workers that ask a slow drive share this object
// (ForWorkerThreads): it must outlive what they were asked.
#pragma once
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/sandbox/sandbox_clock.h"
#include "platform/sandbox/paths.h"

namespace platform::sandbox {

struct SandboxDrive {
    uint32_t Type = drive::Fixed;
    std::string Label;
    uint32_t Serial = 0;
    bool Ready = true;        // false: no medium (the volume cannot be read)
    std::string DisplayName;  // the shell's name; empty: label + " (X:)"
    bool Shared = false;
    std::chrono::milliseconds AnswerAfter{0};  // how long each question waits
};

class SandboxDrives : public Drives {
public:
    static constexpr int DriveIcon = 8;
    static constexpr int FolderIcon = 3;
    static constexpr int OpenFolderIcon = 4;
    static constexpr int FileIcon = 0;

    explicit SandboxDrives(const SandboxPaths& paths);

    // Adds or replaces drive `letter`; its host folder is made when it is ready.
    void SetDrive(char letter, SandboxDrive drive);
    void RemoveDrive(char letter);
    SandboxDrive* Find(char letter);
    // Extra attribute bits (hidden, system, read-only ...) of a path.
    void SetAttributes(const std::string& path, uint32_t bits);
    void SetUnlistable(const std::string& path);
    void SetShared(const std::string& path);
    void SetOwnIcon(const std::string& path, int closed, int open);
    void SetCurrentDirectory(std::string path) { current_ = std::move(path); }
    // The clock slow drives wait on; the real one unless a test sets its own.
    void SetClock(std::shared_ptr<SandboxClock> clock) { clock_ = std::move(clock); }
    // How many searches have been started; for tests of lazy listing.
    int Searches() const { return searches_; }
    // How often the icon of one path was asked for (IconIndex).
    int IconLookups() const { return iconLookups_; }

    uint32_t LogicalDrives() override;
    uint32_t DriveType(const std::string& root) override;
    Result<VolumeFacts> Volume(const std::string& root) override;
    Result<std::unique_ptr<FolderSearch>> Search(const std::string& pattern) override;
    Result<uint32_t> Attributes(const std::string& path) override;
    std::string CurrentDirectory() override { return current_; }
    std::string DisplayName(const std::string& path) override;
    int IconIndex(const std::string& path, bool open) override;
    int PlainFolderIcon(bool open) override { return open ? OpenFolderIcon : FolderIcon; }
    bool IsShared(const std::string& path) override;
    int CompareNames(const std::string& a, const std::string& b) override;
    bool MayBlock(const std::string& path) override;
    std::shared_ptr<Drives> ForWorkerThreads() override;

private:
    // A question about `path` waits as long as its drive is slow.
    void AnswerLate(const std::string& path) const;
    const SandboxDrive* ReadyDrive(const std::string& path) const;
    uint32_t ExtraBits(const std::string& path) const;
    static std::string Key(const std::string& path);

    const SandboxPaths& paths_;
    std::map<char, SandboxDrive> drives_;  // upper-case letters
    std::map<std::string, uint32_t> attributes_;
    std::set<std::string> unlistable_;
    std::set<std::string> shared_;
    std::map<std::string, std::pair<int, int>> ownIcons_;
    std::string current_ = "C:\\Users\\User\\Downloads";
    std::shared_ptr<SandboxClock> clock_ = std::make_shared<RealClock>();
    std::atomic<int> searches_ = 0;
    std::atomic<int> iconLookups_ = 0;
};

}  // namespace platform::sandbox
