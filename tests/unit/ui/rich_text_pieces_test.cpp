// A license cut into pieces for the rich edit reads as the whole one did.
#include <gtest/gtest.h>

#include "ui/headless/rtf_text.h"
#include "ui/rich_text_pieces.h"

namespace {

using ui::RichTextPieces;
using ui::headless::PlainTextOfRtf;

std::string Joined(const std::vector<std::string>& pieces) {
    std::string all;
    for (const auto& piece : pieces) all += piece;
    return all;
}

std::string PlainOfPieces(const std::vector<std::string>& pieces) {
    std::string all;
    for (const auto& piece : pieces) all += PlainTextOfRtf(piece);
    return all;
}

TEST(RichTextPieces, PlainTextIsCutAfterALineBreak) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "line " + std::to_string(i) + "\r\n";
    // The text is 9890 characters long (10 lines of 8, 90 of 9 and 900 of 10), so a limit of 1000
    // should give about ten pieces; asking for more than five leaves room for the exact place of
    // the cuts.
    auto pieces = RichTextPieces(text, false, 1000);
    EXPECT_GT(pieces.size(), 5u);
    EXPECT_EQ(Joined(pieces), text);
    // The last piece is left out because it ends where the text ends, not at a cut. Writing i + 1
    // < size() keeps the bound right for an empty vector too.
    for (size_t i = 0; i + 1 < pieces.size(); ++i) EXPECT_EQ(pieces[i].back(), '\n') << i;
    EXPECT_EQ(RichTextPieces("no line break at all", false, 4), std::vector<std::string>{"no line break at all"});
    EXPECT_EQ(RichTextPieces("", false, 4), std::vector<std::string>{""});
}

TEST(RichTextPieces, EveryRichPieceIsADocumentOfItsOwnWithTheOpeningAndTheFormattingInForce) {
    std::string opening =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}}{\\colortbl;\\red200\\green0\\blue0;}\n";
    std::string body;
    for (int i = 0; i < 200; ++i)
        body += "\\pard\\f" + std::to_string(i % 2) + "\\fs20 {\\b " + std::to_string(i) + ".} terms of use \\{x\\}" +
                (i == 100 ? "\\cf1 " : "") + "\\par\n";
    std::string rtf = opening + body + "}";
    auto pieces = RichTextPieces(rtf, true, 500);
    ASSERT_GT(pieces.size(), 5u);
    for (const auto& piece : pieces) {
        EXPECT_EQ(piece.substr(0, opening.size()), opening);
        EXPECT_EQ(piece.back(), '}');
    }
    EXPECT_EQ(PlainOfPieces(pieces), PlainTextOfRtf(rtf));
    // The colour chosen in paragraph 100 is in force in every later piece,
    // and the last font chosen before a piece begins is repeated in it.
    const std::string& last = pieces.back();
    // The body has \cf1 once, in paragraph 100, and the last piece starts far behind it, so
    // finding it here means that it was repeated.
    EXPECT_NE(last.find("\\cf1 "), std::string::npos);
    EXPECT_LT(last.find("\\fs20 "), last.find("\\pard", opening.size() + 10));
}

TEST(RichTextPieces, AGroupIsNeverCutAndOddDocumentsStayWhole) {
    // The \par inside the picture group is no place to cut, although the group is far longer than
    // the limit of 10. The cuts fall behind the \par after "Before" and the \par after the
    // picture, which gives three pieces with the picture whole in the second.
    std::string picture = "{\\pict\\pngblip " + std::string(5000, 'a') + "\\par}";
    std::string rtf = "{\\rtf1\\ansi Before\\par " + picture + "\\par After\\par}";
    auto pieces = RichTextPieces(rtf, true, 10);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_NE(pieces[1].find(picture), std::string::npos);
    EXPECT_EQ(PlainOfPieces(pieces), PlainTextOfRtf(rtf));
    // In RTF, \bin5 announces five raw bytes, so the five braces behind it are data and close no
    // group.
    for (const std::string odd : {"{\\rtf", "{\\rtf1 unbalanced {{{ \\par", "{\\rtf1 \\bin5 }}}}}\\par x}"}) {
        auto cut = RichTextPieces(odd, true, 1);
        EXPECT_FALSE(cut.empty()) << odd;
    }
}

}  // namespace
