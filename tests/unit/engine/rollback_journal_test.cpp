// The rollback journal's rules, one change at a time: after the rollback the
// machine is as it was; after the commit the change stays and no copy kept
// aside is left.
#include <gtest/gtest.h>

#include <functional>

#include "engine/rollback_journal.h"
#include "tests/unit/uninstall/uninstall_fixture.h"

namespace {

using platform::RootKey;

// Puts each entry of a table of machine changes through the rollback journal twice, once rolled
// back and once committed. The journal wraps the sandbox machine's host and hands out a host of
// its own; a change is made through that one, so the journal must exist first. The fixture's SetUp
// writes to the machine directly, which makes its files and values the state to return to.
// Snapshots taken around these calls are compared to show what was restored, kept or removed.
const std::string App = "C:\\Program Files\\Tallyman";

struct Change {
    const char* Name;
    std::function<void(platform::Host&)> Make;
};

// Makes the key where needed and sets a string value. A failed ASSERT leaves this function only:
// the test is marked as failed, but the calling change goes on.
void Text(platform::Host& host, RootKey root, const std::string& key, const std::string& name,
          const std::string& text) {
    auto opened = host.Registry.Root(root).CreateKey(key);
    ASSERT_TRUE(opened);
    // The data of a REG_SZ value includes its terminating null, which has to be added by hand.
    ASSERT_TRUE((*opened)->SetValue(name, {platform::regtype::Sz, text + std::string(1, '\0')}));
}

const Change changes[] = {
    {"ANewFileAndItsFolders",
     [](platform::Host& h) {
         ASSERT_TRUE(h.Files.CreateFolder("C:\\New"));
         // A folder must be empty to be removed, so undoing this change has to take the file
         // first, then Deep, then New.
         ASSERT_TRUE(h.Files.CreateFolder("C:\\New\\Deep"));
         auto file = h.Files.OpenForWriting("C:\\New\\Deep\\a.txt", platform::Disposition::CreateNew, 0);
         ASSERT_TRUE(file);
         ASSERT_TRUE(platform::WriteAll(**file, "new"));
     }},
    {"AFileReplacedThroughATemporaryFile",
     [](platform::Host& h) {
         auto temp = h.Files.MakeTempFile(App, "vnt");
         ASSERT_TRUE(temp);
         {
             auto file = h.Files.OpenForWriting(*temp, platform::Disposition::CreateAlways, 0);
             ASSERT_TRUE(file);
             ASSERT_TRUE(platform::WriteAll(**file, "release 2"));
         }
         // The inner block has ended, so the file object is gone before its path is moved. Undoing
         // this has to bring back "release 1" under the replaced name.
         ASSERT_TRUE(h.Files.Move(*temp, App + "\\tally.exe", platform::move::ReplaceExisting));
     }},
    {"AFileOverwrittenInPlace",
     [](platform::Host& h) {
         // CreateAlways empties an existing file as it opens, so the old text has to be put aside
         // before the open and not at the first write.
         auto file = h.Files.OpenForWriting(App + "\\Vantle.log", platform::Disposition::CreateAlways, 0);
         ASSERT_TRUE(file);
         ASSERT_TRUE(platform::WriteAll(**file, "a new log"));
     }},
    {"AFileDeletedAndItsFolderRemoved",
     [](platform::Host& h) {
         // The one file that SetUp puts into Old, so the folder can be removed after it.
         ASSERT_TRUE(h.Files.Delete(App + "\\Old\\old.txt"));
         (void)h.Files.RemoveFolder(App + "\\Old");
     }},
    {"AFileCopiedOverAnother",
     [](platform::Host& h) { ASSERT_TRUE(h.Files.Copy(App + "\\tally.exe", App + "\\Vantle.log")); }},
    {"RegistryValuesSetAndDeleted",
     [](platform::Host& h) {
         // One key sees three kinds of change: Mode goes from "fast" to "slow", New did not exist,
         // and Path is deleted below. The rollback has to reset, remove and recreate them in turn.
         Text(h, RootKey::LocalMachine, "Software\\Brindle\\Tallyman", "Mode", "slow");
         Text(h, RootKey::LocalMachine, "Software\\Brindle\\Tallyman", "New", "value");
         auto key =
             h.Registry.Open(RootKey::LocalMachine, "Software\\Brindle\\Tallyman", platform::KeyAccess::ReadWrite);
         ASSERT_TRUE(key);
         ASSERT_TRUE((*key)->DeleteValue("Path"));
     }},
    {"KeysMadeSeveralLevelsAtOnce",
     [](platform::Host& h) { Text(h, RootKey::CurrentUser, "Software\\Abacus\\One\\Two", "x", "y"); }},
    {"AKeyDeletedWithItsValues",
     [](platform::Host& h) {
         auto key = h.Registry.Open(RootKey::LocalMachine, "Software\\Brindle", platform::KeyAccess::ReadWrite);
         ASSERT_TRUE(key);
         // The path is relative to the opened key. Deep goes with its value Level, while its
         // parent Settings and the value Size stay.
         ASSERT_TRUE((*key)->DeleteKey("Tallyman\\Settings\\Deep"));
     }},
    {"AShortcutSavedNewAndOverAnOlderOne",
     [](platform::Host& h) {
         platform::ShellLink link;
         link.Path = App + "\\tally.exe";
         // new.lnk does not exist yet and has to vanish again, while old.lnk is a file from SetUp
         // whose bytes have to return.
         ASSERT_TRUE(h.Shell.SaveLink(link, App + "\\new.lnk"));
         ASSERT_TRUE(h.Shell.SaveLink(link, App + "\\old.lnk"));
     }},
};

class Journal : public ::testing::TestWithParam<Change> {
protected:
    engine_test::SandboxMachine machine;

