#include "engine/rollback_journal.h"

#include <algorithm>

#include "engine/core/path_text.h"

namespace engine {

RollbackJournal::RollbackJournal(platform::Host& inner) : inner_(inner) {
    files_ = MakeJournalFiles(*this);
    registry_ = MakeJournalRegistry(*this);
    shell_ = MakeJournalShell(*this);
    host_ = std::make_unique<platform::Host>(platform::Host{*files_, *registry_, inner.System, inner.Libraries,
                                                            inner.ShellOpen, inner.Restart, *shell_, inner.Drives,
                                                            inner.Locale});
}

RollbackJournal::~RollbackJournal() = default;

void RollbackJournal::Record(std::function<std::string()> undo) { undo_.push_back(std::move(undo)); }

void RollbackJournal::RecordFolderMade(const std::string& path) {
    foldersMade_.push_back(path);
    Record([this, path] {
        auto removed = inner_.Files.RemoveFolder(path);
        return removed ? "folder removed: " + path : "folder kept: " + path + ": " + removed.error().Text;
    });
}

std::vector<std::string> RollbackJournal::RollBack() {
    std::vector<std::string> lines;
    for (auto undo = undo_.rbegin(); undo != undo_.rend(); ++undo) {
        try {
            std::string line = (*undo)();
            if (!line.empty()) lines.push_back(line);
        } catch (const std::exception& e) {
            lines.push_back(std::string("not put back: ") + e.what());
        }
    }
    undo_.clear();
    foldersMade_.clear();
    keptCopies_.clear();
    return lines;
}

std::vector<std::string> RollbackJournal::RemoveEmptyFoldersMade() {
    std::vector<std::string> order = foldersMade_;
    std::stable_sort(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
        return std::count(a.begin(), a.end(), '\\') > std::count(b.begin(), b.end(), '\\');
    });
    std::vector<std::string> lines;
    for (const std::string& folder : order)
        if (inner_.Files.RemoveFolder(folder)) lines.push_back("empty folder removed: " + folder);
    return lines;
}

// A copy kept of a file the run deleted leaves its folder empty only now:
// the folders the deletion would have emptied go with it, as they would
// have at once without the journal.
void RollbackJournal::Commit() {
    for (const std::string& copy : keptCopies_) {
        if (!inner_.Files.Delete(copy)) continue;
        std::string folder = WithoutTrailingBackslash(FolderPartOf(copy));
        while (folder.size() > 3 && inner_.Files.RemoveFolder(folder))
            folder = WithoutTrailingBackslash(FolderPartOf(folder));
    }
    undo_.clear();
    foldersMade_.clear();
    keptCopies_.clear();
}

platform::Result<std::string> MoveAside(RollbackJournal& journal, const std::string& path) {
    platform::FileStore& files = journal.Inner().Files;
    auto aside = files.MakeTempFile(FolderPartOf(path), "vnb");
    if (!aside) return std::unexpected(aside.error());
    auto moved = files.Move(path, *aside, platform::move::ReplaceExisting);
    if (!moved) {
        (void)files.Delete(*aside);
        return std::unexpected(moved.error());
    }
    journal.RecordKeptCopy(*aside);
    journal.Record([&files, path, kept = *aside] {
        (void)files.Delete(path);
        auto back = files.Move(kept, path, platform::move::ReplaceExisting);
        return back ? "file put back: " + path : "file not put back: " + path + " (kept as " + kept + ")";
    });
    return *aside;
}

}  // namespace engine
