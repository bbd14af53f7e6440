// A package cut at any byte, or with any byte changed, ends in one of the
// system's exceptions: never a crash, a hang or an oversized allocation.
#include <gtest/gtest.h>

#include <functional>

#include "base/errors.h"
#include "tests/support/memory_files.h"
#include "package/read_everything.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/full_draft.h"

namespace {

using test_support::MemoryFileSystem;

// Reads `image` as a single-file package; returns the message of the
// exception that stopped it, or "" when it was read completely.
std::string ReadImage(const std::string& image) {
    MemoryFileSystem files;
    files.Put("C:\\setup.exe", image);
    test_support::ScriptedPrompt prompt;
    prompt.GiveUpAfter = 0;
    package::Package p(files, prompt, "C:\\setup.exe");
    try {
        package::ReadEverything(p);
        return "";
    } catch (const base::Exception& e) {
        std::string message = e.what();
        return message.empty() ? "(empty message)" : message;
    }
}

std::string SmallCompletePackage() {
    auto volumes = package::writer::WritePackage(writer_test::FullDraft(0, 300));
    EXPECT_EQ(volumes.size(), 1u);
    return volumes[0];
}

TEST(DamagedPackage, EveryTruncationEndsInAClearError) {
    std::string image = SmallCompletePackage();
    ASSERT_EQ(ReadImage(image), "");
    for (size_t cut = 0; cut < image.size(); ++cut) {
        std::string message = ReadImage(image.substr(0, cut));
        EXPECT_NE(message, "") << "cut at " << cut << " of " << image.size() << " was read as complete";
        EXPECT_NE(message, "(empty message)") << "cut at " << cut;
    }
}

TEST(DamagedPackage, ChangedBytesNeverCrashAndDamagedDataAreCaught) {
    std::string image = SmallCompletePackage();
    size_t detected = 0;
    for (size_t at = 0; at < image.size(); ++at) {
        for (unsigned char mask : {0x01, 0x80, 0xFF}) {
            std::string changed = image;
            changed[at] = static_cast<char>(changed[at] ^ mask);
            if (ReadImage(changed) != "") ++detected;
        }
    }
    // Most bytes are covered by a zlib check or a length; the bootstrap and
    // some raw fields (dates, versions) are not, and may change freely.
    EXPECT_GT(detected, image.size());
}

}  // namespace

namespace {

// A registry block may name only HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE:
// another root is a damaged package, told when the block is read.
TEST(DamagedPackage, ARegistryBlockNamingAnotherRootIsRefusedWhenRead) {
    using namespace std::string_literals;
    const std::string good = "\x01HKEY_CURRENT_USER\x01Software\0\x05\x01\0\0\0\xFF\xFF"s;  // 35 bytes
    struct Case {
        std::string Block;
        std::string Message;
    } cases[] = {
        {"\x01HKEY_USERS\xFF"s, "names the root \"HKEY_USERS\" at byte 2,"},
        {"\x01HKEY_CLASSES_ROOT\xFF"s, "names the root \"HKEY_CLASSES_ROOT\" at byte 2,"},
        {good + "\x01hkey_nowhere\xFF"s, "names the root \"hkey_nowhere\" at byte 37,"},
    };
    for (const Case& c : cases) {
        auto draft = writer_test::FullDraft(0, 300);
        draft.RegistryData = c.Block;
        std::string message = ReadImage(package::writer::WritePackage(draft)[0]);
        EXPECT_NE(message.find("The setup package is damaged: its registry block " + c.Message), std::string::npos)
            << message;
    }
    for (const std::string& block :
         {good, "\x01hkey_local_machine\xFF"s, std::string(), good.substr(0, 20)}) {  // cut short: told when installing
        auto draft = writer_test::FullDraft(0, 300);
        draft.RegistryData = block;
        EXPECT_EQ(ReadImage(package::writer::WritePackage(draft)[0]), "");
    }
}

// Each key path and value name becomes a line of the install log: a line
// break in one would write lines of the package's choosing there.
TEST(DamagedPackage, ARegistryNameWithALineBreakIsRefusedWhenRead) {
    using namespace std::string_literals;
    struct Case {
        std::string Block;
        std::string Message;
    } cases[] = {
        {"\x01HKEY_CURRENT_USER\x01Software\0\x02X\r\nHKEY_CURRENT_USER\\Software\\WaveVictim\t*\0\x05\x01\0\0\0\xFF\xFF"s,
         "the value name at byte 30 of its registry block holds a line break."},
        {"\x01HKEY_CURRENT_USER\x01Soft\nware\0\xFF\xFF"s,
         "the key name at byte 20 of its registry block holds a line break."},
        {"\x01HKEY_CURRENT_USER\x01Software\t*\0\xFF\xFF"s,
         "the key name at byte 20 of its registry block holds a tab."},
    };
    for (const Case& c : cases) {
        auto draft = writer_test::FullDraft(0, 300);
        draft.RegistryData = c.Block;
        std::string message = ReadImage(package::writer::WritePackage(draft)[0]);
        EXPECT_NE(message.find("The setup package is damaged: " + c.Message), std::string::npos) << message;
    }
}

// The names and texts the log records whole: a component's name, a file
// type's strings and the uninstall program's parameters.
TEST(DamagedPackage, ALoggedTextWithALineBreakIsRefusedWhenRead) {
    struct Case {
        std::function<void(package::writer::PackageDraft&)> Spoil;
        std::string Message;
    } cases[] = {
        {[](auto& d) { d.Components[0].Name = "Program\r\nC:\\Victim"; }, "the name of component 1 holds"},
        {[](auto& d) { d.FileTypes[0].Description = "Sheet\n%%%"; }, "the description of the file type"},
        {[](auto& d) { d.FileTypes[0].Actions[0].second.Arguments = "\"%1\"\r\n%"; }, "the arguments of an action"},
        {[](auto& d) { d.Finish.UninstallRunParameters = "/x\r\n0"; }, "the uninstall program's parameters holds"},
    };
    for (const Case& c : cases) {
        auto draft = writer_test::FullDraft(0, 300);
        c.Spoil(draft);
        draft.RefuseLineBreaksInLoggedTexts = false;
        std::string message = ReadImage(package::writer::WritePackage(draft)[0]);
        EXPECT_NE(message.find("The setup package is damaged: " + c.Message), std::string::npos) << message;
    }
}

}  // namespace