    // GoogleTest builds a fixture for each test, so each change starts from this same state. The
    // changes rely on these names; without Old\old.txt or Settings\Deep, for example, their
    // ASSERTs would fail.
    void SetUp() override {
        machine.Write(App + "\\tally.exe", "release 1");
        machine.Write(App + "\\Vantle.log", "the old log");
        machine.Write(App + "\\Old\\old.txt", "left over");
        machine.Write(App + "\\old.lnk", "an older link");
        Text(machine.Host(), RootKey::LocalMachine, "Software\\Brindle\\Tallyman", "Mode", "fast");
        Text(machine.Host(), RootKey::LocalMachine, "Software\\Brindle\\Tallyman", "Path", "C:\\x");
        Text(machine.Host(), RootKey::LocalMachine, "Software\\Brindle\\Tallyman\\Settings\\Deep", "Level", "2");
        Text(machine.Host(), RootKey::LocalMachine, "Software\\Brindle\\Tallyman\\Settings", "Size", "3");
    }
};

TEST_P(Journal, TheRollbackPutsTheMachineBack) {
    uninstall_test::MachineSnapshot before = uninstall_test::SnapshotOf(machine);
    engine::RollbackJournal journal(machine.Host());
    GetParam().Make(journal.host());
    // Without this check, a change that did nothing would pass the last comparison even if
    // RollBack did nothing either.
    EXPECT_NE(uninstall_test::Differences(before, uninstall_test::SnapshotOf(machine)), std::vector<std::string>{});
    std::vector<std::string> lines = journal.RollBack();
    EXPECT_FALSE(lines.empty());
    EXPECT_EQ(uninstall_test::Differences(before, uninstall_test::SnapshotOf(machine)), std::vector<std::string>{});
}

TEST_P(Journal, TheCommitKeepsTheChangeAndNoCopy) {
    engine::RollbackJournal journal(machine.Host());
    GetParam().Make(journal.host());
    // Taken before the commit, so it may still include copies that the journal has put aside.
    uninstall_test::MachineSnapshot changed = uninstall_test::SnapshotOf(machine);
    journal.Commit();
    uninstall_test::MachineSnapshot committed = uninstall_test::SnapshotOf(machine);
    EXPECT_EQ(changed.Registry, committed.Registry);
    // Only the copies go, and a folder that only a copy kept from being empty.
    for (const auto& [path, content] : changed.Files) {
        // Snapshot paths use forward slashes, hence "/vnb" for the copies. Folders are skipped
        // because one that held just a copy may go with it.
        if (path.find("/vnb") != std::string::npos || content == "<folder>") continue;
        // A file lost in the commit gives empty content here and so differs from any text it had.
        EXPECT_EQ(committed.Files[path], content) << path;
    }
    for (const auto& [path, content] : committed.Files) EXPECT_EQ(path.find("/vnb"), std::string::npos) << path;
}

// Name becomes the last part of the test's name, so the names in the table must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Changes, Journal, ::testing::ValuesIn(changes),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
