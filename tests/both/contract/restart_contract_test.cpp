// Operations delayed until the next start of Windows are recorded where Windows
// keeps them, and nothing is done to the files now.
#include <gtest/gtest.h>

#include "tests/both/contract/contract_support.h"
#include "tests/support/fresh_host.h"

namespace {

using platform::RootKey;
namespace move = platform::move;

constexpr const char* SessionManager = "System\\CurrentControlSet\\Control\\Session Manager";
constexpr const char* Pending = "PendingFileRenameOperations";

// SetUp remembers the value as it stood, Added() shows only what the test appended, and TearDown
// restores it. The tests never rely on the list being empty at the start.
class RestartContract : public ::testing::Test {
protected:
    // The machine's own schedule is put back as it was after the test.
    void SetUp() override {
        auto key = host.Registry.Create(RootKey::LocalMachine, SessionManager);
        ASSERT_TRUE(key);
        key_ = std::move(*key);
        auto before = key_->QueryValue(Pending, 1 << 20);
        // Stays unset when there was no value, which TearDown answers by deleting the one the test
        // made.
        if (before) before_ = before->Data;
    }
    void TearDown() override {
        // Putting back what was there, as far as it goes: the test is over.
        if (before_) (void)key_->SetValue(Pending, {platform::regtype::MultiSz, *before_});
        else (void)key_->DeleteValue(Pending);
    }

    // The strings added to the value since the test began.
    std::vector<std::string> Added() {
        auto now = key_->QueryValue(Pending, 1 << 20);
        if (!now) return {};
        EXPECT_EQ(now->Type, platform::regtype::MultiSz);
        std::string data = now->Data;
        // A list ends with one more zero after the zero of its last string, and new entries start
        // where that extra zero stood. With "a\0b\0\0" before, 6 bytes, the added strings begin at
        // offset 5.
        size_t kept = before_ && before_->size() >= 1 ? before_->size() - 1 : 0;  // without the list's end
        std::vector<std::string> strings;
        size_t start = kept;
        while (start < data.size()) {
            size_t end = data.find('\0', start);
            strings.push_back(data.substr(start, end - start));
            start = end + 1;
        }
        // The list's own end is read as one empty string. Only that one is dropped: a deletion
        // ends with an empty string too, which belongs to its pair and has to stay.
        if (!strings.empty() && strings.back().empty()) strings.pop_back();
        return strings;
    }

    std::unique_ptr<test_support::FreshHost> fresh = test_support::FreshHost::Create();
    platform::Host& host = fresh->host();
    std::unique_ptr<platform::RegistryKey> key_;
    std::optional<std::string> before_;
};

TEST_F(RestartContract, DelayedMovesAndDeletionsAreRecordedInPairs) {
    std::string file = fresh->PathOf("in-use.dll"), temp = fresh->PathOf("vnt1.tmp");
    fresh->WriteFile(file, "old");
    fresh->WriteFile(temp, "new");
    ASSERT_TRUE(host.Files.Move(temp, file, move::DelayUntilReboot));
    ASSERT_TRUE(host.Files.Move(file, std::nullopt, move::DelayUntilReboot));
    ASSERT_TRUE(host.Files.Move(temp, file, move::DelayUntilReboot | move::ReplaceExisting));
    // Each operation adds two strings, source and target. A deletion has an empty target, and
    // ReplaceExisting puts "!" before the target. The entries keep the order of the calls.
    std::vector<std::string> expected = {"\\??\\" + temp, "\\??\\" + file, "\\??\\" + file, "",
                                         "\\??\\" + temp, "!\\??\\" + file};
    EXPECT_EQ(Added(), expected);
    // Both files must still be there: the moves and the deletion were only written down.
    EXPECT_TRUE(host.Files.FileExists(temp));
    EXPECT_TRUE(host.Files.FileExists(file));
}

TEST_F(RestartContract, ADelayedOperationChecksNothingNow) {
    // Not even the folder exists, yet the call succeeds and records its pair: the source and an
    // empty target.
    EXPECT_TRUE(host.Files.Move(fresh->PathOf("missing\\file.txt"), std::nullopt, move::DelayUntilReboot));
    EXPECT_EQ(Added().size(), 2u);
}

}  // namespace
