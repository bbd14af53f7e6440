// Expansion of leading placeholders: precedence, shared flags, and the texts
// that come back unchanged.
#include <gtest/gtest.h>

#include "folders/install_folders.h"
#include "folders/placeholders.h"

namespace {

using folders::DllSystemFolders;
using folders::SpecialFolders;
using folders::SystemFolders;

// Runs tables of texts through ExpandPlaceholder and compares the path and shared flag that come
// back, then checks the parser of the support DLL's folder buffer and the reusable function that
// Placeholders hands out. Check supplies the system folders from Fixed, while the install and DLL
// folders come from the test, so a test decides which of the three sources can answer.
SystemFolders Fixed() {
    SystemFolders f;
    f.WindowsFolder = "C:\\Windows";
    f.SystemFolder = "C:\\Windows\\System32";
    f.SystemDrive = "C:";
    f.ProgramFilesFolder = "C:\\Program Files";
    f.CommonFilesFolder = "C:\\Program Files\\Common Files";
    f.StartMenuFolder = "C:\\Menu";
    f.ProgramsMenuFolder = "C:\\Menu\\Programs";
    f.StartUpFolder = "C:\\Menu\\Programs\\StartUp";
    f.DesktopFolder = "C:\\Desktop";
    f.SendToFolder = "C:\\SendTo";
    f.MyDocumentsFolder = "C:\\Docs";
    f.AppDataFolder = "C:\\AppData";
    return f;
}

struct Case {
    const char* text;
    const char* expanded;
    bool shared;
};

void Check(const SpecialFolders& install, const DllSystemFolders& dll, std::initializer_list<Case> cases) {
    SystemFolders system = Fixed();
    for (const Case& c : cases) {
        package::Expansion e = folders::ExpandPlaceholder(c.text, install, system, dll);
        EXPECT_EQ(e.Path, c.expanded) << c.text;
        EXPECT_EQ(e.Shared, c.shared) << c.text;
    }
}

TEST(ExpandPlaceholder, FixedNamesAndTheirSharedFlags) {
    // No install folders and an empty DLL buffer, so just the fixed names can answer. The case of
    // a name is ignored, and what follows the closing percent is appended as it stands: %WINDOWS%x
    // gives C:\Windowsx, with no backslash put in.
    Check({}, DllSystemFolders(),
          {{"%windows%\\Fonts", "C:\\Windows\\Fonts", true},
           {"%SYSTEM%", "C:\\Windows\\System32", true},
           {"%COMMONFILES%\\Maker", "C:\\Program Files\\Common Files\\Maker", true},
           {"%SYSTEMDRIVE%\\Data", "C:\\Data", false},
           {"%PROGRAMFILES%\\Product", "C:\\Program Files\\Product", false},
           {"%STARTMENU%", "C:\\Menu", false},
           {"%PROGRAMSMENU%\\Product", "C:\\Menu\\Programs\\Product", false},
           {"%STARTUP%", "C:\\Menu\\Programs\\StartUp", false},
           {"%DESKTOP%", "C:\\Desktop", false},
           {"%SENDTO%", "C:\\SendTo", false},
           {"%MYDOCUMENTS%", "C:\\Docs", false},
           {"%APPDATAROOT%\\Maker", "C:\\AppData\\Maker", false},
           {"%WINDOWS%x", "C:\\Windowsx", true}});
}

TEST(ExpandPlaceholder, TextsWithoutAKnownLeadingPlaceholderComeBackUnchanged) {
    Check({}, DllSystemFolders(),
          {{"C:\\Data", "C:\\Data", false},
           {"%APPFOLDER", "%APPFOLDER", false},
           {"%APPFOLDER%\\x", "%APPFOLDER%\\x", false},
           {"", "", false},
           {"%", "%", false},
           {"%%\\x", "%%\\x", false},
           {"x%WINDOWS%", "x%WINDOWS%", false},
           {"%UNKNOWN%\\y", "%UNKNOWN%\\y", false}});
}

TEST(ExpandPlaceholder, OnlyTheLeadingPlaceholderIsReplacedOnce) {
    SpecialFolders install;
    // The folder's own path starts with a known placeholder, so a second round of expansion would
    // show up as C:\Windows\App.
    install.Add("%APPFOLDER%", {"App", "%WINDOWS%\\App", false});
    Check(install, DllSystemFolders(),
          {{"%APPFOLDER%\\%SYSTEM%", "%WINDOWS%\\App\\%SYSTEM%", false},
           {"%WINDOWS%\\%SYSTEM%", "C:\\Windows\\%SYSTEM%", true}});
}

TEST(ExpandPlaceholder, InstallFoldersComeFirstThenFixedNamesThenTheSupportDll) {
    SpecialFolders install;
    install.Add("%system%", {"Own system", "D:\\MySystem", false});
    install.Add("%APPFOLDER%", {"App", "D:\\First", false});
    install.Add("%AppFolder%", {"Again", "D:\\Second", true});
    // An asterisk after the name marks the folder as shared and is not part of its path. WINDOWS
    // and APPFOLDER are here to lose, since the fixed name and the install folder come first. Of
    // two install names that differ in case, the one added first wins, hence D:\First.
    DllSystemFolders dll("%TOOLS%D:\\Tools%SHAREDDIR%*E:\\Shared%WINDOWS%F:\\NotThis%APPFOLDER%G:\\NotThis");
    Check(install, dll,
          {{"%SYSTEM%\\x", "D:\\MySystem\\x", false},
           {"%appfolder%\\x", "D:\\First\\x", false},
           {"%WINDOWS%", "C:\\Windows", true},
           {"%tools%\\bin", "D:\\Tools\\bin", false},
           {"%SHAREDDIR%", "E:\\Shared", true},
           {"%NONE%", "%NONE%", false}});
}

TEST(DllSystemFolders, ParsesNamesFlagsAndPaths) {
    struct Case {
        const char* text;
        const char* name;
        // No value means the name is not found; an empty string means it is found with an empty
        // path.
        std::optional<std::string> path;
        bool shared;
    } cases[] = {
        {"%A%C:\\a%B%*D:\\b", "%b%", "D:\\b", true},
        {"%A%C:\\a%B%*D:\\b", "%A%", "C:\\a", false},
        {"%A%%B%x", "%A%", "", false},
        {"%A%*", "%A%", "", true},
        {"junk%A%C:\\a", "%A%", "C:\\a", false},
        {"%A%C:\\a%A%D:\\second", "%A%", "C:\\a", false},
        {"%A", "%A%", std::nullopt, false},
        {"", "%A%", std::nullopt, false},
    };
    for (const Case& c : cases) {
        auto found = DllSystemFolders(c.text).Find(c.name);
        // Has to stop the test on a mismatch, because c.path is dereferenced below whenever
        // something was found.
        ASSERT_EQ(found.has_value(), c.path.has_value()) << c.text;
        if (found) {
            EXPECT_EQ(found->Path, *c.path) << c.text;
            EXPECT_EQ(found->Shared, c.shared) << c.text;
        }
    }
}

TEST(DllSystemFolders, TheBufferEndsAtItsFirstZero) {
    std::string buffer = std::string("%A%C:\\a") + std::string(32760, '\0');
    // The text takes indexes 0 to 6 and the zeros begin at 7, so this percent lies behind the end
    // and must not start another name.
    buffer[20] = '%';
    DllSystemFolders dll(buffer);
    EXPECT_EQ(dll.Text(), "%A%C:\\a");
    EXPECT_EQ(dll.Find("%A%")->Path, "C:\\a");
}

TEST(Placeholders, AnExpandFunctionSeesLaterChangesToTheInstallFolders) {
    SpecialFolders install;
    install.Add("%APPFOLDER%", {"App", "D:\\Before", false});
    SystemFolders system = Fixed();
    DllSystemFolders dll;
    folders::Placeholders placeholders(install, system, dll);
    package::ExpandFunction expand = placeholders.Function();
    EXPECT_EQ(expand("%APPFOLDER%\\Bin").Path, "D:\\Before\\Bin");
    // expand was made before this change and still returns the new path, so it looks the folder up
    // in install when called; install must therefore outlive it.
    install.Find("%APPFOLDER%")->Path = "E:\\After";
    EXPECT_EQ(expand("%APPFOLDER%\\Bin").Path, "E:\\After\\Bin");
}

}  // namespace
