// The sandbox registry written out as a regedit file and read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/sandbox/regedit_text.h"

namespace {

using platform::RootKey;
using platform::sandbox::ExportRegedit;
using platform::sandbox::ImportRegedit;
using platform::sandbox::SandboxRegistry;
using namespace std::string_literals;

TEST(RegeditText, WritesEveryKeyAndTypeInRegeditForm) {
    SandboxRegistry registry;
    // Creating a key creates its missing parents too, and each of them gets a section of its own
    // in the export, even without values.
    auto key = registry.Create(RootKey::CurrentUser, "Software\\Maker\\Product");
    ASSERT_TRUE(key);
    // The empty name stands for the key's default value, which the file writes as @ without
    // quotes.
    ASSERT_TRUE((*key)->SetString("", "default"));
    ASSERT_TRUE((*key)->SetString("Path", "C:\\Program Files\\Say \"hi\""));
    ASSERT_TRUE((*key)->SetDword("Count", 10));
    ASSERT_TRUE((*key)->SetBinary("Data", "\x01\x02\xff"s));
    // The s suffix builds the string with its full length; a plain literal would end at the first
    // zero and lose both of them.
    ASSERT_TRUE((*key)->SetValue("List", {platform::regtype::MultiSz, "a\0\0"s}));
    // Classes root is no separate tree: the key appears in the export under
    // HKEY_LOCAL_MACHINE\Software\Classes.
    ASSERT_TRUE(registry.Create(RootKey::ClassesRoot, ".abc"));
    // The comparison is exact, order included. Values come out sorted by name, not as they were
    // set: Path was set before Count, Data and List but is written last.
    EXPECT_EQ(ExportRegedit(registry),
              "REGEDIT4\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\Software]\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Classes]\r\n\r\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Classes\\.abc]\r\n\r\n"
              "[HKEY_CURRENT_USER\\Software]\r\n\r\n"
              "[HKEY_CURRENT_USER\\Software\\Maker]\r\n\r\n"
              "[HKEY_CURRENT_USER\\Software\\Maker\\Product]\r\n"
              "@=\"default\"\r\n"
              "\"Count\"=dword:0000000a\r\n"
              "\"Data\"=hex:01,02,ff\r\n"
              "\"List\"=hex(7):61,00,00\r\n"
              "\"Path\"=\"C:\\\\Program Files\\\\Say \\\"hi\\\"\"\r\n\r\n");
}

TEST(RegeditText, ReadsBackWhatItWrote) {
    SandboxRegistry first;
    auto key = first.Create(RootKey::LocalMachine, "Software\\Odd");
    ASSERT_TRUE(key);
    // This value and the next two do not have the usual shape of their type: a text without its
    // final zero, a text with a zero inside, and a dword of two bytes instead of four.
    ASSERT_TRUE((*key)->SetValue("NoZero", {platform::regtype::Sz, "abc"s}));
    ASSERT_TRUE((*key)->SetValue("Inner", {platform::regtype::Sz, "a\0b\0"s}));
    ASSERT_TRUE((*key)->SetValue("Short", {platform::regtype::Dword, "\x01\x02"s}));
    ASSERT_TRUE((*key)->SetString("Quote\"d", "back\\slash"));
    std::string text = ExportRegedit(first);
    SandboxRegistry second;
    ASSERT_TRUE(ImportRegedit(second, text));
    // Writing the second registry out again compares every key, name and value at once, so the
    // checks below need to cover only a few.
    EXPECT_EQ(ExportRegedit(second), text);
    // Opened in lower case although created as Software\Odd: key names are found regardless of
    // case, and so is the value name "inner" below.
    auto odd = second.Open(RootKey::LocalMachine, "software\\odd", platform::KeyAccess::Query);
    ASSERT_TRUE(odd);
    EXPECT_EQ((*odd)->QueryValue("inner", 100)->Data, "a\0b\0"s);
    // Set without a final zero, the text has one when it is read back.
    EXPECT_EQ((*odd)->QueryValue("NoZero", 100)->Data, "abc\0"s);
    EXPECT_EQ((*odd)->QueryValue("Short", 100)->Type, platform::regtype::Dword);
}

// Texts and names with line breaks stay on their line: each value is one
// line of the file, and reads back as it was.
TEST(RegeditText, LineBreaksInTextsAndNamesReadBack) {
    SandboxRegistry first;
    auto key = first.Create(RootKey::CurrentUser, "Software\\Notes");
    ASSERT_TRUE(key);
    // The row Escapes holds a real backslash followed by the letter n. In the file it must become
    // two backslashes and n, since a single backslash and n stands for a line feed and would read
    // back as a break.
    const struct {
        std::string Name, Text;
    } values[] = {
        {"Windows", "first line\r\nsecond line"},
        {"Unix", "a\nb\n"},
        {"Alone", "\r"},
        {"Escapes", "C:\\new\\raw \\n is not a break"},
        {"two\r\nlines", "named over two lines"},
    };
    for (const auto& v : values) ASSERT_TRUE((*key)->SetString(v.Name, v.Text));
    std::string text = ExportRegedit(first);
    EXPECT_NE(text.find("\"Windows\"=\"first line\\r\\nsecond line\"\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"two\\r\\nlines\"=\"named over two lines\"\r\n"), std::string::npos) << text;

    SandboxRegistry second;
    auto imported = ImportRegedit(second, text);
    ASSERT_TRUE(imported) << imported.error();
    auto notes = second.Open(RootKey::CurrentUser, "Software\\Notes", platform::KeyAccess::Query);
    ASSERT_TRUE(notes);
    for (const auto& v : values) {
        auto read = (*notes)->QueryValue(v.Name, 1000);
        ASSERT_TRUE(read) << v.Name;
        EXPECT_EQ(read->Type, platform::regtype::Sz);
        // The stored data includes the final zero, so "a\nb\n" reads back as five bytes.
        EXPECT_EQ(read->Data, v.Text + '\0') << v.Name;
    }
    EXPECT_EQ(ExportRegedit(second), text);
}

TEST(RegeditText, ReadsRegeditsOwnLineContinuations) {
    SandboxRegistry registry;
    // The backslash at the end of a line and the indentation of the next one both drop out, giving
    // hex:01,02,03,04. Bare line feeds, blank lines and comments are accepted too, though the
    // export writes none of the bare ones.
    ASSERT_TRUE(ImportRegedit(registry,
                              "REGEDIT4\n\n; a comment\n[HKEY_CURRENT_USER\\Software\\X]\n"
                              "\"Long\"=hex:01,02,\\\n  03,04\n\"n\"=dword:FFFFFFFF\n"));
    auto key = registry.Open(RootKey::CurrentUser, "Software\\X", platform::KeyAccess::Query);
    ASSERT_TRUE(key);
    EXPECT_EQ((*key)->QueryValue("Long", 100)->Data, "\x01\x02\x03\x04"s);
    // The largest dword, in upper case digits, where the export writes lower case ones.
    EXPECT_EQ(*platform::QueryDword(**key, "n"), 0xFFFFFFFFu);
}

TEST(RegeditText, NamesTheLineItCannotRead) {
    // Lines count from 1 with the REGEDIT4 line as the first, and the message quotes the line at
    // fault. An empty text has no line to quote, so its message carries no number. A dword of two
    // digits is refused, not padded.
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"[HKEY_CURRENT_USER\\X]\n", "registry file line 1: expected REGEDIT4: [HKEY_CURRENT_USER\\X]"},
        {"REGEDIT4\n[HKEY_NOWHERE\\X]\n", "registry file line 2: unknown root key: [HKEY_NOWHERE\\X]"},
        {"REGEDIT4\n\"a\"=\"b\"\n", "registry file line 2: value outside a key: \"a\"=\"b\""},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"a\"=dword:12\n", "registry file line 3: bad value data: \"a\"=dword:12"},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"a\"=hex:1g\n", "registry file line 3: bad value data: \"a\"=hex:1g"},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\X\n", "registry file line 2: unclosed key name: [HKEY_CURRENT_USER\\X"},
        {"", "registry file: expected REGEDIT4"},
    };
    for (const Case& c : cases) {
        // A fresh registry for each row, so nothing an earlier text managed to import before its
        // error carries over.
        SandboxRegistry registry;
        auto imported = ImportRegedit(registry, c.text);
        ASSERT_FALSE(imported) << c.text;
        EXPECT_EQ(imported.error(), c.message);
    }
}

