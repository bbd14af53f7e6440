/*
 * Runs package::VolumeFileName over a table of paths and numbers and compares each result with the
 * exact expected path.
 */
#include <gtest/gtest.h>

#include "package/volumes.h"

namespace {

TEST(VolumeFileName, ReplacesTheExtensionWithTheNumber) {
    // Number 1 leaves the path as it is. From 2 on, the last extension gives way to the number
    // padded to at least three digits, so 12 gives .012 and 1000 keeps all four. A dot in a folder
    // name does not count as an extension.
    struct Case {
        const char* path;
        int number;
        const char* expected;
    } cases[] = {
        {"D:\\dist\\setup.exe", 1, "D:\\dist\\setup.exe"},
        {"D:\\dist\\setup.exe", 2, "D:\\dist\\setup.002"},
        {"D:\\dist\\setup.exe", 10, "D:\\dist\\setup.010"},
        {"D:\\dist\\setup.exe", 12, "D:\\dist\\setup.012"},
        {"D:\\dist\\setup", 12, "D:\\dist\\setup.012"},
        {"D:\\dist\\setup.exe", 999, "D:\\dist\\setup.999"},
        {"D:\\dist\\setup.exe", 1000, "D:\\dist\\setup.1000"},
        {"D:\\my.dist\\setup", 3, "D:\\my.dist\\setup.003"},
        {"D:\\dist\\setup.tar.exe", 2, "D:\\dist\\setup.tar.002"},
    };
    for (const Case& c : cases) EXPECT_EQ(package::VolumeFileName(c.path, c.number), c.expected) << c.path;
}

}  // namespace
