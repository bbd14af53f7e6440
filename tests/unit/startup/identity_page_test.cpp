// The identity page between Install and the installation: its rows for the
// asked fields, the values it exchanges with the support DLL through the four
// buffers, a refusal, Back, and the DLL's failures.
#include <gtest/gtest.h>

#include "tests/unit/startup/setup_fixture.h"

namespace {

using startup_test::SetDllBehaviour;

// Reads from the real disk, not from the sandbox, in binary mode so that a DLL image keeps its
// bytes. A file that cannot be opened gives an empty string, which Open() takes as no image given.
std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The test DLL is steered through environment variables and answers through files. Their paths are
// host paths of sandbox files, so the DLL writes to the real disk while the tests read the result
// through the machine.
class IdentityRun : public startup_test::SetupRun {
protected:
    void SetUp() override {
        SetupRun::SetUp();
        // Created empty so that DllCalls() can read the log even when the DLL has not been called.
        machine.Write("C:\\dll.log", "");
        setenv("COBBLE_TEST_DLL_LOG", machine.HostPath("C:\\dll.log").c_str(), 1);
        setenv("COBBLE_TEST_DLL_SAVED", machine.HostPath("C:\\saved.txt").c_str(), 1);
    }
    // Environment variables belong to the whole process and would otherwise reach the tests that
    // run after this one.
    void TearDown() override {
        SetupRun::TearDown();
        unsetenv("COBBLE_TEST_DLL_LOG");
        unsetenv("COBBLE_TEST_DLL_SAVED");
    }

    // The product with the test DLL, asking for the fields of `mask`, up to
    // the click on Install.
    void Open(uint8_t mask, const std::string& behaviour = "", const std::string& dllImage = "") {
        // Set before the start because the DLL is already called while the package loads, not
        // first on the identity page.
        SetDllBehaviour(behaviour);
        package::writer::PackageDraft draft = Draft(true);
        if (!dllImage.empty()) draft.SupportDllData = dllImage;
        draft.Fields.IdentityMask = mask;
        Start(draft);
        // Ends either on the identity page or, when there is no page to show, with the
        // installation already finished, as it runs inside this click.
        sim.Click(form->BtnInstall);
    }

