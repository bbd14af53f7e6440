// A network drive whose server is gone: each question about it takes 5 s.
// The folder dialog is made and typed into while the drive has not
// answered, and both are handled before it does: the drive's worker is
// still held by the test's clock when the test looks. Then the clock moves
// on, the drive answers, and its node and the typed path fill in.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "dirtree/dir_sel.h"
#include "dirtree/drive_answers.h"
#include "tests/unit/dirtree/dirtree_fixture.h"

namespace {

using namespace dirtree;
using namespace std::chrono_literals;
using test_support::DirTreeTest;

constexpr auto kBound = 10s;  // a wait that only a broken worker reaches
// The drive waits on the test's clock, so any patience is given up on; a
// short one keeps the test short.
constexpr auto kShortPatience = 20ms;

class SlowDriveTest : public DirTreeTest {
protected:
    std::shared_ptr<platform::sandbox::TestClock> clock = std::make_shared<platform::sandbox::TestClock>();

    void SetUp() override {
        DirTreeTest::SetUp();
        Folders({"C:\\Program Files", "N:\\Data\\Sub", "N:\\Music"});
        drives.SetClock(clock);
        platform::sandbox::SandboxDrive net;
        net.Type = platform::drive::Remote;
        net.Label = "FILES";
        net.Serial = 0x4E4E;
        net.DisplayName = "files on server (N:)";
        net.AnswerAfter = 5s;
        drives.SetDrive('N', net);
    }

    // The clock moves on until the drive has answered everything it was
    // asked and the answers have reached the user-interface thread.
    void LetTheDriveAnswer(TDirTree& tree) {
        for (int round = 0; round < 50 && tree.DriveWaiting('N'); ++round) {
            clock->WaitForSleepers(1, 100ms);
            clock->Advance(5s);
            app.Posted()->WaitForPosted(100ms);
            app.RunPosted();
        }
        ASSERT_FALSE(tree.DriveWaiting('N'));
    }

    // Everything the workers were asked has been answered and told: nothing
    // of theirs still runs in the sandbox when the test ends. A worker that
    // has no more questions sleeps no more.
    void LetTheWorkersEnd() {
        for (int round = 0; round < 100 && clock->WaitForSleepers(1, 200ms); ++round) {
            clock->Advance(5s);
            app.Posted()->WaitForPosted(100ms);
            app.RunPosted();
        }
        app.RunPosted();
    }
    void TearDown() override { LetTheWorkersEnd(); }

    std::string DriveText(TDirTree& tree) { return tree.FindNodeByPath("N:\\")->Text(); }
};

TEST_F(SlowDriveTest, TheDialogIsFilledAndTypedIntoBeforeTheDriveAnswers) {
    TFormDirSel dialog(app, drives, machine->System());
    dialog.DirTree.SetDrivePatience(kShortPatience);
    dialog.Show();
    ASSERT_TRUE(dialog.DirTree.DriveWaiting('N'));
    EXPECT_EQ(DriveText(dialog.DirTree), std::string("(N:) ") + TDirTree::WaitingCaption);
    EXPECT_EQ(dialog.DirTree.Directory(), "C:\\Program Files\\");

    int changes = 0;
    dialog.Edit.OnChange = [&](ui::Control&) {
        ++changes;
        dialog.EditChange();
    };
    sim.TypeText(dialog.Edit, "N:\\Data\\Sub");
    // Typed and handled while the drive's worker still waits on the clock.
    EXPECT_EQ(changes, 1);
    EXPECT_GE(clock->Sleepers(), 1);
    EXPECT_TRUE(dialog.DirTree.DriveWaiting('N'));
    EXPECT_EQ(dialog.Edit.Text(), "N:\\Data\\Sub");
    EXPECT_EQ(dialog.DirTree.Directory(), "C:\\");  // the drive is not known yet

    LetTheDriveAnswer(dialog.DirTree);
    EXPECT_EQ(DriveText(dialog.DirTree), "files on server (N:)");
    EXPECT_EQ(dialog.DirTree.Directory(), "N:\\Data\\Sub\\");
    EXPECT_EQ(dialog.Edit.Text(), "N:\\Data\\Sub");
    EXPECT_EQ(Texts(dialog.DirTree.FindNodeByPath("N:\\")->GetFirstChild()),
              (std::vector<std::string>{"Data", "Music"}));
}

// The drive that answered late keeps its answers: the tree asks it nothing
// it already told, so going there again does not keep the tree waiting.
TEST_F(SlowDriveTest, ADriveThatAnsweredIsNotWaitedForAgain) {
    TFormDirSel dialog(app, drives, machine->System());
    dialog.DirTree.SetDrivePatience(kShortPatience);
    dialog.Show();
    dialog.DirTree.SetDirectory("N:\\");
    EXPECT_EQ(dialog.DirTree.Directory(), "C:\\");
    LetTheDriveAnswer(dialog.DirTree);
    int searches = drives.Searches();
    dialog.DirTree.SetDirectory("C:\\");
    dialog.DirTree.SetDirectory("N:\\");
    EXPECT_FALSE(dialog.DirTree.DriveWaiting('N'));
    EXPECT_EQ(dialog.DirTree.Directory(), "N:\\");
    EXPECT_EQ(drives.Searches(), searches);
}

// Closing while the drive has not answered waits for nothing; the answer
// that comes afterwards finds no tree and touches nothing of it.
TEST_F(SlowDriveTest, ClosingTheDialogWaitsForNoDrive) {
    int sleepersBefore = 0;
    {
        TFormDirSel dialog(app, drives, machine->System());
        dialog.DirTree.SetDrivePatience(kShortPatience);
        dialog.Show();
        sim.TypeText(dialog.Edit, "N:\\Music");
        ASSERT_TRUE(dialog.DirTree.DriveWaiting('N'));
        sleepersBefore = clock->Sleepers();
    }
    EXPECT_GE(sleepersBefore, 1);
    EXPECT_GE(clock->Sleepers(), 1) << "the dialog went while its drive's worker still waited";
    LetTheWorkersEnd();
    EXPECT_EQ(clock->Sleepers(), 0);
}

// The user-interface thread waits a moment for a drive that may be slow:
// an answer that comes in that moment is taken as it comes; one that does
// not leaves the drive waiting. A drive that cannot be slow is asked at once.
TEST_F(SlowDriveTest, AnAnswerInTimeIsTakenAndALateOneIsWaitedFor) {
    {
        DriveAnswers answers(drives, app.Posted(), kBound);
        std::thread mover([&] {
            clock->WaitForSleepers(1, kBound);
            clock->Advance(5s);
        });
        auto volume = answers.Volume("N:\\");
        mover.join();
        ASSERT_TRUE(volume.has_value());
        EXPECT_EQ(volume->Label, "FILES");
        EXPECT_FALSE(answers.Waiting('N'));
    }
    {
        DriveAnswers answers(drives, app.Posted(), 1ms);
        auto volume = answers.Volume("N:\\");
        ASSERT_FALSE(volume.has_value());
        EXPECT_EQ(volume.error().Code, platform::code::NotReady);
        EXPECT_TRUE(answers.Waiting('N'));
        EXPECT_EQ(answers.Volume("C:\\")->Label, "SYSTEM");
        EXPECT_FALSE(answers.Waiting('C'));
    }
}

}  // namespace
