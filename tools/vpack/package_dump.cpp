/*
 * Reads a setup package back for a dump and, on request, checks its stored files against the
 * package's own table. ReadPackageForDump first looks at the raw start of the file, then lets the
 * package reader parse the header, then runs one check per table entry, in memory for start-up
 * files and streamed for the others. A wrong size, a wrong CRC or data that do not inflate become
 * text in a FileCheck, so that the remaining entries are still checked. The helpers at the end
 * turn versions, dates and bytes into text.
 */
#include <cstdio>

#include "base/crc32.h"
#include "base/day_numbers.h"
#include "base/dos_time.h"
#include "base/errors.h"
#include "base/le_bytes.h"
#include "engine/core/product.h"
#include "package/streams.h"
#include "tools/vpack/dump.h"
#include "tools/vpack/host_files.h"

namespace vpack {

namespace {

class MissingVolume : public package::VolumePrompt {
public:
    // CheckFile has no handler for a plain base::Exception, so a missing volume is not noted as
    // one file's problem.
    void AskForVolume(int32_t number, const std::string& path) override {
        throw base::Exception("Volume " + std::to_string(number) + " of the package is missing: " + path +
                              " does not exist.");
    }
};

// Streams the block as the runtime's extractor does: the length read
// directly, then the counted stream through the inflater, 64 KiB at a time.
FileCheck CheckFile(package::Package& p, const package::FileTable& t, size_t i) {
    // An empty Problem means the file passed; FailedChecks counts the others.
    FileCheck check{true, {}};
    try {
        p.SeekPackage(t.FileDataPos[i]);
        package::TSetupDataFileStream counted(p);
        // The inflater reads through this count, so it must be set first. It is read as unsigned
        // but held as signed: a stored 0xFFFFFFFF becomes -1 and is treated below as an empty
        // file.
        counted.Remaining = static_cast<int32_t>(p.ReadU32());
        int64_t size = 0;
        uint32_t crc = 0;
        // A length below 1 stores an empty file: no zlib stream follows it.
        if (counted.Remaining > 0) {
            package::TDecompressionStream inflater(counted);
            std::vector<char> chunk(65536);
            // A read of 0 ends the loop but does not tell a complete stream from one cut short;
            // Finished settles that before size and CRC are compared.
            while (int32_t got = inflater.Read(chunk.data(), static_cast<int32_t>(chunk.size()))) {
                size += got;
                crc = base::UpdateCrc32(crc, chunk.data(), static_cast<size_t>(got));
            }
            if (!inflater.Finished()) {
                check.Problem = "the compressed data end early";
                return check;
            }
        }
        // An empty file reaches this with size 0 and CRC 0, so the table must hold 0 for both.
        if (size != t.FileSizes[i])
            check.Problem = "holds " + std::to_string(size) + " bytes, not " + std::to_string(t.FileSizes[i]);
        else if (crc != t.FileCrcs[i]) check.Problem = "CRC mismatch";
    } catch (const base::EDecompressionError&) {
        check.Problem = "the compressed data are damaged";
    } catch (const base::EInOutError& e) {
        check.Problem = e.what();
    }
    return check;
}

// A start-up file's data came with the header; they must match the table too.
FileCheck CheckStartupFile(const package::StartupFile& file, const package::FileTable& t, size_t i) {
    FileCheck check{false, {}};
    uint32_t crc = base::UpdateCrc32(0, file.Data.data(), file.Data.size());
    if (static_cast<int64_t>(file.Data.size()) != t.FileSizes[i])
        check.Problem = "holds " + std::to_string(file.Data.size()) + " bytes, not " + std::to_string(t.FileSizes[i]);
    else if (crc != t.FileCrcs[i]) check.Problem = "CRC mismatch";
    return check;
}

}  // namespace

// Checks is filled only when verification was asked for, so without it a result of 0 means that
// nothing was checked.
size_t DumpedPackage::FailedChecks() const {
    size_t failed = 0;
    for (const FileCheck& c : Checks) failed += c.Problem.empty() ? 0 : 1;
    return failed;
}

namespace {

// What a setup package begins with: a program ("MZ") whose bytes 144 to 147
// point behind themselves, at the volume size, inside the file. Anything
// else is not read as a package, so that a wrong file is told as such rather
// than as a package damaged at some absurd position.
std::string NotAPackage(platform::FileSystem& files, const std::string& path) {
    auto opened = files.OpenRead(path);
    if (!opened) return "";  // the reader says why
    platform::File& file = **opened;
    unsigned char start[148] = {};
    auto got = file.Read(start, sizeof start);
    auto size = file.Size();
    // An empty answer means "go on", not "this is a package": when the file cannot be read, the
    // package reader is left to report it.
    if (!got || !size) return "";
    // Two steps, so that a short text file is told it has no MZ, and only a program shorter than
    // 148 bytes that it ends too early.
    if (*got < 2 || start[0] != 'M' || start[1] != 'Z') return "it does not begin as a program (MZ)";
    if (*got < sizeof start) return "it ends before the data offset at byte 144";
    uint32_t offset = base::LoadLe32(start + 144);
    if (offset == 0) return "it is a program with no package data appended (the data offset at byte 144 is 0)";
    // The four bytes of the volume size must fit behind the offset: in a file of 1000 bytes, 996
    // is the last one accepted. Without the widening to int64_t an offset near 4 GiB would wrap to
    // a small sum and pass.
    if (offset < sizeof start || static_cast<int64_t>(offset) + 4 > *size)
        return "its data offset at byte 144 (" + std::to_string(offset) + ") points outside the file of " +
               std::to_string(*size) + " bytes";
    unsigned char volume[4] = {};
    if (!file.Seek(offset) || !file.Read(volume, 4)) return "";
    auto volumeSize = static_cast<int32_t>(base::LoadLe32(volume));
    // A volume must reach beyond the offset at which its size is stored: at offset 5000 a size of
    // 5000 is refused and 5001 passes. A size of 0 is let through.
    if (volumeSize < 0 || (volumeSize > 0 && static_cast<uint32_t>(volumeSize) <= offset))
        return "the volume size it gives (" + std::to_string(volumeSize) + ") is impossible at data offset " +
               std::to_string(offset);
    return "";
}

}  // namespace

DumpedPackage ReadPackageForDump(const std::string& path, bool verify) {
    HostFileSystem files;
    if (std::string why = NotAPackage(files, path); !why.empty())
        throw base::Exception(path + " is no setup package: " + why + ".");
    MissingVolume prompt;
    package::Package p(files, prompt, path);
    DumpedPackage dumped;
    dumped.Path = path;
    try {
        dumped.Contents = package::ReadPackageContents(p);
    } catch (const base::EDecompressionError& e) {
        throw base::Exception(path + " is no setup package, or a damaged one: its header does not inflate (" +
                              e.what() + ").");
    }
    dumped.Verified = verify;
    const package::PackageContents& c = dumped.Contents;
    // The start-up files are taken to be the first entries of the table, in the same order, so one
    // index serves both. With 2 of them in a table of 5, entries 0 and 1 are checked in memory and
    // 2 to 4 are streamed.
    if (verify)
        for (size_t i = 0; i < c.Files.Count(); ++i)
            dumped.Checks.push_back(i < c.StartupFiles.size() ? CheckStartupFile(c.StartupFiles[i], c.Files, i)
                                                              : CheckFile(p, c.Files, i));
    // Comes after the checks, since CheckFile still seeks and reads in p.
    p.ClosePackage();
    return dumped;
}

std::string VersionText(const package::FileVersion& v) {
    if (!v.HasVersion()) return "none";
    return std::to_string(v.High >> 16) + "." + std::to_string(v.High & 0xFFFF) + "." + std::to_string(v.Low >> 16) +
           "." + std::to_string(v.Low & 0xFFFF);
}

namespace {

std::string DosDateWith(int32_t date, char separator) {
    // A DOS date from 2044 on has its top bit set and is negative as int32_t; the cast hands over
    // the same bits.
    base::DateTimeParts t = base::UnpackDosDateTime(static_cast<uint32_t>(date));
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d%c%02d:%02d:%02d", t.Year, t.Month, t.Day, separator, t.Hour,
                  t.Minute, t.Second);
    return text;
}

}  // namespace

std::string DosDateText(int32_t date) { return DosDateWith(date, ' '); }
std::string IsoDateTime(int32_t date) { return DosDateWith(date, 'T'); }

std::optional<std::string> IsoReleaseDate(const package::HeaderFieldValues& fields) {
    int32_t day = 0;
    try {
        // Identity fields that raise EDamagedPackage give the caller no date instead of an
        // exception.
        day = engine::ProductIdentityOf(fields).ReleaseDate;
    } catch (const base::EDamagedPackage&) {
        return std::nullopt;
    }
    base::CivilDate date = base::CivilDateOf(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year, date.Month, date.Day);
    return text;
}

std::string HexBytes(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (char c : bytes) {
        // A plain char may be signed, and 0xFF would then shift to -1 and index before the table;
        // the cast prevents that.
        out += digits[static_cast<uint8_t>(c) >> 4];
        out += digits[static_cast<uint8_t>(c) & 15];
    }
    return out;
}

}  // namespace vpack
