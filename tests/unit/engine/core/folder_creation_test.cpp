// The message of a destination folder that cannot be made:
// item::UncreatableFolder naming the folder, with the cause in parentheses only when the creation raised.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/format.h"
#include "engine/core/folder_creation.h"
#include "engine/core/messages.h"
#include "package/writer/writer.h"
#include "platform/sandbox/sandbox_files.h"
#include "tests/support/sandbox/sandbox_machine.h"

namespace engine_test {
namespace {

// A file system whose folder creation raises instead of failing.
class RaisingFolders : public platform::sandbox::SandboxFileSystem {
public:
    using SandboxFileSystem::SandboxFileSystem;
    // Throwing here, rather than returning a failed Result, takes EnsureFolder down the path where
    // it has a cause to quote.
    platform::Result<void> CreateFolder(const std::string& path) override {
        throw base::Exception("the volume went away under " + path);
    }
};

class FolderCreation : public ::testing::Test {
protected:
    SandboxMachine machine;
    // Has to stay above `messages`, which is initialized from it; members are initialized in the
    // order of their declaration.
    const std::vector<std::string>& texts = package::writer::DefaultTexts();
    engine::Messages messages{texts};

    // Returns the text of the error, or an empty string when EnsureFolder succeeds. Exceptions not
    // derived from base::Exception pass through and fail the test.
    std::string MessageOf(platform::FileStore& files, const std::string& folder) {
        try {
            engine::EnsureFolder(files, messages, folder);
        } catch (const base::Exception& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(FolderCreation, AFolderThatCannotBeMadeIsToldWithoutTheSystemsText) {
    // A file occupies the parent's name, so Bin cannot be created below it. The creation fails
    // without raising, and the message goes straight from the folder to the advice.
    machine.Write("C:\\Program Files\\Tallyman", "a file where the folder goes");
    const std::string folder = "C:\\Program Files\\Tallyman\\Bin";
    EXPECT_EQ(MessageOf(machine.Files(), folder), base::Format(texts[engine::item::UncreatableFolder], {folder}) +
                                                      "\r\r" + texts[engine::item::ErrorAdvice]);
}

TEST_F(FolderCreation, ACreationThatRaisesAddsItsMessageInParentheses) {
    RaisingFolders files(machine.Sandbox().Paths());
    const std::string folder = "C:\\Program Files\\Tallyman\\Bin";
    // The cause names Tallyman, not Bin: missing parents are created from the top down, and the
    // very first creation raises. The message itself still names the whole folder that was wanted.
    EXPECT_EQ(MessageOf(files, folder), base::Format(texts[engine::item::UncreatableFolder], {folder}) +
                                            "  (the volume went away under C:\\Program Files\\Tallyman)\r\r" +
                                            texts[engine::item::ErrorAdvice]);
}

TEST_F(FolderCreation, APathThatIsNotFullyQualifiedIsNeverMadeRelativeToTheCurrentDirectory) {
    // Besides plain relative names, this covers a path relative to a drive's current directory
    // (C:Tools), one without a drive (\Tools) and a variable left unexpanded. Windows would
    // resolve each of them against the current directory or drive.
    for (const std::string folder : {"Tools", "relative\\dir", "C:Tools", "\\Tools", "%APPFOLDER%\\x"}) {
        EXPECT_EQ(MessageOf(machine.Files(), folder), base::Format(texts[engine::item::UncreatableFolder], {folder}) +
                                                          "\r\r" + texts[engine::item::ErrorAdvice])
            << folder;
    }
    // A full path through the same call succeeds, which shows that the refusals above come from
    // the form of the paths.
    EXPECT_EQ(MessageOf(machine.Files(), "C:\\Apps\\Tool"), "");
    EXPECT_TRUE(machine.Exists("C:\\Apps\\Tool"));
}

TEST_F(FolderCreation, NamesWindowsRefusesAreToldWithTheFolder) {
    // Two names hold characters that Windows forbids; the third, of 300 characters, is longer than
    // the 255 a single path component may have.
    for (const std::string& folder :
         std::vector<std::string>{"C:\\Bad<>|Folder", "C:\\What?\\Now*", "C:\\" + std::string(300, 'x')}) {
        std::string message = MessageOf(machine.Files(), folder);
        // Only the folder's name is required, not the exact wording. An empty message, meaning the
        // folder was accepted, fails here as well.
        EXPECT_NE(message.find(folder), std::string::npos) << folder;
    }
}

}  // namespace
}  // namespace engine_test