TEST(RegeditText, FilesOnTheHost) {
    // The process id keeps test runs that share the temporary folder from writing to the same
    // file.
    auto path = std::filesystem::temp_directory_path() / ("cobble-regedit-" + std::to_string(::getpid()) + ".reg");
    SandboxRegistry first;
    ASSERT_TRUE(first.Create(RootKey::CurrentUser, "Software\\Saved"));
    ASSERT_TRUE(platform::sandbox::SaveRegeditFile(first, path));
    SandboxRegistry second;
    ASSERT_TRUE(platform::sandbox::LoadRegeditFile(second, path));
    EXPECT_EQ(ExportRegedit(second), ExportRegedit(first));
    // Cleans up and at the same time sets up the next check, which needs a path where no file
    // exists.
    std::filesystem::remove(path);
    auto missing = platform::sandbox::LoadRegeditFile(second, path);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "The registry file " + path.string() + " cannot be read.");
}

TEST(SandboxRegistry, ClearingEndsOpenKeys) {
    SandboxRegistry registry;
    auto key = registry.Create(RootKey::CurrentUser, "Software\\Kept");
    ASSERT_TRUE(key);
    registry.Clear();
    // The handle outlives its key: using it after the registry was cleared gives an error code and
    // does not bring the key back.
    EXPECT_EQ((*key)->SetString("x", "y").error().Code, platform::code::KeyDeleted);
    EXPECT_EQ(ExportRegedit(registry), "REGEDIT4\r\n\r\n");
}

TEST(SandboxRegistry, NamesKeepTheSpellingTheyWereCreatedWith) {
    SandboxRegistry registry;
    ASSERT_TRUE(registry.Create(RootKey::CurrentUser, "Software\\MixedCase"));
    // Finds the two existing keys despite the other spelling and adds only Child, so the export
    // still shows Software\MixedCase.
    ASSERT_TRUE(registry.Create(RootKey::CurrentUser, "SOFTWARE\\MIXEDCASE\\Child"));
    auto key = registry.Open(RootKey::CurrentUser, "software\\mixedcase", platform::KeyAccess::ReadWrite);
    ASSERT_TRUE(key);
    ASSERT_TRUE((*key)->SetString("Value", "1"));
    // Overwrites the value set just before: the data becomes 2, while the name stays Value as
    // first written.
    ASSERT_TRUE((*key)->SetString("VALUE", "2"));
    EXPECT_EQ(ExportRegedit(registry),
              "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n\r\n[HKEY_CURRENT_USER\\Software\\MixedCase]\r\n"
              "\"Value\"=\"2\"\r\n\r\n[HKEY_CURRENT_USER\\Software\\MixedCase\\Child]\r\n\r\n");
}

}  // namespace
