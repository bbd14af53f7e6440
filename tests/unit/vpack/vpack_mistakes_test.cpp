// The mistakes a publisher makes in a manifest that the installer would only
// meet on the customer's machine: each is refused (or, where a support DLL
// may make the package right, warned about) while the manifest is read, with
// the manifest's name, the line and the key, and what to write instead.
#ifdef COBBLE_HAVE_VPACK
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/temp_folder.h"
#include "tools/vpack/manifest.h"
#include "tools/vpack/toml_table.h"

namespace {

// Lines 1 to 5.
const std::string Head =
    "[package]\nuninstaller = \"u.exe\"\n[product]\nname = \"Harbour\"\nrelease_date = 2024-01-02\n";
// Lines 6 and 7.
const std::string App = "[folders]\napp = \"%PROGRAMFILES%\\\\Harbour\"\n";

// Four lines: the folder's name on the last.
std::string Component(const std::string& folder) {
    // The folder goes into a quoted TOML string, where a backslash is an escape: callers write
    // four in C++ to get two in the manifest and one in the folder's name. The text ends inside
    // the folder's table, so entries can be added straight after it.
    return "[[components]]\nname = \"C\"\n[[components.folders]]\nname = \"" + folder + "\"\n";
}

// A registry key on four lines, its values on the last.
std::string Registry(const std::string& key, const std::string& value) {
    return "[[registry]]\nroot = \"HKCU\"\nkey = \"" + key + "\"\nvalues = [" + value + "]\n";
}

class VpackMistakes : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so each has a folder of its own and
    // the files written by SetUp do not carry over.
    test_support::TempFolder folder{"cobble-vpack-"};
    void SetUp() override {
        folder.Write("u.exe", "uninstaller");
        folder.Write("support.dll", "support");
        folder.Write("harbour.tct", "chart");
        folder.Write("other.tct", "another chart");
        // The literal is split after \x9C because a hexadecimal escape takes in as many hex digits
        // as follow, and the "b" and "e" of the next word are such digits. The two characters
        // outside ASCII, an en dash and a capital U with umlaut, do exist in Windows-1252.
        folder.Write(
            "samples/Sample chart \xE2\x80\x93 \xC3\x9C"
            "berblick.tcs",
            "overview");
        // A capital omega, which Windows-1252 lacks: the file can be opened under this name but
        // needs another one to be installed.
        folder.Write("\xCE\xA9.txt", "omega");
        // Sparse: its size is what counts.
        std::filesystem::path big = folder.Write("big.bin", "");
        // 3 * 2^30 is 3221225472 bytes, past the limit of 2147483647. The ull suffix keeps the
        // shift from overflowing a 32-bit int.
        std::filesystem::resize_file(big, 3ull << 30);
    }
};

