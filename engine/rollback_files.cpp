// The file role of the rollback journal: every change to a file or folder
// is recorded with its undo; a file that would be replaced or deleted is
// moved aside first (MoveAside), so its data are kept whole.
#include <set>

#include "base/ansi.h"
#include "engine/core/path_text.h"
#include "engine/rollback_journal.h"

namespace engine {

namespace {

using platform::Result;

class JournalFiles : public platform::FileStore {
public:
    explicit JournalFiles(RollbackJournal& journal) : journal_(journal), inner_(journal.Inner().Files) {}

    Result<std::unique_ptr<platform::File>> OpenRead(const std::string& path) override { return inner_.OpenRead(path); }
    bool FileExists(const std::string& path) override { return inner_.FileExists(path); }
    Result<uint32_t> GetAttributes(const std::string& path) override { return inner_.GetAttributes(path); }

    Result<std::unique_ptr<platform::WritableFile>> OpenForWriting(const std::string& path,
                                                                   platform::Disposition disposition,
                                                                   uint32_t shareMode) override {
        bool existed = disposition != platform::Disposition::CreateNew && inner_.FileExists(path);
        if (existed) {
            // Its old data are kept in a copy; the file itself stays where it is.
            auto kept = inner_.MakeTempFile(FolderPartOf(path), "vnb");
            if (!kept) return std::unexpected(kept.error());
            auto copied = inner_.Copy(path, *kept);
            if (!copied) {
                (void)inner_.Delete(*kept);
                return std::unexpected(copied.error());
            }
            journal_.RecordKeptCopy(*kept);
            journal_.Record([this, path, kept = *kept] {
                auto back = inner_.Move(kept, path, platform::move::ReplaceExisting);
                return back ? "file put back: " + path : "file not put back: " + path + " (kept as " + kept + ")";
            });
        }
        auto opened = inner_.OpenForWriting(path, disposition, shareMode);
        if (opened && !existed) RecordMade(path);
        return opened;
    }

    Result<void> SetAttributes(const std::string& path, uint32_t bits) override {
        auto before = inner_.GetAttributes(path);
        auto set = inner_.SetAttributes(path, bits);
        if (set && before) {
            uint32_t old = *before;
            journal_.Record([this, path, old] {
                (void)inner_.SetAttributes(path, old);
                return std::string();
            });
        }
        return set;
    }

    Result<void> CreateFolder(const std::string& path) override {
        bool existed = inner_.GetAttributes(path).has_value();
        auto created = inner_.CreateFolder(path);
        if (created && !existed) journal_.RecordFolderMade(path);
        return created;
    }
    Result<void> RemoveFolder(const std::string& path) override {
        auto removed = inner_.RemoveFolder(path);
        if (removed) {
            journal_.Record([this, path] {
                (void)inner_.CreateFolder(path);
                return "folder made again: " + path;
            });
        }
        return removed;
    }

    Result<void> Copy(const std::string& from, const std::string& to) override {
        if (inner_.FileExists(to)) {
            auto aside = MoveAside(journal_, to);
            if (!aside) return std::unexpected(aside.error());
        }
        auto copied = inner_.Copy(from, to);
        if (copied) RecordMade(to);
        return copied;
    }

    // The file goes aside instead: deleted for the caller, kept for a
    // rollback. One the run made itself (a discarded temporary file) has
    // nothing to keep.
    Result<void> Delete(const std::string& path) override {
        if (made_.contains(path) || !inner_.FileExists(path)) return inner_.Delete(path);
        auto aside = MoveAside(journal_, path);
        if (!aside) return std::unexpected(aside.error());
        return {};
    }

    Result<void> Move(const std::string& from, const std::optional<std::string>& to, uint32_t flags) override {
        // Only the next start of Windows does these; nothing to take back now.
        if ((flags & platform::move::DelayUntilReboot) || !to) return inner_.Move(from, to, flags);
        if ((flags & platform::move::ReplaceExisting) && inner_.FileExists(*to)) {
            auto aside = MoveAside(journal_, *to);
            if (!aside) return std::unexpected(aside.error());
        }
        auto moved = inner_.Move(from, to, flags);
        if (moved) {
            journal_.Record([this, from, target = *to] {
                (void)inner_.Move(target, from, 0);
                return std::string();
            });
        }
        return moved;
    }

    Result<std::string> MakeTempFile(const std::string& folder, const std::string& prefix) override {
        auto made = inner_.MakeTempFile(folder, prefix);
        if (made) RecordMade(*made);
        return made;
    }

    Result<std::string> ShortPath(const std::string& path) override { return inner_.ShortPath(path); }
    Result<std::string> FinalPath(const std::string& path) override { return inner_.FinalPath(path); }
    Result<uint32_t> DosDateTime(const std::string& path) override { return inner_.DosDateTime(path); }
    Result<void> SetDosDateTime(const std::string& path, uint32_t dosDateTime) override {
        auto before = inner_.DosDateTime(path);
        auto set = inner_.SetDosDateTime(path, dosDateTime);
        if (set && before) {
            uint32_t old = *before;
            journal_.Record([this, path, old] {
                (void)inner_.SetDosDateTime(path, old);
                return std::string();
            });
        }
        return set;
    }
    Result<int64_t> Length(const std::string& path) override { return inner_.Length(path); }
    Result<platform::FixedFileVersion> FileVersion(const std::string& path) override {
        return inner_.FileVersion(path);
    }
    Result<uint64_t> FreeSpace(const std::string& path) override { return inner_.FreeSpace(path); }
    Result<std::string> ReadIniSection(const std::string& file, const std::string& section,
                                       uint32_t capacity) override {
        return inner_.ReadIniSection(file, section, capacity);
    }
    // The older Windows family's restart-time renames: as with the delayed
    // moves, only the next start makes them.
    Result<void> WriteIniSection(const std::string& file, const std::string& section, std::string_view lines) override {
        return inner_.WriteIniSection(file, section, lines);
    }
    Result<void> WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                                const std::string& value) override {
        return inner_.WriteIniString(file, section, key, value);
    }

private:
    void RecordMade(const std::string& path) {
        made_.insert(path);
        journal_.Record([this, path] {
            if (!inner_.FileExists(path)) return std::string();
            auto deleted = inner_.Delete(path);
            if (!deleted && inner_.SetAttributes(path, platform::attr::Normal)) deleted = inner_.Delete(path);
            return deleted ? "file removed: " + path : "file not removed: " + path + ": " + deleted.error().Text;
        });
    }

    RollbackJournal& journal_;
    platform::FileStore& inner_;
    std::set<std::string, base::AnsiLessText> made_;
};

}  // namespace

std::unique_ptr<platform::FileStore> MakeJournalFiles(RollbackJournal& journal) {
    return std::make_unique<JournalFiles>(journal);
}

}  // namespace engine
