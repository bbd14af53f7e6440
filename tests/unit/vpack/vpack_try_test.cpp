// `vpack try`: a package installed into a sandbox folder from the command
// line, and what it prints and leaves there.
#ifdef COBBLE_HAVE_VPACK
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/sandbox/regedit_text.h"
#include "tests/support/registry_block_bytes.h"
#include "tests/support/shell_of_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/sandbox/product_draft.h"
#include "tools/vpack/try_command.h"

namespace engine_test {
namespace {

namespace fs = std::filesystem;

// Each test gets its own scratch folder with a freshly written package in pkg and a machine folder
// beside it. Successive Try calls in one test share that machine folder, so a later run finds what
// the earlier one left, unless the test removes the folder in between.
class VpackTry : public ::testing::Test {
protected:
    test_support::TempFolder scratch{"cobble-try-"};
    // A reference into scratch, which has to be declared first because members are initialised in
    // the order of their declaration.
    const fs::path& folder = scratch.Path();
    std::string package;
    std::ostringstream out, err;

    void SetUp() override {
        auto draft = ProductDraft();
        draft.VolumeSize = 64 * 1024;  // data.bin runs through four volumes
        package = (folder / "pkg" / "setup.exe").string();
        fs::create_directories(folder / "pkg");
        // With one volume the multi-volume test would prove nothing, so the split itself is
        // asserted. A fatal failure here makes gtest skip the test body.
        ASSERT_GT(package::writer::WritePackageFiles(draft, package).size(), 3u);
    }

