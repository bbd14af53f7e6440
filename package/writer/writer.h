// Building setup packages: the inverse of the readers. Used by vpack, by the
// tests to make their fixtures, and by the benchmarks.
//
// The writer encodes what it is given and refuses, with an exception naming
// the item, only what the format cannot hold (a name too long for its length
// byte, too many files for 16-bit numbers, a line break inside a text item...).
// Whether the references between sections make sense is the author's business:
// vpack resolves them by name, tests may build odd packages on purpose.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "package/components.h"
#include "package/entries.h"
#include "package/filetable.h"
#include "package/filetypes.h"
#include "package/header.h"
#include "package/options.h"
#include "package/text_items.h"

namespace package::writer {

// 1 January 1980, 00:00: the earliest DOS date-time, used where no date is known.
inline constexpr int32_t EarliestDosDate = 0x00210000;

// The smallest bootstrap: the data offset at byte 144 and nothing else.
inline constexpr size_t MinimalBootstrapSize = 148;

// One file of the file table's own section. Its data come from `Data`, or,
// when `SourcePath` is set, from that host file, read in chunks.
struct DraftFile {
    std::string Name;
    std::string Data;
    std::string SourcePath;
    int32_t Date = 0;  // DOS date-time
    FileVersion Version;
};

// What the file table says about a start-up file besides its size and CRC,
// which the writer takes from the data.
struct StartupFacts {
    int32_t Date = EarliestDosDate;
    FileVersion Version;
};

struct PackageDraft {
    // Bytes 144 to 147 receive the data offset (the bootstrap's size); empty:
    // a minimal stub that only carries it.
    std::string Bootstrap;
    int32_t VolumeSize = 0;          // 0: a single file
    std::vector<std::string> Texts;  // empty: the built-in English table
    HeaderFieldValues Fields;        // names of start-up files go here
    bool GradientWindow = false;
    bool BackgroundWindow = false;
    TBackground Background;
    // Data of the start-up files named in Fields (an empty name: none).
    std::string IconData, ReadmeData, LicenseData, SupportDllData, BackgroundImageData;
    StartupFacts IconFacts, ReadmeFacts, LicenseFacts, SupportDllFacts, BackgroundImageFacts;
    // Components with their folder trees; Entries hold encoded entry blocks
    // (EncodeEntries). Folders are written under their RawName at every level.
    std::vector<TComponent> Components;
    std::vector<DraftFile> Files;  // the uninstaller last
    // Indexes into Files in the order their data blocks are written (each
    // once); empty: the uninstaller's first, then the others in order.
    std::vector<size_t> DataOrder;
    std::string RegistryData;
    std::vector<TFileType> FileTypes;
    FinishOptions Finish;
    // File, folder, start-up file and shortcut names must be plain names
    // (package/plain_name_checks.h); cleared only to build the damaged
    // packages that tests feed to the reader.
    bool RefuseNamesThatAreNotPlain = true;
    // Texts the install log records as lines (component names, file types,
    // the uninstall program's parameters, the logged header fields) must hold
    // no line break; cleared only for the same tests.
    bool RefuseLineBreaksInLoggedTexts = true;
};

// The 75 English texts used when a draft gives none.
const std::vector<std::string>& DefaultTexts();

// The arguments the runtime formats text item `item` with, from the table of
// the text items.
using package::TextArguments;

// EncodeEntries, refusing what an entry block cannot hold: strings over 255
// bytes and icon indexes over 15. `folder` names the folder in messages.
std::string EncodeEntryBlock(const std::vector<Entry>& entries, const std::string& folder);

// The volume files, first file first, in memory.
std::vector<std::string> WritePackage(const PackageDraft& draft);

// How far the writing of the draft's own files is: files finished and bytes
// of file data read, of all there are.
struct WriteProgress {
    size_t FilesDone = 0, FileCount = 0;
    int64_t BytesDone = 0, ByteCount = 0;
};
// Called after every chunk of file data and after every file.
using ProgressReport = std::function<void(const WriteProgress&)>;

// Writes the volumes to `path` and its numbered volume names, streaming file
// data; returns the paths written. Every volume is exactly VolumeSize bytes
// long but the last. On failure the volumes written so far are removed.
std::vector<std::string> WritePackageFiles(const PackageDraft& draft, const std::string& path,
                                           const ProgressReport& progress = {});

}  // namespace package::writer
