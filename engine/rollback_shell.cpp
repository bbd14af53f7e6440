// The shell role of the rollback journal: a shortcut saved over an older
// one keeps that one aside, a new one is removed again; a COM server or type
// library registered is unregistered at the rollback.
#include "engine/rollback_journal.h"

namespace engine {

namespace {

class JournalShell : public platform::Shell {
public:
    explicit JournalShell(RollbackJournal& journal) : journal_(journal), inner_(journal.Inner().Shell) {}

    platform::LinkResult<void> SaveLink(const platform::ShellLink& link, const std::string& path) override {
        platform::FileStore& files = journal_.Inner().Files;
        bool existed = files.FileExists(path);
        if (existed) {
            auto kept = files.MakeTempFile(std::string(path.substr(0, path.find_last_of('\\') + 1)), "vnb");
            if (kept && files.Copy(path, *kept)) {
                journal_.RecordKeptCopy(*kept);
                journal_.Record([&files, path, kept = *kept] {
                    auto back = files.Move(kept, path, platform::move::ReplaceExisting);
                    return back ? "shortcut put back: " + path : "shortcut not put back: " + path;
                });
            } else if (kept) {
                (void)files.Delete(*kept);
            }
        }
        auto saved = inner_.SaveLink(link, path);
        if (saved && !existed) {
            journal_.Record([&files, path] {
                auto deleted = files.Delete(path);
                return deleted ? "shortcut removed: " + path : "shortcut not removed: " + path;
            });
        }
        return saved;
    }
    platform::LinkResult<platform::ShellLink> LoadLink(const std::string& path) override {
        return inner_.LoadLink(path);
    }

    platform::ServerRegistration RegisterServer(const std::string& path) override {
        platform::ServerRegistration result = inner_.RegisterServer(path);
        if (result.Outcome == platform::ServerOutcome::Registered) {
            journal_.Record([this, path] {
                platform::ServerRegistration undone = inner_.UnregisterServer(path);
                return undone.Outcome == platform::ServerOutcome::Registered ? "COM server unregistered: " + path
                                                                             : "COM server still registered: " + path;
            });
        }
        return result;
    }
    platform::Result<void> RegisterTypeLibrary(const std::string& path, const std::string& helpFolder) override {
        auto registered = inner_.RegisterTypeLibrary(path, helpFolder);
        if (registered) {
            journal_.Record([this, path] {
                auto undone = inner_.UnregisterTypeLibrary(path);
                return undone ? "type library unregistered: " + path : "type library still registered: " + path;
            });
        }
        return registered;
    }
    platform::ServerRegistration UnregisterServer(const std::string& path) override {
        return inner_.UnregisterServer(path);
    }
    platform::Result<void> UnregisterTypeLibrary(const std::string& path) override {
        return inner_.UnregisterTypeLibrary(path);
    }

private:
    RollbackJournal& journal_;
    platform::Shell& inner_;
};

}  // namespace

std::unique_ptr<platform::Shell> MakeJournalShell(RollbackJournal& journal) {
    return std::make_unique<JournalShell>(journal);
}

}  // namespace engine
