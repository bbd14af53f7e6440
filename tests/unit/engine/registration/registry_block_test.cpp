// The registry block's interpreter on hand-made blocks: every entry type,
// the level rules of the current value name, progress, keys that cannot be
// made, and blocks that are damaged or cut short anywhere.
#include <gtest/gtest.h>

#include <vector>

#include "base/errors.h"
#include "engine/registration/registry_block.h"
#include "platform/sandbox/sandbox_registry.h"
#include "tests/support/recording_row.h"
#include "tests/support/registry_block_bytes.h"

namespace {

using engine::PathSet;
using platform::RootKey;

using Block = test_support::RegistryBlockBytes;

using TypedData = std::pair<uint32_t, std::string>;

using test_support::RecordingRow;

// Feeds hand-made blocks to the interpreter and holds what comes out of it: registry values,
// logged paths, gauge positions, texts handed over for expansion, and notes. These members outlive
// a call to Write, so a test that writes several blocks sees the results add up unless it resets
// them.
class RegistryBlock : public ::testing::Test {
protected:
    platform::sandbox::SandboxRegistry registry;
    // The set hands its paths back sorted, whatever the order of writing. Expected lists are
    // therefore in character order, where "(" and "*" come before letters and a tab before a
    // backslash.
    PathSet log;
    RecordingRow row;
    std::vector<std::string> expanded;
    std::vector<std::string> notes;  // what the diagnostic log hears

    void Write(const std::string& block) {
        engine::RegistryBlockTarget target{registry,
                                           [this](const std::string& text) {
                                               // Each text is recorded as it arrives, before
                                               // expansion, so a test can also prove that a text
                                               // was not passed on.
                                               expanded.push_back(text);
                                               const std::string placeholder = "%APPFOLDER%";
                                               // A placeholder counts at the start of the text
                                               // alone; other texts come back unchanged.
                                               if (!text.starts_with(placeholder)) return text;
                                               return "C:\\Program Files\\Tallyman" + text.substr(placeholder.size());
                                           },
                                           log, &row, [this](const std::string& line) { notes.push_back(line); }};
        // Exceptions pass through to the test. What was stored and logged before the throw stays
        // in the members.
        engine::WriteRegistry(block, target);
    }

    // The value's type and data, or nothing.
    std::optional<TypedData> Value(RootKey root, const std::string& key, const std::string& name) {
        auto opened = registry.Open(root, key, platform::KeyAccess::Query);
        if (!opened) return std::nullopt;
        auto value = (*opened)->QueryValue(name, 65536);
        if (!value) return std::nullopt;
        return TypedData{value->Type, value->Data};
    }

