// Manifest text into the package's code page, and package bytes out as JSON.
#ifdef COBBLE_HAVE_VPACK
#include <gtest/gtest.h>

#include "base/windows_1252.h"
#include "tools/vpack/json_writer.h"

namespace {

TEST(VpackText, Utf8BecomesWindows1252OrIsRefused) {
    const struct {
        const char* Utf8;
        std::optional<std::string> Ansi;
    } cases[] = {
        {"plain", "plain"},         {"caf\xC3\xA9", "caf\xE9"},         {"\xE2\x82\xAC", "\x80"},
        {"\xC5\xB8", "\x9F"},       {"\xCE\xA9", std::nullopt},         {"\xC3", std::nullopt},
        {"\xC0\x80", std::nullopt}, {"\xF0\x9F\x98\x80", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(base::Utf8ToAnsi(c.Utf8), c.Ansi) << c.Utf8;
    for (int b = 0; b < 256; ++b) {
        std::string byte(1, static_cast<char>(b));
        bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        if (undefined) continue;
        EXPECT_EQ(base::Utf8ToAnsi(base::AnsiToUtf8(byte)), byte) << b;
    }
}

TEST(VpackText, JsonShowsEveryByteAsValidAscii) {
    vpack::JsonWriter j;
    j.BeginObject();
    j.Field("Name", std::string("a\"\\\n\x01\x7F\xE9\xFF", 8));
    j.Key("List");
    j.BeginArray(true);
    j.Number(-1);
    j.Bool(true);
    j.EndArray();
    j.Key("Empty");
    j.BeginArray();
    j.EndArray();
    j.EndObject();
    EXPECT_EQ(j.Text(),
              "{\n  \"Name\": \"a\\\"\\\\\\n\\u0001\\u007f\\u00e9\\u00ff\",\n  \"List\": [-1, true],\n"
              "  \"Empty\": []\n}\n");
}

}  // namespace
#endif
