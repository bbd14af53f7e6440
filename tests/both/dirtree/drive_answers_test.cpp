// The host's own drives asked as the directory tree asks them: under Wine
// every question goes to a worker thread of its drive (any Windows drive may
// be slow) and its answer comes back in time, the same as the system gives
// the user-interface thread; the folder dialog over them fills and follows
// what is typed. (A drive that answers late is shown natively, over a slow
// sandbox drive: Wine has no network drive whose server is gone.)
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "dirtree/dir_sel.h"
#include "dirtree/drive_answers.h"
#include "tests/support/fresh_host.h"
#include "tests/support/ui_backend.h"
#include "ui/ui.h"

namespace {

using namespace std::chrono_literals;

class DriveAnswersOnHost : public ::testing::Test {
protected:
    std::unique_ptr<test_support::FreshHost> fresh = test_support::FreshHost::Create();
    platform::Host& host = fresh->host();
    ui::Application app{test_support::MakeUiBackend()};
    std::string scratch = fresh->PathOf("Answers");

    void SetUp() override { fresh->MakeFolder(scratch + "\\Inner"); }

    static std::vector<std::string> Names(platform::Result<std::unique_ptr<platform::FolderSearch>> search) {
        std::vector<std::string> names;
        if (!search) return names;
        while (auto entry = (*search)->Next()) names.push_back(entry->Name);
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(DriveAnswersOnHost, EachQuestionGetsTheSystemsOwnAnswer) {
    // Patience enough for any working drive: nothing here is given up on.
    dirtree::DriveAnswers answers(host.Drives, app.Posted(), 10s);
    std::string root = scratch.substr(0, 3);
    platform::Drives& direct = host.Drives;
    EXPECT_EQ(answers.DriveType(root), direct.DriveType(root));
    auto volume = answers.Volume(root);
    auto expected = direct.Volume(root);
    ASSERT_EQ(volume.has_value(), expected.has_value());
    if (volume) {
        EXPECT_EQ(volume->Label, expected->Label);
        EXPECT_EQ(volume->Serial, expected->Serial);
    }
    EXPECT_EQ(answers.Attributes(scratch + "\\Inner").value_or(0), direct.Attributes(scratch + "\\Inner").value_or(0));
    EXPECT_FALSE(answers.Attributes(scratch + "\\Missing").has_value());
    EXPECT_EQ(Names(answers.Search(scratch + "\\*.*")), Names(direct.Search(scratch + "\\*.*")));
    EXPECT_EQ(answers.IconIndex(scratch, false), direct.IconIndex(scratch, false));
    EXPECT_EQ(answers.DisplayName(root), direct.DisplayName(root));
    EXPECT_FALSE(answers.Waiting(root[0]));
}

TEST_F(DriveAnswersOnHost, TheFolderDialogFillsAndFollowsTyping) {
    dirtree::TFormDirSel dialog(app, host.Drives, host.System);
    dialog.Show();
    ASSERT_NE(dialog.DirTree.GetFirstNode(), nullptr);
    dialog.Edit.SetText(scratch + "\\Inner\\New");
    dialog.EditChange();
    EXPECT_EQ(dialog.DirTree.Directory(), scratch + "\\Inner\\");
    EXPECT_FALSE(dialog.DirTree.DriveWaiting(scratch[0]));
    dialog.Hide();
}

}  // namespace
