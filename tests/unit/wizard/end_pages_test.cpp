// The pages an installation ends on, for each case of the finish flags.
#include <gtest/gtest.h>

#include "tests/support/sandbox/sandbox_machine.h"
#include "tests/unit/wizard/wizard_fixture.h"
#include "wizard/end_pages.h"

namespace {

// Shows the wizard's closing pages in a simulated window on a sandbox machine and checks what they
// display, open and restart. Each test sets the shared finish flags, shows a page through a
// context built from the fixture's members, and may then press a button. The sandbox records shell
// and restart requests for the tests to read back. A page either waits for a button or leaves by
// itself, which Closing tells apart.
constexpr const char* MenuFolder = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Tallyman";
constexpr const char* Program = "C:\\Program Files\\Tallyman\\tally.exe";

class EndPages : public wizard_test::WizardWindow {
protected:
    engine_test::SandboxMachine machine;
    package::FinishOptions finish;
    folders::SpecialFolders folders;
    // The blank first entry makes file number 1, the RunFileIndex set below, select Program.
    std::vector<std::string> installedPaths{"", Program};
    std::vector<std::string> texts = package::writer::DefaultTexts();
    int finished = 0;

    // Program is written to the sandbox because a missing file is not started. The click handler
    // builds its context anew on each press, so it sees the options as they stand at that moment.
    void SetUp() override {
        WizardWindow::SetUp();
        folders.Add("%APPMENU%", {"Start menu folder", MenuFolder, false});
        machine.Write(Program, "MZ");
        finish.RunFileIndex = 1;
        finish.RunParameters = "/first";
        window.BtnDone.OnClick = [this](ui::Control&) {
            wizard::FinishContext c = Context();
            wizard::BtnDoneClick(c);
        };
    }

