/*
 * Wraps a file store, and the files it opens, so that a plan can fail a call before it takes
 * effect. Each counted method asks the plan through FAULT_POINT and, if the call goes ahead,
 * forwards its arguments unchanged. Opened files come back inside a FaultyFile with the same plan
 * and texts, so one run of numbers covers store and file calls. Store, texts and plan are held by
 * reference: the wrapped store must outlive its wrapper, and texts and plan the opened files as
 * well.
 */
#include "platform/faults/fault_point.h"

namespace platform::faults {

namespace {

// Serves files opened either way. A file from OpenRead is handed out as a plain File, whose
// interface has no write methods, so the null writable_ is not reached through it.
class FaultyFile : public WritableFile {
public:
    FaultyFile(std::unique_ptr<File> inner, WritableFile* writable, System& texts, FaultPlan& plan)
        : inner_(std::move(inner)), writable_(writable), texts_(texts), plan_(plan) {}

    Result<uint32_t> Read(void* buffer, uint32_t count) override {
        // An injected failure returns before the inner read, so the buffer is untouched and the
        // file position stays where it was.
        FAULT_POINT(CallKind::Read, inner_->Path());
        return inner_->Read(buffer, count);
    }
    Result<void> Write(const void* buffer, uint32_t count) override {
        FAULT_POINT(CallKind::Write, inner_->Path());
        return writable_->Write(buffer, count);
    }
    Result<void> SetDosDateTime(uint32_t dosDateTime) override {
        // Shares its kind with the store's SetDosDateTime by path: the n-th SetDate call may be of
        // either sort.
        FAULT_POINT(CallKind::SetDate, inner_->Path());
        return writable_->SetDosDateTime(dosDateTime);
    }
    Result<void> Seek(int64_t position) override { return inner_->Seek(position); }
    Result<int64_t> Position() override { return inner_->Position(); }
    Result<int64_t> Size() override { return inner_->Size(); }
    const std::string& Path() const override { return inner_->Path(); }

private:
    std::unique_ptr<File> inner_;
    // Not owned; it stays valid as long as inner_ does. Null for a file opened for reading, and
    // Write and SetDosDateTime use it without a check.
    WritableFile* writable_;  // inner_ itself when it was opened for writing
    System& texts_;
    FaultPlan& plan_;
};

class FaultyFiles : public FileStore {
public:
    FaultyFiles(FileStore& inner, System& texts, FaultPlan& plan) : inner_(inner), texts_(texts), plan_(plan) {}

