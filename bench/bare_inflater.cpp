// The limit for the installation benchmark: the least a Windows program must
// do to put a package's files on disk. It reads a listing of the package's
// files, then for each one seeks to its compressed block, inflates it in
// 64 KiB chunks and writes it to a new file; folders are made once each.
//
//   bare_inflater LISTING plain|date|reopen
//
// The listing's first line is the package's path; each further line is
// "POSITION<TAB>DOS_DATE_TIME<TAB>DESTINATION". `plain` opens, writes and
// closes each file; `date` also sets its date through the handle that wrote
// it; `reopen` opens it a second time to set the date, as programs that
// stamp files after closing them do. Exit code 0 when every file was
// written, 1 with a message otherwise.
#include <windows.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/lereader.h"

namespace {

constexpr DWORD kChunk = 65536;

enum class DateMode { Plain, ThroughHandle, Reopen };

struct Entry {
    int64_t Position = 0;
    uint32_t DosDateTime = 0;
    std::string Destination;
};

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + " (Windows error " + std::to_string(GetLastError()) + ")");
}

FILETIME FileTimeOf(uint32_t dos) {
    FILETIME local{}, utc{};
    if (!DosDateTimeToFileTime(WORD(dos >> 16), WORD(dos & 0xFFFF), &local) || !LocalFileTimeToFileTime(&local, &utc))
        Fail("cannot convert the date " + std::to_string(dos));
    return utc;
}

void ReadAll(HANDLE file, void* buffer, DWORD count, const std::string& what) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, count, &got, nullptr) || got != count) Fail("cannot read " + what);
}

// Creates every missing folder of `path`'s folder, remembering those made.
void MakeFolders(const std::string& path, std::set<std::string>& made) {
    size_t end = path.rfind('\\');
    for (size_t at = path.find('\\', 3); at != std::string::npos && at <= end; at = path.find('\\', at + 1)) {
        std::string folder = path.substr(0, at);
        if (!made.insert(folder).second) continue;
        if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            Fail("cannot make the folder " + folder);
    }
}

void Inflate(HANDLE package, const Entry& entry, DateMode mode, std::vector<unsigned char>& in,
             std::vector<unsigned char>& out) {
    LARGE_INTEGER at;
    at.QuadPart = entry.Position;
    if (!SetFilePointerEx(package, at, nullptr, FILE_BEGIN)) Fail("cannot seek in the package");
    unsigned char raw[4];
    ReadAll(package, raw, 4, "a block length");
    uint32_t left = base::LoadLe32(raw);

    HANDLE file = CreateFileA(entry.Destination.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) Fail("cannot create " + entry.Destination);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) Fail("cannot start zlib");
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (z.avail_in == 0) {
            if (left == 0) Fail("the block of " + entry.Destination + " ends early");
            DWORD take = left < kChunk ? left : kChunk;
            ReadAll(package, in.data(), take, "the block of " + entry.Destination);
            left -= take;
            z.next_in = in.data();
            z.avail_in = take;
        }
        z.next_out = out.data();
        z.avail_out = kChunk;
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) Fail("damaged data for " + entry.Destination);
        DWORD produced = kChunk - z.avail_out, written = 0;
        if (produced && (!WriteFile(file, out.data(), produced, &written, nullptr) || written != produced))
            Fail("cannot write " + entry.Destination);
    }
    inflateEnd(&z);
    FILETIME time = FileTimeOf(entry.DosDateTime);
    if (mode == DateMode::ThroughHandle && !SetFileTime(file, nullptr, nullptr, &time))
        Fail("cannot date " + entry.Destination);
    CloseHandle(file);
    if (mode != DateMode::Reopen) return;
    file = CreateFileA(entry.Destination.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || !SetFileTime(file, nullptr, nullptr, &time))
        Fail("cannot date " + entry.Destination);
    CloseHandle(file);
}

std::vector<Entry> ReadListing(const std::string& path, std::string& package) {
    std::ifstream in(path);
    if (!in || !std::getline(in, package)) throw std::runtime_error("cannot read the listing " + path);
    std::vector<Entry> entries;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::istringstream fields(line);
        Entry e;
        fields >> e.Position >> e.DosDateTime;
        fields.ignore(1);
        std::getline(fields, e.Destination);
        if (!fields && e.Destination.empty()) throw std::runtime_error("bad listing line: " + line);
        entries.push_back(e);
    }
    return entries;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bare_inflater LISTING plain|date|reopen\n");
        return 2;
    }
    std::string modeName = argv[2];
    DateMode mode = modeName == "date"     ? DateMode::ThroughHandle
                    : modeName == "reopen" ? DateMode::Reopen
                                           : DateMode::Plain;
    try {
        std::string packagePath;
        std::vector<Entry> entries = ReadListing(argv[1], packagePath);
        HANDLE package = CreateFileA(packagePath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (package == INVALID_HANDLE_VALUE) Fail("cannot open the package " + packagePath);
        std::vector<unsigned char> in(kChunk), out(kChunk);
        std::set<std::string> made;
        for (const Entry& entry : entries) {
            MakeFolders(entry.Destination, made);
            Inflate(package, entry, mode, in, out);
        }
        CloseHandle(package);
        std::printf("%zu files\n", entries.size());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bare_inflater: %s\n", e.what());
        return 1;
    }
}
