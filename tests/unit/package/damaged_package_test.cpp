// A package cut at any byte, or with any byte changed, ends in one of the
// system's exceptions: never a crash, a hang or an oversized allocation.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "tests/support/memory_files.h"
#include "tests/support/read_everything.h"
#include "tests/support/scripted_prompt.h"
#include "tests/unit/writer/full_draft.h"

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
        test_support::ReadEverything(p);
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
