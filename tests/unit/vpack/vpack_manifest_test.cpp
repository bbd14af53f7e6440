// Manifests read into drafts: the bundled sample read back through the
// runtime's readers, and the mistakes a manifest can make, each reported with
// the manifest's name, the line and the key.
#ifdef COBBLE_HAVE_VPACK
#include <gtest/gtest.h>

#include "package/contents.h"
#include "tests/support/fresh_host.h"
#include "tests/support/raw_package.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_folder.h"
#include "tools/vpack/manifest.h"
#include "tools/vpack/registry_listing.h"
#include "tools/vpack/toml_table.h"

namespace {

using namespace package;

// The build supplies VPACK_SAMPLES_DIR as a string literal. Wrapping it in std::string first makes
// the "+" a string concatenation rather than an addition of two pointers.
const std::string SampleManifest = std::string(VPACK_SAMPLES_DIR) + "/demo/manifest.toml";

// Scans the whole table by exact name, so it gives the first match and treats a difference in case
// as a miss. A miss records a failure without stopping the test: the caller goes on with NoFile,
// and its own comparisons then fail as well.
uint16_t NumberOf(const FileTable& t, const std::string& name) {
    for (uint32_t i = 0; i < t.Count(); ++i)
        if (t.FileNameOf(i) == name) return static_cast<uint16_t>(i);
    ADD_FAILURE() << name << " is not in the file table";
    return NoFile;
}

// Takes the index of a folder directly below the component's root. A bad index throws from at(),
// which fails the test instead of reading past the list. The component's name goes along to the
// decoder.
std::vector<Entry> EntriesOf(const TComponent& c, size_t folder) {
    return DecodeEntries(c.Folders->Children.at(folder).second->Entries, c.Name);
}

// Goes the whole way round: manifest to draft, draft to package bytes, bytes to volumes on a fresh
// host, and volumes back through the reader. A mistake on the writing side therefore shows up as a
// wrong value read back, not just as a wrong draft.
TEST(VpackManifest, TheSampleBuildsAPackageWithEveryPartInPlace) {
    test_support::TempFolder folder{"cobble-vpack-"};
    vpack::ManifestOptions options;
    // The file table checked below ends with this name, so the uninstaller handed over in the
    // options must be there before the manifest is loaded.
    options.DefaultUninstaller = folder.Write("UnVantle.exe", "MZ our uninstaller");
    package::writer::PackageDraft draft = vpack::LoadManifest(SampleManifest, options);
    auto fresh = test_support::FreshHost::Create();
    test_support::ScriptedPrompt prompt;
    Package p(fresh->host().Files, prompt, test_support::WriteVolumes(*fresh, package::writer::WritePackage(draft)));
    PackageContents c = ReadPackageContents(p);

    EXPECT_EQ(c.Fields.ProductName, "Cobblestow Demo");
    EXPECT_EQ(c.Fields.ReleaseDate, "45413");  // 1 May 2024
    // The disk number is filled in when the text is shown, so the package has to hold %d as it
    // stands.
    EXPECT_EQ(c.Header.Texts.at(50), "Please insert disk %d of the Cobblestow Demo setup.");
    // Items can be set one at a time: item 50 above differs from the built-in text while item 4
    // still equals it.
    EXPECT_EQ(c.Header.Texts.at(4), package::writer::DefaultTexts()[4]);

    // Start-up files first, then the files in the order entries name them, the uninstaller last.
    const FileTable& t = c.Files;
    // File numbers run through these names first and then through FileNames. With three start-up
    // files here, readme.txt is number 0 and demo.cmd, the first of FileNames, is number 3.
    EXPECT_EQ(t.TempFileNames, (std::vector<std::string>{"readme.txt", "license.rtf", "backdrop.bmp"}));
    ASSERT_TRUE(c.Header.BackgroundWindow);
    EXPECT_EQ(c.Fields.TopCaption, "Cobblestow Demo 1.0");
    EXPECT_EQ(t.FileNames, (std::vector<std::string>{"demo.cmd", "manual.txt", "example.cbd", "cobble-runtime.txt",
                                                     "UnVantle.exe"}));

    // The invisible runtime is installed because the program needs it.
    ASSERT_EQ(c.Components.size(), 4u);
    EXPECT_FALSE(c.Components[3].Visible);
    EXPECT_FALSE(c.Components[3].Selected);
    // Required is worked out from the dependencies by this call, so it has to come before the
    // check of the runtime component. That component is neither visible nor selected, and a
    // dependency is what brings it in.
    UpdateRequired(c.Components);
    EXPECT_TRUE(c.Components[3].Required);
    EXPECT_FALSE(c.Components[2].Selected);

    // The read-me installed by a file entry is the start-up file, stored once;
    // shortcuts named by source path and by file name reach the same file.
    const TComponent& program = c.Components[0];
    std::vector<Entry> app = EntriesOf(program, 0);
    // Fatal on purpose, because the next checks index both entries. std::get also throws if an
    // entry is of another kind, so each of those checks tests the kind as well as the number.
    ASSERT_EQ(app.size(), 2u);
    EXPECT_EQ(std::get<FileEntry>(app[1]).FileNumber, 0);
    uint16_t demo = NumberOf(t, "demo.cmd");
    EXPECT_EQ(std::get<FileEntry>(app[0]).FileNumber, demo);
    EXPECT_EQ(std::get<FileEntry>(app[0]).OverwriteMode(), 1);
    EXPECT_EQ(std::get<ShortcutEntry>(EntriesOf(program, 1)[0]).Target, demo);
    EXPECT_EQ(std::get<UrlEntry>(EntriesOf(program, 1)[1]).Name, "Cobblestow Demo on the web");
    EXPECT_EQ(std::get<ShortcutEntry>(EntriesOf(program, 2)[0]).Target, demo);
    // Goes two levels down: the first folder of the second component, then the first folder inside
    // that one. The inner folder holds its own name alone, not the path that leads to it.
    const TComponentFolder& docs = *c.Components[1].Folders->Children[0].second->Children.at(0).second;
    EXPECT_EQ(docs.RawName, "Docs");

    std::vector<std::string> registry = vpack::DescribeRegistryBlock(c.RegistryData);
    // The position of this line is left open, so the sample may gain other values without breaking
    // the test. %APPFOLDER% is still unexpanded, since the block stores the text and the
    // installation puts in the folder.
    EXPECT_NE(std::find(registry.begin(), registry.end(),
                        "HKEY_CURRENT_USER\\Software\\Cobblestow\\Demo  \"InstallFolder\" = string \"%APPFOLDER%\""),
              registry.end());
    // Here the position does matter: the removal is the last thing the block describes.
    EXPECT_EQ(registry.back(), "HKEY_LOCAL_MACHINE\\Software\\Cobblestow\\Demo  (whole key removed at uninstall)");

    ASSERT_EQ(c.FileTypes.size(), 1u);
    EXPECT_EQ(c.FileTypes[0].first, ".cbd -> Cobblestow Demo document (open, print)");
    // The label above lists open and then print, so index 1 is the print action. It refers to its
    // program by file number, as the shortcuts do.
    EXPECT_EQ(c.FileTypes[0].second.Actions[1].second.ProgramFile, demo);
    // Compared for equality and not as a mask, so a further flag set by mistake fails too.
    EXPECT_EQ(c.Finish.FinishFlags, finish::KeepDonePage);
    EXPECT_TRUE(c.Finish.UninstallShortcut);
    // A question here would mean that the reader had to ask for something while it went through
    // the volumes just written.
    EXPECT_TRUE(prompt.Asked.empty());
}

// A file is told apart by its source and its installed name together: "lib.dll" and "./lib.dll"
// share a number, while the same source installed as copy.dll gets another. The uninstaller is
// named first in the entries and still goes to the end of the list.
TEST(VpackManifest, FilesAreNumberedOnceAndTheUninstallerStaysLast) {
    test_support::TempFolder folder{"cobble-vpack-"};
    folder.Write("u.exe", "uninstaller");
    folder.Write("lib.dll", "library");
    folder.Write("readme.txt", "read me");
    package::writer::PackageDraft d = vpack::ParseManifest(R"(
[package]
uninstaller = "u.exe"
[product]
name = "P"
release_date = 45000
[folders]
app = "%PROGRAMFILES%\\P"
[startup]
readme = "readme.txt"
[[components]]
name = "A"
[[components.folders]]
name = "%APPFOLDER%"
entries = [{ file = "u.exe" }, { file = "lib.dll" }, { file = "./lib.dll" }, { file = "lib.dll", name = "copy.dll" },
           { file = "readme.txt" }]
[[components]]
name = "B"
[[components.folders]]
name = "%SYSTEM%"
entries = [{ file = "lib.dll" }]
)",
                                                           folder.Path(), "numbers.toml");
    // The draft's Files leave out readme.txt, which is a start-up file. The numbers still count
    // it, so lib.dll is at index 0 here but has file number 1.
    std::vector<std::string> names;
    for (const auto& f : d.Files) names.push_back(f.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"lib.dll", "copy.dll", "u.exe"}));
    std::vector<uint16_t> numbers;
    for (const TComponent& c : d.Components)
        for (const Entry& e : DecodeEntries(c.Folders->Children[0].second->Entries, c.Name))
            numbers.push_back(std::get<FileEntry>(e).FileNumber);
    // Five numbers from component A and one from B. With readme.txt at 0, lib.dll at 1, copy.dll
    // at 2 and u.exe at 3, A gives 3, 1, 1, 2, 0, and B reuses 1 although it installs to another
    // folder.
    EXPECT_EQ(numbers, (std::vector<uint16_t>{3, 1, 1, 2, 0, 1}));
}