    Result<std::unique_ptr<File>> OpenRead(const std::string& path) override {
        FAULT_POINT(CallKind::OpenRead, path);
        auto file = inner_.OpenRead(path);
        // A failure of the wrapped store itself keeps its own error. The plan has counted the call
        // but does not list it in Failures().
        if (!file) return std::unexpected(file.error());
        return std::make_unique<FaultyFile>(std::move(*file), nullptr, texts_, plan_);
    }
    bool FileExists(const std::string& path) override { return inner_.FileExists(path); }
    Result<uint32_t> GetAttributes(const std::string& path) override {
        FAULT_POINT(CallKind::GetAttributes, path);
        return inner_.GetAttributes(path);
    }
    Result<std::unique_ptr<WritableFile>> OpenForWriting(const std::string& path, Disposition disposition,
                                                         uint32_t shareMode) override {
        // Comes before the open, so an injected failure neither creates a file nor truncates an
        // existing one under CreateAlways.
        FAULT_POINT(CallKind::CreateFile, path);
        auto file = inner_.OpenForWriting(path, disposition, shareMode);
        if (!file) return std::unexpected(file.error());
        // The move below turns the pointer into a unique_ptr<File>, which no longer gives access
        // to the write methods. The object itself stays at the same address, so this pointer
        // remains good.
        WritableFile* writable = file->get();
        return std::make_unique<FaultyFile>(std::move(*file), writable, texts_, plan_);
    }
    Result<void> SetAttributes(const std::string& path, uint32_t bits) override {
        FAULT_POINT(CallKind::SetAttributes, path);
        return inner_.SetAttributes(path, bits);
    }
    Result<void> CreateFolder(const std::string& path) override {
        FAULT_POINT(CallKind::CreateFolder, path);
        return inner_.CreateFolder(path);
    }
    Result<void> RemoveFolder(const std::string& path) override {
        FAULT_POINT(CallKind::RemoveFolder, path);
        return inner_.RemoveFolder(path);
    }
    Result<void> Copy(const std::string& from, const std::string& to) override {
        // The plan sees the destination only; a path rule on the source does not stop a copy.
        FAULT_POINT(CallKind::Copy, to);
        return inner_.Copy(from, to);
    }
    Result<void> Delete(const std::string& path) override {
        FAULT_POINT(CallKind::Delete, path);
        return inner_.Delete(path);
    }
    Result<void> Move(const std::string& from, const std::optional<std::string>& to, uint32_t flags) override {
        // The plan sees the source only. Flags 5 (ReplaceExisting and DelayUntilReboot) count as
        // MoveAtRestart, flags 3 (ReplaceExisting and CopyAllowed) as Move.
        FAULT_POINT(flags & move::DelayUntilReboot ? CallKind::MoveAtRestart : CallKind::Move, from);
        return inner_.Move(from, to, flags);
    }
    Result<std::string> MakeTempFile(const std::string& folder, const std::string& prefix) override {
        // The file has no name yet, so the folder stands for it in the plan and in the error.
        FAULT_POINT(CallKind::MakeTempFile, folder);
        return inner_.MakeTempFile(folder, prefix);
    }
    Result<std::string> ShortPath(const std::string& path) override {
        FAULT_POINT(CallKind::ShortPath, path);
        return inner_.ShortPath(path);
    }
    Result<std::string> FinalPath(const std::string& path) override {
        FAULT_POINT(CallKind::FinalPath, path);
        return inner_.FinalPath(path);
    }
    Result<uint32_t> DosDateTime(const std::string& path) override {
        FAULT_POINT(CallKind::GetDate, path);
        return inner_.DosDateTime(path);
    }
    Result<void> SetDosDateTime(const std::string& path, uint32_t dosDateTime) override {
        FAULT_POINT(CallKind::SetDate, path);
        return inner_.SetDosDateTime(path, dosDateTime);
    }
    Result<int64_t> Length(const std::string& path) override {
        FAULT_POINT(CallKind::Length, path);
        return inner_.Length(path);
    }
    Result<FixedFileVersion> FileVersion(const std::string& path) override {
        FAULT_POINT(CallKind::FileVersion, path);
        return inner_.FileVersion(path);
    }
    Result<uint64_t> FreeSpace(const std::string& path) override {
        FAULT_POINT(CallKind::FreeSpace, path);
        return inner_.FreeSpace(path);
    }
    Result<std::string> ReadIniSection(const std::string& file, const std::string& section,
                                       uint32_t capacity) override {
        // The section is not part of the path: a path rule on the file fails reads of every
        // section, and both kinds of INI write too.
        FAULT_POINT(CallKind::ReadIni, file);
        return inner_.ReadIniSection(file, section, capacity);
    }
    Result<void> WriteIniSection(const std::string& file, const std::string& section, std::string_view lines) override {
        FAULT_POINT(CallKind::WriteIni, file);
        return inner_.WriteIniSection(file, section, lines);
    }
    Result<void> WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                                const std::string& value) override {
        FAULT_POINT(CallKind::WriteIni, file);
        return inner_.WriteIniString(file, section, key, value);
    }

private:
    FileStore& inner_;
    System& texts_;
    FaultPlan& plan_;
};

}  // namespace

// Pass the plan that the other wrappers of the same host use, as FaultyHost does; otherwise
// FailCall numbers do not run across files, registry, system and locale.
std::unique_ptr<FileStore> MakeFaultyFiles(FileStore& inner, System& texts, FaultPlan& plan) {
    return std::make_unique<FaultyFiles>(inner, texts, plan);
}

}  // namespace platform::faults
