// The read-me and license pages over the headless window: which read-me is
// shown and which is handed to the system, the license page's captions and
// its ways on, Back, and Print.
#include <gtest/gtest.h>

#include <map>

#include "tests/unit/wizard/wizard_fixture.h"
#include "wizard/license_page.h"

namespace {

// One path and the extension expected from it, which is lower-cased, keeps its dot and is empty
// when the file name has none.
struct ExtensionCase {
    const char* Path;
    const char* Extension;
};

class Extensions : public ::testing::TestWithParam<ExtensionCase> {};

// Compares the whole result, so a missing dot or a leftover capital fails as much as a wrong
// extension does.
TEST_P(Extensions, AreTakenFromTheFileNameAndLowerCased) {
    EXPECT_EQ(wizard::LowerCaseExtension(GetParam().Path), GetParam().Extension);
}

// The last two cases fix where the extension starts. The dot in the folder name Temp.d does not
// count, so README there gives an empty string, and archive.tar.GZ gives .gz from its last dot,
// not .tar.gz.
INSTANTIATE_TEST_SUITE_P(Cases, Extensions,
                         ::testing::Values(ExtensionCase{"C:\\Temp\\README.TXT", ".txt"},
                                           ExtensionCase{"C:\\Temp\\notes.Rtf", ".rtf"},
                                           ExtensionCase{"C:\\Temp\\page.htm", ".htm"},
                                           ExtensionCase{"C:\\Temp.d\\README", ""},
                                           ExtensionCase{"C:\\Temp\\archive.tar.GZ", ".gz"}));

// Drives a LicensePage over the window without any package. The tests put paths and bytes into
// startupFiles, call Open with their numbers and then click; what the page reports back is
// gathered in accepted and printed, what it hands to the system in shell.
class LicensePageTest : public wizard_test::WizardWindow {
protected:
    std::vector<std::string> texts = package::writer::DefaultTexts();
    // Both lookups use at(), so a number the test has not filled in throws instead of passing as
    // an empty file. The tests use 0 for the read-me and 1 for the license.
    std::map<int, std::pair<std::string, std::string>> startupFiles;  // number: path, bytes
    std::unique_ptr<wizard::LicensePage> page;
    int accepted = 0;
    std::vector<std::vector<std::string>> printed;

    // Takes file numbers, with -1 for a file the package does not have. A second call replaces the
    // page, while the counters in accepted and printed run on.
    void Open(int readme, int license) {
        page = std::make_unique<wizard::LicensePage>(
            window, wizard::LicenseSources{texts, [this](int n) { return startupFiles.at(n).first; },
                                           [this](int n) { return startupFiles.at(n).second; }, shell,
                                           [] { return uintptr_t(0x4321); }});
        page->SetFiles(readme, license);
        page->OnAccepted = [this] { ++accepted; };
        page->OnPrint = [this](const std::vector<std::string>& lines) { printed.push_back(lines); };
        // The welcome screen is not built in these tests, so the flag is set here by hand.
        window.HasReadme = readme >= 0;
        // The handler looks up page at the time of the click, so after another Open the button
        // drives the new page and not the destroyed one.
        window.BtnInstall.OnClick = [this](ui::Control&) { page->BtnInstallClick(); };
    }

    // Both controls must be visible. A half-finished change of pages, with the button hidden and
    // the hint line left or the other way round, therefore does not count as the welcome page.
    bool OnWelcomePage() { return window.BtnInstall.Visible() && window.LabelHint.Visible(); }
};

TEST_F(LicensePageTest, AReadmeWithAnUpperCaseTxtExtensionIsShownInTheWindow) {
    startupFiles[0] = {"C:\\Temp\\README.TXT", "First line\r\nSecond line"};
    Open(0, -1);
    sim.Click(window.BtnReadme);
    // No request means that the text was not also handed to the system.
    EXPECT_TRUE(shell.Requests().empty());
    EXPECT_FALSE(OnWelcomePage());
    EXPECT_TRUE(window.MemoLicense.Visible());
    EXPECT_TRUE(window.MemoLicense.Focused());
    EXPECT_TRUE(window.BtnPrint.Visible() && window.BtnBack.Visible());
    EXPECT_FALSE(window.LabelLicense.Visible() || window.BtnLicenseYes.Visible());
    // The line break is a carriage return and a line feed together, and it must split the text
    // once, with no empty line between the two.
    EXPECT_EQ(window.MemoLicense.Lines(), (std::vector<std::string>{"First line", "Second line"}));

    sim.Click(window.BtnPrint);
    // OnPrint adds one entry for each call, so a size of 1 shows that one click printed once; the
    // check also guards the index below.
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], (std::vector<std::string>{"First line", "Second line"}));

    sim.Click(window.BtnBack);
    EXPECT_TRUE(OnWelcomePage());
    EXPECT_FALSE(window.MemoLicense.Visible() || window.BtnPrint.Visible() || window.BtnBack.Visible());
}