    // Runs the command in this process with the package and the machine folder ahead of the
    // options, and returns its exit code. The tests expect 0 for an installation, 1 for an aborted
    // one and 2 for wrong usage.
    int Try(std::vector<std::string> options) {
        std::vector<std::string> args = {"try", package, (folder / "machine").string()};
        args.insert(args.end(), options.begin(), options.end());
        // Both streams are emptied first, so Has and err.str() speak of the latest run alone.
        out.str("");
        err.str("");
        return vpack::RunTry(args, out, err);
    }
    // Reads a file of the sandbox machine byte for byte; binary mode keeps line breaks as they
    // were written. A file that does not exist gives an empty string, so a comparison with
    // expected content fails rather than throws.
    std::string Machine(const std::string& relative) {
        std::ifstream in(folder / "machine" / relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Has(const std::string& text) { return out.str().find(text) != std::string::npos; }
};

TEST_F(VpackTry, InstallsAMultiVolumePackageAndLeavesTheMachineForInspection) {
    ASSERT_EQ(Try({}), 0) << err.str();
    EXPECT_TRUE(Has("  written    C:\\Program Files\\Tallyman\\Data\\data.bin\n")) << out.str();
    EXPECT_TRUE(Has("Install log: C:\\Program Files\\Tallyman\\Vantle.log\n"));
    EXPECT_TRUE(Has("Result: installed\n"));
    // The sandbox keeps drive C: in the folder "c". Comparing with the data of a newly built draft
    // shows that the pieces from the volumes were joined in the right order and without loss.
    EXPECT_EQ(Machine("c/Program Files/Tallyman/Data/data.bin"), ProductDraft().Files[file::Data].Data);
    EXPECT_EQ(TextLines(Machine("c/Program Files/Tallyman/Vantle.log")), ExpectedCompleteProductLog());
    // REGEDIT4 is the header line of the older of the two .reg text formats.
    EXPECT_TRUE(Machine("registry.reg").starts_with("REGEDIT4"));
}

// The shortcuts made are listed; --json prints the same report as one JSON
// object, in UTF-8.
TEST_F(VpackTry, ListsTheShortcutsItMadeAndReportsAsJsonToo) {
    ASSERT_EQ(Try({}), 0) << err.str();
    EXPECT_TRUE(Has("Shortcuts:\n  made       " + std::string(MenuFolder) + "\\Tallyman.lnk -> ")) << out.str();
    EXPECT_TRUE(
        Has("  made       " + std::string(MenuFolder) + "\\Brindle on the web.url -> http://brindle.example\n"));

    // The second run has to start on an empty machine, or it would meet the files of the first
    // one.
    fs::remove_all(folder / "machine");
    ASSERT_EQ(Try({"--json"}), 0) << err.str();
    // The parser throws on anything before or after the one JSON value, so stray text on the
    // output fails the test here.
    nlohmann::json report = nlohmann::json::parse(out.str());
    EXPECT_EQ(report["Result"], "installed");
    EXPECT_EQ(report["InstallLog"], "C:\\Program Files\\Tallyman\\Vantle.log");
    bool data = false;
    // The position of data.bin in the list is left open: one entry with both the right path and
    // the right outcome is enough.
    for (const auto& file : report["Files"])
        data |= file["Path"] == "C:\\Program Files\\Tallyman\\Data\\data.bin" && file["Outcome"] == "written";
    EXPECT_TRUE(data) << out.str();
    // An assertion that ends the test, because the lines below index the first element and take
    // the last.
    ASSERT_GE(report["Shortcuts"].size(), 2u);
    EXPECT_EQ(report["Shortcuts"][0]["Path"], std::string(MenuFolder) + "\\Tallyman.lnk");
    EXPECT_EQ(report["Shortcuts"][0]["Made"], true);
    EXPECT_EQ(report["Shortcuts"].back()["Address"], "http://brindle.example");
    EXPECT_EQ(report["Components"][0]["Selected"], true);
}

// Three runs on one machine: a plain installation, one with data.bin held open, and one after the
// hold is gone.
TEST_F(VpackTry, AFileHeldOpenIsScheduledAndTheScheduleIsKeptForTheNextRun) {
    ASSERT_EQ(Try({}), 0);
    // The temporary stream is closed at the end of this statement, so the changed content is on
    // disk before the next run starts.
    std::ofstream(folder / "machine/c/Program Files/Tallyman/Data/data.bin") << "changed by the user";
    ASSERT_EQ(Try({"--hold", "C:\\Program Files\\Tallyman\\Data\\data.bin"}), 0) << err.str();
    EXPECT_TRUE(Has("  scheduled  C:\\Program Files\\Tallyman\\Data\\data.bin\n")) << out.str();
    EXPECT_TRUE(Has("Windows must be restarted"));
    std::string restart = Machine("restart.txt");
    // The check stops after "vnt": the rest of the temporary file's name is not laid down here.
    EXPECT_TRUE(
        restart.starts_with("replace C:\\Program Files\\Tallyman\\Data\\data.bin by "
                            "C:\\Program Files\\Tallyman\\Data\\vnt"))
        << restart;

    ASSERT_EQ(Try({}), 0);
    // Equality shows that the pending replacement was neither dropped nor listed a second time.
    EXPECT_EQ(Machine("restart.txt"), restart);  // the machine has not restarted yet
}

// The machine's registry file is read back by the next try: a text value
// holding line breaks must not break it.
TEST_F(VpackTry, ATextWithLineBreaksIsKeptForTheNextRun) {
    // Written over the package from SetUp, at the same path, so that Try picks this one up.
    auto draft = ProductDraft();
    draft.RegistryData = test_support::RegistryBlockBytes()
                             .Root("HKEY_CURRENT_USER")
                             .Key("Software")
                             .Key("Brindle")
                             .Name("Notes")
                             .String("first line\r\nsecond line")
                             .End()
                             .End()
                             .End()
                             .Bytes();
    package::writer::WritePackageFiles(draft, package);
    ASSERT_EQ(Try({}), 0) << err.str();
    // The first run writes registry.reg and the second has to read it back before it can install,
    // which is where a badly written line break would show.
    ASSERT_EQ(Try({}), 0) << err.str();

    platform::sandbox::SandboxRegistry registry;
    // Loading into an empty registry means the value can come from nowhere but the file.
    auto loaded = platform::sandbox::LoadRegeditFile(registry, folder / "machine" / "registry.reg");
    ASSERT_TRUE(loaded) << loaded.error();
    auto key = registry.Open(platform::RootKey::CurrentUser, "Software\\Brindle", platform::KeyAccess::Query);
    ASSERT_TRUE(key);
    auto notes = (*key)->QueryValue("Notes", 100);
    ASSERT_TRUE(notes);
    // The stored text includes its closing null: 10 + 2 + 11 characters and the null make 24
    // bytes.
    EXPECT_EQ(notes->Data, std::string("first line\r\nsecond line") + '\0');
}

TEST_F(VpackTry, PromptsAreAnsweredAsToldAndShown) {
    // Not even the log's first lines fit on a full disk: the installation
    // ends with the final message before any file is written.
    ASSERT_EQ(Try({"--windows", "D:\\WINNT", "--disk-limit", "0"}), 1);
    // A message merely informs, whereas a prompt takes an answer; the report names the two
    // differently.
    EXPECT_FALSE(Has("Prompt")) << out.str();
    EXPECT_TRUE(Has("Message \"Brindle Works Tallyman 2.0 Setup\":\n"));
    EXPECT_TRUE(Has("     The file C:\\Program Files\\Tallyman\\Vantle.log cannot be written.\n"));
    EXPECT_TRUE(Has("Result: aborted\n"));

    // Room for the log's first lines and the small files: data.bin fails
    // (answered yes), then the end of the files section (answered no).
    out.str("");
    fs::remove_all(folder / "machine");
    // The answers are used up in order, "y" for the first prompt and "n" for the second. data.bin,
    // which fills several volumes of 64 kB, cannot fit into 1000 bytes.
    ASSERT_EQ(Try({"--disk-limit", "1000", "--answers", "yn"}), 1);
    EXPECT_TRUE(Has("Prompt \"Brindle Works Tallyman 2.0 Setup\", answered yes:\n")) << out.str();
    EXPECT_TRUE(Has("     The file C:\\Program Files\\Tallyman\\Data\\data.bin cannot be written.\n"));
    EXPECT_TRUE(Has("Prompt \"Brindle Works Tallyman 2.0 Setup\", answered no:\n"));
    EXPECT_TRUE(Has("     The file C:\\Program Files\\Tallyman\\Vantle.log cannot be written.\n"));
    EXPECT_TRUE(Has("Result: aborted\n"));
}

TEST_F(VpackTry, ComponentsAreChosenByName) {
    // "extras" finds the component Extras, so the names are matched without regard to case.
    ASSERT_EQ(Try({"--select", "extras", "--deselect", "Program"}), 0) << err.str();
    EXPECT_TRUE(Has("  [x] Extras\n")) << out.str();
    EXPECT_TRUE(Has("  [ ] Program\n"));
    EXPECT_TRUE(Has("written    C:\\Program Files\\Tallyman\\sample.txt"));
    // The bare file name is searched for in the whole output, so it may not turn up as a written
    // file or as a shortcut's target either.
    EXPECT_FALSE(Has("tally.exe"));
}

// The package's registered library (brindle.dll) is read, never run: a
// native shared object in its place, which would leave a marker the moment
// it was loaded, is reported as no Windows library; a real Windows server
// is recorded.
TEST_F(VpackTry, ARegisteredLibraryIsRecordedAndNeverRun) {
    std::string marker = (folder / "impostor-ran").string();
    // Set in this process because RunTry runs in it too: a library loaded by the command would see
    // the variable.
    setenv("COBBLE_TEST_IMPOSTOR_MARKER", marker.c_str(), 1);
    const std::string library = std::string(CommonFolder) + "\\brindle.dll";
    struct Case {
        const char* Fixture;
        // Expected text right after the heading's line. The "%1" belongs to it literally, as the
        // Windows message is shown without filling in its placeholder.
        std::string Line;
    } cases[] = {
        {TEST_NATIVE_IMPOSTOR_PATH,
         library + ": not registered, it cannot be loaded: %1 is not a valid Win32 application.\n"},
        {TEST_COM_SERVER_PATH, library + ": recorded\n"},
    };
    for (const Case& c : cases) {
        auto draft = ProductDraft();
        draft.Files[file::Library].Data = test_support::ReadBuildFile(c.Fixture);
        // An empty fixture would also be refused as a library, and the first case would then pass
        // for the wrong reason.
        ASSERT_FALSE(draft.Files[file::Library].Data.empty()) << c.Fixture;
        fs::remove_all(folder / "machine");
        package::writer::WritePackageFiles(draft, package);
        // The exit code is left aside; what counts here is the line in the report.
        Try({});
        EXPECT_TRUE(Has("COM servers (recorded; DllRegisterServer runs only on Windows):\n  " + c.Line)) << out.str();
    }
    // The environment belongs to the whole test process, so the variable is taken back for the
    // tests that follow.
    unsetenv("COBBLE_TEST_IMPOSTOR_MARKER");
    // Looked at after both cases, so neither library may have left the marker.
    EXPECT_FALSE(fs::exists(marker)) << "the package's library ran inside vpack";
}

TEST_F(VpackTry, WrongUsageIsExplained) {
    EXPECT_EQ(Try({"--select", "Nothing like it"}), 2);
    EXPECT_NE(err.str().find("the package has no component Nothing like it"), std::string::npos);
    EXPECT_EQ(Try({"--family", "os2"}), 2);
    // Called directly because Try puts in the machine folder itself, and this case is about
    // leaving it out.
    EXPECT_EQ(vpack::RunTry({"try", package}, out, err), 2);
}

}  // namespace
}  // namespace engine_test
#endif
