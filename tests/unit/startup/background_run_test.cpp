// The background window through the run: made hidden with the main window,
// set up at the first showing, shown by the load sequence once the support
// DLL allowed the installation, closed with the wizard.
#include <gtest/gtest.h>

#include "tests/unit/startup/setup_fixture.h"
#include "ui/picture_files.h"

namespace {

using startup_test::SetupRun;

package::writer::PackageDraft WithBackground(package::writer::PackageDraft draft, std::string image) {
    // Switches the background record on. The draft is taken by value, so the caller's own draft is
    // unchanged and the result can go straight into Start.
    draft.BackgroundWindow = true;
    draft.Background.TopColor = ui::Rgb(0, 0, 128);
    draft.Background.TopShadow = true;
    draft.Background.TopFont = {"Arial", ui::Rgb(255, 255, 0), 20, 0};
    draft.Fields.BackgroundImage = "backdrop.bmp";
    draft.Fields.TopCaption = "Tallyman 2.0";
    draft.Fields.BottomCaption = "Brindle Works";
    draft.BackgroundImageData = std::move(image);
    return draft;
}

std::string Bitmap100() { return ui::BitmapFileOf(ui::Bitmap(100, 30, ui::clBlue)); }

TEST_F(SetupRun, TheLoadSequenceShowsTheBackgroundSetUpAtTheFirstShowing) {
    // The image has a real picture's length and content, so the load must step over exactly its
    // bytes to find the three components behind it.
    Start(WithBackground(Draft(), Bitmap100()));
    wizard::TFormBackground& background = form->Background();
    EXPECT_TRUE(background.Visible());
    EXPECT_EQ(background.StaysBehind(), form.get());
    EXPECT_EQ(background.StartColor, ui::Rgb(0, 0, 128));
    EXPECT_EQ(background.LabelTop.Caption(), "Tallyman 2.0");
    EXPECT_EQ(background.LabelTop.Left(), 142);
    EXPECT_EQ(background.LabelBottom.Caption(), "Brindle Works");
    EXPECT_EQ(background.LabelTop.Font().Name, "Arial");
    EXPECT_TRUE(sim.MessageBoxes().empty());
    // The sections behind the image were read from where it ends.
    EXPECT_EQ(form->Package().Components.size(), 3u);
}

TEST_F(SetupRun, WithoutTheRecordTheBackgroundStaysHidden) {
    Start(Draft());
    EXPECT_FALSE(form->Background().Visible());
    // Set up happens only at the first showing, so the captions of a window never shown stay
    // empty.
    EXPECT_EQ(form->Background().LabelTop.Caption(), "");
}

TEST_F(SetupRun, ADllThatRefusesNeverShowsTheBackground) {
    // Has to come before Start, because the DLL is asked during the load sequence.
    startup_test::SetDllBehaviour("AllowInstallation=0");
    Start(WithBackground(Draft(true), Bitmap100()));
    EXPECT_FALSE(form->Background().Visible());
}

// 5000 equal bytes form no picture. The user gets one message naming the file, and the window is
// shown without captions. The bytes are still passed over by their stored length, so the
// components load and the installation runs to its end.
TEST_F(SetupRun, AnImageThatIsNotAPictureIsReportedAndTheSetupGoesOnWithoutCaptions) {
    Start(WithBackground(Draft(), std::string(5000, 'B')));
    std::vector<std::string> texts = BoxTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("backdrop.bmp"), std::string::npos) << texts[0];
    EXPECT_TRUE(form->Loaded());
    EXPECT_TRUE(form->Background().Visible());
    EXPECT_EQ(form->Background().LabelTop.Caption(), "");
    EXPECT_EQ(form->Package().Components.size(), 3u);
    sim.Click(form->BtnInstall);
    EXPECT_TRUE(form->BtnDone.Visible());
}

TEST_F(SetupRun, TheBackgroundClosesWithTheWizard) {
    Start(WithBackground(Draft(), Bitmap100()));
    sim.Click(form->BtnExit);
    // Leaving the wizard ends the application too, so the background window must not stay behind
    // on the screen.
    EXPECT_TRUE(app.Terminated());
    EXPECT_FALSE(form->Background().Visible());
}

}  // namespace