    // Fields that are not asked for have a null entry and are skipped, so an index here counts
    // rows and not fields: with mask 0x05, Edits()[1] is the third field. Closing the page empties
    // the list, so fetch it again after each change of page.
    std::vector<ui::Edit*> Edits() const {
        std::vector<ui::Edit*> edits;
        for (ui::Edit* edit : form->Identity().IdentityEdits)
            if (edit) edits.push_back(edit);
        return edits;
    }
    std::string DllCalls() { return *machine.Read("C:\\dll.log"); }
    bool OnThePage() const { return form->BtnProceed.Visible() && form->LabelIdentity.Visible(); }
    bool Installed() const { return form->BtnDone.Visible(); }
    const std::string& Text(int item) const { return package::writer::DefaultTexts()[item]; }
};

TEST_F(IdentityRun, TheAskedFieldsGetRowsWithoutGapsAndTheOthersReachTheDllAsNil) {
    struct Case {
        // Bit 0 stands for the first field and bit 3 for the fourth. 0x05 sets bits 0 and 2 and so
        // asks for fields 1 and 3.
        uint8_t Mask;
        // Numbers of the label texts, 20, 22, 24 and 26 for the four fields; the hint of a field
        // is the text after its label.
        std::vector<int> Labels;
        // What the DLL logs about its four arguments: a digit for a buffer it was given, an
        // underscore for nil.
        const char* Asked;
    };
    // 0xF0 has none of the four field bits, yet the page opens, without rows: a mask that is not
    // zero is enough to show it.
    for (const Case& c : {Case{0x01, {20}, "1___"}, Case{0x05, {20, 24}, "1_3_"}, Case{0x0F, {20, 22, 24, 26}, "1234"},
                          Case{0xF0, {}, "____"}}) {
        SCOPED_TRACE(int(c.Mask));
        Open(c.Mask);
        ASSERT_TRUE(OnThePage());
        EXPECT_EQ(form->LabelIdentity.Caption(), Text(19));
        EXPECT_EQ((ui::Point{form->LabelIdentity.Left(), form->LabelIdentity.Top()}), (ui::Point{7, 70}));
        std::vector<ui::Edit*> edits = Edits();
        ASSERT_EQ(edits.size(), c.Labels.size());
        // Follows the expected top of the next row. It moves on by the height of an edit plus 7
        // for asked fields alone, so with 0x05 the third field comes directly below the first.
        int top = form->LabelIdentity.BoundsRect().Bottom() + 7;
        for (size_t i = 0; i < edits.size(); ++i) {
            const ui::Edit& edit = *edits[i];
            // Turns a label's text number into its field number: 24 gives (24 - 18) / 2 = 3, whose
            // label is at index 2.
            int k = (c.Labels[i] - 18) / 2;
            const ui::Label& label = *form->Identity().IdentityLabels[k - 1];
            EXPECT_EQ(edit.BoundsRect(), (ui::Rect{170, top, 334, edit.Height()}));
            EXPECT_EQ(edit.Font().Name, "Courier");
            EXPECT_EQ(edit.Font().Size, 10);
            // One less than 256, which leaves room for the terminating zero.
            EXPECT_EQ(edit.MaxLength(), 255);
            EXPECT_EQ(edit.Hint(), Text(c.Labels[i] + 1));
            EXPECT_EQ(label.Caption(), Text(c.Labels[i]));
            EXPECT_EQ(label.BoundsRect().Right(), 163);
            EXPECT_EQ(label.BoundsRect().Bottom(), edit.BoundsRect().Bottom() - 2);
            EXPECT_EQ(label.FocusControl(), &edit);
            top = edit.BoundsRect().Bottom() + 7;
        }
        if (!edits.empty()) {
            EXPECT_TRUE(edits[0]->Focused());
        }
        // The hint takes the space the rows leave over. Its height shrinks as top grows, so its
        // lower edge stays at 259 whatever the number of rows.
        EXPECT_EQ(form->LabelHint.BoundsRect(), (ui::Rect{259, top, 246, 266 - top - 7}));
        EXPECT_TRUE(form->LabelHint.Visible());
        for (ui::Button* b : {&form->BtnBack, &form->BtnProceed, &form->BtnAbort}) EXPECT_TRUE(b->Visible());
        EXPECT_NE(DllCalls().find("InitIdentity Brindle Works|Tallyman|2.0\nLoadIdentity " + std::string(c.Asked)),
                  std::string::npos)
            << DllCalls();
        form.reset();
        // Emptied so that the calls of one mask cannot satisfy the check of the next.
        machine.Write("C:\\dll.log", "");
    }
}

TEST_F(IdentityRun, ADllWithThreeOfTheFourRoutinesGetsNoPageAndTheInstallationStarts) {
    // The mask asks for two fields, but the page needs all four routines. With one missing the DLL
    // is treated as having none of them, and the three present are not called either.
    Open(0x03, "", ReadHostFile(TEST_SUPPORT_DLL_THREE_PATH));
    EXPECT_TRUE(Installed());
    EXPECT_NE(form->LabelIdentity.Caption(), Text(19));
    EXPECT_EQ(DllCalls().find("Identity"), std::string::npos) << DllCalls();
}

TEST_F(IdentityRun, WithoutAnAskedFieldOrADllThereIsNoPage) {
    // Both conditions are tested apart: first a DLL with no field asked, then a field asked
    // without a DLL.
    Open(0x00);
    EXPECT_TRUE(Installed());
    form.reset();
    package::writer::PackageDraft draft = Draft(false);
    draft.Fields.IdentityMask = 0x01;
    Start(draft);
    sim.Click(form->BtnInstall);
    EXPECT_TRUE(Installed());
}

TEST_F(IdentityRun, EnteredValuesReachSaveIdentityAndTheInstallationStarts) {
    // The values go by field position, not by row. "unused" belongs to the second field, which is
    // not asked for, so it gets no row and the second row shows "SN-1".
    Open(0x05, "LoadIdentity=Ann Smith|unused|SN-1");
    std::vector<ui::Edit*> edits = Edits();
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0]->Text(), "Ann Smith");
    EXPECT_EQ(edits[1]->Text(), "SN-1");
    sim.TypeText(*edits[1], "SN-2024-77");
    sim.Click(form->BtnProceed);
    // One line for each of the four arguments. Fields that were not asked for arrive as nil here
    // too, not as empty strings.
    EXPECT_EQ(*machine.Read("C:\\saved.txt"), "Ann Smith\n(nil)\nSN-2024-77\n(nil)\n");
    EXPECT_TRUE(Installed());
    EXPECT_FALSE(form->LabelIdentity.Visible());
    EXPECT_FALSE(form->LabelHint.Visible());
    EXPECT_TRUE(Edits().empty());
    EXPECT_TRUE(machine.Exists(std::string(engine_test::AppFolder) + "\\Vantle.log"));
}