TEST(VpackManifest, WithoutAnUninstallerOurOwnIsPackedLast) {
    test_support::TempFolder folder{"cobble-vpack-"};
    folder.Write("tools/UnVantle.exe", "our uninstaller");
    folder.Write("lib.dll", "library");
    vpack::ManifestOptions options;
    // The manifest below has no [package] table, so this path decides the uninstaller. Without it
    // the reading fails with "the manifest names no uninstaller", as a case further down shows.
    options.DefaultUninstaller = folder.Path() / "tools" / "UnVantle.exe";
    package::writer::PackageDraft d = vpack::ParseManifest(R"(
[product]
name = "P"
release_date = 45000
[[components]]
name = "A"
[[components.folders]]
name = "%PROGRAMFILES%\\P"
entries = [{ file = "lib.dll" }]
)",
                                                           folder.Path(), "default.toml", options);
    // Two files although the manifest lists one: the uninstaller is packed without an entry of its
    // own. The check is fatal because back() needs a list that is not empty.
    ASSERT_EQ(d.Files.size(), 2u);
    // The installed name is the last part of the path, while SourcePath keeps the whole path from
    // which the bytes are read.
    EXPECT_EQ(d.Files.back().Name, "UnVantle.exe");
    EXPECT_EQ(d.Files.back().SourcePath, (folder.Path() / "tools" / "UnVantle.exe").string());
}

