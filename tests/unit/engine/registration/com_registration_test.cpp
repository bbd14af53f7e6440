// What the engine makes of the shell's answers when it registers files.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "engine/registration/com_registration.h"

namespace {

using platform::ServerOutcome;

// Plays the system's part: a test sets the answer first, calls the engine, then looks at the
// result or at what the engine passed in. The link calls and UnregisterTypeLibrary succeed
// whatever is set.
class AnsweringShell : public platform::Shell {
public:
    platform::ServerRegistration Server;
    std::optional<platform::OsError> TypeLibraryError;
    std::string HelpFolder;

    platform::LinkResult<void> SaveLink(const platform::ShellLink&, const std::string&) override { return {}; }
    platform::LinkResult<platform::ShellLink> LoadLink(const std::string&) override { return platform::ShellLink{}; }
    platform::ServerRegistration RegisterServer(const std::string&) override { return Server; }
    platform::Result<void> RegisterTypeLibrary(const std::string&, const std::string& helpFolder) override {
        // The folder is kept before the error is considered, so it can be read after a
        // registration that failed too.
        HelpFolder = helpFolder;
        if (TypeLibraryError) return std::unexpected(*TypeLibraryError);
        return {};
    }
    platform::ServerRegistration UnregisterServer(const std::string&) override { return Server; }
    platform::Result<void> UnregisterTypeLibrary(const std::string&) override { return {}; }
};

TEST(ComRegistration, OnlyAServerThatAnsweredZeroCountsAsRegistered) {
    AnsweringShell shell;
    for (ServerOutcome outcome : {ServerOutcome::Registered, ServerOutcome::Refused, ServerOutcome::NoEntryPoint,
                                  ServerOutcome::NotLoaded, ServerOutcome::Faulted}) {
        // One shell serves the five rounds; just the outcome changes, so a different result can
        // come from nothing else.
        shell.Server.Outcome = outcome;
        EXPECT_EQ(engine::RegisterComServer(shell, "C:\\App\\server.dll"), outcome == ServerOutcome::Registered);
    }
}

TEST(ComRegistration, ATypeLibraryIsRegisteredWithItsFolderAsHelpFolder) {
    AnsweringShell shell;
    engine::RegisterTypeLibrary(shell, "C:\\App\\Types\\types.tlb");
    // The folder is the path up to and including its last backslash; without that backslash the
    // comparison fails.
    EXPECT_EQ(shell.HelpFolder, "C:\\App\\Types\\");
}

TEST(ComRegistration, ATypeLibraryThatFailsRaisesTheFixedMessageWithTheSystemsText) {
    AnsweringShell shell;
    shell.TypeLibraryError =
        platform::OsError{0x80029C4A, "load type library", "C:\\App\\types.tlb", "Error loading type library/DLL."};
    try {
        engine::RegisterTypeLibrary(shell, "C:\\App\\types.tlb");
        // A call that returns normally would otherwise skip the handler and let the test pass
        // unnoticed.
        FAIL() << "no exception";
    } catch (const base::Exception& e) {
        // The message is the fixed sentence with the path, two carriage returns without line
        // feeds, then the error's Text. The code and the name of the operation do not appear in
        // it.
        EXPECT_STREQ(e.what(),
                     "An error occurred while trying to register the type library C:\\App\\types.tlb:\r\r"
                     "Error loading type library/DLL.");
    }
}

}  // namespace
