// The skip test: overwrite modes, the version and date rule, and identity by
// size and CRC-32.
#include <gtest/gtest.h>

#include <map>

#include "base/crc32.h"
#include "engine/overwrite_rules.h"
#include "tests/support/sandbox/sandbox_machine.h"

namespace engine_test {
namespace {

constexpr const char* Path = "C:\\App\\tool.exe";
// Packed DOS format, with the date in the high word: 0x2E65 holds 23 years after 1980, month 3 and
// day 5. The package date lies between Older and Newer, so each of those falls clearly on one side
// of it.
constexpr int32_t PackageDate = 0x2E654A21;  // 5 March 2003
constexpr uint32_t Older = 0x14210000;       // 1 January 1990
constexpr uint32_t Newer = 0x50210000;       // 1 January 2020
const std::string PackageData = "MZ the new tool";

struct Version {
    uint32_t Ms, Ls;
};
constexpr Version V1500{0x00010005, 0x00000000};  // 1.5.0.0
constexpr Version V2003{0x00020000, 0x00000003};  // 2.0.0.3
constexpr Version V2005{0x00020000, 0x00000005};  // 2.0.0.5

// Differs and Identical refer to the contents only; the date and version are set separately in
// each case.
enum class Existing { None, Differs, Identical };

struct Case {
    const char* Name;
    int Mode;
    Existing File;
    uint32_t ExistingDate;
    std::optional<Version> ExistingVersion;
    std::optional<Version> PackageVersion;
    bool Skipped;
};

class SkipTest : public ::testing::TestWithParam<Case> {
protected:
    SandboxMachine machine;
    std::map<std::filesystem::path, platform::FixedFileVersion> versions;
    package::FileTable table;

    void SetUp() override {
        // The reader is called with the path on the host, so the map must be keyed by HostPath and
        // not by the sandbox path. A file without an entry has no version.
        machine.Files().SetVersionReader([this](const std::filesystem::path& host) {
            auto found = versions.find(host);
            return found == versions.end() ? std::nullopt : std::optional(found->second);
        });
        const Case& c = GetParam();
        // The table's lists run in parallel and hold one file, index 0, which is the index the
        // record in the test refers to.
        table.FileNames = {"tool.exe"};
        table.FileDataPos = {0};
        table.FileDates = {PackageDate};
        package::FileVersion packaged;
        if (c.PackageVersion) packaged = {c.PackageVersion->Ls, c.PackageVersion->Ms};
        table.FileVersions = {packaged};
        table.FileSizes = {static_cast<int32_t>(PackageData.size())};
        table.FileCrcs = {base::UpdateCrc32(0, PackageData.data(), PackageData.size())};
        // With no file to create, the case's date and existing version have no effect.
        if (c.File == Existing::None) return;
        // The old text is 14 bytes long against the package's 15, so the size alone already tells
        // them apart.
        machine.Write(Path, c.File == Existing::Identical ? PackageData : "MZ the old one");
        EXPECT_TRUE(machine.Files().SetDosDateTime(Path, c.ExistingDate));
        if (c.ExistingVersion) versions[machine.HostPath(Path)] = {c.ExistingVersion->Ms, c.ExistingVersion->Ls};
    }
};

TEST_P(SkipTest, DecidesAsTheRulesSay) {
    const Case& c = GetParam();
    engine::FileRecord record{Path, 0, false, c.Mode, false};
    EXPECT_EQ(engine::MustSkip(machine.Host().Files, table, record), c.Skipped);
}

// Mode 0 replaces any file that differs, and modes 2 and 3 keep any that exists. Mode 1 goes by
// version if both sides have one, an equal version staying, and otherwise by date. Cases where
// date and version point in opposite directions show which of them decided. An identical file is
// skipped even in mode 0, where one that differs would be replaced.
const Case Cases[] = {
    {"MissingFileModeZero", 0, Existing::None, 0, {}, {}, false},
    {"MissingFileModeTwo", 2, Existing::None, 0, {}, {}, false},
    {"MissingFileModeThree", 3, Existing::None, 0, {}, {}, false},
    {"IdenticalModeZero", 0, Existing::Identical, Older, {}, {}, true},
    {"IdenticalOlderModeOne", 1, Existing::Identical, Older, {}, {}, true},
    {"IdenticalModeTwo", 2, Existing::Identical, Older, {}, {}, true},
    {"ModeZeroReplacesANewerFile", 0, Existing::Differs, Newer, V2005, V2003, false},
    {"ModeOneOlderVersionIsReplaced", 1, Existing::Differs, Newer, V1500, V2003, false},
    {"ModeOneNewerVersionStaysThoughOlderDate", 1, Existing::Differs, Older, V2005, V2003, true},
    {"ModeOneSameVersionStays", 1, Existing::Differs, Older, V2003, V2003, true},
    {"ModeOneWithoutPackageVersionOlderDate", 1, Existing::Differs, Older, V2005, {}, false},
    {"ModeOneWithoutPackageVersionNewerDate", 1, Existing::Differs, Newer, V1500, {}, true},
    {"ModeOneExistingWithoutVersionOlderDate", 1, Existing::Differs, Older, {}, V2003, false},
    {"ModeOneExistingWithoutVersionNewerDate", 1, Existing::Differs, Newer, {}, V2003, true},
    {"ModeTwoKeepsAnOlderFile", 2, Existing::Differs, Older, V1500, V2003, true},
    {"ModeThreeKeepsAnOlderFile", 3, Existing::Differs, Older, {}, {}, true},
};

INSTANTIATE_TEST_SUITE_P(Rules, SkipTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

class Identity : public ::testing::Test {
protected:
    SandboxMachine machine;
};

TEST_F(Identity, NeedsTheSameSizeAndCrcAcrossManyBlocks) {
    // Three full blocks and a rest of 17 bytes, so the check must carry the CRC from block to
    // block and count the short last one.
    std::string data(3 * engine::IdentityBlockSize + 17, 'x');
    // The odd byte lies in the second block, so a CRC taken over the first block alone could not
    // match.
    data[engine::IdentityBlockSize + 5] = 'y';
    machine.Write(Path, data);
    uint32_t crc = base::UpdateCrc32(0, data.data(), data.size());
    auto size = static_cast<int64_t>(data.size());
    EXPECT_TRUE(engine::ExistingIsIdentical(machine.Host().Files, Path, size, crc));
    // One flipped bit in the CRC, then a size one too large: each must be enough to refuse a match
    // while the other still agrees.
    EXPECT_FALSE(engine::ExistingIsIdentical(machine.Host().Files, Path, size, crc ^ 1));
    EXPECT_FALSE(engine::ExistingIsIdentical(machine.Host().Files, Path, size + 1, crc));
    EXPECT_FALSE(engine::ExistingIsIdentical(machine.Host().Files, "C:\\App\\none.exe", size, crc));
}

TEST_F(Identity, AFileThatCannotBeReadIsNotIdentical) {
    machine.Write(Path, PackageData);
    // The contents do match, so only the exclusive handle can cause the false result. It has to
    // stay open until the check is done.
    auto held = machine.Files().OpenForWriting(Path, platform::Disposition::OpenExisting, platform::share::None);
    ASSERT_TRUE(held);
    uint32_t crc = base::UpdateCrc32(0, PackageData.data(), PackageData.size());
    EXPECT_FALSE(
        engine::ExistingIsIdentical(machine.Host().Files, Path, static_cast<int64_t>(PackageData.size()), crc));
}

}  // namespace
}  // namespace engine_test
