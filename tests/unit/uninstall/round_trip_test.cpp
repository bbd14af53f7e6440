// Products installed by the real engine on a sandbox machine and removed by
// the uninstaller: the machine is left as it was before, except for the
// uninstaller's own file, whose deletion waits for the next start of Windows.
#include <gtest/gtest.h>

#include "platform/sandbox/pending_renames.h"
#include "tests/unit/uninstall/uninstall_fixture.h"
#include "uninstall/report.h"

namespace uninstall_test {
namespace {

using platform::RootKey;
using Strings = std::vector<std::string>;

// The folder of the product of FullProduct and ProductDraft; the second product in some tests gets
// the folder Abacus next to it.
const std::string App = engine_test::AppFolder;
// Lies in the common folder, outside the application folder, so two products can share it and its
// counter decides when it goes.
const std::string Library = std::string(engine_test::CommonFolder) + "\\brindle.dll";

class RoundTrip : public ::testing::Test {
protected:
    UninstallMachine machine;

    // Gives nothing both when the key is missing and when only the value is. An empty name asks
    // for the key's default value, where a file type has its description and its command.
    std::optional<std::string> Text(RootKey root, const std::string& key, const std::string& name = "") {
        auto opened = machine.Host().Registry.Open(root, key, platform::KeyAccess::Query);
        if (!opened) return std::nullopt;
        auto text = platform::QueryText(**opened, name, 1024);
        return text ? std::optional<std::string>(*text) : std::nullopt;
    }
    // No number means that there is no counter, which differs from a counter of 0.
    std::optional<uint32_t> SharedCount(const std::string& path) {
        auto key = machine.Host().Registry.Open(RootKey::LocalMachine,
                                                "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs",
                                                platform::KeyAccess::Query);
        if (!key) return std::nullopt;
        auto count = platform::QueryDword(**key, path);
        return count ? std::optional<uint32_t>(*count) : std::nullopt;
    }
    // The snapshot without the uninstaller's file and the schedule of its deletion.
    MachineSnapshot AfterTheRestart() {
        // First makes sure that the uninstaller's file is the one deletion that waits, as the
        // steps below would otherwise hide others. The function changes the machine, so it belongs
        // after the checks of what was scheduled. A function that returns a value cannot use
        // ASSERT.
        EXPECT_EQ(machine.ScheduledDeletions(), Strings{Uninstaller});
        auto session = machine.Host().Registry.Open(RootKey::LocalMachine, platform::sandbox::SessionManagerKey,
                                                    platform::KeyAccess::ReadWrite);
        // The restart carried out by hand; the snapshot compares what is left.
        if (session) (void)(*session)->DeleteValue(platform::sandbox::PendingRenamesValue);
        (void)machine.Host().Files.Delete(Uninstaller);
        return machine.Snapshot();
    }
};

TEST_F(RoundTrip, EverythingTheInstallationMadeGoesAndAnExistingFileTypeIsRestored) {
    // Done before the snapshot, so the older file type is part of the state that must come back.
    PrepareExistingType(machine.Host().Registry);
    MachineSnapshot before = machine.Snapshot();
    ASSERT_TRUE(machine.Install(FullProduct()));
    // These checks show that the installation did change files and registry; otherwise an empty
    // list of differences at the end would prove nothing.
    ASSERT_TRUE(machine.Machine().Exists(App + "\\tally.exe"));
    ASSERT_EQ(Text(RootKey::ClassesRoot, "Brindle.Sheet"), "Tally tly");
    ASSERT_EQ(Text(RootKey::ClassesRoot, "cbtlxfile"), "Tally tlx");
    ASSERT_EQ(Text(RootKey::CurrentUser, "Software\\Brindle\\Tallyman", "Path"), App);

    EXPECT_EQ(machine.Uninstall({LogPath}), uninstall::exitcode::Removed);
    const auto& texts = package::writer::DefaultTexts();
    // The whole list is compared, so a message too many or in another order fails as well.
    EXPECT_EQ(machine.Ui.Shown, (Strings{"ask " + texts[64] + ": " + texts[60],
                                         "progress Removes Brindle Works Tallyman 2.0 from this computer: " + texts[61],
                                         "end " + texts[64] + ": " + texts[62]}));
    EXPECT_EQ(machine.Ui.Steps, machine.Ui.LastTotal);
    EXPECT_EQ(Differences(before, AfterTheRestart()), Strings{});
    EXPECT_EQ(Text(RootKey::ClassesRoot, "Brindle.Sheet\\shell\\open\\command"), "old.exe %1");
}

TEST_F(RoundTrip, AnAssociationAnotherProgramTookSinceKeepsIt) {
    ASSERT_TRUE(machine.Install(FullProduct()));
    auto command = machine.Host().Registry.Create(RootKey::ClassesRoot, "cbtlxfile\\shell\\open\\command");
    ASSERT_TRUE(command);
    // Stands for another program that took over the file type after the installation: the command
    // is no longer the one the setup wrote.
    ASSERT_TRUE((*command)->SetString("", "other.exe \"%1\""));
    command->reset();

    EXPECT_EQ(machine.Uninstall({LogPath, "/S"}), uninstall::exitcode::Removed);
    // The changed command stays, and with it the link from the extension to the class. What still
    // has the setup's own value, the description and the icon, is removed.
    EXPECT_EQ(Text(RootKey::ClassesRoot, "cbtlxfile\\shell\\open\\command"), "other.exe \"%1\"");
    EXPECT_EQ(Text(RootKey::ClassesRoot, ".cbtlx"), "cbtlxfile") << "the class still serves the extension";
    EXPECT_EQ(Text(RootKey::ClassesRoot, "cbtlxfile"), std::nullopt) << "the description the setup wrote goes";
    EXPECT_EQ(Text(RootKey::ClassesRoot, "cbtlxfile\\DefaultIcon"), std::nullopt);
}

TEST_F(RoundTrip, ASharedFileOfTwoProductsGoesWithTheSecond) {
    MachineSnapshot before = machine.Snapshot();
    package::writer::PackageDraft second = engine_test::ProductDraft();
    // Only the name and the folders differ, so both products install the same DLL and the same
    // uninstaller, and each of the two files is counted twice.
    second.Fields.ProductName = "Abacus";
    second.Fields.AppFolder = "%PROGRAMFILES%\\Abacus";
    second.Fields.AppMenu = "%PROGRAMSMENU%\\Abacus";
    ASSERT_TRUE(machine.Install(engine_test::ProductDraft()));
    ASSERT_TRUE(machine.Install(second));
    EXPECT_EQ(SharedCount(Library), 2u);
    EXPECT_EQ(SharedCount(Uninstaller), 2u);

    EXPECT_EQ(machine.Uninstall({LogPath, "/S"}), uninstall::exitcode::Removed);
    EXPECT_TRUE(machine.Machine().Exists(Library));
    // The first removal takes the counters from 2 to 1 and leaves the files; the second one takes
    // them to 0 and may delete.
    EXPECT_EQ(SharedCount(Library), 1u);
    EXPECT_EQ(SharedCount(Uninstaller), 1u);
    EXPECT_TRUE(machine.ScheduledDeletions().empty()) << "the other product still uses the uninstaller";

    EXPECT_EQ(machine.Uninstall({"C:\\Program Files\\Abacus\\Vantle.log", "/S"}), uninstall::exitcode::Removed);
    EXPECT_FALSE(machine.Machine().Exists(Library));
    EXPECT_EQ(Differences(before, AfterTheRestart()), Strings{});
}

// Without shared-DLL counters only the list of programs tells who still
// needs the uninstaller: it goes with the last product, in either order.
TEST_F(RoundTrip, WithoutCountersTheUninstallerGoesWithTheLastProductInEitherOrder) {
    for (bool firstFirst : {true, false}) {
        SCOPED_TRACE(firstFirst ? "first installed, first removed" : "first installed, last removed");
        // Each order needs a machine of its own, so the one of the fixture is not used here.
        UninstallMachine fresh;
        // The key of the counters is deleted before either product is installed, so no count
        // exists for the uninstaller to rely on.
        auto versions = fresh.Host().Registry.Open(
            RootKey::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion", platform::KeyAccess::ReadWrite);
        ASSERT_TRUE(versions);
        (void)(*versions)->DeleteKey("SharedDLLs");
        package::writer::PackageDraft second = engine_test::ProductDraft();
        second.Fields.ProductName = "Abacus";
        second.Fields.AppFolder = "%PROGRAMFILES%\\Abacus";
        second.Fields.AppMenu = "%PROGRAMSMENU%\\Abacus";
        ASSERT_TRUE(fresh.Install(engine_test::ProductDraft()));
        ASSERT_TRUE(fresh.Install(second));
        std::string secondLog = "C:\\Program Files\\Abacus\\Vantle.log";
        // LogPath belongs to the product installed first. The flag only swaps which of the two
        // logs is used first; the checks are the same for both orders.
        std::string one = firstFirst ? LogPath : secondLog, other = firstFirst ? secondLog : LogPath;

        EXPECT_EQ(fresh.Uninstall({one, "/S"}), uninstall::exitcode::Removed);
        EXPECT_TRUE(fresh.ScheduledDeletions().empty()) << "the other product's entry names the uninstaller";
        EXPECT_TRUE(fresh.Machine().Exists(Uninstaller));
        EXPECT_EQ(fresh.Uninstall({other, "/S"}), uninstall::exitcode::Removed);
        EXPECT_EQ(fresh.ScheduledDeletions(), Strings{Uninstaller});
    }
}

TEST_F(RoundTrip, AFileInUseIsDeletedAtTheRestart) {
    ASSERT_TRUE(machine.Install(FullProduct()));
    // Opened without any sharing, the file cannot be deleted while this handle lives. The variable
    // must therefore last until after the uninstallation.
    auto held = machine.Host().Files.OpenForWriting(App + "\\tally.exe", platform::Disposition::OpenExisting,
                                                    platform::share::None);
    ASSERT_TRUE(held);
    EXPECT_EQ(machine.Uninstall({LogPath, "/S"}), uninstall::exitcode::RestartNeeded);
    Strings scheduled = machine.ScheduledDeletions();
    // The held file comes before the uninstaller's own. The rest, such as the help file and the
    // log, is gone at once and does not wait for the restart.
    EXPECT_EQ(scheduled, (Strings{App + "\\tally.exe", Uninstaller}));
    EXPECT_FALSE(machine.Machine().Exists(App + "\\Help\\manual.HLP"));
    EXPECT_FALSE(machine.Machine().Exists(LogPath));
}

TEST_F(RoundTrip, ReleaseOneThenReleaseTwoThenNothingOfEither) {
    MachineSnapshot before = machine.Snapshot();
    ASSERT_TRUE(machine.Install(FullProduct()));
    package::writer::PackageDraft release2 = FullProduct();
    release2.Fields.ProductVersion = "2.1";
    release2.Fields.ReleaseDate = "37700";
    release2.Files[engine_test::file::Data].Data = "release 2 data";
    release2.FileTypes.pop_back();  // .cbtlx is carried in the log as the previous installation's
    ASSERT_TRUE(machine.Install(release2));
    // Installing over the same product does not count the DLL again; a count of 2 would leave it
    // behind after the one uninstallation below.
    EXPECT_EQ(SharedCount(Library), 1u);

    EXPECT_EQ(machine.Uninstall({LogPath, "/S"}), uninstall::exitcode::Removed);
    EXPECT_EQ(Differences(before, AfterTheRestart()), Strings{});
}

}  // namespace
}  // namespace uninstall_test
