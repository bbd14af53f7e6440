// Names a package or a log may hold for one file or folder inside a folder.
#include <gtest/gtest.h>

#include <string>

#include "base/plain_names.h"

namespace {

TEST(PlainNames, TakesOrdinaryNames) {
    // Near misses of the refusal rules: dots at the front instead of the end, a device name that
    // is just the start of a longer word, and COM or LPT with a number outside 1 to 9.
    for (std::string name : {"setup.exe", "My Tool.lnk", "a", "read me", ".profile", "..a", "a..b", "CONSOLE",
                             "NULL.txt", "COM10", "LPT0", "com", "\xE9t\xE9.txt", "x~1"})
        EXPECT_EQ(base::NameFault(name), nullptr) << name;
}

TEST(PlainNames, RefusesNamesThatStandForAnotherPlace) {
    struct Case {
        std::string Name;
        std::string Fault;
    };
    // "." and ".." have their own message although they also end with a dot, so that check has to
    // come before the one for endings. Device names are matched without regard to case on the part
    // before the first dot, less trailing blanks: "nul.tar.gz" and "NUL .txt" both count as NUL.
    const Case cases[] = {
        {"", "is empty"},
        {".", "is \".\" or \"..\""},
        {"..", "is \".\" or \"..\""},
        {"..\\..\\windows\\system32\\x", "holds \"\\\", \"/\" or \":\""},
        {"a/b", "holds \"\\\", \"/\" or \":\""},
        {"file.txt:stream", "holds \"\\\", \"/\" or \":\""},
        {"C:", "holds \"\\\", \"/\" or \":\""},
        {std::string("a\0b", 3), "holds a control character"},
        {"tab\there", "holds a control character"},
        {"line\nbreak", "holds a control character"},
        {"name.", "ends with a dot or a blank"},
        {"name ", "ends with a dot or a blank"},
        {"...", "ends with a dot or a blank"},
        {"CON", "is a device name"},
        {"prn", "is a device name"},
        {"Aux.txt", "is a device name"},
        {"NUL", "is a device name"},
        {"nul.tar.gz", "is a device name"},
        {"NUL .txt", "is a device name"},
        {"COM1", "is a device name"},
        {"com9.log", "is a device name"},
        {"LPT1", "is a device name"},
        {"lpt9.dat", "is a device name"},
        {"COM\xB9", "is a device name"},
    };
    for (const Case& c : cases) {
        const char* fault = base::NameFault(c.Name);
        ASSERT_NE(fault, nullptr) << c.Name;
        // Fault is a std::string, so this compares the text and not two pointers.
        EXPECT_EQ(fault, c.Fault) << c.Name;
        EXPECT_FALSE(base::IsPlainName(c.Name)) << c.Name;
    }
}

}  // namespace
