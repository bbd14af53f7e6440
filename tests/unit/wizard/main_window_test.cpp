// The window as designed: every control at its place, shown or hidden as the
// window opens, of the window class a screen reader sees, in tab order.
#include <gtest/gtest.h>

#include "tests/unit/wizard/wizard_fixture.h"

namespace {

using wizard_test::WizardWindow;

// One row of the design: a control and what the system should report about it when the window has
// just opened.
struct Designed {
    const char* Name;
    // A function and not a reference, because the table exists before any window does; each test
    // applies it to its own window.
    ui::Control& (*Of)(wizard::MainWindow&);
    const char* ClassName;
    ui::Rect Bounds;
    bool Visible;
};

// Fills the first two fields of a row from one word: the name as text for failure messages, and a
// lambda that returns the member. The lambda captures nothing, which is what lets it convert to
// the plain function pointer in Designed.
#define CONTROL(name) #name, [](wizard::MainWindow& w) -> ui::Control& { return w.name; }

// Bounds are left, top, width and height. The welcome buttons stand 35 pixels apart, 29 of height
// and 6 of gap, so 126 is followed by 161. Rows may share a place, as BtnExit and BtnBack do at
// 49, 266, because they belong to different pages and only one of them is visible at the start.
// Many right edges meet at 505, for example 7 + 498 and 399 + 106.
const Designed Table[] = {
    {CONTROL(ImageIconTop), "Static", {473, 7, 32, 32}, true},
    {CONTROL(ImageIconBottom), "Static", {7, 265, 32, 32}, true},
    {CONTROL(LabelHint), "Static", {259, 126, 246, 134}, true},
    {CONTROL(LabelDone), "Static", {7, 112, 498, 15}, false},
    {CONTROL(LabelReboot), "Static", {7, 147, 498, 15}, false},
    {CONTROL(MemoLicense), "RichEdit20A", {7, 7, 498, 238}, false},
    {CONTROL(TreeComponents), "SysTreeView32", {7, 7, 498, 182}, false},
    {CONTROL(MemoComponent), "Edit", {7, 190, 498, 56}, false},
    {CONTROL(BtnInstall), "Button", {49, 126, 200, 29}, true},
    {CONTROL(BtnReadme), "Button", {49, 161, 200, 29}, true},
    {CONTROL(BtnComponents), "Button", {49, 196, 200, 29}, true},
    {CONTROL(BtnAdvanced), "Button", {49, 231, 200, 29}, true},
    {CONTROL(BtnExit), "Button", {49, 266, 200, 29}, true},
    {CONTROL(BtnBack), "Button", {49, 266, 106, 29}, false},
    {CONTROL(BtnPrint), "Button", {182, 266, 43, 29}, false},
    {CONTROL(BtnLicenseYes), "Button", {252, 266, 120, 29}, false},
    {CONTROL(BtnProceed), "Button", {287, 266, 106, 29}, false},
    {CONTROL(BtnLicenseNo), "Button", {385, 266, 120, 29}, false},
    {CONTROL(BtnAbort), "Button", {399, 266, 106, 29}, false},
    {CONTROL(CheckComponentsDetail), "Button", {161, 273, 120, 17}, false},
    {CONTROL(BtnDone), "Button", {196, 140, 120, 29}, false},
    {CONTROL(BtnRebootNow), "Button", {129, 175, 120, 29}, false},
    {CONTROL(BtnRebootLater), "Button", {262, 175, 120, 29}, false},
};

TEST_F(WizardWindow, EveryControlStandsWhereItWasDesigned) {
    // The client size belongs to the design as much as the controls do: the lowest buttons end at
    // 266 + 29 = 295, which leaves 7 pixels below them.
    EXPECT_EQ(window.ClientWidth(), 511);
    EXPECT_EQ(window.ClientHeight(), 302);
    for (const Designed& d : Table) {
        SCOPED_TRACE(d.Name);
        // Asks the simulated system and not the control object, so a value that was set but did
        // not reach the window is noticed.
        ui::WindowFacts facts = sim.Inspect(d.Of(window));
        EXPECT_EQ(facts.ClassName, d.ClassName);
        EXPECT_EQ(facts.Bounds, d.Bounds);
        EXPECT_EQ(facts.Visible, d.Visible);
    }
    // The labels that size themselves to their text stand at their corner.
    EXPECT_EQ((ui::Point{window.LabelLicense.Left(), window.LabelLicense.Top()}), (ui::Point{7, 247}));
    EXPECT_EQ((ui::Point{window.LabelIdentity.Left(), window.LabelIdentity.Top()}), (ui::Point{7, 70}));
}

// The order is compared whole, hidden controls included, since pages shown later rely on it too. A
// control that is added, dropped or moved fails the test. The two images and the labels do not
// take part.
TEST_F(WizardWindow, TabOrderFollowsTheDesign) {
    std::vector<ui::Control*> expected = {&window.BtnInstall,
                                          &window.BtnReadme,
                                          &window.BtnComponents,
                                          &window.BtnAdvanced,
                                          &window.BtnExit,
                                          &window.MemoLicense,
                                          &window.TreeComponents,
                                          &window.MemoComponent,
                                          &window.BtnBack,
                                          &window.BtnPrint,
                                          &window.BtnLicenseYes,
                                          &window.BtnLicenseNo,
                                          &window.CheckComponentsDetail,
                                          &window.BtnProceed,
                                          &window.BtnAbort,
                                          &window.BtnDone,
                                          &window.BtnRebootNow,
                                          &window.BtnRebootLater};
    EXPECT_EQ(window.TabList(), expected);
}

// The glyph-only Print button still has a name for screen readers (its
// window text) and a hint for the hint line.
TEST_F(WizardWindow, ThePrintButtonHasANameAndAHint) {
    // Inspect reads the text that the window itself carries, which is where a screen reader looks.
    EXPECT_EQ(sim.Inspect(window.BtnPrint).Text, "Print");
    EXPECT_FALSE(window.BtnPrint.Glyph().Empty());
    EXPECT_EQ(window.BtnPrint.Hint(), "Print this text on the default printer.");
}

TEST_F(WizardWindow, EnterPressesInstallOnTheWelcomePage) {
    // Checked on both sides: the window names the button that Enter presses, and the button's own
    // window must be marked as the default one.
    EXPECT_EQ(window.DefaultButton(), &window.BtnInstall);
    EXPECT_TRUE(sim.Inspect(window.BtnInstall).Default);
}

TEST_F(WizardWindow, FixedCaptionsComeFromTheTextTable) {
    // Long enough for each index used below; the other entries stay empty. The four texts differ
    // from one another, so a caption taken from a neighbouring index would show.
    std::vector<std::string> texts(75);
    texts[28] = "< Zurück";
    texts[29] = "Weiter >";
    texts[30] = "Abbrechen";
    texts[38] = "Einzelheiten";
    window.SetFixedCaptions(texts);
    EXPECT_EQ(sim.Inspect(window.BtnBack).Text, "< Zurück");
    EXPECT_EQ(sim.Inspect(window.BtnProceed).Text, "Weiter >");
    EXPECT_EQ(sim.Inspect(window.BtnAbort).Text, "Abbrechen");
    EXPECT_EQ(sim.Inspect(window.CheckComponentsDetail).Text, "Einzelheiten");
    // Thirty texts end at index 29. Those for BtnBack and BtnProceed are there, but number 30 for
    // BtnAbort is not, and the short table must throw instead of being read past its end.
    EXPECT_THROW(window.SetFixedCaptions(std::vector<std::string>(30)), base::EListError);
}

}  // namespace
