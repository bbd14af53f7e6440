// platform::Drives as the user-interface thread may ask it: a question that
// may keep its caller waiting (platform::Drives::MayBlock: a network drive
// whose server is gone takes tens of seconds per call) is asked on a worker
// thread of its drive, and the user-interface thread waits for the answer a
// moment only (Patience: a local drive answers well within it, even the
// first question of a new thread). A question that takes longer gives its
// drive's "not ready" answer meanwhile (no volume, no folder, no name, no
// icon, a drive type of none) and marks the drive as slow: its later
// questions are not waited for at all until it has answered them all. An
// answer that comes late is kept for the same question asked again (what
// a slow drive told once stands, so that describing it again does not wait
// for it again) and OnAnswered runs on the user-interface thread (through
// the application's posted work).
//
// Nothing waits for a worker: this object and the user interface may go
// while a drive still has not answered; the worker then finds no one to tell
// and ends, holding only what it shares with this object.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/drives.h"
#include "ui/posted_work.h"

namespace dirtree {

class DriveAnswers : public platform::Drives {
public:
    static constexpr std::chrono::milliseconds Patience{500};

    DriveAnswers(platform::Drives& drives, std::shared_ptr<ui::PostedWork> posted,
                 std::chrono::milliseconds patience = Patience);
    ~DriveAnswers() override;
    DriveAnswers(const DriveAnswers&) = delete;
    DriveAnswers& operator=(const DriveAnswers&) = delete;

    // A question of drive `letter` that was not waited for has been
    // answered; `letter` is '\' for a path of no drive letter.
    std::function<void(char letter)> OnAnswered;
    // The drive of `letter` has questions that it has not answered yet.
    bool Waiting(char letter) const;
    // How long a question not yet known to be slow is waited for.
    void SetPatience(std::chrono::milliseconds patience) { patience_ = patience; }

    uint32_t LogicalDrives() override;
    uint32_t DriveType(const std::string& root) override;
    platform::Result<platform::VolumeFacts> Volume(const std::string& root) override;
    platform::Result<std::unique_ptr<platform::FolderSearch>> Search(const std::string& pattern) override;
    platform::Result<uint32_t> Attributes(const std::string& path) override;
    std::string CurrentDirectory() override;
    std::string DisplayName(const std::string& path) override;
    int IconIndex(const std::string& path, bool open) override;
    int PlainFolderIcon(bool open) override;
    bool IsShared(const std::string& path) override;
    int CompareNames(const std::string& a, const std::string& b) override;
    bool MayBlock(const std::string& path) override;
    std::shared_ptr<platform::Drives> ForWorkerThreads() override;

    struct Shared;

private:
    template <class T>
    T Ask(const std::string& path, const std::string& key, std::function<T(platform::Drives&)> question, T notReady);

    platform::Drives& drives_;
    std::shared_ptr<Shared> shared_;
    std::chrono::milliseconds patience_;
};

}  // namespace dirtree
