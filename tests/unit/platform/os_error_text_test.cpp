// How a platform failure names its operation and path in messages.
#include <gtest/gtest.h>

#include "platform/oserror.h"
#include "platform/shell.h"

namespace {

// An operation that already ends in "of" or "in" takes the path directly, and others get "of" in
// between: "open" becomes "open of C:\a.txt". With an empty path the operation stands alone, with
// no word added.
TEST(OsErrorText, TheOperationTakesItsPathOnceWithTheRightWord) {
    const struct {
        const char* Operation;
        const char* Path;
        const char* Named;
    } cases[] = {
        {"open", "C:\\a.txt", "open of C:\\a.txt"},
        {"delete key", "HKEY_CURRENT_USER\\Software\\X", "delete key of HKEY_CURRENT_USER\\Software\\X"},
        {"get the size of", "C:\\a.txt", "get the size of C:\\a.txt"},
        {"read value \"Path\" of", "Software\\X", "read value \"Path\" of Software\\X"},
        {"create a temporary file in", "C:\\App\\", "create a temporary file in C:\\App\\"},
        {"create a temporary file for C:\\App\\a.dll in", "C:\\App\\",
         "create a temporary file for C:\\App\\a.dll in C:\\App\\"},
        {"read section [Rename] of", "C:\\Windows\\WININIT.INI", "read section [Rename] of C:\\Windows\\WININIT.INI"},
        {"restart Windows", "", "restart Windows"},
        {"write into", "", "write into"},
        {"check the offer", "C:\\x", "check the offer of C:\\x"},  // "of" inside a word does not count
    };
    for (const auto& c : cases) {
        // The code and the system's text are filled in but must not show up in the result, which
        // consists of operation and path only.
        platform::OsError error{5, c.Operation, c.Path, "Access is denied."};
        EXPECT_EQ(platform::OperationOn(error), c.Named);
    }
}

// A failed expectation shows the failure as a message reads it, not as bytes.
TEST(OsErrorText, FailuresAndResultsPrintReadablyInTestOutput) {
    platform::OsError error{32, "open", "C:\\App\\a.dll", "The process cannot access the file."};
    EXPECT_EQ(::testing::PrintToString(error), "open of C:\\App\\a.dll failed: 32 The process cannot access the file.");
    platform::Result<int> failed = std::unexpected(error);
    // A failed result prints just as its bare error does, without a word about the result around
    // it.
    EXPECT_EQ(::testing::PrintToString(failed), ::testing::PrintToString(error));
    EXPECT_EQ(::testing::PrintToString(platform::Result<int>(7)), "success: 7");
    EXPECT_EQ(::testing::PrintToString(platform::Result<void>()), "success");
    // A type with no printer of its own: the result says only "success" instead of dumping the
    // value's bytes.
    struct Opaque {};
    EXPECT_EQ(::testing::PrintToString(platform::Result<Opaque>()), "success");
    // A link failure puts the step's name in front. The code prints as an unsigned decimal number,
    // so 0x80070005 reads 2147942405 and not as a negative value.
    platform::LinkResult<void> link = std::unexpected(
        platform::LinkFailure{platform::LinkStep::Save, {0x80070005, "save link", "C:\\a.lnk", "Access is denied."}});
    EXPECT_EQ(::testing::PrintToString(link), "Save: save link of C:\\a.lnk failed: 2147942405 Access is denied.");
}

}  // namespace
