// The files of a package as a manifest names them, numbered as the file table
// numbers them: start-up files first, then the files of file entries in the
// order they first appear, then the uninstaller. A source used twice under
// the same name is stored once.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "package/writer/writer.h"

namespace vpack {

class FileCatalog {
public:
    explicit FileCatalog(std::filesystem::path baseFolder) : base_(std::move(baseFolder)) {}

    // `where` names the manifest value for messages ("m.toml:12: key").
    // Sources are host paths in the host's encoding (UTF-8), relative ones
    // taken from the manifest's folder; every source must be a readable file
    // that a file table can record (below 2 GiB). Package names are in the
    // package's code page; the default is the source's file name, converted.
    std::filesystem::path SourceFile(const std::string& source, const std::string& where) const;
    static std::string DefaultName(const std::string& source, const std::string& where);

    // In extraction order, before any other file; returns the file number.
    uint16_t AddStartupFile(const std::string& source, const std::string& name, const std::string& where);
    void SetUninstaller(const std::string& source, const std::string& name, const std::string& where);
    // Returns a ticket that Number turns into the file number once all files are known.
    size_t AddFile(const std::string& source, const std::string& name, const std::string& where);

    // Numbers the files; after it, only Number, Resolve and DraftFiles.
    void Finish();
    uint16_t Number(size_t ticket) const { return items_[ticket].Number; }
    // A file named by its source path (as the manifest gives it, UTF-8) or,
    // failing that, by its package name; it must be a file of the package.
    uint16_t Resolve(const std::string& reference, const std::string& where) const;
    // The draft's own files (not the start-up files), with dates and versions
    // from disk.
    std::vector<package::writer::DraftFile> DraftFiles() const;
    // Every source file named so far, as SourceFile found it.
    const std::vector<std::filesystem::path>& Inputs() const { return inputs_; }

private:
    enum class Kind { Startup, Own, Uninstaller };
    struct Item {
        Kind Role;
        std::filesystem::path Source;  // canonical
        std::string Name;
        uint16_t Number = 0;
    };

    size_t Add(Kind role, const std::string& source, const std::string& name, const std::string& where);
    std::vector<uint16_t> NumbersWhere(auto matches) const;

    std::filesystem::path base_;
    std::vector<Item> items_;
    mutable std::vector<std::filesystem::path> inputs_;
    bool finished_ = false;
};

}  // namespace vpack
