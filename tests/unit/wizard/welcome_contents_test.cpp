// The welcome screen's header, caption, buttons and start-up files, built
// from header fields in memory. The headless metric makes every character 7
// pixels wide and a line 13 pixels high.
#include <gtest/gtest.h>

#include "ui/picture_files.h"
#include "tests/unit/wizard/wizard_fixture.h"
#include "wizard/url_label.h"
#include "wizard/welcome_page.h"

namespace {

using wizard_test::ProductFields;
using wizard_test::WizardWindow;

// One label of the first header line, with the left edge expected at 7 pixels a character.
struct HeaderPiece {
    std::string Caption;
    int Left;
    bool IsLink;
};

// The header fields that vary, and what they should produce. An empty string means that the field
// is absent.
struct HeaderCase {
    const char* Name;
    std::string Publisher, PublisherUrl, ProductUrl, ProductVersion;
    // Each piece starts where the one before it ends, except that the product follows a publisher
    // after one blank's width. With both links, the publisher starts at 7 + 154 = 161 and takes 13
    // * 7 = 91 pixels, so the product starts at 161 + 91 + 7 = 259, and its 12 characters put the
    // last piece at 259 + 84 = 343. Without a publisher the product moves to 161.
    std::vector<HeaderPiece> FirstLine;
    // Publisher, name and version joined by single blanks; an empty part leaves no blank behind,
    // as in "Tallyman 2.0".
    std::string ProductTitle;
};

// "This program installs " is 22 characters: 154 pixels from left 7.
const HeaderCase HeaderCases[] = {
    {"both links",
     "Brindle Works",
     "http://brindle.example",
     "http://brindle.example/tallyman",
     "2.0",
     {{"This program installs ", 7, false},
      {"Brindle Works", 161, true},
      {"Tallyman 2.0", 259, true},  // one blank's width after the publisher
      {" on your computer.", 343, false}},
     "Brindle Works Tallyman 2.0"},
    {"no publisher, no addresses",
     "",
     "",
     "",
     "2.0",
     {{"This program installs ", 7, false}, {"Tallyman 2.0", 161, false}, {" on your computer.", 245, false}},
     "Tallyman 2.0"},
    {"plain publisher, no version",
     "Brindle Works",
     "",
     "",
     "",
     {{"This program installs ", 7, false},
      {"Brindle Works", 161, false},
      {"Tallyman", 259, false},
      {" on your computer.", 315, false}},
     "Brindle Works Tallyman"},
};

// WizardWindow is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in the test base class a second time.
class WelcomeHeader : public WizardWindow, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(WelcomeHeader, FirstLineCaptionAndTitle) {
    const HeaderCase& c = GetParam();
    package::HeaderFieldValues f = ProductFields();
    f.Publisher = c.Publisher;
    f.PublisherUrl = c.PublisherUrl;
    f.ProductUrl = c.ProductUrl;
    f.ProductVersion = c.ProductVersion;
    Build(f);

