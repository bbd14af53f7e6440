// The plain text of rich text, as the headless rich edit shows it.
#include <gtest/gtest.h>

#include "ui/headless/rtf_text.h"

namespace {

// Feeds short rich texts to PlainTextOfRtf and compares the plain text that is left.
TEST(RtfText, KeepsTheTextAndDropsTheFormatting) {
    struct Case {
        std::string rtf;
        std::string text;
    } cases[] = {
        {R"({\rtf1\ansi Hello \b world\b0.})", "Hello world."},
        {R"({\rtf1{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red255\green0\blue0;}\f0 Text})", "Text"},
        {R"({\rtf1 one\par two\line three})", "one\r\ntwo\r\nthree"},
        {R"({\rtf1 a\tab b})", "a\tb"},
        {R"({\rtf1 caf\'e9 \{braces\} \\ slash})", "caf\xe9 {braces} \\ slash"},
        {R"({\rtf1{\*\generator Writer;}{\info{\title Secret}}Body})", "Body"},
        {R"({\rtf1 x\u8364? y})", "x? y"},
        {"{\\rtf1 cut short \\'e", "cut short "},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::headless::PlainTextOfRtf(c.rtf), c.text) << c.rtf;
}

}  // namespace
