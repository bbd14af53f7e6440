// Creating, copying, moving and removing files and folders in the sandbox.
#include <cstdio>
#include <system_error>

#include "platform/sandbox/sandbox_file.h"
#include "platform/sandbox/sandbox_files.h"
#include "platform/sandbox/pending_renames.h"

namespace platform::sandbox {

namespace fs = std::filesystem;

namespace {

// Eight digits and the terminator just fill the buffer at 0xFFFFFFFF. Nothing is padded, so 26
// gives "1A" and 1 gives "1".
std::string Hex(uint32_t number) {
    char text[9];
    std::snprintf(text, sizeof text, "%X", number);
    return text;
}

}  // namespace

// Makes the last level only: the parent must already be a folder, otherwise the result is
// PathNotFound. A folder that is already there counts as success, while a file of that name gives
// AlreadyExists.
Result<void> SandboxFileSystem::CreateFolder(const std::string& path) {
    auto host = paths_.ToHost(path);
    if (!host) return Failure(host.error(), "create folder", path);
    std::error_code ec;
    if (fs::is_directory(*host, ec)) return {};
    if (fs::exists(*host, ec)) return Failure(code::AlreadyExists, "create folder", path);
    if (!fs::is_directory(host->parent_path(), ec)) return Failure(code::PathNotFound, "create folder", path);
    // create_directory also returns false, with no error set, when the folder has appeared since
    // the check above; only a false with ec set is a failure.
    if (!fs::create_directory(*host, ec) && ec) return Failure(code::AccessDenied, "create folder", path);
    return {};
}

// Removes an empty folder only; contents are never removed along with it. A path that names a file
// is answered with code::Directory.
Result<void> SandboxFileSystem::RemoveFolder(const std::string& path) {
    auto host = Existing(path);
    if (!host) return Failure(host.error(), "remove folder", path);
    std::error_code ec;
    if (!fs::is_directory(*host, ec)) return Failure(code::Directory, "remove folder", path);
    if (!fs::is_empty(*host, ec)) return Failure(code::DirNotEmpty, "remove folder", path);
    if (!fs::remove(*host, ec)) return Failure(code::AccessDenied, "remove folder", path);
    return {};
}

// Copies one file, replacing an existing destination without asking. All checks, the two share
// tickets and the disk space come before copy_file, so a refusal leaves the old destination
// untouched. The error carries whichever of the two paths caused it.
Result<void> SandboxFileSystem::Copy(const std::string& from, const std::string& to) {
    std::string operation = "copy " + from + " to";
    auto source = Existing(from);
    if (!source) return Failure(source.error(), operation, from);
    auto target = Creatable(to);
    if (!target) return Failure(target.error(), operation, to);
    std::error_code ec;
    if (fs::is_directory(*source, ec)) return Failure(code::AccessDenied, operation, from);
    if (fs::is_directory(*target, ec) || IsReadOnly(*target)) return Failure(code::AccessDenied, operation, to);
    // Catches two spellings or links that lead to one host file. When the target does not exist
    // yet, equivalent returns false and the copy goes on.
    if (fs::equivalent(*source, *target, ec)) return Failure(code::SharingViolation, operation, to);
    // The copy reads the source and writes the destination letting others
    // read and write both, as Windows' CopyFileA does.
    auto reading = open_->TryOpen(source->string(), access::Read, share::Read | share::Write);
    if (!reading) return Failure(code::SharingViolation, operation, from);
    auto writing = open_->TryOpen(target->string(), access::Write, share::Read | share::Write);
    if (!writing) return Failure(code::SharingViolation, operation, to);
    quota_->Measure();
    uint64_t size = fs::file_size(*source, ec);
    uint64_t replaced = fs::exists(*target, ec) ? fs::file_size(*target, ec) : 0;
    // Only the growth is charged: 150 bytes over a file of 100 take 50, and 100 over 150 take 0.
    // The comparison keeps the unsigned subtraction from wrapping round to a huge number.
    if (!quota_->Take(size > replaced ? size - replaced : 0)) return Failure(code::DiskFull, operation, to);
    auto time = fs::last_write_time(*source, ec);
    if (!fs::copy_file(*source, *target, fs::copy_options::overwrite_existing, ec))
        return Failure(code::AccessDenied, operation, to);
    // The copy carries the source's write time, as CopyFileA does, rather than the moment of
    // copying. A failure to set it is ignored, because the content is already in place.
    fs::last_write_time(*target, time, ec);
    return {};
}

// Removes a file, never a folder. A folder or read-only file is reported as AccessDenied before
// open_ is asked, so a read-only file that is also open gives AccessDenied and not
// SharingViolation.
Result<void> SandboxFileSystem::Delete(const std::string& path) {
    auto host = Existing(path);
    if (!host) return Failure(host.error(), "delete", path);
    std::error_code ec;
    if (fs::is_directory(*host, ec) || IsReadOnly(*host)) return Failure(code::AccessDenied, "delete", path);
    if (open_->Blocks(host->string(), access::Delete)) return Failure(code::SharingViolation, "delete", path);
    if (!fs::remove(*host, ec)) return Failure(code::AccessDenied, "delete", path);
    return {};
}

// Either records the move for later or carries it out through MoveNow. A delayed move looks up
// neither path, so it succeeds even when the source does not exist. Of its flags only
// ReplaceExisting is kept.
Result<void> SandboxFileSystem::Move(const std::string& from, const std::optional<std::string>& to, uint32_t flags) {
    if (flags & move::DelayUntilReboot) {
        Schedule({from, to, (flags & move::ReplaceExisting) != 0});
        return {};
    }
    // A missing destination means deletion, which exists only for delayed operations.
    if (!to) return Failure(code::InvalidParameter, "move", from);
    return MoveNow(from, *to, flags);
}

// Renames a file or folder at once. The source must exist, and so must the folder of the
// destination.
Result<void> SandboxFileSystem::MoveNow(const std::string& from, const std::string& to, uint32_t flags) {
    std::string operation = "move " + from + " to";
    auto source = Existing(from);
    if (!source) return Failure(source.error(), operation, from);
    auto target = Creatable(to);
    if (!target) return Failure(target.error(), operation, to);
    std::error_code ec;
    // When both paths lead to the same host file, the destination is not in the way: such a move
    // needs no ReplaceExisting and skips the checks on the target.
    bool sameFile = fs::equivalent(*source, *target, ec);
    if (fs::exists(*target, ec) && !sameFile) {
        if (!(flags & move::ReplaceExisting)) return Failure(code::AlreadyExists, operation, to);
        // Even with ReplaceExisting, a folder, a read-only file or a file whose open handles block
        // deletion stays. An open target gives AccessDenied here, while an open source gives
        // SharingViolation below.
        if (fs::is_directory(*target, ec) || IsReadOnly(*target) || open_->Blocks(target->string(), access::Delete))
            return Failure(code::AccessDenied, operation, to);
    }
    if (open_->Blocks(source->string(), access::Delete)) return Failure(code::SharingViolation, operation, from);
    // The host's rename silently replaces an existing file, so the tests above are what enforces
    // ReplaceExisting and the read-only rule.
    fs::rename(*source, *target, ec);
    if (ec) return Failure(code::AccessDenied, operation, to);
    return {};
}

// Builds names from at most three characters of the prefix and a hexadecimal number: prefix
// "setup" with number 26 gives "set1A.tmp". The counter lives in the object and goes on between
// calls, so a later call starts after the last number tried.
Result<std::string> SandboxFileSystem::MakeTempFile(const std::string& folder, const std::string& prefix) {
    const char* operation = "create a temporary file in";
    auto host = paths_.ToHost(folder);
    std::error_code ec;
    if (!host || !fs::is_directory(*host, ec)) return Failure(code::Directory, operation, folder);
    std::string base = folder;
    // "C:\Temp" gets a backslash, "C:/Temp/" stays as it is, and an empty folder becomes "\".
    if (base.empty() || (base.back() != '\\' && base.back() != '/')) base += '\\';
    for (uint32_t tries = 0; tries < 0xFFFF; ++tries) {
        uint32_t number = nextTempNumber_;
        // Runs from 1 to 0xFFFF and then back to 1, leaving out 0. The loop's 0xFFFF tries
        // therefore visit each number once before giving up with FileExists.
        nextTempNumber_ = nextTempNumber_ == 0xFFFF ? 1 : nextTempNumber_ + 1;
        std::string name = prefix.substr(0, 3) + Hex(number) + ".tmp";
        auto file = Creatable(base + name);
        if (!file) return Failure(file.error(), operation, folder);
        if (fs::exists(*file, ec)) continue;
        // The empty file stays on disk, which reserves the name: the exists test of later calls
        // passes over it.
        std::FILE* created = std::fopen(file->c_str(), "wb");
        if (!created) return Failure(code::AccessDenied, operation, folder);
        std::fclose(created);
        return base + name;
    }
    return Failure(code::FileExists, operation, folder);
}

// Any lookup failure is reported as FileNotFound, even where Existing answered PathNotFound for a
// missing folder.
Result<std::string> SandboxFileSystem::ShortPath(const std::string& path) {
    auto host = Existing(path);
    if (!host) return Failure(code::FileNotFound, "get the short name of", path);
    return path;
}

}  // namespace platform::sandbox

