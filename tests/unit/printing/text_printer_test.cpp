// The text printer on the recording printer: tabs, word wrap, pages, the
// header and footer with their macros, OnConfirm, and the refusals and
// failures of a job.
#include <gtest/gtest.h>

#include "printing/header_macros.h"
#include "printing/tab_expansion.h"
#include "printing/text_printer.h"
#include "printing/word_wrap.h"
#include "ui/headless/recording_printer.h"

namespace {

using printing::TTextPrinter;
using ui::headless::DrawnText;

// --- Tabs and wrap ------------------------------------------------------------

TEST(Tabs, StopEveryTabSizeColumns) {
    EXPECT_EQ(printing::ExpandTabs("\t", 8), std::string(8, ' '));
    EXPECT_EQ(printing::ExpandTabs("abcd\tx", 8), "abcd    x");  // x at column 9
    // The tab after "a" fills columns 1 to 3, so "b" lands on column 4, the next multiple of the
    // tab size, and "c" on column 8.
    EXPECT_EQ(printing::ExpandTabs("a\tb\tc", 4), "a   b   c");
    // Text that ends exactly on a stop still moves on: the tab at column 8 adds eight blanks, so
    // "!" lands on column 16 and a tab is at least one blank wide.
    EXPECT_EQ(printing::ExpandTabs("abcdefgh\t!", 8), "abcdefgh        !");
    EXPECT_EQ(printing::ExpandTabs("\t\t", 1), "  ");
}

struct WrapCase {
    const char* Line;
    int Width;  // in characters: every character is one unit wide
    std::vector<std::string> Pieces;
};

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, CutsAtBlanksAndHyphensByTheWidth) {
    std::vector<std::string> output;
    int measured = 0;
    // WrapLine asks the callback for widths, so the same cutting works here in characters and in
    // the Printing tests in printer pixels.
    printing::WrapLine(
        GetParam().Line, GetParam().Width,
        [&](std::string_view text) {
            ++measured;
            return int(text.size());
        },
        output);
    EXPECT_EQ(output, GetParam().Pieces);
}

