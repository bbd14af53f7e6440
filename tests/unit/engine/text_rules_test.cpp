// The small text rules of the engine: path parts, the case-insensitive path
// list and its merge, the product's identity and the log header's values.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "engine/log/install_log.h"
#include "engine/core/path_set.h"
#include "engine/core/path_text.h"
#include "engine/core/product.h"
#include "engine/startup_files.h"
#include "tests/support/sandbox/sandbox_machine.h"

namespace engine_test {
namespace {

// Checks the engine's small text functions against tables of inputs and expected results. The path
// functions cut one path into parts that fit together: folder and file name join to the whole path
// again, and an extension counts only if its dot lies in the file name. A PathSet treats spellings
// that differ only in case as one path, when adding, looking up and removing alike. Most functions
// here work on values alone; the search for a free temporary name needs a sandbox machine, as its
// result depends on the files that exist.
TEST(PathText, SplitsAtTheLastBackslashOrColon) {
    struct Case {
        // Gid is the whole path with its extension changed to ".gid". Only the last extension
        // goes, so "tool.tar.gz" gives "tool.tar.gid", and the dot in the folder "App.d" is left
        // alone.
        const char *Path, *Folder, *Name, *Extension, *Gid;
    } cases[] = {
        {"C:\\App\\manual.HLP", "C:\\App\\", "manual.HLP", ".HLP", "C:\\App\\manual.gid"},
        {"C:\\App.d\\README", "C:\\App.d\\", "README", "", "C:\\App.d\\README.gid"},
        {"C:readme.txt", "C:", "readme.txt", ".txt", "C:readme.gid"},
        {"tool.tar.gz", "", "tool.tar.gz", ".gz", "tool.tar.gid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(engine::FolderPartOf(c.Path), c.Folder);
        EXPECT_EQ(engine::FileNamePartOf(c.Path), c.Name);
        EXPECT_EQ(engine::ExtensionOf(c.Path), c.Extension);
        EXPECT_EQ(engine::ChangeExtension(c.Path, ".gid"), c.Gid);
    }
}

TEST(PathSet, KeepsOneEntryPerPathIgnoringCaseInCaseInsensitiveOrder) {
    engine::PathSet set;
    // The first spelling stays: "C:\b.txt" is kept and the later "C:\B.TXT" dropped. \xE9 and \xC9
    // are the small and capital e with acute in Windows-1252, so the case rule has to reach beyond
    // ASCII.
    for (const char* path :
         {"C:\\b.txt", "c:\\A.txt", "C:\\B.TXT", "C:\\a.TXT", "C:\\\xE9t\xE9.txt", "C:\\\xC9T\xC9.TXT"})
        set.Add(path);
    EXPECT_EQ(std::vector<std::string>(set.begin(), set.end()),
              (std::vector<std::string>{"c:\\A.txt", "C:\\b.txt", "C:\\\xE9t\xE9.txt"}));
    EXPECT_TRUE(set.Contains("C:\\a.txt"));
    EXPECT_FALSE(set.Contains("C:\\c.txt"));
}

TEST(PathSet, TheMergeLeavesWhatTheOtherListLacksIncludingWhatSortsAfterItsLast) {
    engine::PathSet old, written;
    for (const char* path : {"C:\\A\\1", "C:\\A\\2", "C:\\B", "C:\\Z\\late"}) old.Add(path);
    // "c:\a\2" and "C:\B" remove their matches, while "C:\AA" and "C:\C" have none in the old list
    // and must change nothing. "C:\Z\late" sorts after the last entry here and has to survive the
    // end of this list.
    for (const char* path : {"c:\\a\\2", "C:\\AA", "C:\\B", "C:\\C"}) written.Add(path);
    old.RemoveAllOf(written);
    EXPECT_EQ(std::vector<std::string>(old.begin(), old.end()), (std::vector<std::string>{"C:\\A\\1", "C:\\Z\\late"}));
}

// Empty parts are left out along with their space, so publisher and name alone give "Brindle
// Tally". The address gets its parentheses only when there is one.
TEST(Product, TheTitleAndContactFollowTheFieldsThatAreThere) {
    struct Case {
        const char *Publisher, *Url, *Name, *Version, *Title, *Contact;
    } cases[] = {
        {"Brindle", "http://b.invalid", "Tally", "2.0", "Brindle Tally 2.0", "Brindle (http://b.invalid)"},
        {"", "", "Tally", "", "Tally", ""},
        {"Brindle", "", "Tally", "", "Brindle Tally", "Brindle"},
    };
    for (const Case& c : cases) {
        package::HeaderFieldValues fields;
        fields.Publisher = c.Publisher;
        fields.PublisherUrl = c.Url;
        fields.ProductName = c.Name;
        fields.ProductVersion = c.Version;
        fields.ReleaseDate = "37685";
        engine::ProductIdentity product = engine::ProductIdentityOf(fields);
        EXPECT_EQ(product.ProductTitle, c.Title);
        EXPECT_EQ(product.PublisherContact, c.Contact);
        EXPECT_EQ(product.ReleaseDate, 37685);
    }
    package::HeaderFieldValues bad;
    // It begins with a digit but is no whole number, so it must raise and not be read as 5.
    bad.ReleaseDate = "5.3.2003";
    EXPECT_THROW(engine::ProductIdentityOf(bad), base::EDamagedPackage);
}

TEST(UninstallCommand, IsThePathQuotedWhenItHasASpaceThenTheParameters) {
    package::FileTable table;
    table.FileNames = {"a", "b", "c"};
    // Index 0 is a file that was not installed and index 7 lies past the end of the list; both
    // give an empty command, for index 0 even though it has parameters.
    table.InstalledPaths = {"", "C:\\Program Files\\App\\remove.exe", "C:\\App\\remove.exe"};
    struct Case {
        uint16_t Index;
        const char *Parameters, *Command;
    } cases[] = {{1, "/quiet", "\"C:\\Program Files\\App\\remove.exe\" /quiet"},
                 {2, "", "C:\\App\\remove.exe"},
                 {0, "/x", ""},
                 {7, "", ""}};
    for (const Case& c : cases) {
        package::FinishOptions finish;
        finish.UninstallRunIndex = c.Index;
        finish.UninstallRunParameters = c.Parameters;
        EXPECT_EQ(engine::UninstallCommand(finish, table), c.Command);
    }
    // The same index gave a command above, and its file name is still there, so it is the
    // installed path that decides.
    table.InstalledPaths[1] = "";
    package::FinishOptions notInstalled;
    notInstalled.UninstallRunIndex = 1;
    EXPECT_EQ(engine::UninstallCommand(notInstalled, table), "");
}

// Numbers start at 2: with readme.txt and readme2.txt taken, the result is readme3.txt. Without an
// extension the number goes at the end, and a name that is free stays as it is.
TEST(StartupFiles, ATakenNameGetsTheFirstFreeNumberBeforeItsExtension) {
    SandboxMachine machine;
    const std::string temp = "C:\\Users\\User\\Temp\\";
    machine.Write(temp + "readme.txt", "x");
    machine.Write(temp + "readme2.txt", "x");
    machine.Write(temp + "LICENSE", "x");
    EXPECT_EQ(engine::UniqueTempPath(machine.Host().Files, temp, "readme.txt"), temp + "readme3.txt");
    EXPECT_EQ(engine::UniqueTempPath(machine.Host().Files, temp, "LICENSE"), temp + "LICENSE2");
    EXPECT_EQ(engine::UniqueTempPath(machine.Host().Files, temp, "icon.ico"), temp + "icon.ico");
}

}  // namespace
}  // namespace engine_test