TEST_F(IdentityRun, ARefusalKeepsThePageAndShowsTheDllsCorrections) {
    // The DLL refuses the first call and accepts the second. While refusing it writes corrected
    // values into the buffers, and the page must show these in place of what was typed.
    Open(0x03, "ValidIdentity=0,1;ValidIdentityFix=ANN SMITH|ACME");
    sim.TypeText(*Edits()[0], "ann smith");
    sim.TypeText(*Edits()[1], "acme");
    sim.Click(form->BtnProceed);
    EXPECT_TRUE(OnThePage());
    EXPECT_FALSE(Installed());
    EXPECT_EQ(Edits()[0]->Text(), "ANN SMITH");
    EXPECT_EQ(Edits()[1]->Text(), "ACME");
    // The setup adds no message of its own to a refusal.
    EXPECT_TRUE(sim.MessageBoxes().empty());
    sim.Click(form->BtnProceed);
    EXPECT_TRUE(Installed());
    EXPECT_EQ(*machine.Read("C:\\saved.txt"), "ANN SMITH\nACME\n(nil)\n(nil)\n");
}

TEST_F(IdentityRun, BackLeadsToTheWelcomePageAndTheBuffersKeepTheRefusedValues) {
    Open(0x01, "ValidIdentity=0");
    // Proceed copies the edits into the buffers before it asks the DLL, so this value stays there
    // although it is refused. The text typed after that is dropped by Back, which does not copy.
    sim.TypeText(*Edits()[0], "Refused Name");
    sim.Click(form->BtnProceed);
    sim.TypeText(*Edits()[0], "Discarded");
    sim.Click(form->BtnBack);
    EXPECT_TRUE(Edits().empty());
    EXPECT_FALSE(form->LabelIdentity.Visible());
    for (ui::Button* b : {&form->BtnBack, &form->BtnProceed, &form->BtnAbort}) EXPECT_FALSE(b->Visible());
    EXPECT_TRUE(form->BtnInstall.Visible());
    EXPECT_TRUE(form->LabelHint.Visible());
    EXPECT_EQ(form->LabelHint.BoundsRect(), (ui::Rect{259, 126, 246, 134}));
    sim.Click(form->BtnInstall);
    ASSERT_EQ(Edits().size(), 1u);
    EXPECT_EQ(Edits()[0]->Text(), "Refused Name");
    // InitIdentity and LoadIdentity again each time the page opens.
    std::string calls = DllCalls();
    // The three calls stand directly after one another, so Back itself made no call to the DLL.
    EXPECT_NE(calls.find("LoadIdentity 1___\nValidIdentity Refused Name\nInitIdentity"), std::string::npos) << calls;
}

TEST_F(IdentityRun, WithALicenseThePageFollowsTheAcceptStepAndBackReturnsToTheLicense) {
    package::writer::PackageDraft draft = Draft(true);
    draft.Fields.LicenseFile = "license.txt";
    draft.LicenseData = "Use it well.";
    draft.Fields.IdentityMask = 0x01;
    Start(draft);
    // With a license in the package, Install leads to the license first, and the identity page
    // waits for its acceptance.
    sim.Click(form->BtnInstall);
    ASSERT_TRUE(form->BtnLicenseYes.Visible());
    EXPECT_TRUE(Edits().empty());
    sim.Click(form->BtnLicenseYes);
    ASSERT_TRUE(OnThePage());
    EXPECT_FALSE(form->MemoLicense.Visible());
    sim.TypeText(*Edits()[0], "Ann");
    sim.Click(form->BtnBack);
    EXPECT_TRUE(Edits().empty());
    EXPECT_TRUE(form->BtnLicenseYes.Visible());
    EXPECT_TRUE(form->MemoLicense.Visible());
    EXPECT_FALSE(form->BtnInstall.Visible());
    sim.Click(form->BtnLicenseYes);
    ASSERT_EQ(Edits().size(), 1u);
    EXPECT_EQ(Edits()[0]->Text(), "");  // Back discarded the edit; the buffer was never written
    sim.Click(form->BtnProceed);
    EXPECT_TRUE(Installed());
}