// The blank at a cut is dropped, a hyphen stays with the piece before it, and a word wider than
// the line stays whole: the 15 characters of "extraordinarily" pass a width of 5. For width 9,
// "one two three" needs 13 and "three four" needs 10, so both are cut, while "four five" needs
// exactly 9 and fits. Leading blanks are kept and are no place to cut, as " abcdefgh" shows.
INSTANTIATE_TEST_SUITE_P(Cases, Wrap,
                         ::testing::Values(WrapCase{"", 10, {""}}, WrapCase{"exactly 10", 10, {"exactly 10"}},
                                           WrapCase{"aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
                                           WrapCase{"well-known", 5, {"well-", "known"}},
                                           WrapCase{"a extraordinarily b", 5, {"a", "extraordinarily", "b"}},
                                           WrapCase{"extraordinarily", 5, {"extraordinarily"}},
                                           WrapCase{"one two three four five", 9, {"one two", "three", "four five"}},
                                           WrapCase{"ends-", 3, {"ends-"}},
                                           WrapCase{"  two blanks", 6, {"  two", "blanks"}},
                                           WrapCase{" abcdefgh", 4, {" abcdefgh"}}));

TEST(Wrap, MeasuresOnlyAroundTheGuessNotEveryPrefix) {
    std::string line;
    for (int i = 0; i < 2000; ++i) line += "word ";
    std::vector<std::string> output;
    int measured = 0;
    printing::WrapLine(
        line, 80, [&](std::string_view text) { return ++measured, int(text.size()); }, output);
    // Sixteen words of five characters fill 80 columns and a seventeenth does not fit, so 2000
    // words give 125 pieces.
    EXPECT_EQ(output.size(), 2000u / 16);
    // The limit of 6000 calls allows 48 for each of the 125 pieces. Measuring every prefix up to
    // 80 characters would take about 10000 and fail here.
    EXPECT_LT(measured, 2000 * 3) << "far more measurements than candidates near each guess";
}

// --- Macros -------------------------------------------------------------------

TEST(Macros, ReplaceEachOfTheirKindAndLeaveTheRest) {
    // The values are, in order, the date, the time, the file's date, the file's time, the file's
    // name and the page count. The page number is not among them, because ExpandMacros leaves %P
    // for InsertPageNumber to fill in on each page.
    printing::MacroValues v{"21/12/2026", "03:05", "01/05/2024", "12:00", "license.txt", "3"};
    struct Case {
        const char* Text;
        const char* Expanded;
    } cases[] = {
        {"%D %T", "21/12/2026 03:05"},
        {"%d %t", "21/12/2026 03:05"},
        {"%FD %ft %Fn", "01/05/2024 12:00 license.txt"},
        {"%N pages", "3 pages"},
        {"100%%D", "100%D"},
        {"%x%", "%x%"},
        {"%F", "%F"},
        {"%FX", "%FX"},
        {"%P of %N", "%P of 3"},
    };
    // Letters match in either case, "%%" becomes one percent sign whose next letter is then plain
    // text, and an incomplete or unknown macro such as "%F" or "%x" stays as it was written.
    for (const Case& c : cases) EXPECT_EQ(printing::ExpandMacros(c.Text, v), c.Expanded) << c.Text;
    EXPECT_EQ(printing::InsertPageNumber("%P/%p %", 7), "7/7 %");
    // The two passes run one after the other: "%%P" leaves the first as "%P", which the second
    // then takes for the page number.
    EXPECT_EQ(printing::InsertPageNumber(printing::ExpandMacros("%%P", v), 2), "2");
}

// --- Printing -----------------------------------------------------------------

class Printing : public ::testing::Test {
protected:
    // The printer must stay declared before the text printer, since members are built in that
    // order and the second is constructed with the first.
    ui::headless::RecordingPrinter printer;
    TTextPrinter text{printer, Environment()};

    static printing::PrintEnvironment Environment() {
        printing::PrintEnvironment e;
        e.ApplicationTitle = [] { return std::string("Tallyman Setup"); };
        // A fixed moment keeps the expected texts constant: the whole part is the day and the half
        // is noon. ShortTime below answers "?" for any other fraction, so a time lost on the way
        // would show in the footer.
        e.Now = [] { return 46000.5; };
        e.ShortDate = [](double d) { return "day " + std::to_string(int(d)); };
        e.ShortTime = [](double d) { return d - int(d) == 0.5 ? std::string("12:00") : std::string("?"); };
        return e;
    }

    // Pages of `slots` line slots between the margins (1 inch = 300 pixels,
    // lines 50 pixels high), text `width` pixels wide.
    void PageOf(int slots, int width = 1879) {
        // The 600 pixels are the two margins of 300, so ten slots make a page 1100 pixels high.
        printer.Caps.PhysicalHeight = 600 + slots * 50;
        printer.Caps.PhysicalWidth = 600 + width;
    }

    static std::vector<std::string> Numbered(int count) {
        std::vector<std::string> lines;
        for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
        return lines;
    }

    // This is the first job even after a second Print, so tests that print twice read the later
    // one through printer.Jobs()[1].
    const ui::headless::RecordedJob& Job() { return printer.Jobs().at(0); }
};

TEST_F(Printing, AnEmptyListOrNoPrinterIsRefusedBeforeAnyJob) {
    try {
        text.Print({}, "");
        // FAIL returns from the test, so the steps after the try block run only when Print threw
        // the expected type.
        FAIL() << "printed nothing without an error";
    } catch (const base::Exception& e) {
        EXPECT_STREQ(e.what(), "Cannot print empty text");
    }
    printer.SetPresent(false);
    try {
        text.Print({"text"}, "");
        FAIL() << "printed without a printer";
    } catch (const ui::EPrinter& e) {
        EXPECT_STREQ(e.what(), "No printer found");
    }
    // Both refusals come before the document is begun, so not even an aborted job is recorded.
    EXPECT_TRUE(printer.Jobs().empty());
}

TEST_F(Printing, OneEmptyLineIsOnePageAndTheJobIsTitledAfterTheApplication) {
    // A list with one empty line is not an empty list: the line is drawn as an empty text and
    // makes a page.
    text.Print({""}, "");
    ASSERT_EQ(printer.Jobs().size(), 1u);
    // The separator stays in the title even when the document has no name.
    EXPECT_EQ(Job().Title, "Tallyman Setup - ");
    EXPECT_TRUE(Job().Ended);
    EXPECT_FALSE(Job().Aborted);
    ASSERT_EQ(Job().Pages.size(), 1u);
    EXPECT_EQ(Job().Pages[0], (std::vector<DrawnText>{{300, 300, ui::TextAnchor::Left, ""}}));
}

TEST_F(Printing, LinesGoDownThePageAndOnToTheNext) {
    PageOf(10);
    text.Print(Numbered(23), "notes");
    // Ten lines fit on a page, so 23 lines fall into 10, 10 and 3.
    ASSERT_EQ(Job().Pages.size(), 3u);
    EXPECT_EQ(Job().Pages[0].size(), 10u);
    EXPECT_EQ(Job().Pages[2].size(), 3u);
    EXPECT_EQ(Job().Pages[1][0], (DrawnText{300, 300, ui::TextAnchor::Left, "line 11"}));
    // The tenth slot starts at 750 and ends at 800, exactly where the bottom margin of the 1100
    // pixel page begins.
    EXPECT_EQ(Job().Pages[1][9], (DrawnText{300, 300 + 9 * 50, ui::TextAnchor::Left, "line 20"}));
    EXPECT_EQ(Job().Title, "Tallyman Setup - notes");
}

TEST_F(Printing, HeaderAndFooterTakeTheFirstAndLastSlotsOfEveryPage) {
    PageOf(14);  // 14 slots: header, blank, 10 body lines, blank, footer
    text.Header = "Page %P of %N";
    text.Footer = "%FN, %D %T";
    text.HeaderAlign = printing::txaLeftJustify;
    text.FooterAlign = printing::txaRightJustify;
    int confirmedPages = 0;
    text.OnConfirm = [&](TTextPrinter&, bool& abort, int pages) {
        EXPECT_FALSE(abort);
        confirmedPages = pages;
    };
    text.Print(Numbered(23), "readme.txt");
    // The callback gets the final page count, so the whole text is laid out before the user is
    // asked.
    EXPECT_EQ(confirmedPages, 3);
    ASSERT_EQ(Job().Pages.size(), 3u);
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const auto& page = Job().Pages[size_t(p)];
        // The page count is the same on all pages, while %P is filled in anew for each one.
        EXPECT_EQ(page[0], (DrawnText{300, 300, ui::TextAnchor::Left, "Page " + std::to_string(p + 1) + " of 3"}));
        // The footer is drawn straight after the header and before the body, which is why it has
        // index 1 although it stands at the bottom, in slot 13 at Y 950.
        EXPECT_EQ(page[1],
                  (DrawnText{300 + 1879, 300 + 13 * 50, ui::TextAnchor::Right, "readme.txt, day 46000 12:00"}));
        // Slot 0 holds the header and slot 1 stays blank, so the body begins in slot 2 at Y 400.
        EXPECT_EQ(page[2].Y, 300 + 2 * 50);
        EXPECT_EQ(page[2].Text, "line " + std::to_string(p * 10 + 1));
    }
    // Twelve texts are the header, the footer and ten lines; the last page has the same two and
    // the three lines left over. Blank slots are not drawn.
    EXPECT_EQ(Job().Pages[0].size(), 12u);
    EXPECT_EQ(Job().Pages[2].size(), 5u);
}