TEST_F(LicensePageTest, AReadmeOfAnotherTypeIsOpenedByTheSystemAndTheWelcomePageStays) {
    startupFiles[0] = {"C:\\Temp\\notes.htm", "<p>Notes</p>"};
    Open(0, -1);
    shell.SetAccepted(false);  // a failure is not reported
    sim.Click(window.BtnReadme);
    // Stops here when nothing was requested, since the next line takes a reference to the first
    // element.
    ASSERT_EQ(shell.Requests().size(), 1u);
    const platform::OpenRequest& request = shell.Requests()[0];
    EXPECT_EQ(request.Verb, "open");
    EXPECT_EQ(request.Target, "C:\\Temp\\notes.htm");
    EXPECT_EQ(request.Parameters, "");
    EXPECT_EQ(request.Folder, "");
    EXPECT_TRUE(request.Maximized);
    // The owner is the value that the last function given to LicenseSources in Open returns.
    EXPECT_EQ(request.Owner, uintptr_t(0x4321));
    EXPECT_TRUE(OnWelcomePage());
    EXPECT_FALSE(window.MemoLicense.Visible());
    EXPECT_TRUE(sim.MessageBoxes().empty());
}

TEST_F(LicensePageTest, InstallShowsTheLicensePageAndAcceptingGoesOn) {
    startupFiles[1] = {"C:\\Temp\\license.txt", "Terms"};
    Open(-1, 1);
    sim.Click(window.BtnInstall);
    EXPECT_FALSE(OnWelcomePage());
    // Captions are compared with entries of the text table, 16 for the question and 17 and 18 for
    // the two answers, so the test holds whatever the default wording is.
    EXPECT_EQ(window.LabelLicense.Caption(), texts[16]);
    EXPECT_EQ(window.BtnLicenseYes.Caption(), texts[17]);
    EXPECT_EQ(window.BtnLicenseNo.Caption(), texts[18]);
    for (ui::Control* shown :
         std::initializer_list<ui::Control*>{&window.LabelLicense, &window.BtnLicenseYes, &window.BtnLicenseNo,
                                             &window.MemoLicense, &window.BtnPrint, &window.BtnBack})
        EXPECT_TRUE(shown->Visible());
    EXPECT_TRUE(window.MemoLicense.Focused());
    EXPECT_EQ(window.MemoLicense.Lines(), (std::vector<std::string>{"Terms"}));
    // Showing the license must not count as accepting it; the count rises only with the click on
    // BtnLicenseYes below.
    EXPECT_EQ(accepted, 0);

    sim.Click(window.BtnLicenseYes);
    EXPECT_EQ(accepted, 1);
    // BtnBack is left out of this list, so the test says nothing about whether it stays once the
    // license is accepted.
    for (ui::Control* hidden : std::initializer_list<ui::Control*>{
             &window.LabelLicense, &window.BtnLicenseYes, &window.BtnLicenseNo, &window.MemoLicense, &window.BtnPrint})
        EXPECT_FALSE(hidden->Visible());
}

TEST_F(LicensePageTest, BackOnTheLicensePageReturnsToTheWelcomePage) {
    startupFiles[1] = {"C:\\Temp\\license.txt", "Terms"};
    Open(-1, 1);
    sim.Click(window.BtnInstall);
    sim.Click(window.BtnBack);
    EXPECT_TRUE(OnWelcomePage());
    EXPECT_FALSE(window.LabelLicense.Visible() || window.MemoLicense.Visible() || window.BtnBack.Visible() ||
                 window.BtnLicenseYes.Visible() || window.BtnLicenseNo.Visible() || window.BtnPrint.Visible());
    // Going back is no acceptance, so the handler must not have run.
    EXPECT_EQ(accepted, 0);
}

TEST_F(LicensePageTest, WithoutALicenseInstallAndProceedGoOnAtOnce) {
    Open(-1, -1);
    sim.Click(window.BtnInstall);
    // With license number -1 the click goes straight to OnAccepted, and no license page comes up
    // in between.
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(OnWelcomePage());
    // The direct call must take the same short way as the button, which brings the count from 1 to
    // 2.
    page->ShowLicensePage(true);
    EXPECT_EQ(accepted, 2);
    EXPECT_FALSE(window.MemoLicense.Visible() || window.LabelLicense.Visible());
}

