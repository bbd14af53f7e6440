// The registry in the sandbox and on Windows. Each test works below a key of
// its own under HKEY_CURRENT_USER\Software\CobbleTest and removes it after.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include "tests/both/contract/contract_support.h"
#include "tests/support/fresh_host.h"

namespace {

using contract::CodeOf;
using platform::KeyAccess;
using platform::RootKey;
namespace code = platform::code;
namespace regtype = platform::regtype;
using namespace std::string_literals;

// A key that a test creates in another way than through Make has to be noted with Own, or TearDown
// does not know of it.
class RegistryContract : public ::testing::Test {
protected:
    // gtest runs this after a failed ASSERT too. A subkey's path contains its parent's and is
    // therefore longer, so sorting by length puts "Parent\Child" before "Parent".
    void TearDown() override {
        // Deepest keys first: a key with subkeys cannot be deleted.
        std::sort(made_.begin(), made_.end(),
                  [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
        // Cleaning up as far as it goes: a key the test did not make is no error.
        for (const auto& [root, path] : made_) (void)registry.DeleteKey(root, path);
        (void)registry.DeleteKey(RootKey::CurrentUser, "Software\\CobbleTest");
    }

    // A key path of this test's own, noted for removal.
    std::string Own(const std::string& below = "", RootKey root = RootKey::CurrentUser) {
        // An empty name stands for the base itself, with no trailing backslash.
        std::string path = base_ + (below.empty() ? "" : "\\" + below);
        made_.emplace_back(root, path);
        return path;
    }
    // ASSERT works only in functions that return void, so a failure is reported with EXPECT and
    // handed on as null; callers check the pointer with ASSERT_TRUE before using it. A key that
    // exists already is opened.
    std::unique_ptr<platform::RegistryKey> Make(const std::string& below = "") {
        auto key = registry.Create(RootKey::CurrentUser, Own(below));
        EXPECT_TRUE(key) << key.error().Text;
        return key ? std::move(*key) : nullptr;
    }

    // The clock's stamp tells runs apart, and the counter tells the tests of one run apart even if
    // two of them read the same stamp.
    static std::string UniqueBase() {
        static std::atomic<int> counter{0};
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        return "Software\\CobbleTest\\run-" + std::to_string(stamp) + "-" + std::to_string(counter++);
    }

    std::unique_ptr<test_support::FreshHost> fresh = test_support::FreshHost::Create();
    platform::Registry& registry = fresh->host().Registry;
    // Fixed when the fixture is built, so all paths of one test share the same base.
    std::string base_ = UniqueBase();
    std::vector<std::pair<RootKey, std::string>> made_;
};

TEST_F(RegistryContract, ValuesComeBackAsTheyWereWritten) {
    auto key = Make("Values");
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->SetString("Text", "hello"));
    ASSERT_TRUE(key->SetString("", "default"));
    ASSERT_TRUE(key->SetString("Empty", ""));
    ASSERT_TRUE(key->SetDword("Count", 10));
    ASSERT_TRUE(key->SetBinary("Bytes", "\x01\x02\xff"s));
    ASSERT_TRUE(key->SetValue("Unended", {regtype::Sz, "abc"s}));
    // Stored without a single byte and read back so, whereas "Empty" comes back as one zero byte
    // because SetString writes the closing zero.
    ASSERT_TRUE(key->SetValue("Nothing", {regtype::Sz, ""s}));
    struct Case {
        const char* name;
        uint32_t type;
        // The raw bytes, closing zero included; the number 10 is stored lowest byte first, as 0a
        // 00 00 00.
        std::string data;
    } cases[] = {
        {"text", regtype::Sz, "hello\0"s},  // names without regard to case
        {"", regtype::Sz, "default\0"s},    // the default value
        {"Empty", regtype::Sz, "\0"s},
        {"Count", regtype::Dword, "\x0a\0\0\0"s},
        {"Bytes", regtype::Binary, "\x01\x02\xff"s},
        {"Unended", regtype::Sz, "abc\0"s},  // text is read with its zero even when stored without
        {"Nothing", regtype::Sz, ""s},
    };
    // A second handle, opened by a path in other case and for querying only, so the values are
    // read from the registry and not through the handle that wrote them.
    auto reopened = registry.Open(RootKey::CurrentUser, base_ + "\\VALUES", KeyAccess::Query);
    ASSERT_TRUE(reopened);
    for (const Case& c : cases) {
        auto value = (*reopened)->QueryValue(c.name, 261);
        ASSERT_TRUE(value) << c.name;
        EXPECT_EQ(value->Type, c.type) << c.name;
        EXPECT_EQ(value->Data, c.data) << c.name;
    }
    EXPECT_EQ(*platform::QueryDword(**reopened, "count"), 10u);
}

TEST_F(RegistryContract, TextIsReadIntoABoundedBuffer) {
    auto key = Make("Bounded");
    ASSERT_TRUE(key);
    // 260 characters and the closing zero fill the 261 bytes exactly; 261 characters would need
    // 262, which gives MoreData and no text.
    ASSERT_TRUE(key->SetString("Fits", std::string(260, 'y')));
    ASSERT_TRUE(key->SetString("TooLong", std::string(261, 'x')));
    // Stored as 41 00 00 00, so read as text it is "A", ended by the second byte.
    ASSERT_TRUE(key->SetDword("Number", 0x41));
    struct Case {
        const char* name;
        uint32_t code;
        std::string text;
    } cases[] = {
        {"Fits", 0, std::string(260, 'y')},
        {"TooLong", code::MoreData, ""},
        {"Number", 0, "A"},  // whatever the type: the bytes up to the first zero
        {"Missing", code::FileNotFound, ""},
    };
    for (const Case& c : cases) {
        auto text = platform::QueryText(*key, c.name, 261);
        EXPECT_EQ(CodeOf(text), c.code) << c.name;
        if (text) {
            EXPECT_EQ(*text, c.text) << c.name;
        }
    }
}

TEST_F(RegistryContract, KeysOpenCreateAndDeleteWithWindowsCodes) {
    auto parent = Make("Parent");
    ASSERT_TRUE(parent);
    auto child = parent->CreateKey("Child");
    ASSERT_TRUE(child);
    // Called only to note the path for removal, as the child was made through its parent and not
    // through Make.
    Own("Parent\\Child");
    EXPECT_EQ((*child)->Path(), "HKEY_CURRENT_USER\\" + base_ + "\\Parent\\Child");
    EXPECT_TRUE(registry.Open(RootKey::CurrentUser, base_ + "\\parent\\CHILD", KeyAccess::ReadWrite));
    EXPECT_TRUE(registry.Create(RootKey::CurrentUser, base_ + "\\Parent\\"));  // a trailing "\" is passed over
    // The calls run while the array is filled, from top to bottom, before the first check. Child
    // still exists when Parent is to be deleted, which is why that is refused. Unlike a missing
    // folder with files, a missing key on the way gives FileNotFound, not PathNotFound.
    struct Case {
        const char* what;
        uint32_t got;
        uint32_t code;
    } cases[] = {
        {"open a missing key", CodeOf(registry.Open(RootKey::CurrentUser, base_ + "\\None", KeyAccess::Query)),
         code::FileNotFound},
        {"open below a missing key",
         CodeOf(registry.Open(RootKey::CurrentUser, base_ + "\\None\\Deeper", KeyAccess::Query)), code::FileNotFound},
        {"create with a leading \\", CodeOf(registry.Create(RootKey::CurrentUser, "\\" + base_)), code::BadPathname},
        {"delete a key with subkeys", CodeOf(registry.DeleteKey(RootKey::CurrentUser, base_ + "\\Parent")),
         code::AccessDenied},
        {"delete a missing key", CodeOf(registry.DeleteKey(RootKey::CurrentUser, base_ + "\\None")),
         code::FileNotFound},
        {"delete a missing value", CodeOf(parent->DeleteValue("None")), code::FileNotFound},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.code) << c.what;
}

TEST_F(RegistryContract, AKeyOpenedForQueryingCannotBeWritten) {
    auto key = Make("ReadOnly");
    ASSERT_TRUE(key);
    // Written through the handle that may write, so that the query handle has a value to be
    // refused on and to read afterwards.
    ASSERT_TRUE(key->SetString("Kept", "yes"));
    auto query = registry.Open(RootKey::CurrentUser, base_ + "\\ReadOnly", KeyAccess::Query);
    ASSERT_TRUE(query);
    EXPECT_EQ(CodeOf((*query)->SetString("New", "no")), code::AccessDenied);
    EXPECT_EQ(CodeOf((*query)->DeleteValue("Kept")), code::AccessDenied);
    // The refused deletion has left the value in place, and reading is still allowed.
    EXPECT_EQ(*platform::QueryText(**query, "Kept", 261), "yes");
}

TEST_F(RegistryContract, DeletedValuesAndKeysAreGone) {
    auto key = Make("Doomed");
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->SetString("Value", "x"));
    ASSERT_TRUE(key->DeleteValue("VALUE"));
    EXPECT_EQ(CodeOf(key->QueryValue("Value", 261)), code::FileNotFound);
    ASSERT_TRUE(registry.DeleteKey(RootKey::CurrentUser, base_ + "\\Doomed"));
    // The handle opened before the deletion stays usable as an object, but calls through it answer
    // KeyDeleted; opening the path anew gives FileNotFound.
    EXPECT_EQ(CodeOf(key->QueryValue("Value", 261)), code::KeyDeleted);
    EXPECT_EQ(CodeOf(key->SetString("Value", "x")), code::KeyDeleted);
    EXPECT_EQ(CodeOf(registry.Open(RootKey::CurrentUser, base_ + "\\Doomed", KeyAccess::Query)), code::FileNotFound);
}

TEST_F(RegistryContract, ClassesRootIsTheMachinesClasses) {
    // Takes the counter from the end of the base path: a base ending in "-7" gives ".cobbletest7".
    std::string extension = ".cobbletest" + base_.substr(base_.rfind('-') + 1);
    auto key = registry.Create(RootKey::ClassesRoot, extension);
    ASSERT_TRUE(key) << key.error().Text;
    EXPECT_EQ((*key)->Path(), "HKEY_CLASSES_ROOT\\" + extension);
    ASSERT_TRUE((*key)->SetString("", "cobbletestfile"));
    // Read back through the other root, the value shows where a key created below
    // HKEY_CLASSES_ROOT is kept.
    auto machine = registry.Open(RootKey::LocalMachine, "Software\\Classes\\" + extension, KeyAccess::Query);
    ASSERT_TRUE(machine);
    EXPECT_EQ(*platform::QueryText(**machine, "", 261), "cobbletestfile");
    // This key lies outside the test's base and is not noted for TearDown, so the test removes it
    // itself.
    EXPECT_TRUE(registry.DeleteKey(RootKey::ClassesRoot, extension));
}

}  // namespace

