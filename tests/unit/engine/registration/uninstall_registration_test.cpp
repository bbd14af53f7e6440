// The registration of the installation: the log pointer, the uninstall
// entry, and their three registry log lines.
#include <gtest/gtest.h>

#include "engine/registration/uninstall_registration.h"
#include "platform/sandbox/sandbox_registry.h"

namespace {

using platform::RootKey;

// Reads back from a sandbox registry what the two registration functions write there. Text looks
// below HKEY_LOCAL_MACHINE and answers "(no key)" or "(no value)" where something is missing, so a
// failed comparison tells which of the two it was. RegisterInstallation writes the log pointer,
// the display name and the uninstall command and adds a line for each to the log;
// DescribeInstallation adds further details to the same uninstall entry and takes no log. Each
// test starts with an empty registry and calls one of the two, so a value can be traced to the
// function that wrote it.
std::string Text(platform::Registry& registry, const std::string& key, const std::string& name) {
    auto opened = registry.Open(RootKey::LocalMachine, key, platform::KeyAccess::Query);
    if (!opened) return "(no key)";
    auto text = platform::QueryText(**opened, name, 1024);
    return text ? *text : "(no value)";
}

TEST(UninstallRegistration, WritesThePointerAndTheEntryWithTheirLogLines) {
    platform::sandbox::SandboxRegistry registry;
    engine::PathSet log;
    // A line already in the log has to survive the registration.
    log.Add("HKEY_CURRENT_USER\\Software\\Tallyman\tPath");
    engine::RegisterInstallation(registry,
                                 {"Tallyman", "Brindle Works Tallyman 2.0", "C:\\Program Files\\Tallyman\\Vantle.log",
                                  "C:\\Windows\\UnVantle.exe"},
                                 log);
    const std::string entry = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tallyman";
    EXPECT_EQ(Text(registry, "Software\\Halcyra\\Quorvex", "Tallyman"), "C:\\Program Files\\Tallyman\\Vantle.log");
    EXPECT_EQ(Text(registry, entry, "DisplayName"), "Brindle Works Tallyman 2.0");
    // The log's path contains a space and needs its quotes to reach the uninstaller as one
    // argument.
    EXPECT_EQ(Text(registry, entry, "UninstallString"),
              "C:\\Windows\\UnVantle.exe \"C:\\Program Files\\Tallyman\\Vantle.log\"");
    // A log line is the root key, the key path, a tab and the value name. The order is the
    // PathSet's: "HKEY_C" sorts before "HKEY_L", and "Halcyra" before "Microsoft".
    EXPECT_EQ(
        std::vector<std::string>(log.begin(), log.end()),
        (std::vector<std::string>{
            "HKEY_CURRENT_USER\\Software\\Tallyman\tPath", "HKEY_LOCAL_MACHINE\\Software\\Halcyra\\Quorvex\tTallyman",
            "HKEY_LOCAL_MACHINE\\" + entry + "\tDisplayName", "HKEY_LOCAL_MACHINE\\" + entry + "\tUninstallString"}));
}

TEST(UninstallRegistration, DescribesTheProductForTheListOfInstalledPrograms) {
    platform::sandbox::SandboxRegistry registry;
    engine::InstallationRegistration installation{"Tallyman", "Brindle Works Tallyman 2.0",
                                                  "C:\\Program Files\\Tallyman\\Vantle.log",
                                                  "C:\\Windows\\UnVantle.exe"};
    engine::DescribeInstallation(
        registry, installation,
        {"Brindle Works", "2.0", "C:\\Program Files\\Tallyman", "http://brindle.example", 2049});
    const std::string entry = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tallyman";
    EXPECT_EQ(Text(registry, entry, "DisplayVersion"), "2.0");
    EXPECT_EQ(Text(registry, entry, "Publisher"), "Brindle Works");
    EXPECT_EQ(Text(registry, entry, "DisplayIcon"), "C:\\Windows\\UnVantle.exe");
    EXPECT_EQ(Text(registry, entry, "InstallLocation"), "C:\\Program Files\\Tallyman");
    EXPECT_EQ(Text(registry, entry, "URLInfoAbout"), "http://brindle.example");
    // The same command as UninstallString, with " /S" after it.
    EXPECT_EQ(Text(registry, entry, "QuietUninstallString"),
              "C:\\Windows\\UnVantle.exe \"C:\\Program Files\\Tallyman\\Vantle.log\" /S");
    auto key = registry.Open(RootKey::LocalMachine, entry, platform::KeyAccess::Query);
    ASSERT_TRUE(key);
    // 2049 bytes are two KiB and one byte, so the size is 3 where plain division would give 2. A
    // missing value reads as 0 and fails.
    EXPECT_EQ(platform::QueryDword(**key, "EstimatedSize").value_or(0), 3u) << "KiB, rounded up";
    EXPECT_EQ(platform::QueryDword(**key, "NoModify").value_or(0), 1u);
    EXPECT_EQ(platform::QueryDword(**key, "NoRepair").value_or(0), 1u);
    // RegisterInstallation was not called here. The answer "(no value)", not "(no key)", also
    // shows that the entry's key exists.
    EXPECT_EQ(Text(registry, entry, "DisplayName"), "(no value)") << "the registration writes the name";
}

TEST(UninstallRegistration, UnknownDetailsAreNotWritten) {
    platform::sandbox::SandboxRegistry registry;
    engine::DescribeInstallation(registry, {"Tallyman", "T", "C:\\T\\Vantle.log", "C:\\Windows\\UnVantle.exe"}, {});
    const std::string entry = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tallyman";
    // A detail written as empty text would read back as "", so this tells a skipped value from a
    // blank one.
    for (const char* name : {"DisplayVersion", "Publisher", "InstallLocation", "URLInfoAbout"})
        EXPECT_EQ(Text(registry, entry, name), "(no value)") << name;
}

}  // namespace