TEST_F(Printing, AnEmptyDocumentNameHeaderPrintsNothingButKeepsItsLines) {
    PageOf(12);
    // With an empty document name this header expands to nothing.
    text.Header = "%FN";
    text.Print(Numbered(10), "");
    ASSERT_EQ(Job().Pages.size(), 1u);
    EXPECT_EQ(Job().Pages[0].size(), 10u) << "only the body lines are drawn";
    EXPECT_EQ(Job().Pages[0][0].Y, 300) << "an empty header takes no room at the top";
    // The header's two slots still count when the page is filled: 12 less 2 leaves 10 body lines,
    // so the eleventh opens a second page although the body started at the top margin.
    text.Print(Numbered(11), "");
    EXPECT_EQ(printer.Jobs()[1].Pages.size(), 2u);
}

TEST_F(Printing, AlignmentPlacesTheBodyAndSpacingWidensTheLines) {
    PageOf(10);
    text.Alignment = printing::txaCenter;
    text.LineSpacing = printing::lsSingleAndAHalf;
    text.Print({"a", "b"}, "");
    EXPECT_EQ(Job().Pages[0][1], (DrawnText{300 + 1879 / 2, 300 + 75, ui::TextAnchor::Center, "b"}));
    text.Alignment = printing::txaFull;
    text.LineSpacing = printing::lsDoubleSpace;
    text.Print({"a", "b"}, "");
    // Full justification draws from the left margin like left alignment, and double spacing moves
    // the line down by 100.
    EXPECT_EQ(printer.Jobs()[1].Pages[0][1], (DrawnText{300, 400, ui::TextAnchor::Left, "b"}));
}

TEST_F(Printing, LongLinesWrapByThePrintersWidthsOnlyWithWordWrap) {
    PageOf(10, 200);  // ten characters of 20 pixels
    text.Print({"\tx well-known words"}, "");
    std::vector<std::string> printed;
    for (const DrawnText& d : Job().Pages[0]) printed.push_back(d.Text);
    // The tab is expanded before wrapping: eight blanks and "x" take nine of the ten characters,
    // leaving no room for "well-". The next piece, "well-known", is exactly ten and stays whole.
    EXPECT_EQ(printed, (std::vector<std::string>{"        x", "well-known", "words"}));
    text.WordWrap = false;
    text.Print({"\tx well-known words"}, "");
    EXPECT_EQ(printer.Jobs()[1].Pages[0].size(), 1u);
}

