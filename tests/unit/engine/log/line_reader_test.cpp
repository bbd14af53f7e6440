// Reading a log line by line: every kind of line end, line ends across the
// chunks the text is read in, and a line too long to be a log's.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "engine/log/line_reader.h"
#include "tests/support/memory_files.h"

namespace {

std::vector<std::string> AllLines(engine::LineSource& source) {
    std::vector<std::string> lines;
    while (auto line = source.Next()) lines.push_back(*line);
    return lines;
}

std::vector<std::string> LinesOf(const std::string& text) {
    engine::TextLines source(text);
    return AllLines(source);
}

TEST(LogLines, EveryLineEndEndsALine) {
    struct Case {
        std::string Text;
        std::vector<std::string> Lines;
    } cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc\r\n", {"a", "b", "c"}},
        {"a\r\n\r\nb\n", {"a", "", "b"}},
        {"a\n\rb\r", {"a", "", "b"}},
        {"a\r", {"a"}},
        {std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
    };
    for (const Case& c : cases) EXPECT_EQ(LinesOf(c.Text), c.Lines) << c.Text;
}

TEST(LogLines, ALineEndAcrossTwoChunksIsOneLineEnd) {
    const std::string head(engine::LogChunkSize - 1, 'x');
    EXPECT_EQ(LinesOf(head + "\r\ny\r\n"), (std::vector<std::string>{head, "y"}));
    EXPECT_EQ(LinesOf(head + "\ry\r\n"), (std::vector<std::string>{head, "y"}));
    EXPECT_EQ(LinesOf(head + "\r"), (std::vector<std::string>{head}));
    const std::string longer(3 * engine::LogChunkSize + 17, 'z');
    EXPECT_EQ(LinesOf("a\r\n" + longer + "\r\nb\n"), (std::vector<std::string>{"a", longer, "b"}));
}

// A log cut inside a line ("config.ini.default" cut to "config.ini") must
// not name another file: what follows the last line end is not a line.
TEST(LogLines, TextBehindTheLastLineEndIsNotALine) {
    const std::string head(engine::LogChunkSize - 3, 'x');
    struct Case {
        std::string Text;
        std::vector<std::string> Lines;
    } cases[] = {
        {"C:\\App\\config.ini", {}},
        {"a\r\nC:\\App\\config.ini", {"a"}},
        {"a\rb", {"a"}},
        {head + "\r\n" + std::string(engine::LogChunkSize + 5, 'y'), {head}},
    };
    for (const Case& c : cases) EXPECT_EQ(LinesOf(c.Text), c.Lines) << c.Text.substr(0, 40);
}

TEST(LogLines, AFileIsReadTheSameWay) {
    test_support::MemoryFileSystem files;
    std::string text = "; comment\r\n1\r\n" + std::string(engine::LogChunkSize, 'p') + "\r\nlast";
    files.Put("C:\\App\\Vantle.log", text);
    auto file = files.OpenRead("C:\\App\\Vantle.log");
    ASSERT_TRUE(file);
    engine::FileLines source(**file);
    EXPECT_EQ(AllLines(source), LinesOf(text));
}

TEST(LogLines, ALineLongerThanAnyLogsEndsTheReadingWithAMessage) {
    const std::string text = "ok\r\n" + std::string(engine::MaxLogLineLength + engine::LogChunkSize + 1, 'x');
    engine::TextLines source(text, "C:\\App\\Vantle.log");
    EXPECT_EQ(source.Next(), "ok");
    try {
        source.Next();
        FAIL() << "no exception";
    } catch (const base::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("C:\\App\\Vantle.log"), std::string::npos) << e.what();
    }
}

}  // namespace
