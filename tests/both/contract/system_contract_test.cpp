// The system's answers: folders that exist, the NT family, texts for codes,
// the code page.
#include <gtest/gtest.h>

#include "base/ansi.h"
#include "tests/support/fresh_host.h"

namespace {

class SystemContract : public ::testing::Test {
protected:
    // False for a missing path as well as for a file, so callers print the path to show which one
    // failed.
    bool IsFolder(const std::string& path) {
        auto bits = host.Files.GetAttributes(path);
        return bits && (*bits & platform::attr::Directory);
    }

    std::unique_ptr<test_support::FreshHost> fresh = test_support::FreshHost::Create();
    platform::Host& host = fresh->host();
};

TEST_F(SystemContract, TheFoldersExistAndAreSpelledAsWindowsSpellsThem) {
    auto windows = host.System.WindowsFolder();
    auto system = host.System.SystemFolder();
    auto temp = host.System.TempFolder();
    // Stops before any of the three is dereferenced below.
    ASSERT_TRUE(windows && system && temp);
    EXPECT_TRUE(IsFolder(*windows)) << *windows;
    EXPECT_TRUE(IsFolder(*system)) << *system;
    EXPECT_TRUE(IsFolder(*temp)) << *temp;
    // The two folders differ in form: the Windows folder comes without a trailing backslash, the
    // temporary folder with one. Code that joins names to them has to know which it has.
    EXPECT_NE(windows->back(), '\\');
    EXPECT_EQ(temp->back(), '\\');
    // The added backslash makes this a test for a real subfolder: "C:\Windows\System32" passes,
    // "C:\Windows2" would not.
    EXPECT_EQ(system->rfind(*windows + "\\", 0), 0u) << *system << " lies below " << *windows;
}

TEST_F(SystemContract, TheProgramAndTheFamily) {
    auto program = host.System.ProgramPath();
    ASSERT_TRUE(program);
    // Guards the substr calls below, which throw when they start past the end.
    ASSERT_GT(program->size(), 4u);
    EXPECT_EQ(program->substr(1, 2), ":\\");
    EXPECT_EQ(base::AnsiLowerCase(program->substr(program->size() - 4)), ".exe");
    EXPECT_EQ(host.System.Family(), platform::WindowsFamily::Nt);
}

TEST_F(SystemContract, EveryCodeHasAText) {
    for (uint32_t code : {platform::code::FileNotFound, platform::code::SharingViolation, platform::code::DiskFull,
                          platform::code::MoreData, platform::code::KeyDeleted}) {
        std::string text = host.System.ErrorText(code);
        EXPECT_FALSE(text.empty()) << code;
        // Windows ends its own message texts with a line break; callers here get them without it.
        EXPECT_NE(text.back(), '\n') << code;
    }
}

// The hosts here run with the Windows-1252 code page.
TEST_F(SystemContract, AnsiTextBecomesUtf8) {
    EXPECT_EQ(host.System.AnsiToUtf8(""), "");
    // The bytes 80, 93 and 94 are the euro sign and the curly quotes in this code page but control
    // characters in Latin-1, so a plain byte-to-code-point conversion would fail here.
    EXPECT_EQ(host.System.AnsiToUtf8("C:\\Caf\xE9\\\x80 \x93quoted\x94"), "C:\\Caf\u00e9\\\u20ac \u201cquoted\u201d");
    // The length is given explicitly because a zero inside the text must not end the conversion.
    EXPECT_EQ(host.System.AnsiToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

}  // namespace