TEST_F(Printing, TheMarginsComeOffThePrintersOffsets) {
    printer.Caps.OffsetX = 50;
    printer.Caps.OffsetY = 400;  // more than the top margin
    text.Print({"a"}, "");
    // The offset is subtracted from the 300 pixel margin: 300 - 50 gives 250 across, while 300 -
    // 400 would be negative and is held at 0.
    EXPECT_EQ(Job().Pages[0][0], (DrawnText{250, 0, ui::TextAnchor::Left, "a"}));
}

TEST_F(Printing, OnConfirmCancelsSilentlyWithNothingPrinted) {
    text.OnConfirm = [](TTextPrinter& sender, bool& abort, int) {
        abort = true;
        // Setting the reference shows in the sender at once, so code inside the callback can read
        // the decision from Aborted too.
        EXPECT_TRUE(sender.Aborted);
    };
    EXPECT_THROW(text.Print({"a"}, ""), base::EAbort);
    // The question comes after the document has begun but before the first line is drawn, so a
    // cancelled job exists, aborted and with an empty page.
    EXPECT_TRUE(Job().Aborted);
    EXPECT_FALSE(Job().Ended);
    EXPECT_TRUE(Job().Pages[0].empty());
    text.OnConfirm = nullptr;
    text.Print({"a"}, "");
    EXPECT_FALSE(text.Aborted) << "every Print starts afresh";
}

TEST_F(Printing, AnyErrorAfterTheDocumentBeganAbortsItAndIsPassedOn) {
    for (const char* failing : {"Caps", "TextWidth", "PrintText", "NewPage", "EndDoc"}) {
        SCOPED_TRACE(failing);
        ui::headless::RecordingPrinter faulty;
        // A page of one slot makes the second line need a new page; otherwise the fault at NewPage
        // would not be reached.
        faulty.Caps.PhysicalHeight = 600 + 50;
        faulty.Fault = [failing](const std::string& operation) {
            if (operation == failing) throw ui::EPrinter(std::string("the printer failed at ") + failing);
        };
        TTextPrinter printer(faulty, Environment());
        try {
            printer.Print({"one", "two"}, "");
            FAIL() << "no error";
        } catch (const ui::EPrinter& e) {
            EXPECT_EQ(std::string(e.what()), std::string("the printer failed at ") + failing);
        }
        // A job exists for each of the five operations, so each failure falls after the start of
        // the document. Even a failing EndDoc has to leave it aborted and not ended.
        ASSERT_EQ(faulty.Jobs().size(), 1u);
        EXPECT_TRUE(faulty.Jobs()[0].Aborted);
        EXPECT_FALSE(faulty.Jobs()[0].Ended);
    }
}

TEST_F(Printing, ALayoutNoPageCanHoldIsRefusedWithoutPrintingAnything) {
    text.TabSize = 0;
    // A tab size of 0 is refused before the document is begun, unlike the page without room
    // further down.
    EXPECT_THROW(text.Print({"a\tb"}, ""), base::Exception);
    EXPECT_TRUE(printer.Jobs().empty());

    text.TabSize = 8;
    text.Header = "h";
    text.Footer = "f";
    PageOf(4);  // four slots: header and footer leave no body line
    try {
        text.Print({"a"}, "");
        FAIL() << "printed a page without room";
    } catch (const base::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("no line fits"), std::string::npos) << e.what();
    }
    // The only job is from the second attempt: the lack of room is found after the document has
    // begun, which is then aborted before any text is drawn.
    ASSERT_EQ(printer.Jobs().size(), 1u);
    EXPECT_TRUE(Job().Aborted);
    EXPECT_TRUE(Job().Pages[0].empty());

    printer.Metrics = {0, 0};
    // Forty slots leave plenty of room for the body, so the refusal here comes from the zero
    // metrics and not from the page height.
    PageOf(40);
    EXPECT_THROW(text.Print({"a"}, ""), base::Exception);
}

TEST(PlainEnvironment, WritesDatesAndTimesPlainly) {
    printing::PrintEnvironment e = printing::PlainEnvironment("Setup");
    // Day 0 is 1899-12-30, which makes day 2 the first of January 1900, and the fraction .75 is
    // three quarters of a day, 18:00.
    EXPECT_EQ(e.ShortDate(46012.75), "2025-12-21");
    EXPECT_EQ(e.ShortTime(46012.75), "18:00");
    EXPECT_EQ(e.ShortDate(2), "1900-01-01");
    EXPECT_EQ(e.ApplicationTitle(), "Setup");
}

}  // namespace
