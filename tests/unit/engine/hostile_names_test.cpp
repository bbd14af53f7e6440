// Names in a package that would put a file elsewhere than its folder: the
// package is damaged, told when it is read, before anything is written; and
// the writer refuses to build such a package.
#include <gtest/gtest.h>

#include <functional>

#include "base/errors.h"
#include "engine/prepared_package.h"
#include "package/entries.h"
#include "package/writer/writer.h"
#include "tests/support/sandbox/product_draft.h"
#include "tests/support/sandbox/sandbox_machine.h"

namespace engine_test {
namespace {

using package::NoFile;
using package::ShortcutEntry;
using package::UrlEntry;
using Draft = package::writer::PackageDraft;

// One way to spoil a sound draft. The writer's and the reader's test both go through the same
// list, so a new entry is tried on both sides.
struct HostileCase {
    const char* What;
    std::function<void(Draft&)> Change;
    // Without the opening words and the final full stop, which differ or are added in the tests
    // themselves.
    std::string Problem;  // as both messages name it
};

package::TComponentFolder& AppFolderNode(Draft& d) { return *d.Components[0].Folders->Children[0].second; }

// Works on the second top-level folder of the first component, so it relies on the order in which
// ProductDraft adds its folders.
void AddMenuEntry(Draft& d, package::Entry entry) {
    package::TComponentFolder& menu = *d.Components[0].Folders->Children[1].second;
    // The entries are kept as an encoded block, so one can be added only by decoding them all,
    // appending and encoding again. The same folder name goes into both steps, and the earlier
    // entries keep their order.
    std::vector<package::Entry> entries = package::DecodeEntries(menu.Entries, "%APPMENU%");
    entries.push_back(std::move(entry));
    menu.Entries = package::writer::EncodeEntryBlock(entries, "%APPMENU%");
}

// Each case starts from a fresh draft and spoils one name, so the message can point to that name
// alone. File numbers in the texts are positions in the draft's file list.
const HostileCase Cases[] = {
    {"a file name that climbs out",
     [](Draft& d) { d.Files[file::Library].Name = "..\\..\\Windows\\System32\\evil.dll"; },
     "the file name \"..\\..\\Windows\\System32\\evil.dll\" (file number 3) holds \"\\\", \"/\" or \":\""},
    {"an empty file name", [](Draft& d) { d.Files[file::Program].Name = ""; },
     "the file name \"\" (file number 0) is empty"},
    {"a device as file name", [](Draft& d) { d.Files[file::Data].Name = "NUL"; },
     "the file name \"NUL\" (file number 2) is a device name"},
    {"a file name with a stream", [](Draft& d) { d.Files[file::Data].Name = "data.bin:hidden"; },
     "the file name \"data.bin:hidden\" (file number 2) holds \"\\\", \"/\" or \":\""},
    {"a file name ending with a dot", [](Draft& d) { d.Files[file::Data].Name = "data."; },
     "the file name \"data.\" (file number 2) ends with a dot or a blank"},
    {"a folder \"..\" below the application folder",
     [](Draft& d) { AppFolderNode(d).Children[0].second->RawName = ".."; },
     "the folder name \"..\" below %APPFOLDER% is \".\" or \"..\""},
    {"an empty folder name", [](Draft& d) { AppFolderNode(d).Children[1].second->RawName = ""; },
     "the folder name \"\" below %APPFOLDER% is empty"},
    {"a folder name with a control character",
     [](Draft& d) { AppFolderNode(d).Children[1].second->RawName = "Da\tta"; },
     "the folder name \"Da\tta\" below %APPFOLDER% holds a control character"},
    {"a start-up file that climbs out",
     [](Draft& d) {
         d.Fields.ReadmeFile = "..\\..\\windows\\system32\\x";
         d.ReadmeData = "planted";
     },
     "the start-up file name \"..\\..\\windows\\system32\\x\" (ReadmeFile) holds \"\\\", \"/\" or \":\""},
    {"a device as start-up file",
     [](Draft& d) {
         // An extension does not turn a device name into an ordinary one, and its case does not
         // matter, so "con.txt" is refused like "CON".
         d.Fields.LicenseFile = "con.txt";
         d.LicenseData = "terms";
     },
     "the start-up file name \"con.txt\" (LicenseFile) is a device name"},
    {"a shortcut name that climbs out",
     [](Draft& d) {
         // The message shows the name with ".lnk" although the draft gives it without, so the
         // check concerns the full file name of the shortcut.
         AddMenuEntry(d, ShortcutEntry{file::Program, "..\\..\\Startup\\run", "", "", 0, NoFile});
     },
     "the shortcut name \"..\\..\\Startup\\run.lnk\" in %APPMENU% holds \"\\\", \"/\" or \":\""},
    {"a device as internet shortcut name",
     [](Draft& d) {
         AddMenuEntry(d, UrlEntry{"http://x.example", "AUX", 0, NoFile});
     },
     "the internet shortcut name \"AUX.url\" in %APPMENU% is a device name"},
};

TEST(HostileNames, TheWriterRefusesThem) {
    for (const HostileCase& c : Cases) {
        Draft draft = ProductDraft();
        c.Change(draft);
        try {
            package::writer::WritePackage(draft);
            // Reached only when no exception came. It is not fatal, so the remaining cases are
            // still tried.
            ADD_FAILURE() << c.What << ": built";
        } catch (const base::Exception& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot build the setup package: " + c.Problem + ".") << c.What;
        }
    }
}

TEST(HostileNames, TheReaderFindsThePackageDamagedBeforeWritingAnything) {
    for (const HostileCase& c : Cases) {
        SCOPED_TRACE(c.What);
        SandboxMachine machine;
        Draft draft = ProductDraft();
        c.Change(draft);
        // Switches off the refusal that the test above relies on; otherwise the writer would throw
        // and there would be no package to read.
        draft.RefuseNamesThatAreNotPlain = false;
        std::string path = machine.WritePackage(draft);
        // Listed after the package is written, so a difference later can come only from Prepare.
        std::vector<std::string> tempBefore = machine.List("C:\\Users\\User\\Temp");
        std::vector<std::string> systemBefore = machine.List("C:\\Windows\\System32");
        try {
            Prepare(machine, path);
            ADD_FAILURE() << "read";
        } catch (const base::EDamagedPackage& e) {
            EXPECT_EQ(std::string(e.what()), "The setup package is damaged: " + c.Problem + ".");
        }
        // Compares whole listings instead of looking for one name, so a temporary file left behind
        // counts as well.
        EXPECT_EQ(machine.List("C:\\Users\\User\\Temp"), tempBefore);
        EXPECT_EQ(machine.List("C:\\Windows\\System32"), systemBefore);
        // The place at which the read-me case aims with its name "..\\..\\windows\\system32\\x".
        EXPECT_FALSE(machine.Exists("C:\\Windows\\System32\\x"));
    }
}

// Top-level folders are paths, not names: a placeholder, or a full path.
TEST(HostileNames, TopLevelFolderPathsStayLegal) {
    SandboxMachine machine;
    Draft draft = ProductDraft();
    // The same kind of text, with its colon and backslashes, is refused in the name of a file or a
    // folder below; at the top level it must pass.
    AppFolderNode(draft).RawName = "C:\\Windows\\Tallyman";
    std::string path = machine.WritePackage(draft);
    std::unique_ptr<engine::PreparedPackage> prepared = Prepare(machine, path);
    // Prepare would throw if the path were refused; this also checks that it arrives unchanged as
    // the folder's key.
    EXPECT_EQ(prepared->Components[0].Folders->Children[0].first, "C:\\Windows\\Tallyman");
}

}  // namespace
}  // namespace engine_test