// Files the error cases refer to: two files named a.txt in different folders.
class VpackManifestErrors : public ::testing::Test {
protected:
    test_support::TempFolder folder{"cobble-vpack-"};
    void SetUp() override {
        folder.Write("u.exe", "uninstaller");
        folder.Write("a.txt", "a");
        folder.Write("sub/a.txt", "another a");
    }
    static std::string Manifest(const std::string& rest, const std::string& package = "uninstaller = \"u.exe\"") {
        return "[package]\n" + package + "\n[product]\nname = \"P\"\nrelease_date = 2024-01-02\n" + rest;
    }
};

TEST_F(VpackManifestErrors, EachNamesTheManifestTheKeyAndTheProblem) {
    // Ends inside the folder's table, so an "entries = ..." line added to it belongs to that
    // folder.
    const std::string component = "[[components]]\nname = \"C\"\n[[components.folders]]\nname = \"%PROGRAMFILES%\"\n";
    // Brings in a second file named a.txt. The shortcut "a.txt" still finds the first one by its
    // source path, but "A.TXT" equals no source path and matches both names when case is ignored,
    // so it is refused as ambiguous.
    const std::string subfolder =
        "[[components.folders]]\nname = \"%PROGRAMFILES%\\\\Sub\"\nentries = [{ file = \"sub/a.txt\" }]\n";
    const struct {
        std::string Text;
        // A part of the expected error text, or "" for a manifest that must be read without one.
        // Indexes in the messages count from 1, so entries[2] is the second entry.
        const char* Message;
    } cases[] = {
        {Manifest("[window]\ngradiant = true\n"), "test.toml:7: window.gradiant: unknown key"},
        {Manifest("", "bootstrap = \"u.exe\""), "the manifest names no uninstaller"},
        {Manifest("", "uninstaller = \"gone.exe\""), "gone.exe does not exist"},
        {Manifest("[product.x]\n"), "test.toml:6: product.x: unknown key"},
        {Manifest(component + "entries = [{ file = \"a.txt\", overwrite = \"sometimes\" }]\n"),
         "components[1].folders[1].entries[1].overwrite: expected 0 to 3"},
        {Manifest(component + "entries = [{ file = \"a.txt\", url = \"x\" }]\n"), "exactly one of the keys"},
        {Manifest("[[components]]\nname = \"C\"\ndepends = [\"Nope\"]\n"), "no component named \"Nope\""},
        {Manifest("[[components]]\nname = \"C\"\n[[components]]\nname = \"c\"\n"), "already named \"c\""},
        {Manifest(component + "entries = [{ file = \"a.txt\" }, { shortcut = \"a.txt\", name = \"S\" }]\n" + subfolder),
         ""},  // a source path wins over the name
        {Manifest(component + "entries = [{ file = \"a.txt\" }, { shortcut = \"A.TXT\", name = \"S\" }]\n" + subfolder),
         "entries[2].shortcut: \"A.TXT\" could mean any of 2 files"},
        {Manifest(component + "entries = [{ shortcut = \"sub/a.txt\", name = \"S\" }]\n"), "is no file of the package"},
        {Manifest(component + "entries = [{ shortcut = \"u.exe\", icon_index = 16 }]\n"), "16 is out of range"},
        {Manifest("[texts]\n50 = \"Disk %s\"\n"), "text item 50 is formatted with %d"},
        {Manifest("[texts]\n0 = \"%s %s\"\n"), "text item 0 is formatted with %s;"},
        {Manifest("[texts]\n37 = \"%s, %d%%\"\n4 = \"100%\"\n"), ""},
        {Manifest("[texts]\n75 = \"x\"\n"), "a text item number from 0 to 74"},
        {Manifest("[texts]\nitems = [\"too few\"]\n"), "all 75 text items"},
        {Manifest("[folders]\napp = \"C:\\\\\xCE\xA9\"\n"), "folders.app: \"C:\\\xCE\xA9\" holds a character"},
        {Manifest("[[registry]]\nroot = \"HKCR\"\n"), "only below HKEY_CURRENT_USER (HKCU)"},
        {Manifest("[[registry]]\nroot = \"HKCU\"\nvalues = [{ name = \"n\", type = \"dword\", data = 4294967296 }]\n"),
         "registry[1].values[1].data: 4294967296 is out of range"},
        {Manifest("[[registry]]\nroot = \"HKCU\"\nvalues = [{ name = \"n\", type = \"binary\", data = \"0g\" }]\n"),
         "pairs of hexadecimal digits"},
        {Manifest("[finish]\nflags = [\"run-program\"]\n"), "needs the program: set run"},
        {Manifest(component + "entries = [{ file = \"a.txt\" }]\n[finish]\nuninstall_run = \"a.txt\"\n"),
         "file number 0 cannot be named here"},
        {Manifest("[[file_types]]\nextension = \"txt\"\n"), "with its leading dot"},
        {Manifest("[[file_types]]\nextension = \".t\"\nactions = [{ verb = \"Open\" }, { verb = \"open\" }]\n"),
         "already has the verb Open"},
        {Manifest("[product]\n"), "test.toml:6:1:"},  // a table defined twice: the TOML parser's own message
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            vpack::ParseManifest(c.Text, folder.Path(), "test.toml");
            // Reached when nothing was thrown, which is right for an empty Message alone. STREQ
            // compares the characters, where EXPECT_EQ would compare two pointers.
            EXPECT_STREQ(c.Message, "") << "no error";
        } catch (const vpack::ManifestError& e) {
            // Needed beside the search below: an empty string is found in any text, so an
            // unexpected error in a case that should pass would otherwise go unnoticed.
            EXPECT_NE(std::string(c.Message), "") << e.what();
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
    }
}

