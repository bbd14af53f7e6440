// The built-in text table: complete, and every format item takes exactly the
// arguments the runtime passes it.
#include <gtest/gtest.h>

#include "base/format.h"
#include "package/header.h"
#include "package/writer/writer.h"

namespace {

using package::writer::DefaultTexts;
using package::writer::TextArguments;

TEST(WriterTexts, TheDefaultTableFillsEveryRole) {
    const std::vector<std::string>& texts = DefaultTexts();
    ASSERT_EQ(texts.size(), static_cast<size_t>(package::TextItemCount));
    // Anchors, so that an empty role table cannot pass: the space line, the volume prompt.
    ASSERT_EQ(TextArguments(37), "sd");
    ASSERT_EQ(TextArguments(50), "d");
    for (int i = 0; i < package::TextItemCount; ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        const std::string& text = texts[static_cast<size_t>(i)];
        EXPECT_EQ(text.empty(), i == 39 || i == 71);  // the two the runtime never uses
        EXPECT_EQ(text.find_first_of(std::string("\r\n\0", 3)), std::string::npos);
        std::string_view kinds = TextArguments(i);
        if (kinds.empty()) continue;
        // Every argument is used, in order and with its kind.
        std::string first = kinds[0] == 's' ? "<first>" : "1111";
        std::string second = kinds.size() > 1 ? (kinds[1] == 's' ? "<second>" : "2222") : "";
        auto arg = [](char kind, const std::string& value) -> base::FormatArg {
            if (kind == 's') return value;
            return std::stoll(value);
        };
        std::string out = kinds.size() == 1 ? base::Format(text, {arg(kinds[0], first)})
                                            : base::Format(text, {arg(kinds[0], first), arg(kinds[1], second)});
        size_t at = out.find(first);
        EXPECT_NE(at, std::string::npos) << out;
        if (!second.empty()) {
            EXPECT_NE(out.find(second, at), std::string::npos) << out;
        }
    }
}

}  // namespace