    std::vector<std::string> LogLines() const { return {log.begin(), log.end()}; }
};

// A string value is stored with its closing zero, so the expected data is one byte longer than the
// text; an empty text is one zero byte.
TypedData Sz(const std::string& text) { return {platform::regtype::Sz, text + '\0'}; }

TEST_F(RegistryBlock, AStringValueIsWrittenExpandedAndLoggedByItsName) {
    Write(Block()
              .Root("HKEY_CURRENT_USER")
              .Key("Software")
              .Key("Example")
              .Name("Path")
              .String("%APPFOLDER%")
              .End()
              .End()
              .End()
              .Bytes());
    EXPECT_EQ(Value(RootKey::CurrentUser, "Software\\Example", "Path"), Sz("C:\\Program Files\\Tallyman"));
    // A log line is the root as spelled in the block, the key path, a tab, then the value name.
    EXPECT_EQ(LogLines(), std::vector<std::string>{"HKEY_CURRENT_USER\\Software\\Example\tPath"});
}

TEST_F(RegistryBlock, EveryEntryTypeWritesAndLogsAsItSays) {
    Write(Block()
              .Root("HKEY_LOCAL_MACHINE")
              .Key("Software")
              .Key("Cobble")
              .Name("Text")
              .String("%APPFOLDER%\\tool.exe")
              .Name("Count")
              .Dword(0xFFFFFFFE)
              .Name("Blob")
              .Binary(std::string("\x00\x01\xFF", 3))
              .Name("Kept")
              .LogOnly()
              .WholeKey()
              .Name("(default)")
              .String("the default")
              .Name("Empty")
              .String("")
              .Raw("\x07\x1E")  // codes without a meaning
              .End()
              .End()
              .End()
              .Bytes());
    const std::string key = "Software\\Cobble";
    EXPECT_EQ(Value(RootKey::LocalMachine, key, "Text"), Sz("C:\\Program Files\\Tallyman\\tool.exe"));
    // 0xFFFFFFFE is stored with its low byte first: FE FF FF FF. It also has the top bit set, so
    // the note further down proves that the number is shown unsigned.
    EXPECT_EQ(Value(RootKey::LocalMachine, key, "Count"), (TypedData{platform::regtype::Dword, "\xFE\xFF\xFF\xFF"}));
    EXPECT_EQ(Value(RootKey::LocalMachine, key, "Blob"),
              (TypedData{platform::regtype::Binary, std::string("\x00\x01\xFF", 3)}));
    // A log-only entry puts its name in the log and leaves the registry alone.
    EXPECT_FALSE(Value(RootKey::LocalMachine, key, "Kept"));
    // The name "(default)" in the block stands for the key's unnamed value. The registry gets the
    // empty name, whereas the log and the notes keep the readable one.
    EXPECT_EQ(Value(RootKey::LocalMachine, key, ""), Sz("the default"));
    EXPECT_EQ(Value(RootKey::LocalMachine, key, "Empty"), Sz(""));
    EXPECT_EQ(expanded, (std::vector<std::string>{"%APPFOLDER%\\tool.exe", "the default"}))
        << "an empty text is not expanded";
    const std::string path = "HKEY_LOCAL_MACHINE\\Software\\Cobble\t";
    // The whole-key entry is logged as "*" in place of a value name. "Kept" is listed as well,
    // though no value was stored for it.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{path + "(default)", path + "*", path + "Blob", path + "Count",
                                                    path + "Empty", path + "Kept", path + "Text"}));
    const std::string written = "registry value written: HKEY_LOCAL_MACHINE\\Software\\Cobble\\";
    // Notes follow the order of writing and cover stored values alone, so there are five of them
    // against seven log lines: "Kept" and "*" wrote nothing.
    EXPECT_EQ(notes,
              (std::vector<std::string>{written + "Text = \"C:\\Program Files\\Tallyman\\tool.exe\"",
                                        written + "Count = 4294967294 (number)", written + "Blob = 3 bytes (binary)",
                                        written + "(default) = \"the default\"", written + "Empty = \"\""}));
}

TEST_F(RegistryBlock, TheValueNameBelongsToOneKeyLevel) {
    // Follows the current name through a subkey: "Outer" is set, opening "Software" starts with an
    // empty name, and closing it leaves "Software" as the name. The string after it is stored
    // under "Software", and "Outer" is not used at all.
    Write(Block()
              .Root("hkey_current_user")
              .Name("Outer")
              .Key("Software")
              .LogOnly()  // the subkey starts with an empty name
              .End()
              .String("after the subkey")  // named like the subkey just closed
              .End()
              .Bytes());
    // An empty key path means the root itself. Its name is in lower case here, so roots are
    // matched without regard to case, while the log below repeats the block's spelling.
    EXPECT_EQ(Value(RootKey::CurrentUser, "", "Software"), Sz("after the subkey"));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"hkey_current_user\tSoftware", "hkey_current_user\\Software\t"}));
}

TEST_F(RegistryBlock, TheGaugeStandsAtEachKeysEndByte) {
    // The number 1 holds no FF byte. The searches below rely on that, since they take each FF they
    // meet for an end byte.
    std::string block = Block()
                            .Root("HKEY_CURRENT_USER")
                            .Key("A")
                            .Name("x")
                            .Dword(1)
                            .End()
                            .Key("B")
                            .End()
                            .End()
                            .Root("HKEY_LOCAL_MACHINE")
                            .End()
                            .Bytes();
    Write(block);
    // 1-based positions of the end bytes of A, B, the first root and the second.
    size_t a = block.find('\xFF') + 1;
    // Since a is a position counted from 1, it is also the index of the byte just after A's end
    // byte, which is where the search goes on.
    size_t b = block.find('\xFF', a) + 1;
    // The first root closes directly after B, so its end byte is the next one.
    size_t root = b + 1;
    // The gauge moves for roots as well as for subkeys, and the last position equals the block's
    // length.
    EXPECT_EQ(row.Positions, (std::vector<int64_t>{static_cast<int64_t>(a), static_cast<int64_t>(b),
                                                   static_cast<int64_t>(root), static_cast<int64_t>(block.size())}));
}

