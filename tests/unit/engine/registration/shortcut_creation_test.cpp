// Shortcuts: how a record becomes a shell link, the messages of a link that
// cannot be saved, and the exact contents of internet shortcuts.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "engine/registration/shortcut_creation.h"
#include "package/writer/writer.h"
#include "tests/support/scratch_sandbox.h"

namespace {

using package::NoFile;

// Checks shortcut creation in two stages: the functions that turn a record into link fields and a
// path are called on plain values, then CreateShortcut and CreateInternetShortcut run against a
// scratch sandbox. The three constants index the lists of installed paths, which the tests fill in
// that order, and an empty path in such a list marks a file that was not installed. The fixture
// joins the sandbox's files, a shell, the messages and the installed list into the context that
// both creation functions take. For the failure messages, a shell whose saves fail takes the place
// of the sandbox's own.
constexpr uint16_t Tool = 0, Icons = 1, NotInstalled = 2;

// Cutting "C:\App\tool.exe" before its last backslash gives "C:\App", but the same cut on
// "C:\tool.exe" would leave "C:", which Windows reads as the current folder of that drive and not
// as its root.
TEST(Shortcuts, TheWorkingFolderKeepsItsBackslashOnlyAtADriveRoot) {
    struct Case {
        const char* Target;
        const char* Folder;
    } cases[] = {{"C:\\tool.exe", "C:\\"},
                 {"C:\\App\\tool.exe", "C:\\App"},
                 {"C:\\Program Files\\Tallyman\\Bin\\tool.exe", "C:\\Program Files\\Tallyman\\Bin"}};
    for (const Case& c : cases) EXPECT_EQ(engine::LinkWorkingDirectory(c.Target), c.Folder) << c.Target;
}

// The index belongs to the icon file and falls with it: for NotInstalled the record's 5 becomes 0,
// as it would otherwise pick an unrelated icon from the target. For NoFile the path is empty too,
// but the 5 stays and counts within the target itself.
TEST(Shortcuts, TheIconIsTheIconFilesWhenInstalledElseTheTargetsOwn) {
    std::vector<std::string> installed{"C:\\App\\tool.exe", "C:\\App\\icons.dll", ""};
    struct Case {
        uint16_t IconFile;
        std::string Path;
        int32_t Index;
    } cases[] = {{NoFile, "", 5}, {Icons, "C:\\App\\icons.dll", 5}, {NotInstalled, "", 0}};
    for (const Case& c : cases) {
        engine::ShortcutRecord shortcut{Tool, c.IconFile, "C:\\Menu\\tool.lnk", "", "Counts", "/x", 5};
        platform::ShellLink link = engine::ShellLinkFor(shortcut, installed[Tool], installed);
        EXPECT_EQ(link.IconPath, c.Path);
        EXPECT_EQ(link.IconIndex, c.Index);
        EXPECT_EQ(link.Path, "C:\\App\\tool.exe");
        EXPECT_EQ(link.Arguments, "/x");
        EXPECT_EQ(link.Description, "Counts");
        EXPECT_EQ(link.WorkingDirectory, "C:\\App");
        // The record above sets neither a hot key nor a show command, so the link has to carry
        // zero for both.
        EXPECT_EQ(link.HotKey, 0);
        EXPECT_EQ(link.ShowCmd, 0);
    }
}

TEST(Shortcuts, ANameReplacesTheTargetsNameInTheLinkPath) {
    engine::ShortcutRecord unnamed{Tool, NoFile, "C:\\Menu\\Tallyman\\tool.lnk", "", "", "", 0};
    engine::ShortcutRecord named = unnamed;
    // The folder is kept and just the last part changes, from "tool.lnk" to "My Tool.lnk"; the
    // name itself is given without an extension.
    named.Name = "My Tool";
    EXPECT_EQ(engine::FinalLinkPath(unnamed), "C:\\Menu\\Tallyman\\tool.lnk");
    EXPECT_EQ(engine::FinalLinkPath(named), "C:\\Menu\\Tallyman\\My Tool.lnk");
}

// Fails in SaveLink and answers the other calls with empty successes, so an error seen by a test
// comes from the save.
class FailingShell : public platform::Shell {
public:
    // Read on each SaveLink, so a test can change it between calls on the same object.
    platform::LinkStep Step = platform::LinkStep::Save;
    platform::LinkResult<void> SaveLink(const platform::ShellLink&, const std::string& path) override {
        return std::unexpected(platform::LinkFailure{Step, {0x80070005, "save link", path, "Access is denied."}});
    }
    platform::LinkResult<platform::ShellLink> LoadLink(const std::string&) override { return platform::ShellLink{}; }
    platform::ServerRegistration RegisterServer(const std::string&) override { return {}; }
    platform::Result<void> RegisterTypeLibrary(const std::string&, const std::string&) override { return {}; }
    platform::ServerRegistration UnregisterServer(const std::string&) override { return {}; }
    platform::Result<void> UnregisterTypeLibrary(const std::string&) override { return {}; }
};

class ShortcutFiles : public ::testing::Test {
protected:
    test_support::ScratchSandbox machine;
    // Must stay declared above messages, whose initializer reads it: members are constructed in
    // the order of their declaration.
    std::vector<std::string> texts = package::writer::DefaultTexts();
    engine::Messages messages{texts};
    // In the order of Tool, Icons and NotInstalled.
    std::vector<std::string> installed{"C:\\Program Files\\Tallyman\\tool.exe",
                                       "C:\\Program Files\\Tallyman\\icons.dll", ""};
    // The shell is a parameter so that a test can pass a failing one while the files remain the
    // sandbox's.
    engine::ShortcutContext Context(platform::Shell& shell) {
        return {machine.Host().Files, shell, messages, installed};
    }
};

// No folder is prepared here, so the save depends on CreateShortcut for C:\Menu\Tallyman. The link
// is read back at the returned path, since the record's own path ends in another name.
TEST_F(ShortcutFiles, ALinkIsSavedInItsFolderWhichIsMadeFirst) {
    engine::ShortcutRecord shortcut{Tool, Icons, "C:\\Menu\\Tallyman\\tool.lnk", "My Tool", "Counts things", "/go", 2};
    std::string path = engine::CreateShortcut(Context(machine.Shell()), shortcut);
    EXPECT_EQ(path, "C:\\Menu\\Tallyman\\My Tool.lnk");
    auto link = machine.Shell().LoadLink(path);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->Path, installed[Tool]);
    EXPECT_EQ(link->WorkingDirectory, "C:\\Program Files\\Tallyman");
    EXPECT_EQ(link->IconPath, installed[Icons]);
    EXPECT_EQ(link->IconIndex, 2);
    EXPECT_EQ(link->Arguments, "/go");
    EXPECT_EQ(link->Description, "Counts things");
}