    std::vector<ui::Label*> labels = AddedLabels();
    // The two extra labels are the date and the note. The check must come before the loop, which
    // indexes labels by the pieces expected.
    ASSERT_EQ(labels.size(), c.FirstLine.size() + 2);
    for (size_t i = 0; i < c.FirstLine.size(); ++i) {
        SCOPED_TRACE(c.FirstLine[i].Caption);
        EXPECT_EQ(labels[i]->Caption(), c.FirstLine[i].Caption);
        EXPECT_EQ((ui::Point{labels[i]->Left(), labels[i]->Top()}), (ui::Point{c.FirstLine[i].Left, 7}));
        // A link and a plain label look alike through ui::Label, so the type tells whether an
        // address made the piece clickable.
        EXPECT_EQ(dynamic_cast<wizard::TURLLabel*>(labels[i]) != nullptr, c.FirstLine[i].IsLink);
        EXPECT_TRUE(labels[i]->Transparent());
    }
    EXPECT_EQ(product.ProductTitle, c.ProductTitle);
    EXPECT_EQ(window.Caption(), c.ProductTitle + " Setup");
    EXPECT_EQ(app.Title(), c.ProductTitle + " Setup");
    // The hint carries the full title, so a missing publisher or version has to leave no double
    // blank here either.
    EXPECT_EQ(window.BtnInstall.Hint(), "Install " + c.ProductTitle + " on this computer now.");
}

INSTANTIATE_TEST_SUITE_P(Cases, WelcomeHeader, ::testing::ValuesIn(HeaderCases), [](const auto& info) {
    std::string name = info.param.Name;
    // GoogleTest accepts only letters, digits and underscores in these names, so "both links"
    // becomes both_links. The cast is needed because isalnum is undefined for negative char
    // values.
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST_F(WizardWindow, DateAndNoteLinesFollowTheFirstLine) {
    Build(ProductFields());
    std::vector<ui::Label*> labels = AddedLabels();
    // The date and the note are the last two labels added, so counting from the end works however
    // many pieces the first line has.
    ui::Label& date = *labels[labels.size() - 2];
    ui::Label& note = *labels.back();
    EXPECT_EQ(date.Caption(), "Released on Wednesday, March 5, 2003 ");
    // The line starts one line height below the first, 7 + 13 = 20, and the note another 13 below
    // that, at 33. The width of 37 characters includes the blank at the end of the caption.
    EXPECT_EQ(date.BoundsRect(), (ui::Rect{7, 20, 37 * 7, 13}));
    EXPECT_EQ(note.Caption(), "The counting release.");
    EXPECT_EQ((ui::Point{note.Left(), note.Top()}), (ui::Point{7, 33}));
}

TEST_F(WizardWindow, HeaderTextsShowAmpersandsAsTheyAre) {
    package::HeaderFieldValues f = ProductFields();
    f.ReleaseNote = "Counts & weighs";
    Build(f);
    EXPECT_EQ(AddedLabels().back()->Caption(), "Counts & weighs");
    // With accelerator characters on, the ampersand would be swallowed and underline the next
    // character. The width confirms this: 15 characters, the ampersand among them, make 105
    // pixels.
    EXPECT_FALSE(AddedLabels().back()->ShowAccelChar());
    EXPECT_EQ(AddedLabels().back()->Width(), 15 * 7);
}

TEST_F(WizardWindow, ButtonsTakeTheirCaptionsAndHints) {
    Build(ProductFields());
    // Caption and Hint are indexes into the text table, not the texts themselves.
    struct Expected {
        ui::Button& Button;
        int Caption, Hint;
    };
    for (const Expected& e : {Expected{window.BtnReadme, 6, 7}, Expected{window.BtnComponents, 8, 9},
                              Expected{window.BtnAdvanced, 10, 11}, Expected{window.BtnExit, 12, 13}}) {
        EXPECT_EQ(e.Button.Caption(), Text(e.Caption));
        EXPECT_EQ(e.Button.Hint(), Text(e.Hint));
    }
    EXPECT_EQ(window.BtnInstall.Caption(), Text(4));
    // BtnAbort shares its hint with BtnExit, text 13.
    EXPECT_EQ(window.BtnAbort.Hint(), Text(13));
}

// Which of the two optional buttons are missing, and where the others should then stand.
struct ColumnCase {
    const char* Name;
    bool HasReadme;
    bool RemoveComponents;
    // A full column goes down in steps of 35 from 126. Each hidden button moves those below it up
    // by one step, so without the read-me Components stands at 161, where the read-me button would
    // have been.
    std::vector<int> Tops;  // Install, Readme, Components, Advanced, Exit; -1: hidden
};

class ButtonColumn : public WizardWindow, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(ButtonColumn, KeepsNoGaps) {
    const ColumnCase& c = GetParam();
    package::HeaderFieldValues f = ProductFields();
    // An empty file name is how the header says that there is no read-me.
    if (!c.HasReadme) f.ReadmeFile.clear();
    Build(f);
    // Comes after Build, so it has to close the gap in a column that is already laid out, even if
    // the read-me button has been taken out before.
    if (c.RemoveComponents) wizard::RemoveComponentsButton(window);
    std::vector<int> tops;
    for (ui::Button* b :
         {&window.BtnInstall, &window.BtnReadme, &window.BtnComponents, &window.BtnAdvanced, &window.BtnExit})
        tops.push_back(b->Visible() ? b->Top() : -1);
    EXPECT_EQ(tops, c.Tops);
    EXPECT_EQ(window.HasReadme, c.HasReadme);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonColumn,
                         ::testing::Values(ColumnCase{"AllButtons", true, false, {126, 161, 196, 231, 266}},
                                           ColumnCase{"NoReadme", false, false, {126, -1, 161, 196, 231}},
                                           ColumnCase{"NoComponents", true, true, {126, 161, -1, 196, 231}},
                                           ColumnCase{"NeitherOne", false, true, {126, -1, -1, 161, 196}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Sets up the inputs by hand instead of through Build, as it needs its own functions for
// extracting and reading the files.
TEST_F(WizardWindow, StartupFilesAreExtractedInHeaderOrder) {
    package::HeaderFieldValues f = ProductFields();
    f.IconFile = "tally.ico";
    f.LicenseFile = "license.rtf";
    f.SupportDll = "brindle.dll";
    header.Texts = package::writer::DefaultTexts();
    header.HeaderFields = package::EncodeHeaderFields(f, false);
    product = engine::ProductIdentityOf(f);
    std::string icon = ui::IconFileOf(ui::Bitmap(32, 32, ui::clBlue));
    wizard::WelcomeInputs inputs{header,
                                 f,
                                 product,
                                 [this](const std::string& name) {
                                     // Hands out numbers in the order of the calls, starting at 0.
                                     // The icon is extracted first and so becomes number 0, the
                                     // only number for which the reading function returns any
                                     // bytes.
                                     extracted.push_back(name);
                                     return static_cast<int>(extracted.size()) - 1;
                                 },
                                 [&](int number) { return number == 0 ? icon : std::string(); },
                                 [] { return true; },
                                 wizard::EnglishLongDate,
                                 shell,
                                 nullptr};
    wizard::WelcomeScreen screen = wizard::BuildWelcomeScreen(window, inputs);
    EXPECT_EQ(extracted, (std::vector<std::string>{"tally.ico", "readme.txt", "license.rtf", "brindle.dll"}));
    // Each field must hold the number its own file was given; two swapped fields would pass the
    // check on the order above but fail here.
    EXPECT_EQ((std::vector<int>{screen.IconFile, screen.ReadmeFile, screen.LicenseFile, screen.SupportDllFile}),
              (std::vector<int>{0, 1, 2, 3}));
    // Stops when no picture was loaded, since the comparisons below would also hold between
    // missing pictures.
    ASSERT_TRUE(window.ImageIconTop.Picture());
    EXPECT_EQ(window.ImageIconBottom.Picture(), window.ImageIconTop.Picture());
    EXPECT_EQ(window.Icon(), window.ImageIconTop.Picture());
    // The welcome screen takes the header's values; it reads no field itself.
    EXPECT_EQ(header.HeaderCursor, 0u);
}

TEST_F(WizardWindow, AnIconThatIsNoPictureStopsTheShowing) {
    package::HeaderFieldValues f = ProductFields();
    f.IconFile = "tally.ico";
    header.Texts = package::writer::DefaultTexts();
    header.HeaderFields = package::EncodeHeaderFields(f, false);
    product = engine::ProductIdentityOf(f);
    // The extraction succeeds and only the content is bad, so the exception comes from decoding
    // the icon.
    wizard::WelcomeInputs inputs{header,
                                 f,
                                 product,
                                 [](const std::string&) { return 0; },
                                 [](int) { return std::string("not an icon"); },
                                 [] { return true; },
                                 wizard::EnglishLongDate,
                                 shell,
                                 nullptr};
    EXPECT_THROW(wizard::BuildWelcomeScreen(window, inputs), ui::EInvalidGraphic);
}

TEST_F(WizardWindow, AReleaseDateThatIsNoNumberStopsTheShowing) {
    package::HeaderFieldValues f = ProductFields();
    // The field should hold the date as a number. A date written out is treated as damage to the
    // package, not shown as it is.
    f.ReleaseDate = "5.3.2003";
    EXPECT_THROW(Build(f), base::EDamagedPackage);
}

TEST_F(WizardWindow, WithoutTheRightToInstallOnlyReadmeAndExitWork) {
    // Has to be set before Build, which decides then whether the buttons are enabled.
    registryWritable = false;
    wizard::WelcomeScreen screen = Build(ProductFields());
    EXPECT_FALSE(screen.CanInstall);
    for (ui::Button* b : {&window.BtnInstall, &window.BtnComponents, &window.BtnAdvanced})
        EXPECT_FALSE(sim.Inspect(*b).Enabled) << b->Caption();
    for (ui::Button* b : {&window.BtnReadme, &window.BtnExit}) EXPECT_TRUE(sim.Inspect(*b).Enabled) << b->Caption();
    std::vector<ui::Label*> labels = AddedLabels();
    // Guards the index computed below, which would wrap around with fewer than two labels.
    ASSERT_GE(labels.size(), 2u);
    ui::Label& why = *labels[labels.size() - 2];
    ui::Label& what = *labels.back();
    // The header ends at 46; a gap of 14 pixels, then the two lines.
    EXPECT_EQ(why.Caption(), Text(14));
    // The note starts at 33 and is 13 high, so the header ends at 46; 46 + 14 = 60, and the second
    // line follows at 60 + 13 = 73.
    EXPECT_EQ((ui::Point{why.Left(), why.Top()}), (ui::Point{7, 60}));
    EXPECT_EQ(what.Caption(), Text(15));
    EXPECT_EQ((ui::Point{what.Left(), what.Top()}), (ui::Point{7, 73}));
}

TEST_F(WizardWindow, DisabledButtonsStillShowTheirHints) {
    registryWritable = false;
    Build(ProductFields());
    // Windows sends no mouse messages to a disabled window, so the hint cannot depend on the
    // button receiving them itself.
    sim.MoveMouseOnto(window.BtnInstall);
    EXPECT_EQ(sim.Inspect(window.LabelHint).Text, "Install Brindle Works Tallyman 2.0 on this computer now.");
}

TEST_F(WizardWindow, ALinkShowsItsNameAndAddressOnTwoLinesInTheHintLine) {
    Build(ProductFields());
    // Label 0 is the opening text and label 1 the publisher, which is a link with the default
    // fields.
    ui::Label& publisher = *AddedLabels()[1];
    sim.MoveMouseOnto(publisher);
    // The two lines are separated by a single carriage return, without a line feed.
    EXPECT_EQ(sim.Inspect(window.LabelHint).Text, "Brindle Works\rhttp://brindle.example");
    sim.MoveMouseOnto(window.BtnExit);
    EXPECT_EQ(sim.Inspect(window.LabelHint).Text, Text(13));
    // Plain text has no hint, and moving onto it must clear the line instead of leaving the Exit
    // button's hint there.
    sim.MoveMouseOnto(*AddedLabels()[0]);
    EXPECT_EQ(sim.Inspect(window.LabelHint).Text, "");
}

}  // namespace
