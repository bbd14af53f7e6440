// The walk of the registry block: what it tells, in which order, and where
// it stops in a damaged block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package/registry_block.h"
#include "tests/support/registry_block_bytes.h"

namespace {

using Block = test_support::RegistryBlockBytes;

// Every event of a walk as one line.
class Recorder : public package::RegistryBlockVisitor {
public:
    // Events of different kinds share one list, so comparing it with the expected lines checks
    // their order as well as their contents.
    std::vector<std::string> Seen;
    std::string PassOver;  // a root to pass over

    // Returning false tells the walk to pass over this root. PassOver starts empty, so a named
    // root is entered unless a test sets it. The position is that of the name's first byte,
    // counted from 0: behind its lead byte, a block's first root is at 1.
    bool OnRoot(const std::string& name, size_t at) override {
        Seen.push_back("root " + name + " at " + std::to_string(at));
        return name != PassOver;
    }
    void OnSubkey(const std::string& path, const std::string& name, size_t at) override {
        Seen.push_back("subkey " + path + " (" + name + ") at " + std::to_string(at));
    }
    void OnValueName(const std::string& key, const std::string& name, size_t at) override {
        Seen.push_back("name " + key + " [" + name + "] at " + std::to_string(at));
    }
    // Gets the number of bytes read so far, the end mark included: an end mark at offset 70 is
    // recorded as 71.
    void OnKeyEnd(size_t read) override { Seen.push_back("end after " + std::to_string(read)); }
    void OnLogValue(const std::string& key, const std::string& name) override {
        Seen.push_back("log " + key + " [" + name + "]");
    }
    void OnString(const std::string& key, const std::string& name, const std::string& text) override {
        Seen.push_back("string " + key + " [" + name + "] = " + text);
    }
    void OnDword(const std::string& key, const std::string& name, uint32_t number) override {
        Seen.push_back("dword " + key + " [" + name + "] = " + std::to_string(number));
    }
    // Only the length is recorded, so a value of the right size with other bytes would give the
    // same line.
    void OnBinary(const std::string& key, const std::string& name, const std::string& bytes) override {
        Seen.push_back("binary " + key + " [" + name + "] = " + std::to_string(bytes.size()) + " bytes");
    }
    void OnLogWholeKey(const std::string& key) override { Seen.push_back("whole key " + key); }
};

TEST(RegistryBlockWalk, TellsEveryEntryInTheBlocksOrder) {
    // The expected positions follow from this layout. The root takes 18 bytes (a lead byte and 17
    // characters), so the lead byte of Software is at 18 and its name at 19. The name's closing
    // zero is at 27, the string value takes 28 to 36, and Count, with its lead byte at 37, is at
    // 38.
    std::string block = Block()
                            .Root("HKEY_CURRENT_USER")
                            .Key("Software")
                            .String("default")  // a subkey's own value name starts empty
                            .Name("Count")
                            .Dword(7)
                            .Raw("\x09")  // an unknown code is passed over
                            .Name("Blob")
                            .Binary("abc")
                            .Key("Sub")
                            .LogOnly()
                            .End()
                            .LogOnly()  // the subkey's name is this level's value name now
                            .WholeKey()
                            .End()
                            .End()
                            .Bytes();
    Recorder walk;
    package::WalkRegistryBlock(block, walk);
    // The unknown code at offset 49 leaves no line, but its byte still counts: without it the name
    // Blob would be at 50, not 51.
    EXPECT_EQ(walk.Seen, (std::vector<std::string>{
                             "root HKEY_CURRENT_USER at 1",
                             "subkey HKEY_CURRENT_USER\\Software (Software) at 19",
                             "string HKEY_CURRENT_USER\\Software [] = default",
                             "name HKEY_CURRENT_USER\\Software [Count] at 38",
                             "dword HKEY_CURRENT_USER\\Software [Count] = 7",
                             "name HKEY_CURRENT_USER\\Software [Blob] at 51",
                             "binary HKEY_CURRENT_USER\\Software [Blob] = 3 bytes",
                             "subkey HKEY_CURRENT_USER\\Software\\Sub (Sub) at 65",
                             "log HKEY_CURRENT_USER\\Software\\Sub []",
                             "end after 71",
                             "log HKEY_CURRENT_USER\\Software [Sub]",
                             "whole key HKEY_CURRENT_USER\\Software",
                             "end after 74",
                             "end after 75",
                         }));
    // The final end mark is the block's last byte, so the last count told equals the block's size.
    EXPECT_EQ(block.size(), 75u);
}

TEST(RegistryBlockWalk, ARootPassedOverIsReadOnFromTheByteAfterItsName) {
    // After the passed-over name, the byte \x01 is taken as the next group's
    // lead byte, and the next group's name starts after it.
    std::string block = Block().Root("HKEY_CLASSES_ROOT").Raw("\x01HKEY_LOCAL_MACHINE").End().Bytes();
    Recorder walk;
    walk.PassOver = "HKEY_CLASSES_ROOT";
    package::WalkRegistryBlock(block, walk);
    // The passed-over name fills offsets 1 to 17 and the next lead byte is at 18, which puts the
    // second name at 19. The single end mark belongs to the second root; the first gets no end
    // event.
    EXPECT_EQ(walk.Seen, (std::vector<std::string>{"root HKEY_CLASSES_ROOT at 1", "root HKEY_LOCAL_MACHINE at 19",
                                                   "end after " + std::to_string(block.size())}));
}

TEST(RegistryBlockWalk, ADamagedBlockRaisesWithThePlace) {
    // Left without an end mark, so that Rest goes on inside this root's key, starting at offset
    // 18.
    const std::string root = Block().Root("HKEY_CURRENT_USER").Bytes();  // 18 bytes
    const struct {
        std::string Rest;
        // Counted from 0, while the message counts from 1: 19 here is "byte 20" there. Both give
        // the start of the piece that was cut, not the place where the bytes ran out. The binary
        // value starts behind its code and four length bytes, at 18 + 1 + 4 = 23.
        size_t At;
        std::string Message;
    } cases[] = {
        {"\x02name", 19, "ends inside the value name at byte 20 in the key HKEY_CURRENT_USER."},
        {"\x04text", 19, "ends inside the string value at byte 20 in the key HKEY_CURRENT_USER."},
        {"\x05\x01\x02", 19, "ends inside the number value at byte 20 in the key HKEY_CURRENT_USER."},
        {"\x06\x01", 19, "ends inside the length of a binary value at byte 20 in the key HKEY_CURRENT_USER."},
        {Block().Binary("abcde").Bytes().substr(0, 8), 23,
         "ends inside the binary value at byte 24 in the key HKEY_CURRENT_USER."},
        {"\x01Soft", 19, "ends inside the subkey name at byte 20 in the key HKEY_CURRENT_USER."},
    };
    for (const auto& c : cases) {
        Recorder walk;
        try {
            package::WalkRegistryBlock(root + c.Rest, walk);
            ADD_FAILURE() << c.Message << ": no damage raised";
        } catch (const package::ERegistryBlockDamaged& e) {
            EXPECT_EQ(e.At, c.At) << c.Message;
            EXPECT_EQ(std::string(e.what()), "The setup package is damaged: its registry block " + c.Message);
        }
    }
}

TEST(RegistryBlockWalk, SubkeysNestNoDeeperThanTheLimit) {
    Block ok, deep;
    ok.Root("HKEY_CURRENT_USER");
    deep.Root("HKEY_CURRENT_USER");
    // Neither block closes its keys. Ending between two entries is no damage to the walk, so this
    // block passes with all its keys open, and the other one can fail only for its depth.
    for (int i = 0; i < package::MaxRegistryKeyDepth; ++i) ok.Key("k");
    for (int i = 0; i <= package::MaxRegistryKeyDepth; ++i) deep.Key("k");
    Recorder fine;
    EXPECT_NO_THROW(package::WalkRegistryBlock(ok.Bytes(), fine));
    Recorder tooDeep;
    try {
        package::WalkRegistryBlock(deep.Bytes(), tooDeep);
        ADD_FAILURE() << "no damage raised";
    } catch (const package::ERegistryBlockDamaged& e) {
        EXPECT_EQ(e.At, deep.Bytes().size());  // right after the name of the key one level too deep
        EXPECT_NE(std::string(e.what()).find("deeper than 512 levels"), std::string::npos) << e.what();
    }
    // The key one level too deep is never told.
    EXPECT_EQ(tooDeep.Seen.size(), 1u + package::MaxRegistryKeyDepth);
}

}  // namespace