TEST_F(RegistryContract, SubkeysAndValuesAreListedAsSpelt) {
    auto key = Make("Listed");
    ASSERT_TRUE(key);
    // The returned pointer is dropped at once; the key itself remains for the listing.
    ASSERT_TRUE(Make("Listed\\First"));
    ASSERT_TRUE(Make("Listed\\second"));
    ASSERT_TRUE(key->SetString("", "default"));
    ASSERT_TRUE(key->SetDword("Count", 1));
    auto subkeys = key->SubkeyNames();
    auto values = key->ValueNames();
    ASSERT_TRUE(subkeys) << subkeys.error().Text;
    ASSERT_TRUE(values) << values.error().Text;
    // Sorted so that the checks do not depend on the order of listing. Capitals come before small
    // letters here, so "First" precedes "second", and the empty name comes before "Count".
    std::sort(subkeys->begin(), subkeys->end());
    std::sort(values->begin(), values->end());
    EXPECT_EQ(*subkeys, (std::vector<std::string>{"First", "second"}));
    // The default value is listed too, under the empty name.
    EXPECT_EQ(*values, (std::vector<std::string>{"", "Count"}));

    // Opens the key made above a second time. Its path is then noted twice, and the second
    // removal's failure is passed over.
    auto empty = Make("Listed\\First");
    ASSERT_TRUE(empty);
    // A failed listing becomes a list of one, so it fails the check instead of passing for an
    // empty key.
    EXPECT_EQ(empty->SubkeyNames().value_or(std::vector<std::string>{"?"}).size(), 0u);
    EXPECT_EQ(empty->ValueNames().value_or(std::vector<std::string>{"?"}).size(), 0u);
}