TEST_F(IdentityRun, LoadIdentityOverwritesWhatTheBuffersHeldWhenThePageReopens) {
    Open(0x01, "ValidIdentity=0");
    sim.TypeText(*Edits()[0], "Refused Name");
    sim.Click(form->BtnProceed);
    sim.Click(form->BtnBack);
    // Changed while the form is open: the DLL looks up its behaviour at each call, so the reopened
    // page gets the new answer. It replaces the "Refused Name" that the buffer still held.
    SetDllBehaviour("LoadIdentity=Loaded");
    sim.Click(form->BtnInstall);
    EXPECT_EQ(Edits()[0]->Text(), "Loaded");
}

TEST_F(IdentityRun, AValueOf255CharactersFillsTheBufferWithItsTerminatingZero) {
    Open(0x01);
    // Typing stops at the edit's limit, so 45 of the 300 characters are lost before a buffer is
    // involved.
    sim.TypeText(*Edits()[0], std::string(300, 'v'));
    EXPECT_EQ(Edits()[0]->Text().size(), 255u);
    sim.Click(form->BtnProceed);
    const auto& buffer = form->Identity().IdentityBuffers[0];
    EXPECT_EQ(std::string(buffer.data()), std::string(255, 'v'));
    // The 255 characters fill positions 0 to 254, which leaves position 255 for the zero.
    EXPECT_EQ(buffer[255], '\0');
    EXPECT_EQ(*machine.Read("C:\\saved.txt"), std::string(255, 'v') + "\n(nil)\n(nil)\n(nil)\n");
}

TEST_F(IdentityRun, ABufferLeftWithoutATerminatingZeroIsReadUpTo255Characters) {
    // 0x09 asks for fields 1 and 4, which gives two rows. Reading must stop at 255 characters by
    // itself, as there is no zero in the buffer to end it.
    Open(0x09, "LoadIdentity=unterminated");
    ASSERT_EQ(Edits().size(), 2u);
    for (ui::Edit* edit : Edits()) EXPECT_EQ(edit->Text(), std::string(255, 'U'));
}

TEST_F(IdentityRun, AFaultInsideValidIdentityIsOneMessageAndThePageStays) {
    // A crash in the check counts as a refusal: nothing is saved or installed, and the entry stays
    // for another try.
    Open(0x01, "ValidIdentity=crash");
    sim.TypeText(*Edits()[0], "Ann");
    sim.Click(form->BtnProceed);
    std::vector<std::string> texts = BoxTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(
        texts[0].starts_with("An error occurred while calling the routine ValidIdentity() in the support "
                             "DLL: \r"))
        << texts[0];
    EXPECT_TRUE(OnThePage());
    EXPECT_FALSE(Installed());
    EXPECT_EQ(Edits()[0]->Text(), "Ann");
}

TEST_F(IdentityRun, FaultsInTheOtherRoutinesAreReportedAndTheStepGoesOn) {
    for (const char* routine : {"InitIdentity", "LoadIdentity"}) {
        SCOPED_TRACE(routine);
        // Boxes add up over both rounds, so the count is compared with the one from before this
        // start.
        size_t before = BoxTexts().size();
        Open(0x01, std::string(routine) + "=crash");
        ASSERT_EQ(BoxTexts().size(), before + 1);
        EXPECT_NE(BoxTexts().back().find(std::string(routine) + "()"), std::string::npos);
        EXPECT_TRUE(OnThePage());
        EXPECT_EQ(Edits().size(), 1u);
        form.reset();
    }
}

TEST_F(IdentityRun, AFaultInsideSaveIdentityIsReportedAndTheInstallationStartsAnyway) {
    // By now ValidIdentity has accepted the values. A fault while saving them is reported but no
    // longer holds up the installation, unlike a fault in the check itself.
    Open(0x01, "SaveIdentity=crash");
    sim.Click(form->BtnProceed);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("SaveIdentity()"), std::string::npos);
    EXPECT_TRUE(Installed());
}

}  // namespace
