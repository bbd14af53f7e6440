// The shell role over a fresh host: links written and read back (the
// sandbox's link records, real .lnk files through IShellLinkA under Wine),
// a COM server's self-registration (under Wine through the real loader; the
// sandbox reads the DLL and records the registration without running it),
// and type-library registration.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/ansi.h"
#include "tests/support/fresh_host.h"
#include "tests/support/shell_of_host.h"

#ifndef _WIN32
#include "platform/sandbox/sandbox_shell.h"
#endif

namespace {

using platform::LinkStep;
using platform::ServerOutcome;
using platform::ShellLink;

// The value goes into this process's own environment, where a library loaded into the process can
// read it. An existing value is replaced on both systems: _putenv_s does so by itself, setenv
// because of its last argument, 1. An empty value removes the variable on Windows, while setenv
// leaves it set but empty.
void SetVariable(const char* name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

// Must run before the RegisterServer call it is meant for. The setting holds for the whole process
// until the next call, not just for one registration.
void SetServerBehaviour(const std::string& behaviour) {
    SetVariable("COBBLE_TEST_COM", behaviour);
    SetVariable("COBBLE_TEST_COM_KEY", "");  // the server's default key
}

class ShellContract : public ::testing::Test {
protected:
    // The environment outlives the fixture, so without this the last behaviour a test chose, such
    // as "crash", would still be set for the tests that follow in the same process.
    void TearDown() override { SetServerBehaviour(""); }

    // The order of these three members matters: the shell is made from the host, and the reference
    // is bound to the shell. Destruction runs in reverse, so the shell goes before the host it was
    // made from.
    std::unique_ptr<test_support::FreshHost> fresh = test_support::FreshHost::Create();
    std::unique_ptr<platform::Shell> madeShell = test_support::MakeShell(fresh->host());
    platform::Shell& shell = *madeShell;

    // The bytes are written through the fresh host, so that the shell under test finds the file at
    // the returned path in the sandbox as well. The check is an EXPECT because gtest's ASSERT
    // macros cannot be used in a function that returns a value; after a failure the path is still
    // returned.
    std::string CopyFixture(const char* buildPath, const std::string& name) {
        std::string bytes = test_support::ReadBuildFile(buildPath);
        EXPECT_FALSE(bytes.empty()) << buildPath;
        std::string path = fresh->PathOf(name);
        fresh->WriteFile(path, bytes);
        return path;
    }
};

// No test creates tool.exe, so saving has to work for a target that does not exist. The arguments
// hold quotes and spaces, which must come back unchanged. The icon, hot key and show command keep
// their defaults.
ShellLink ToolLink(const std::string& folder) {
    ShellLink link;
    link.Path = folder + "\\tool.exe";
    link.Arguments = "\"C:\\Program Files\\Tallyman\\Vantle.log\" /quiet";
    link.Description = "Counts things";
    link.WorkingDirectory = folder;
    return link;
}

TEST_F(ShellContract, ALinkReadsBackWithWhatWasSaved) {
    ShellLink plain = ToolLink(fresh->PathOf("app"));
    ShellLink withIcon = plain;
    withIcon.IconPath = fresh->PathOf("app\\icons.dll");
    withIcon.IconIndex = 7;
    withIcon.Arguments.clear();
    withIcon.Description.clear();
    // Both links are saved to the same path, so the second save must replace the first file. Its
    // cleared arguments and description would show anything left over from the first link.
    for (const ShellLink& saved : {plain, withIcon}) {
        std::string path = fresh->PathOf("tool.lnk");
        ASSERT_TRUE(shell.SaveLink(saved, path)) << saved.IconPath;
        auto loaded = shell.LoadLink(path);
        ASSERT_TRUE(loaded) << loaded.error().Cause.Text;
        EXPECT_EQ(loaded->Path, saved.Path);
        EXPECT_EQ(loaded->Arguments, saved.Arguments);
        EXPECT_EQ(loaded->Description, saved.Description);
        EXPECT_EQ(loaded->WorkingDirectory, saved.WorkingDirectory);
        EXPECT_EQ(loaded->IconPath, saved.IconPath);
        EXPECT_EQ(loaded->IconIndex, saved.IconIndex);
        EXPECT_EQ(loaded->HotKey, 0);
        EXPECT_EQ(loaded->ShowCmd, platform::ShowNormal);  // saved with 0
    }
}

TEST_F(ShellContract, SavingFailsAtTheSaveStepWithTheSystemsCode) {
    fresh->MakeFolder(fresh->PathOf("taken.lnk"));
    // The third name is 300 + 4 = 304 characters long, which is over the Windows limit of 260 for
    // a whole path whatever the scratch folder is.
    struct Case {
        std::string Path;
        uint32_t Code;
    } cases[] = {
        {fresh->PathOf("missing\\tool.lnk"), platform::HresultFromWin32(3)},  // ERROR_PATH_NOT_FOUND
        {fresh->PathOf("taken.lnk"), platform::HresultFromWin32(5)},          // a folder: ERROR_ACCESS_DENIED
        {fresh->PathOf(std::string(300, 'n') + ".lnk"), platform::HresultFromWin32(platform::FileNameTooLong)},
    };
    // The link's content is the same each time and only the target path varies, so the differing
    // codes come from the path alone.
    for (const Case& c : cases) {
        auto saved = shell.SaveLink(ToolLink("C:\\App"), c.Path);
        ASSERT_FALSE(saved) << c.Path;
        EXPECT_EQ(saved.error().Step, LinkStep::Save);
        EXPECT_EQ(saved.error().Cause.Code, c.Code) << c.Path;
        EXPECT_FALSE(saved.error().Cause.Text.empty());
    }
}

TEST_F(ShellContract, LoadingSomethingThatIsNoLinkFails) {
    fresh->WriteFile(fresh->PathOf("text.lnk"), "hello");
    auto missing = shell.LoadLink(fresh->PathOf("none.lnk"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().Step, LinkStep::Load);
    EXPECT_EQ(missing.error().Cause.Code, platform::HresultFromWin32(2));  // ERROR_FILE_NOT_FOUND
    // This file exists and can be read, so the failure comes from its content and has a general
    // code instead of a file error.
    auto text = shell.LoadLink(fresh->PathOf("text.lnk"));
    ASSERT_FALSE(text);
    EXPECT_EQ(text.error().Cause.Code, 0x80004005u);  // E_FAIL
}

#ifdef _WIN32
// Where the test server writes on registration (HKEY_CURRENT_USER).
const std::string ServerKey = "Software\\Cobblestow Tests\\Com Server";
#endif

TEST_F(ShellContract, AServerRegistersRefusesOrFaultsAsItsCodeDoes) {
    std::string server = CopyFixture(TEST_COM_SERVER_PATH, "server.dll");
    // Result is expected to be 0 for a fault as well as for a success, so only Outcome tells the
    // two apart.
    struct Case {
        const char* Behaviour;
        ServerOutcome Outcome;
        uint32_t Result;
    };
#ifdef _WIN32
    // The successful run comes first, and the key it writes is read only after the loop, so it has
    // to outlast the refused and the crashing run.
    const Case cases[] = {
        {"", ServerOutcome::Registered, 0},
        {"refuse", ServerOutcome::Refused, 0x80004005u},
        {"crash", ServerOutcome::Faulted, 0},
    };
#else
    // The sandbox runs nothing: whatever the routine would do, the
    // registration of a library that exports it is recorded.
    const Case cases[] = {
        {"", ServerOutcome::Registered, 0},
        {"refuse", ServerOutcome::Registered, 0},
        {"crash", ServerOutcome::Registered, 0},
    };
#endif
    for (const Case& c : cases) {
        SetServerBehaviour(c.Behaviour);
        platform::ServerRegistration registration = shell.RegisterServer(server);
        EXPECT_EQ(registration.Outcome, c.Outcome) << c.Behaviour << ": " << registration.Detail;
        EXPECT_EQ(registration.Result, c.Result) << c.Behaviour;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; whatever follows those words is left open.
        if (c.Outcome == ServerOutcome::Faulted) {
            EXPECT_EQ(registration.Detail.rfind("Access violation", 0), 0u) << registration.Detail;
        }
    }
#ifndef _WIN32
    // The cast to a reference throws if the shell is not the sandbox's. Registering the same path
    // three times must leave three records, not one merged record.
    const auto& recorded = dynamic_cast<platform::sandbox::SandboxShell&>(shell).Servers();
    ASSERT_EQ(recorded.size(), 3u);
    for (const auto& record : recorded) {
        EXPECT_EQ(record.Path, server);
        EXPECT_EQ(record.Registration.Outcome, ServerOutcome::Registered);
    }
#endif
#ifdef _WIN32
    // What the registered server itself wrote: its own path.
    platform::Registry& registry = fresh->host().Registry;
    auto key = registry.Open(platform::RootKey::CurrentUser, ServerKey, platform::KeyAccess::Query);
    ASSERT_TRUE(key);
    auto written = platform::QueryText(**key, "Server", 1024);
    // Windows removes a deleted key only when its last handle is closed, so the handle is given up
    // before the deletions.
    key->reset();
    // Cleaning up as far as it goes; the value read above is what is checked.
    (void)registry.DeleteKey(platform::RootKey::CurrentUser, ServerKey);
    (void)registry.DeleteKey(platform::RootKey::CurrentUser, "Software\\Cobblestow Tests");
    // Checked only after the cleanup, so that a failure here does not leave the server's keys in
    // the user's registry.
    ASSERT_TRUE(written);
    EXPECT_TRUE(base::AnsiSameText(*written, server)) << *written;
#endif
}

// A library that loads but lacks the routine is told apart from one that cannot be loaded. A
// damaged file and a missing one share the second outcome.
TEST_F(ShellContract, OnlyALibraryWithTheEntryPointCanRegister) {
    std::string other = CopyFixture(TEST_NON_SERVER_LIBRARY_PATH, "support.dll");
    fresh->WriteFile(fresh->PathOf("broken.dll"), "not a library");
    EXPECT_EQ(shell.RegisterServer(other).Outcome, ServerOutcome::NoEntryPoint);
    platform::ServerRegistration broken = shell.RegisterServer(fresh->PathOf("broken.dll"));
    EXPECT_EQ(broken.Outcome, ServerOutcome::NotLoaded);
    EXPECT_FALSE(broken.Detail.empty());
    EXPECT_EQ(shell.RegisterServer(fresh->PathOf("none.dll")).Outcome, ServerOutcome::NotLoaded);
}

#ifdef _WIN32
// The values RegisterTypeLib writes for the test library, the GUID of its IDL.
const std::string TypeLibraryKey = "TypeLib\\{5B9E6C3A-1D2F-4E8A-9C11-0A1B2C3D4E5F}";

// Failures come back as text in parentheses, which can equal no path, so a failed comparison
// prints what was absent.
std::string DefaultValue(platform::Registry& registry, const std::string& path) {
    auto key = registry.Open(platform::RootKey::ClassesRoot, path, platform::KeyAccess::Query);
    if (!key) return "(no key " + path + ")";
    auto text = platform::QueryText(**key, "", 1024);
    return text ? *text : "(no value)";
}

// The subkeys go from the deepest up and the library's own key last, because a key that still has
// subkeys may refuse to be deleted.
void RemoveTypeLibraryKeys(platform::Registry& registry) {
    // Cleaning up as far as it goes: keys that are not there are no error.
    for (const char* sub : {"\\1.0\\0\\win32", "\\1.0\\0", "\\1.0\\FLAGS", "\\1.0\\HELPDIR", "\\1.0", ""})
        (void)registry.DeleteKey(platform::RootKey::ClassesRoot, TypeLibraryKey + sub);
}
#endif

TEST_F(ShellContract, ATypeLibraryIsRegisteredWithItsFileAndHelpFolder) {
    std::string library = CopyFixture(TEST_TYPE_LIBRARY_PATH, "types.tlb");
    // This path ends in a backslash, and the checks below expect it to be stored exactly as given.
    std::string helpFolder = fresh->PathOf("");
    ASSERT_TRUE(shell.RegisterTypeLibrary(library, helpFolder));
#ifdef _WIN32
    platform::Registry& registry = fresh->host().Registry;
    EXPECT_EQ(DefaultValue(registry, TypeLibraryKey + "\\1.0\\0\\win32"), library);
    EXPECT_EQ(DefaultValue(registry, TypeLibraryKey + "\\1.0\\HELPDIR"), helpFolder);
    // The two checks above are EXPECTs, so a mismatch still reaches this cleanup.
    RemoveTypeLibraryKeys(registry);
#else
    const auto& recorded = dynamic_cast<platform::sandbox::SandboxShell&>(shell).TypeLibraries();
    // Each test gets a shell of its own, so the count covers this test's single call.
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].Path, library);
    EXPECT_EQ(recorded[0].HelpFolder, helpFolder);
#endif
}

TEST_F(ShellContract, WhatHoldsNoTypeLibraryFailsToLoad) {
    fresh->WriteFile(fresh->PathOf("garbage.tlb"), "garbage");
    // Unlike with links, a missing file and an unreadable one must give the same code here.
    for (const std::string& path : {fresh->PathOf("garbage.tlb"), fresh->PathOf("none.tlb")}) {
        auto registered = shell.RegisterTypeLibrary(path, fresh->PathOf(""));
        ASSERT_FALSE(registered) << path;
        EXPECT_EQ(registered.error().Code, platform::TypeLibraryNotLoadable) << path;
        EXPECT_EQ(registered.error().Operation, "load type library");
        EXPECT_FALSE(registered.error().Text.empty());
    }
}

}  // namespace