// The names the runtime's reader would find damaged are refused while the
// manifest is read, at the entry's name.
TEST_F(VpackManifestErrors, NamesThatAreNotPlainAreRefusedAtTheirPlace) {
    const std::string component = "[[components]]\nname = \"C\"\n[[components.folders]]\nname = \"%PROGRAMFILES%\"\n";
    const struct {
        std::string Entry;
        // The names are quoted with .lnk or .url already added, because the complete file name is
        // what gets checked. NUL remains a device name on Windows even with an extension.
        const char* Message;
    } cases[] = {
        {"{ shortcut = \"a.txt\", name = \"..\\\\..\\\\Startup\\\\run\" }",
         "the shortcut name \"..\\..\\Startup\\run.lnk\" holds"},
        {"{ shortcut = \"a.txt\", name = \"NUL\" }", "the shortcut name \"NUL.lnk\" is a device name"},
        {"{ url = \"http://x.example\", name = \"a/b\" }", "the internet shortcut name \"a/b.url\" holds"},
        {"{ file = \"a.txt\", name = \"Docs\\\\a.txt\" }", "the file name \"Docs\\a.txt\" holds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Entry);
        std::string text = Manifest(component + "entries = [{ file = \"a.txt\" },\n  " + c.Entry + "]\n");
        try {
            vpack::ParseManifest(text, folder.Path(), "test.toml");
            ADD_FAILURE() << "read";
        } catch (const vpack::ManifestError& e) {
            // With a start position of 0, rfind can match at the beginning alone, so this tests
            // that the message starts with the position.
            EXPECT_EQ(std::string(e.what()).rfind("test.toml:11: components[1].folders[1].entries[2].name: ", 0), 0u)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
#endif
