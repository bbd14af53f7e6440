// The sandbox's COM self-registration reads the library and never runs it:
// a native shared object disguised as a package's DLL is not loaded (its
// load-time code would leave a marker); a PE library is judged by its export
// table as the Windows loader would; damaged tables never crash and export
// nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "base/pe_exports.h"
#include "platform/sandbox/server_examination.h"
#include "tests/support/le_bytes.h"
#include "tests/support/shell_of_host.h"
#include "tests/support/scratch_sandbox.h"

namespace {

using platform::ServerOutcome;

using test_support::Put16;
using test_support::Put32;

// The PE headers follow directly on the 64-byte DOS header, and the section's bytes start at 0x200
// in the file.
constexpr size_t PeAt = 0x40, RawAt = 0x200;
// Addresses inside the image count from here: an address minus SectionRva plus RawAt is the offset
// in the file, so 0x1028 lies at 0x228.
constexpr uint32_t SectionRva = 0x1000;

// Offsets into the image of the parts the damage cases aim at.
struct Layout {
    size_t Header, Optional, Section, Directory, Functions, Names;
};

// The defaults describe a library that can be loaded and registered; each test case changes only
// what it is about. PeLibrary writes the names in the order given, so they must be sorted, as the
// PE format requires of its name table.
struct ImageShape {
    uint16_t Machine = 0x14C;
    bool Wide = false;
    bool Library = true;
    std::vector<std::string> Exports = {"DllCanUnloadNow", "DllRegisterServer"};
};

// DOS header, PE headers and one section holding the export directory, the
// address table (routine i at 0x2000 + i), the name pointers, the ordinals
// and the names.
std::string PeLibrary(const ImageShape& shape, Layout* layout = nullptr) {
    std::string b(RawAt, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    Put32(b, 0x3C, PeAt);
    b.replace(PeAt, 4, std::string("PE\0\0", 4));
    // The 64-bit optional header is 16 bytes longer than the 32-bit one, which also moves the data
    // directories from offset 96 to 112. Wide has to change both together with the magic number.
    uint16_t optionalSize = shape.Wide ? 240 : 224;
    Put16(b, PeAt + 4, shape.Machine);
    Put16(b, PeAt + 6, 1);
    Put16(b, PeAt + 20, optionalSize);
    // The two values differ only in the bit 0x2000, which marks a library.
    Put16(b, PeAt + 22, shape.Library ? 0x2102 : 0x0102);
    size_t opt = PeAt + 24, dirs = opt + (shape.Wide ? 112 : 96);
    Put16(b, opt, shape.Wide ? 0x20B : 0x10B);
    // The number of data directories sits just before the directories themselves. The export
    // directory is the first of them.
    Put32(b, dirs - 4, 16);
    Put32(b, dirs, SectionRva);
    Put32(b, dirs + 4, 40);
    size_t section = opt + optionalSize;
    b.replace(section, 6, ".edata");

    std::string e(40, '\0');
    uint32_t count = static_cast<uint32_t>(shape.Exports.size());
    // The tables follow the 40-byte directory without gaps. With two exports the addresses start
    // at 40, the name pointers at 48, the ordinals at 56 and the names at 60.
    size_t functions = 40, names = functions + 4 * count, ordinals = names + 4 * count, text = ordinals + 2 * count;
    Put32(e, 20, count);
    Put32(e, 24, count);
    Put32(e, 28, SectionRva + static_cast<uint32_t>(functions));
    Put32(e, 32, SectionRva + static_cast<uint32_t>(names));
    Put32(e, 36, SectionRva + static_cast<uint32_t>(ordinals));
    // The tables need their full size before the loop, because the names are appended behind them
    // and e.size() serves as the offset of the next one. With two exports the first name gets the
    // address 0x103C.
    e.resize(text);
    for (uint32_t i = 0; i < count; ++i) {
        // The address must not be zero, which would mean an unused entry, nor lie inside the
        // export directory, which would mark a forward to another library.
        Put32(e, functions + 4 * i, 0x2000 + i);
        Put32(e, names + 4 * i, SectionRva + static_cast<uint32_t>(e.size()));
        Put16(e, ordinals + 2 * i, static_cast<uint16_t>(i));
        e += shape.Exports[i];
        e += '\0';
    }
    Put32(b, section + 8, static_cast<uint32_t>(e.size()));
    Put32(b, section + 12, SectionRva);
    Put32(b, section + 16, static_cast<uint32_t>(e.size()));
    Put32(b, section + 20, RawAt);
    if (layout) *layout = {PeAt, opt, section, RawAt, RawAt + functions, RawAt + names};
    // Nothing is padded after the last name, so the file ends with that name's zero and any cut at
    // the end damages the table.
    return b + e;
}

bool Exports(const std::string& image, const char* name) {
    base::MemoryRange range(image);
    std::optional<base::PeImage> pe = base::PeImage::Read(range);
    return pe && base::ExportsByName(*pe, name);
}

class ServerExamination : public ::testing::Test {
protected:
    test_support::ScratchSandbox sandbox;

    // Each call writes the same path again, so one test can examine several images in turn.
    platform::ServerRegistration Examine(const std::string& bytes) {
        sandbox.Write("C:\\App\\server.dll", bytes);
        return platform::sandbox::ExamineServer(sandbox->Files(), "C:\\App\\server.dll");
    }
};

TEST_F(ServerExamination, ALinuxLibraryDisguisedAsAServerIsNeverLoaded) {
    std::string marker = (std::filesystem::temp_directory_path() / "cobble-impostor-marker").string();
    // A marker left by an earlier run would look as if the library had been loaded.
    std::filesystem::remove(marker);
    setenv("COBBLE_TEST_IMPOSTOR_MARKER", marker.c_str(), 1);
    std::string impostor = test_support::ReadBuildFile(TEST_NATIVE_IMPOSTOR_PATH);
    // An empty file would be refused as well, and the test would then pass without the impostor
    // ever being tried.
    ASSERT_FALSE(impostor.empty());
    platform::ServerRegistration registration = Examine(impostor);
    // The shell takes its own way to the examination, so it is tried too while the variable is
    // still set.
    platform::ServerRegistration throughShell = sandbox->Shell().RegisterServer("C:\\App\\server.dll");
    unsetenv("COBBLE_TEST_IMPOSTOR_MARKER");
    EXPECT_EQ(registration.Outcome, ServerOutcome::NotLoaded);
    EXPECT_EQ(registration.Detail, "%1 is not a valid Win32 application.");
    EXPECT_EQ(throughShell.Outcome, ServerOutcome::NotLoaded);
    EXPECT_FALSE(std::filesystem::exists(marker)) << "the shared object ran inside the test";
    std::filesystem::remove(marker);
}

TEST_F(ServerExamination, TheMinGWServerIsRecordedAndItsRoutineFoundInItsExportTable) {
    std::string server = test_support::ReadBuildFile(TEST_COM_SERVER_PATH);
    std::string other = test_support::ReadBuildFile(TEST_NON_SERVER_LIBRARY_PATH);
    EXPECT_TRUE(Exports(server, "DllRegisterServer"));
    EXPECT_FALSE(Exports(server, "DllUnregisterServer"));
    // A name that is only the beginning of an exported one must not match.
    EXPECT_FALSE(Exports(server, "DllRegisterServe"));
    EXPECT_TRUE(Exports(other, "AllowInstallation"));
    EXPECT_FALSE(Exports(other, "DllRegisterServer"));
    EXPECT_EQ(Examine(server).Outcome, ServerOutcome::Registered);
    EXPECT_EQ(Examine(other).Outcome, ServerOutcome::NoEntryPoint);
}

TEST_F(ServerExamination, OnlyA32BitLibraryOfThisProcessorCanBeLoaded) {
    struct Case {
        const char* What;
        ImageShape Shape;
        ServerOutcome Outcome;
    } cases[] = {
        {"a 32-bit x86 library", {}, ServerOutcome::Registered},
        {"one without the routine", {.Exports = {"DllCanUnloadNow"}}, ServerOutcome::NoEntryPoint},
        {"one with no exports at all", {.Exports = {}}, ServerOutcome::NoEntryPoint},
        {"a program, not a library", {.Library = false}, ServerOutcome::NotLoaded},
        {"a 64-bit library", {.Machine = 0x8664, .Wide = true}, ServerOutcome::NotLoaded},
        {"an ARM library", {.Machine = 0x1C4}, ServerOutcome::NotLoaded},
    };
    for (const Case& c : cases) EXPECT_EQ(Examine(PeLibrary(c.Shape)).Outcome, c.Outcome) << c.What;
    // These 19 bytes end before offset 0x3C, where the position of the PE headers is stored.
    EXPECT_EQ(Examine("MZ but nothing more").Outcome, ServerOutcome::NotLoaded);
    EXPECT_EQ(platform::sandbox::ExamineServer(sandbox->Files(), "C:\\App\\none.dll").Detail,
              "The specified module could not be found.");
}

TEST(PeExports, ADamagedExportTableExportsNothingAndNeverCrashes) {
    Layout at;
    const std::string good = PeLibrary({}, &at);
    // Without this check a generator that built unreadable images would make every expectation
    // below pass.
    ASSERT_TRUE(Exports(good, "DllRegisterServer"));
    // DllRegisterServer is the second export, so the cases that spoil a single entry aim 4 bytes
    // past the start of a table. Lowering the address count to 1 leaves its ordinal, also 1, out
    // of range. Overwriting the last byte removes the zero that ends its name.
    struct Damage {
        const char* What;
        std::function<void(std::string&)> Apply;
    } damages[] = {
        {"the export directory outside every section", [&](std::string& b) { Put32(b, at.Optional + 96, 0x9000); }},
        {"no export directory", [&](std::string& b) { Put32(b, at.Optional + 96, 0); }},
        {"a billion names", [&](std::string& b) { Put32(b, at.Directory + 24, 1000000000); }},
        {"name pointers outside", [&](std::string& b) { Put32(b, at.Directory + 32, 0xFFFFFFF0); }},
        {"a name pointer outside", [&](std::string& b) { Put32(b, at.Names + 4, 0x7FFFFFFF); }},
        {"ordinals outside", [&](std::string& b) { Put32(b, at.Directory + 36, 0x50000); }},
        {"an ordinal past the address table", [&](std::string& b) { Put32(b, at.Directory + 20, 1); }},
        {"an empty address entry", [&](std::string& b) { Put32(b, at.Functions + 4, 0); }},
        {"an unterminated name at the end", [&](std::string& b) { b.back() = 'r'; }},
        {"a section longer than the file", [&](std::string& b) { Put32(b, at.Section + 16, 0x100000); }},
        {"a section table past the end", [&](std::string& b) { Put16(b, at.Header + 6, 400); }},
    };
    for (const Damage& d : damages) {
        // Each damage starts from an intact copy, so a failure points to that one change.
        std::string damaged = good;
        d.Apply(damaged);
        EXPECT_FALSE(Exports(damaged, "DllRegisterServer")) << d.What;
    }
    // Every shorter length is tried, from an empty file to one that lacks only the final zero, so
    // the cut falls once inside each header and table.
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(Exports(good.substr(0, length), "DllRegisterServer")) << "cut at " << length;
}

}  // namespace