namespace platform::sandbox {

void SandboxFileSystem::Schedule(PendingOperation operation) {
    // Like Windows, the schedule is kept whether or not the registry takes it;
    // the list below is the sandbox's own record of it.
    if (registry_) (void)AppendPendingRename(*registry_, operation);
    // Moved last, because the registry call above still needs the operation's contents.
    pending_.push_back(std::move(operation));
}

}  // namespace platform::sandbox

namespace platform::sandbox {

// A host link below the machine stands for a link or junction of Windows:
// the final path is where the host resolves it, as long as that lies on one
// of the machine's drives.
Result<std::string> SandboxFileSystem::FinalPath(const std::string& path) {
    const char* operation = "find the final path of";
    auto host = Existing(path);
    if (!host) return Failure(host.error(), operation, path);
    std::error_code ec;
    fs::path resolved = fs::canonical(*host, ec);
    // The root is resolved too: if the root itself lies behind a host link, the resolved file
    // would otherwise not appear to be below it.
    fs::path root = fs::canonical(paths_.Root(), ec);
    if (ec) return Failure(code::PathNotFound, operation, path);
    fs::path relative = resolved.lexically_relative(root);
    // ".." means that a link leads out of the root. An empty result also covers a failure of the
    // first canonical call, whose error code the second call has overwritten: it left resolved
    // empty, which has no relative path to an absolute root.
    if (relative.empty() || *relative.begin() == "..") return Failure(code::PathNotFound, operation, path);
    std::string drive = relative.begin()->string();
    // Drives are folders with one-letter names directly below the root, so ROOT/c/x passes with
    // "c", while a link to ROOT/cache/x is refused.
    if (drive.size() != 1) return Failure(code::PathNotFound, operation, path);
    // resolved is spelled from the canonical root, which can differ from paths_.Root(), so the way
    // back to a Windows path starts from that same root.
    return SandboxPaths(root).ToWindows(resolved);
}

}  // namespace platform::sandbox
