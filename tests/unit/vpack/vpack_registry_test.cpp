// The registry block encoded from the friendly form, byte for byte as the
// runtime's interpreter walks it.
#ifdef COBBLE_HAVE_VPACK
#include <gtest/gtest.h>

#include <optional>

#include "base/errors.h"
#include "engine/registration/registry_block.h"
#include "package/registry_block.h"
#include "package/writer/registry_block.h"
#include "platform/sandbox/sandbox_registry.h"
#include "tests/support/registry_block_bytes.h"
#include "tools/vpack/registry_listing.h"

namespace {

using namespace std::string_literals;
using package::writer::RegistryKey;
using package::writer::RegistryValue;
using package::writer::RegistryValueType;

TEST(VpackRegistry, AStringValueInNestedSubkeys) {
    std::vector<RegistryKey> keys = {{"HKEY_CURRENT_USER", "Software\\Example", {{"Path", {}, "%APPFOLDER%", 0}}}};
    // Byte 1 opens a key, 2 starts a value's name and 4 its string data; the three 0xFF close
    // Example, Software and the root. Subkey names end in a zero byte, the root's name does not.
    // The s suffix keeps those zeros in the expected string, and the literal is split before
    // "Example" because E would be read as a hex digit.
    EXPECT_EQ(package::writer::EncodeRegistryBlock(keys),
              "\x01HKEY_CURRENT_USER\x01Software\0\x01"
              "Example\0\x02Path\0\x04%APPFOLDER%\0\xFF\xFF\xFF"s);
}

TEST(VpackRegistry, KeysSharingAPathAreMergedAndEveryTypeIsCoded) {
    // Paths are matched without regard to case and keep the spelling met first, so "SOFTWARE" and
    // "software" join "Software". The fourth key adds its values to the first one's, and the roots
    // stay in order of first appearance.
    std::vector<RegistryKey> keys = {
        {"HKEY_LOCAL_MACHINE", "Software\\A", {{"n", RegistryValueType::Dword, "", 0x01020304}}},
        {"HKEY_CURRENT_USER", "", {{"", RegistryValueType::String, "root default", 0}}},
        {"HKEY_LOCAL_MACHINE", "SOFTWARE\\b", {{"bin", RegistryValueType::Binary, "\x00\xFF"s, 0}}},
        {"HKEY_LOCAL_MACHINE",
         "software\\A",
         {{"old", RegistryValueType::RemoveValue, "", 0}, {"", RegistryValueType::RemoveKey, "", 0}}},
    };
    // The dword 0x01020304 is stored low byte first, as 4, 3, 2, 1. Binary data has a four-byte
    // length before it, so the first 0xFF after that length is data and the next one closes b. An
    // empty value name stands for the key's default value.
    EXPECT_EQ(package::writer::EncodeRegistryBlock(keys),
              "\x01HKEY_LOCAL_MACHINE"
              "\x01Software\0"
              "\x01"
              "A\0\x02n\0\x05\x04\x03\x02\x01\x02old\0\x03\x1F\xFF"
              "\x01"
              "b\0\x02"
              "bin\0\x06\x02\0\0\0\x00\xFF\xFF"
              "\xFF\xFF"
              "\x01HKEY_CURRENT_USER\x02\0\x04root default\0\xFF"s);
}

TEST(VpackRegistry, WhatTheBlockCannotHoldIsRefused) {
    const struct {
        RegistryKey Key;
        // Part of the expected error. The zero bytes in the keys below need the s suffix, without
        // which the text would end at the zero and be accepted.
        const char* Message;
    } cases[] = {
        {{"HKEY_CLASSES_ROOT", "x", {}}, "only below HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE"},
        {{"HKEY_CURRENT_USER", "a\\\\b", {}}, "empty subkey name"},
        {{"HKEY_CURRENT_USER", "a", {{"v\0w"s, RegistryValueType::Dword, "", 1}}}, "value name holds a zero byte"},
        {{"HKEY_CURRENT_USER", "a", {{"v", RegistryValueType::String, "x\0y"s, 0}}}, "string v holds a zero byte"},
        // Key paths and value names are lines of the install log.
        {{"HKEY_CURRENT_USER",
          "Software\\Wave",
          {{"X\r\nHKEY_CURRENT_USER\\Software\\WaveVictim\t*", RegistryValueType::Dword, "", 1}}},
         "value name holds a line break"},
        {{"HKEY_CURRENT_USER", "Software\\Wave\nVictim", {}}, "path holds a line break"},
        {{"HKEY_CURRENT_USER", "Software\\Wave\t*", {}}, "path holds a tab"},
    };
    for (const auto& c : cases) {
        try {
            package::writer::EncodeRegistryBlock({c.Key});
            // Not fatal, so the remaining cases still run.
            ADD_FAILURE() << "encoded anyway: " << c.Message;
        } catch (const base::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
    }
}

TEST(VpackRegistry, ADamagedBlockIsDescribedUpToTheDamage) {
    std::string block = package::writer::EncodeRegistryBlock(
        {{"HKEY_CURRENT_USER", "Software", {{"b", RegistryValueType::Binary, "abc", 0}, {"s", {}, "text", 0}}}});
    std::vector<std::string> whole = vpack::DescribeRegistryBlock(block);
    EXPECT_EQ(whole, (std::vector<std::string>{"HKEY_CURRENT_USER\\Software",
                                               "HKEY_CURRENT_USER\\Software  \"b\" = binary 61 62 63",
                                               "HKEY_CURRENT_USER\\Software  \"s\" = string \"text\""}));
    // Cuts the block at each length from nothing to one byte short, so the damage falls inside
    // names, lengths and data in turn. An exception from any cut would fail the test.
    for (size_t length = 0; length < block.size(); ++length) {
        std::vector<std::string> lines = vpack::DescribeRegistryBlock(std::string_view(block).substr(0, length));
        // One line more than the whole listing leaves room for a line about the damage.
        EXPECT_LE(lines.size(), whole.size() + 1) << "cut at " << length;
    }
}

// The listing and the installation walk a block alike: they stop at the same
// byte of every cut, and at the same depth.
TEST(VpackRegistry, TheListingStopsWhereTheInstallationStops) {
    std::string full = package::writer::EncodeRegistryBlock(
        {{"HKEY_CURRENT_USER", "Software\\A", {{"b", RegistryValueType::Binary, "abc", 0}, {"s", {}, "text", 0}}},
         {"HKEY_LOCAL_MACHINE", "Software", {{"n", RegistryValueType::Dword, "", 7}}}});
    test_support::RegistryBlockBytes deep;
    deep.Root("HKEY_CURRENT_USER");
    // The <= makes one key more than the permitted depth, so this block has to be stopped for its
    // nesting and not for a missing byte.
    for (int i = 0; i <= package::MaxRegistryKeyDepth; ++i) deep.Key("k");
    std::vector<std::string> blocks = {full, deep.Bytes()};
    for (size_t length = 0; length < full.size(); ++length) blocks.push_back(full.substr(0, length));

    for (const std::string& block : blocks) {
        // A new registry for each block, so that keys from an earlier one cannot influence the
        // walk.
        platform::sandbox::SandboxRegistry registry;
        engine::PathSet log;
        // The expansion function returns the text unchanged, as placeholders play no part in where
        // the walk stops.
        engine::RegistryBlockTarget target{registry, [](const std::string& text) { return text; }, log, nullptr, {}};
        std::optional<size_t> stopped;
        try {
            engine::WriteRegistry(block, target);
        } catch (const package::ERegistryBlockDamaged& damage) {
            stopped = damage.At;
        }
        // Compares two optionals: both empty when the block was walked to its end, otherwise both
        // with the same offset. A walk that stops where the other finishes fails too.
        EXPECT_EQ(vpack::DecodeRegistryBlock(block).DamagedAt, stopped) << "a block of " << block.size() << " bytes";
    }
}

}  // namespace
#endif