TEST_F(RegistryBlock, AKeyThatCannotBeMadeIsReadAndPassedOver) {
    // The entries under the refused key still have to be read one by one, with nested keys matched
    // to their end bytes; otherwise "Good" would be taken for something inside "\Bad".
    Write(Block()
              .Root("HKEY_CURRENT_USER")
              .Key("\\Bad")  // a name beginning with "\" is refused by RegCreateKeyExA
              .Name("Lost")
              .String("x")
              .Key("Deeper")
              .Name("Lost too")
              .Dword(3)
              .End()
              .WholeKey()
              .End()
              .Key("Good")
              .Name("Kept")
              .String("y")
              .End()
              .End()
              .Bytes());
    EXPECT_EQ(Value(RootKey::CurrentUser, "Good", "Kept"), Sz("y"));
    // Nothing below the refused key is logged, not even its whole-key entry, so the log does not
    // claim values that were not written.
    EXPECT_EQ(LogLines(), std::vector<std::string>{"HKEY_CURRENT_USER\\Good\tKept"});
    // One note covers the whole refused branch; "Deeper" gets none of its own.
    ASSERT_EQ(notes.size(), 2u);
    // The two backslashes are the path separator followed by the one that begins the key's name.
    EXPECT_TRUE(notes[0].starts_with("registry key failed, passed over with its values: HKEY_CURRENT_USER\\\\Bad: "))
        << notes[0];
    EXPECT_EQ(notes[1], "registry value written: HKEY_CURRENT_USER\\Good\\Kept = \"y\"");
}

TEST_F(RegistryBlock, AnEmptyBlockOrALoneByteDoesNothing) {
    // Inside a key the byte 01 opens a subkey, but at the top a root's name is expected, so a lone
    // byte starts nothing and raises nothing.
    for (const std::string& block : {std::string(), std::string("\x01")}) {
        Write(block);
        EXPECT_TRUE(log.Empty());
        EXPECT_TRUE(row.Positions.empty());
    }
}

// Reading the package refuses a block that names another root; should the
// interpreter meet one, it writes nothing there and reads the next group
// from the byte after the root's name.
TEST_F(RegistryBlock, AnotherRootIsNotWrittenAndTheNextGroupIsReadOn) {
    // A complete group that must come through whole, whichever root stands before it.
    const std::string after = Block().Root("HKEY_CURRENT_USER").Key("After").Name("v").Dword(2).End().End().Bytes();
    for (const char* root : {"HKEY_CLASSES_ROOT", "HKEY_USERS", "HKEY_NOWHERE"}) {
        SCOPED_TRACE(root);
        // The log is compared in full each round, so the line from the round before has to go
        // first.
        log = {};
        // The foreign group holds nothing but its end byte. Reading goes on right after the root's
        // name, so that byte comes up outside a key and must not stop the next group from being
        // found.
        Write(Block().Root(root).End().Bytes() + after);
        EXPECT_EQ(LogLines(), std::vector<std::string>{"HKEY_CURRENT_USER\\After\tv"});
        EXPECT_EQ(Value(RootKey::CurrentUser, "After", "v"),
                  (TypedData{platform::regtype::Dword, std::string("\x02\0\0\0", 4)}));
    }
}

TEST_F(RegistryBlock, ADamagedBlockEndsWithAMessageAndKeepsWhatCameBefore) {
    // Put before each damaged tail to show that complete entries are kept when a later one raises.
    const std::string good = Block().Root("HKEY_CURRENT_USER").Key("Before").Name("v").Dword(1).End().End().Bytes();
    // Tail is the damaged end and Message a part of the expected text. The position in the third
    // case adds up like this: the root takes 18 bytes, its 17 letters and one more, the key K
    // takes 3, the code 04 is byte 22, so the text begins at byte 23 after the good part.
    struct Case {
        std::string Tail;
        std::string Message;
    } cases[] = {
        {Block().Root("HKEY_CURRENT_USER").Raw("\x01Soft").Bytes(), "inside the subkey name"},
        {Block().Root("HKEY_CURRENT_USER").Raw("\x02Na").Bytes(), "inside the value name"},
        // The byte named is where the cut data begin, counting from 1.
        {Block().Root("HKEY_CURRENT_USER").Key("K").Raw("\x04text").Bytes(),
         "inside the string value at byte " + std::to_string(good.size() + 23) + " in the key HKEY_CURRENT_USER\\K"},
        {Block().Root("HKEY_CURRENT_USER").Raw("\x05\x01\x02").Bytes(), "inside the number value"},
        {Block().Root("HKEY_CURRENT_USER").Raw("\x06\x01").Bytes(), "inside the length of a binary value"},
        {Block()
             .Root("HKEY_CURRENT_USER")
             .Raw("\x06\xFF\xFF\xFF\x7F"
                  "abc")
             .Bytes(),
         "inside the binary value"},
    };
    // The last case announces 0x7FFFFFFF bytes and supplies three, so a length has to be checked
    // against what is left before it is used. Its literal is split because "abc" are hexadecimal
    // digits and would be drawn into the \x7F escape.
    for (const Case& c : cases) {
        log = {};
        try {
            Write(good + c.Tail);
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "no exception for " << c.Message;
        } catch (const base::EDamagedPackage& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
            // A search backwards from position 0 can match at the start alone, so this checks that
            // the message begins with the text.
            EXPECT_EQ(std::string(e.what()).rfind("The setup package is damaged: its registry block ", 0), 0u);
        }
        // The entry that was cut is absent from the log, and so is its key.
        EXPECT_EQ(LogLines(), std::vector<std::string>{"HKEY_CURRENT_USER\\Before\tv"}) << c.Message;
    }
}

