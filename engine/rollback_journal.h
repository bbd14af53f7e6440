// What an installation changed, kept so that it can be put back: a Host
// that wraps the real one and records, before each change, how to undo it.
// A file it would replace or delete is moved aside under a temporary name
// in its folder (vnb*.tmp) instead, so the old data are kept whole; a
// registry value or key gets back what it held; a shortcut its old file; a
// COM server or type library registered is unregistered; a folder or file
// made is removed.
//
// An unattended installation that fails is rolled back in reverse order, so
// the machine is as it was; one that succeeds commits, which deletes the
// copies kept aside. Changes that only the next start of Windows would make
// (delayed renames and deletions) cannot be taken back: their files made
// by the run are removed, so a scheduled rename then finds nothing to move.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"

namespace engine {

class RollbackJournal {
public:
    explicit RollbackJournal(platform::Host& inner);
    ~RollbackJournal();
    RollbackJournal(const RollbackJournal&) = delete;
    RollbackJournal& operator=(const RollbackJournal&) = delete;

    // The host to install through.
    platform::Host& host() { return *host_; }

    // Undoes every recorded change, the last first; returns one line per
    // change put back (or that could not be), for the diagnostic log.
    std::vector<std::string> RollBack();
    // Removes the folders the run made that are empty now, deepest first
    // (a failed run in the wizard keeps what it wrote, not empty folders).
    std::vector<std::string> RemoveEmptyFoldersMade();
    // Forgets the changes and deletes the copies kept aside.
    void Commit();

    // For the roles: each change with how to undo it. `undo` returns the
    // line that tells what it put back.
    void Record(std::function<std::string()> undo);
    void RecordFolderMade(const std::string& path);
    void RecordKeptCopy(const std::string& path) { keptCopies_.push_back(path); }
    platform::Host& Inner() { return inner_; }

private:
    platform::Host& inner_;
    std::vector<std::function<std::string()>> undo_;
    std::vector<std::string> foldersMade_;
    std::vector<std::string> keptCopies_;
    std::unique_ptr<platform::FileStore> files_;
    std::unique_ptr<platform::Registry> registry_;
    std::unique_ptr<platform::Shell> shell_;
    std::unique_ptr<platform::Host> host_;
};

// The roles, for the journal itself.
std::unique_ptr<platform::FileStore> MakeJournalFiles(RollbackJournal& journal);
std::unique_ptr<platform::Registry> MakeJournalRegistry(RollbackJournal& journal);
std::unique_ptr<platform::Shell> MakeJournalShell(RollbackJournal& journal);

// Moves the file at `path` aside (a new temporary name in its folder) and
// returns that name; the journal deletes it at the commit and moves it back
// at the rollback.
platform::Result<std::string> MoveAside(RollbackJournal& journal, const std::string& path);

}  // namespace engine