// Cases come in three kinds: refused with an error, read with a warning, or read with neither.
// Several are pairs around one rule, such as remove-key on a shared key and on the product's own
// key, or %DESKTOPDIR% with and without a support DLL.
TEST_F(VpackMistakes, EachIsCaughtAtItsPlaceAndSaysWhatToWrite) {
    const std::string onApp = Head + App + Component("%APPFOLDER%");  // entries on line 12
    const struct {
        std::string Text;
        std::string Where;  // the message begins with it and ": "
        // Has to appear somewhere after or within the position, not at a fixed place. In the case
        // of two entries with one target, it also holds the position of the first entry, and the
        // names there differ in case alone: harbour.tct and HARBOUR.TCT are one file on Windows.
        std::string Says;
        // Left out for errors, so a case has to ask for a warning explicitly. True means that the
        // manifest must be read to its end and the message must be among the warnings.
        bool Warning = false;
    } cases[] = {
        {Head + App + Component("%DESKTOPDIR%"), "m.toml:11: components[1].folders[1].name",
         "\"%DESKTOPDIR%\" is no placeholder the installer knows; write one of %APPFOLDER%, %PROGRAMFILES%,"},
        {Head + App + "[startup]\nsupport_dll = \"support.dll\"\n" + Component("%DESKTOPDIR%"),
         "m.toml:13: components[1].folders[1].name", "(unless the support DLL delivers it)", true},
        {Head + Component("%APPFOLDER%"), "m.toml:9: components[1].folders[1].name",
         "%APPFOLDER% is used, but [folders] sets no app: the installer would leave it unexpanded; write [folders] "
         "app = \"%PROGRAMFILES%\\\\Harbour\""},
        {Head + "[folders]\napp = \"Tidewell\"\n", "m.toml:7: folders.app",
         "\"Tidewell\" is a relative path, which the installer cannot place; write \"%PROGRAMFILES%\\\\Tidewell\""},
        {Head + "[folders]\napp = \"%APPMENU%\\\\Tidewell\"\napp_menu = \"%PROGRAMSMENU%\\\\Tidewell\"\n",
         "m.toml:7: folders.app", "%APPMENU% is defined after this folder"},
        {Head + App + Component("Tidewell"), "m.toml:11: components[1].folders[1].name", "is a relative path"},
        {Head + App + Component("%APPFOLDER%Bin"), "m.toml:11: components[1].folders[1].name",
         "write \"%APPFOLDER%\\\\Bin\""},
        {Head + App + Component("C:\\\\Harbour"), "m.toml:11: components[1].folders[1].name",
         "\"C:\\\\Harbour\" is the same fixed folder on every machine", true},
        {Head + Component("%PROGRAMFILES%"), "m.toml:1: the manifest",
         "[folders] sets no app: the install log and the uninstall entry then go to the Windows folder; write "
         "[folders] app = \"%PROGRAMFILES%\\\\Harbour\"",
         true},
        {onApp + "entries = [{ file = \"harbour.tct\" },\n  { file = \"other.tct\", name = \"HARBOUR.TCT\" }]\n",
         "m.toml:13: components[1].folders[1].entries[2].file",
         "installs to %APPFOLDER%\\HARBOUR.TCT, as m.toml:12: components[1].folders[1].entries[1].file does with "
         "another file"},
        {Head + App +
             "[[components]]\nname = \"A\"\ndepends = [\"B\"]\n[[components]]\nname = \"B\"\ndepends = [\"A\"]\n",
         "m.toml:13: components[2].depends", "\"A\" -> \"B\" -> \"A\" depend on each other in a circle"},
        {Head + App + "[[components]]\nname = \"\"\n", "m.toml:9: components[1].name", "a component needs a name"},
        {Head + App + Registry("Software\\\\Microsoft", "{ type = \"remove-key\" }"),
         "m.toml:11: registry[1].values[1].type",
         "remove-key would remove the whole key \"Software\\Microsoft\", which other programs share"},
        {Head + App + Registry("Software\\\\Harbour", "{ type = \"remove-key\" }"), "", ""},
        {Head + App + Registry("Software\\\\Harbour", "{ name = \"n\", type = \"strng\", data = \"x\" }"),
         "m.toml:11: registry[1].values[1].type",
         "expected string, dword, binary, remove-value or remove-key, found \"strng\""},
        {Head + App +
             Registry("Software\\\\Harbour", "{ name = \"n\", type = \"string\", data = \"%DESKTOPDIR%\\\\x\" }"),
         "m.toml:11: registry[1].values[1].data", "\"%DESKTOPDIR%\" is no placeholder", true},
        {Head + App + Registry("Software\\\\Harbour", "{ name = \"n\", type = \"string\", data = \"%APPMENU%\\\\x\" }"),
         "m.toml:11: registry[1].values[1].data", "[folders] sets no app_menu"},
        {Head + App + Registry("Software\\\\Harbour", "{ name = \"n\", type = \"string\", data = \"%1 %2\" }"), "", ""},
        {onApp + "entries = [{ file = \"gone.txt\" }]\n", "m.toml:12: components[1].folders[1].entries[1].file",
         "gone.txt does not exist"},
        {onApp + "entries = [{ shortcut = \"gone.exe\" }]\n", "m.toml:12: components[1].folders[1].entries[1].shortcut",
         "\"gone.exe\" is no file of the package"},
        {onApp + "entries = [{ file = \"harbour.tct\", name = \"Docs\\\\harbour.tct\" }]\n",
         "m.toml:12: components[1].folders[1].entries[1].name",
         "the file name \"Docs\\harbour.tct\" holds \"\\\", \"/\" or \":\"; write the name alone"},
        {onApp + "entries = [{ file = \"\xCE\xA9.txt\" }]\n", "m.toml:12: components[1].folders[1].entries[1].file",
         "the file name \"\xCE\xA9.txt\" cannot be written in the Windows-1252 code page of packages; give the "
         "installed name with the key name, such as name = \"_.txt\""},
        {onApp + "entries = [{ file = \"\xCE\xA9.txt\", name = \"omega.txt\" }]\n", "", ""},
        {onApp + "entries = [{ file = \"big.bin\" }]\n", "m.toml:12: components[1].folders[1].entries[1].file",
         "holds 3221225472 bytes; a package holds files of at most 2 GiB - 1 byte"},
        {"[package]\nuninstaller = \"u.exe\"\n[product]\nname = \"Harbour\"\nrelease_date = \"2025-03-14\"\n" + App,
         "m.toml:5: product.release_date", "a date is written without quotes: release_date = 2025-03-14"},
        {"[package]\nuninstaller = \"u.exe\"\nvolume_size = \"1440Q\"\n[product]\nname = \"H\"\nrelease_date = "
         "45000\n" +
             App,
         "m.toml:3: package.volume_size", "expected a size in bytes, or with K or M (such as 1474560 or \"1440K\")"},
        {Head + App + "[finish]\nuninstall_shortcut = true\n", "m.toml:9: finish.uninstall_shortcut",
         "%APPMENU% is used, but [folders] sets no app_menu: the installer would leave it unexpanded; write "
         "[folders] app_menu = \"%PROGRAMSMENU%\\\\Harbour\"",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            // A refusal leaves through ManifestError, so the lines after this one deal with
            // manifests that were read, with or without warnings.
            vpack::ManifestReading reading = vpack::ReadManifestText(c.Text, folder.Path(), "m.toml");
            if (c.Where.empty()) {
                // front() on an empty list would be undefined, but the part after << is evaluated
                // when the check fails, and then there is at least one warning.
                EXPECT_TRUE(reading.Warnings.empty()) << reading.Warnings.front();
                continue;
            }
            // The text was read, so a case that expects an error has failed at this point.
            EXPECT_TRUE(c.Warning) << "no error";
            bool found = false;
            // One warning has to fit both the place and the wording; two that fit one each do not
            // count. Further warnings are allowed, since a manifest may earn more than the one a
            // case is about.
            for (const std::string& w : reading.Warnings)
                found |= w.rfind(c.Where + ": ", 0) == 0 && w.find(c.Says) != std::string::npos;
            EXPECT_TRUE(found) << (reading.Warnings.empty() ? "no warning" : reading.Warnings.front());
        } catch (const vpack::ManifestError& e) {
            std::string message = e.what();
            // An error is wrong both where a warning was expected and where nothing was.
            EXPECT_FALSE(c.Warning || c.Where.empty()) << message;
            EXPECT_EQ(message.rfind(c.Where + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.Says), std::string::npos) << message;
        }
    }
}

