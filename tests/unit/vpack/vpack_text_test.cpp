// Manifest text into the package's code page, and package contents out as JSON.
#ifdef COBBLE_HAVE_VPACK
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <utility>

#include "base/dos_time.h"
#include "base/windows_1252.h"
#include "package/writer/registry_block.h"
#include "tools/vpack/dump.h"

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

// Package texts are Windows-1252: the JSON dump holds them as UTF-8, so the
// bytes 0x80 to 0x9F are the characters the text dump shows, not controls.
TEST(VpackText, JsonHoldsPackageTextsAsUtf8) {
    vpack::DumpedPackage dumped;
    dumped.Contents.Header.Texts = {"Brand\x99 \x96 \x93quoted\x94 \x80 caf\xE9",
                                    std::string("a\"\\\n\x01\x7F\x81", 7)};
    nlohmann::json j = nlohmann::json::parse(vpack::DumpJson(dumped));
    EXPECT_EQ(j["DumpFormat"], vpack::JsonDumpFormat);
    EXPECT_EQ(j["Texts"][0], "Brand\u2122 \u2013 \u201Cquoted\u201D \u20AC caf\u00E9");
    EXPECT_EQ(j["Texts"][1], "a\"\\\n\x01\x7F\uFFFD");
}

// The registry block as a list of what the runtime does, and file dates and
// versions as text beside the numbers they come from.
TEST(VpackText, JsonDecodesTheRegistryBlockDatesAndVersions) {
    using package::writer::RegistryValueType;
    vpack::DumpedPackage dumped;
    package::PackageContents& c = dumped.Contents;
    c.RegistryData = package::writer::EncodeRegistryBlock({{"HKEY_CURRENT_USER",
                                                            "Software\\Caf\xE9",
                                                            {{"n", RegistryValueType::Dword, "", 7},
                                                             {"s", RegistryValueType::String, "\x80", 0},
                                                             {"b", RegistryValueType::Binary, "\x01\xFF", 0},
                                                             {"old", RegistryValueType::RemoveValue, "", 0},
                                                             {"", RegistryValueType::RemoveKey, "", 0}}}});
    c.Files.FileDates = {static_cast<int32_t>(base::PackDosDateTime({2024, 5, 1, 12, 30, 58}))};
    c.Files.FileVersions = {{0x00030004, 0x00010002}, {}};
    nlohmann::json j = nlohmann::json::parse(vpack::DumpJson(dumped));

    EXPECT_EQ(j["RegistryEntries"], nlohmann::json::parse(R"([
        {"Key": "HKEY_CURRENT_USER\\Software", "Action": "key"},
        {"Key": "HKEY_CURRENT_USER\\Software\\Caf\u00e9", "Action": "key"},
        {"Key": "HKEY_CURRENT_USER\\Software\\Caf\u00e9", "Action": "dword", "ValueName": "n", "Data": 7},
        {"Key": "HKEY_CURRENT_USER\\Software\\Caf\u00e9", "Action": "string", "ValueName": "s", "Data": "\u20ac"},
        {"Key": "HKEY_CURRENT_USER\\Software\\Caf\u00e9", "Action": "binary", "ValueName": "b", "Data": "01ff"},
        {"Key": "HKEY_CURRENT_USER\\Software\\Caf\u00e9", "Action": "remove value", "ValueName": "old"},
        {"Key": "HKEY_CURRENT_USER\\Software\\Caf\u00e9", "Action": "remove key"}
    ])"));
    EXPECT_EQ(j["FileDates"][0], c.Files.FileDates[0]);
    EXPECT_EQ(j["FileDateTimes"][0], "2024-05-01T12:30:58");
    EXPECT_EQ(j["FileVersions"][0], nlohmann::json::parse("[196612, 65538]"));
    EXPECT_EQ(j["FileVersionTexts"], nlohmann::json::parse(R"(["1.2.3.4", null])"));
}

// The release date is read as the runtime reads it: a strict day number
// counted from 30 December 1899, or no date at all.
TEST(VpackText, JsonWritesTheReleaseDateAsACalendarDate) {
    const std::pair<std::string, nlohmann::json> cases[] = {
        {"45413", "2024-05-01"}, {"0", "1899-12-30"}, {"60", "1900-02-28"}, {"61", "1900-03-01"},
        {"-1", "1899-12-29"},    {"", nullptr},       {"45413 ", nullptr},  {"1.5", nullptr},
    };
    for (const auto& [field, expected] : cases) {
        vpack::DumpedPackage dumped;
        dumped.Contents.Fields.ReleaseDate = field;
        nlohmann::json j = nlohmann::json::parse(vpack::DumpJson(dumped));
        EXPECT_EQ(j["ReleaseDate"], field);
        EXPECT_EQ(j["ReleaseDateIso"], expected) << '"' << field << '"';
    }
}

// A block that stops in the middle says where, after what it could decode.
TEST(VpackText, JsonSaysWhereARegistryBlockIsDamaged) {
    vpack::DumpedPackage dumped;
    std::string block = package::writer::EncodeRegistryBlock(
        {{"HKEY_CURRENT_USER", "Software", {{"n", package::writer::RegistryValueType::Dword, "", 7}}}});
    dumped.Contents.RegistryData = block.substr(0, block.size() - 3);
    nlohmann::json j = nlohmann::json::parse(vpack::DumpJson(dumped));
    ASSERT_EQ(j["RegistryEntries"].size(), 2u);
    EXPECT_EQ(j["RegistryEntries"][0]["Action"], "key");
    EXPECT_TRUE(j["RegistryEntries"][1].contains("DamagedAt")) << j["RegistryEntries"].dump();
}

}  // namespace
#endif