TEST_F(RegistryBlock, SubkeysNestNoDeeperThanARegistryTreeCan) {
    Block ok, deep;
    ok.Root("HKEY_CURRENT_USER");
    deep.Root("HKEY_CURRENT_USER");
    // This loop opens exactly the greatest depth and the next one a single key more. The root is
    // not counted as a level.
    for (int i = 0; i < engine::MaxRegistryKeyDepth; ++i) ok.Key("k");
    for (int i = 0; i <= engine::MaxRegistryKeyDepth; ++i) deep.Key("k");
    // The keys are left open, which is no error: a block may end between two entries without its
    // end bytes.
    EXPECT_NO_THROW(Write(ok.Bytes()));
    EXPECT_THROW(Write(deep.Bytes()), base::EDamagedPackage);
}

// A cut inside an entry's data (after its code byte, before its last byte)
// must raise; a cut between two entries, or inside a root's name, leaves a
// block that ends early, and the walk ends quietly.
TEST_F(RegistryBlock, EveryCutOfAFullBlockEndsCleanly) {
    // One entry of the block, kept apart so that the expected result of each cut can be worked out
    // from the entry it falls in.
    struct Piece {
        std::string Bytes;
        bool HasData;  // a cut inside it raises
    };
    const std::vector<Piece> pieces = {
        {Block().Root("HKEY_CURRENT_USER").Bytes(), false},
        {Block().Key("Software").Bytes(), true},
        {Block().Name("Text").Bytes(), true},
        {Block().String("%APPFOLDER%\\x").Bytes(), true},
        {Block().Name("Count").Bytes(), true},
        {Block().Dword(7).Bytes(), true},
        {Block().Name("Blob").Bytes(), true},
        {Block().Binary("abc").Bytes(), true},
        {Block().LogOnly().Bytes(), false},
        {Block().WholeKey().Bytes(), false},
        {Block().End().Bytes(), false},
        {Block().End().Bytes(), false},
        {Block().Root("HKEY_LOCAL_MACHINE").Bytes(), false},
        {Block().Key("Software").Bytes(), true},
        {Block().Name("").Bytes(), true},
        {Block().String("d").Bytes(), true},
        {Block().End().Bytes(), false},
        {Block().End().Bytes(), false},
    };
    std::string block;
    std::vector<bool> mustRaise;  // by the length of the cut
    for (const Piece& piece : pieces) {
        // A piece of n bytes has n - 1 cuts inside it. The number entry has a code byte and four
        // data bytes, so cuts after 1 to 4 of them raise and the cut after the fifth does not. A
        // one-byte piece has no inner cut.
        for (size_t inside = 1; inside < piece.Bytes.size(); ++inside) mustRaise.push_back(piece.HasData);
        mustRaise.push_back(false);  // the cut right after the piece
        block += piece.Bytes;
    }
    // Shifts the list by one, so that its index is the length of the cut.
    mustRaise.insert(mustRaise.begin(), false);  // nothing at all
    // The loop below reads up to index block.size(), so the list needs one entry more than the
    // block has bytes.
    ASSERT_EQ(mustRaise.size(), block.size() + 1);

    for (size_t length = 0; length <= block.size(); ++length) {
        // Each cut gets its own registry and log, so nothing left by a shorter cut can change the
        // result.
        platform::sandbox::SandboxRegistry fresh;
        PathSet lines;
        // There is no gauge row and no listener for notes here, so the interpreter also has to
        // work without either.
        engine::RegistryBlockTarget target{fresh, [](const std::string& text) { return text; }, lines, nullptr, {}};
        bool raised = false;
        try {
            // The view ends at the cut although the rest of the block still lies behind it in
            // memory; its length is the one thing that tells the interpreter where to stop.
            engine::WriteRegistry(std::string_view(block).substr(0, length), target);
        } catch (const base::EDamagedPackage&) {
            raised = true;
        }
        EXPECT_EQ(raised, mustRaise[length]) << "cut at " << length << " of " << block.size();
    }
}

}  // namespace
