// Install folders from the header and the support DLL, and their paths'
// expansion at load time.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "folders/install_folders.h"
#include "folders/placeholders.h"

namespace {

using folders::DllSystemFolders;
using folders::SpecialFolders;

// A header with the captions of the three folders, and its fields.
struct Header {
    package::PackageHeader Header;
    package::HeaderFieldValues Fields;

    // Paths come from Fields and captions from the header's texts, so both have to be filled
    // before this call.
    SpecialFolders InstallFolders() const { return folders::InitInstallFolders(Fields, Header); }
};

Header HeaderWith(const std::string& app, const std::string& common, const std::string& menu) {
    Header h;
    // Sizes the list first; the entries set next have to exist before they are indexed.
    h.Header.Texts.assign(package::TextItemCount, "");
    h.Header.Texts[31] = "&Application folder";
    h.Header.Texts[32] = "&Common folder";
    h.Header.Texts[33] = "Start &menu folder";
    h.Fields.ProductName = "Product";
    h.Fields.AppFolder = app;
    h.Fields.AppCommonFolder = common;
    h.Fields.AppMenu = menu;
    // Encoded after all fields are set, since later changes to Fields would not reach this text.
    h.Header.HeaderFields = package::EncodeHeaderFields(h.Fields, false);
    return h;
}

TEST(InitInstallFolders, EntersTheHeadersFoldersThatAreNotEmpty) {
    // The closing backslash of the first path is cut, but placeholders stay as they are: they are
    // expanded in a separate step. The order is application, common, menu, whichever texts the
    // fields hold.
    SpecialFolders f = HeaderWith("%PROGRAMFILES%\\Product\\", "%COMMONFILES%\\Maker", "Product").InstallFolders();
    ASSERT_EQ(f.Count(), 3u);
    EXPECT_EQ(f[0].Name, "%APPFOLDER%");
    EXPECT_EQ(f[0].Folder.Caption, "&Application folder");
    EXPECT_EQ(f[0].Folder.Path, "%PROGRAMFILES%\\Product");
    EXPECT_FALSE(f[0].Folder.Shared);
    EXPECT_EQ(f[1].Name, "%APPCOMMONFOLDER%");
    EXPECT_EQ(f[1].Folder.Caption, "&Common folder");
    EXPECT_TRUE(f[1].Folder.Shared);
    EXPECT_EQ(f[2].Name, "%APPMENU%");
    EXPECT_EQ(f[2].Folder.Caption, "Start &menu folder");
    EXPECT_FALSE(f[2].Folder.Shared);
}

// A skipped folder leaves no gap, so the menu folder moves up from index 2 to 0. Code that needs a
// certain folder has to look it up by name and expect null from Find.
TEST(InitInstallFolders, AnEmptyFieldAddsNoFolder) {
    SpecialFolders f = HeaderWith("", "", "Product").InstallFolders();
    ASSERT_EQ(f.Count(), 1u);
    EXPECT_EQ(f[0].Name, "%APPMENU%");
    EXPECT_EQ(f.Find("%APPFOLDER%"), nullptr);
}

// The install folders are read with the header's other fields: a header
// that ends inside them is a damaged package.
TEST(InitInstallFolders, MissingFieldsAreADamagedPackage) {
    package::PackageHeader header = HeaderWith("a", "b", "c").Header;
    for (int i = 0; i < 11; ++i) package::NextHeaderField(header);  // to the application folder's field
    // Keeps two bytes after the cursor and cuts the rest, so the fields that follow cannot all be
    // there.
    header.HeaderFields.resize(header.HeaderCursor + 2);
    EXPECT_THROW(package::ReadAllHeaderFields(header), base::EDamagedPackage);
}

// A record is name, caption and path, each closed by "|". Names are put in upper case, and a "*"
// before the path marks the folder as shared and is removed. One closing backslash is cut, not all
// of them: a path ending in two keeps one. An empty caption or path is accepted.
TEST(AddInstallFolders, RecordsOfThreeFields) {
    struct Case {
        std::string text;
        // In the order name, caption, path, shared.
        std::vector<std::tuple<std::string, std::string, std::string, bool>> added;
    } cases[] = {
        {"%DATA%|&Data folder|*C:\\Data\\|", {{"%DATA%", "&Data folder", "C:\\Data", true}}},
        {"%a%|A|C:\\A|%b%|B|D:\\B\\\\|", {{"%A%", "A", "C:\\A", false}, {"%B%", "B", "D:\\B\\", false}}},
        {"%a%|A|C:\\A", {{"%A%", "A", "C:\\A", false}}},        // the last "|" may be missing
        {"%a%|A|C:\\A|%b%|B", {{"%A%", "A", "C:\\A", false}}},  // an incomplete record is dropped
        {"%a%|A|C:\\A|%b%|", {{"%A%", "A", "C:\\A", false}}},
        {"%a%||*|", {{"%A%", "", "", true}}},
        {"", {}},
        {std::string("%a%|A|C:\\A|\0%b%|B|D:\\B|", 23), {{"%A%", "A", "C:\\A", false}}},
    };
    // The last text is built with its length, 11 + 1 + 11 = 23, because a plain literal would end
    // at the null. Reading has to stop at that null, so the second record is not added.
    for (const Case& c : cases) {
        SpecialFolders f;
        folders::AddInstallFolders(f, c.text);
        // Ends the test on a wrong count, as the loop below would otherwise index past the end of
        // the expected list.
        ASSERT_EQ(f.Count(), c.added.size()) << c.text;
        for (size_t i = 0; i < f.Count(); ++i) {
            const auto& [name, caption, path, shared] = c.added[i];
            EXPECT_EQ(f[i].Name, name);
            EXPECT_EQ(f[i].Folder.Caption, caption);
            EXPECT_EQ(f[i].Folder.Path, path);
            EXPECT_EQ(f[i].Folder.Shared, shared);
        }
    }
}

TEST(ExpandInstallFolderPaths, ExpandsInListOrder) {
    SpecialFolders f = HeaderWith("%PROGRAMFILES%\\Product", "%APPFOLDER%\\Common", "%APPDLL%\\Menu").InstallFolders();
    // These entries follow the header's three, so the list runs %APPFOLDER%, %APPCOMMONFOLDER%,
    // %APPMENU%, %APPDLL%, %SYSTEM%. A path can use the finished result of an entry before it, as
    // the common folder does.
    folders::AddInstallFolders(f, "%APPDLL%|Dll|%TOOLS%\\Dll|%SYSTEM%|Own|%WINDOWS%\\Own|");
    folders::SystemFolders system;
    system.ProgramFilesFolder = "C:\\Program Files";
    system.WindowsFolder = "C:\\Windows";
    // The name is followed directly by its path. %TOOLS% is known from this text alone, not from
    // the system folders.
    DllSystemFolders dll("%TOOLS%D:\\Tools");
    folders::ExpandInstallFolderPaths(f, system, dll);
    EXPECT_EQ(f.Find("%APPFOLDER%")->Path, "C:\\Program Files\\Product");
    EXPECT_EQ(f.Find("%APPCOMMONFOLDER%")->Path, "C:\\Program Files\\Product\\Common");
    // %APPDLL% comes later in the list: its path was still unexpanded.
    EXPECT_EQ(f.Find("%APPMENU%")->Path, "%TOOLS%\\Dll\\Menu");
    EXPECT_EQ(f.Find("%APPDLL%")->Path, "D:\\Tools\\Dll");
    // The list may hold an entry with the name of a system folder; it is found under that name
    // with its own expanded path.
    EXPECT_EQ(f.Find("%SYSTEM%")->Path, "C:\\Windows\\Own");
}

}  // namespace
