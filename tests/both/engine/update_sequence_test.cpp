// An update sequence over a real host (the sandbox natively; under Wine the
// real registry, real .lnk files read back through IShellLinkA, a real COM
// DLL and a real type library): release 1 of a product on a fresh machine,
// with the application folder the user chose; release 2 over it (a file
// dropped, one file type no longer in the package, one the user unticks);
// then release 2 again. Every run's install log is compared line by line,
// and the registry, links and registrations are looked at after each.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "base/ansi.h"
#include "base/format.h"
#include "engine/driver.h"
#include "engine/scripted_answerer.h"
#include "engine/standard_stage_parts.h"
#include "engine/prepared_package.h"
#include "engine/log/previous_installation.h"
#include "engine/registration/shared_dlls.h"
#include "package/writer/writer.h"
#include "tests/support/fresh_host.h"
#include "tests/support/registry_block_bytes.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/shell_of_host.h"

#ifndef _WIN32
#include "platform/sandbox/sandbox_shell.h"
#endif

namespace {

using package::FileEntry;
using package::NoFile;
using package::ShortcutEntry;
using package::UrlEntry;
using platform::RootKey;
using Lines = std::vector<std::string>;

// Release dates are whole days counted from 30 December 1899, so 37685 is 5 March 2003. Draft
// writes the number as text, and ExpectedHeaderAndChoices expects it in the log as separate year,
// month and day lines; a change here must be made there too.
constexpr int32_t FirstRelease = 37685;   // 5 March 2003
constexpr int32_t SecondRelease = 37900;  // 6 October 2003
// File times in packed DOS form: the high word holds years since 1980, month and day, the low word
// the time. 0x2E65 is 23, 3, 5, thus 5 March 2003, and 0x2F46 is 23, 10, 6, thus 6 October 2003;
// both end in 0x4A21, 09:17:02.
constexpr int32_t FirstFileDate = 0x2E654A21;
constexpr int32_t SecondFileDate = 0x2F464A21;
const std::string Quorvex = "Software\\Halcyra\\Quorvex";
const std::string UninstallList = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
// Must name every extension that Draft can register in either release, because RemoveTraces clears
// the class keys from this list alone.
const char* const Extensions[] = {".cbtly", ".cbtlx", ".cbtln"};
const std::string TypeLibraryKey = "TypeLib\\{5B9E6C3A-1D2F-4E8A-9C11-0A1B2C3D4E5F}";

// An empty value does not do the same on both sides: _putenv_s removes the variable, while setenv
// leaves it set to an empty string.
void SetVariable(const char* name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

// The product name becomes a registry key and value name on a real machine, so each test takes its
// own. The clock count is cut to at most nine digits without padding: a remainder of 123456 gives
// "Tallyman123456".
std::string UniqueProductName() {
    auto stamp = std::chrono::system_clock::now().time_since_epoch().count() % 1000000000;
    return "Tallyman" + std::to_string(stamp);
}

std::unique_ptr<package::TComponentFolder> Folder(const std::string& name, const std::vector<package::Entry>& entries) {
    auto folder = std::make_unique<package::TComponentFolder>();
    folder->RawName = name;
    if (!entries.empty()) folder->Entries = package::writer::EncodeEntryBlock(entries, name);
    return folder;
}

// The name is copied while child still owns the folder; once the pointer has moved into the list,
// child is null and can no longer be asked for it.
void AddChild(package::TComponentFolder& parent, std::unique_ptr<package::TComponentFolder> child) {
    std::string name = child->RawName;
    parent.Children.emplace_back(std::move(name), std::move(child));
}

package::TFileType FileType(const std::string& extension, const std::string& description, uint16_t icon,
                            const std::string& arguments) {
    package::TFileType type;
    type.Register = true;
    type.Description = description;
    type.Extension = extension;
    // Either a file number in the package or NoFile. The index below is set in both cases, but it
    // shows only with a file: .cbtly, with file 0, is expected in the registry as the path of
    // tally.exe followed by ",1".
    type.IconFile = icon;
    type.IconIndex = 1;
    package::TFileTypeAction open;
    open.Verb = "open";
    open.ProgramFile = 0;  // tally.exe in both releases
    open.Arguments = arguments;
    type.Actions.emplace_back("open", open);
    return type;
}

// Everything one installation leaves for the test to look at. Result starts as Aborted, so a run
// that never reaches RunInstallation cannot pass for a finished one.
struct InstallRun {
    std::unique_ptr<engine::PreparedPackage> Package;
    engine::PreviousInstallation Previous;
    engine::InstallationState State;
    engine::ScriptedAnswerer Ui;
    engine::InstallationResult Result = engine::InstallationResult::Aborted;
};

// The members initialise in the order they are declared, and later ones use earlier ones: host
// refers into fresh, shell is made from host, and log, tally and the other paths are built from
// app, common, menu and windows. Googletest makes a new fixture for each test, so folders and
// product name are not shared between the two tests.
class UpdateSequence : public ::testing::Test {
protected:
    std::unique_ptr<test_support::FreshHost> fresh = test_support::FreshHost::Create();
    platform::Host& host = fresh->host();
    std::unique_ptr<platform::Shell> shell = test_support::MakeShell(host);
    const std::string product = UniqueProductName();
    const std::string defaultApp = fresh->PathOf("Default App");
    const std::string app = fresh->PathOf("My App");
    const std::string common = fresh->PathOf("Common");
    const std::string menu = fresh->PathOf("Menu");
    const std::string windows = fresh->PathOf("Windows");
    const std::string log = app + "\\Vantle.log";
    const std::string tally = app + "\\tally.exe";
    const std::string data = app + "\\Data\\data.dat";
    const std::string server = common + "\\server.dll";
    const std::string types = app + "\\types.tlb";
    const std::string uninstaller = windows + "\\UnVantle.exe";
    const std::string toolLink = menu + "\\Tallyman.lnk";
    const std::string webShortcut = menu + "\\Brindle on the web.url";
    const std::vector<std::string>& texts = package::writer::DefaultTexts();
    const std::string serverImage = test_support::ReadBuildFile(TEST_COM_SERVER_PATH);
    const std::string typeLibraryImage = test_support::ReadBuildFile(TEST_TYPE_LIBRARY_PATH);

    // RemoveTraces also runs before the test, because the file types and the type library have
    // fixed names: a run that was cut short could have left them in the registry, and the checks
    // would then meet old values.
    void SetUp() override {
        ASSERT_FALSE(serverImage.empty());
        ASSERT_FALSE(typeLibraryImage.empty());
        fresh->MakeFolder(windows);
        // A fresh Windows may have no register of shared DLLs yet.
        ASSERT_TRUE(host.Registry.Create(RootKey::LocalMachine, engine::SharedDllsKey));
        SetVariable("COBBLE_TEST_COM", "");
        // The test server's registry key ends in the product name; ExpectRegisteredFiles reads it
        // there and RemoveTraces deletes it.
        SetVariable("COBBLE_TEST_COM_KEY", product);
        RemoveTraces();
    }
    void TearDown() override {
        RemoveTraces();
        // The environment belongs to the whole process, so the name would otherwise still be set
        // for whatever test runs next.
        SetVariable("COBBLE_TEST_COM_KEY", "");
    }

    std::string Title(int release) const { return "Brindle Works " + product + (release == 1 ? " 1.0" : " 2.0"); }
    // The link's file name contains the title, and with it the version. Release 2 therefore makes
    // a link under another name, and the one of release 1 becomes a left-over that the update has
    // to remove.
    std::string UninstallLink(int release) const {
        return menu + "\\" + base::Format(texts[65], {Title(release)}) + ".lnk";
    }
    // The program path is quoted because the folder "My App" has a space in it. With the argument
    // "%1" in its own quotes, the command is the quoted path, a space, and "%1".
    std::string Command(const std::string& arguments) const { return "\"" + tally + "\" " + arguments; }

    package::writer::PackageDraft Draft(int release) const {
        package::writer::PackageDraft d;
        d.Fields.Publisher = "Brindle Works";
        d.Fields.ProductName = product;
        d.Fields.ProductVersion = release == 1 ? "1.0" : "2.0";
        d.Fields.ReleaseDate = std::to_string(release == 1 ? FirstRelease : SecondRelease);
        // Deliberately not the folder the tests install to. The first run sets My App by hand;
        // later runs do not, so they reach it only if the choice is read back from the previous
        // installation.
        d.Fields.AppFolder = defaultApp;
        d.Fields.AppCommonFolder = common;
        d.Fields.AppMenu = menu;
        bool first = release == 1;
        int32_t date = first ? FirstFileDate : SecondFileDate;
        d.Files.push_back({"tally.exe", first ? "MZ tally, release 1" : "MZ tally, release 2", "", date, {}});
        // A file's number is its place in this list. Leaving data.dat out of release 2 moves
        // server.dll from 2 to 1 and types.tlb from 3 to 2, and the numbers set below must follow.
        // tally.exe stays 0, which FileType relies on.
        if (first) d.Files.push_back({"data.dat", "data of release 1", "", date, {}});
        // Bytes added after the end of a DLL image do not stop Windows from loading it, so release
        // 2 has a server with different contents that can still be registered.
        d.Files.push_back({"server.dll", first ? serverImage : serverImage + "release 2", "", date, {}});
        // Same bytes and same date in both releases: this is the file the update is expected to
        // leave unwritten and unregistered.
        d.Files.push_back({"types.tlb", typeLibraryImage, "", FirstFileDate, {}});
        d.Files.push_back({"uninst.exe", "MZ the uninstaller", "", FirstFileDate, {}});
        uint16_t tallyNumber = 0, dataNumber = 1, serverNumber = first ? 2 : 1, typesNumber = first ? 3 : 2;

        package::TComponent program;
        program.Name = "Program";
        program.Visible = true;
        program.Selected = true;
        auto appFolder = Folder("%APPFOLDER%", {FileEntry{0x01, tallyNumber}, FileEntry{0x04, typesNumber}});
        // The folder holds nothing but data.dat, so when release 2 drops the file the folder is
        // left empty and has to go as well.
        if (first) AddChild(*appFolder, Folder("Data", {FileEntry{0x00, dataNumber}}));
        AddChild(*program.Folders, std::move(appFolder));
        AddChild(*program.Folders, Folder("%APPCOMMONFOLDER%", {FileEntry{0x05, serverNumber}}));
        AddChild(*program.Folders,
                 Folder("%APPMENU%", {ShortcutEntry{tallyNumber, "Tallyman", "Counts things", "/fresh", 0, NoFile},
                                      UrlEntry{"http://brindle.example/", "Brindle on the web", 2, tallyNumber}}));
        d.Components.push_back(std::move(program));

        test_support::RegistryBlockBytes block;
        // The calls nest: the root, then two keys, then named values in the innermost key. The
        // three End calls below close the product key, Software and the root. %APPFOLDER% is
        // stored as it stands and is expected to be expanded when the value is written.
        block.Root("HKEY_CURRENT_USER").Key("Software").Key(product).Name("Path").String("%APPFOLDER%\\tally.exe");
        // One value belongs to each release alone. Count is no longer set by release 2 but must
        // stay in its log, while Mode must be added to it.
        if (first) block.Name("Count").Dword(3);
        else block.Name("Mode").String("fast");
        d.RegistryData = block.End().End().End().Bytes();

        d.FileTypes.push_back(FileType(".cbtly", "Tally sheet", tallyNumber, "\"%1\""));
        if (first) d.FileTypes.push_back(FileType(".cbtlx", "Tally extra", NoFile, "/x \"%1\""));
        else d.FileTypes.push_back(FileType(".cbtln", "Tally note", NoFile, "/n \"%1\""));
        d.Finish.FinishFlags = 0x80;
        d.Finish.UninstallShortcut = true;
        return d;
    }

    // Start-up as the program does it, the user's choices, then the installation.
    void Install(int release, InstallRun& run, const std::function<void(engine::PreparedPackage&)>& userChoices) {
        std::string path = fresh->PathOf("setup" + std::to_string(release) + ".exe");
        // Only the first volume is written to disk, so the draft has to stay small enough to fit
        // in one.
        fresh->WriteFile(path, package::writer::WritePackage(Draft(release))[0]);
        test_support::ScriptedPrompt prompt;
        run.Package = engine::PreparePackage(host.Files, prompt, path, host);
        engine::PreparedPackage& p = *run.Package;
        p.SystemFolders.WindowsFolder = windows;  // the uninstaller stays in the scratch folder
        p.SystemFolders.WininitPath = windows + "\\WININIT.INI";
        // Has to come before the user's choices: it brings in the folders, components and file
        // types of the previous installation, and what the user then picks must win over them.
        run.Previous = engine::ReadPreviousInstallation(host, {p.Header.Texts, p.Product.ReleaseDate, product},
                                                        {p.SpecialFolders, p.Components, p.FileTypes});
        if (userChoices) userChoices(p);
        // Stands after the last change to folders and file types and before Inputs is taken from
        // the package.
        p.Refresh();
        // These three carry the earlier installation into this one: the log path so that the same
        // file is used again, the old files so that dropped ones can be found, and the registry
        // lines so that values such as Count stay listed. On a fresh machine the path is empty,
        // and the installation fills it in.
        run.State.LogPath = run.Previous.LogPath;
        run.State.OldFiles = run.Previous.OldFiles;
        run.State.RegistryLog = run.Previous.RegistryLog;
        engine::StandardStageParts parts(*shell);
        engine::InstallationInputs inputs = p.Inputs("Tallyman Setup");
        run.Result = engine::RunInstallation(host, inputs, run.State, run.Ui, parts.Stages());
        // Comes before the check of the result, so that the package is released even when the
        // installation did not finish. The assertion below leaves only this method; the calling
        // test goes on.
        engine::ReleasePackage(p, host.Files);
        ASSERT_EQ(run.Result, engine::InstallationResult::Done);
        // No message is expected in any run, so each box that was shown becomes a failure that
        // quotes its text.
        for (const auto& box : run.Ui.Shown) ADD_FAILURE() << box.Text;
    }

    // Gives the contents up to 1 MB (1048576 bytes). A missing file comes back as a text naming
    // the path, so that a comparison fails and says why; a read that fails gives an empty string.
    std::string Read(const std::string& path) {
        auto file = host.Files.OpenRead(path);
        if (!file) return "(missing " + path + ")";
        std::string bytes(1 << 20, '\0');
        auto count = (*file)->Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
        bytes.resize(count ? *count : 0);
        return bytes;
    }

    // Splits at CR LF and keeps empty lines: "a", an empty line and "b" come back as three
    // entries.
    Lines LogLines() {
        Lines lines;
        std::string text = Read(log);
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find("\r\n", start);
            EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
            // Without this the loop would not end: npos + 2 wraps round to 1, and the scan would
            // start again near the beginning of the text.
            if (end == std::string::npos) break;
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    // The log after its five comment lines, up to the list of files. The date parts come from the
    // release date without leading zeros: 37685 gives 2003, 3 and 5.
    Lines ExpectedHeaderAndChoices(int release) const {
        Lines lines{"1",
                    Title(release),
                    "2003",
                    release == 1 ? "3" : "10",
                    release == 1 ? "5" : "6",
                    "Brindle Works",
                    product,
                    release == 1 ? "1.0" : "2.0"};
        for (int item = 59; item <= 64; ++item) lines.push_back(texts[item]);
        // Each list starts with its count. Three folders follow as name, label and path, with a
        // star before the path of the common folder only; then one component with its name and
        // mark.
        Lines rest{"",  // no program named for the uninstaller
                   "3",         "%APPFOLDER%", texts[31], app, "%APPCOMMONFOLDER%", texts[32], "*" + common,
                   "%APPMENU%", texts[33],     menu,      "1", "Program",           "S"};
        lines.insert(lines.end(), rest.begin(), rest.end());
        return lines;
    }

    // The key and the value name are parted by a tab, and the lines are in alphabetical order,
    // which puts Mode between Count and Path. Count is expected for both releases, since an update
    // keeps the entries of the old log.
    Lines ExpectedRegistrySection(int release) const {
        const std::string values = "HKEY_CURRENT_USER\\Software\\" + product + "\t";
        const std::string entry = "HKEY_LOCAL_MACHINE\\" + UninstallList + product + "\t";
        Lines lines{values + "Count"};
        if (release == 2) lines.push_back(values + "Mode");
        Lines rest{values + "Path", "HKEY_LOCAL_MACHINE\\" + Quorvex + "\t" + product, entry + "DisplayName",
                   entry + "UninstallString", "%%%"};
        lines.insert(lines.end(), rest.begin(), rest.end());
        return lines;
    }

    // Used for all three runs, also the one where the type is unticked. That works because
    // description, icon and arguments of .cbtly are the same in both releases.
    Lines TlyRecord() const {
        return {".cbtly", "", "Tally sheet", "", tally + ",1", "open", "", Command("\"%1\""), "%"};
    }
    Lines TlxRecord() const { return {".cbtlx", "", "Tally extra", "", "", "open", "", Command("/x \"%1\""), "%"}; }
    Lines TlnRecord() const { return {".cbtln", "", "Tally note", "", "", "open", "", Command("/n \"%1\""), "%"}; }

    // Two of the opening comment lines are compared in full and two only by their "; " start;
    // everything from the sixth line on must match exactly. The size is asserted first because the
    // fixed indexes would otherwise run past the end of a missing or short log.
    void ExpectLog(const Lines& expected) {
        Lines lines = LogLines();
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[0], "; Cobblestow Installation Log");
        EXPECT_EQ(lines[1], "; Please do not delete or alter this file.");
        EXPECT_EQ(lines[3].rfind("; ", 0), 0u);
        EXPECT_EQ(lines[4].rfind("; ", 0), 0u);
        EXPECT_EQ(Lines(lines.begin() + 5, lines.end()), expected);
    }

    // A missing key or value is returned as a readable text, so the comparison in the test fails
    // with the cause in its message.
    std::string TextValue(RootKey root, const std::string& key, const std::string& name) {
        auto opened = host.Registry.Open(root, key, platform::KeyAccess::Query);
        if (!opened) return "(no key " + key + ")";
        auto text = platform::QueryText(**opened, name, 1024);
        return text ? *text : "(no value " + name + ")";
    }
    // The value's name is the full path of the file. An empty result covers both a missing key and
    // a missing value, so EXPECT_FALSE on it means that the file is not counted.
    std::optional<uint32_t> SharedCount(const std::string& path) {
        auto opened = host.Registry.Open(RootKey::LocalMachine, engine::SharedDllsKey, platform::KeyAccess::Query);
        if (!opened) return std::nullopt;
        auto count = platform::QueryDword(**opened, path);
        return count ? std::optional<uint32_t>(*count) : std::nullopt;
    }

    // Looks at what registering left behind: registry values on Windows, the calls the sandbox
    // shell recorded elsewhere. typeLibrary is false after a run that did not register the library
    // again, where only the server is checked.
    void ExpectRegisteredFiles(bool typeLibrary) {
#ifdef _WIN32
        EXPECT_TRUE(base::AnsiSameText(
            TextValue(RootKey::CurrentUser, "Software\\Cobblestow Tests\\" + product, "Server"), server));
        if (typeLibrary) {
            EXPECT_EQ(TextValue(RootKey::ClassesRoot, TypeLibraryKey + "\\1.0\\0\\win32", ""), types);
        }
#else
        auto& sandbox = dynamic_cast<platform::sandbox::SandboxShell&>(*shell);
        ASSERT_FALSE(sandbox.Servers().empty());
        // All runs of a test share one shell, so the newest registration is the last in the list.
        EXPECT_EQ(sandbox.Servers().back().Path, server);
        EXPECT_EQ(sandbox.Servers().back().Registration.Outcome, platform::ServerOutcome::Registered);
        if (typeLibrary) {
            ASSERT_EQ(sandbox.TypeLibraries().size(), 1u);
            EXPECT_EQ(sandbox.TypeLibraries()[0].Path, types);
            EXPECT_EQ(sandbox.TypeLibraries()[0].HelpFolder, app + "\\");
        }
#endif
    }

    // What the runs leave in the machine's registry outside the scratch folder.
    void RemoveTraces() {
        platform::Registry& r = host.Registry;
        // As far as it goes: a trace a run did not leave is no error.
        (void)r.DeleteKey(RootKey::CurrentUser, "Software\\" + product);
        (void)r.DeleteKey(RootKey::CurrentUser, "Software\\Cobblestow Tests\\" + product);
        (void)r.DeleteKey(RootKey::CurrentUser, "Software\\Cobblestow Tests");
        // Only this product's value is deleted; the key itself stays, as it may hold values of
        // other products. The register of shared DLLs below is treated the same way.
        if (auto key = r.Open(RootKey::LocalMachine, Quorvex, platform::KeyAccess::ReadWrite))
            (void)(*key)->DeleteValue(product);
        (void)r.DeleteKey(RootKey::LocalMachine, UninstallList + product);
        if (auto key = r.Open(RootKey::LocalMachine, engine::SharedDllsKey, platform::KeyAccess::ReadWrite)) {
            (void)(*key)->DeleteValue(server);
            (void)(*key)->DeleteValue(uninstaller);
        }
        for (const char* extension : Extensions) {
            // Drops the dot and adds "file": ".cbtly" gives "cbtlyfile". The subkeys are deleted
            // from the innermost outwards, because RegDeleteKey on Windows NT refuses a key that
            // still has subkeys.
            std::string type = std::string(extension).substr(1) + "file";
            for (const char* sub : {"\\shell\\open\\command", "\\shell\\open", "\\shell", "\\DefaultIcon", ""})
                (void)r.DeleteKey(RootKey::ClassesRoot, type + sub);
            (void)r.DeleteKey(RootKey::ClassesRoot, extension);
        }
        // Again innermost first: all that lies under \1.0 goes before \1.0 itself, and the
        // library's own key goes last.
        for (const char* sub : {"\\1.0\\0\\win32", "\\1.0\\0", "\\1.0\\FLAGS", "\\1.0\\HELPDIR", "\\1.0", ""})
            (void)r.DeleteKey(RootKey::ClassesRoot, TypeLibraryKey + sub);
    }
};

// The three runs build on one another: each reads the log the run before it wrote, so they cannot
// be reordered or split into separate tests. The expected log is put together by section (choices,
// files, registry values, file types, registered files), each list after the choices closed by
// "%%%".
TEST_F(UpdateSequence, EachReleaseLogsAndRegistersWhatAnUpdateMust) {
    // Release 1, into the folder the user chose instead of the package's.
    InstallRun first;
    Install(1, first, [&](engine::PreparedPackage& p) { p.SpecialFolders.Find("%APPFOLDER%")->Path = app; });
    EXPECT_EQ(first.Previous.LogPath, "");
    EXPECT_TRUE(first.Previous.Notice.StatusLines.empty());
    EXPECT_EQ(first.State.LogPath, log);
    Lines expected = ExpectedHeaderAndChoices(1);
    for (const std::string& path : {uninstaller, tally, data, server, types, toolLink, UninstallLink(1), webShortcut})
        expected.push_back(path);
    expected.push_back("%%%");
    for (const Lines& part : {ExpectedRegistrySection(1), TlyRecord(), TlxRecord()})
        expected.insert(expected.end(), part.begin(), part.end());
    for (const std::string& line : {std::string("%%%"), server, types, std::string("%%%")}) expected.push_back(line);
    ExpectLog(expected);

    const std::string values = "Software\\" + product;
    EXPECT_EQ(TextValue(RootKey::CurrentUser, values, "Path"), tally);
    EXPECT_EQ(TextValue(RootKey::LocalMachine, Quorvex, product), log);
    EXPECT_EQ(TextValue(RootKey::LocalMachine, UninstallList + product, "DisplayName"), Title(1));
    EXPECT_EQ(TextValue(RootKey::LocalMachine, UninstallList + product, "UninstallString"),
              uninstaller + " \"" + log + "\"");
    EXPECT_EQ(TextValue(RootKey::ClassesRoot, ".cbtly", ""), "cbtlyfile");
    EXPECT_EQ(TextValue(RootKey::ClassesRoot, "cbtlyfile", ""), "Tally sheet");
    EXPECT_EQ(TextValue(RootKey::ClassesRoot, "cbtlyfile\\DefaultIcon", ""), tally + ",1");
    EXPECT_EQ(TextValue(RootKey::ClassesRoot, "cbtlyfile\\shell\\open\\command", ""), Command("\"%1\""));
    // One installation counts its shared files once.
    EXPECT_EQ(SharedCount(server), 1u);
    EXPECT_EQ(SharedCount(uninstaller), 1u);
    // tally.exe is installed without being counted as shared, so it has no value there at all.
    EXPECT_FALSE(SharedCount(tally));
    ExpectRegisteredFiles(true);

    auto link = shell->LoadLink(toolLink);
    ASSERT_TRUE(link) << link.error().Cause.Text;
    EXPECT_EQ(link->Path, tally);
    EXPECT_EQ(link->Arguments, "/fresh");
    EXPECT_EQ(link->Description, "Counts things");
    // The package names no working directory; the folder of the link's target is used, here and
    // for the uninstaller's link.
    EXPECT_EQ(link->WorkingDirectory, app);
    EXPECT_EQ(link->IconPath, "");
    auto uninstall = shell->LoadLink(UninstallLink(1));
    ASSERT_TRUE(uninstall);
    EXPECT_EQ(uninstall->Path, uninstaller);
    EXPECT_EQ(uninstall->Arguments, "\"" + log + "\"");
    EXPECT_EQ(uninstall->Description, base::Format(texts[59], {Title(1)}));
    EXPECT_EQ(uninstall->WorkingDirectory, windows);
    EXPECT_EQ(Read(webShortcut),
              "[InternetShortcut]\r\nURL=http://brindle.example/\r\nIconFile=" + tally + "\r\nIconIndex=2\r\n");

    // Release 2: the user unticks .cbtly on the file-types page.
    InstallRun second;
    Install(2, second, [](engine::PreparedPackage& p) {
        for (auto& [text, type] : p.FileTypes)
            if (type.Extension == ".cbtly") type.Register = false;
    });
    EXPECT_EQ(second.Previous.LogPath, log);
    // An older release was found, so the notice names title 1.0 and offers Install as the default.
    // The third run finds the same release and gets other lines and the Components button.
    EXPECT_EQ(second.Previous.Notice.StatusLines, (Lines{base::Format(texts[51], {Title(1)}), texts[52], texts[53]}));
    EXPECT_EQ(second.Previous.Notice.DefaultButton, engine::WelcomeButton::Install);
    EXPECT_EQ(second.State.LogPath, log) << "the log is reused in place";
    expected = ExpectedHeaderAndChoices(2);
    for (const std::string& path : {uninstaller, tally, server, types, toolLink, UninstallLink(2), webShortcut})
        expected.push_back(path);
    expected.push_back("%%%");
    // The types of the new package come first, in its own order, then those known only from the
    // old log. .cbtly keeps its record although it was unticked, and .cbtlx although the package
    // no longer has it.
    for (const Lines& part : {ExpectedRegistrySection(2), TlyRecord(), TlnRecord(), TlxRecord()})
        expected.insert(expected.end(), part.begin(), part.end());
    // types.tlb is the same file as before and is not written again.
    for (const std::string& line : {std::string("%%%"), server, std::string("%%%")}) expected.push_back(line);
    ExpectLog(expected);

    EXPECT_FALSE(host.Files.FileExists(data)) << "the dropped file is removed";
    EXPECT_FALSE(host.Files.GetAttributes(app + "\\Data")) << "with the folder it leaves empty";
    EXPECT_FALSE(host.Files.FileExists(UninstallLink(1))) << "the link of release 1's title is a left-over";
    for (const std::string& kept : {tally, server, types, uninstaller, toolLink, UninstallLink(2), webShortcut, log})
        EXPECT_TRUE(host.Files.FileExists(kept)) << kept;
    // A second log beside the first would mean that the update had not recognised its own.
    EXPECT_FALSE(host.Files.FileExists(app + "\\Vantle2.log"));
    EXPECT_EQ(TextValue(RootKey::CurrentUser, values, "Mode"), "fast");
    EXPECT_EQ(TextValue(RootKey::LocalMachine, UninstallList + product, "DisplayName"), Title(2));
    EXPECT_EQ(TextValue(RootKey::ClassesRoot, "cbtlyfile", ""), "Tally sheet") << "an unticked type is left alone";
    EXPECT_EQ(TextValue(RootKey::ClassesRoot, ".cbtlx", ""), "cbtlxfile") << "so is a type the package lost";
    EXPECT_EQ(TextValue(RootKey::ClassesRoot, "cbtlnfile\\shell\\open\\command", ""), Command("/n \"%1\""));
    // An update of the same product does not count them again.
    EXPECT_EQ(SharedCount(server), 1u);
    EXPECT_EQ(SharedCount(uninstaller), 1u);
    ExpectRegisteredFiles(false);

    // Release 2 again, leaving every choice as the previous installation made it.
    InstallRun third;
    // An empty function: Install skips the user's step, and the choices read from the previous log
    // stand.
    Install(2, third, {});
    EXPECT_EQ(third.Previous.Notice.StatusLines,
              (Lines{base::Format(texts[51], {Title(2)}), texts[54], texts[55], texts[56]}));
    EXPECT_EQ(third.Previous.Notice.DefaultButton, engine::WelcomeButton::Components);
    EXPECT_EQ(third.State.LogPath, log);
    expected = ExpectedHeaderAndChoices(2);
    for (const std::string& path : {uninstaller, tally, server, types, toolLink, UninstallLink(2), webShortcut})
        expected.push_back(path);
    expected.push_back("%%%");
    // .cbtly is offered ticked again and associated anew, with the values the
    // registry held before release 1, carried forward through both logs.
    for (const Lines& part : {ExpectedRegistrySection(2), TlyRecord(), TlnRecord(), TlxRecord()})
        expected.insert(expected.end(), part.begin(), part.end());
    // The first closes the file types, the second an empty list of registered files: the server is
    // now unchanged too, so nothing is registered again.
    for (const char* line : {"%%%", "%%%"}) expected.push_back(line);
    ExpectLog(expected);
    EXPECT_EQ(SharedCount(server), 1u);
    for (const std::string& kept : {tally, server, types, uninstaller, toolLink, UninstallLink(2), webShortcut, log})
        EXPECT_TRUE(host.Files.FileExists(kept)) << kept;
}

// The log lies in the application folder, which others may be able to write:
// lines added to it must not make the update remove anything outside the
// product's folders. They stay, and go on into the new log as they were.
TEST_F(UpdateSequence, AnEditedLogMakesTheUpdateRemoveNothingOutsideTheProductsFolders) {
    InstallRun first;
    Install(1, first, [&](engine::PreparedPackage& p) { p.SpecialFolders.Find("%APPFOLDER%")->Path = app; });
    // Four paths that test where the product's folders end. The thesis lies plainly outside;
    // climbing starts with the application folder but leads out of it through "..", to notes;
    // sibling lies in "My App2", which merely starts with the same letters. Only owned is truly
    // inside and may be removed.
    const std::string thesis = fresh->PathOf("Documents\\thesis.doc");
    const std::string climbing = app + "\\..\\Documents\\notes.txt";
    const std::string notes = fresh->PathOf("Documents\\notes.txt");
    const std::string sibling = app + "2\\other.dll";
    const std::string owned = app + "\\Old\\gone.dll";
    for (const std::string& folder : {fresh->PathOf("Documents"), app + "2", app + "\\Old"}) fresh->MakeFolder(folder);
    for (const std::string& path : {thesis, notes, sibling, owned}) fresh->WriteFile(path, "keep me");
    std::string text = Read(log);
    // The first "%%%" closes the list of files. Inserting two characters further on, after the CR
    // LF of the last file, makes the four paths look like files that release 1 installed.
    size_t filesEnd = text.find("\r\n%%%\r\n");
    ASSERT_NE(filesEnd, std::string::npos);
    text.insert(filesEnd + 2, thesis + "\r\n" + climbing + "\r\n" + sibling + "\r\n" + owned + "\r\n");
    fresh->WriteFile(log, text);

    InstallRun second;
    Install(2, second, {});
    // notes is the file that the climbing path really leads to, so it is checked under its plain
    // path.
    for (const std::string& path : {thesis, notes, sibling}) EXPECT_EQ(Read(path), "keep me") << path;
    // The counterpart: an old file inside the product's folder is still removed, so the test
    // cannot pass merely because the update removes nothing.
    EXPECT_FALSE(host.Files.FileExists(owned));
    EXPECT_FALSE(host.Files.GetAttributes(app + "\\Old")) << "the folder it leaves empty goes too";
    Lines lines = LogLines();
    // The search stops at the end of the file list, so a path that turned up in a later section
    // would not count. climbing must be found with its ".." unresolved, just as it was written.
    auto sectionEnd = std::find(lines.begin(), lines.end(), "%%%");
    for (const std::string& path : {thesis, climbing, sibling})
        EXPECT_NE(std::find(lines.begin(), sectionEnd, path), sectionEnd) << path << " is carried into the new log";
    EXPECT_EQ(std::find(lines.begin(), lines.end(), owned), lines.end());
}

}  // namespace
