// The engine's file work over a real host: natively over the sandbox, under
// Wine over the Win32 layer. Files are put in place through a temporary file,
// a failure leaves the old file, a file in use is replaced at the restart.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "base/errors.h"
#include "engine/extraction.h"
#include "engine/core/folder_creation.h"
#include "engine/core/restart_operations.h"
#include "engine/startup_files.h"
#include "package/contents.h"
#include "package/writer/writer.h"
#include "tests/support/fresh_host.h"
#include "tests/support/raw_package.h"
#include "tests/support/scripted_prompt.h"

namespace {

constexpr int32_t PackageDate = 0x2E654A21;  // 5 March 2003, 09:17:02
constexpr const char* SessionManager = "System\\CurrentControlSet\\Control\\Session Manager";
constexpr const char* Pending = "PendingFileRenameOperations";

// One file of 300 KiB of noise (file 0) and the uninstaller (file 1).
std::vector<std::string> Volumes() {
    package::writer::PackageDraft d;
    d.Fields.ReleaseDate = "37685";
    d.Fields.ReadmeFile = "readme.txt";
    d.ReadmeData = "read me";
    d.Files = {{"data.bin", test_support::NoiseBytes(300 * 1024, 9), "", PackageDate, {}},
               {"uninst.exe", "MZ", "", PackageDate, {}}};
    return package::writer::WritePackage(d);
}

std::string ReadAll(platform::FileSystem& files, const std::string& path) {
    auto file = files.OpenRead(path);
    if (!file) return "<missing>";
    std::string data;
    char buffer[65536];
    for (;;) {
        auto got = (*file)->Read(buffer, sizeof buffer);
        if (!got || *got == 0) break;
        data.append(buffer, *got);
    }
    return data;
}

class EngineOnHost : public ::testing::Test {
protected:
    std::unique_ptr<test_support::FreshHost> fresh = test_support::FreshHost::Create();
    platform::Host& host = fresh->host();
    test_support::ScriptedPrompt prompt;
    std::string packagePath = fresh->PathOf("setup.exe");
    std::string image = Volumes()[0];
    std::string destination = fresh->PathOf("data.bin");
    std::vector<std::string> noTempFiles;
    engine::RestartOperations restart{host.Files, fresh->PathOf("WININIT.INI")};

    void SetUp() override { fresh->WriteFile(packagePath, image); }

    // Reads the package and extracts file 0 (the start-up file is already
    // consumed by the reading) to `destination`.
    engine::Placement Extract() {
        package::Package package(host.Files, prompt, packagePath);
        package::PackageContents contents = package::ReadPackageContents(package);
        engine::Messages messages(contents.Header.Texts);
        engine::ExtractionContext context{host.Files,     package,     restart,     messages,
                                          contents.Files, noTempFiles, "Publisher", nullptr};
        uint32_t n = static_cast<uint32_t>(contents.Files.TempFileNames.size());
        package.SeekPackage(contents.Files.FileDataPos[n]);
        return engine::ExtractFileData(context, destination, n);
    }
    int32_t DataPosition() {
        package::Package package(host.Files, prompt, packagePath);
        package::PackageContents contents = package::ReadPackageContents(package);
        return contents.Files.FileDataPos[contents.Files.TempFileNames.size()];
    }
    // Under Wine the scratch folder is a real folder to list; the sandbox
    // numbers its temporary files from 1, so probing the first names finds
    // them there.
    bool TemporaryFilesLeft() {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(fresh->PathOf(""), ec))
            if (entry.path().filename().string().starts_with("vnt")) return true;
        for (int n = 1; n < 64; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "vnt%X.tmp", n);
            if (host.Files.FileExists(fresh->PathOf(name))) return true;
        }
        return false;
    }
};

TEST_F(EngineOnHost, AnExtractedFileReplacesTheOldOneWithThePackageDate) {
    fresh->WriteFile(destination, "old data");
    engine::Placement placement = Extract();
    EXPECT_FALSE(placement.Scheduled);
    EXPECT_EQ(placement.WrittenPath, destination);
    EXPECT_EQ(ReadAll(host.Files, destination), test_support::NoiseBytes(300 * 1024, 9));
    EXPECT_EQ(host.Files.DosDateTime(destination), static_cast<uint32_t>(PackageDate));
    EXPECT_FALSE(TemporaryFilesLeft());
}

TEST_F(EngineOnHost, DamagedDataLeaveTheOldFileAsItWas) {
    fresh->WriteFile(destination, "old data");
    image[DataPosition() + 4 + 200 * 1024] ^= 0x33;
    fresh->WriteFile(packagePath, image);
    EXPECT_THROW(Extract(), base::Exception);
    EXPECT_EQ(ReadAll(host.Files, destination), "old data");
    EXPECT_FALSE(TemporaryFilesLeft());
}

// The temporary file beside a destination whose folder is missing cannot be
// made: the message names the destination and the folder once each.
// A new file is created straight in its place: when its folder is missing,
// that create is what failed.
TEST_F(EngineOnHost, AFileThatCannotBeMadeNamesItselfWithTheSystemsReason) {
    destination = fresh->PathOf("missing\\data.bin");
    try {
        Extract();
        FAIL() << "the extraction did not fail";
    } catch (const base::EInOutError& e) {
        std::string message = e.what();
        size_t operation = message.find("\r\r");
        ASSERT_NE(operation, std::string::npos) << message;
        EXPECT_GT(operation, 0u) << "no system text: " << message;
        EXPECT_EQ(message.substr(operation + 2), "create of " + destination + ".");
    }
}