// Source paths are host paths, opened as written (UTF-8 here); only the
// installed name is converted to the package's code page. A volume size is
// written as --volume-size takes it.
TEST_F(VpackMistakes, SourcePathsAreOpenedAsTheHostNamesThem) {
    // Split for the same reason as in SetUp. The bytes must equal the name written there, as the
    // file is looked up under them.
    const std::string source =
        "samples/Sample chart \xE2\x80\x93 \xC3\x9C"
        "berblick.tcs";
    vpack::ManifestReading reading = vpack::ReadManifestText(
        "[package]\nuninstaller = \"u.exe\"\nvolume_size = \"1440K\"\n[product]\nname = \"H\"\nrelease_date = 45000\n" +
            App + Component("%APPFOLDER%") + "entries = [{ file = \"" + source + "\" }, { shortcut = \"" + source +
            "\" }]\n",
        folder.Path(), "m.toml");
    // A name outside ASCII that fits the code page is no reason for a warning.
    EXPECT_TRUE(reading.Warnings.empty());
    const package::writer::PackageDraft& d = reading.Draft;
    // 1440 * 1024 bytes.
    EXPECT_EQ(d.VolumeSize, 1474560);
    // The source file and the uninstaller. The shortcut names the same source path, so it refers
    // to the file already packed and adds none.
    ASSERT_EQ(d.Files.size(), 2u);
    // The name has lost its folder and has one byte per character: the en dash, three bytes in
    // UTF-8, is now 0x96, and the umlaut, two bytes before, is 0xDC.
    EXPECT_EQ(d.Files[0].Name,
              "Sample chart \x96 \xDC"
              "berblick.tcs");
    // The expected path goes through canonical() because SourcePath is absolute with symbolic
    // links resolved, and a temporary folder may itself lie behind a link.
    EXPECT_EQ(d.Files[0].SourcePath, std::filesystem::canonical(folder.Path() / source).string());
    // Inputs names the files the reading depended on, in the same form as SourcePath, so the two
    // can be compared directly.
    EXPECT_NE(std::find(reading.Inputs.begin(), reading.Inputs.end(), std::filesystem::path(d.Files[0].SourcePath)),
              reading.Inputs.end());
}

}  // namespace
#endif