    wizard::FinishContext Context() {
        // An arbitrary window handle; the request that opens the menu folder must carry it as its
        // Owner.
        return {window,         machine.Host(), [](const ui::Form&) { return uintptr_t(0x99); },
                texts,          finish,         folders,
                installedPaths, "Tallyman",     "2.0"};
    }
    void Done(bool errors = false) {
        wizard::FinishContext c = Context();
        wizard::ShowDonePage(c, errors, [this] { ++finished; });
    }
    const std::vector<platform::OpenRequest>& Opened() { return machine.Sandbox().ShellOpen().Requests(); }
    // Pending messages run first, so that a close that was only queued can take effect before the
    // check.
    bool Closing() {
        sim.ProcessPending();
        return app.Terminated() || !window.Visible();
    }
};

struct FlagCase {
    const char* Name;
    // As the cases below show, 0x01 asks for a restart, 0x02 opens the menu folder, 0x04 starts
    // the program and 0x80 keeps the page up. So 0x86 is both actions, held back until Done is
    // pressed.
    uint8_t Flags;
    bool HasMenuFolder;
    bool Waits;                          // the page stays until a button is pressed
    bool RestartNotice;                  // Restart now and later instead of Done
    std::vector<std::string> OpenedNow;  // opened as the page leaves by itself
};

class DonePage : public EndPages, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(DonePage, FollowsTheFinishFlags) {
    const FlagCase& c = GetParam();
    finish.FinishFlags = c.Flags;
    if (!c.HasMenuFolder) folders = {};
    Done();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(sim.Inspect(window.LabelDone).Visible);
    EXPECT_EQ(sim.Inspect(window.LabelDone).Text, "Tallyman 2.0 has been installed successfully.");
    EXPECT_EQ(sim.Inspect(window.BtnDone).Visible, !c.RestartNotice);
    EXPECT_EQ(sim.Inspect(window.BtnRebootNow).Visible, c.RestartNotice);
    EXPECT_EQ(sim.Inspect(window.BtnRebootLater).Visible, c.RestartNotice);
    EXPECT_EQ(sim.Inspect(window.LabelReboot).Visible, c.RestartNotice);
    // The button Enter presses has the focus.
    if (c.Waits) {
        EXPECT_TRUE((c.RestartNotice ? window.BtnRebootNow : window.BtnDone).Focused());
    }
    std::vector<std::string> opened;
    for (const auto& r : Opened()) opened.push_back(r.Target);
    // Read before Closing handles pending messages, so the actions must already have run while the
    // page was being shown.
    EXPECT_EQ(opened, c.OpenedNow);
    EXPECT_EQ(Closing(), !c.Waits);
}

// 0x07 holds both action bits next to the restart bit and still opens nothing: a wanted restart
// wins over the actions, and the page waits even without 0x80.
INSTANTIATE_TEST_SUITE_P(
    Cases, DonePage,
    ::testing::Values(FlagCase{"NoFlagsLeavesAtOnce", 0x00, true, false, false, {}},
                      FlagCase{"KeptPageWaits", 0x80, true, true, false, {}},
                      FlagCase{"KeptPageWithActionsWaits", 0x86, true, true, false, {}},
                      FlagCase{"MenuFolderOpensAsThePageLeaves", 0x02, true, false, false, {MenuFolder}},
                      FlagCase{"NoMenuFolderOpensNothing", 0x02, false, false, false, {}},
                      FlagCase{"ProgramStartsAsThePageLeaves", 0x04, true, false, false, {Program}},
                      FlagCase{"RestartWaitsWithItsNotice", 0x01, true, true, true, {}},
                      FlagCase{"RestartRunsNoActions", 0x07, true, true, true, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EndPages, DoneOpensTheMenuFolderThenStartsTheProgramThenCloses) {
    finish.FinishFlags = 0x86;
    Done();
    EXPECT_TRUE(Opened().empty());
    sim.Click(window.BtnDone);
    ASSERT_EQ(Opened().size(), 2u);
    const platform::OpenRequest& folder = Opened()[0];
    EXPECT_EQ(folder.Verb, "open");
    EXPECT_EQ(folder.Target, MenuFolder);
    EXPECT_EQ(folder.Owner, 0x99u);
    const platform::OpenRequest& program = Opened()[1];
    EXPECT_EQ(program.Verb, "");  // the default verb
    EXPECT_EQ(program.Target, Program);
    EXPECT_EQ(program.Parameters, "/first");
    EXPECT_EQ(program.Folder, "C:\\Program Files\\Tallyman\\");
    // The flags are cleared in the fixture's own options, which the context therefore refers to
    // rather than copies.
    EXPECT_EQ(finish.FinishFlags, 0);
    EXPECT_TRUE(Closing());
}

TEST_F(EndPages, AProgramThatIsNotThereIsNotStarted) {
    finish.FinishFlags = 0x04;
    installedPaths[1] = "C:\\Program Files\\Tallyman\\gone.exe";
    Done();
    EXPECT_TRUE(Opened().empty());
    // Set again, because showing the page may have used the flags up; otherwise the second check
    // could pass without testing the index.
    finish.FinishFlags = 0x04;
    finish.RunFileIndex = 7;  // no such file number
    Done();
    EXPECT_TRUE(Opened().empty());
}

TEST_F(EndPages, IgnoredErrorsAndAMissingVersionShowInTheText) {
    finish.FinishFlags = 0x80;
    Done(true);
    EXPECT_EQ(window.LabelDone.Caption(), "Tallyman 2.0 has been installed, but some errors were ignored.");
    wizard::FinishContext c = Context();
    c.ProductVersion = "";
    wizard::ShowDonePage(c, false, nullptr);
    // An empty version still leaves the blanks on both sides of its place, hence two in a row.
    EXPECT_EQ(window.LabelDone.Caption(), "Tallyman  has been installed successfully.");
}

TEST_F(EndPages, RestartNowRestartsAndEndsTheProgram) {
    struct Case {
        platform::WindowsFamily Family;
        bool Granted;
        platform::sandbox::SandboxRestart::Way Way;
    };
    using Way = platform::sandbox::SandboxRestart::Way;
    // The Nt family asks with the privilege whether or not it is granted. The sandbox lives
    // through all three passes, so the newest request is the one to check.
    for (Case c : {Case{platform::WindowsFamily::Nt, true, Way::WithPrivilege},
                   Case{platform::WindowsFamily::Nt, false, Way::WithPrivilege},
                   Case{platform::WindowsFamily::Windows, true, Way::Plain}}) {
        machine.Sandbox().System().Settings().Family = c.Family;
        machine.Sandbox().Restart().SetGranted(c.Granted);
        finish.FinishFlags = 0x01;
        Done();
        wizard::FinishContext context = Context();
        wizard::BtnRebootNowClick(context);
        EXPECT_EQ(machine.Sandbox().Restart().Requests().back(), c.Way);
        EXPECT_TRUE(app.Terminated());
    }
}

// After a finished installation these flags make a press of Done open the folder and start the
// program; after the aborted page the same press opens nothing.
TEST_F(EndPages, TheAbortedPageOnlyCloses) {
    finish.FinishFlags = 0x86;
    wizard::FinishContext c = Context();
    wizard::ShowAbortedPage(c);
    EXPECT_EQ(sim.Inspect(window.LabelDone).Text, Text(68));
    EXPECT_EQ(sim.Inspect(window.BtnDone).Text, Text(35));
    EXPECT_TRUE(sim.Inspect(window.BtnDone).Visible);
    EXPECT_TRUE(window.BtnDone.Focused());
    sim.Click(window.BtnDone);
    EXPECT_TRUE(Opened().empty());
    EXPECT_TRUE(Closing());
}

}  // namespace