TEST_F(LicensePageTest, TheLicenseQuestionTakesTheWindowsFontAgainAfterARedSizeLine) {
    startupFiles[1] = {"C:\\Temp\\license.txt", "Terms"};
    Open(-1, 1);
    // Copies the window's font and changes only its colour, then gives it to the label as a font
    // of its own. ShowLicensePage has to drop it again, or the license question would appear in
    // red.
    ui::Font red = window.Font();
    red.Color = ui::Rgb(255, 0, 0);
    window.LabelLicense.SetFont(red);
    page->ShowLicensePage(true);
    EXPECT_TRUE(window.LabelLicense.ParentFont());
}

TEST_F(LicensePageTest, ARichTextLicenseIsShownWithoutItsMarkup) {
    // Holds a font table, a colour table and character formatting, none of which may reach the
    // lines. Each \par ends a paragraph, and the one at the end must not add an empty third line.
    startupFiles[1] = {"C:\\Temp\\license.rtf",
                       "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red200\\green0\\blue0;}"
                       "\\f0\\b Terms\\b0\\par \\cf1 in red\\par}"};
    Open(-1, 1);
    sim.Click(window.BtnInstall);
    EXPECT_TRUE(window.MemoLicense.IsRichText());
    EXPECT_EQ(window.MemoLicense.Lines(), (std::vector<std::string>{"Terms", "in red"}));
}

// Text no reader expects: shown as it is, never a crash or a hang.
TEST_F(LicensePageTest, BadLicenseTextsAreShownAsTheyAre) {
    // An empty text, two broken rich texts, bytes that are not valid UTF-8, and a text of exactly
    // the largest size allowed. The length 7 covers the three letters, the three high bytes and
    // the blank.
    const std::string cases[] = {"", "{\\rtf1 unbalanced {{{ \\par", "{\\rtf", std::string("caf\xE9 \xFF\x80", 7),
                                 std::string(wizard::MaxShownTextBytes, 'x')};
    for (const std::string& text : cases) {
        // Cuts the label short, because the last case would otherwise put its full 64 MiB into a
        // failure message. An empty text is fine here, as substr accepts position 0.
        SCOPED_TRACE(text.substr(0, 20));
        startupFiles[1] = {"C:\\Temp\\license.txt", text};
        // Each pass gets a fresh page on the same window; the click on BtnBack at the end of the
        // loop brings Install back for the next one.
        Open(-1, 1);
        sim.Click(window.BtnInstall);
        EXPECT_TRUE(window.MemoLicense.Visible());
        // Compares sizes, not texts, so that a failure does not print megabytes. A text cut at a
        // bad byte would come out shorter.
        EXPECT_EQ(window.MemoLicense.Content().size(), text.size());
        sim.Click(window.BtnBack);
    }
}

// A rich-text license with a picture in it passes a megabyte easily.
TEST_F(LicensePageTest, ALicenseOfSixteenMebibytesIsShownAndCanBeAccepted) {
    // 16 << 20 is 16777216 characters, a quarter of the limit. The letter a is a hexadecimal
    // digit, so the run is well-formed picture data.
    std::string picture = "{\\pict\\pngblip " + std::string(16 << 20, 'a') + "}";
    startupFiles[1] = {"C:\\Temp\\license.rtf", "{\\rtf1\\ansi Terms\\par " + picture + "\\par}"};
    Open(-1, 1);
    sim.Click(window.BtnInstall);
    EXPECT_TRUE(sim.MessageBoxes().empty());
    EXPECT_TRUE(window.MemoLicense.Visible());
    // Content holds the rich text as it was read, picture included, and not just the visible word.
    EXPECT_EQ(window.MemoLicense.Content().size(), startupFiles[1].second.size());
    sim.Click(window.BtnLicenseYes);
    EXPECT_EQ(accepted, 1);
}

TEST_F(LicensePageTest, ATextTooLargeToShowIsReportedAndTheWelcomePageStays) {
    // One byte over the limit, 67108864 + 1 = 67108865, which is the first number in the message
    // below. Together with the case of exactly MaxShownTextBytes above, this pins the limit from
    // both sides.
    startupFiles[0] = {"C:\\Temp\\readme.txt", std::string(wizard::MaxShownTextBytes + 1, 'x')};
    Open(0, -1);
    sim.Click(window.BtnReadme);
    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    EXPECT_EQ(sim.MessageBoxes()[0].Request.Text,
              "The file C:\\Temp\\readme.txt cannot be shown: it holds 67108865 bytes, more than the 67108864 this "
              "window shows.");
    // The size must be checked before the welcome page is hidden, or the user would be left with
    // an empty window after the message.
    EXPECT_TRUE(OnWelcomePage());
    EXPECT_FALSE(window.MemoLicense.Visible() || window.LabelLicense.Visible());
    EXPECT_EQ(accepted, 0);
}

}  // namespace