// The machine's own schedule of restart-time operations is put back afterwards.
TEST_F(EngineOnHost, ADestinationInUseGetsItsDataBesideItAndAReplacingMoveAtTheRestart) {
    auto key = host.Registry.Create(platform::RootKey::LocalMachine, SessionManager);
    ASSERT_TRUE(key);
    auto before = (*key)->QueryValue(Pending, 1 << 20);

    fresh->WriteFile(destination, "old data");
    auto held = host.Files.OpenForWriting(destination, platform::Disposition::OpenExisting, platform::share::Read);
    ASSERT_TRUE(held);
    engine::Placement placement = Extract();
    held->reset();
    auto after = (*key)->QueryValue(Pending, 1 << 20);
    // Putting back what was there, as far as it goes: `after` is what is checked.
    if (before) (void)(*key)->SetValue(Pending, *before);
    else (void)(*key)->DeleteValue(Pending);

    EXPECT_TRUE(placement.Scheduled);
    EXPECT_NE(placement.WrittenPath.find("\\vnt"), std::string::npos) << placement.WrittenPath;
    EXPECT_EQ(ReadAll(host.Files, placement.WrittenPath), test_support::NoiseBytes(300 * 1024, 9));
    EXPECT_EQ(ReadAll(host.Files, destination), "old data");
    ASSERT_TRUE(after);
    // The destination is recorded with "!": the move may replace it.
    std::string shortDestination = host.Files.ShortPath(destination).value_or(destination);
    EXPECT_NE(after->Data.find("!\\??\\" + shortDestination), std::string::npos);
}

TEST_F(EngineOnHost, FoldersAreMadeWithTheirParentsAndRemovedWhenTheLastFileGoes) {
    std::string deep = fresh->PathOf("a\\b\\c");
    ASSERT_TRUE(engine::CreateFolderPath(host.Files, deep + "\\"));
    fresh->WriteFile(deep + "\\last.txt", "x");
    restart.DeleteFileOrSchedule(deep + "\\last.txt");
    EXPECT_FALSE(host.Files.GetAttributes(fresh->PathOf("a")).has_value());
    EXPECT_TRUE(host.Files.GetAttributes(fresh->PathOf("setup.exe")).has_value());

    fresh->WriteFile(fresh->PathOf("blocker"), "a file where a folder goes");
    std::optional<platform::OsError> cause;
    EXPECT_FALSE(engine::CreateFolderPath(host.Files, fresh->PathOf("blocker\\sub"), &cause));
    ASSERT_TRUE(cause.has_value());
}

TEST_F(EngineOnHost, AStartUpFileWhoseNameIsTakenGetsANumber) {
    std::string temp = fresh->PathOf("");
    fresh->WriteFile(temp + "readme.txt", "someone else's");
    package::Package package(host.Files, prompt, packagePath);
    package.OpenPackage();
    package::PackageHeader header;
    package::ReadHeader(package, header);
    std::vector<std::string> names, paths;
    engine::StartupFileTarget target{host.Files, temp, names, paths};
    EXPECT_EQ(engine::ExtractStartupFile(package, target, "readme.txt"), 0u);
    EXPECT_EQ(paths, std::vector<std::string>{temp + "readme2.txt"});
    EXPECT_EQ(ReadAll(host.Files, temp + "readme2.txt"), "read me");
    EXPECT_EQ(ReadAll(host.Files, temp + "readme.txt"), "someone else's");
}

// A start-up file is written as soon as the package is read: a name that
// would leave the temp folder, or stand for a device, is refused when the
// header is read, before anything is extracted.
TEST_F(EngineOnHost, AStartUpFileNameThatIsNotPlainIsRefusedBeforeAnythingIsWritten) {
    std::string temp = fresh->PathOf("");
    for (const std::string& name : {std::string("..\\planted.txt"), std::string("NUL"), std::string("read.me:x")}) {
        SCOPED_TRACE(name);
        package::writer::PackageDraft d;
        d.Fields.ReleaseDate = "37685";
        d.Fields.ReadmeFile = name;
        d.ReadmeData = "planted";
        d.Files = {{"uninst.exe", "MZ", "", PackageDate, {}}};
        d.RefuseNamesThatAreNotPlain = false;
        fresh->WriteFile(packagePath, package::writer::WritePackage(d)[0]);
        package::Package package(host.Files, prompt, packagePath);
        package.OpenPackage();
        package::PackageHeader header;
        try {
            package::ReadHeader(package, header);
            ADD_FAILURE() << "read";
        } catch (const base::EDamagedPackage& e) {
            EXPECT_NE(std::string(e.what()).find("the start-up file name \"" + name + "\" (ReadmeFile)"),
                      std::string::npos)
                << e.what();
        }
    }
    EXPECT_FALSE(host.Files.FileExists(temp + "..\\planted.txt"));
    EXPECT_FALSE(host.Files.FileExists(temp + "read.me"));
}

}  // namespace