// The shell returns its failure as a value and CreateShortcut raises it as an exception. The text
// follows from the step, with the link's path added for Save; the shell's own "Access is denied."
// does not appear in it.
TEST_F(ShortcutFiles, ALinkThatCannotBeSavedRaisesItsFixedMessage) {
    FailingShell shell;
    engine::ShortcutRecord shortcut{Tool, NoFile, "C:\\Menu\\tool.lnk", "", "", "", 0};
    struct Case {
        platform::LinkStep Step;
        const char* Message;
    } cases[] = {{platform::LinkStep::CreateShellLink, "Cannot create IShellLink"},
                 {platform::LinkStep::QueryPersistFile, "Cannot create IPersistFile"},
                 {platform::LinkStep::Save, "Cannot save C:\\Menu\\tool.lnk"}};
    for (const Case& c : cases) {
        shell.Step = c.Step;
        try {
            engine::CreateShortcut(Context(shell), shortcut);
            // Reached when nothing was thrown. ADD_FAILURE does not end the test, so the remaining
            // steps are still tried.
            ADD_FAILURE() << c.Message;
        } catch (const base::Exception& e) {
            // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
}

// The whole text is compared, so line order and the final line break count too. The icon's file
// and index are written together or not at all: the 4 is dropped for NoFile as well, where a shell
// link would keep it.
TEST_F(ShortcutFiles, AnInternetShortcutHoldsTheAddressAndAnInstalledIcon) {
    struct Case {
        uint16_t IconFile;
        std::string Text;
    } cases[] = {
        {Icons,
         "[InternetShortcut]\r\nURL=http://brindle.example/\r\nIconFile=C:\\Program Files\\Tallyman\\icons.dll"
         "\r\nIconIndex=4\r\n"},
        {NotInstalled, "[InternetShortcut]\r\nURL=http://brindle.example/\r\n"},
        {NoFile, "[InternetShortcut]\r\nURL=http://brindle.example/\r\n"},
    };
    for (const Case& c : cases) {
        // All cases write the same path in one sandbox, the longest text first, so the shorter
        // ones pass only if the old file is replaced whole.
        engine::UrlRecord url{"http://brindle.example/", "Brindle", "C:\\Menu\\Web\\Brindle.url", c.IconFile, 4};
        engine::CreateInternetShortcut(Context(machine.Shell()), url);
        EXPECT_EQ(machine.Read(url.Path), c.Text);
    }
}

TEST_F(ShortcutFiles, AnInternetShortcutThatCannotBeWrittenLeavesNothingBehind) {
    engine::UrlRecord url{"http://brindle.example/", "Brindle", "C:\\Menu\\Brindle.url", NoFile, 0};
    // Written before the limit is set, so C:\Menu already exists and the failure comes from
    // writing the shortcut itself.
    machine.Write("C:\\Menu\\placeholder", "");
    machine.Sandbox().Files().SetDiskLimit(0);
    EXPECT_THROW(engine::CreateInternetShortcut(Context(machine.Shell()), url), base::EInOutError);
    // The exception alone would not show whether an empty or cut-off file had stayed on the disk.
    EXPECT_FALSE(machine.Host().Files.FileExists(url.Path));
}

}  // namespace
